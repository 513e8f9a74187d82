// Puts the browser build together in its final folder: the assets packed by emscripten's file
// packager into one package per pack, every file but the entry points named after its content
// hash, index.html starting the loader, the web app manifest with its icons, and the service
// worker that keeps the build for offline use (of the languages' own packs, only the chosen
// language's).
//   node web/tools/pack-web.mjs --page DIR --assets DIR --plan FILE --out DIR [--font FILE]
//                               [--font-at PATH] [--font-pack NAME] [--variant TEXT] [--links FILE]
// --page: emscripten's output (index.html, index.js, index.wasm); --plan: emberfeast-packs'
// listing of which pack each asset goes in; --variant marks the code so that the result is
// another build of the same game (the update check serves one after the other).
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { writeIcons } from "./icons.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : fallback;
};
const page = resolve(option("page"));
const assets = resolve(option("assets"));
const plan = resolve(option("plan"));
const out = resolve(option("out"));
// The labels' font: the file packed, and where the engine looks for it.
const fontAt = option("font-at", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
const font = option("font", fontAt);
const packager = option("packager", "/usr/share/emscripten/tools/file_packager.py");
const variant = option("variant");
// The labels' font: no screen before the menu writes a word, and it is the largest file.
const fontPack = option("font-pack", "front");

export const kThemeColour = "#d35400";
const hash = (bytes) => createHash("sha256").update(bytes).digest("hex");
// Names carry 16 hex digits of the content's hash: a new build is a new set of files.
const hashedName = (base, ext, bytes) => `${base}.${hash(bytes).slice(0, 16)}${ext}`;

// What differs by language travels in packs of each language's own, one beside each pack it
// belongs to, so that a page fetches its child's language and no other: every path that some
// language has a copy of (lang/<tag>/<path>) leaves the shared packs, and each language,
// the default too, gets that path in its own packs: its copy, or the plain file where it has
// none. languages maps each tag to its packs and their files.
export const kDefaultLanguage = "en";
function readPlan() {
  const shared = new Map(); // path -> pack
  const copies = new Map(); // tag -> Map(path -> pack)
  let order = [];
  for (const line of readFileSync(plan, "utf8").split("\n")) {
    if (!line) continue;
    const [pack, rest] = line.split("\t");
    const language = /^lang\/([A-Za-z0-9-]+)\/(.+)$/.exec(rest);
    if (pack === "order") order = rest.split(" ");
    else if (language) (copies.get(language[1]) || copies.set(language[1], new Map()).get(language[1])).set(language[2], pack);
    else shared.set(rest, pack);
  }
  if (!order.length) throw new Error(`${plan} has no order line`);
  if (copies.has(kDefaultLanguage)) throw new Error(`lang/${kDefaultLanguage}/: the default language lives at the plain paths`);
  const differs = new Map(); // path -> pack, for every path some language has a copy of
  for (const own of copies.values()) for (const [path, pack] of own) differs.set(path, shared.get(path) || pack);
  const add = (map, key, value) => (map.get(key) || map.set(key, []).get(key)).push(value);
  const packs = new Map();
  for (const [path, pack] of shared) if (!differs.has(path)) add(packs, pack, path);
  const languages = new Map();
  const tags = copies.size ? [kDefaultLanguage, ...[...copies.keys()].sort()] : [];
  for (const tag of tags) {
    const own = new Map();
    for (const [path, pack] of differs) {
      if (copies.get(tag)?.has(path)) add(own, pack, `lang/${tag}/${path}`);
      else if (shared.has(path)) add(own, pack, path);
    }
    languages.set(tag, own);
  }
  for (const name of [...packs.keys(), ...[...languages.values()].flatMap((m) => [...m.keys()])])
    if (!order.includes(name)) throw new Error(`pack ${name} is not in the streaming order`);
  return { order, packs, languages };
}

// One package of the file packager: FILE.data and the script that unpacks it into /assets.
// A language's pack goes in packs/lang/<tag>/.
function packOne(name, files, work, language) {
  const mounts = files.map((f) => `${join(assets, f)}@/assets/${f}`);
  if (name === fontPack && !language) mounts.push(`${font}@${fontAt}`);
  const folder = language ? `packs/lang/${language}` : "packs";
  mkdirSync(join(out, folder), { recursive: true });
  const data = join(work, `${language ? `lang-${language}-` : ""}${name}.data`);
  const script = join(work, `${language ? `lang-${language}-` : ""}${name}.js`);
  execFileSync("python3", [packager, data, "--preload", ...mounts, `--js-output=${script}`, "--no-node"], {
    stdio: ["ignore", "ignore", "inherit"],
  });
  const bytes = readFileSync(data);
  // The packager stamps each run with a random id; the content's hash keeps builds repeatable.
  const text = readFileSync(script, "utf8").replace(
    /"package_uuid":\s*"[^"]*"/,
    `"package_uuid": "${hash(bytes).slice(0, 32)}"`
  );
  const dataName = `${folder}/${hashedName(name, ".data", bytes)}`;
  const scriptName = `${folder}/${hashedName(name, ".js", Buffer.from(text))}`;
  writeFileSync(join(out, dataName), bytes);
  writeFileSync(join(out, scriptName), text);
  return { name, size: bytes.length, data: dataName, js: scriptName, sha256: hash(bytes) };
}

function writeIndex(build) {
  const html = readFileSync(join(page, "index.html"), "utf8");
  const start = /<script[^>]*src="index\.js"[^>]*><\/script>/;
  if (!start.test(html)) throw new Error("index.html does not load index.js where the loader expects it");
  const loader = readFileSync(join(here, "..", "loader.js"), "utf8");
  // Inline: on a slow link every extra request costs a round trip before the first picture.
  const tags = `<script>window.emberfeastBuild = ${JSON.stringify(build)};</script>\n<script>\n${loader}</script>`;
  writeFileSync(join(out, "index.html"), html.replace(start, () => tags));
}

function writeManifest() {
  const icons = writeIcons(join(out, "icons"), kThemeColour);
  const manifest = {
    name: "EmberFeast",
    short_name: "EmberFeast",
    description: "Cook barbecue dishes for the customers of a little restaurant.",
    start_url: "./",
    scope: "./",
    display: "fullscreen",
    orientation: "landscape",
    background_color: "#000000",
    theme_color: kThemeColour,
    icons,
  };
  writeFileSync(join(out, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");
}

// The service worker (web/sw.js) with this build's files: those of each pack under its name, and
// the rest (the shell) that every page needs.
function writeServiceWorker(build) {
  const files = readdirSync(out, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => relative(out, join(e.parentPath, e.name)).split(sep).join("/"))
    // Precompressed copies are the server's business: the worker asks for the plain names.
    .filter((f) => f !== "sw.js" && !f.endsWith(".br") && !f.endsWith(".gz"))
    .sort();
  const packFiles = Object.fromEntries(build.packs.map((p) => [p.name, [p.data, p.js]]));
  // Each language's packs under the names the page gives them: only the chosen one's are kept.
  for (const [tag, own] of Object.entries(build.languages))
    for (const p of own) packFiles[`lang/${tag}/${p.name}`] = [p.data, p.js];
  const inPacks = new Set(Object.values(packFiles).flat());
  const listing = { id: build.id, shell: files.filter((f) => !inPacks.has(f)), packs: packFiles };
  const worker = readFileSync(join(here, "..", "sw.js"), "utf8");
  writeFileSync(join(out, "sw.js"), `self.emberfeastFiles = ${JSON.stringify(listing)};\n${worker}`);
  const size = files.reduce((sum, f) => sum + statSync(join(out, f)).size, 0);
  return { count: files.length, size };
}

const { order, packs, languages } = readPlan();
rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, "packs"), { recursive: true });
const work = join(out + "-work");
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

const list = order.filter((name) => packs.has(name)).map((name) => packOne(name, packs.get(name), work));
// Tag -> its packs, in streaming order, each named as the pack it belongs to.
const languagePacks = Object.fromEntries(
  [...languages.keys()].map((tag) => {
    const own = languages.get(tag);
    return [tag, order.filter((name) => own.has(name)).map((name) => packOne(name, own.get(name), work, tag))];
  })
);
let js = readFileSync(join(page, "index.js"));
if (variant) js = Buffer.concat([js, Buffer.from(`\n// build ${variant}\n`)]);
const wasm = readFileSync(join(page, "index.wasm"));
const build = {
  boot: "boot",
  js: hashedName("index", ".js", js),
  wasm: hashedName("index", ".wasm", wasm),
  wasmSize: wasm.length,
  packs: list,
  languages: languagePacks,
  defaultLanguage: kDefaultLanguage,
};
build.id = hash(JSON.stringify(build)).slice(0, 16);
writeFileSync(join(out, build.js), js);
// The links out (store pages, mail, social pages): a studio's own, kept under a fixed name.
copyFileSync(option("links", join(here, "..", "links.json")), join(out, "links.json"));
writeFileSync(join(out, build.wasm), wasm);
writeIndex(build);
writeManifest();
const sw = writeServiceWorker(build);
rmSync(work, { recursive: true, force: true });

const mb = (n) => (n / 1e6).toFixed(2);
const languageSizes = Object.entries(languagePacks).map(
  ([tag, own]) => `${tag} ${mb(own.reduce((sum, p) => sum + p.size, 0))} MB`
);
console.log(
  `packs: ${list.map((p) => `${p.name} ${mb(p.size)} MB`).join(", ")}; ` +
    `languages: ${languageSizes.join(", ") || "none"}; code ${mb(js.length + wasm.length)} MB; ` +
    `service worker keeps ${sw.count} files (${mb(sw.size)} MB); build ${build.id}`
);
