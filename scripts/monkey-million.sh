#!/usr/bin/env bash
# A million monkey inputs under AddressSanitizer and UndefinedBehaviorSanitizer: the asan
# build's game runs the monkey over every built scene in chunks, each with its own seed,
# several at once. Prints each chunk's summary and the totals; fails on any invariant
# failure or sanitizer report. Not part of `make test`.
#
#   scripts/monkey-million.sh [--inputs N] [--chunk C] [--jobs J] [--first-seed S]
#       defaults: 1000000 inputs in chunks of 50000, half the cores, seeds from 1001
set -euo pipefail
cd "$(dirname "$0")/.."

inputs=1000000
chunk=50000
jobs=$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))
first=1001
while [ $# -gt 0 ]; do
    case "$1" in
    --inputs) inputs="${2:-}"; shift 2 ;;
    --chunk) chunk="${2:-}"; shift 2 ;;
    --jobs) jobs="${2:-}"; shift 2 ;;
    --first-seed) first="${2:-}"; shift 2 ;;
    *) echo "monkey-million.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
for v in "$inputs" "$chunk" "$jobs" "$first"; do
    [[ "$v" =~ ^[1-9][0-9]*$ ]] || { echo "monkey-million.sh: bad number '$v'" >&2; exit 2; }
done

scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" >/dev/null
game=build/asan/emberfeast
work=build/asan/monkey-million
rm -rf "$work"
mkdir -p "$work/home"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen HOME="$PWD/$work/home" XDG_DATA_HOME="$PWD/$work/home/data"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The built scenes, as the game lists them for a scene it does not know.
scenes="$("$game" --headless --scene '?' 2>&1 | sed -n 's/.*(scenes: \(.*\))$/\1/p' || true)"
count=$(tr ',' '\n' <<<"$scenes" | grep -c .)
chunks=$(((inputs + chunk - 1) / chunk))
echo "monkey: $inputs inputs in $chunks chunks of $chunk, $jobs at once, on commit $(git rev-parse --short HEAD)"
echo "monkey: $count built scenes: $scenes"

run_chunk() { # index
    local seed=$((first + $1)) n=$chunk
    [ $((($1 + 1) * chunk)) -le "$inputs" ] || n=$((inputs - $1 * chunk))
    if nice -n 5 "$game" --headless --monkey "$n" --seed "$seed" >"$work/chunk-$seed.log" 2>&1; then
        echo "ok $seed $(grep '^monkey:' "$work/chunk-$seed.log")"
    else
        echo "FAILED $seed (log $work/chunk-$seed.log) $(grep '^monkey:' "$work/chunk-$seed.log" || true)"
    fi
}
export -f run_chunk
export first chunk inputs game work
seq 0 $((chunks - 1)) | xargs -P "$jobs" -I{} bash -c 'run_chunk {}' | tee "$work/summary.txt"

done_inputs=$(sed -n 's/.*monkey: \([0-9]*\) inputs.*/\1/p' "$work/summary.txt" | awk '{s += $1} END {print s + 0}')
failures=$(sed -n 's/.* \([0-9]*\) invariant failures.*/\1/p' "$work/summary.txt" | awk '{s += $1} END {print s + 0}')
failed=$(grep -c '^FAILED' "$work/summary.txt" || true)
visited=$(sed -n 's/.* \([0-9]*\) scenes visited.*/\1/p' "$work/summary.txt" | sort -n | head -1)
echo "monkey: $done_inputs inputs over $count built scenes (each chunk visited at least ${visited:-0}), $failures" \
    "invariant failures, $failed chunk(s) failed (a failure or a sanitizer report)"
[ "$failed" = 0 ] && [ "$failures" = 0 ] && [ "$done_inputs" = "$inputs" ]
