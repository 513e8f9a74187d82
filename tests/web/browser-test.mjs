// Runs the browser build in headless Chromium, served from 127.0.0.1, and holds it against the
// desktop program, run here with the same options. One check per run:
//   node browser-test.mjs CHECK --page DIR --desktop PROGRAM --out DIR [--web-obj DIR --assets DIR]
// trace: `?autoplay=5&seed=1&trace=1` prints the desktop's `--autoplay 5 --seed 1` trace line for line;
// menu: the menu's picture at 3.5 s is not blank and matches the desktop's `--shot`;
// reload: the music switch stays as the player left it across a reload;
// lifecycle: a touch through the letterbox bars, the page hidden and shown, Escape as back;
// firstpicture: on a slow mobile link the first scene runs before the dish packs are in;
// wait: a scene whose pack is held back waits (time stands still, an indicator shows), then
//   enters, and its trace is the desktop's;
// damaged: a pack whose bytes do not match its hash is fetched again and the damaged bytes unused;
// offline: every file cached, the network cut, the autoplay trace is still the desktop's;
// update: build A then build B served, B takes over, A's files leave the cache, settings stay, and
//   of B's files only those that changed are sent;
// the phone checks (phone, upright, relay, storage, contextloss) are in phone-checks.mjs, the bytes
// on the wire and the early offline copy (budget, offlinefirst) in offline-checks.mjs, the
// platform's calls and the fault picture (links, hook, tablet, fault) in platform-checks.mjs.
// Chromium is EMBERFEAST_CHROMIUM, else the first chromium on PATH. Exit 0 when the check holds.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { serve } from "../../web/serve.mjs";
import { findChromium, throttle } from "./chromium.mjs";
import { desktopRunner } from "./desktop.mjs";
import { offlineChecks } from "./offline-checks.mjs";
import { phoneChecks } from "./phone-checks.mjs";
import { platformChecks } from "./platform-checks.mjs";
import { testHost } from "./test-host.mjs";

const [check, ...rest] = process.argv.slice(2);
const option = (name) => {
  const i = rest.indexOf(`--${name}`);
  return i >= 0 ? rest[i + 1] : undefined;
};

// A fresh profile each time (Playwright makes one), and none of the browser's own traffic.
// Sound may play before a gesture unless the check is about that.
async function openBrowser(chromium, soundNeedsGesture) {
  return chromium.launch({
    executablePath: findChromium(),
    env: privateHome(),
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      // Headless Chromium lets sound play at once unless told to behave as a phone's browser.
      `--autoplay-policy=${soundNeedsGesture ? "user-gesture-required" : "no-user-gesture-required"}`,
    ],
  });
}

// The page's console, split into trace lines and the rest; page errors fail the check.
function watch(page) {
  const seen = { trace: [], other: [], errors: [] };
  page.on("console", (m) => {
    const text = m.text();
    (text.startsWith('{"t":') ? seen.trace : seen.other).push(text);
  });
  page.on("pageerror", (e) => seen.errors.push(e.message));
  return seen;
}

// Animation-frame intervals as the page sees them, kept from the first frame on.
const frameClock = () => {
  window.frameIntervals = [];
  let last = 0;
  const tick = (t) => {
    if (last) window.frameIntervals.push(t - last);
    last = t;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};

const waitForExit = (page, minutes) =>
  page.waitForFunction(() => window.Module && Module.emberfeastExit !== undefined, null, {
    timeout: minutes * 60000,
    polling: 250,
  });

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exitCode = 1;
}
const { privateHome, runDesktop, desktopTrace, compareTraces } = desktopRunner({ out: option("out"), desktop: option("desktop"), fail });

async function checkTrace(page, url) {
  const expected = desktopTrace("desktop-autoplay", ["--autoplay", "5", "--seed", "1"]);
  const seen = watch(page);
  await page.addInitScript(frameClock);
  const started = Date.now();
  await page.goto(url + "?autoplay=5&seed=1&trace=1");
  await waitForExit(page, 12);
  const wall = (Date.now() - started) / 1000;
  const stats = await page.evaluate(() => ({ exit: Module.emberfeastExit, frames: Module.frameStats, intervals: window.frameIntervals }));
  const got = seen.trace;
  console.log(seen.other.filter((l) => l.startsWith("autoplay:")).join("\n"));
  const sorted = [...stats.intervals].sort((a, b) => a - b);
  const pick = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const f = stats.frames;
  console.log(
    `frames: ${f.frames} animation frames, ${f.steps} steps of 1/60 s in ${wall.toFixed(1)} s wall; ` +
      `interval median ${pick(0.5).toFixed(2)} ms, 95th percentile ${pick(0.95).toFixed(2)} ms; ` +
      `game work per frame mean ${(f.totalMs / f.frames).toFixed(2)} ms, max ${f.maxMs.toFixed(1)} ms`
  );
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  if (stats.exit !== 0) fail(`the page's run ended with code ${stats.exit}`);
  compareTraces(got, expected);
  console.log(`trace: ${got.length} lines in the browser, ${expected.length} on the desktop`);
}

// Both pictures decoded by the browser; per pixel, the largest difference of any channel.
async function compareImages(page, a, b) {
  return page.evaluate(
    async ([a, b]) => {
      const load = async (data) => {
        const img = new Image();
        img.src = "data:image/png;base64," + data;
        await img.decode();
        const c = document.createElement("canvas");
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, img.width, img.height);
      };
      const [x, y] = [await load(a), await load(b)];
      if (x.width !== y.width || x.height !== y.height)
        return { sizes: `${x.width}x${x.height} and ${y.width}x${y.height}` };
      let sum = 0, over = 0, worst = 0;
      const colours = new Set();
      const n = x.width * x.height;
      for (let i = 0; i < n; i++) {
        let d = 0;
        for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(x.data[i * 4 + c] - y.data[i * 4 + c]));
        sum += d;
        worst = Math.max(worst, d);
        if (d > 32) over++;
        if (colours.size < 1000) colours.add((x.data[i * 4] << 16) | (x.data[i * 4 + 1] << 8) | x.data[i * 4 + 2]);
      }
      return { mean: sum / n, over: over / n, worst, colours: colours.size };
    },
    [a.toString("base64"), b.toString("base64")]
  );
}

async function checkMenu(page, url) {
  // The design's own shape, and a taller screen (the page's canvas at a set size, offsetY 64).
  for (const size of [null, "1136x768"]) {
    const name = size ? `menu-${size}` : "menu";
    const sizeArgs = size ? ["--size", size] : [];
    const desktopShot = join(
      runDesktop(`desktop-${name}`, ["--scene", "SceneMenu", "--seed", "1", "--seconds", "3.5", "--shot", "3.5:menu.png", ...sizeArgs]),
      "menu.png"
    );
    const [w, h] = (size || "1136x640").split("x").map(Number);
    await page.setViewportSize({ width: w, height: h });
    const seen = watch(page);
    await page.goto(url + "?scene=SceneMenu&seed=1&seconds=3.5" + (size ? `&size=${size}` : ""));
    await waitForExit(page, 2);
    const shot = await page.screenshot();
    writeFileSync(join(option("out"), `web-${name}.png`), shot);
    const r = await compareImages(page, shot, readFileSync(desktopShot));
    if (seen.errors.length) fail(`${name}: page errors: ${seen.errors.join("; ")}`);
    if (r.sizes) return fail(`${name}: the pictures differ in size: ${r.sizes}`);
    console.log(
      `${name}: ${r.colours >= 1000 ? "1000+" : r.colours} colours; against the desktop: mean difference ` +
        `${r.mean.toFixed(2)} of 255, ${(r.over * 100).toFixed(3)} % of pixels off by more than 32, largest ${r.worst}`
    );
    if (r.colours < 50) fail(`${name}: the browser's menu is (nearly) blank`);
    // Clipping draws through the stencil buffer; the page must have been given one.
    const stencil = await page.evaluate(() => Module.canvas.getContext("webgl").getContextAttributes().stencil);
    if (!stencil) fail("the page's WebGL context has no stencil buffer");
    // Image decoders and rasterisers differ by a few levels at edges and in JPEG areas.
    if (r.mean > 3 || r.over > 0.01) fail(`${name}: the browser's menu does not match the desktop's`);
  }
}

async function checkReload(page, url) {
  const seen = watch(page);
  const address = url + "?scene=SceneMenu&trace=1";
  // The menu's opening freezes its buttons; 4.5 s of game time is past it.
  const openMenu = async (again) => {
    seen.trace.length = 0;
    await (again ? page.reload() : page.goto(address));
    await page.waitForFunction(() => window.Module && Module.frameStats && Module.frameStats.steps >= 270, null, {
      timeout: 60000,
      polling: 100,
    });
  };
  const tapMusic = async (expected) => {
    const line = `"ev":"setting","key":"MUSIC","value":${expected}`;
    // The switch sits at (124, 588) in the design, y up: 52 pixels from the top here.
    await page.mouse.click(124, 640 - 588);
    await page.waitForFunction(() => Module.storageFlush && !Module.storageFlush.running, null, { timeout: 10000 });
    for (let i = 0; i < 50 && !seen.trace.some((l) => l.includes(line)); i++) await page.waitForTimeout(100);
    return seen.trace.some((l) => l.includes(line));
  };
  await openMenu();
  if (!(await tapMusic(false))) return fail("tapping the music switch did not turn the music off");
  await openMenu(true);
  const saved = await page.evaluate(() => FS.readFile("/persist/settings.json", { encoding: "utf8" }));
  if (!/"MUSIC":\s*false/.test(saved)) fail(`after the reload the settings read ${saved}`);
  if (seen.trace.some((l) => l.includes('"ev":"music","op":"play"'))) fail("after the reload the music plays");
  if (!(await tapMusic(true))) fail("after the reload the switch did not show the music off (a tap did not turn it on)");
  // A damaged file in the browser's storage is moved aside and the game starts from the defaults.
  await page.evaluate(
    () =>
      new Promise((done) => {
        FS.writeFile("/persist/settings.json", '{"MUSIC": fal');
        FS.syncfs(false, done);
      })
  );
  await openMenu(true);
  const files = await page.evaluate(() => FS.readdir("/persist"));
  if (!files.includes("settings.json.corrupt-1")) fail(`a damaged settings file was not moved aside: ${files.join(" ")}`);
  const kept = await page.evaluate(() => FS.readFile("/persist/settings.json.corrupt-1", { encoding: "utf8" }));
  if (kept !== '{"MUSIC": fal') fail(`the damaged file was not kept as it was: ${kept}`);
  if (!seen.trace.some((l) => l.includes('"ev":"music","op":"play"'))) fail("with the defaults back the music did not play");
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  if (!process.exitCode)
    console.log("reload: the music switch stayed off across the reload; a damaged settings file was moved aside");
}

// A window wider than the design: bars left and right, the picture in the middle.
const kWide = { width: 1400, height: 640 };

async function checkLifecycle(page, url) {
  const seen = watch(page);
  await page.goto(url + "?scene=SceneMenu&trace=1");
  await page.waitForFunction(() => window.Module && Module.frameStats && Module.frameStats.steps >= 270, null, {
    timeout: 60000,
    polling: 100,
  });
  const waitFor = async (what, pattern) => {
    for (let i = 0; i < 50; i++) {
      if (seen.trace.some((l) => pattern.test(l))) return true;
      await page.waitForTimeout(100);
    }
    fail(`${what}: no trace line like ${pattern}`);
    return false;
  };
  const setHidden = (hidden) =>
    page.evaluate((hidden) => {
      Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);

  // A finger on the switch, through the bar: (124, 588) in the design is 132 + 124 pixels from the left.
  const bar = (kWide.width - Math.round((kWide.height * 1136) / 640)) / 2;
  await page.touchscreen.tap(bar + 124, 640 - 588);
  await waitFor("a touch on the music switch", /"ev":"setting","key":"MUSIC","value":false/);

  await setHidden(true);
  await waitFor("the page hidden", /"ev":"sfx_pause_all"/);
  const frozenAt = await page.evaluate(() => Module.frameStats.steps);
  await page.waitForTimeout(500);
  if ((await page.evaluate(() => Module.frameStats.steps)) !== frozenAt) fail("game time ran on while the page was hidden");
  await setHidden(false);
  await waitFor("the page shown", /"ev":"sfx_resume_all"/);

  await page.keyboard.press("Escape");
  await waitFor("Escape", /"ev":"key","code":6/);
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  if (!process.exitCode) console.log("lifecycle: touch through the bars, hidden and shown, Escape as the back key");
}

// --- packs, offline and updates -------------------------------------------------------------

const packStates = (page) =>
  page.evaluate(() => Object.fromEntries((Module.emberfeastPacks?.list || []).map((p) => [p.name, p.state])));
// Lines the engine writes for an image or sound it cannot open.
const missingLines = (seen) => seen.other.filter((l) => /cannot load image|cannot open|missing/i.test(l));

async function checkFirstPicture(page, url) {
  const seen = watch(page);
  await throttle(page);
  const started = Date.now();
  await page.goto(url + "?seed=1");
  await page.waitForFunction(() => window.Module && Module.firstStepAt !== undefined, null, { timeout: 60000, polling: 50 });
  const seconds = (Date.now() - started) / 1000;
  const states = await packStates(page);
  const dishes = Object.entries(states).filter(([name]) => name.startsWith("dish"));
  console.log(`firstpicture: the splash ran after ${seconds.toFixed(1)} s; packs then: ${JSON.stringify(states)}`);
  if (states.boot !== "in") fail("the game started without its boot pack");
  if (dishes.length !== 10) fail(`the build lists ${dishes.length} dish packs, not 10`);
  if (dishes.some(([, state]) => state === "in")) fail("a dish pack was in before the first scene ran");
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
}

async function checkWait(page, url) {
  const scene = "SceneMenu5SosisBBQStep1";
  const expected = desktopTrace("desktop-wait", ["--scene", scene, "--seed", "1", "--seconds", "6"]);
  const seen = watch(page);
  let release;
  const held = new Promise((done) => (release = done));
  await page.route(/\/packs\/dish5\.[0-9a-f]+\.data/, async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(url + `?scene=${scene}&seed=1&seconds=6&trace=1`);
  await page.waitForFunction(() => window.Module && Module.waitingForPacks === true, null, { timeout: 30000 });
  await page.waitForTimeout(1500);
  const during = await page.evaluate(() => ({ waiting: Module.waitingForPacks, steps: Module.frameStats?.steps ?? 0 }));
  const shot = await page.screenshot();
  const lit = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    [c.width, c.height] = [img.width, img.height];
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    let n = 0;
    for (let i = 0; i < px.length; i += 4) if (px[i] > 128 && px[i + 1] > 128 && px[i + 2] > 128) n++;
    return n;
  }, shot.toString("base64"));
  writeFileSync(join(option("out"), "waiting.png"), shot);
  if (!during.waiting) fail("the scene did not wait for its pack");
  if (during.steps !== 0) fail(`game time ran on (${during.steps} steps) while the scene waited`);
  if (lit < 20) fail("no waiting indicator on the screen while the scene waited");
  release();
  await waitForExit(page, 2);
  compareTraces(seen.trace, expected);
  const missing = missingLines(seen);
  if (missing.length) fail(`missing files: ${missing.join("; ")}`);
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  if (!process.exitCode)
    console.log(`wait: ${scene} waited for its pack with the indicator (${lit} lit pixels), then entered; trace as the desktop's`);
}

async function checkDamaged(page, url) {
  const seen = watch(page);
  const asked = [];
  await page.route(/\/packs\/dish5\.[0-9a-f]+\.data/, async (route) => {
    asked.push(route.request().url());
    const response = await route.fetch();
    const body = await response.body();
    if (asked.length === 1) {
      // One byte flipped in the middle, where an image's data lies.
      body[body.length >> 1] ^= 0xff;
    }
    await route.fulfill({ response, body });
  });
  await page.goto(url + "?scene=SceneMenu5SosisBBQStep1&seed=1&seconds=3&trace=1");
  await waitForExit(page, 2);
  const warned = seen.other.some((l) => /dish5.*do not match its hash/.test(l));
  if (asked.length !== 2) fail(`the damaged pack was asked for ${asked.length} times, not twice`);
  else if (!/[?&]attempt=1/.test(asked[1])) fail(`the second request was not a fresh one: ${asked[1]}`);
  if (!warned) fail("no line said the pack's bytes did not match its hash");
  if (!seen.trace.some((l) => l.includes('"name":"SceneMenu5SosisBBQStep1"'))) fail("the scene never opened");
  const missing = missingLines(seen);
  if (missing.length) fail(`damaged files used: ${missing.join("; ")}`);
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  if (!process.exitCode) console.log("damaged: the pack was fetched again and the good bytes used");
}

// The page has all its packs and the service worker has taken it over (everything is cached).
const waitForOfflineCopy = (page) =>
  page.waitForFunction(
    () =>
      window.Module &&
      Module.emberfeastPacks &&
      Module.emberfeastPacks.list.every((p) => p.state === "in") &&
      navigator.serviceWorker &&
      navigator.serviceWorker.controller !== null,
    null,
    { timeout: 60000, polling: 200 }
  );

async function checkOffline(page, url, server) {
  const expected = desktopTrace("desktop-autoplay", ["--autoplay", "5", "--seed", "1"]);
  await page.goto(url + "?scene=SceneMenu&seconds=1");
  await waitForOfflineCopy(page);
  // The network cut both ways: no server, and the browser offline.
  await new Promise((done) => server.close(done));
  await page.context().setOffline(true);
  const seen = watch(page);
  await page.goto(url + "?autoplay=5&seed=1&trace=1");
  await waitForExit(page, 12);
  const exit = await page.evaluate(() => Module.emberfeastExit);
  if (exit !== 0) fail(`the offline run ended with code ${exit}`);
  compareTraces(seen.trace, expected);
  const missing = missingLines(seen);
  if (missing.length) fail(`missing files offline: ${missing.join("; ")}`);
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  if (!process.exitCode) console.log(`offline: ${seen.trace.length} trace lines with the network cut, as the desktop's`);
}

async function checkUpdate(page, url, server) {
  // Build B: the same game with other code, packed beside the checks.
  const b = join(option("out"), "build-b");
  const webObj = option("web-obj");
  execFileSync("node", [
    resolve(import.meta.dirname, "../../web/tools/pack-web.mjs"),
    "--page", join(webObj, "page"), "--assets", option("assets"), "--plan", join(webObj, "packs.tsv"),
    "--out", b, "--variant", "B",
  ], { stdio: ["ignore", "ignore", "inherit"] });

  await page.goto(url + "?scene=SceneMenu&seconds=1");
  await waitForOfflineCopy(page);
  const a = await page.evaluate(() => window.emberfeastBuild);
  await page.evaluate(
    () =>
      new Promise((done) => {
        FS.writeFile("/persist/settings.json", '{"MUSIC": false}');
        FS.syncfs(false, done);
      })
  );
  // Build B on the same address, from a host that counts what it sends.
  const port = new URL(url).port;
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  const next = await testHost(b, { port: Number(port) });
  try {
    const tookOver = await page.evaluate(
      () =>
        new Promise((done) => {
          navigator.serviceWorker.addEventListener("controllerchange", () => done(true));
          navigator.serviceWorker.getRegistration().then((r) => r.update());
          setTimeout(() => done(false), 30000);
        })
    );
    if (!tookOver) return fail("build B's service worker never took the page over");
    // The old page goes on: it has every file it needs.
    const stillRunning = await page.evaluate(async () => {
      const before = Module.frameStats.frames;
      await new Promise((r) => setTimeout(r, 300));
      return Module.frameStats.frames > before || Module.emberfeastExit !== undefined;
    });
    if (!stillRunning) fail("the open page stopped when build B took over");
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.frameStats && Module.frameStats.steps > 0, null, { timeout: 60000 });
    const now = await page.evaluate(() => window.emberfeastBuild.id);
    const bBuild = JSON.parse(readFileSync(join(b, "index.html"), "utf8").match(/emberfeastBuild = (\{.*?\});/)[1]);
    if (now !== bBuild.id) fail(`after the reload the page runs build ${now}, not B (${bBuild.id})`);
    const cached = await page.evaluate(async () => {
      const urls = [];
      for (const name of await caches.keys()) for (const r of await (await caches.open(name)).keys()) urls.push(r.url);
      return urls;
    });
    const stale = cached.filter((u) => u.includes(a.js));
    if (stale.length) fail(`build A's files are still cached: ${stale.join(" ")}`);
    if (!cached.some((u) => u.includes(bBuild.js))) fail("build B's code is not cached");
    const settings = await page.evaluate(() => FS.readFile("/persist/settings.json", { encoding: "utf8" }));
    if (!/"MUSIC":\s*false/.test(settings)) fail(`the settings did not survive the update: ${settings}`);
    // B differs from A in its code's script alone (and the page and worker that name it): the
    // packs and the code keep their names, and come from A's cache.
    const sent = next.requests.map((r) => r.path.replace(/[?#].*$/, ""));
    const kept = [a.wasm, ...a.packs.flatMap((p) => [p.data, p.js])].filter((f) => sent.includes("/" + f));
    if (kept.length) fail(`files build B shares with A were sent again: ${kept.join(" ")}`);
    const twice = sent.filter((f, i) => sent.indexOf(f) !== i && f !== "/" && f !== "/sw.js");
    if (twice.length) fail(`build B's files were sent more than once: ${twice.join(" ")}`);
    console.log(`update: build B's host sent ${sent.join(" ")}`);
    if (!process.exitCode)
      console.log(`update: build ${a.id} then ${bBuild.id}; B runs after the reload, A's code left the cache, the settings stayed`);
  } finally {
    next.close();
  }
}

const checks = {
  trace: checkTrace,
  menu: checkMenu,
  reload: checkReload,
  lifecycle: checkLifecycle,
  firstpicture: checkFirstPicture,
  wait: checkWait,
  damaged: checkDamaged,
  offline: checkOffline,
  update: checkUpdate,
};
// Each check's window: the design's own size, or (lifecycle) a wider touch screen. The checks that
// hold back or damage a pack on its way keep the service worker out: the routes they set do not
// see what goes through it.
const windows = {
  lifecycle: { viewport: kWide, hasTouch: true },
  wait: { serviceWorkers: "block" },
  damaged: { serviceWorkers: "block" },
};
const phone = phoneChecks({ option, fail, watch, compareImages, privateHome });
const more = { ...offlineChecks({ option, fail, watch }), ...platformChecks({ fail, watch }) };
for (const [name, c] of Object.entries({ ...phone, ...more })) {
  checks[name] = c.run;
  windows[name] = c.window;
}
if (!checks[check]) {
  console.error(`usage: browser-test.mjs ${Object.keys(checks).join("|")} --page DIR --desktop PROGRAM --out DIR`);
  process.exit(2);
}
// A build tree without the page or without the checks' node packages (ctest run by hand)
// skips; `make test` builds the page and installs the packages first and asks for both, so
// there either missing fails.
const required = process.env.EMBERFEAST_REQUIRE_WEB === "1";
const skip = (why) => {
  console.error(`${required ? "FAIL" : "SKIP"}: ${why}`);
  process.exit(required ? 1 : 77);
};
if (!existsSync(join(option("page") || "", "index.html"))) skip(`no browser build in ${option("page")} (make web builds it)`);
let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  skip("the browser checks' node packages are not installed (npm ci in tests/web, or scripts/setup.sh)");
}
mkdirSync(option("out"), { recursive: true });
const { server, url } = await serve(option("page"));
const browser = await openBrowser(chromium, Boolean(phone[check]?.soundNeedsGesture));
try {
  const context = await browser.newContext({ viewport: { width: 1136, height: 640 }, deviceScaleFactor: 1, ...windows[check] });
  const page = await context.newPage();
  await checks[check](page, url, server);
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
