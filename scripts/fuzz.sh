#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer (the `fuzz` preset: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer), all targets at once, each for a number of
# runs. `make test` does not fuzz: it replays the saved inputs.
#
#   scripts/fuzz.sh [--runs N] [--jobs J] [TARGET...]    default: 100000 runs of every target
#
# With --jobs, each target's runs are shared out among J processes (for a slow target).
# Each target starts from its committed seeds (fuzz/corpus/<target>), the generated assets it
# reads and its kept crash cases (fuzz/crashes/<target>); what it learns stays in
# build/fuzz/corpus/<target>. A crash is written to build/fuzz/crashes/<target>/ and fails the
# run: once mended, copy the case into fuzz/crashes/<target>/ so every build replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=100000
jobs=1
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs="${2:-}"; shift 2 ;;
    --jobs) jobs="${2:-}"; shift 2 ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: bad --runs '$runs' (want a number)" >&2; exit 2; }
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: bad --jobs '$jobs' (want a number)" >&2; exit 2; }
all=(skeleton_json atlas settings_file script_file command_line)
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for t in "${targets[@]}"; do
    [[ " ${all[*]} " == *" $t "* ]] || { echo "fuzz.sh: no target '$t' (${all[*]})" >&2; exit 2; }
done

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets skeletons -j "$(nproc)" >/dev/null

build=build/fuzz
assets() { # target -> the generated files it reads, one a line
    case "$1" in
    skeleton_json) ls "$build"/assets/spine/*.json ;;
    atlas) ls "$build"/assets/spine/*.atlas ;;
    esac
}

stamp="$build/logs/started"
mkdir -p "$build/logs" && touch "$stamp"
pids=()
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t" "$build/crashes/$t" "$build/logs"
    seeds=(fuzz/corpus/"$t")
    [ -d "fuzz/crashes/$t" ] && seeds+=("fuzz/crashes/$t")
    # Assets are copied in: libFuzzer takes folders, not files.
    for f in $(assets "$t"); do cp -f "$f" "$build/corpus/$t/"; done
    rm -rf "$build/logs/$t" && mkdir -p "$build/logs/$t"
    (
        export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        root="$PWD"
        parallel=()
        [ "$jobs" = 1 ] || parallel=(-jobs="$jobs" -workers="$jobs")
        # libFuzzer writes each job's log (fuzz-N.log) into the current folder.
        cd "$build/logs/$t"
        exec nice -n 10 "$root/$build/fuzz/fuzz_$t" -runs=$(((runs + jobs - 1) / jobs)) "${parallel[@]}" \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$root/$build/crashes/$t/" \
            "$root/$build/corpus/$t" "${seeds[@]/#/$root/}"
    ) >"$build/logs/$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
    # With jobs, the main log repeats what each job's own log says.
    logs=("$build/logs/$t.log")
    [ "$jobs" = 1 ] || logs=("$build/logs/$t"/fuzz-*.log)
    done_runs="$(cat "${logs[@]}" 2>/dev/null | grep -o 'Done [0-9]* runs' | grep -o '[0-9]*' |
        awk '{s += $1} END {print s + 0}')"
    crashes="$(find "$build/crashes/$t" -type f -newer "$stamp" | wc -l)"
    echo "fuzz: $t: $status, $done_runs runs, $crashes new crash case(s) in $build/crashes/$t, log $build/logs/$t.log"
done
exit "$failed"
