#!/usr/bin/env bash
# Runs every benchmark program of a build preset (default: release), headless.
# usage: scripts/bench.sh [preset] [extra benchmark flags...]
# BENCH_DIR=<build dir> runs another build tree's programs instead.
set -euo pipefail
preset="${1:-release}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BENCH_DIR:-$root/build/${preset}}/bench"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
status=0
found=0
for b in "$dir"/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  # The game's own log lines go to stderr too: leave them out, keep any other message.
  "$b" --benchmark_min_time=0.2 "$@" 2> >(grep -v '^\[\(debug\|info\|warning\)\]' >&2) || status=1
done
if [ "$found" = 0 ]; then
  echo "no benchmark programs in $dir (build first: make build)" >&2
  exit 1
fi
exit $status
