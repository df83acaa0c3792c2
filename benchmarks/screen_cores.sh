#!/bin/sh
# The processor time of the game in a window of 1280x720 on each kind of screen, for builds taken
# in turn: screen_cores.sh [-r ROUNDS] [-s "SCREEN..."] BUILD...
# For the title, the map (the title's Enter, with no saved game), 1-1, its pause menu (Escape) and
# the game paused for a lost focus (another window takes it), or those of them that -s names
# (title, map, level, pause, unfocused), it prints the share of one core
# that all the game's threads take over 10 seconds, from /proc, and the frames shown a second and
# the processor time a frame over the same while (a small library loaded before SDL counts the
# swaps). Needs a display (under Xvfb, DISPLAY=:N with a screen of 1280x720), xdotool and
# xmessage.
set -eu
rounds=3
screens="title map level pause unfocused"
while getopts r:s: option; do
    case $option in
    r) rounds=$OPTARG ;;
    s) screens=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

. "$(dirname "$0")/scratch.sh"
preload swap_counter
ticks=$(getconf CLK_TCK)
measured=10

busyTicks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}

focused() {
    xdotool getwindowfocus
}

echo "screen build round core-% frames/s cpu-ms/frame"
for round in $(seq "$rounds"); do
    for screen in $screens; do
        for build in "$@"; do
            rm -rf "$work/data" "$work/rate"
            level="--level 0.0.0"
            settle=9
            case $screen in
            title) level="" settle=8 ;;
            map) level="" settle=13 ;;
            esac
            # shellcheck disable=SC2086 # no level is no argument
            SWAP_COUNTER_SETTLE=$((settle - 1)) SWAP_COUNTER_FILE="$work/rate" \
                LD_PRELOAD="$work/swap_counter.so" "$build/quillon" --window 1280x720 $level \
                --data-dir "$work/data" --close-after $((settle + measured + 1)) >/dev/null 2>&1 &
            game=$!
            other=""
            case $screen in
            map)
                sleep 7
                xdotool key --window "$(focused)" Return
                sleep $((settle - 7))
                ;;
            pause)
                sleep 6
                xdotool key --window "$(focused)" Escape
                sleep $((settle - 6))
                ;;
            unfocused)
                sleep 6
                xmessage -geometry 200x50+0+0 away >/dev/null 2>&1 &
                other=$!
                sleep 1
                xdotool windowfocus "$(xdotool search --sync --class Xmessage | head -n 1)"
                sleep $((settle - 7))
                ;;
            *) sleep "$settle" ;;
            esac
            from=$(busyTicks "$game")
            sleep "$measured"
            to=$(busyTicks "$game")
            wait "$game" || true
            [ -n "$other" ] && kill "$other"
            share=$(((to - from) * 100 / ticks / measured))
            echo "$screen $build $round $share $(cat "$work/rate" 2>/dev/null || echo failed)"
        done
    done
done
