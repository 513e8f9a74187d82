#!/usr/bin/env bash
# Builds the browser version into build/web with Debian's emscripten (scripts/setup.sh installs it),
# packing the release build's generated assets (the page's copy of them, in build/web-assets) into
# one package per pack.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"

# Debian's emscripten finds its JavaScript tools through the system's node modules.
export NODE_PATH=/usr/share/nodejs

# The page's images are drawn again as plain PNG files of 32 bits: each small image then gets a
# palette of its own below, which an atlas page sharing one palette, or the ordered dithering of
# the 16-bit formats, would not (together about 0.7 MB more on the wire). Their index still names
# the 16-bit format chosen for each, as the JPEGs' does: the game dithers them as they go up. The
# other assets are the release build's.
rm -rf build/web-src && mkdir -p build/web-src/assets
build/release/asset-tools/images/image_generator --quiet --no-atlases --16bit-png-as-drawn --out build/web-gen/assets \
  --state build/web-gen/images.state
for entry in build/release/assets/*; do
  case "$(basename "$entry")" in gfx | lang) ;; *) cp -al "$entry" build/web-src/assets/ ;; esac
done
cp -al build/web-gen/assets/gfx build/web-src/assets/gfx
# A language's pictures are the page's drawing too; its voices are the release build's.
for lang in build/release/assets/lang/*/; do
  [ -d "$lang" ] || continue
  tag="$(basename "$lang")"
  mkdir -p "build/web-src/assets/lang/$tag"
  for entry in "$lang"*; do
    [ "$(basename "$entry")" = gfx ] || cp -al "$entry" "build/web-src/assets/lang/$tag/"
  done
  [ ! -d "build/web-gen/assets/lang/$tag/gfx" ] || cp -al "build/web-gen/assets/lang/$tag/gfx" "build/web-src/assets/lang/$tag/gfx"
done

# The page's copy of the assets and the font, in fewer bytes (images quantised where they look
# the same, recompressed; the font cut to the labels' characters).
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
scripts/web-assets.sh --assets build/web-src/assets --font "$font" \
  --tool build/release/asset-tools/web/web_png --out build/web-assets --jobs "$jobs" --lang assets/lang
# The PNGs go up in the 16-bit format chosen for them where their quantised copy keeps the bound
# there too (the game dithers them as they go up), else as 32-bit.
build/release/asset-tools/images/web_formats build/web-src/assets build/web-assets/assets

# The game's code: emscripten's index.html, .js and .wasm, in build/web-obj/page.
emcmake cmake -S web -B build/web-obj -DEMBERFEAST_WEB_OUT="$PWD/build/web-obj/page" > /dev/null
cmake --build build/web-obj -j "$jobs"

# The page in build/web: the assets in their packs (which pack each file goes in is the game's
# own listing), every file named after its content hash, the web app manifest and icons, and the
# service worker that keeps the build for offline use.
pack_page() {
  build/release/emberfeast-packs build/web-assets/assets > build/web-obj/packs.tsv
  node web/tools/pack-web.mjs --page build/web-obj/page --assets build/web-assets/assets \
    --plan build/web-obj/packs.tsv --font build/web-assets/font.ttf --font-at "$font" --out build/web
}
pack_page

# Compressed copies beside every file, for hosts that send them as they are.
scripts/web-precompress.sh build/web "$jobs"
echo "web: $(du -sh --exclude='*.br' --exclude='*.gz' build/web | cut -f1) in build/web" \
  "($(find build/web -name '*.br' -print0 | xargs -0 cat | wc -c) bytes as brotli where it is smaller)"
