// The WebAssembly heap of the browser build while the bot serves dishes (`?autoplay=LIST&seed=1
// &trace=1` in headless Chromium): its size when the busiest scenes open and after the last
// dish, so that a heap which keeps growing shows. The page plays in real time: every dish
// takes about 12 minutes. Not a test: figures only.
//   node bench/web/heap.mjs [PAGE_DIR] [DISHES]   (build/web and every dish by default; `make web` first)
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(fileURLToPath(import.meta.url), "../../..");
let chromium;
try {
  ({ chromium } = await import(join(root, "tests/web/node_modules/playwright-core/index.mjs")));
} catch {
  console.log("heap: skipped, the browser checks' node packages are not installed (scripts/setup.sh)");
  process.exit(0);
}
const { serve } = await import(join(root, "web/serve.mjs"));
const { findChromium } = await import(join(root, "tests/web/chromium.mjs"));

// Scenes where the most is decoded at once.
const busiest = new Set(["SceneMenu3TenderloinSteakBBQSauceStep4", "SceneMenu8GardenBBQStep2", "SceneMenu10SpecialRibsBBQStep1"]);
const mb = (bytes) => (bytes / (1 << 20)).toFixed(1);

const pageDir = resolve(process.argv[2] || join(root, "build/web"));
const dishes = process.argv[3] || "1,2,3,4,5,6,7,8,9,10";
const { server, url } = await serve(pageDir, 0);
const home = mkdtempSync(join(tmpdir(), "emberfeast-heap-"));
const browser = await chromium.launch({
  executablePath: findChromium(),
  env: { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, ".config"), XDG_CACHE_HOME: join(home, ".cache") },
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
});
try {
  const page = await browser.newPage({ viewport: { width: 1136, height: 640 } });
  const heap = () => page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
  let served = 0;
  page.on("console", async (m) => {
    const text = m.text();
    if (!text.startsWith('{"t":')) return;
    const line = JSON.parse(text);
    if (line.ev !== "scene") return;
    if (busiest.has(line.name)) console.log(`heap ${mb(await heap())} MB at ${line.name} (${served} dishes served)`);
    if (line.name === "SceneRestaurant") ++served;
  });
  await page.goto(`${url}index.html?autoplay=${dishes}&seed=1&trace=1`);
  await page.waitForFunction(() => window.Module && Module.emberfeastExit !== undefined, null, {
    timeout: 40 * 60000,
    polling: 500,
  });
  console.log(`heap ${mb(await heap())} MB after dishes ${dishes}`);
} finally {
  await browser.close();
  server.close();
  rmSync(home, { recursive: true, force: true });
}
