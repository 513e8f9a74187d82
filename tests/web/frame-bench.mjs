// Frame intervals of the browser build in its busiest scenes, as a phone would run them:
// Chromium's mobile emulation (915x412, DPR 2.625, touch), the CPU slowed down 4x, software GL.
// The bot plays each scene from its start; the intervals between animation frames are kept
// from 2 s in until the scene hands over (or 40 s), and the median and 95th percentile printed.
// The page composites on the GPU as on a phone (`--compositor software`: on the CPU).
// Then every brushing step with a slow brush: the touches the bot makes up to its first dab
// (learnt from the desktop program at the phone's size, --desktop) are sent as touch events,
// and the brush then circles on the spot for 10 s, a move a frame, so that the pass never ends
// and the dabs pile up (about 600); the intervals are kept over those 10 s.
//   node tests/web/frame-bench.mjs [--page build/web] [--runs 1] [--slowdown 4] [--ratio 2.625]
//                                  [--compositor gpu|software] [--desktop build/release/emberfeast]
//                                  [--only scenes|brushing]
// A benchmark, not a test: it prints figures and checks nothing.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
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

const brushingSteps = [
  { scene: "SceneMenu1MixVegetableBBQStep2", dish: 1 },
  { scene: "SceneMenu3TenderloinSteakBBQSauceStep3", dish: 3 },
  { scene: "SceneMenu4SalmonBBQwithLemonSauceStep3", dish: 4 },
  { scene: "SceneMenu5SosisBBQStep2", dish: 5 },
  { scene: "SceneMenu7ChickenBBQStep2", dish: 7 },
  { scene: "SceneMenu8GardenBBQStep2", dish: 8 },
  { scene: "SceneMenu9SpicyCornBBQStep2", dish: 9 },
];
const kViewport = { width: 915, height: 412 };
const kBrushSeconds = 10;

// The bot's touches from the step's start to its first dab (when the brushing loop starts), in
// design units, played by the desktop program at the phone's canvas size.
function touchesToFirstDab(step) {
  const home = mkdtempSync(join(tmpdir(), "frame-bench-"));
  try {
    const r = spawnSync(
      option("desktop", "build/release/emberfeast"),
      ["--headless", "--size", "2402x1082", "--settings", join(home, "settings.json"), "--scene", step.scene, "--autoplay", String(step.dish), "--seed", "1", "--seconds", "40", "--trace", "-"],
      { env: { ...process.env, HOME: home, XDG_DATA_HOME: home }, encoding: "utf8", maxBuffer: 64 << 20 }
    );
    const events = r.stdout.split("\n").filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
    const loop = events.find((e) => e.ev === "sfx" && e.loop);
    if (!loop) throw new Error(`${step.scene}: the bot never brushed`);
    return { touches: events.filter((e) => e.ev === "touch" && e.t <= loop.t), loopStarts: loop.t };
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
}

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
const mid = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const only = option("only", "");
try {
  for (const s of only === "brushing" ? [] : scenes) {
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
    console.log(
      `${s.what.padEnd(30)} (${s.scene}): interval median ${mid(medians).toFixed(1)} ms, 95th percentile ` +
        `${mid(p95s).toFixed(1)} ms; game work per frame ${mid(work).toFixed(2)} ms (CPU ${slowdown}x slower, ` +
        `pixel ratio ${option("ratio", 2.625)}, ${compositor} compositing)`
    );
  }
  for (const step of only === "scenes" ? [] : brushingSteps.filter((b) => !option("step") || b.scene.includes(option("step")))) {
    const { touches } = touchesToFirstDab(step);
    const medians = [], p95s = [], ended = [];
    let moves = 0;
    for (let run = 0; run < Number(option("runs", 1)); run++) {
      const context = await browser.newContext({ viewport: kViewport, deviceScaleFactor: Number(option("ratio", 2.625)), isMobile: true, hasTouch: true });
      const page = await context.newPage();
      await page.addInitScript(frameClock);
      const cdp = await context.newCDPSession(page);
      let passEnded = false, measuring = false;
      page.on("console", (m) => {
        if (measuring && m.text().includes('"ev":"sfx_stop"')) passEnded = true;
      });
      // Design units (y up) to the page's CSS pixels: the canvas fills the page, 1136 units across.
      const unit = kViewport.width / 1136;
      const at = (e) => [{ x: e.x * unit, y: kViewport.height - e.y * unit }];
      const send = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
      await page.goto(`${url}?scene=${step.scene}&seed=1&trace=1`);
      await page.waitForFunction(() => window.Module && Module.gameSteps && Module.gameSteps() >= 1, null, { timeout: 120000 });
      // Each touch once the game reaches its time (the page runs at full speed meanwhile).
      for (const e of touches) {
        await page.waitForFunction((t) => Module.gameSteps() / 60 >= t, e.t, { polling: 5, timeout: 60000 });
        const type = { began: "touchStart", moved: "touchMove", ended: "touchEnd", cancelled: "touchCancel" }[e.phase];
        await send(type, e.phase === "ended" || e.phase === "cancelled" ? [] : at(e));
      }
      const last = touches[touches.length - 1];
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
      await page.evaluate(() => (window.measuring = true));
      measuring = true;
      const started = Date.now();
      let k = 0;
      while (Date.now() - started < kBrushSeconds * 1000) {
        const a = (k++ * 2 * Math.PI) / 60;
        // Not awaited: the browser hands the page at most one move a frame, however slow.
        send("touchMove", at({ x: last.x + 8 * Math.cos(a), y: last.y + 8 * Math.sin(a) })).catch(() => {});
        await new Promise((done) => setTimeout(done, 16));
      }
      const got = await page.evaluate(() => window.frameIntervals);
      measuring = false;
      await send("touchEnd", []);
      const sorted = [...got].sort((a, b) => a - b);
      medians.push(pick(sorted, 0.5));
      p95s.push(pick(sorted, 0.95));
      ended.push(passEnded);
      moves = k;
      await context.close();
    }
    console.log(
      `slow brush ${step.scene.padEnd(40)}: interval median ${mid(medians).toFixed(1)} ms, 95th percentile ` +
        `${mid(p95s).toFixed(1)} ms over ${kBrushSeconds} s (${moves} moves${ended.some((e) => e) ? "; the pass ended early" : ", the pass still open"}; ` +
        `CPU ${slowdown}x slower, pixel ratio ${option("ratio", 2.625)}, ${compositor} compositing)`
    );
  }
} finally {
  await browser.close();
  server.close();
}
