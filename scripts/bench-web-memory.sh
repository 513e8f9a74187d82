#!/usr/bin/env bash
# Resident memory of the browser build over a limit page (a WebGL canvas of the same size and an
# AudioContext) at the menu, the restaurant, the garden grill, plating and after one and ten dishes,
# in Chromium's mobile emulation (make web first). Options pass on: --runs N, --ten 0 (leave out
# the ten dishes, about 12 minutes a run), --page DIR, --settle S.
set -euo pipefail
cd "$(dirname "$0")/.."
exec node tests/web/memory-bench.mjs --page build/web "$@"
