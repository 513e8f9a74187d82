// The page as a phone meets it, in Chromium's mobile emulation (touch, isMobile, DPR 2.625, a
// 915x412 screen in landscape and 412x915 upright), and the browser's bad days:
// phone: the canvas at the device's pixels, touch through the bars, no context menu, sound
//   suspended until the first tap, fullscreen asked for on that tap (not with ?fullscreen=0), the
//   screen kept awake while in front, no zoom, scrolling or selection, and a second finger put
//   down mid-drag moving nothing while the first finger's drag completes;
// upright: held upright the page shows the turn picture and game time stands still; turned back
//   it goes on where it was;
// relay: the sausage dish played from the menu to the customer eating by touch events alone,
//   the bot choosing them and the DevTools protocol sending them;
// storage: without the browser's storage, or over its quota, the game runs with its settings in
//   memory and shows nothing alarming;
// contextloss: the WebGL context lost and restored mid-dish leaves the trace as the desktop's,
//   and the picture after a loss matches the one before.
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

const kLandscape = { width: 915, height: 412 };
const kUpright = { width: 412, height: 915 };
const kRatio = 2.625;
const mobile = (viewport) => ({ viewport, deviceScaleFactor: kRatio, isMobile: true, hasTouch: true });

// Design units (y up) to page points for a page wider than the design: 1136 x 640 units between
// bars left and right.
function toPage(viewport, x, y) {
  const scale = viewport.height / 640;
  const bar = (viewport.width - 1136 * scale) / 2;
  return { x: bar + x * scale, y: (640 - y) * scale };
}

export function phoneChecks({ option, fail, watch, compareImages, privateHome }) {
  const waitForSteps = (page, steps, seconds = 60) =>
    page.waitForFunction((n) => window.Module && Module.frameStats && Module.frameStats.steps >= n, steps, {
      timeout: seconds * 1000,
      polling: 100,
    });
  const steps = (page) => page.evaluate(() => (Module.frameStats ? Module.frameStats.steps : 0));
  // Game time stands still: no step in 0.6 s.
  const standsStill = async (page) => {
    const before = await page.evaluate(() => Module.gameSteps());
    await page.waitForTimeout(600);
    return (await page.evaluate(() => Module.gameSteps())) === before;
  };
  const traceHas = async (seen, pattern, count = 1) => {
    for (let i = 0; i < 50; i++) {
      if (seen.trace.filter((l) => pattern.test(l)).length >= count) return true;
      await new Promise((r) => setTimeout(r, 100));
    }
    return false;
  };
  const audioState = (page) => page.evaluate(() => (window.AL && AL.currentCtx ? AL.currentCtx.audioCtx.state : "none"));

  // Fingers as the DevTools protocol puts them down: every event lists the fingers still down.
  const fingers = (cdp, viewport) => {
    const down = new Map();
    const points = () => [...down.entries()].map(([id, p]) => ({ id, x: p.x, y: p.y }));
    return {
      async put(id, x, y, type) {
        down.set(id, toPage(viewport, x, y));
        await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points() });
      },
      down(id, x, y) {
        return this.put(id, x, y, "touchStart");
      },
      move(id, x, y) {
        return this.put(id, x, y, "touchMove");
      },
      // A finger missing from the list is lifted; the last one goes with an empty touchEnd.
      async up(id) {
        down.delete(id);
        await cdp.send("Input.dispatchTouchEvent", down.size ? { type: "touchMove", touchPoints: points() } : { type: "touchEnd", touchPoints: [] });
      },
      async cancel() {
        down.clear();
        await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
      },
      async tap(x, y) {
        await this.down(0, x, y);
        await this.up(0);
      },
    };
  };

  // A phone's sound rule, which headless Chromium does not apply to Web Audio: a context starts
  // suspended and may be resumed only in the handler of a gesture (a lifted finger, a click);
  // asked at any other time, the resume waits (as the standard has it) and nothing starts.
  const phoneSound = () => {
    const Real = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        this.suspend();
        const resume = this.resume.bind(this);
        this.resume = () =>
          navigator.userActivation.isActive ? resume() : new Promise(() => {});
      }
    };
  };

  // The browser's own fullscreen and wake lock, replaced by counters (headless has neither).
  const spies = (wakeLock) => {
    window.spy = { fullscreen: 0, wakeLocks: 0, released: 0 };
    Element.prototype.requestFullscreen = function () {
      spy.fullscreen++;
      return Promise.resolve();
    };
    const lock = {
      request() {
        spy.wakeLocks++;
        const held = new EventTarget();
        held.release = () => {
          spy.released++;
          held.dispatchEvent(new Event("release"));
          return Promise.resolve();
        };
        return Promise.resolve(held);
      },
    };
    Object.defineProperty(Navigator.prototype, "wakeLock", { configurable: true, get: () => (wakeLock ? lock : undefined) });
  };
  const setHidden = (page, hidden) =>
    page.evaluate((hidden) => {
      Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);

  async function checkPhone(page, url) {
    const context = page.context();
    await page.addInitScript(spies, true);
    await page.addInitScript(phoneSound);
    const seen = watch(page);
    await page.goto(url + "?scene=SceneMenu&trace=1");
    // The menu's opening freezes its buttons; 4.5 s of game time is past it.
    await waitForSteps(page, 270);
    const cdp = await context.newCDPSession(page);
    const finger = fingers(cdp, kLandscape);

    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const want = [Math.round(kLandscape.width * kRatio), Math.round(kLandscape.height * kRatio)];
    if (canvas[0] !== want[0] || canvas[1] !== want[1]) fail(`the canvas has ${canvas.join("x")} pixels, not ${want.join("x")}`);

    const menuRefused = await page.evaluate(() =>
      [Module.canvas, document.body].map((target) => {
        const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
        target.dispatchEvent(e);
        return e.defaultPrevented;
      })
    );
    if (menuRefused.includes(false)) fail(`a long press would open the context menu (canvas, page: ${menuRefused})`);

    const before = await audioState(page);
    if (before !== "suspended") fail(`before the first tap the audio context is ${before}, not suspended`);
    if ((await page.evaluate(() => spy.wakeLocks)) < 1) fail("the page did not ask to keep the screen awake");

    // The music switch at (124, 588) in the design, through the bar on the left.
    await finger.tap(124, 588);
    if (!(await traceHas(seen, /"ev":"setting","key":"MUSIC","value":false/))) fail("a tap on the music switch did not reach it");
    let after = await audioState(page);
    for (let i = 0; i < 20 && after !== "running"; i++) {
      await page.waitForTimeout(100);
      after = await audioState(page);
    }
    if (after !== "running") fail(`after the first tap the audio context is ${after}, not running`);
    await finger.tap(124, 588);
    if ((await page.evaluate(() => spy.fullscreen)) !== 1) fail(`fullscreen was asked for ${await page.evaluate(() => spy.fullscreen)} times, not once on the first tap`);

    await setHidden(page, true);
    if ((await page.evaluate(() => spy.released)) < 1) fail("the wake lock was kept with the page hidden");
    const asked = await page.evaluate(() => spy.wakeLocks);
    await setHidden(page, false);
    await page.waitForTimeout(200);
    if ((await page.evaluate(() => spy.wakeLocks)) <= asked) fail("back in front, the page did not ask to keep the screen awake again");

    // The browser's own gestures: pinch and double-tap zoom, a pull down, a swipe, selection.
    await page.evaluate(() => (window.stillHere = true));
    const middle = { x: kLandscape.width / 2, y: kLandscape.height / 2 };
    await cdp.send("Input.synthesizePinchGesture", { ...middle, scaleFactor: 2.5, gestureSourceType: "touch" });
    await cdp.send("Input.synthesizeTapGesture", { ...middle, tapCount: 2, gestureSourceType: "touch" });
    await cdp.send("Input.synthesizeScrollGesture", { ...middle, yDistance: 300, gestureSourceType: "touch" });
    await cdp.send("Input.synthesizeScrollGesture", { ...middle, xDistance: -300, yDistance: -300, gestureSourceType: "touch" });
    await page.evaluate(() => document.execCommand("selectAll"));
    const view = await page.evaluate(() => ({
      scale: visualViewport.scale,
      scroll: [scrollX, scrollY, visualViewport.offsetLeft, visualViewport.offsetTop],
      stillHere: window.stillHere === true,
      selected: String(getSelection()),
      styles: [document.documentElement, document.body, Module.canvas].map((e) => {
        const s = getComputedStyle(e);
        return [s.touchAction, s.userSelect || s.webkitUserSelect, s.overscrollBehaviorY];
      }),
    }));
    if (view.scale !== 1) fail(`the page zoomed to ${view.scale}`);
    if (view.scroll.some((v) => v !== 0)) fail(`the page scrolled: ${view.scroll}`);
    if (!view.stillHere) fail("a pull down reloaded the page");
    if (view.selected.trim() !== "") fail(`text could be selected: ${view.selected}`);
    for (const [touchAction, userSelect, overscroll] of view.styles.slice(0, 2))
      if (touchAction !== "none" || userSelect !== "none" || overscroll !== "none")
        fail(`the page allows touch gestures: touch-action ${touchAction}, user-select ${userSelect}, overscroll ${overscroll}`);

    // The sausage skewering: skewer 0 at (955, 194) dragged left along its sausage (y 285); a
    // second finger put down on skewer 1 at (841, 188) mid-drag and moved must change nothing.
    const seenStep = watch(page);
    await page.goto(url + "?scene=SceneMenu5SosisBBQStep1&trace=1&fullscreen=0");
    await waitForSteps(page, 90);
    const cdp2 = await context.newCDPSession(page);
    const f = fingers(cdp2, kLandscape);
    const frame = () => page.waitForTimeout(20);
    await f.down(0, 955, 194);
    for (const [x, y] of [[900, 240], [860, 290], [800, 290], [700, 290]]) {
      await f.move(0, x, y);
      await frame();
    }
    await f.down(1, 841, 188);
    for (const x of [700, 500, 300]) {
      await f.move(1, x, 150);
      await frame();
    }
    await f.up(1);
    // Past the 5 percent mark (x 200.3) and one more move: the sausage is done on that move.
    const leftTo = async (from, y) => {
      for (let x = from; x >= 190; x -= 20) {
        await f.move(0, x, y);
        await frame();
      }
      for (const x of [186, 185]) {
        await f.move(0, x, y);
        await frame();
      }
      await f.up(0);
    };
    await leftTo(650, 290);
    // Skewer 1 along sausage 1 (y 148) finishes the step.
    await f.down(0, 841, 188);
    await leftTo(820, 150);
    if (!(await traceHas(seenStep, /"ev":"scene","name":"SceneMenu5SosisBBQStep2"/)))
      fail("the two skewerings with a second finger down in between did not finish the step");
    const touches = seenStep.trace.filter((l) => l.includes('"ev":"touch"')).map((l) => JSON.parse(l));
    writeFileSync(join(option("out"), "second-finger-trace.jsonl"), seenStep.trace.join("\n") + "\n");
    const began = touches.filter((t) => t.phase === "began");
    if (began.length !== 2) fail(`${began.length} touches began, not the two of the first finger`);
    // The second finger ran along y 150 during the first drag, whose own points after its start
    // were all at y 240 and above.
    const firstUp = touches.findIndex((t) => t.phase === "ended");
    if (touches.slice(1, firstUp).some((t) => t.y < 200)) fail("the second finger's moves reached the game");
    if ((await page.evaluate(() => spy.fullscreen)) !== 0) fail("with ?fullscreen=0 a tap still asked for fullscreen");
    if (seen.errors.length || seenStep.errors.length) fail(`page errors: ${[...seen.errors, ...seenStep.errors].join("; ")}`);

    // Where the browser has no wake lock nothing breaks.
    await page.close();
    const bare = await context.browser().newContext(mobile(kLandscape));
    const plain = await bare.newPage();
    await plain.addInitScript(spies, false);
    const seenPlain = watch(plain);
    await plain.goto(url + "?scene=SceneMenu&trace=1");
    await waitForSteps(plain, 270);
    await fingers(await bare.newCDPSession(plain), kLandscape).tap(124, 588);
    if (!(await traceHas(seenPlain, /"ev":"setting","key":"MUSIC","value":false/))) fail("without a wake lock the game did not run");
    if (seenPlain.errors.length) fail(`without a wake lock: page errors: ${seenPlain.errors.join("; ")}`);
    await bare.close();
    if (!process.exitCode)
      console.log(
        `phone: canvas ${canvas.join("x")}, audio ${before} -> ${after}, fullscreen on the first tap, screen kept awake, ` +
          "no zoom, scroll or selection, a second finger ignored"
      );
  }

  // The share of the picture in the turn picture's orange: the game's menu has almost none.
  const orangeShare = (page, png) =>
    page.evaluate(async (data) => {
      const img = new Image();
      img.src = "data:image/png;base64," + data;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 0; i < px.length; i += 4)
        if (Math.abs(px[i] - 0xf6) < 12 && Math.abs(px[i + 1] - 0xa3) < 12 && Math.abs(px[i + 2] - 0x3a) < 12) n++;
      return n / (px.length / 4);
    }, png.toString("base64"));

  async function checkUpright(page, url) {
    const seen = watch(page);
    const pictureShown = async (name) => {
      const shot = await page.screenshot();
      writeFileSync(join(option("out"), `${name}.png`), shot);
      return orangeShare(page, shot);
    };
    // Opened upright: the turn picture, and the game waits.
    await page.goto(url + "?scene=SceneMenu&trace=1");
    await page.waitForFunction(() => window.Module && Module.gameSteps, null, { timeout: 60000 });
    await page.waitForTimeout(500);
    const openedUpright = await pictureShown("opened-upright");
    if (openedUpright < 0.03) fail(`opened upright, the page shows no turn picture (${(openedUpright * 100).toFixed(1)} % orange)`);
    if (!(await standsStill(page))) fail("opened upright, game time runs");
    if ((await page.evaluate(() => Module.gameSteps())) !== 0) fail("opened upright, the game stepped before it was turned");

    await page.setViewportSize(kLandscape);
    await waitForSteps(page, 120);
    const turned = await pictureShown("turned");
    if (turned > 0.005) fail(`turned, the turn picture is still there (${(turned * 100).toFixed(1)} % orange)`);

    // Upright mid-game: sound off and time held, then on again from where it was.
    await page.setViewportSize(kUpright);
    if (!(await traceHas(seen, /"ev":"sfx_pause_all"/, 2))) fail("held upright, the sound was not paused");
    const held = await page.evaluate(() => Module.gameSteps());
    const upright = await pictureShown("upright");
    if (upright < 0.03) fail(`held upright, the page shows no turn picture (${(upright * 100).toFixed(1)} % orange)`);
    if (!(await standsStill(page))) fail("held upright, game time runs");
    await page.setViewportSize(kLandscape);
    if (!(await traceHas(seen, /"ev":"sfx_resume_all"/, 2))) fail("turned back, the sound did not resume");
    await page.waitForTimeout(500);
    const goneOn = await page.evaluate(() => Module.gameSteps());
    if (goneOn <= held) fail("turned back, game time did not go on");
    const scenes = seen.trace.filter((l) => l.includes('"ev":"scene"'));
    if (scenes.length !== 1) fail(`the game did not go on where it was: ${scenes.join(" ")}`);
    if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
    if (!process.exitCode)
      console.log(
        `upright: turn picture ${(upright * 100).toFixed(0)} % of the screen, time held at step ${held}, ` +
          `on again to ${goneOn} when turned`
      );
  }

  async function checkRelay(page, url) {
    await page.addInitScript(phoneSound);
    const seen = watch(page);
    await page.goto(url + "?scene=SceneMenu&autoplay=5&relay=1&seed=22&trace=1");
    await page.waitForFunction(() => window.Module, null, { timeout: 60000 });
    const cdp = await page.context().newCDPSession(page);
    const finger = fingers(cdp, kLandscape);
    // The bot's next input, once it has some (or null when the run is over); `done` input is
    // taken off the list first.
    const next = (done) =>
      page.evaluate(
        (done) =>
          new Promise((give) => {
            const relay = Module.relay || (Module.relay = { wanted: [] });
            relay.wanted.splice(0, done);
            const answer = () => give(relay.wanted.length ? relay.wanted.slice() : Module.emberfeastExit !== undefined ? null : []);
            relay.notify = () => {
              relay.notify = null;
              Promise.resolve().then(answer);
            };
            // What was sent has arrived: the game takes its step and the bot its next move.
            if (done) Module._emberfeast_relay_back();
            if (relay.notify && (relay.wanted.length || Module.emberfeastExit !== undefined)) {
              relay.notify = null;
              answer();
            }
          }),
        done
      );
    const started = Date.now();
    let sent = 0, taps = 0, audioBefore = null, audioAfter = null;
    for (let batch = await next(0); batch; batch = await next(batch.length)) {
      for (const e of batch) {
        // Read before anything is sent: the state the page was in before the first tap.
        if (audioBefore === null) audioBefore = await audioState(page);
        if (e.kind === "down") await finger.down(0, e.x, e.y);
        else if (e.kind === "move") await finger.move(0, e.x, e.y);
        else if (e.kind === "up") await finger.up(0);
        else if (e.kind === "cancel") await finger.cancel();
        else
          await cdp.send("Input.dispatchKeyEvent", {
            type: e.kind === "keydown" ? "rawKeyDown" : "keyUp",
            key: "Escape",
            code: "Escape",
            windowsVirtualKeyCode: 27,
          });
        if (e.kind === "up" && ++taps === 1) {
          await page.waitForTimeout(100);
          audioAfter = await audioState(page);
        }
        sent++;
      }
      if (Date.now() - started > 10 * 60000) return fail("the relayed dish took over ten minutes");
    }
    const code = await page.evaluate(() => Module.emberfeastExit);
    console.log(seen.other.filter((l) => l.startsWith("autoplay:")).join("\n"));
    if (code !== 0) fail(`the dish played by touches ended with code ${code}`);
    // The bot looks into the settings first, then goes to the restaurant.
    const road = ["SceneMenu", "SceneSetting", "SceneMenu", "SceneRestaurant", "SceneMenu5SosisBBQStep1", "SceneMenu5SosisBBQStep2", "SceneMenu3TenderloinSteakBBQSauceStep4", "SceneRestaurant"];
    const scenes = seen.trace.filter((l) => l.includes('"ev":"scene"')).map((l) => JSON.parse(l).name);
    if (scenes.join(" ") !== road.join(" ")) fail(`the scenes were ${scenes.join(" ")}`);
    const touches = seen.trace.filter((l) => l.includes('"ev":"touch"')).length;
    if (touches !== sent) fail(`${sent} input events sent, ${touches} touches reached the game`);
    if (audioBefore !== "suspended") fail(`before the first tap the audio context was ${audioBefore}, not suspended`);
    if (audioAfter !== "running") fail(`after the first tap the audio context was ${audioAfter}, not running`);
    if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
    if (!process.exitCode)
      console.log(`relay: the sausage dish served by ${sent} touch events in ${((Date.now() - started) / 1000).toFixed(1)} s; audio ${audioBefore} -> ${audioAfter}`);
  }

  // Storage the browser will not give: no database at all (a getter that throws, as some
  // private modes and sandboxes do), a database that will not open, and a quota of nothing.
  const noStorage = {
    throws: () => Object.defineProperty(window, "indexedDB", { get: () => { throw new DOMException("The user denied permission to access the database.", "SecurityError"); } }),
    refuses: () => {
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function () {
        const request = open.apply(this, arguments);
        const fake = { error: new DOMException("A mutation operation was attempted on a database that did not allow mutations.", "InvalidStateError") };
        setTimeout(() => request.onerror && request.onerror.call(fake, { target: fake, preventDefault() {} }), 0);
        Object.defineProperty(request, "onsuccess", { set() {}, get() {} });
        return request;
      };
    },
    quota: null,
  };

  async function checkStorage(page, url) {
    const browser = page.context().browser();
    for (const [name, script] of Object.entries(noStorage)) {
      const context = await browser.newContext({ viewport: { width: 1136, height: 640 } });
      const p = await context.newPage();
      if (script) await p.addInitScript(script);
      if (!script) {
        const cdp = await context.newCDPSession(p);
        await cdp.send("Storage.overrideQuotaForOrigin", { origin: new URL(url).origin, quotaSize: 0 });
      }
      const seen = watch(p);
      await p.goto(url + "?scene=SceneMenu&trace=1");
      await waitForSteps(p, 270);
      await p.mouse.click(124, 640 - 588);
      const wrote = await traceHas(seen, /"ev":"setting","key":"MUSIC","value":false/);
      await p.waitForTimeout(500);
      const state = await p.evaluate(() => ({
        problem: getComputedStyle(document.getElementById("problem")).display !== "none",
        settings: (() => {
          try {
            return FS.readFile("/persist/settings.json", { encoding: "utf8" });
          } catch (e) {
            return String(e);
          }
        })(),
        steps: Module.frameStats.steps,
      }));
      await p.waitForTimeout(300);
      const running = (await p.evaluate(() => Module.frameStats.steps)) > state.steps || (await waitForSteps(p, state.steps + 30).then(() => true, () => false));
      if (!wrote) fail(`${name}: the music switch did not work`);
      if (!/"MUSIC":\s*false/.test(state.settings)) fail(`${name}: the settings in memory read ${state.settings}`);
      if (state.problem) fail(`${name}: the page shows a problem: ${await p.textContent("#problem")}`);
      if (!running) fail(`${name}: the game stopped`);
      if (seen.errors.length) fail(`${name}: page errors: ${seen.errors.join("; ")}`);
      const said = seen.other.filter((l) => /storage/.test(l));
      console.log(`storage ${name}: the game ran with its settings in memory; the console said: ${said.join(" | ") || "nothing"}`);
      await context.close();
    }
  }

  // The desktop program's trace and picture with the same options (exit 1 is a run cut short).
  function runDesktop(name, args) {
    const folder = join(option("out"), name);
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { recursive: true });
    const r = spawnSync(resolve(option("desktop")), ["--headless", "--settings", join(folder, "settings.json"), ...args], {
      cwd: folder,
      env: privateHome(),
      stdio: ["ignore", "ignore", "inherit"],
    });
    if (r.status !== 0 && r.status !== 1) throw new Error(`the desktop program ended with ${r.status}`);
    return folder;
  }

  async function checkContextLoss(page, url) {
    // Mid-dish: the context goes in the sausage brushing and comes back a second later; the run
    // stops in the plating (from 33.9 s of game time on).
    const seconds = 40;
    const loseAt = "SceneMenu5SosisBBQStep2";
    const args = ["--scene", "SceneMenu5SosisBBQStep1", "--autoplay", "5", "--seed", "1", "--seconds", String(seconds)];
    const desktop = runDesktop("desktop-contextloss", [...args, "--trace", "trace.jsonl", "--shot", `${seconds}:end.png`]);
    const expected = readFileSync(join(desktop, "trace.jsonl"), "utf8").split("\n").filter((l) => l.length > 0);
    const seen = watch(page);
    await page.goto(url + `?scene=SceneMenu5SosisBBQStep1&autoplay=5&seed=1&trace=1&seconds=${seconds}`);
    const lose = () =>
      page.evaluate(() => {
        const gl = Module.canvas.getContext("webgl");
        const ext = gl.getExtension("WEBGL_lose_context");
        window.loseContext = ext;
        return new Promise((done) => {
          Module.canvas.addEventListener("webglcontextlost", () => done(true), { once: true });
          ext.loseContext();
        });
      });
    const restore = () =>
      page.evaluate(
        () =>
          new Promise((done) => {
            Module.canvas.addEventListener("webglcontextrestored", () => requestAnimationFrame(() => requestAnimationFrame(() => done(true))), {
              once: true,
            });
            window.loseContext.restoreContext();
          })
      );
    for (let i = 0; i < 1800 && !seen.trace.some((l) => l.includes(`"name":"${loseAt}"`)); i++) await page.waitForTimeout(100);
    await page.waitForTimeout(3000);
    const lostAt = await page.evaluate(() => Module.gameSteps());
    await lose();
    await page.waitForTimeout(1000);
    const stepsWhileLost = (await page.evaluate(() => Module.gameSteps())) - lostAt;
    await restore();
    await page.waitForFunction(() => window.Module && Module.emberfeastExit !== undefined, null, { timeout: 300000, polling: 250 });

    for (let i = 0; i < Math.max(seen.trace.length, expected.length); i++) {
      if (seen.trace[i] !== expected[i]) {
        fail(`trace line ${i + 1} differs:\n  desktop: ${expected[i] ?? "(ended)"}\n  browser: ${seen.trace[i] ?? "(ended)"}`);
        break;
      }
    }
    const end = await page.screenshot();
    writeFileSync(join(option("out"), "after-loss.png"), end);
    const r = await compareImages(page, end, readFileSync(join(desktop, "end.png")));
    // And once more with the game stopped: the picture comes back as it was.
    await lose();
    await restore();
    const again = await page.screenshot();
    writeFileSync(join(option("out"), "after-second-loss.png"), again);
    const same = await compareImages(page, again, end);
    console.log(
      `contextloss: ${stepsWhileLost} steps while the context was lost; against the desktop's picture: mean difference ` +
        `${r.mean?.toFixed(2)} of 255, ${((r.over ?? 1) * 100).toFixed(3)} % off by more than 32; after a second loss: mean ${same.mean?.toFixed(2)}, largest ${same.worst}`
    );
    if (stepsWhileLost <= 0) fail("the game stood still while the context was lost");
    if (r.sizes || r.mean > 3 || r.over > 0.01) fail("the picture after the loss does not match the desktop's");
    if (same.sizes || same.mean > 0.5) fail("the picture after a loss with the game stopped does not match the one before");
    if (r.colours < 50) fail("the picture after the loss is (nearly) blank");

    // A brushing pass stopped halfway (3 s into the sausage brushing): its coat shows where the
    // dabs went, and after a loss the mask is painted again from the pass's dabs.
    const brushArgs = ["--scene", loseAt, "--autoplay", "5", "--seed", "1", "--seconds", "3"];
    const brushDesktop = runDesktop("desktop-brush", [...brushArgs, "--shot", "3:brush.png"]);
    await page.goto(url + `?scene=${loseAt}&autoplay=5&seed=1&seconds=3`);
    await page.waitForFunction(() => window.Module && Module.emberfeastExit !== undefined, null, { timeout: 300000, polling: 250 });
    const brushed = await page.screenshot();
    await lose();
    await restore();
    const repainted = await page.screenshot();
    writeFileSync(join(option("out"), "brush-after-loss.png"), repainted);
    const brushVsDesktop = await compareImages(page, brushed, readFileSync(join(brushDesktop, "brush.png")));
    const brushKept = await compareImages(page, repainted, brushed);
    console.log(
      `contextloss: halfway through a brushing pass against the desktop's picture: mean ${brushVsDesktop.mean?.toFixed(2)}, ` +
        `${((brushVsDesktop.over ?? 1) * 100).toFixed(3)} % off by more than 32; after a loss: mean ${brushKept.mean?.toFixed(2)}, largest ${brushKept.worst}`
    );
    // The desktop's grill is dithered to 16 bits, which moves the mean; a coat missing or misplaced
    // (about 1 % of the screen) is pixels far off.
    if (brushVsDesktop.sizes || brushVsDesktop.over > 0.001) fail("the brushing pass's picture does not match the desktop's");
    if (brushKept.sizes || brushKept.mean > 0.5) fail("the brush's coat after a loss is not the one before");
    if (seen.errors.length) fail(`page errors: ${seen.errors.join("; ")}`);
  }

  const desktopWindow = { viewport: { width: 1136, height: 640 }, deviceScaleFactor: 1 };
  return {
    phone: { run: checkPhone, window: mobile(kLandscape), soundNeedsGesture: true },
    upright: { run: checkUpright, window: mobile(kUpright) },
    relay: { run: checkRelay, window: mobile(kLandscape), soundNeedsGesture: true },
    storage: { run: checkStorage, window: desktopWindow },
    contextloss: { run: checkContextLoss, window: desktopWindow },
  };
}
