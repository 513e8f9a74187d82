#!/usr/bin/env bash
# The real game killed mid-write: starts it on the main menu with a script that flips the
# music switch over and over (every flip rewrites the settings file), kills it with SIGKILL
# at a random moment, and checks what is on disk: the settings file parses and holds one of
# the two values, and no temporary or moved-aside file is left (right after the kill, and
# after the next start, which clears what a killed writer left). Not part of `make test`.
#
#   scripts/settings-kill-loop.sh [--kills N] [--game PATH]     default: 1000 kills, release build
set -euo pipefail
cd "$(dirname "$0")/.."

kills=1000
game=build/release/emberfeast
while [ $# -gt 0 ]; do
    case "$1" in
    --kills) kills="${2:-}"; shift 2 ;;
    --game) game="${2:-}"; shift 2 ;;
    *) echo "settings-kill-loop.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ "$kills" =~ ^[1-9][0-9]*$ ]] || { echo "settings-kill-loop.sh: bad --kills '$kills'" >&2; exit 2; }
[ -x "$game" ] || { echo "settings-kill-loop.sh: no game at $game (make build)" >&2; exit 2; }

work="$(dirname "$game")/kill-loop"
rm -rf "$work"
mkdir -p "$work/settings" "$work/lib"
# A copy of the game and its library, so a rebuild meanwhile does not change the game under
# the loop.
cp "$game" "$work/emberfeast"
cp "$(dirname "$game")"/lib/*.so "$work/lib/"
game="$work/emberfeast"
export LD_LIBRARY_PATH="$work/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
settings="$work/settings/settings.json"
# The menu's music switch, flipped until the run is killed.
{
    echo "wait 3"
    for _ in $(seq 250); do
        echo "tap 124 588"
        echo "wait 0.05"
    done
} >"$work/flip.script"
printf '{"MUSIC": true}\n' >"$settings"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen HOME="$work/home" XDG_DATA_HOME="$work/home/data"
mkdir -p "$HOME"

# How long a whole run lasts (the shortest of three), so kills spread over all of it.
span_ms=0
for _ in 1 2 3; do
    start=$(date +%s%N)
    "$game" --headless --scene SceneMenu --script "$work/flip.script" --settings "$settings" >/dev/null 2>&1
    took=$((($(date +%s%N) - start) / 1000000))
    [ "$span_ms" != 0 ] && [ "$took" -ge "$span_ms" ] || span_ms=$took
done
echo "kill loop: a whole run takes ${span_ms} ms; killing $kills runs at random moments in it"

bad=0 temps=0 aside=0 ended=0 on=0 off=0
# Runs that ended before their moment came do not count as kills.
for ((i = 1; i <= kills; )); do
    "$game" --headless --scene SceneMenu --script "$work/flip.script" --settings "$settings" >/dev/null 2>&1 &
    pid=$!
    delay_ms=$(((RANDOM * 32768 + RANDOM) % (span_ms * 9 / 10 + 1)))
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    # 128 + 9: the kill, not the end of the script, stopped it.
    if [ "$status" != 137 ]; then
        ended=$((ended + 1))
        continue
    fi

    value="$(jq -c '.MUSIC' "$settings" 2>/dev/null)" || value=""
    case "$value" in
    true) on=$((on + 1)) ;;
    false) off=$((off + 1)) ;;
    *)
        bad=$((bad + 1))
        echo "kill $i (after ${delay_ms} ms): the settings file does not hold the switch:" >&2
        head -c 200 "$settings" >&2 || true
        echo >&2
        cp -f "$settings" "$work/bad-$i.json" 2>/dev/null || true
        printf '{"MUSIC": true}\n' >"$settings"
        ;;
    esac
    # What this run left; earlier runs' leftovers are the next start's to clear.
    if [ -e "$settings.tmp-$pid" ]; then
        temps=$((temps + 1))
        echo "kill $i (after ${delay_ms} ms): left $settings.tmp-$pid" >&2
    fi
    if compgen -G "$settings.corrupt-*" >/dev/null; then
        aside=$((aside + 1))
        echo "kill $i (after ${delay_ms} ms): a settings file was moved aside" >&2
        rm -f "$settings".corrupt-*
    fi
    i=$((i + 1))
done

# One more start, run to its end: it clears every temporary file killed runs left.
printf 'wait 3\ntap 124 588\nwait 0.1\n' >"$work/once.script"
"$game" --headless --scene SceneMenu --script "$work/once.script" --settings "$settings" >/dev/null 2>&1
after="$(find "$work/settings" -mindepth 1 ! -name settings.json | wc -l)"
jq -e '.MUSIC | type == "boolean"' "$settings" >/dev/null || bad=$((bad + 1))

echo "kill loop: $kills kills (and $ended runs that ended before their moment), MUSIC on $on / off $off after a kill;" \
    "$bad settings files without the switch, $aside moved aside; $temps kills left a temporary file," \
    "$after file(s) besides settings.json after the next start"
[ "$bad" = 0 ] && [ "$aside" = 0 ] && [ "$after" = 0 ]
