// The page in the other browser engines, on a display of its own (Xvfb: these browsers draw WebGL
// only with one), held against the desktop program:
//   node engines.mjs ENGINE CHECK --page DIR --desktop PROGRAM --out DIR
// ENGINE: webkit (WebKitGTK's MiniBrowser through WebKitWebDriver) or firefox (Firefox ESR over
// WebDriver BiDi). CHECK:
// trace: `?autoplay=5&seed=1&trace=1` (at the desktop's size) prints the desktop's
//   `--autoplay 5 --seed 1` trace line for line;
// reload: the music switch stays off across a reload;
// offline: every file cached, the network cut at the host, the menu's trace is the desktop's;
// menu: the menu's picture is not blank, against the desktop's `--shot`.
// The page's console is read through a script the test host adds to index.html. Exit 0 when the
// check holds, 77 when the browser or the page is missing outside `make test`.
import { spawn } from "node:child_process";
import { accessSync, constants, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { join, relative, resolve } from "node:path";
import { desktopRunner } from "./desktop.mjs";
import { testHost } from "./test-host.mjs";

const [engine, check, ...rest] = process.argv.slice(2);
const option = (name) => {
  const i = rest.indexOf(`--${name}`);
  return i >= 0 ? rest[i + 1] : undefined;
};
const out = resolve(option("out") || "engines-out");

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exitCode = 1;
}
const required = process.env.EMBERFEAST_REQUIRE_WEB === "1";
const { privateHome, runDesktop, desktopTrace, compareTraces } = desktopRunner({ out, desktop: option("desktop"), fail });
const skip = (why) => {
  console.error(`${required ? "FAIL" : "SKIP"}: ${why}`);
  process.exit(required ? 1 : 77);
};

const executable = (path) => {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
};

// A display of our own: Xvfb says which number it took, so checks may run side by side.
async function startDisplay() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  const display = await new Promise((done, failed) => {
    let text = "";
    xvfb.stdio[3].on("data", (d) => {
      text += d;
      if (text.includes("\n")) done(`:${text.trim()}`);
    });
    xvfb.on("exit", (code) => failed(new Error(`Xvfb ended with ${code}`)));
  });
  return { display, stop: () => xvfb.kill() };
}

const freePort = () =>
  new Promise((done) => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => done(port));
    });
  });

// WebKitGTK through its WebDriver (the classic protocol, over HTTP).
async function openWebKit(env) {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { env, stdio: ["ignore", "ignore", "inherit"] });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const r = await fetch(base + path, { method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body) });
    const answer = await r.json();
    if (answer.value && answer.value.error) throw new Error(`${path}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  };
  let session = null;
  for (let i = 0; i < 100 && !session; i++) {
    try {
      session = await call("POST", "/session", {
        capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: kMiniBrowser, args: ["--automation"] } } },
      });
    } catch (e) {
      if (!/ECONNREFUSED|fetch failed/.test(String(e.cause || e))) throw e;
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  if (!session) throw new Error("WebKitWebDriver did not answer");
  const id = session.sessionId;
  const at = (path) => `/session/${id}${path}`;
  await call("POST", at("/window/rect"), { width: 1400, height: 900 });
  return {
    name: `WebKitGTK ${session.capabilities.browserVersion}`,
    goto: (url) => call("POST", at("/url"), { url }),
    reload: () => call("POST", at("/refresh"), {}),
    evaluate: async (fn, arg) => {
      const script = `var done = arguments[arguments.length - 1], arg = arguments[0];
        Promise.resolve().then(function () { return (${fn})(arg); })
          .then(function (v) { done({ value: v }); }, function (e) { done({ error: String(e) }); });`;
      const r = await call("POST", at("/execute/async"), { script, args: [arg ?? null] });
      if (r.error) throw new Error(r.error);
      return r.value;
    },
    click: (x, y) =>
      call("POST", at("/actions"), {
        actions: [
          {
            type: "pointer",
            id: "mouse",
            parameters: { pointerType: "mouse" },
            actions: [
              { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
              { type: "pointerDown", button: 0 },
              { type: "pointerUp", button: 0 },
            ],
          },
        ],
      }),
    screenshot: async () => Buffer.from(await call("GET", at("/screenshot")), "base64"),
    close: async () => {
      await call("DELETE", at("")).catch(() => {});
      driver.kill();
    },
  };
}

// Firefox ESR over WebDriver BiDi (puppeteer-core), with a window: headless it has no WebGL.
async function openFirefox(env) {
  const { default: puppeteer } = await import("puppeteer-core");
  const profile = join(out, "firefox-profile");
  rmSync(profile, { recursive: true, force: true });
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: kFirefox,
    headless: false,
    userDataDir: profile,
    env,
    extraPrefsFirefox: { "browser.shell.checkDefaultBrowser": false, "media.autoplay.default": 0 },
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport({ width: 1136, height: 640 });
  return {
    name: `Firefox ${await browser.version()}`,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg ?? null),
    click: (x, y) => page.mouse.click(x, y),
    screenshot: async () => Buffer.from(await page.screenshot()),
    close: () => browser.close(),
  };
}

const kMiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const kFirefox = process.env.EMBERFEAST_FIREFOX || "/usr/bin/firefox-esr";
const engines = {
  webkit: { open: openWebKit, present: () => executable(kMiniBrowser) && existsSync("/usr/bin/WebKitWebDriver"), package: "webkit2gtk-driver" },
  firefox: { open: openFirefox, present: () => executable(kFirefox), package: "firefox-esr" },
};

// Lines of the page's console, kept by the page itself from its first script on.
const kCapture = `<script>
(function () {
  var lines = (window.emberfeastLines = []), errors = (window.emberfeastErrors = []);
  ["log", "info", "warn", "error"].forEach(function (kind) {
    var real = console[kind];
    console[kind] = function () {
      lines.push(Array.prototype.map.call(arguments, String).join(" "));
      return real.apply(console, arguments);
    };
  });
  window.addEventListener("error", function (e) { errors.push(e.message); });
})();
</script>`;

// Asks the page until the answer is truthy (polling: these drivers have no wait of their own).
async function until(browser, fn, arg, seconds, what) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    let v;
    try {
      v = await browser.evaluate(fn, arg);
    } catch (e) {
      v = undefined;  // the page between two documents
    }
    if (v) return v;
    if (Date.now() > deadline) throw new Error(`${what} within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 250));
  }
}
const lines = (browser) => browser.evaluate(() => ({ lines: window.emberfeastLines || [], errors: window.emberfeastErrors || [] }));
const traceOf = (seen) => seen.lines.filter((l) => l.startsWith('{"t":'));
const exited = (browser, seconds) => until(browser, () => window.Module && Module.emberfeastExit !== undefined, null, seconds, "the run did not end");
const missingLines = (seen) => seen.lines.filter((l) => /cannot load image|cannot open|missing/i.test(l));

async function checkTrace(browser, host) {
  const expected = desktopTrace("desktop-autoplay", ["--autoplay", "5", "--seed", "1"]);
  // The canvas at the desktop's size, whatever the window: a taller screen shows more of the scene.
  await browser.goto(host.url + "?autoplay=5&seed=1&trace=1&size=1136x640");
  await exited(browser, 12 * 60);
  const seen = await lines(browser);
  const exit = await browser.evaluate(() => Module.emberfeastExit);
  if (exit !== 0) fail(`the page's run ended with code ${exit}`);
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  compareTraces(traceOf(seen), expected);
  console.log(`trace: ${traceOf(seen).length} lines in ${browser.name}, ${expected.length} on the desktop`);
}

// Where the design's point (x, y up) is on the page: the canvas is the design's size here.
const designPoint = (browser, x, y) =>
  browser.evaluate(([x, y]) => {
    const r = Module.canvas.getBoundingClientRect();
    return [r.left + (x * r.width) / 1136, r.top + ((640 - y) * r.height) / 640];
  }, [x, y]);

async function checkReload(browser, host) {
  const address = host.url + "?scene=SceneMenu&trace=1&size=1136x640";
  // The menu's opening freezes its buttons; 4.5 s of game time is past it.
  const menuOpen = () => until(browser, () => window.Module && Module.frameStats && Module.frameStats.steps >= 270, null, 60, "the menu did not open");
  const setting = (value) => `"ev":"setting","key":"MUSIC","value":${value}`;
  await browser.goto(address);
  await menuOpen();
  // The music switch at (124, 588) in the design.
  await browser.click(...(await designPoint(browser, 124, 588)));
  await until(browser, (line) => (window.emberfeastLines || []).some((l) => l.includes(line)), setting(false), 10, "a click on the music switch did not turn the music off");
  await until(browser, () => Module.storageFlush && !Module.storageFlush.running, null, 10, "the settings were not written");
  await browser.reload();
  await menuOpen();
  const saved = await browser.evaluate(() => FS.readFile("/persist/settings.json", { encoding: "utf8" }));
  if (!/"MUSIC":\s*false/.test(saved)) fail(`after the reload the settings read ${saved}`);
  const seen = await lines(browser);
  if (traceOf(seen).some((l) => l.includes('"ev":"music","op":"play"'))) fail("after the reload the music plays");
  await browser.click(...(await designPoint(browser, 124, 588)));
  await until(browser, (line) => (window.emberfeastLines || []).some((l) => l.includes(line)), setting(true), 10, "after the reload a click did not turn the music back on");
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  if (!process.exitCode) console.log(`reload: in ${browser.name} the music switch stayed off across the reload`);
}

async function checkOffline(browser, host) {
  const args = ["--scene", "SceneMenu", "--seed", "1", "--seconds", "3.5"];
  const expected = desktopTrace("desktop-menu", args);
  // Of the languages' own packs, only the page's language's (English, as the tests' locale is) are kept.
  const files = readdirSync(option("page"), { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile() && !/\.(br|gz)$/.test(e.name) && e.name !== "sw.js")
    .map((e) => relative(option("page"), join(e.parentPath, e.name)))
    .filter((f) => !f.startsWith("packs/lang/") || f.startsWith("packs/lang/en/")).length;
  await browser.goto(host.url + "?scene=SceneMenu&seconds=1");
  // Every pack in, the worker in charge, and the offline copy complete.
  await until(
    browser,
    async (count) => {
      if (!(window.Module && Module.emberfeastPacks && Module.emberfeastPacks.list.every((p) => p.state === "in"))) return false;
      if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
      let n = 0;
      for (const name of await caches.keys()) n += (await (await caches.open(name)).keys()).length;
      return n >= count;
    },
    files,
    120,
    "the offline copy was not complete"
  );
  host.cut();
  await browser.goto(host.url + "?scene=SceneMenu&seed=1&seconds=3.5&trace=1");
  await exited(browser, 120);
  const seen = await lines(browser);
  const exit = await browser.evaluate(() => Module.emberfeastExit);
  if (exit !== 0) fail(`the offline run ended with code ${exit}`);
  compareTraces(traceOf(seen), expected);
  const missing = missingLines(seen);
  if (missing.length) fail(`missing files offline: ${missing.join("; ")}`);
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  if (!process.exitCode) console.log(`offline: in ${browser.name}, ${traceOf(seen).length} trace lines with the network cut, as the desktop's`);
}

// The page's screenshot, cut to the canvas, against the desktop's picture, in the page.
const comparePictures = (browser, shot, desktop) =>
  browser.evaluate(
    async ([shot, desktop]) => {
      const load = async (data) => {
        const img = new Image();
        img.src = "data:image/png;base64," + data;
        await img.decode();
        return img;
      };
      const r = Module.canvas.getBoundingClientRect();
      const [a, b] = [await load(shot), await load(desktop)];
      const ratio = a.width / window.innerWidth;
      const pixels = (img, sx, sy, sw, sh) => {
        const c = document.createElement("canvas");
        c.width = b.width;
        c.height = b.height;
        const g = c.getContext("2d");
        g.drawImage(img, sx, sy, sw, sh, 0, 0, b.width, b.height);
        return g.getImageData(0, 0, b.width, b.height).data;
      };
      const x = pixels(a, r.left * ratio, r.top * ratio, r.width * ratio, r.height * ratio);
      const y = pixels(b, 0, 0, b.width, b.height);
      let sum = 0, over = 0;
      const colours = new Set();
      const n = b.width * b.height;
      for (let i = 0; i < n; i++) {
        let d = 0;
        for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(x[i * 4 + c] - y[i * 4 + c]));
        sum += d;
        if (d > 32) over++;
        if (colours.size < 1000) colours.add((x[i * 4] << 16) | (x[i * 4 + 1] << 8) | x[i * 4 + 2]);
      }
      return { mean: sum / n, over: over / n, colours: colours.size, canvas: [r.width, r.height], ratio };
    },
    [shot.toString("base64"), desktop.toString("base64")]
  );

async function checkMenu(browser, host) {
  const desktop = join(runDesktop("desktop-menu", ["--scene", "SceneMenu", "--seed", "1", "--seconds", "3.5", "--shot", "3.5:menu.png"]), "menu.png");
  await browser.goto(host.url + "?scene=SceneMenu&seed=1&seconds=3.5&size=1136x640");
  await exited(browser, 120);
  // The picture stays once the run has stopped; one more frame makes sure it is on the screen.
  await browser.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))));
  const shot = await browser.screenshot();
  writeFileSync(join(out, `${engine}-menu.png`), shot);
  const r = await comparePictures(browser, shot, readFileSync(desktop));
  console.log(
    `menu: ${browser.name}: ${r.colours >= 1000 ? "1000+" : r.colours} colours; against the desktop: mean difference ` +
      `${r.mean.toFixed(2)} of 255, ${(r.over * 100).toFixed(3)} % of pixels off by more than 32`
  );
  if (r.colours < 50) fail("the menu's picture is (nearly) blank");
  // Image decoders and rasterisers differ by a few levels at edges and in JPEG areas.
  if (r.mean > 3 || r.over > 0.01) fail("the menu's picture does not match the desktop's");
  const seen = await lines(browser);
  if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
}

const checks = { trace: checkTrace, reload: checkReload, offline: checkOffline, menu: checkMenu };
if (!engines[engine] || !checks[check]) {
  console.error(`usage: engines.mjs ${Object.keys(engines).join("|")} ${Object.keys(checks).join("|")} --page DIR --desktop PROGRAM --out DIR`);
  process.exit(2);
}
if (!existsSync(join(option("page") || "", "index.html"))) skip(`no browser build in ${option("page")} (make web builds it)`);
if (!engines[engine].present()) skip(`no ${engine} here (Debian's ${engines[engine].package}; scripts/setup.sh installs it)`);
if (engine === "firefox") {
  try {
    await import("puppeteer-core");
  } catch {
    skip("the browser checks' node packages are not installed (npm ci in tests/web, or scripts/setup.sh)");
  }
}
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
const host = await testHost(option("page"), { inject: kCapture });
const screen = await startDisplay();
let browser = null;
try {
  browser = await engines[engine].open({ ...privateHome(), DISPLAY: screen.display });
  await checks[check](browser, host);
} catch (e) {
  fail(e.stack || String(e));
} finally {
  await browser?.close().catch(() => {});
  host.close();
  screen.stop();
}
