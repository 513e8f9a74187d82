// Serves a folder on 127.0.0.1 with the types a browser needs for the game's files, and the
// build's precompressed NAME.br / NAME.gz in place of NAME when the request accepts them.
// As a program: node web/serve.mjs [folder] [port] (default build/web, 8080; 0 picks a free port).
import { createServer } from "node:http";
import { readFile, realpath, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".ogg": "audio/ogg",
  ".ttf": "font/ttf",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

// Best first; the file's suffix for each.
const variants = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

// The content codings an Accept-Encoding header allows, best first ("q=0" refuses one; "*"
// stands for every coding not named).
export function acceptedEncodings(header) {
  const q = new Map();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.split(";").map((s) => s.trim().toLowerCase());
    if (!name) continue;
    let weight = 1;
    for (const p of params) {
      const m = /^q\s*=\s*([0-9.]+)$/.exec(p);
      if (m) weight = Number(m[1]);
    }
    q.set(name, Number.isFinite(weight) ? weight : 0);
  }
  return variants
    .map(([coding]) => coding)
    .filter((coding) => (q.has(coding) ? q.get(coding) : (q.get("*") ?? 0)) > 0);
}

const isFile = async (path) => {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
};

// Files named after their content never change: a browser may keep them for good. The entry
// points (index.html, sw.js, the manifest and icons) are asked again each time.
function cacheControl(file) {
  return /\.[0-9a-f]{16}\.[a-z]+$/.test(file) ? "public, max-age=31536000, immutable" : "no-cache";
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const inside = (path, base) => path === base || path.startsWith(base + sep);
  const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    // Nothing outside the folder is served, whatever the path says or a link points at.
    if (path.includes("\0") || !inside(file, root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const realRoot = await realpath(root);
      if (!inside(await realpath(file), realRoot) || !(await isFile(file))) throw new Error("not served");
      const headers = { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": cacheControl(file) };
      let body = null;
      let varies = false;
      const accepted = acceptedEncodings(request.headers["accept-encoding"]);
      for (const [coding, suffix] of variants) {
        if (!(await isFile(file + suffix)) || !inside(await realpath(file + suffix), realRoot)) continue;
        varies = true;
        if (!body && accepted.includes(coding)) {
          body = await readFile(file + suffix);
          headers["Content-Encoding"] = coding;
        }
      }
      // Caches must keep one copy per coding.
      if (varies) headers["Vary"] = "Accept-Encoding";
      body ??= await readFile(file);
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || "build/web";
  const port = Number(process.argv[3] ?? 8080);
  const { url } = await serve(folder, port);
  console.log(`The game is at ${url} (serving ${folder}; Ctrl-C stops)`);
}
