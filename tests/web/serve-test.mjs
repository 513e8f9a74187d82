// The build's precompressed files and the server that sends them, on a small folder of its own:
//   node serve-test.mjs --script scripts/web-precompress.sh --out DIR
// Exit 0 when every case holds.
import { execFileSync } from "node:child_process";
import { randomBytes } from "node:crypto";
import { existsSync, mkdirSync, rmSync, symlinkSync, utimesSync, writeFileSync, readFileSync } from "node:fs";
import { request } from "node:http";
import { join, resolve } from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { acceptedEncodings, serve } from "../../web/serve.mjs";

const rest = process.argv.slice(2);
const option = (name) => rest[rest.indexOf(`--${name}`) + 1];
const out = resolve(option("out"));
const site = join(out, "site");
rmSync(out, { recursive: true, force: true });
mkdirSync(join(site, "sub"), { recursive: true });

let failures = 0;
const check = (ok, what) => {
  if (!ok) {
    failures++;
    console.error(`FAIL: ${what}`);
  }
};

// A file that compresses well, one that does not, an image, and a variant left by a file since removed.
const text = Buffer.from("function step(){return 1}\n".repeat(4000));
const noise = randomBytes(4096);
writeFileSync(join(site, "index.html"), "<!doctype html>" + "<p>hello</p>".repeat(200));
writeFileSync(join(site, "index.js"), text);
writeFileSync(join(site, "sub", "index.wasm"), text);
writeFileSync(join(site, "noise.data"), noise);
writeFileSync(join(site, "picture.png"), text);
writeFileSync(join(site, "gone.js.br"), "old");
writeFileSync(join(out, "secret.txt"), "outside");
symlinkSync(join(out, "secret.txt"), join(site, "link.txt"));

const precompress = () => execFileSync("bash", [resolve(option("script")), site, "2"], { stdio: "inherit" });
precompress();
for (const f of ["index.js", "sub/index.wasm", "index.html"]) {
  const path = join(site, f);
  check(existsSync(path + ".br") && brotliDecompressSync(readFileSync(path + ".br")).equals(readFileSync(path)), `${f}.br holds ${f}`);
  check(existsSync(path + ".gz") && gunzipSync(readFileSync(path + ".gz")).equals(readFileSync(path)), `${f}.gz holds ${f}`);
}
check(!existsSync(join(site, "picture.png.br")) && !existsSync(join(site, "picture.png.gz")), "an image got a compressed copy");
check(!existsSync(join(site, "noise.data.br")) && !existsSync(join(site, "noise.data.gz")), "a variant no smaller than its file was kept");
check(!existsSync(join(site, "gone.js.br")), "a variant whose file is gone was kept");
// A changed file gets fresh variants.
writeFileSync(join(site, "index.js"), "changed();".repeat(500));
utimesSync(join(site, "index.js"), new Date(), new Date(Date.now() + 5000));
precompress();
check(brotliDecompressSync(readFileSync(join(site, "index.js.br"))).toString().startsWith("changed();"), "a changed file kept its old .br");
const js = readFileSync(join(site, "index.js"));

// The header's rules: best first, q=0 refuses, "*" stands for the rest.
for (const [header, expected] of [
  ["gzip, deflate, br, zstd", ["br", "gzip"]],
  ["gzip", ["gzip"]],
  ["br;q=0, gzip;q=0.5", ["gzip"]],
  ["*", ["br", "gzip"]],
  ["*;q=0, gzip", ["gzip"]],
  ["identity", []],
  ["", []],
  ["BR ; Q=1", ["br"]],
]) {
  const got = acceptedEncodings(header);
  check(JSON.stringify(got) === JSON.stringify(expected), `Accept-Encoding "${header}" gave ${JSON.stringify(got)}`);
}

const { server, url } = await serve(site);
const get = (path, headers = {}, method = "GET") =>
  new Promise((done, fail) => {
    const r = request(url.replace(/\/$/, "") + path, { method, headers }, (res) => {
      const parts = [];
      res.on("data", (c) => parts.push(c));
      res.on("end", () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    r.on("error", fail);
    r.end();
  });

try {
  const cases = [
    // path, accept-encoding, status, coding, type, decoded body
    ["/index.js", "gzip, deflate, br", 200, "br", "text/javascript; charset=utf-8", js],
    ["/index.js", "gzip", 200, "gzip", "text/javascript; charset=utf-8", js],
    ["/index.js", "br;q=0, gzip", 200, "gzip", "text/javascript; charset=utf-8", js],
    ["/index.js", undefined, 200, undefined, "text/javascript; charset=utf-8", js],
    ["/sub/index.wasm", "br", 200, "br", "application/wasm", text],
    ["/", "br", 200, "br", "text/html; charset=utf-8", readFileSync(join(site, "index.html"))],
    ["/noise.data", "br, gzip", 200, undefined, "application/octet-stream", noise],
    ["/picture.png", "br, gzip", 200, undefined, "image/png", text],
  ];
  for (const [path, accept, status, coding, type, body] of cases) {
    const r = await get(path, accept ? { "Accept-Encoding": accept } : {});
    const what = `GET ${path} (${accept ?? "no Accept-Encoding"})`;
    check(r.status === status, `${what}: status ${r.status}`);
    check(r.headers["content-encoding"] === coding, `${what}: Content-Encoding ${r.headers["content-encoding"]}`);
    check(r.headers["content-type"] === type, `${what}: Content-Type ${r.headers["content-type"]}`);
    check(Number(r.headers["content-length"]) === r.body.length, `${what}: Content-Length ${r.headers["content-length"]} for ${r.body.length} bytes`);
    const decoded = coding === "br" ? brotliDecompressSync(r.body) : coding === "gzip" ? gunzipSync(r.body) : r.body;
    check(decoded.equals(body), `${what}: the body is not the file`);
    // A file with variants varies by the header, whichever one was sent.
    const varies = existsSync(join(site, path === "/" ? "index.html" : path) + ".br");
    check((r.headers.vary === "Accept-Encoding") === varies, `${what}: Vary ${r.headers.vary}`);
  }
  const head = await get("/index.js", { "Accept-Encoding": "br" }, "HEAD");
  check(head.status === 200 && head.body.length === 0 && head.headers["content-encoding"] === "br", "HEAD sends the headers alone");
  check((await get("/index.js", {}, "POST")).status === 405, "POST was not refused");

  // Nothing outside the folder, however the path is spelled; a bad escape is a bad request and
  // the server goes on.
  for (const [path, statuses] of [
    ["/../secret.txt", [403, 404]],
    ["/%2e%2e/secret.txt", [403, 404]],
    ["/sub/..%2f..%2fsecret.txt", [403]],
    ["/link.txt", [404]],
    ["/%E0%A4%A", [400]],
    ["/index.js%00.png", [403]],
    ["/sub", [404]],
    ["/missing.js", [404]],
  ]) {
    const r = await get(path, { "Accept-Encoding": "br" });
    check(statuses.includes(r.status), `GET ${path}: status ${r.status}`);
    check(!r.body.toString().includes("outside"), `GET ${path} sent a file outside the folder`);
  }
  check((await get("/index.js")).status === 200, "the server stopped after bad requests");
} finally {
  server.close();
}
if (failures) process.exit(1);
console.log("serve: precompressed variants made and sent by Accept-Encoding; nothing outside the folder");
