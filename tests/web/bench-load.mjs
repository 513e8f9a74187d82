// How long the page takes on a phone's link: Lighthouse's mobile profile (150 ms round trip,
// 1.6 Mbit/s down, CPU 4x slower), a fresh browser each run, median of the runs. The link is the
// host's (tests/web/test-host.mjs), so that the service worker's requests share it with the
// page's and its bytes are counted; the host sends `Cache-Control: no-cache` for everything.
//   node tests/web/bench-load.mjs [--page build/web] [--runs 3] [--timeline] [--compositor gpu|software]
//                                 [--locale en-US]
// Prints seconds to the first picture (the splash's first frame), to the menu (its scene handed
// over, the splash's and loading screen's own seconds included), and to every pack cached (all
// packs in and the service worker in charge) and to the offline copy complete (every file of the
// build in the cache), with the bytes that went over the wire. Seconds
// are the page's own, from the start of navigation. The page composites on the GPU as on a phone
// (`--compositor software`: on the CPU).
// --timeline adds, for each run, when each request started and ended and when the page's own
// steps happened (the loader's performance marks), in seconds from the start of navigation.
import { chromium } from "playwright-core";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { readdirSync } from "node:fs";
import { compositorFlags, findChromium } from "./chromium.mjs";
import { kMobileLink, testHost } from "./test-host.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : fallback;
};
const page = option("page", "build/web");
const runs = Number(option("runs", 3));
const timeline = args.includes("--timeline");
const compositor = option("compositor", "gpu");
// The browser's language, which chooses the game's (and so which language packs travel).
const locale = option("locale", "en-US");

// Requests and marks of the page, ordered by when they start.
async function printTimeline(tab) {
  const rows = await tab.evaluate(() => {
    const s = (t) => t / 1000;
    const requests = performance.getEntriesByType("resource").map((e) => ({
      at: s(e.startTime),
      text: `${s(e.startTime).toFixed(2)}-${s(e.responseEnd).toFixed(2)} s (first byte ${s(e.responseStart).toFixed(2)}) ` +
        `${e.name.replace(location.origin + "/", "")} ${(e.transferSize / 1000).toFixed(0)} kB`,
    }));
    const nav = performance.getEntriesByType("navigation")[0];
    const marks = performance.getEntriesByType("mark").map((e) => ({ at: s(e.startTime), text: `${s(e.startTime).toFixed(2)} s mark ${e.name}` }));
    const first = { at: s(Module.firstStepAt), text: `${s(Module.firstStepAt).toFixed(2)} s first step` };
    const page = { at: 0, text: `0.00-${s(nav.responseEnd).toFixed(2)} s index.html ${(nav.transferSize / 1000).toFixed(0)} kB` };
    return [page, ...requests, ...marks, first].sort((a, b) => a.at - b.at).map((r) => r.text);
  });
  for (const r of rows) console.log(`  ${r}`);
}

const files = readdirSync(page, { recursive: true, withFileTypes: true }).filter(
  (e) => e.isFile() && !/\.(br|gz)$/.test(e.name) && e.name !== "sw.js"
).length;

async function once(host) {
  const url = host.url;
  const home = mkdtempSync(join(tmpdir(), "emberfeast-bench-"));
  const browser = await chromium.launch({
    executablePath: findChromium(),
    env: { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache") },
    args: [...compositorFlags(compositor), "--disable-quic", "--no-first-run", "--disable-background-networking", "--autoplay-policy=no-user-gesture-required"],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 1136, height: 640 }, locale });
    const tab = await context.newPage();
    const cdp = await context.newCDPSession(tab);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    const sentBefore = host.bytes();
    const bytes = () => host.bytes() - sentBefore;
    let bytesAtFirst = 0;
    // The trace line of the menu's scene, on the page's clock.
    await tab.addInitScript(() => {
      const log = console.log;
      console.log = (...line) => {
        if (window.menuAt === undefined && String(line[0]).includes('"ev":"scene","name":"SceneMenu"'))
          window.menuAt = performance.now();
        log.apply(console, line);
      };
    });
    await tab.goto(url + "?trace=1");
    await tab.waitForFunction(() => window.Module && Module.firstStepAt !== undefined, null, {
      timeout: 300000,
      polling: 20,
    });
    const first = (await tab.evaluate(() => Module.firstStepAt)) / 1000;
    bytesAtFirst = bytes();
    if (timeline) await printTimeline(tab);
    const cachedHandle = await tab.waitForFunction(
      () =>
        Module.emberfeastPacks.list.every((p) => p.state === "in") &&
        navigator.serviceWorker &&
        navigator.serviceWorker.controller !== null &&
        performance.now(),
      null,
      { timeout: 600000, polling: 100 }
    );
    const cached = (await cachedHandle.jsonValue()) / 1000;
    const inCache = () =>
      tab.evaluate(async () => {
        let n = 0;
        for (const name of await caches.keys()) n += (await (await caches.open(name)).keys()).length;
        return [n, performance.now()];
      });
    let [held, now] = await inCache();
    while (held < files) {
      await tab.waitForTimeout(100);
      [held, now] = await inCache();
    }
    const complete = now / 1000;
    // Then what is still on its way.
    while (host.pending()) await tab.waitForTimeout(250);
    const menuAt = await tab.evaluate(() => window.menuAt);
    return { first, menu: menuAt !== undefined ? menuAt / 1000 : NaN, cached, complete, bytesAtFirst, bytes: bytes() };
  } finally {
    await browser.close();
    rmSync(home, { recursive: true, force: true });
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const host = await testHost(page, { link: kMobileLink });
try {
  const results = [];
  for (let i = 0; i < runs; i++) {
    const r = await once(host);
    results.push(r);
    console.log(
      `run ${i + 1}: first picture ${r.first.toFixed(2)} s, menu ${r.menu.toFixed(1)} s, every pack cached ${r.cached.toFixed(1)} s, ` +
        `offline copy complete ${r.complete.toFixed(1)} s; ` +
        `${(r.bytesAtFirst / 1e6).toFixed(2)} MB before the first picture, ${(r.bytes / 1e6).toFixed(2)} MB in all`
    );
  }
  const pick = (k) => median(results.map((r) => r[k]));
  console.log(
    `median of ${runs} (mobile profile, ${compositor} compositing): first picture ${pick("first").toFixed(2)} s (goal 3), ` +
      `menu ${pick("menu").toFixed(1)} s (goal 10), every pack cached ${pick("cached").toFixed(1)} s, ` +
      `offline copy complete ${pick("complete").toFixed(1)} s; ${(pick("bytesAtFirst") / 1e6).toFixed(2)} MB before the first picture, ` +
      `${(pick("bytes") / 1e6).toFixed(2)} MB in all`
  );
} finally {
  host.close();
}
