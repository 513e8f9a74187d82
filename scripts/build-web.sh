#!/usr/bin/env bash
# Builds the browser version into build/web with Debian's emscripten, and installs the browser
# checks' driver (tests/web/node_modules) from its lock file when it is missing or stale.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"

# Debian's emscripten finds its JavaScript tools through the system's node modules.
export NODE_PATH=/usr/share/nodejs

if [ ! -d tests/web/node_modules/playwright-core ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
  echo "setup: installing the browser checks' node packages"
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi

emcmake cmake -S web -B build/web-obj -DEMBERFEAST_WEB_ASSETS="$PWD/build/release/assets" \
  -DEMBERFEAST_WEB_OUT="$PWD/build/web" > /dev/null
cmake --build build/web-obj -j "$jobs"
echo "web: $(du -ch build/web/index.{html,js,wasm,data} | tail -1 | cut -f1) in build/web"
