#!/usr/bin/env bash
# Makes the browser build's copy of the generated assets and of the labels' font, in fewer bytes:
#   scripts/web-assets.sh --assets SRC --font FONT --tool WEB_PNG --out OUT [--jobs N] [--lang TABLES]
# OUT/assets mirrors SRC. Every PNG is palette-quantised (pngquant, to 256 colours or fewer,
# with and without dithering, the smallest kept) when the result stays within the bound
# `web_png compare` holds (per channel of the drawn colour and alpha: mean difference at most
# 1/255, largest at most 24/255), then recompressed losslessly (zopflipng); the rest of the
# files are copied as they are.
# OUT/quantised.txt lists the quantised images, one path a line. OUT/font.ttf is FONT cut down
# to the characters a label may show (Latin-1 and the common punctuation), and the letters the
# language tables in TABLES write beyond those, no more.
# Results are kept in OUT/cache by the source's contents, so only new or changed images cost
# time; a file is rewritten only when its bytes change.
set -euo pipefail
usage() {
    echo "usage: web-assets.sh --assets SRC --font FONT --tool WEB_PNG --out OUT [--jobs N] [--lang TABLES]" >&2
    exit 2
}
src="" font="" tool="" out="" jobs="$(nproc)" tables=""
while [ $# -gt 0 ]; do
    case "$1" in
    --assets) src="${2:-}" ;;
    --font) font="${2:-}" ;;
    --tool) tool="${2:-}" ;;
    --out) out="${2:-}" ;;
    --jobs) jobs="${2:-}" ;;
    --lang) tables="${2:-}" ;;
    *) usage ;;
    esac
    shift 2 || usage
done
[ -n "$src" ] && [ -n "$font" ] && [ -n "$tool" ] && [ -n "$out" ] || usage
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || usage
[ -d "$src" ] || { echo "web-assets: no folder $src" >&2; exit 1; }
[ -r "$font" ] || { echo "web-assets: cannot read the font $font" >&2; exit 1; }
[ -x "$tool" ] || { echo "web-assets: no program $tool (the release build makes it)" >&2; exit 1; }
src="$(cd "$src" && pwd)"
tool="$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")"
mkdir -p "$out/assets" "$out/cache"
out="$(cd "$out" && pwd)"

# A cached result stands for this script, the compare program's source and the tools' versions.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
recipe="$( (cat "${BASH_SOURCE[0]}" "$here/../assets/web/web_png.cpp"; pngquant --version) | sha256sum | cut -c1-16)"

make_png() { # tool source cache-file
    local tool="$1" source="$2" cached="$3" work kind=lossless candidate colours dither q passed
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' RETURN
    candidate="$source"
    # Fewer colours pack tighter; dithering hides banding but costs bytes, and either way of
    # mapping may hold the bound where the other misses it. The smallest that holds it wins;
    # where neither holds at some count, fewer colours will not either.
    for colours in 256 128 64 32 16 8 4; do
        passed=false
        for dither in --floyd=1 --nofs; do
            q="$work/q$colours$dither.png"
            pngquant "$dither" --speed 3 --strip --force --output "$q" "$colours" "$source" 2>/dev/null || continue
            "$tool" clear-transparent "$q"
            "$tool" compare "$source" "$q" >/dev/null || continue
            passed=true
            if [ "$(stat -c %s "$q")" -lt "$(stat -c %s "$candidate")" ]; then
                candidate="$q"
                kind=quantised
            fi
        done
        $passed || break
    done
    # (zopflipng takes no "--"; every path here is absolute.)
    zopflipng -y "$candidate" "$work/z.png" >/dev/null
    [ -s "$work/z.png" ] || { echo "web-assets: zopflipng made nothing of $source" >&2; return 1; }
    [ "$(stat -c %s "$work/z.png")" -lt "$(stat -c %s "$candidate")" ] || cp -f "$candidate" "$work/z.png"
    # The image last: a cached image always has its kind beside it.
    echo "$kind" >"$cached.kind"
    mv -f "$work/z.png" "$cached.png"
}
export -f make_png

# Copies FROM to TO unless TO already holds the same bytes (an unchanged file keeps its time).
put() { cmp -s -- "$1" "$2" || { mkdir -p "$(dirname "$2")" && cp -f -- "$1" "$2.tmp" && mv -f -- "$2.tmp" "$2"; }; }

todo="$(mktemp)"
list="$(mktemp)"
trap 'rm -f "$todo" "$list"' EXIT
declare -A key=() wanted=()
while IFS= read -r -d '' f; do
    rel="${f#"$src"/}"
    wanted[$rel]=1
    [[ "$rel" == *.png ]] || continue
    k="$(sha256sum <"$f" | cut -c1-32)-$recipe"
    key[$rel]="$k"
    [ -f "$out/cache/$k.png" ] || printf '%s\0%s\0' "$f" "$out/cache/$k" >>"$todo"
done < <(find "$src" -type f -print0)

if [ -s "$todo" ]; then
    echo "web-assets: recompressing $(($(tr -cd '\0' <"$todo" | wc -c) / 2)) images"
    xargs -0 -n 2 -P "$jobs" bash -c 'set -euo pipefail; make_png "$0" "$1" "$2"' "$tool" <"$todo"
fi

for rel in "${!wanted[@]}"; do
    if [ -n "${key[$rel]:-}" ]; then
        put "$out/cache/${key[$rel]}.png" "$out/assets/$rel"
        [ "$(cat "$out/cache/${key[$rel]}.kind")" = quantised ] && echo "$rel" >>"$list"
    else
        put "$src/$rel" "$out/assets/$rel"
    fi
done
LC_ALL=C sort "$list" >"$out/quantised.txt"

# Files whose source is gone, and cached results no image uses any more.
while IFS= read -r -d '' f; do
    rel="${f#"$out/assets"/}"
    [ -n "${wanted[$rel]:-}" ] || rm -f -- "$f"
done < <(find "$out/assets" -type f -print0)
find "$out/assets" -mindepth 1 -type d -empty -delete
declare -A used=()
for k in "${key[@]}"; do used[$k]=1; done
while IFS= read -r -d '' f; do
    k="$(basename "$f")"
    k="${k%.*}"
    [ -n "${used[$k]:-}" ] || rm -f -- "$f"
done < <(find "$out/cache" -type f -print0)

# The font, for what labels show: Latin-1 and the common punctuation (U+FFFD stands for bad
# text), and each letter beyond those that a language's table writes.
cut="U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+FFFD"
if [ -n "$tables" ]; then
    [ -d "$tables" ] || { echo "web-assets: no folder $tables" >&2; exit 1; }
    more="$(/usr/bin/python3 - "$tables" <<'PY'
import glob, os, sys, unicodedata
base = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | set(range(0x2010, 0x2028)) | set(range(0x2030, 0x203B))
used = set()
for table in sorted(glob.glob(os.path.join(sys.argv[1], "*.txt"))):
    for line in open(table, encoding="utf-8"):
        if line.startswith(("cue ", "word ")):
            # The language's own text: the last field (a cue's middle one is the English).
            used |= {ord(c) for c in unicodedata.normalize("NFC", line.rsplit("|", 1)[-1].strip())}
print(",".join("U+%04X" % c for c in sorted(used - base - {0x20AC, 0x2122, 0xFFFD})))
PY
)"
    [ -z "$more" ] || cut="$cut,$more"
fi
if [ ! -s "$out/font.ttf" ] || [ "$font" -nt "$out/font.ttf" ] || [ "${BASH_SOURCE[0]}" -nt "$out/font.ttf" ] ||
    [ "$(cat "$out/font.cut" 2>/dev/null)" != "$cut" ]; then
    # Debian's font tools live in the system's Python, whatever python3 is first on PATH.
    /usr/bin/python3 -m fontTools.subset "$font" --output-file="$out/font.ttf.tmp" --no-hinting \
        --unicodes="$cut" 2>/dev/null
    mv -f "$out/font.ttf.tmp" "$out/font.ttf"
    echo "$cut" >"$out/font.cut"
fi

echo "web-assets: $(wc -l <"$out/quantised.txt") of ${#key[@]} images quantised;" \
    "$(du -sb "$src" | cut -f1) bytes became $(du -sb "$out/assets" | cut -f1); the font $(stat -c %s "$font") bytes" \
    "became $(stat -c %s "$out/font.ttf")"
