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
# each_bad RUNNER CASE...: each case "what|file text|expected message" must fail that way and
# leave no file behind for entry a.
each_bad() {
    local runner="$1" c what expect body
    shift
    for c in "$@"; do
        what="${c%%|*}"
        expect="${c##*|}"
        body="${c#*|}"
        body="${body%|*}"
        printf '%b\n' "$body" >"$work/bad.txt"
        rm -rf "$work/o" "$work/s"
        "$runner" "$work/bad.txt" "$work/o" "$work/s"
        [ "$status" != 0 ] || fail "$what: the run passed"
        [[ "$output" == *"$expect"* ]] || fail "$what: expected '$expect' in: $output"
        [ ! -e "$work/o/a.ogg" ] && [ ! -e "$work/s/a.hash" ] || fail "$what: left a file for the bad entry"
    done
}
each_bad run "${bad[@]}"

# A language's table: only the voice cues, each spoken with the table's voice and the entry's
# own variant and pace, and remade only when its own line changes.
cat >"$work/lm.txt" <<'M'
tick | effect | | synth 0.05 sine 1000 fade h 0 0.05 0.04
hello | voice | v=en-us+f3 s=150 | Hello there!
bye | voice | v=en-us+m3 s=150 max=1.5 | Bye bye!
M
cat >"$work/de.txt" <<'M'
# German
voice de
cue hello | Hello there! | Hallo du!
cue bye | Bye bye! | Tschüss!
word PLAY | SPIELEN
M
langrun() { # table out state
    output="$(bash "$gen" --out "$2" --state "$3" --jobs 2 --lang "$1" "$work/lm.txt" 2>&1)"
    status=$?
}
langrun "$work/de.txt" "$work/de" "$work/sde"
[ "$status" = 0 ] || fail "the language run failed: $output"
[[ "$output" == *"made 2 of 2"* ]] || fail "a language makes its two voice cues and no effect: $output"
[ -s "$work/de/hello.ogg" ] && [ -s "$work/de/bye.ogg" ] && [ ! -e "$work/de/tick.ogg" ] ||
    fail "the language's folder: $(ls "$work/de")"
# The same bytes as an entry that names the German voice itself.
printf 'hello | voice | v=de+f3 s=150 | Hallo du!\n' >"$work/dm.txt"
run "$work/dm.txt" "$work/dm" "$work/sdm"
cmp -s "$work/de/hello.ogg" "$work/dm/hello.ogg" ||
    fail "the cue was not spoken by the table's voice with the entry's variant and pace"
sed -i 's/| Tschüss!/| Tschüss, bis bald!/' "$work/de.txt"
langrun "$work/de.txt" "$work/de" "$work/sde"
[[ "$output" == *"made 1 of 2"* ]] || fail "only the changed cue should be made again: $output"

lbad=(
    "missing|voice de\ncue hello | Hello there! | Hallo!|no 'cue bye"
    "unknown|voice de\ncue hello | x | Hallo!\ncue bye | x | Tschüss!\ncue tick | x | Tick!|tick is no voice cue"
    "novoice|cue hello | x | Hallo!\ncue bye | x | Tschüss!|no 'voice NAME' line"
    "twice|voice de\ncue hello | x | Hallo!\ncue hello | x | Hi!\ncue bye | x | Tschüss!|given twice"
    "fields|voice de\ncue hello | Hallo!\ncue bye | x | Tschüss!|expected 'cue NAME"
    "line|voice de\nhello = Hallo|expected a voice, cue or word line"
    "too_long|voice de\ncue hello | x | Hallo!\ncue bye | x | Auf Wiedersehen, bis zum nächsten Mal, und vielen Dank für alles!|longer than 1.5s"
)
each_bad langrun "${lbad[@]}"

[ "$failures" = 0 ] && echo "generate.sh: all checks passed"
exit $((failures > 0))
