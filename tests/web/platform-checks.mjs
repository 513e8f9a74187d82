// The page's side of the platform's calls, and what a fault shows:
// links: every link button of the menu (more apps, the exit panel's review) and of the settings
//   (rate, more, mail, facebook, twitter) opens the grown-up's check and nothing else; passed, a
//   new tab opens at links.json's address (seen by the check, never sent to the network);
//   closed or failed, the game goes on with nothing in its trace but the pause; an empty
//   address makes its button do nothing, said once;
// hook: every advertising and analytics call reaches the hosting page's
//   window.emberfeastPlatform with its arguments, its answers come back, and without one every
//   call gives its default and nothing leaves the page;
// tablet: isTablet at 915x412 (a phone) and 1024x1366 (a tablet);
// fault: `?fault=abort` and `?fault=trap` show the start-again picture, the fault's text reaches
//   the console and the hook, a tap starts the game again, and the music switch set before is
//   still set.

// Design units (y up) to page points in the design's own 1136x640 window.
const at = (x, y) => ({ x, y: 640 - y });
const kMenuOpen = 270;  // steps: past the menu's (or the settings') opening

// The addresses the checks configure: every key set, one of them plain mail.
const kLinks = {
  rate: "https://store.example/rate",
  more: "https://store.example/more",
  mail: "grown-ups@studio.example",
  facebook: "https://social.example/facebook",
  twitter: "https://social.example/twitter",
  googlePlus: "",
  instagram: "",
  otherApp: "https://store.example/app?id={id}",
};

const kOnes = ["", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
const kTens = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"];
// The grown-up reads the words: "forty-seven" -> "47".
function digitsOf(words) {
  const [tens, ones = ""] = words.trim().split("-");
  const t = kTens.indexOf(tens), o = kOnes.indexOf(ones);
  if (t < 2 || o < 0) throw new Error(`the check asked for "${words}", not a number in words`);
  return String(t * 10 + o);
}

export function platformChecks({ fail, watch }) {
  const gameSteps = (page) => page.evaluate(() => (Module.gameSteps ? Module.gameSteps() : 0));
  const waitForSteps = (page, n, seconds = 60) =>
    page.waitForFunction((n) => window.Module && Module.gameSteps && Module.gameSteps() >= n, n, {
      timeout: seconds * 1000,
      polling: 50,
    });
  const panelOpen = (page) => page.evaluate(() => !!(Module.grownUpCheck && Module.grownUpCheck.isOpen()));
  const waitForLine = async (seen, pattern, from = 0) => {
    for (let i = 0; i < 50; i++) {
      if (seen.trace.slice(from).some((l) => pattern.test(l))) return true;
      await new Promise((r) => setTimeout(r, 100));
    }
    return false;
  };

  // Nothing leaves for the network: the page's own server is the only one answered, and a tab
  // opened elsewhere gets a stand-in page.
  async function keepOffTheNetwork(context, links) {
    const outside = [];
    await context.route(
      (u) => !/^http:\/\/127\.0\.0\.1:/.test(u.href),
      (route) => {
        outside.push(route.request().url());
        route.fulfill({ contentType: "text/html", body: "<title>elsewhere</title>" });
      }
    );
    if (links) await context.route(/\/links\.json$/, (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify(links) }));
    return outside;
  }

  // Taps a link button and holds what follows to the rules: the check opens, the game holds,
  // no tab opens, nothing but the pause reaches the trace. Then passes, fails or closes it.
  async function tryLink(page, seen, name, where, ending) {
    const popups = [];
    const onPopup = (p) => popups.push(p);
    page.context().on("page", onPopup);
    const from = seen.trace.length;
    if (typeof where === "function") await where(page);
    else await page.mouse.click(where.x, where.y);
    try {
      await page.waitForFunction(() => Module.grownUpCheck && Module.grownUpCheck.isOpen(), null, { timeout: 5000 });
    } catch {
      page.context().off("page", onPopup);
      return fail(`${name}: the button did not open the grown-up's check`);
    }
    if (!(await waitForLine(seen, /"ev":"sfx_pause_all"/, from))) fail(`${name}: the game was not paused under the check`);
    const held = await gameSteps(page);
    await page.waitForTimeout(600);
    if ((await gameSteps(page)) !== held) fail(`${name}: game time ran on under the check`);
    if (popups.length) fail(`${name}: a tab opened before the check was passed`);
    // The tap, its sound, the call, and the pause: nothing else.
    const under = seen.trace.slice(from).filter((l) => {
      const e = JSON.parse(l);
      return !(["touch", "sfx", "java", "sfx_pause_all"].includes(e.ev) || (e.ev === "music" && e.op === "pause"));
    });
    if (under.length) fail(`${name}: the trace has more than the tap and the pause: ${under.join(" ")}`);

    const words = await page.locator("#grownup .number").textContent();
    const digits = digitsOf(words);
    const press = async (d) => page.click(`#grownup button[data-digit="${d}"]`);
    let opened = null;
    if (ending === "pass") {
      const popup = page.waitForEvent("popup", { timeout: 5000 });
      await press(digits[0]);
      await press(digits[1]);
      opened = await popup.catch(() => null);
    } else if (ending === "wrong") {
      // The other digits: a guess.
      await press(String((Number(digits[0]) + 1) % 10));
      await press(digits[1]);
    } else {
      await page.click("#grownup .close");
    }
    if (await panelOpen(page)) fail(`${name}: the check stayed open after it was ${ending === "close" ? "closed" : "answered"}`);
    const resumed = await waitForLine(seen, /"ev":"sfx_resume_all"/, from);
    if (!resumed) fail(`${name}: the game did not go on after the check`);
    const pause = seen.trace.slice(from).find((l) => l.includes('"sfx_pause_all"'));
    const resume = seen.trace.slice(from).find((l) => l.includes('"sfx_resume_all"'));
    // No game time passed between the two: the game goes on where it was.
    if (pause && resume && JSON.parse(pause).t !== JSON.parse(resume).t) fail(`${name}: game time moved under the check: ${pause} ${resume}`);
    await page.waitForTimeout(300);
    page.context().off("page", onPopup);
    let address = null;
    if (opened) {
      await opened.waitForLoadState("commit").catch(() => {});
      address = opened.url();
      // A mail address is handed to the mail program: the tab never shows it, the page says
      // what it gave the tab.
      if (!address) address = await page.evaluate(() => Module.emberfeastPlatform.lastOpened);
      await opened.close();
    }
    const extra = popups.filter((p) => p !== opened);
    if (extra.length) fail(`${name}: ${extra.length} more tab(s) opened`);
    return address;
  }

  async function checkLinks(page, url) {
    const seen = watch(page);
    await keepOffTheNetwork(page.context(), kLinks);
    // The game's own page asks only its server: the tabs it opens are theirs.
    const outside = [];
    page.on("request", (r) => r.url().startsWith(url) || outside.push(r.url()));
    await page.goto(url + "?scene=SceneMenu&seed=1&trace=1");
    await waitForSteps(page, kMenuOpen);
    const expect = (name, got, wanted) => {
      if (got !== wanted) fail(`${name}: the tab opened at ${got}, not ${wanted}`);
      else console.log(`links: ${name} passed the check and opened ${got}`);
    };
    // The menu: more apps, passed.
    expect("the menu's more apps", await tryLink(page, seen, "the menu's more apps", at(1059, 77), "pass"), kLinks.more);
    // The exit panel's review button: closed, then a wrong answer.
    await page.keyboard.press("Escape");
    await page.waitForTimeout(800);
    if ((await tryLink(page, seen, "the exit panel's review", at(572, 166), "close")) !== null) fail("closing the check opened a tab");
    if ((await tryLink(page, seen, "the exit panel's review", at(572, 166), "wrong")) !== null) fail("a wrong answer opened a tab");
    expect("the exit panel's review", await tryLink(page, seen, "the exit panel's review", at(572, 166), "pass"), kLinks.rate);
    const stepsBefore = await gameSteps(page);
    await page.mouse.click(at(905, 489).x, at(905, 489).y);
    await page.waitForTimeout(800);
    if ((await gameSteps(page)) <= stepsBefore) fail("the menu did not go on after the checks");

    // The settings' five links.
    await page.mouse.click(at(43, 590).x, at(43, 590).y);
    if (!(await waitForLine(seen, /"ev":"scene","name":"SceneSetting"/))) return fail("the settings did not open");
    await page.waitForTimeout(2500);
    const settings = [
      ["rate", at(243, 447), kLinks.rate],
      ["more", at(243, 374), kLinks.more],
      ["mail", at(243, 301), "mailto:" + kLinks.mail],
      ["facebook", at(243, 228), kLinks.facebook],
      ["twitter", at(243, 155), kLinks.twitter],
    ];
    for (const [name, where, wanted] of settings) expect(`the settings' ${name}`, await tryLink(page, seen, `the settings' ${name}`, where, "pass"), wanted);

    // The calls no button makes: an address of the game's own, another app's store page, and an
    // address that is not a web or mail one (refused, said once).
    const call = (method, arg) => (p) => p.evaluate(([m, a]) => Module.ccall(m, null, ["string"], [a]), [method, arg]);
    expect("showUrl", await tryLink(page, seen, "showUrl", call("showUrl", "https://store.example/page"), "pass"), "https://store.example/page");
    expect("openOtherApps", await tryLink(page, seen, "openOtherApps", call("openOtherApps", "com.other.game&x=1"), "pass"),
      "https://store.example/app?id=com.other.game%26x%3D1");
    await call("showUrl", "javascript:alert(1)")(page);
    await page.waitForTimeout(300);
    if (await panelOpen(page)) fail("a javascript: address opened the check");
    if (!seen.other.some((l) => /showUrl does nothing/.test(l))) fail("a javascript: address was refused without a word");
    if (outside.length) fail(`the game's page asked for more than its own files: ${outside.join(" ")}`);

    // An empty address: the button does nothing, and says so once.
    const other = seen.other.length;
    await page.unroute(/\/links\.json$/);
    await page.context().unroute(/\/links\.json$/);
    await page.context().route(/\/links\.json$/, (route) => route.fulfill({ contentType: "application/json", body: JSON.stringify({ ...kLinks, twitter: "" }) }));
    await page.reload();
    await waitForSteps(page, kMenuOpen);
    await page.mouse.click(at(43, 590).x, at(43, 590).y);
    await page.waitForTimeout(3000);
    for (let i = 0; i < 2; i++) {
      await page.mouse.click(at(243, 155).x, at(243, 155).y);
      await page.waitForTimeout(500);
      if (await panelOpen(page)) fail("an empty twitter address still opened the check");
    }
    const said = seen.other.slice(other).filter((l) => /showTwitter does nothing/.test(l));
    if (said.length !== 1) fail(`an empty address was said ${said.length} times, not once`);
    await checkLinkByTouch(page.context().browser(), url);
    if (!process.exitCode) console.log("links: every link button asked a grown-up first; an empty address did nothing, said once");
  }

  // On a phone (915x412 at a pixel ratio of 2.625, touch): the button and the check's keypad
  // tapped by a finger.
  async function checkLinkByTouch(browser, url) {
    const viewport = { width: 915, height: 412 };
    const context = await browser.newContext({ viewport, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, serviceWorkers: "block" });
    try {
      await keepOffTheNetwork(context, kLinks);
      const phone = await context.newPage();
      const seen = watch(phone);
      await phone.goto(url + "?scene=SceneSetting&trace=1&fullscreen=0");
      await waitForSteps(phone, kMenuOpen);
      const scale = viewport.height / 640, bar = (viewport.width - 1136 * scale) / 2;
      const finger = (x, y) => phone.touchscreen.tap(bar + x * scale, (640 - y) * scale);
      await finger(243, 447);
      await phone.waitForFunction(() => Module.grownUpCheck.isOpen(), null, { timeout: 5000 });
      if (!(await waitForLine(seen, /"ev":"sfx_pause_all"/))) fail("on a phone: the game was not paused under the check");
      const digits = digitsOf(await phone.locator("#grownup .number").textContent());
      const popup = phone.waitForEvent("popup", { timeout: 5000 });
      for (const d of digits) {
        const box = await phone.locator(`#grownup button[data-digit="${d}"]`).boundingBox();
        await phone.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      }
      const opened = await popup.catch(() => null);
      const address = opened ? opened.url() : null;
      if (address !== kLinks.rate) fail(`on a phone: passing the check by touch opened ${address}`);
      else console.log(`links: on a phone, tapped by a finger, the rate button passed the check and opened ${address}`);
    } finally {
      await context.close();
    }
  }

  // A hosting page's hook that notes every call and answers some.
  const installHook = () => {
    window.hookCalls = [];
    window.hookAnswers = { isBannerLoaded: true, getVolume: 0.25, isTriggeredAdsReady: true, getPackageName: "com.portal.game" };
    window.emberfeastPlatform = new Proxy(
      {},
      {
        get: (target, name) =>
          typeof name !== "string" || name === "then"
            ? undefined
            : (...args) => {
                window.hookCalls.push([name, ...args]);
                return window.hookAnswers[name];
              },
      }
    );
  };

  // What the game's calls look like in its trace: [method, ...args] as text.
  const traceCalls = (seen) =>
    seen.trace
      .map((l) => JSON.parse(l))
      .filter((e) => e.ev === "java")
      .map((e) => [e.method, ...e.args]);

  async function checkHook(page, url) {
    const browser = page.context().browser();
    const seen = watch(page);
    const outside = await keepOffTheNetwork(page.context());
    await page.addInitScript(installHook);
    // The splash, the loading screen and the menu: their own calls, as the game makes them.
    await page.goto(url + "?seed=1&trace=1&seconds=7");
    await page.waitForFunction(() => Module.emberfeastExit !== undefined, null, { timeout: 120000 });
    const fromGame = traceCalls(seen);
    const hooked = await page.evaluate(() => window.hookCalls.map((c) => c.map(String)));
    if (JSON.stringify(hooked) !== JSON.stringify(fromGame))
      fail(`the hook heard ${JSON.stringify(hooked)}, the game made ${JSON.stringify(fromGame)}`);
    if (!fromGame.some((c) => c[0] === "logEvent" && c[1] === "SceneMenu") || !fromGame.some((c) => c[0] === "hideBanner"))
      fail(`the game's calls lack the menu's logEvent or hideBanner: ${JSON.stringify(fromGame)}`);

    // Every other advertising, analytics and sharing call, one by one, with its arguments typed,
    // and the answers that come back.
    const results = await page.evaluate(() => {
      window.hookCalls = [];
      const voids = ["showBanner", "hideBanner", "showInterstitial", "showCloseAdsMust", "loadAds", "changeBannerToTop",
                     "changeBannerToBottom", "showCloseAds", "copyScreenShot", "showRectangleAds", "hideRectangleAds",
                     "showCrossPromotion", "showTriggeredAds", "shareFB", "shareScreenShot", "shareIntent", "sendScreenShotToEmail"];
      for (const name of voids) Module.ccall(name, null, [], []);
      Module.ccall("logEvent", null, ["string"], ["SceneRestaurant"]);
      Module.ccall("displayToast", null, ["string", "number"], ["Halo", 3]);
      Module.ccall("setVolume", null, ["number"], [0.5]);
      const answers = {
        isBannerLoaded: Module.ccall("isBannerLoaded", "number", [], []),
        isTriggeredAdsReady: Module.ccall("isTriggeredAdsReady", "number", [], []),
        isRectangleLoaded: Module.ccall("isRectangleLoaded", "number", [], []),
        getVolume: Module.ccall("getVolume", "number", [], []),
      };
      window.hookAnswers.isBannerLoaded = false;
      answers.isBannerLoadedNow = Module.ccall("isBannerLoaded", "number", [], []);
      return { calls: window.hookCalls, answers, voids };
    });
    const wanted = [...results.voids.map((n) => [n]), ["logEvent", "SceneRestaurant"], ["displayToast", "Halo", 3], ["setVolume", 0.5],
      ["isBannerLoaded"], ["isTriggeredAdsReady"], ["isRectangleLoaded"], ["getVolume"], ["isBannerLoaded"]];
    if (JSON.stringify(results.calls) !== JSON.stringify(wanted))
      fail(`the hook heard ${JSON.stringify(results.calls)}, not ${JSON.stringify(wanted)}`);
    const a = results.answers;
    if (a.isBannerLoaded !== 1 || a.isTriggeredAdsReady !== 1 || a.isRectangleLoaded !== 0 || a.isBannerLoadedNow !== 0 || a.getVolume !== 0.25)
      fail(`the hook's answers came back as ${JSON.stringify(a)}`);
    if (outside.length) fail(`requests left the page: ${outside.join(" ")}`);

    // Without a hook: the defaults, and still nothing leaves the page.
    const bare = await browser.newContext({ viewport: { width: 1136, height: 640 } });
    try {
      const other = await bare.newPage();
      const otherOutside = await keepOffTheNetwork(bare);
      const asked = [];
      other.on("request", (r) => asked.push(r.url()));
      await other.goto(url + "?scene=SceneMenu&seed=1&seconds=3");
      await other.waitForFunction(() => Module.emberfeastExit !== undefined, null, { timeout: 60000 });
      const got = await other.evaluate(() => {
        Module.ccall("showBanner", null, [], []);
        Module.ccall("logEvent", null, ["string"], ["SceneMenu"]);
        return { banner: Module.ccall("isBannerLoaded", "number", [], []), volume: Module.ccall("getVolume", "number", [], []) };
      });
      if (got.banner !== 0 || got.volume !== 1) fail(`without a hook the calls answered ${JSON.stringify(got)}`);
      const foreign = asked.filter((u) => !u.startsWith(url));
      if (foreign.length || otherOutside.length) fail(`without a hook, requests left the page: ${foreign.join(" ")}`);
    } finally {
      await bare.close();
    }
    if (!process.exitCode)
      console.log(`hook: ${fromGame.length} calls of the game's start and ${wanted.length} made one by one reached the hook with their arguments; answers came back; nothing left the page`);
  }

  async function checkTablet(page, url) {
    const browser = page.context().browser();
    for (const [size, ratio, tablet] of [[{ width: 915, height: 412 }, 2.625, 0], [{ width: 1024, height: 1366 }, 2, 1]]) {
      const context = await browser.newContext({ viewport: size, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
      try {
        const p = await context.newPage();
        // Held upright the tablet's game waits (the turn picture); the call is answered all the same.
        await p.goto(url + "?scene=SceneMenu&fullscreen=0");
        await p.waitForFunction(() => window.Module && Module.gameSteps, null, { timeout: 60000 });
        const got = await p.evaluate(() => Module.ccall("isTablet", "number", [], []));
        const name = `${size.width}x${size.height}`;
        if (got !== tablet) fail(`isTablet at ${name} answered ${got}`);
        else console.log(`tablet: isTablet at ${name} is ${got ? "true" : "false"}`);
      } finally {
        await context.close();
      }
    }
  }

  async function checkFault(page, url) {
    const seen = watch(page);
    await page.addInitScript(() => {
      window.faults = [];
      window.emberfeastPlatform = { fault: (text) => window.faults.push(text) };
    });
    // The music switched off first.
    await page.goto(url + "?scene=SceneMenu&trace=1");
    await waitForSteps(page, kMenuOpen);
    const from = seen.trace.length;
    await page.mouse.click(at(124, 588).x, at(124, 588).y);
    if (!(await waitForLine(seen, /"ev":"setting","key":"MUSIC","value":false/, from))) return fail("the music switch did not turn off");
    await page.waitForFunction(() => Module.storageFlush && !Module.storageFlush.running, null, { timeout: 10000 });

    for (const kind of ["abort", "trap"]) {
      seen.trace.length = 0;
      seen.other.length = 0;
      seen.errors.length = 0;
      await page.goto(url + `?scene=SceneMenu&trace=1&fault=${kind}`);
      try {
        await page.waitForSelector("#fault", { state: "visible", timeout: 30000 });
      } catch {
        fail(`${kind}: no start-again picture`);
        continue;
      }
      const steps = await page.evaluate(() => Module.gameSteps());
      // Three seconds of game time after the menu opened: in its 180th step.
      if (steps < 175) fail(`${kind}: the fault came after ${steps} steps, before the menu's three seconds`);
      const said = seen.other.filter((l) => /the game stopped/.test(l));
      const hooked = await page.evaluate(() => window.faults);
      const wantedText = kind === "abort" ? /abort/i : /unreachable/i;
      if (!said.length || !wantedText.test(said[0])) fail(`${kind}: the console did not say what happened: ${said.join(" | ")}`);
      if (hooked.length !== 1 || !wantedText.test(hooked[0])) fail(`${kind}: the hook was told ${JSON.stringify(hooked)}`);
      const problem = await page.evaluate(() => getComputedStyle(document.getElementById("problem")).display);
      if (problem !== "none") fail(`${kind}: a line of text shows over the picture`);
      const text = await page.evaluate(() => document.getElementById("fault").innerText.trim());
      if (text) fail(`${kind}: the picture has words: ${text}`);
      const box = await page.locator("#fault button").boundingBox();
      if (!box || box.width < 60) fail(`${kind}: the start-again button is ${box ? box.width : 0} points wide`);
      // The game's frames stopped: its time stands still.
      await page.waitForTimeout(500);
      if ((await page.evaluate(() => Module.gameSteps())) !== steps) fail(`${kind}: the game ran on after the fault`);
      const sound = await page.evaluate(() => (Module.emberfeastAudio || []).map((c) => c.state));
      if (!sound.length || sound.includes("running")) fail(`${kind}: the sound went on after the fault: ${sound.join(" ")}`);

      const reloaded = page.waitForEvent("load", { timeout: 30000 });
      await page.click("#fault button");
      await reloaded;
      await waitForSteps(page, 30);
      if (await page.locator("#fault").count()) fail(`${kind}: the picture is still there after the tap`);
      const settings = await page.evaluate(() => FS.readFile("/persist/settings.json", { encoding: "utf8" }));
      if (!/"MUSIC":\s*false/.test(settings)) fail(`${kind}: after the restart the settings read ${settings}`);
      if (!process.exitCode) console.log(`fault: ${kind} after ${steps} steps showed the start-again picture; a tap started again with the music still off`);
    }
  }

  const desktopWindow = { viewport: { width: 1136, height: 640 } };
  // The checks' own links.json and hook reach the page: no service worker answers in between.
  const unserved = { ...desktopWindow, serviceWorkers: "block" };
  return {
    links: { run: checkLinks, window: unserved },
    hook: { run: checkHook, window: unserved },
    tablet: { run: checkTablet, window: desktopWindow },
    fault: { run: checkFault, window: desktopWindow },
  };
}
