// The service worker that keeps the build for offline use. The build step puts this in sw.js
// after `self.emberfeastFiles` (this build's id and files, each pack's files under its name).
// Every file is sent once: what the page fetched before this worker took it over, the page keeps
// itself (loader.js); what passes through the worker, the worker keeps; the rest is fetched only
// once the page has everything it asked for, and only what is not kept yet.
"use strict";
var build = self.emberfeastFiles;
var PREFIX = "emberfeast-";
var CACHE = PREFIX + build.id;
var scope = self.registration.scope;
var urlOf = function (path) { return new URL(path, scope).href; };
var shell = build.shell.map(urlOf);
var packFiles = {};
Object.keys(build.packs).forEach(function (name) { packFiles[name] = build.packs[name].map(urlOf); });
var mine = new Set(shell);
Object.keys(packFiles).forEach(function (name) { packFiles[name].forEach(function (u) { mine.add(u); }); });
var INDEX = urlOf("index.html");

function otherCaches() {
  return caches.keys().then(function (names) {
    return names.filter(function (n) { return n.indexOf(PREFIX) === 0 && n !== CACHE; });
  });
}

// What the cache lacks of these files, from an older build's cache where the name (its content's
// hash) is the same, else from the network.
function fill(urls, older) {
  return caches.open(CACHE).then(function (cache) {
    return Promise.all(urls.map(function (url) {
      return cache.match(url).then(function (hit) {
        if (hit) return;
        var copy = Promise.resolve(null);
        older.forEach(function (name) {
          copy = copy.then(function (found) {
            return found || (url === INDEX ? null : caches.open(name).then(function (c) { return c.match(url); }));
          });
        });
        return copy.then(function (found) {
          return found || fetch(url, { credentials: "same-origin" }).then(function (r) {
            if (!r.ok) throw new Error("HTTP " + r.status + " for " + url);
            return r;
          });
        }).then(function (r) { return cache.put(url, r); });
      });
    }));
  });
}

// Files of the packs the page needs, and every file that is not a pack's.
function wanted(packs) {
  var urls = shell.slice();
  packs.forEach(function (name) { (packFiles[name] || []).forEach(function (u) { urls.push(u); }); });
  return urls;
}

// The packs an older build's cache holds files of: the ones this device's page used.
function packsIn(older) {
  return Promise.all(older.map(function (name) {
    return caches.open(name).then(function (c) { return c.keys(); });
  })).then(function (lists) {
    var held = {};
    lists.forEach(function (keys) {
      keys.forEach(function (request) {
        var path = new URL(request.url).pathname;
        // A language's pack is named by its folder too: lang/<tag>/<pack>.
        var m = /\/packs\/((?:lang\/[^/]+\/)?[^/]+)\.[0-9a-f]{16}\.[a-z]+$/.exec(path);
        if (m) held[m[1]] = true;
      });
    });
    return Object.keys(held);
  });
}

// The first install fetches nothing: the page is fetching the build itself. An update brings in
// the new build's files before it takes over (skipWaiting waits for the page's word).
self.addEventListener("install", function (event) {
  event.waitUntil(otherCaches().then(function (older) {
    if (!older.length) return caches.open(CACHE);
    return packsIn(older).then(function (packs) { return fill(wanted(packs), older); });
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(otherCaches().then(function (older) {
    return Promise.all(older.map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("message", function (event) {
  var data = event.data || {};
  if (data.type === "SKIP_WAITING") self.skipWaiting();
  // The page has all it asked for: the rest of what it needs, in the background.
  if (data.type === "COMPLETE") {
    event.waitUntil(fill(wanted(data.packs || Object.keys(packFiles)), []).catch(function (e) {
      console.warn("emberfeast: the offline copy is not complete yet (" + e.message + ")");
    }));
  }
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  if (url.origin !== location.origin) return;
  // A fresh copy asked for (a damaged pack fetched again) goes to the network.
  if (request.cache === "no-store" || url.searchParams.has("attempt")) return;
  var navigate = request.mode === "navigate";
  var key = navigate ? INDEX : url.href;
  if (!navigate && !mine.has(key)) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        // Kept as it passes; a navigation's answer is the page itself, kept by the page.
        if (response.ok && !navigate && !url.search) event.waitUntil(cache.put(key, response.clone()));
        return response;
      });
    });
  }));
});
