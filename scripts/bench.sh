#!/usr/bin/env bash
# Runs every benchmark program of a build preset (default: release).
set -euo pipefail
preset="${1:-release}"
dir="$(dirname "$0")/../build/${preset}/bench"
status=0
for b in "$dir"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
exit $status
