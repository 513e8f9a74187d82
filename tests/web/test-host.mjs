// A host for the checks in front of web/serve.mjs: it sends `Cache-Control: no-cache` for
// everything (as many static hosts do), counts every byte it sends and every file it is asked
// for (the service worker's requests too), can cut the network and bring it back, can be a slow
// link itself (so that the service worker's requests share it with the page's), and can add a
// script to index.html for browsers whose console a check cannot read.
import { createServer, request as forward } from "node:http";
import { serve } from "../../web/serve.mjs";

// Lighthouse's mobile link: 150 ms round trip, 1.6 Mbit/s down.
export const kMobileLink = { latency: 150, bytesPerSecond: 1.6e6 / 8 };

// Answers share the link's bytes evenly, a slice every few milliseconds.
function slowLink({ latency, bytesPerSecond }) {
  const streams = new Set();
  let timer = null;
  let last = 0;
  let spare = 0;
  const tick = () => {
    const now = Date.now();
    let budget = spare + ((now - last) * bytesPerSecond) / 1000;
    last = now;
    while (budget >= 1 && [...streams].some((s) => s.queue.length)) {
      const waiting = [...streams].filter((s) => s.queue.length);
      const share = Math.max(1, Math.floor(budget / waiting.length));
      for (const s of waiting) {
        const head = s.queue[0];
        const n = Math.min(share, head.length, Math.floor(budget));
        if (n <= 0) break;
        s.res.write(head.subarray(0, n));
        if (n === head.length) s.queue.shift();
        else s.queue[0] = head.subarray(n);
        budget -= n;
      }
    }
    spare = Math.min(budget, bytesPerSecond / 100);
    for (const s of streams) {
      if (!s.queue.length && s.ended) {
        s.res.end();
        streams.delete(s);
      }
    }
    if (!streams.size) {
      clearInterval(timer);
      timer = null;
    }
  };
  return {
    latency,
    // Sends these bytes of an answer whose headers went out; end() once the last is queued.
    open(res) {
      const s = { res, queue: [], ended: false };
      streams.add(s);
      res.on("close", () => streams.delete(s));
      if (!timer) {
        last = Date.now();
        timer = setInterval(tick, 5);
      }
      return {
        write: (chunk) => s.queue.push(chunk),
        end: () => (s.ended = true),
      };
    },
    drop() {
      streams.clear();
    },
  };
}

export async function testHost(folder, { inject = "", link = null, port = 0 } = {}) {
  const inner = await serve(folder);
  const slow = link ? slowLink(link) : null;
  const target = new URL(inner.url);
  const sockets = new Set();
  let cut = false;
  let closedBytes = 0;
  const requests = [];
  const server = createServer((req, res) => {
    if (cut) return req.socket.destroy();
    const entry = { path: req.url, status: 0, bytes: 0, done: false, at: Date.now() };
    requests.push(entry);
    const headers = { ...req.headers, host: target.host };
    const isPage = inject && /^\/(index\.html)?(\?|$)/.test(req.url);
    // The added script goes into the plain page.
    if (isPage) delete headers["accept-encoding"];
    const upstream = forward({ host: target.hostname, port: target.port, path: req.url, method: req.method, headers }, (answer) => {
      const out = { ...answer.headers, "cache-control": "no-cache" };
      entry.status = answer.statusCode;
      const send = (body) => {
        if (body) out["content-length"] = body.length;
        res.writeHead(answer.statusCode, out);
        if (slow) {
          const paced = slow.open(res);
          if (body) {
            paced.write(body);
            paced.end();
          } else {
            answer.on("data", (c) => paced.write(c));
            answer.on("end", () => paced.end());
          }
        } else if (body) res.end(body);
        else answer.pipe(res);
      };
      const count = (chunk) => (entry.bytes += chunk.length);
      if (isPage && answer.statusCode === 200) {
        const parts = [];
        answer.on("data", (c) => parts.push(c));
        answer.on("end", () => {
          const html = Buffer.concat(parts).toString("utf8").replace("<head>", () => `<head>\n${inject}`);
          const body = Buffer.from(html);
          count(body);
          send(body);
        });
      } else {
        answer.on("data", count);
        send(null);
      }
      res.on("finish", () => (entry.done = true));
      res.on("close", () => (entry.done = true));
    });
    upstream.on("error", () => res.destroy());
    // The request's half of the round trip and the answer's first byte's.
    if (slow) setTimeout(() => (cut ? req.socket.destroy() : req.pipe(upstream)), slow.latency);
    else req.pipe(upstream);
  });
  server.on("connection", (socket) => {
    if (cut) return socket.destroy();
    sockets.add(socket);
    socket.on("close", () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  await new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", done);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    // Every byte sent so far, headers included.
    bytes: () => [...sockets].reduce((sum, s) => sum + s.bytesWritten, closedBytes),
    pending: () => requests.some((r) => !r.done),
    // No answer at all, as with no network: open connections drop and new ones are refused.
    cut() {
      cut = true;
      slow?.drop();
      for (const s of sockets) s.destroy();
    },
    restore() {
      cut = false;
    },
    close() {
      for (const s of sockets) s.destroy();
      server.close();
      inner.server.close();
    },
  };
}
