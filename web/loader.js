// Starts the game on the page: compiles the code as it downloads and fetches the boot pack
// right behind it, checks each pack's bytes against its hash before unpacking it, streams the other
// packs as the game asks for them (Module.emberfeastPacks), and keeps what it fetched for offline
// use (with the service worker, web/sw.js).
// The build step puts this in index.html after `window.emberfeastBuild` (the build's files).
(function () {
  "use strict";
  var build = window.emberfeastBuild;
  var M = window.Module;
  var PROGRESS = 0, ARRIVED = 1, FAILED = 2;
  var runtimeUp = false;
  // The page as it arrived, before the loader adds to it: its offline copy.
  var pageCopy = "<!doctype html>\n" + document.documentElement.outerHTML;

  // Steps of the start, for the browser's performance timeline (and the load benchmark).
  function mark(name) {
    if (window.performance && performance.mark) performance.mark("emberfeast: " + name);
  }

  // A start that cannot go on says so on the page.
  function failedStart(what, e) {
    fetchBoot();
    var box = document.getElementById("problem");
    var message = "emberfeast: " + what + " (" + e.message + ")";
    console.error(message);
    if (box) {
      box.textContent = message;
      box.style.display = "block";
    }
  }

  M.locateFile = function (path) {
    return path === "index.wasm" ? build.wasm : path;
  };

  // The boot pack follows the code: the runtime, the storage, WebGL and the sound device start
  // as soon as the code is in, while the boot pack still arrives, instead of everything coming
  // in together at the end.
  var bootAsked = false;
  function fetchBoot() {
    if (bootAsked) return;
    bootAsked = true;
    list.forEach(function (p, i) { if (p.name === build.boot) fetchPack(i, 0); });
  }
  // The boot pack is asked for a little before the code's last byte, so that its first bytes
  // come in as the code's last ones do: the link does not stand idle for a round trip.
  var BOOT_AFTER = 0.8;

  // The code's bytes, counted as they arrive (the boot pack goes out once most are in).
  function counted(response) {
    if (!build.wasmSize || !response.body || !window.TransformStream) {
      fetchBoot();
      return response;
    }
    var loaded = 0;
    var counter = new TransformStream({
      transform: function (chunk, controller) {
        loaded += chunk.length;
        if (loaded >= BOOT_AFTER * build.wasmSize) fetchBoot();
        controller.enqueue(chunk);
      },
      flush: fetchBoot,
    });
    return new Response(response.body.pipeThrough(counter), {
      status: response.status,
      headers: { "Content-Type": response.headers.get("Content-Type") || "" },
    });
  }

  // The code compiles while it downloads, from the start of the page, beside the script's own
  // download: on a slow link the two would otherwise come one after the other.
  function compileCode() {
    function plain() {
      fetchBoot();
      return fetch(build.wasm, { credentials: "same-origin" })
        .then(function (r) {
          if (!r.ok) throw new Error("HTTP " + r.status);
          return r.arrayBuffer();
        })
        .then(function (bytes) {
          keep(build.wasm, bytes, "application/wasm");
          return WebAssembly.compile(bytes);
        });
    }
    if (!WebAssembly.compileStreaming) return plain();
    // A host that sends the code under another type cannot stream it; the bytes still compile.
    var code = fetch(build.wasm, { credentials: "same-origin" }).then(function (r) {
      if (!r.ok) fetchBoot();
      if (r.ok) keep(build.wasm, r.clone());
      return r.ok ? counted(r) : r;
    }, function (e) {
      fetchBoot();
      throw e;
    });
    return WebAssembly.compileStreaming(code).catch(plain);
  }
  var compiled = window.WebAssembly ? compileCode() : null;

  if (compiled) {
    compiled.then(function () { mark("code compiled"); }, function () {});
    M.instantiateWasm = function (imports, receive) {
      compiled
        .then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            mark("code instantiated");
            receive(instance, module);
          });
        })
        .catch(function (e) { failedStart("the game's code could not start", e); });
      return {};
    };
  }

  // Taps the game reads while a failed download waits for one.
  M.emberfeastTaps = 0;
  window.addEventListener("pointerdown", function () { M.emberfeastTaps++; }, true);

  var list = build.packs.map(function (p) {
    return { name: p.name, size: p.size, data: p.data, js: p.js, sha256: p.sha256, state: "out", fetches: 0 };
  });

  function report(i, kind, loaded, total) {
    if (runtimeUp && M._emberfeast_pack_event) M._emberfeast_pack_event(i, kind, loaded, total);
  }

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return ("0" + b.toString(16)).slice(-2); }).join("");
  }

  // A second attempt asks the network itself: a damaged copy in a cache would come back again.
  function address(path, attempt) {
    return attempt > 0 ? path + "?attempt=" + attempt : path;
  }

  // A download that brings nothing for this long has stalled: it fails and is tried again.
  var STALL_MS = 20000;

  function fetchBytes(i, attempt) {
    var p = list[i];
    var abort = window.AbortController ? new AbortController() : null;
    var timer = 0;
    function watch() {
      clearTimeout(timer);
      if (abort) timer = setTimeout(function () { abort.abort(); }, STALL_MS);
    }
    var options = attempt > 0 ? { cache: "no-store" } : {};
    if (abort) options.signal = abort.signal;
    watch();
    return fetch(address(p.data, attempt), options).then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), parts = [], loaded = 0;
      function more() {
        return reader.read().then(function (r) {
          watch();
          if (r.done) {
            var all = new Uint8Array(loaded), at = 0;
            parts.forEach(function (part) { all.set(part, at); at += part.length; });
            return all.buffer;
          }
          parts.push(r.value);
          loaded += r.value.length;
          report(i, PROGRESS, loaded, p.size);
          return more();
        });
      }
      return more();
    }).then(function (bytes) {
      clearTimeout(timer);
      return bytes;
    }, function (e) {
      clearTimeout(timer);
      throw e;
    });
  }

  function check(p, bytes) {
    if (!(window.crypto && crypto.subtle)) return Promise.resolve(bytes);  // not a secure page
    return crypto.subtle.digest("SHA-256", bytes).then(function (digest) {
      if (hex(digest) !== p.sha256) {
        var e = new Error("its bytes do not match its hash");
        e.damaged = true;
        throw e;
      }
      return bytes;
    });
  }

  // Every file the page fetches is kept for offline use as it arrives, under its plain address
  // in this build's cache (the service worker's), unless a copy is there already: so nothing the
  // page has is fetched again for the offline copy, whatever the host says about caching. A copy
  // fetched again after damaged bytes replaces the one kept.
  var CACHE = "emberfeast-" + build.id;
  var keeping = 0, refused = false;
  function keep(path, body, type, replace) {
    var store;
    try {
      store = window.caches;
    } catch (e) {}
    if (!store) return;  // not a secure page, or storage refused
    var url = new URL(path, location.href);
    url.search = url.hash = "";
    keeping++;
    store.open(CACHE).then(function (cache) {
      return (replace ? Promise.resolve(null) : cache.match(url.href)).then(function (hit) {
        var isResponse = body instanceof Response;
        if (hit) return isResponse && body.body ? body.body.cancel() : null;
        return cache.put(url.href, isResponse ? body : new Response(body, { headers: { "Content-Type": type } }));
      });
    }).catch(function (e) {
      if (!refused) console.warn("emberfeast: no offline copy of " + path + " and the rest (" + e.message + ")");
      refused = true;
    }).then(function () {
      keeping--;
      offlineWhenDone();
    });
  }
  keep("index.html", pageCopy, "text/html; charset=utf-8");
  pageCopy = null;

  // The tab's icon is asked for once the boot pack is in: before, its bytes would share the
  // link with the code and the boot pack, which the first picture waits for. The page fetches it
  // itself, so that it is kept with the rest.
  function showIcon() {
    var link = document.getElementById("icon");
    if (!link) return;
    var path = "icons/icon-192.png";
    if (!window.URL || !URL.createObjectURL) return (link.href = path);
    fetch(path).then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.blob();
    }).then(function (blob) {
      keep(path, blob, "image/png");
      link.href = URL.createObjectURL(blob);
    }, function () {});
  }

  function install(i) {
    var p = list[i];
    var bytes = p.bytes;
    M.getPreloadedPackage = function () { return bytes; };
    try {
      // Runs at once: the file packager's script unpacks the files into the game's file system.
      var s = document.createElement("script");
      s.text = p.script;
      document.head.appendChild(s);
      p.state = "in";
    } catch (e) {
      p.state = "out";
      console.warn("emberfeast: pack " + p.name + " could not be unpacked: " + e.message);
    }
    M.getPreloadedPackage = null;
    p.bytes = p.script = null;
    if (p.state === "in") {
      mark("pack " + p.name + " in");
      if (p.name === build.boot) showIcon();
      report(i, ARRIVED, p.size, p.size);
      offlineWhenDone();
    } else {
      report(i, FAILED, 0, 0);
    }
  }

  // Asked by the game (and at once for the boot pack); a pack on its way is not fetched twice.
  function fetchPack(i, attempt) {
    var p = list[i];
    if (!p) return;
    if (p.state === "in") return report(i, ARRIVED, p.size, p.size);
    if (p.state === "fetching") return;
    if (p.state === "fetched") return runtimeUp && install(i);
    p.state = "fetching";
    p.fetches++;
    Promise.all([
      fetchBytes(i, attempt).then(function (bytes) { return check(p, bytes); }),
      fetch(address(p.js, attempt), attempt > 0 ? { cache: "no-store" } : {}).then(function (r) {
        if (!r.ok) throw new Error("HTTP " + r.status + " for its script");
        return r.text();
      }),
    ]).then(
      function (got) {
        p.bytes = got[0];
        p.script = got[1];
        p.state = "fetched";
        keep(p.data, got[0].slice(0), "application/octet-stream", attempt > 0);
        keep(p.js, got[1], "text/javascript; charset=utf-8", attempt > 0);
        if (runtimeUp) install(i);
      },
      function (e) {
        p.state = "out";
        console.warn("emberfeast: pack " + p.name + " did not arrive (" + e.message + ")");
        report(i, FAILED, 0, 0);
      }
    );
  }

  M.emberfeastPacks = { list: list, fetch: fetchPack, useLanguage: useLanguage };

  // The language the game chose (once, at its start): its own packs join the list as
  // "lang/<tag>/<pack>", which the game takes for parts of <pack>, and are kept and made whole
  // offline as the others are; no other language's is ever fetched.
  var languageChosen = false;
  function useLanguage(tag) {
    if (languageChosen) return;
    languageChosen = true;
    ((build.languages && build.languages[tag]) || []).forEach(function (p) {
      list.push({ name: "lang/" + tag + "/" + p.name, size: p.size, data: p.data, js: p.js, sha256: p.sha256, state: "out", fetches: 0 });
    });
  }

  var prev = M.onRuntimeInitialized;
  M.onRuntimeInitialized = function () {
    runtimeUp = true;
    mark("runtime up");
    fetchBoot();
    list.forEach(function (p, i) { if (p.state === "fetched") install(i); });
    if (prev) prev();
  };

  // The service worker starts with the page: it keeps what passes through it once it has taken
  // the page over, and serves the kept files to the next load, with or without a network. Once the
  // page has all its packs (and has kept them), the worker fetches what else the page needs that
  // is not kept yet, and a newer build's worker, waiting, takes over.
  var registration = null;
  var completed = false;
  // The packs this page needs offline (all of the build's).
  function neededPacks() {
    return list.map(function (p) { return p.name; });
  }
  function allIn() {
    return list.every(function (p) { return p.state === "in"; });
  }
  function offlineWhenDone() {
    if (!registration || !allIn() || keeping > 0) return;
    if (!completed && registration.active) {
      completed = true;
      registration.active.postMessage({ type: "COMPLETE", packs: neededPacks() });
    }
    if (registration.waiting) registration.waiting.postMessage({ type: "SKIP_WAITING" });
  }

  if (!compiled) fetchBoot();
  // The code's script is fetched and run here rather than by a script tag, so that its text is
  // kept with the rest.
  fetch(build.js, { credentials: "same-origin" }).then(function (r) {
    if (!r.ok) throw new Error("HTTP " + r.status);
    return r.text();
  }).then(function (text) {
    keep(build.js, text, "text/javascript; charset=utf-8");
    var code = document.createElement("script");
    code.text = text;
    document.body.appendChild(code);
  }).catch(function (e) { failedStart("the game's script could not load", e); });

  // Asked for after the code and its script: the worker's own script is small, and comes behind them.
  function noOfflineCopy(e) {
    console.warn("emberfeast: no offline copy (" + e.message + ")");
  }
  try {
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js").then(function (r) {
        // A browser that blocks workers may hand back nothing instead of refusing.
        if (!r) return noOfflineCopy(new Error("service workers are blocked"));
        registration = r;
        r.addEventListener("updatefound", function () {
          var w = r.installing;
          if (w) w.addEventListener("statechange", offlineWhenDone);
        });
        var w = r.installing || r.waiting;
        if (w) w.addEventListener("statechange", offlineWhenDone);
        offlineWhenDone();
      }, noOfflineCopy);
    }
  } catch (e) {
    noOfflineCopy(e);  // some private windows refuse even to be asked
  }

  // The sound device opens while the code and the boot pack download (their requests are out):
  // on a slow phone that takes a tenth of a second, which would otherwise come between the
  // download and the first picture. The game's sound engine is handed this context when it
  // asks for its first one.
  (function () {
    var Native = window.AudioContext || window.webkitAudioContext;
    var early = null;
    try {
      early = Native ? new Native() : null;
    } catch (e) {
      return;  // the game asks again, and says what it finds
    }
    if (!early) return;
    function AudioContext(options) {
      if (early && options === undefined) {
        var context = early;
        early = null;
        return context;
      }
      if (early) early.close();
      early = null;
      return options === undefined ? new Native() : new Native(options);
    }
    AudioContext.prototype = Native.prototype;
    window.AudioContext = AudioContext;
  })();
})();
