#!/usr/bin/env bash
# The browser build's load times on a phone's link (median of three runs under Lighthouse's
# mobile profile): seconds to the first picture, to the menu and to every pack cached.
# Not a test: the seconds vary from machine to machine. Builds the page first (make web).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/index.html ] || make --no-print-directory web
node tests/web/bench-load.mjs --page build/web --runs "${RUNS:-3}" "$@"
