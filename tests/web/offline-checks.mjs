// The page's bytes and its offline copy, counted and cut at the test host (test-host.mjs), which
// sends `Cache-Control: no-cache` for everything, sees the service worker's requests too, and is
// the mobile profile's slow link:
// budget: under the mobile profile, the bytes on the wire before the first picture and in all,
//   each file of the build sent once, and the offline copy complete at the end;
// offlinefirst: the network cut 1 s after the first picture and the page reloaded: it reaches the
//   first scene, the scene whose pack is missing waits, and once the network is back it enters (at
//   once when the browser says so, after every attempt failed);
//   cut once the menu shows and reloaded: it reaches the menu.
import { readdirSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { kMobileLink, testHost } from "./test-host.mjs";

// At most this many bytes on the wire before the first picture, and for the whole game.
const kFirstPictureBudget = 1.5e6;
const kTotalBudget = 4e6;

// The build's files as the page asks for them (the precompressed copies are the host's business).
function buildFiles(folder) {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile() && !/\.(br|gz)$/.test(e.name))
    .map((e) => relative(folder, join(e.parentPath, e.name)).split(sep).join("/"));
}

// The file a request asked for: the page's own address is index.html, whatever its query.
const fileOf = (path) => {
  const plain = decodeURIComponent(path.replace(/[?#].*$/, "")).replace(/^\//, "");
  return plain === "" ? "index.html" : plain;
};

async function slowCpu(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
}

// Calls `seen` at the page's first draw call, its first picture.
export async function onFirstPicture(page, seen) {
  await page.exposeFunction("emberfeastFirstPicture", seen);
  await page.addInitScript(() => {
    const proto = WebGLRenderingContext.prototype;
    for (const name of ["drawArrays", "drawElements"]) {
      const draw = proto[name];
      proto[name] = function (...args) {
        if (!window.emberfeastDrew) {
          window.emberfeastDrew = true;
          window.emberfeastFirstPicture();
        }
        return draw.apply(this, args);
      };
    }
  });
}

const sceneLine = (name) => new RegExp(`"ev":"scene","name":"${name}"`);

export function offlineChecks({ option, fail, watch }) {
  // The mobile profile: the host is the slow link (the service worker's requests share it with the
  // page's), and the CPU runs 4x slower.
  const withHost = async (run) => {
    const host = await testHost(option("page"), { link: kMobileLink });
    try {
      await run(host);
    } finally {
      host.close();
    }
  };
  const cachedFiles = (page) =>
    page.evaluate(async () => {
      const urls = [];
      for (const name of await caches.keys()) for (const r of await (await caches.open(name)).keys()) urls.push(r.url);
      return urls;
    });
  const waitForTrace = (seen, pattern, seconds) =>
    new Promise((done) => {
      const started = Date.now();
      const look = () => {
        if (seen.trace.some((l) => pattern.test(l))) return done(true);
        if (Date.now() - started > seconds * 1000) return done(false);
        setTimeout(look, 100);
      };
      look();
    });

  async function checkBudget(page) {
    await withHost(async (host) => {
      const seen = watch(page);
      await slowCpu(page);
      let firstPicture = null;
      await onFirstPicture(page, () => (firstPicture ??= host.bytes()));
      // Of the languages' own packs, only the page's language's (English, the context's) travel.
      const files = buildFiles(option("page")).filter(
        (f) => f !== "sw.js" && (!f.startsWith("packs/lang/") || f.startsWith("packs/lang/en/"))
      );
      await page.goto(host.url + "?seed=1");
      // Everything in, and the offline copy complete (the service worker's share of the work).
      const deadline = Date.now() + 180000;
      const complete = () =>
        page.evaluate(async (count) => {
          if (!(window.Module && Module.emberfeastPacks && Module.emberfeastPacks.list.every((p) => p.state === "in"))) return false;
          let n = 0;
          for (const name of await caches.keys()) n += (await (await caches.open(name)).keys()).length;
          return n >= count;
        }, files.length);
      while (!(await complete()) && Date.now() < deadline) await page.waitForTimeout(500);
      if (Date.now() >= deadline) fail("the page and its offline copy were not complete after three minutes");
      // Then nothing more: three seconds without a request.
      const quiet = () => !host.pending() && Date.now() - Math.max(...host.requests.map((r) => r.at)) > 3000;
      for (let i = 0; i < 120 && !quiet(); i++) await page.waitForTimeout(250);
      const total = host.bytes();
      const mb = (n) => (n / 1e6).toFixed(2);
      const asked = new Map();
      for (const r of host.requests) {
        const f = fileOf(r.path);
        asked.set(f, [...(asked.get(f) || []), r]);
        console.log(`  ${String(r.bytes).padStart(9)} ${r.status} ${r.path}`);
      }
      console.log(
        `budget: ${mb(firstPicture ?? 0)} MB on the wire before the first picture (at most ${mb(kFirstPictureBudget)}), ` +
          `${mb(total)} MB for the whole game (at most ${mb(kTotalBudget)}), in ${host.requests.length} requests, the service worker's included`
      );
      if (firstPicture === null) fail("no picture");
      else if (firstPicture > kFirstPictureBudget) fail(`${firstPicture} bytes before the first picture`);
      if (total > kTotalBudget) fail(`${total} bytes for the whole game`);
      for (const [f, rs] of asked) if (rs.length > 1) fail(`${f} was sent ${rs.length} times`);
      const cached = new Set((await cachedFiles(page)).map((u) => fileOf(new URL(u).pathname)));
      const missing = files.filter((f) => !cached.has(f));
      if (missing.length) fail(`not in the offline copy: ${missing.join(" ")}`);
      if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
    });
  }

  // A spot of the screen where no button is (the top bar), for the waiting ring's tap-to-retry.
  const tapAside = (page) => page.mouse.click(568, 8);

  async function checkOfflineFirst(page) {
    await withHost(async (host) => {
      const seen = watch(page);
      await slowCpu(page);
      await page.goto(host.url + "?seed=1&trace=1");
      await page.waitForFunction(() => window.Module && Module.firstStepAt !== undefined, null, { timeout: 60000, polling: 50 });
      await page.waitForFunction(() => performance.now() >= Module.firstStepAt + 1000, null, { timeout: 10000, polling: 20 });
      host.cut();
      const states = await page.evaluate(() => Object.fromEntries(Module.emberfeastPacks.list.map((p) => [p.name, p.state])));
      console.log(`offlinefirst: cut 1 s after the first picture; packs then: ${JSON.stringify(states)}`);
      seen.trace.length = 0;
      await page.reload();
      const reached = await page
        .waitForFunction(() => window.Module && Module.firstStepAt !== undefined, null, { timeout: 60000, polling: 50 })
        .then(() => true, () => false);
      if (!reached) return fail("cut 1 s after the first picture, the reload never reached the first scene");
      const first = seen.trace.find((l) => l.includes('"ev":"scene"'));
      console.log(`offlinefirst: offline, the reload reached ${first}`);
      // The menu needs the front end's pack and its language's part of it; one had not all
      // arrived: it waits for them.
      const frontPacks = Object.keys(states).filter((n) => n === "front" || n.endsWith("/front"));
      const frontIn = frontPacks.every((n) => states[n] === "in");
      if (!frontIn) {
        const waited = await page
          .waitForFunction(() => Module.waitingForPacks === true, null, { timeout: 60000, polling: 100 })
          .then(() => true, () => false);
        if (!waited) fail("offline without the front end's pack, nothing waited for it");
        if (seen.trace.some((l) => sceneLine("SceneMenu").test(l))) fail("the menu opened without its pack");
      }
      // Once the missing pack has failed every attempt, the browser saying the network is
      // back is enough: no tap needed.
      const missing = frontPacks.find((n) => states[n] !== "in");
      const givenUp = !frontIn && (await page
        .waitForFunction((name) => {
          const p = Module.emberfeastPacks.list.find((q) => q.name === name);
          return p.state === "out" && p.fetches >= 4;
        }, missing, { timeout: 60000, polling: 100 })
        .then(() => true, () => false));
      if (!frontIn && !givenUp) fail(`with the network cut, ${missing} never failed every attempt`);
      host.restore();
      let entered = false;
      if (givenUp) {
        await page.evaluate(() => window.dispatchEvent(new Event("online")));
        entered = await waitForTrace(seen, sceneLine("SceneMenu"), 30);
        if (!entered) fail("the browser said the network was back, and the menu did not enter without a tap");
        else console.log(`offlinefirst: every attempt at ${missing} had failed; the browser saying the network was back brought the menu in`);
      }
      for (let i = 0; i < 90 && !entered; i++) {
        entered = await waitForTrace(seen, sceneLine("SceneMenu"), 1);
        if (!entered) await tapAside(page);
      }
      if (!entered) fail("with the network back, the menu never entered");

      // A first visit cut once the menu shows.
      const context = await page.context().browser().newContext({ viewport: { width: 1136, height: 640 } });
      try {
        const again = await context.newPage();
        const seenAgain = watch(again);
        await slowCpu(again);
        await again.goto(host.url + "?seed=1&trace=1");
        if (!(await waitForTrace(seenAgain, sceneLine("SceneMenu"), 90))) return fail("the menu did not show within 90 s");
        host.cut();
        seenAgain.trace.length = 0;
        await again.reload();
        if (!(await waitForTrace(seenAgain, sceneLine("SceneMenu"), 60))) fail("cut once the menu showed, the reload did not reach the menu");
        if (seenAgain.errors.length) fail(`page errors: ${seenAgain.errors.join("; ")}`);
      } finally {
        await context.close();
      }
      if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
      if (!process.exitCode)
        console.log("offlinefirst: cut 1 s after the first picture the reload reached the first scene and the menu entered once the network was back; cut at the menu it reached the menu");
    });
  }

  return {
    budget: { run: checkBudget, window: {} },
    offlinefirst: { run: checkOfflineFirst, window: {} },
  };
}
