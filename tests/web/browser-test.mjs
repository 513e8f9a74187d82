// Runs the browser build in headless Chromium, served from 127.0.0.1, and holds it against the
// desktop program, run here with the same options. One check per run:
//   node browser-test.mjs CHECK --page DIR --desktop PROGRAM --out DIR [--web-obj DIR --assets DIR]
// trace: `?autoplay=5&seed=1&trace=1` prints the desktop's `--autoplay 5 --seed 1` trace line for line;
// menu: the menu's picture at 3.5 s is not blank and matches the desktop's `--shot`;
// reload: the music switch stays as the player left it across a reload;
// lifecycle: a touch through the letterbox bars, the page hidden and shown, Escape as back;
// language: the browser's language Indonesian plays Indonesian cues; Indonesian and English fetch
//   their own language's packs only, within the byte budget, and every language of the build keeps to it;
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
import { copyFileSync, existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { serve } from "../../web/serve.mjs";
import { findChromium, throttle } from "./chromium.mjs";
import { desktopRunner } from "./desktop.mjs";
import { offlineChecks, onFirstPicture } from "./offline-checks.mjs";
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

// A phone on a slow mobile link: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, CPU 4x slower.
const kMobile = { latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8 };
// At most this many bytes on the wire before the first picture, and for the whole game.
const kFirstPictureBudget = 1.5e6;
const kTotalBudget = 4e6;

// The bytes on the wire before the first picture and for the whole game, and the addresses asked
// for, under the phone's link and CPU.
async function measureBytes(page, url) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Network.emulateNetworkConditions", { offline: false, ...kMobile });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  // Per request: the bytes on the wire so far, and its whole count (headers too) once it ends.
  const requests = new Map();
  let lastEvent = Date.now();
  const entry = (id) => {
    lastEvent = Date.now();
    if (!requests.has(id)) requests.set(id, { url: "", received: 0, total: null });
    return requests.get(id);
  };
  cdp.on("Network.requestWillBeSent", (e) => (entry(e.requestId).url = e.request.url));
  cdp.on("Network.dataReceived", (e) => (entry(e.requestId).received += e.encodedDataLength));
  cdp.on("Network.loadingFinished", (e) => (entry(e.requestId).total = e.encodedDataLength));
  cdp.on("Network.loadingFailed", (e) => (entry(e.requestId).total = entry(e.requestId).received));
  const bytes = () => [...requests.values()].reduce((sum, r) => sum + (r.total ?? r.received), 0);
  let firstPicture = null;
  await onFirstPicture(page, () => (firstPicture ??= bytes()));
  await page.goto(url + "?seed=1");
  const deadline = Date.now() + 180000;
  while (firstPicture === null && Date.now() < deadline) await page.waitForTimeout(250);
  if (firstPicture === null) return fail("no picture within three minutes");
  // The whole game: until nothing has been asked for or received for three seconds.
  const pending = () => [...requests.values()].some((r) => r.total === null);
  while ((pending() || Date.now() - lastEvent < 3000) && Date.now() < deadline) await page.waitForTimeout(250);
  if (pending()) fail("the page was still loading after three minutes");
  const total = bytes();
  const mb = (n) => (n / 1e6).toFixed(2);
  for (const r of [...requests.values()].sort((a, b) => (b.total ?? 0) - (a.total ?? 0)))
    console.log(`  ${String(r.total ?? r.received).padStart(9)} ${r.url.replace(url, "")}`);
  console.log(`budget: ${mb(firstPicture)} MB on the wire before the first picture (at most ${mb(kFirstPictureBudget)}), ` +
    `${mb(total)} MB for the whole game (at most ${mb(kTotalBudget)}), in ${requests.size} requests`);
  return { firstPicture, total, requests: [...requests.values()].map((r) => ({ url: r.url, bytes: r.total ?? r.received })) };
}

// --- languages ------------------------------------------------------------------------------

const buildOf = (folder) =>
  JSON.parse(/window\.emberfeastBuild = (\{.*?\});<\/script>/s.exec(readFileSync(join(folder, "index.html"), "utf8"))[1]);

// The page as built when it has Indonesian; else the same page packed again over its assets with
// a few Indonesian and German copies (other files under the languages' names), which is all the
// check needs to tell where each file came from.
function languagePage() {
  if (buildOf(option("page")).languages?.id) return option("page");
  const assets = join(option("out"), "lang-assets");
  rmSync(assets, { recursive: true, force: true });
  mkdirSync(assets, { recursive: true });
  // Linked file by file: the pack listing does not follow a linked folder.
  for (const entry of ["gfx", "sfx", "spine"]) execFileSync("cp", ["-al", join(resolve(option("assets")), entry), assets]);
  for (const tag of ["id", "de"]) {
    mkdirSync(join(assets, "lang", tag, "sfx"), { recursive: true });
    for (const cue of ["zurbel_tagline", "general_welcome", "menu5_step1", "menu5_step2"])
      copyFileSync(join(option("assets"), "sfx", "touch.ogg"), join(assets, "lang", tag, "sfx", `${cue}.ogg`));
  }
  const webObj = option("web-obj");
  const plan = join(option("out"), "lang-packs.tsv");
  writeFileSync(plan, execFileSync(join(dirname(resolve(option("desktop"))), "emberfeast-packs"), [assets]));
  const out = join(option("out"), "lang-build");
  execFileSync("node", [
    resolve(import.meta.dirname, "../../web/tools/pack-web.mjs"),
    "--page", join(webObj, "page"), "--assets", assets, "--plan", plan, "--out", out,
    "--font", join(dirname(resolve(option("assets"))), "font.ttf"),
  ], { stdio: ["ignore", "ignore", "inherit"] });
  // Compressed as the page as built is: the files it shares with it (the same bytes, so the same
  // hashed names) are taken from there, the rest made here.
  for (const name of execFileSync("find", [out, "-type", "f", "-printf", "%P\n"], { encoding: "utf8" }).split("\n"))
    for (const ext of [".br", ".gz"])
      if (/\.[0-9a-f]{16}\./.test(name) && existsSync(join(option("page"), name + ext))) copyFileSync(join(option("page"), name + ext), join(out, name + ext));
  execFileSync("bash", [resolve(import.meta.dirname, "../../scripts/web-precompress.sh"), out, "4"], { stdio: ["ignore", "ignore", "inherit"] });
  return out;
}

// The browser's language chooses the game's: Indonesian plays Indonesian cues, and Indonesian
// and English each fetch their own language's packs and no other's, within the byte budget;
// and every language of the build keeps to it.
async function checkLanguage(page) {
  const folder = languagePage();
  const build = buildOf(folder);
  const { server, url } = await serve(folder);
  const browser = page.context().browser();
  const inLocale = async (locale, run) => {
    const context = await browser.newContext({ viewport: { width: 1136, height: 640 }, locale, serviceWorkers: "block" });
    try {
      return await run(await context.newPage());
    } finally {
      await context.close();
    }
  };
  try {
    await inLocale("id-ID", async (p) => {
      const seen = watch(p);
      const asked = [];
      p.on("request", (r) => asked.push(r.url()));
      await p.goto(url + "?scene=SceneMenu5SosisBBQStep1&seconds=4&trace=1");
      await waitForExit(p, 2);
      if (missingLines(seen).length) fail(`Indonesian: files missing: ${missingLines(seen).join("; ")}`);
      if (!seen.trace.some((l) => /"ev":"sfx","name":"sfx\/menu5_step1\.ogg".*"lang":"id"/.test(l)))
        fail(`Indonesian: the cue was not the Indonesian file: ${seen.trace.filter((l) => l.includes("menu5_step1")).join(" ")}`);
      const others = asked.filter((u) => /\/packs\/lang\//.test(u) && !/\/packs\/lang\/id\//.test(u));
      if (others.length) fail(`Indonesian: another language's packs were fetched: ${others.join(" ")}`);
      if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
    });
    const measured = {};
    for (const [tag, locale] of [["id", "id-ID"], ["en", "en-US"]]) {
      measured[tag] = await inLocale(locale, async (p) => {
        const seen = watch(p);
        const bytes = await measureBytes(p, url);
        const states = await packStates(p);
        const out = Object.entries(states).filter(([, state]) => state !== "in");
        if (!Object.keys(states).length || out.length) fail(`${tag}: packs not in: ${out.map(([n]) => n).join(" ")}`);
        if (seen.errors.length) fail(`${tag}: page errors: ${seen.errors.join("; ")}`);
        return bytes;
      });
      const own = measured[tag].requests.map((r) => r.url).filter((u) => /\/packs\/lang\//.test(u));
      const others = own.filter((u) => !u.includes(`/packs/lang/${tag}/`));
      if (!own.length || others.length) fail(`${tag}: fetched ${own.length ? "other languages'" : "no language"} packs: ${others.join(" ")}`);
      if (measured[tag].firstPicture > kFirstPictureBudget) fail(`${tag}: ${measured[tag].firstPicture} bytes before the first picture`);
      if (measured[tag].total > kTotalBudget) fail(`${tag}: ${measured[tag].total} bytes for the whole game`);
    }
    // Any other language sends what English does but its own packs for English's: what English's
    // took on the wire is taken off, and the other's files are counted whole (as compressed on
    // the server where they are), its boot part before the first picture.
    const onWire = (path) => {
      const br = join(folder, `${path}.br`);
      return (existsSync(br) ? readFileSync(br) : readFileSync(join(folder, path))).length;
    };
    const sum = (packs) => packs.reduce((n, p) => n + onWire(p.data) + onWire(p.js), 0);
    const english = measured[build.defaultLanguage];
    const englishOwn = english.requests.filter((r) => r.url.includes(`/packs/lang/${build.defaultLanguage}/`));
    const englishBoot = englishOwn.filter((r) => r.url.includes(`/${build.boot}.`));
    const wire = (list) => list.reduce((n, r) => n + r.bytes, 0);
    for (const [tag, own] of Object.entries(build.languages)) {
      const first = english.firstPicture - wire(englishBoot) + sum(own.filter((p) => p.name === build.boot));
      const total = english.total - wire(englishOwn) + sum(own);
      console.log(`language ${tag}: at most ${(first / 1e6).toFixed(2)} MB before the first picture, ${(total / 1e6).toFixed(2)} MB in all`);
      if (first > kFirstPictureBudget) fail(`${tag}: up to ${first} bytes before the first picture`);
      if (total > kTotalBudget) fail(`${tag}: up to ${total} bytes for the whole game`);
    }
    if (!process.exitCode) console.log(`language: Indonesian and English each fetch their own language's packs only; languages ${Object.keys(build.languages).join(" ")} within budget`);
  } finally {
    server.close();
  }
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
  language: checkLanguage,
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
  // The page speaks English unless a check names a language: no machine's own locale decides.
  const context = await browser.newContext({ viewport: { width: 1136, height: 640 }, deviceScaleFactor: 1, locale: "en-US", ...windows[check] });
  const page = await context.newPage();
  await checks[check](page, url, server);
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
