// Resident memory of the browser build on a phone (Chromium's mobile emulation, 915x412 at a
// pixel ratio of 2.625, GPU compositing through SwiftShader), over that of a limit page: a WebGL
// canvas of the same size drawn every frame and a running AudioContext. Each figure is the
// proportional resident memory (/proc: Pss, so that what the processes share counts once) of the renderer processes, the GPU process and every process of
// the browser, at the menu, the restaurant, the garden grill, plating, after one dish and after
// ten (the bot serving them in real time: about 12 minutes), median of the runs; with the
// WebAssembly memory's size, the page's JS heap (DevTools protocol) and its decoded sound (the
// Web Audio buffers it holds) beside them. A fresh
// browser for every figure.
//   node tests/web/memory-bench.mjs [--page build/web] [--runs 3] [--ten 1|0] [--settle 3]
// A benchmark, not a test: it prints figures and checks nothing.
import { readdirSync, readFileSync } from "node:fs";
import { chromium } from "playwright-core";
import { serve } from "../../web/serve.mjs";
import { compositorFlags, findChromium } from "./chromium.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : fallback;
};
const runs = Number(option("runs", 3));
const settle = Number(option("settle", 3)) * 1000;
const mib = (kb) => kb / 1024;

// The screens, each reached from a fresh page: `ready` says (from a trace line) when to measure.
const screens = [
  { what: "menu", query: "scene=SceneMenu", ready: (l) => l.includes('"name":"SceneMenu"') },
  { what: "restaurant", query: "scene=SceneRestaurant", ready: (l) => l.includes('"name":"SceneRestaurant"') },
  // Brushing, every piece on the grill.
  { what: "garden grill", query: "scene=SceneMenu8GardenBBQStep2&autoplay=8&seed=1", ready: (l) => l.includes('"loop":true') },
  { what: "plating", query: "scene=SceneMenu3TenderloinSteakBBQSauceStep4&autoplay=3&seed=1", ready: (l) => /"t":5\./.test(l) },
  { what: "after one dish", query: "autoplay=5&seed=1", ready: (l) => l.startsWith("autoplay: served") },
];
if (option("ten", "1") === "1")
  screens.push({ what: "after ten dishes", query: "autoplay&seed=1", ready: (l) => l.startsWith("autoplay: served") });

// The sound the page holds decoded: every Web Audio buffer made, less those collected.
const countAudioBuffers = () => {
  window.audioBuffers = { live: 0, bytes: 0 };
  const gone = new FinalizationRegistry((bytes) => {
    window.audioBuffers.live--;
    window.audioBuffers.bytes -= bytes;
  });
  const make = AudioContext.prototype.createBuffer;
  AudioContext.prototype.createBuffer = function (channels, length, rate) {
    const b = make.call(this, channels, length, rate);
    const bytes = channels * length * 4;
    window.audioBuffers.live++;
    window.audioBuffers.bytes += bytes;
    gone.register(b, bytes);
    return b;
  };
};

const limitPage = `<!doctype html><html><body style="margin:0;overflow:hidden">
<canvas id="c" style="width:100vw;height:100vh;display:block"></canvas><script>
const c = document.getElementById("c");
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext("webgl", { alpha: false, depth: true, stencil: true, antialias: false });
let k = 0;
const frame = () => { gl.clearColor((k++ % 60) / 60, 0.2, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(frame); };
requestAnimationFrame(frame);
window.audio = new AudioContext(); window.audio.resume();
</script></body></html>`;

// Resident kB of the browser's processes, by kind.
function resident(rootPid) {
  const parent = new Map(), info = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      // Proportional: memory shared between the browser's processes counts once in all.
      const rss = Number(/Pss:\s+(\d+)/.exec(readFileSync(`/proc/${name}/smaps_rollup`, "utf8"))?.[1] ?? 0);
      const cmd = readFileSync(`/proc/${name}/cmdline`, "utf8");
      parent.set(Number(name), ppid);
      info.set(Number(name), { rss, cmd });
    } catch {}
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) if (p === rootPid) return true;
    return false;
  };
  const out = { renderer: 0, gpu: 0, all: 0 };
  for (const [pid, { rss, cmd }] of info) {
    if (!inTree(pid)) continue;
    out.all += rss;
    if (cmd.includes("--type=renderer")) out.renderer += rss;
    if (cmd.includes("--type=gpu-process")) out.gpu += rss;
  }
  return out;
}

const { server, url } = await serve(option("page", "build/web"));

async function measure(query) {
  const server = await chromium.launchServer({
    executablePath: findChromium(),
    args: [...compositorFlags("gpu"), "--no-first-run", "--disable-background-networking", "--autoplay-policy=no-user-gesture-required"],
  });
  const browser = await chromium.connect(server.wsEndpoint());
  try {
    const context = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await page.addInitScript(countAudioBuffers);
    let extra = {};
    if (query === null) {
      await page.setContent(limitPage);
      await page.waitForTimeout(settle);
    } else {
      let ready = false;
      page.on("console", (m) => {
        if (screenNow.ready(m.text())) ready = true;
      });
      await page.goto(`${url}?${query}&trace=1`);
      const started = Date.now();
      while (!ready && Date.now() - started < 30 * 60 * 1000) await page.waitForTimeout(250);
      await page.waitForTimeout(settle);
      await cdp.send("HeapProfiler.collectGarbage");
      await page.waitForTimeout(500);
      const heap = await cdp.send("Runtime.getHeapUsage");
      extra = {
        wasm: await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0) / (1 << 20)),
        js: heap.usedSize / (1 << 20),
        sound: (await page.evaluate(() => window.audioBuffers.bytes)) / (1 << 20),
      };
    }
    const r = { ...resident(server.process().pid), ...extra };
    if (option("verbose")) console.log(query, JSON.stringify(r));
    return r;
  } finally {
    await browser.close();
    await server.close();
  }
}

let screenNow = null;
const mid = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
try {
  const limit = [];
  for (let r = 0; r < runs; r++) limit.push(await measure(null));
  const base = { renderer: mid(limit.map((x) => x.renderer)), gpu: mid(limit.map((x) => x.gpu)), all: mid(limit.map((x) => x.all)) };
  console.log(
    `limit page (WebGL canvas 2402x1082, AudioContext): renderer ${mib(base.renderer).toFixed(1)} MiB, GPU ${mib(base.gpu).toFixed(1)} MiB, in all ${mib(base.all).toFixed(1)} MiB`
  );
  for (const s of screens) {
    screenNow = s;
    const got = [];
    for (let r = 0; r < runs; r++) got.push(await measure(s.query));
    const over = (k) => mib(mid(got.map((x) => x[k])) - base[k]).toFixed(1);
    console.log(
      `${s.what.padEnd(18)} over the limit page: renderer ${over("renderer")} MiB, GPU ${over("gpu")} MiB, ` +
        `renderer and GPU ${mib(mid(got.map((x) => x.renderer + x.gpu)) - base.renderer - base.gpu).toFixed(1)} MiB, in all ${over("all")} MiB ` +
        `(WebAssembly memory ${mid(got.map((x) => x.wasm)).toFixed(0)} MiB, JS heap ${mid(got.map((x) => x.js)).toFixed(1)} MiB, ` +
        `Web Audio buffers ${mid(got.map((x) => x.sound)).toFixed(1)} MiB; median of ${runs})`
    );
  }
} finally {
  server.close();
}
