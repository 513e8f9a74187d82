// Frame intervals of the browser build in its busiest scenes, as a phone would run them:
// Chromium's mobile emulation (915x412, DPR 2.625, touch), the CPU slowed down 4x, software GL.
// The bot plays each scene from its start; the intervals between animation frames are kept
// from 2 s in until the scene hands over (or 40 s), and the median and 95th percentile printed.
// The page composites on the GPU as on a phone (`--compositor software`: on the CPU).
//   node tests/web/frame-bench.mjs [--page build/web] [--runs 1] [--slowdown 4] [--ratio 2.625]
//                                  [--compositor gpu|software]
// A benchmark, not a test: it prints figures and checks nothing.
import { chromium } from "playwright-core";
import { serve } from "../../web/serve.mjs";
import { compositorFlags, findChromium } from "./chromium.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : fallback;
};
const scenes = [
  { what: "plating with confetti", scene: "SceneMenu3TenderloinSteakBBQSauceStep4", dish: 3 },
  { what: "garden grill, fourteen pieces", scene: "SceneMenu8GardenBBQStep2", dish: 8 },
  { what: "ribs pan while stirring", scene: "SceneMenu10SpecialRibsBBQStep1", dish: 10 },
];

const frameClock = () => {
  window.frameIntervals = [];
  window.measuring = false;
  let last = 0;
  const tick = (t) => {
    if (last && window.measuring) window.frameIntervals.push(t - last);
    last = t;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};

const pick = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

const { server, url } = await serve(option("page", "build/web"));
const compositor = option("compositor", "gpu");
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: [...compositorFlags(compositor), "--no-first-run", "--disable-background-networking", "--autoplay-policy=no-user-gesture-required"],
});
const slowdown = Number(option("slowdown", 4));
try {
  for (const s of scenes) {
    const medians = [], p95s = [], work = [];
    for (let run = 0; run < Number(option("runs", 1)); run++) {
      const context = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: Number(option("ratio", 2.625)), isMobile: true, hasTouch: true });
      const page = await context.newPage();
      await page.addInitScript(frameClock);
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
      let handedOver = false;
      page.on("console", (m) => {
        const text = m.text();
        if (text.startsWith("autoplay:") && !text.includes(s.scene) && /autoplay: +[0-9.]+ s/.test(text)) handedOver = true;
      });
      await page.goto(`${url}?scene=${s.scene}&autoplay=${s.dish}&seed=1`);
      await page.waitForFunction(() => window.Module && Module.frameStats && Module.frameStats.steps >= 1, null, { timeout: 120000 });
      await page.waitForTimeout(2000);
      const startStats = await page.evaluate(() => ({ ...Module.frameStats }));
      await page.evaluate(() => (window.measuring = true));
      const started = Date.now();
      while (!handedOver && Date.now() - started < 40000) await page.waitForTimeout(250);
      const got = await page.evaluate(() => ({ intervals: window.frameIntervals, stats: Module.frameStats }));
      const sorted = [...got.intervals].sort((a, b) => a - b);
      medians.push(pick(sorted, 0.5));
      p95s.push(pick(sorted, 0.95));
      const frames = got.stats.frames - startStats.frames;
      work.push(frames > 0 ? (got.stats.totalMs - startStats.totalMs) / frames : 0);
      await context.close();
    }
    const mid = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
    console.log(
      `${s.what.padEnd(30)} (${s.scene}): interval median ${mid(medians).toFixed(1)} ms, 95th percentile ` +
        `${mid(p95s).toFixed(1)} ms; game work per frame ${mid(work).toFixed(2)} ms (CPU ${slowdown}x slower, ` +
        `pixel ratio ${option("ratio", 2.625)}, ${compositor} compositing)`
    );
  }
} finally {
  await browser.close();
  server.close();
}
