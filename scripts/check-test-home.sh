#!/usr/bin/env bash
# After a test run: the home folder the tests ran in (set up fresh by ctest) must still be
# empty, so no test reads or writes a player's files.
set -euo pipefail
home="$1"
if [ ! -d "$home" ]; then
    echo "check-test-home: $home is missing (did ctest run?)" >&2
    exit 1
fi
if [ -n "$(ls -A "$home")" ]; then
    echo "check-test-home: tests wrote into their home folder $home:" >&2
    find "$home" | head -20 >&2
    exit 1
fi
echo "check-test-home: the tests left their home folder empty"
