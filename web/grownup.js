// The grown-up's check before anything leaves the game: a panel over the game (which waits as
// in the background meanwhile) asks for a number written in words to be typed as digits, on its
// own keypad or the keyboard. A child who cannot read yet cannot pass it; a grown-up passes it
// in a few seconds. Passed, the link opens; closed or failed, the game goes on where it was.
// Built into the game's script (emscripten's --pre-js).
(function () {
  "use strict";
  var M = Module;
  var ONES = ["", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
  var TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"];

  var STYLE =
    "#grownup{position:fixed;inset:0;z-index:5;display:flex;align-items:center;justify-content:center;" +
    "background:rgba(20,10,5,.72);touch-action:none;font:20px/1.3 sans-serif;color:#3a2414}" +
    "#grownup .card{position:relative;background:#fbf1dc;border:4px solid #d35400;border-radius:18px;" +
    "padding:18px 22px;max-width:92vw;max-height:96vh;box-sizing:border-box;text-align:center;overflow:auto}" +
    "#grownup h2{margin:0 40px 6px;font-size:22px}#grownup p{margin:4px 0 10px}" +
    "#grownup .typed{font:bold 30px monospace;letter-spacing:10px;min-height:38px;margin-bottom:8px}" +
    "#grownup .keys{display:grid;grid-template-columns:repeat(5,56px);gap:8px;justify-content:center}" +
    "#grownup button{font:bold 24px sans-serif;min-width:48px;min-height:48px;border-radius:12px;" +
    "border:2px solid #a4420a;background:#fff;color:#3a2414;touch-action:manipulation}" +
    "#grownup .close{position:absolute;top:8px;right:8px;border-radius:50%;width:48px;height:48px;padding:0}";

  var panel = null, typed = "", wanted = 0, onPass = null, lastFocus = null;

  function words(n) {
    var t = Math.floor(n / 10), o = n % 10;
    return TENS[t] + (o ? "-" + ONES[o] : "");
  }

  // Two digits, neither a zero (no "twenty": both digits must be read from the words).
  function pick() {
    var random = crypto.getRandomValues(new Uint32Array(2));
    return (2 + (random[0] % 8)) * 10 + 1 + (random[1] % 9);
  }

  function build() {
    var style = document.createElement("style");
    style.textContent = STYLE;
    document.head.appendChild(style);
    panel = document.createElement("div");
    panel.id = "grownup";
    panel.style.display = "none";
    panel.setAttribute("role", "dialog");
    panel.setAttribute("aria-modal", "true");
    panel.setAttribute("aria-labelledby", "grownup-title");
    panel.innerHTML =
      '<div class="card"><button type="button" class="close" aria-label="Close">\u2715</button>' +
      '<h2 id="grownup-title">For grown-ups</h2>' +
      '<p>To leave the game, type <b class="number"></b> in digits.</p>' +
      '<div class="typed" aria-live="polite"></div><div class="keys"></div></div>';
    var keys = panel.querySelector(".keys");
    [1, 2, 3, 4, 5, 6, 7, 8, 9, 0].forEach(function (d) {
      var b = document.createElement("button");
      b.type = "button";
      b.textContent = String(d);
      b.dataset.digit = String(d);
      keys.appendChild(b);
    });
    panel.addEventListener("click", function (e) {
      var b = e.target.closest && e.target.closest("button");
      if (!b) return;
      if (b.classList.contains("close")) finish(false);
      else if (b.dataset.digit) digit(b.dataset.digit);
    });
    document.addEventListener("keydown", function (e) {
      if (!isOpen()) return;
      e.stopPropagation();
      if (/^[0-9]$/.test(e.key)) digit(e.key);
      else if (e.key === "Escape") finish(false);
      else if (e.key === "Backspace") show(typed.slice(0, -1));
      else return;
      e.preventDefault();
    }, true);
    document.body.appendChild(panel);
  }

  function isOpen() { return !!panel && panel.style.display !== "none"; }

  function show(text) {
    typed = text;
    panel.querySelector(".typed").textContent = (typed + "__").slice(0, 2);
  }

  function digit(d) {
    show(typed + d);
    if (typed.length < 2) return;
    finish(Number(typed) === wanted);
  }

  // Passed: the link opens in this same tap, as browsers allow new tabs only from one.
  function finish(passed) {
    var pass = onPass;
    onPass = null;
    panel.style.display = "none";
    if (lastFocus && lastFocus.focus) lastFocus.focus();
    if (M._emberfeast_platform_panel) M._emberfeast_platform_panel(0);
    if (passed && pass) pass();
  }

  M.grownUpCheck = {
    // One check at a time: a second link asked for while one is open replaces the first.
    ask: function (passed) {
      if (!panel) build();
      onPass = passed;
      if (isOpen()) return;
      wanted = pick();
      panel.querySelector(".number").textContent = words(wanted);
      show("");
      lastFocus = document.activeElement;
      panel.style.display = "flex";
      panel.querySelector(".close").focus();
      // After the game's frame that asked: the host holds the game from the next one.
      Promise.resolve().then(function () {
        if (isOpen() && M._emberfeast_platform_panel) M._emberfeast_platform_panel(1);
      });
    },
    isOpen: isOpen,
  };
})();
