// What the browser checks and the browser benchmarks share: where Chromium is, and the phone's link.
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";

// EMBERFEAST_CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.EMBERFEAST_CHROMIUM) return process.env.EMBERFEAST_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error("no chromium found on PATH (set EMBERFEAST_CHROMIUM)");
}

// Chromium's flags for how the page is composited in the benchmarks. A phone composites on its
// GPU, SwiftShader standing in for it here; "software" composites on the CPU, which reads the
// whole canvas back every frame (what --disable-gpu gives).
export function compositorFlags(kind = "gpu") {
  if (kind === "software") return ["--disable-gpu"];
  if (kind === "gpu") return ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  throw new Error(`unknown compositor '${kind}' (gpu or software)`);
}

// Lighthouse's mobile profile: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, CPU 4x slower.
export async function throttle(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false,
    latency: 150,
    downloadThroughput: (1.6e6 / 8) | 0,
    uploadThroughput: (750e3 / 8) | 0,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  return cdp;
}
