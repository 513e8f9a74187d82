#!/usr/bin/env bash
# Writes NAME.br (brotli) and NAME.gz (gzip) beside every file of the browser build that
# compresses, so a static host sends them as they are instead of compressing on each request.
#   scripts/web-precompress.sh DIR [JOBS]
# A variant is made again only when its file is newer; a variant that would not be smaller
# than its file is not kept (the host then sends the file itself), and variants whose file is
# gone are removed.
set -euo pipefail
dir="${1:?usage: web-precompress.sh DIR [JOBS]}"
jobs="${2:-$(nproc)}"
[ -d "$dir" ] || { echo "web-precompress: no folder $dir" >&2; exit 1; }

# Past this size the slowest settings take minutes and win about one per cent.
large=$((2 * 1024 * 1024))

compress_one() { # file large
    local f="$1" large="$2" size tmp
    size="$(stat -c %s "$f")"
    for ext in br gz; do
        [ "$f.$ext" -nt "$f" ] && continue
        tmp="$f.$ext.tmp$$"
        if [ "$ext" = br ]; then
            # A window of 16 MB, the largest every browser decodes.
            if [ "$size" -le "$large" ]; then brotli -q 11 -w 24 -c -- "$f" >"$tmp"; else brotli -q 9 -w 24 -c -- "$f" >"$tmp"; fi
        else
            if [ "$size" -le "$large" ]; then zopfli -c -- "$f" >"$tmp"; else gzip -9 -n -c -- "$f" >"$tmp"; fi
        fi
        if [ "$(stat -c %s "$tmp")" -lt "$size" ]; then
            mv -f "$tmp" "$f.$ext"
        else
            rm -f "$tmp" "$f.$ext"
        fi
    done
}
export -f compress_one

# Stale variants (and what an interrupted run left) first: content-hashed names leave old ones behind.
find "$dir" -type f \( -name '*.br' -o -name '*.gz' \) -print0 |
    while IFS= read -r -d '' v; do [ -e "${v%.*}" ] || rm -f "$v"; done
find "$dir" -type f \( -name '*.br.tmp*' -o -name '*.gz.tmp*' \) -delete

# Already-compressed formats gain nothing.
find "$dir" -type f ! -name '*.br' ! -name '*.gz' ! -iname '*.png' ! -iname '*.jpg' ! -iname '*.jpeg' \
    ! -iname '*.webp' ! -iname '*.ogg' ! -iname '*.mp3' ! -iname '*.woff2' ! -iname '*.zip' -print0 |
    xargs -0 -r -P "$jobs" -I{} bash -c 'set -euo pipefail; compress_one "$1" "$2"' _ {} "$large"
