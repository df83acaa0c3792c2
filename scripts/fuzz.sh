#!/usr/bin/env bash
# Builds the fuzzers of tests/fuzz and runs them, three at a time.
#   scripts/fuzz.sh [SECONDS [FUZZER...]]
# Each keeps its corpus, its log and what it finds in build/fuzz/runs/FUZZER. To try a find again:
#   QUILLON_FUZZER=zip build/fuzz/quillon-fuzz build/fuzz/runs/zip/crash-...
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
source "$root/scripts/setup.sh"

# run_fuzzer PROGRAM SECONDS FUZZER
run_fuzzer() {
    local program=$1 seconds=$2 name=$3 verdict=clean
    local run=${program%/*}/runs/$name
    local scratch  # In memory, as some fuzzers write a file for each input.
    scratch=$(mktemp -d -p /dev/shm)
    rm -rf "$run/outside"
    mkdir -p "$run"/{corpus,outside}
    # The data folder is in the scratch one. A write to a relative path or to the home is a find.
    (cd "$run/outside" && HOME=$PWD XDG_DATA_HOME=$PWD TMPDIR=$scratch \
        QUILLON_FUZZER=$name QUILLON_SEEDS=$run/corpus UBSAN_OPTIONS=print_stacktrace=1 \
        nice "$program" -max_total_time="$seconds" -max_len=8192 -timeout=20 -malloc_limit_mb=256 \
        -entropic_scale_per_exec_time=1 -print_final_stats=1 -artifact_prefix="$run/" \
        "$run/corpus" >"$run/log" 2>&1) || verdict="FAILED, see $run/log"
    rm -rf "$scratch"
    [[ -z $(ls -A "$run/outside") ]] || verdict="FAILED, wrote to $run/outside"
    echo "$name: $(sed -n 's/^stat::number_of_executed_units: //p' "$run/log") inputs, $verdict"
    [[ $verdict == clean ]]
}
export -f run_fuzzer

program=$root/build/fuzz/quillon-fuzz
seconds=${1-600}
install_missing_packages
build fuzz quillon-fuzz content
if (($# > 1)); then printf '%s\n' "${@:2}"; else "$program"; fi |
    xargs -P 3 -n 1 bash -c 'run_fuzzer "$@"' - "$program" "$seconds"
