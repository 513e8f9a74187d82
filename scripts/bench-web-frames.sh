#!/usr/bin/env bash
# Frame-interval medians and 95th percentiles of the browser build in its busiest scenes, under
# Chromium's mobile emulation with the CPU slowed down 4x (make web first). Options pass on:
# --runs N, --slowdown F, --page DIR, --compositor gpu|software.
set -euo pipefail
cd "$(dirname "$0")/.."
exec node tests/web/frame-bench.mjs --page build/web "$@"
