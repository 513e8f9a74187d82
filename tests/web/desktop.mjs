// What the browser checks share: a home of the check's own, the desktop program run with the
// same options, and its trace held against the page's.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";

export function desktopRunner({ out, desktop, fail }) {
  // The browser and the desktop program keep their caches in a home of the check's own, so the
  // tests' home stays empty.
  function privateHome() {
    const home = join(out, "home");
    mkdirSync(home, { recursive: true });
    const env = { ...process.env, HOME: home };
    for (const [name, sub] of [["XDG_CONFIG_HOME", ".config"], ["XDG_CACHE_HOME", ".cache"], ["XDG_DATA_HOME", ".local/share"], ["XDG_STATE_HOME", ".local/state"]])
      env[name] = join(home, sub);
    return env;
  }

  // The desktop program with the given options, in a fresh folder (its own settings file).
  function runDesktop(name, args) {
    const folder = join(out, name);
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { recursive: true });
    execFileSync(resolve(desktop), ["--headless", "--settings", join(folder, "settings.json"), ...args], {
      cwd: folder,
      env: privateHome(),
      stdio: ["ignore", "ignore", "inherit"],
    });
    return folder;
  }

  function desktopTrace(name, args) {
    const folder = runDesktop(name, [...args, "--trace", "trace.jsonl"]);
    return readFileSync(join(folder, "trace.jsonl"), "utf8").split("\n").filter((l) => l.length > 0);
  }

  function compareTraces(got, expected) {
    for (let i = 0; i < Math.max(got.length, expected.length); i++) {
      if (got[i] !== expected[i]) {
        fail(`trace line ${i + 1} differs:\n  desktop: ${expected[i] ?? "(ended)"}\n  browser: ${got[i] ?? "(ended)"}`);
        return false;
      }
    }
    return true;
  }

  return { privateHome, runDesktop, desktopTrace, compareTraces };
}
