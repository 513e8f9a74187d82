#!/usr/bin/env bash
# QA runs of the real program (no --settings), each started in a home folder never used
# before: they leave it empty, whether the data folder comes from HOME or XDG_DATA_HOME.
#   fresh_home_test.sh EMBERFEAST WORK_FOLDER
set -uo pipefail
game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
failures=0

run() { # name args... : one headless run in a fresh home
    local name="$1"
    shift
    local home="$work/$name-home"
    mkdir -p "$home"
    local env=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$home")
    [[ "$name" == *-xdg ]] && env+=(XDG_DATA_HOME="$home/data")
    if ! "${env[@]}" "$game" --headless "$@" >"$work/$name.log" 2>&1; then
        echo "FAIL: $name: emberfeast $* failed (log $work/$name.log)"
        tail -5 "$work/$name.log"
        failures=$((failures + 1))
    fi
    if [ -n "$(ls -A "$home")" ]; then
        echo "FAIL: $name: emberfeast $* wrote into the home folder:"
        find "$home"
        failures=$((failures + 1))
    fi
}

# The monkey visits the settings screen and flips its switches.
run monkey --monkey 1500 --seed 5
run monkey-xdg --monkey 1500 --seed 6
run autoplay --autoplay 5 --seed 1
run soak --soak 30 --seed 2
run gallery --gallery "$work/gallery"

[ "$failures" = 0 ] && echo "fresh home: every QA run left its home folder empty"
exit $((failures > 0))
