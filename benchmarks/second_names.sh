#!/bin/sh
# The start-up of the game to 1-1 with a record of two names and a large cloud folder, against the
# start-up without them, for builds taken in turn: second_names.sh [-r ROUNDS] BUILD...
# Headless, each run opens 1-1 on saves that the test robot's tour left, with a cloud folder, and
# prints the milliseconds from the start of the process to its first look at 1-1's level file (a
# small library loaded before the C library tells when). "plain" has an empty cloud folder. In
# "linked", one of the level records is hard-linked to a file outside both folders, as a backup
# made with links leaves it, so that telling that none of its other names is the game's takes a
# walk of everything; in "own", the same record is hard-linked to the cloud's entry of it, as a
# tool that gives files of the same bytes one file leaves it; both have 100,000 files in a folder
# of the cloud folder that is no table. The cases alternate in each round, and the last lines give
# the median of each, and its ratio to plain's, for each build.
set -eu
rounds=10
while getopts r: option; do
    case $option in
    r) rounds=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

. "$(dirname "$0")/scratch.sh"
preload open_clock
"$1/quillon" --headless --data-dir "$work/tour" --intent com.google.intent.action.TEST_LOOP \
    --close-after 300 >/dev/null 2>&1
mkdir -p "$work/heap" "$work/backup"
(cd "$work/heap" && seq -w 1 100000 | xargs touch)
record=KX/LevelProgress6/l_-990000

# The saves and the cloud folder for a run of that case.
lay() {
    rm -rf "$work/data" "$work/cloud" "$work/backup/record"
    cp -a "$work/tour" "$work/data"
    mkdir "$work/cloud"
    case $1 in
    linked) ln "$work/data/$record" "$work/backup/record" ;;
    own)
        mkdir "$work/cloud/KX_LevelProgress6"
        ln "$work/data/$record" "$work/cloud/KX_LevelProgress6/"
        ;;
    esac
    if [ "$1" != plain ]; then
        mv "$work/heap" "$work/cloud/heap"
    fi
}

# Puts the heap back where the next run of either case does not see it.
putAway() {
    if [ -d "$work/cloud/heap" ]; then
        mv "$work/cloud/heap" "$work/heap"
    fi
}

echo "case build round ms"
for round in $(seq "$rounds"); do
    for kind in plain linked own; do
        for build in "$@"; do
            lay "$kind"
            rm -f "$work/mark"
            start=$(date +%s%N)
            OPEN_CLOCK_MARK=Levels/References/w1_l1 OPEN_CLOCK_FILE="$work/mark" \
                LD_PRELOAD="$work/open_clock.so" "$build/quillon" --headless \
                --data-dir "$work/data" --cloud-dir "$work/cloud" --level 0.0.0 \
                --close-after 1 >/dev/null 2>&1 || true
            putAway
            if [ -f "$work/mark" ]; then
                echo "$kind $build $round $((($(cat "$work/mark") - start) / 1000000))"
            else
                echo "$kind $build $round failed"
            fi
        done
    done
done | tee "$work/runs"

median() {
    awk -v kind="$1" -v build="$2" '$1 == kind && $2 == build && $4 != "failed" {print $4}' \
        "$work/runs" | sort -n |
        awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

for build in "$@"; do
    plain=$(median plain "$build")
    for kind in linked own; do
        other=$(median "$kind" "$build")
        echo "medians $build plain $plain $kind $other ratio $(echo "$other $plain" | awk '{printf "%.2f", $1 / $2}')"
    done
done
