#!/usr/bin/env bash
# Builds the fuzzers of tests/fuzz in the sanitizers' build and runs them.
#   scripts/fuzz.sh [--fresh] [--jobs N] [SECONDS [FUZZER...]]
# Each runs for SECONDS (600), N at a time (3). It goes on from the corpus of its last run, or with
# --fresh starts from its seeds alone. Each keeps its corpus, its log and what it finds in
# build/sanitize/fuzz/FUZZER. To try a find again:
#   QUILLON_FUZZER=zip build/sanitize/quillon-fuzz build/sanitize/fuzz/zip/crash-...
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
source "$root/scripts/setup.sh"

# What went wrong, from its first line, and where the input that did it was kept.
failure_report() {
    local log=$1 first
    local starts='^==[0-9]+==ERROR|runtime error:|^Expected that|^ALARM|libFuzzer: (timeout|out-of-memory)'
    first=$(grep -n -m 1 -E "$starts" "$log" | cut -d: -f1)
    sed -n "${first:-1},+24p" "$log"
    grep -E '^SUMMARY|Test unit written to' "$log" || true
}

# run_fuzzer PROGRAM SECONDS FRESH FUZZER
run_fuzzer() {
    local program=$1 seconds=$2 fresh=$3 name=$4 verdict=clean
    local run=${program%/*}/fuzz/$name
    local scratch  # In memory, as some fuzzers write a file for each input.
    scratch=$(mktemp -d -p /dev/shm)
    rm -rf "$run/outside"
    [[ $fresh == no ]] || rm -rf "$run/corpus"
    mkdir -p "$run"/{corpus,outside}
    # The data folder is in the scratch one. A write to a relative path or to the home is a find.
    (cd "$run/outside" && HOME=$PWD XDG_DATA_HOME=$PWD TMPDIR=$scratch \
        QUILLON_FUZZER=$name QUILLON_SEEDS=$run/corpus UBSAN_OPTIONS=print_stacktrace=1 \
        nice "$program" -max_total_time="$seconds" -max_len=8192 -timeout=20 -malloc_limit_mb=256 \
        -entropic_scale_per_exec_time=1 -print_final_stats=1 -artifact_prefix="$run/" \
        "$run/corpus" >"$run/log" 2>&1) || verdict="FAILED, see $run/log"
    rm -rf "$scratch"
    [[ -z $(ls -A "$run/outside") ]] || verdict="FAILED, wrote to $run/outside"
    local report
    report="$name: $(sed -n 's/^stat::number_of_executed_units: //p' "$run/log") inputs, $verdict"
    # At once, so that the report of one that failed stays whole among the lines of the others.
    if [[ $verdict == "FAILED, see"* ]]; then
        report+=$'\n'$(failure_report "$run/log")$'\n'
    fi
    echo "$report"
    [[ $verdict == clean ]]
}
export -f failure_report run_fuzzer

fresh=no
jobs=3
while [[ ${1-} == --* ]]; do
    case $1 in
        --fresh) fresh=yes ;;
        --jobs) jobs=$2 && shift ;;
        *) echo "unknown option $1" >&2 && exit 2 ;;
    esac
    shift
done
program=$root/build/sanitize/quillon-fuzz
seconds=${1-600}
install_missing_packages
build sanitize quillon-fuzz content
if (($# > 1)); then printf '%s\n' "${@:2}"; else "$program"; fi |
    xargs -P "$jobs" -n 1 bash -c 'run_fuzzer "$@"' - "$program" "$seconds" "$fresh"
