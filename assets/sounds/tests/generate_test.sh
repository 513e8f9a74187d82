#!/usr/bin/env bash
# Checks generate.sh on small manifests: incremental, the same bytes on every run, stale
# files removed, and every kind of bad entry failing the run instead of passing silently.
set -uo pipefail

gen="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/generate.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

run() { # manifest out state -> output of the run; status in $status
    output="$(bash "$gen" --out "$2" --state "$3" --jobs 2 "$1" 2>&1)"
    status=$?
}

cat >"$work/m.txt" <<'M'
# a comment line; note names hold a "#"
tick | effect | | synth 0.05 sine 1000 fade h 0 0.05 0.04
hello | voice | v=en-us+f3 s=150 | Hello there!
loop | music | bpm=120 lead=pluck bass=sine | C5:2 F#5:2 ; C3:4 ; k-h-
M

run "$work/m.txt" "$work/a" "$work/sa"
[ "$status" = 0 ] || fail "first run failed: $output"
[[ "$output" == *"made 3 of 3"* ]] || fail "first run should make all three: $output"
for n in tick hello loop; do [ -s "$work/a/$n.ogg" ] || fail "no $n.ogg"; done
[ "$(soxi -s "$work/a/loop.ogg")" = $((4 * (44100 * 30 / 120))) ] || fail "the loop is not exactly its eighths long"
# Every sound is mono; speech is wideband (16 kHz) at a speech bitrate, at most 32 kbit/s.
for n in tick hello loop; do [ "$(soxi -c "$work/a/$n.ogg")" = 1 ] || fail "$n.ogg is not mono"; done
[ "$(soxi -r "$work/a/hello.ogg")" = 16000 ] || fail "the voice cue is at $(soxi -r "$work/a/hello.ogg") Hz"
# (the audio's own rate: the codec's headers are the same in every cue)
speech="$(ogginfo "$work/a/hello.ogg" | sed -n 's/.*Average bitrate: \([0-9.]*\) kb\/s.*/\1/p')"
awk -v r="${speech:-999}" 'BEGIN { exit !(r <= 32) }' || fail "the voice cue takes ${speech:-?} kbit/s, more than 32"

run "$work/m.txt" "$work/a" "$work/sa"
[[ "$output" == *"made 0 of 3"* ]] || fail "a second run should make nothing: $output"

run "$work/m.txt" "$work/b" "$work/sb"
for n in tick hello loop; do cmp -s "$work/a/$n.ogg" "$work/b/$n.ogg" || fail "$n.ogg differs between runs"; done

# From a home folder never used before, twice: the same bytes, and the home stays empty.
for n in 1 2; do
    mkdir -p "$work/home$n"
    output="$(env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u PULSE_SERVER HOME="$work/home$n" \
        bash "$gen" --out "$work/fresh$n" --state "$work/fresh-state$n" --jobs 2 "$work/m.txt" 2>&1)" ||
        fail "run from fresh home $n failed: $output"
    [ -z "$(ls -A "$work/home$n")" ] || fail "the run wrote into its home folder: $(find "$work/home$n")"
done
for n in tick hello loop; do
    cmp -s "$work/fresh1/$n.ogg" "$work/fresh2/$n.ogg" || fail "$n.ogg differs between runs from fresh homes"
    cmp -s "$work/a/$n.ogg" "$work/fresh1/$n.ogg" || fail "$n.ogg from a fresh home differs from the first run's"
done

sed -i 's/^tick | effect | | synth 0.05/tick | effect | | synth 0.06/; /^hello/d' "$work/m.txt"
run "$work/m.txt" "$work/a" "$work/sa"
[[ "$output" == *"made 1 of 2"* ]] || fail "only the changed entry should be made again: $output"
[ ! -e "$work/a/hello.ogg" ] || fail "the removed entry's file is still there"

[ "$(bash "$gen" --list "$work/m.txt" | tr '\n' ' ')" = "sfx/tick.ogg sfx/loop.ogg " ] || fail "--list"

# Each bad manifest must fail, name the problem, and leave no file for the bad entry.
bad=(
    "twice|a | effect | | synth 0.1 sine 440\na | effect | | synth 0.1 sine 550|defined twice"
    "kind|a | noise | | synth 0.1 sine 440|unknown kind"
    "empty|a | effect | ||no text or recipe"
    "name|a-b | effect | | synth 0.1 sine 440|bad name"
    "sox|a | effect | | synth 0.1 sine 440 nosucheffect|failed to make sfx/a.ogg"
    "lengths|a | music | | C5:2 ; C3:1 ;|but the bass"
    "drum|a | music | | C5:2 ; C3:2 ; kx|unknown drum"
    "too_long|a | voice | max=0.3 | A sentence far too long to say in a third of a second|longer than 0.3s"
)
for c in "${bad[@]}"; do
    what="${c%%|*}"
    expect="${c##*|}"
    body="${c#*|}"
    body="${body%|*}"
    printf '%b\n' "$body" >"$work/bad.txt"
    rm -rf "$work/o" "$work/s"
    run "$work/bad.txt" "$work/o" "$work/s"
    [ "$status" != 0 ] || fail "$what: the run passed"
    [[ "$output" == *"$expect"* ]] || fail "$what: expected '$expect' in: $output"
    [ ! -e "$work/o/a.ogg" ] && [ ! -e "$work/s/a.hash" ] || fail "$what: left a file for the bad entry"
done

[ "$failures" = 0 ] && echo "generate.sh: all checks passed"
exit $((failures > 0))
