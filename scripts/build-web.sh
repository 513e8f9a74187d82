#!/usr/bin/env bash
# Builds the browser version into build/web with Debian's emscripten (scripts/setup.sh installs it),
# packing the release build's generated assets (the page's copy of them, in build/web-assets).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"

# Debian's emscripten finds its JavaScript tools through the system's node modules.
export NODE_PATH=/usr/share/nodejs

# The page's copy of the assets and the font, in fewer bytes (images quantised where they look
# the same, recompressed; the font cut to the labels' characters).
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
scripts/web-assets.sh --assets build/release/assets --font "$font" \
  --tool build/release/asset-tools/web/web_png --out build/web-assets --jobs "$jobs"

emcmake cmake -S web -B build/web-obj -DEMBERFEAST_WEB_ASSETS="$PWD/build/web-assets/assets" \
  -DEMBERFEAST_WEB_FONT="$font" -DEMBERFEAST_WEB_FONT_FILE="$PWD/build/web-assets/font.ttf" \
  -DEMBERFEAST_WEB_OUT="$PWD/build/web" > /dev/null
cmake --build build/web-obj -j "$jobs"

# Compressed copies beside every file, for hosts that send them as they are.
scripts/web-precompress.sh build/web "$jobs"
echo "web: $(du -ch build/web/index.{html,js,wasm,data} | tail -1 | cut -f1) in build/web" \
  "($(cat build/web/index.{html,js,wasm,data}.br | wc -c) bytes as brotli)"
