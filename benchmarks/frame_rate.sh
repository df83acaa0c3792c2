#!/bin/sh
# Frames a second of the game in a window, standing at the start of each level, for builds taken
# in turn: frame_rate.sh [-r ROUNDS] [-s SECONDS] BUILD... [-- LEVEL...]
# Each run waits 4 seconds for the level, then counts the frames shown for SECONDS (8), and the
# processor time of all the game's threads a frame, which other work on the machine disturbs less.
# Needs a display: under Xvfb, DISPLAY=:N with a screen of 1280x720.
set -eu
rounds=3
seconds=8
while getopts r:s: option; do
    case $option in
    r) rounds=$OPTARG ;;
    s) seconds=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
builds=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    builds="$builds $1"
    shift
done
[ $# -gt 0 ] && shift
levels=${*:-0.0.0 0.0.1 0.0.2 0.0.3 0.1.0 0.1.1 0.1.2 0.1.3}

. "$(dirname "$0")/scratch.sh"
preload swap_counter

echo "level build round frames/s cpu-ms/frame"
for round in $(seq "$rounds"); do
    for level in $levels; do
        for build in $builds; do
            rm -rf "$work/data"
            SWAP_COUNTER_FILE="$work/rate" LD_PRELOAD="$work/swap_counter.so" \
                "$build/quillon" --window 1280x720 --level "$level" --data-dir "$work/data" \
                --close-after $((seconds + 4)) >/dev/null 2>&1 || true
            echo "$level $build $round $(cat "$work/rate" 2>/dev/null || echo failed)"
            rm -f "$work/rate"
        done
    done
done
