// A fault in the game's code (a trap, an abort, running out of memory, an uncaught exception)
// ends in a drawn picture instead of a frozen frame: the corn mascot and a round "start again"
// button, no words, so that a child knows what to do. A tap reloads the page; the settings are
// in the browser's storage and stay. The fault's text goes to the console and to the hosting
// page's hook (window.emberfeastPlatform.fault(text)), where it has one.
// Built into the game's script (emscripten's --pre-js).
(function () {
  "use strict";
  var M = Module;

  var PICTURE =
    '<svg viewBox="30 30 160 196" xmlns="http://www.w3.org/2000/svg" aria-hidden="true">' +
    // The mascot: a cob with its leaves, eyes shut, a small open mouth.
    '<path d="M70 210 C40 180 44 130 74 120 C70 160 84 190 100 214 Z" fill="#5fb53a" stroke="#2f6b1c" stroke-width="4"/>' +
    '<path d="M150 210 C178 180 174 130 146 120 C150 160 136 190 120 214 Z" fill="#5fb53a" stroke="#2f6b1c" stroke-width="4"/>' +
    '<rect x="72" y="40" width="76" height="170" rx="38" fill="#f7c531" stroke="#a4700a" stroke-width="4"/>' +
    '<g fill="#fbd84a" stroke="#d9a21b" stroke-width="2">' +
    '<circle cx="92" cy="150" r="7"/><circle cx="110" cy="156" r="7"/><circle cx="128" cy="150" r="7"/>' +
    '<circle cx="96" cy="172" r="7"/><circle cx="116" cy="178" r="7"/><circle cx="132" cy="170" r="7"/></g>' +
    '<path d="M88 96 Q96 104 104 96 M116 96 Q124 104 132 96" fill="none" stroke="#3a2414" stroke-width="4" stroke-linecap="round"/>' +
    '<ellipse cx="110" cy="122" rx="8" ry="6" fill="#e4572e" stroke="#3a2414" stroke-width="3"/>' +
    "</svg>";
  var BUTTON =
    '<svg viewBox="0 0 100 100" xmlns="http://www.w3.org/2000/svg" aria-hidden="true">' +
    '<circle cx="50" cy="50" r="46" fill="#f6a33a" stroke="#fbf1dc" stroke-width="6"/>' +
    '<path d="M70 36 A24 24 0 1 0 74 56" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round"/>' +
    '<path d="M60 22 L80 34 L62 46 Z" fill="#fff"/></svg>';
  var STYLE =
    "#fault{position:fixed;inset:0;z-index:6;display:flex;align-items:center;justify-content:center;gap:4vw;" +
    "background:#2b1a12;touch-action:none}#fault>svg{width:min(30vw,50vh);height:auto}" +
    "#fault button{width:min(26vw,36vh);height:min(26vw,36vh);padding:0;border:0;border-radius:50%;" +
    "background:none;cursor:pointer}#fault button svg{width:100%;height:100%}";

  var shown = false;

  function stopSound() {
    (M.emberfeastAudio || []).forEach(function (context) {
      try {
        context.suspend();
      } catch (e) {}
    });
  }

  function fault(text) {
    if (shown) return;
    shown = true;
    // Nothing of the game runs any more: its callbacks would find it broken.
    try {
      ABORT = true;
    } catch (e) {}
    stopSound();
    console.error("emberfeast: the game stopped: " + text);
    var host = window.emberfeastPlatform;
    if (host && typeof host.fault === "function") {
      try {
        host.fault(String(text));
      } catch (e) {}
    }
    var problem = document.getElementById("problem");
    if (problem) problem.style.display = "none";
    var style = document.createElement("style");
    style.textContent = STYLE;
    document.head.appendChild(style);
    var picture = document.createElement("div");
    picture.id = "fault";
    picture.innerHTML = PICTURE + '<button type="button" aria-label="Start again">' + BUTTON + "</button>";
    // Anywhere on the picture starts again: a child aims roughly.
    picture.addEventListener("click", function () { location.reload(); });
    document.body.appendChild(picture);
    picture.querySelector("button").focus();
  }

  // From the game's code: its script or its wasm.
  function fromGame(e) {
    if (e.error instanceof WebAssembly.RuntimeError) return true;
    var build = window.emberfeastBuild;
    var script = build && build.js ? build.js : "index.js";
    return typeof e.filename === "string" && e.filename.slice(-script.length) === script;
  }

  var onAbort = M.onAbort;
  M.onAbort = function (what) {
    fault("abort(" + what + ")");
    if (onAbort) onAbort(what);
  };
  // Called by the page's own error handler (shell.html): true when it was the game's fault.
  M.onPageError = function (e) {
    if (!fromGame(e)) return false;
    fault(e.error && e.error.stack ? e.error.stack : e.message);
    return true;
  };
  window.addEventListener("unhandledrejection", function (e) {
    if (e.reason instanceof WebAssembly.RuntimeError) fault(e.reason.stack || String(e.reason));
  });

  // The sound contexts the game opens, to be silenced after a fault.
  var Native = window.AudioContext;
  if (Native) {
    M.emberfeastAudio = [];
    var Counted = function (options) {
      var context = options === undefined ? new Native() : new Native(options);
      M.emberfeastAudio.push(context);
      return context;
    };
    Counted.prototype = Native.prototype;
    window.AudioContext = Counted;
  }
  M.emberfeastFault = fault;
})();
