// Lighthouse's accessibility, best-practices and SEO audits of the browser build, served from
// 127.0.0.1 (nothing else is asked for: the run needs no network), in Debian's Chromium under
// Lighthouse's mobile form factor: the page as it loads, then snapshots of the grown-up's check
// over the settings and of the picture after a fault. Prints each category's score and every
// audit that does not pass; exit 1 when one fails that the page does not leave on purpose.
//   node audit.mjs [--page DIR] [--json FILE]
import { writeFileSync } from "node:fs";
import { resolve } from "node:path";
import * as chromeLauncher from "chrome-launcher";
import { startFlow } from "lighthouse";
import puppeteer from "puppeteer-core";
import { serve } from "../../../web/serve.mjs";
import { findChromium } from "../chromium.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : fallback;
};

// Left on purpose: a game's page takes every touch itself, so the page cannot be zoomed.
const kLeft = {
  "meta-viewport": "the page cannot be zoomed: pinching and double taps are the game's touches",
};

const { server, url } = await serve(resolve(option("page", "build/web")));
const chrome = await chromeLauncher.launch({
  chromePath: findChromium(),
  chromeFlags: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
let failed = false;
function report(lhr) {
  for (const category of Object.values(lhr.categories)) {
    const audits = category.auditRefs
      .map((r) => lhr.audits[r.id])
      .filter((a) => !["notApplicable", "manual", "informative"].includes(a.scoreDisplayMode));
    const passed = audits.filter((a) => a.score === 1);
    const score = category.score === null ? "-" : Math.round(category.score * 100);
    console.log(`  ${category.title}: ${score} (${passed.length} of ${audits.length} audits pass)`);
    for (const a of audits.filter((a) => a.score !== 1)) {
      const why = kLeft[a.id];
      console.log(`    ${why ? "left" : "FAIL"}: ${a.id} (${a.title})${why ? ": " + why : ""}`);
      if (!why) failed = true;
    }
  }
  if (lhr.runtimeError) {
    console.log(`  runtime error: ${lhr.runtimeError.message}`);
    failed = true;
  }
}
try {
  const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${chrome.port}` });
  const page = await browser.newPage();
  const config = {
    extends: "lighthouse:default",
    settings: {
      onlyCategories: ["accessibility", "best-practices", "seo"],
      formFactor: "mobile",
      // The throttling does not change these categories' audits.
      throttlingMethod: "provided",
    },
  };
  const flow = await startFlow(page, { config, flags: { logLevel: "error" } });
  await flow.navigate(url, { name: "the page as it loads" });
  // The settings, and the check their rate button opens (the build's links.json has its address).
  await page.goto(url + "?scene=SceneSetting&fullscreen=0");
  await page.waitForFunction(() => window.Module && Module.gameSteps && Module.gameSteps() > 150, { timeout: 60000 });
  await page.evaluate(() => Module.ccall("showRate", null, [], []));
  await page.waitForFunction(() => Module.grownUpCheck && Module.grownUpCheck.isOpen(), { timeout: 10000 });
  await flow.snapshot({ name: "the grown-up's check" });
  await page.goto(url + "?scene=SceneMenu&fault=abort&fullscreen=0");
  await page.waitForSelector("#fault", { visible: true, timeout: 60000 });
  await flow.snapshot({ name: "the picture after a fault" });
  const result = await flow.createFlowResult();
  if (option("json")) writeFileSync(option("json"), JSON.stringify(result));
  const first = result.steps[0].lhr;
  console.log(`lighthouse ${first.lighthouseVersion}, ${first.environment.hostUserAgent.match(/Chrome\/[\d.]+/)?.[0] ?? "Chromium"}, ${url}`);
  for (const step of result.steps) {
    console.log(`${step.name}:`);
    report(step.lhr);
  }
  await browser.disconnect();
} finally {
  await chrome.kill();
  server.close();
}
process.exit(failed ? 1 : 0);
