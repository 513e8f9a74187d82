#!/usr/bin/env bash
# The language chosen as the desktop's locale says, or as --lang says, on whole runs of the
# program over an asset folder with languages.
#   language_test.sh EMBERFEAST ASSETS WORK_FOLDER
set -uo pipefail
game="$1"
export EMBERFEAST_ASSETS="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# No locale of the caller's: each run names its own. The settings stay in the work folder, away
# from the home folder.
plain=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG)

# The locale alone chooses Indonesian: the trace names the cue the game asked for, and the
# language of the file that played.
"${plain[@]}" LANG=id_ID.UTF-8 "$game" --settings "$work/settings.json" --headless --scene SceneMenu5SosisBBQStep1 --seconds 4 \
    --trace "$work/id.jsonl" >"$work/id.log" 2>&1 || fail "the run under LANG=id_ID.UTF-8 failed"
grep -q '"ev":"sfx","name":"sfx/menu5_step1.ogg",.*"lang":"id"' "$work/id.jsonl" ||
    fail "LANG=id_ID.UTF-8 did not play the Indonesian sfx/menu5_step1.ogg: $(grep menu5_step1 "$work/id.jsonl")"
# gettext's order: LC_ALL over LANG, LANGUAGE first, C ignoring LANGUAGE.
# Portugal's Portuguese takes Brazil's where the build has it.
brazil=""
[ -d "$EMBERFEAST_ASSETS/lang/pt-BR" ] && brazil=pt-BR
for case in "LANG=C.UTF-8:" "LC_ALL=de_DE.UTF-8 LANG=id_ID.UTF-8:de" "LANGUAGE=de:id LANG=fr_FR.UTF-8:de" \
    "LANGUAGE=id LANG=C:" "LANG=ja_JP.UTF-8:" "LANG=pt_PT.UTF-8:$brazil"; do
    vars="${case%:*}"
    want="${case##*:}"
    # shellcheck disable=SC2086
    "${plain[@]}" $vars "$game" --settings "$work/settings.json" --headless --scene SceneMenu5SosisBBQStep1 --seconds 4 \
        --trace "$work/case.jsonl" >/dev/null 2>&1 || fail "the run under $vars failed"
    got=$(grep -o '"name":"sfx/menu5_step1.ogg",[^}]*' "$work/case.jsonl" | grep -o '"lang":"[^"]*"' | head -1)
    [ "$got" = "${want:+\"lang\":\"$want\"}" ] || fail "under $vars: want language '${want:-default}', got '$got'"
done

# The dish served in German has the same events as in English, the language aside.
for lang in en de; do
    "${plain[@]}" LANG=id_ID.UTF-8 "$game" --settings "$work/settings.json" --headless --lang "$lang" --autoplay 5 --seed 1 \
        --trace "$work/$lang.jsonl" >"$work/$lang.log" 2>&1 || fail "--lang $lang --autoplay 5 failed"
done
grep -q '"lang":"de"' "$work/de.jsonl" || fail "--lang de played no German file"
grep -q '"lang":' "$work/en.jsonl" && fail "--lang en played a language's file"
if ! diff <(sed 's/,"lang":"de"//' "$work/de.jsonl") "$work/en.jsonl" >"$work/de-en.diff"; then
    fail "--lang de --autoplay 5 differs from English beyond the language (see $work/de-en.diff)"
fi
grep -q "served 1 of 1 dish" "$work/de.log" || fail "--lang de did not serve the dish"

# A well-formed tag the build lacks falls back to the default with one line; a malformed one
# is a bad option.
"${plain[@]}" "$game" --settings "$work/settings.json" --headless --lang ja --seconds 1 --trace "$work/ja.jsonl" >"$work/ja.log" 2>&1 ||
    fail "--lang ja did not run"
[ "$(grep -c 'no language ja' "$work/ja.log")" = 1 ] || fail "--lang ja: want one line saying so: $(cat "$work/ja.log")"
grep -q '"lang":' "$work/ja.jsonl" && fail "--lang ja played a language's file"
for bad in ../id id/.. pt_BR "" x; do
    "${plain[@]}" "$game" --settings "$work/settings.json" --headless --lang "$bad" --seconds 1 >"$work/bad.log" 2>&1
    code=$?
    [ "$code" = 2 ] || fail "--lang '$bad' exited $code, want 2"
done
grep -q "bad --lang 'x'" "$work/bad.log" || fail "a malformed --lang is not named: $(cat "$work/bad.log")"

[ "$failures" = 0 ] && echo "language checks passed"
exit $((failures > 0))
