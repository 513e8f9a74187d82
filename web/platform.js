// The page's side of the platform's calls. On a phone the Java side answers the game's calls;
// on the page every one of them comes here (engine/platform/web/PagePlatform) as
// Module.emberfeastPlatform.call(method, args, returns):
// - links out (rate, more apps, mail, the social pages, showUrl, openOtherApps) open in a new
//   tab only once a grown-up has passed the check drawn over the paused game; the addresses
//   come from the build's links.json, and one left empty makes its button do nothing;
// - isTablet answers from the screen: its shorter side at least 600 CSS pixels;
// - everything else (advertising, analytics, toasts, sharing...) goes to the method of the same
//   name on window.emberfeastPlatform, which a hosting page may set before the game's script,
//   and its answer comes back to the game; without one nothing happens and nothing is sent.
// Built into the game's script (emscripten's --pre-js), so `Module` is the game's.
(function () {
  "use strict";
  var M = Module;

  // The call, and the key of its address in links.json.
  var LINKS = {
    showRate: "rate",
    showMore: "more",
    showMail: "mail",
    showFacebook: "facebook",
    showTwitter: "twitter",
    showGooglePlus: "googlePlus",
    showInstagram: "instagram",
    openOtherApps: "otherApp",
    showUrl: null,
  };
  var TABLET_SIDE = 600;

  var told = {};
  function warnOnce(key, text) {
    if (told[key]) return;
    told[key] = true;
    console.warn("emberfeast: " + text);
  }

  // links.json arrives once, asked for at the game's first call (after the first picture);
  // a link asked for before it is in waits for it.
  var links = null;
  var linksAsked = null;
  var linksTried = false;
  function loadLinks() {
    linksTried = true;
    if (!linksAsked)
      linksAsked = fetch("links.json", { credentials: "same-origin" })
        .then(function (r) {
          if (!r.ok) throw new Error("HTTP " + r.status);
          return r.json();
        })
        .then(
          function (data) {
            links = data && typeof data === "object" ? data : {};
          },
          function (e) {
            linksAsked = null;  // asked again at the next link
            warnOnce("links", "links.json could not be read (" + e.message + "); the links wait for it");
          }
        );
    return linksAsked;
  }

  // Only web and mail addresses leave the game: nothing a file or the game's text holds can run
  // script on the page or open another app.
  function safeAddress(text) {
    if (typeof text !== "string" || !text) return "";
    if (/^[^:\/?#\s]+@[^@\s]+$/.test(text)) text = "mailto:" + text;
    try {
      var url = new URL(text, location.href);
      return /^(https?|mailto):$/.test(url.protocol) ? url.href : "";
    } catch (e) {
      return "";
    }
  }

  function linkAddress(method, args) {
    if (method === "showUrl") return { address: safeAddress(args[0]), what: "the address " + JSON.stringify(args[0]) };
    var key = LINKS[method];
    var value = links && typeof links[key] === "string" ? links[key] : "";
    if (method === "openOtherApps")
      value = value ? value.split("{id}").join(encodeURIComponent(String(args[0] || ""))) : "";
    return { address: safeAddress(value), what: "links.json's \"" + key + "\"" };
  }

  function openLink(method, args) {
    var go = function () {
      var link = linkAddress(method, args);
      if (!link.address) return warnOnce("link:" + method, method + " does nothing: " + link.what + " is empty or not a web or mail address");
      M.grownUpCheck.ask(function () {
        // A new tab for mail too: a mail address the browser cannot hand on would otherwise
        // replace the game with an error page.
        M.emberfeastPlatform.lastOpened = link.address;
        window.open(link.address, "_blank", "noopener");
      });
    };
    if (links || method === "showUrl") return go();
    var asked = loadLinks();
    if (asked) asked.then(function () { if (links) go(); });
  }

  function isTablet() {
    var s = window.screen || {};
    var side = Math.min(s.width || window.innerWidth, s.height || window.innerHeight);
    return side >= TABLET_SIDE;
  }

  // What the page does for a call the hosting page does not take.
  var volume = 1;
  var DEFAULTS = {
    isTablet: isTablet,
    setVolume: function (v) { volume = Number(v) || 0; },
    getVolume: function () { return volume; },
    restartApp: function () { location.reload(); },
  };

  function asAnswer(value, returns) {
    switch (returns) {
      case "bool":
        return (typeof value === "boolean" || typeof value === "number") && value ? "1" : "0";
      case "int":
        return String(typeof value === "number" && isFinite(value) ? Math.trunc(value) : 0);
      case "float":
        return String(typeof value === "number" && isFinite(value) ? value : 0);
      case "string":
        return typeof value === "string" ? value : "";
      default:
        return "";
    }
  }

  // The hosting page's method of that name, given the call's arguments; what it throws stays
  // out of the game.
  function toHost(method, args) {
    var host = window.emberfeastPlatform;
    if (!host || typeof host[method] !== "function") return { taken: false };
    try {
      return { taken: true, value: host[method].apply(host, args) };
    } catch (e) {
      warnOnce("host:" + method, "emberfeastPlatform." + method + " threw: " + (e && e.message));
      return { taken: true, value: undefined };
    }
  }

  function call(method, args, returns) {
    // Asked for once with the game's first call; after a failure only a link asks again.
    if (!linksTried) loadLinks();
    if (Object.prototype.hasOwnProperty.call(LINKS, method)) {
      openLink(method, args);
      return "";
    }
    if (method === "isTablet") return asAnswer(isTablet(), returns);
    var got = toHost(method, args);
    if (!got.taken && DEFAULTS[method]) got.value = DEFAULTS[method].apply(null, args);
    return asAnswer(got.value, returns);
  }

  M.emberfeastPlatform = { call: call, isTablet: isTablet, lastOpened: null };

  // The hosting page tells the game the banner's state as the Java side does.
  window.emberfeastGame = {
    onBannerAdsLoaded: function () { if (M._Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsLoaded) M._Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsLoaded(0, 0); },
    onBannerAdsFailedToLoad: function () { if (M._Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsFailedToLoad) M._Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(0, 0); },
  };
})();
