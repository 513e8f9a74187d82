#!/usr/bin/env bash
# Checks the built voice cues of every language against the manifest:
#   languages_test.sh ASSETS MANIFEST LANG_FOLDER
# each language's lang/<tag>/sfx holds every voice cue of the manifest and nothing else, none
# lasts longer than its max= (the next cue follows it at a fixed time), and each table's
# English column is the manifest's text, so a cue reworded since it was translated shows.
set -uo pipefail
assets="$1" manifest="$2" tables="$3"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
trim() {
    local s="$1"
    s="${s#"${s%%[![:space:]]*}"}"
    printf '%s' "${s%"${s##*[![:space:]]}"}"
}

declare -A max=() english=()
while IFS='|' read -r name kind opts text; do
    name="$(trim "$name")"
    [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
    [ "$(trim "$kind")" = voice ] || continue
    m=0
    for w in $opts; do [ "${w%%=*}" = max ] && m="${w#max=}"; done
    max[$name]="$m" english[$name]="$(trim "$text")"
done <"$manifest"
[ "${#max[@]}" -ge 71 ] || fail "the manifest holds ${#max[@]} voice cues, fewer than 71"

languages=0
for table in "$tables"/*.txt; do
    tag="$(basename "$table" .txt)"
    [ "$tag" = names ] && continue
    languages=$((languages + 1))
    dir="$assets/lang/$tag/sfx"
    for name in "${!max[@]}"; do
        f="$dir/$name.ogg"
        if [ ! -s "$f" ]; then
            fail "$tag: no $name.ogg"
            continue
        fi
        d="$(soxi -D "$f")"
        [ "${max[$name]}" = 0 ] || awk -v d="$d" -v m="${max[$name]}" 'BEGIN { exit !(d <= m) }' ||
            fail "$tag: $name.ogg lasts ${d}s, longer than its ${max[$name]}s"
    done
    for f in "$dir"/*; do
        n="$(basename "$f" .ogg)"
        [ -n "${max[$n]:-}" ] || fail "$tag: $(basename "$f") is no voice cue of the manifest"
    done
    while IFS='|' read -r head en _; do
        [[ "$head" == "cue "* ]] || continue
        n="$(trim "${head#cue }")"
        [ "$(trim "$en")" = "${english[$n]:-}" ] ||
            fail "$tag: $n was translated from '$(trim "$en")', but the cue now says '${english[$n]:-}'"
    done <"$table"
done
# Ten languages: English at the plain paths and nine tables.
[ "$languages" = 9 ] || fail "$languages language tables, not 9"
[ "$failures" = 0 ] && echo "languages: every cue of $languages languages present and within its time"
