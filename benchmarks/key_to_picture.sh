#!/bin/sh
# Frames from a key to its picture in a window of 1280x720, and from a resize to the first picture
# of the new size, for builds taken in turn: key_to_picture.sh [-r HZ] [-n TIMES] BUILD...
# Each run opens 1-1 in test mode, pauses it so that the game stands still, shows and hides the
# testers' menu TIMES (2) times with V, and then resizes the window to 1360x768, 1520x864,
# 1200x680, 1000x560 and back to 1280x720. For each it prints the swap that first shows the
# settled picture, counted from 1 for the swap of the frame that took the key (a frame shown as
# soon as it is drawn), and the pixels of the first swap that differ from the settled picture.
# With -r HZ it stands in for a display that refreshes HZ times a second and paces the swaps.
# Needs a display (under Xvfb, DISPLAY=:N with a screen of 1920x1080, as the window grows about
# its centre and is read back whole) and xdotool.
set -eu
refresh=0
times=2
while getopts r:n: option; do
    case $option in
    r) refresh=$OPTARG ;;
    n) times=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

. "$(dirname "$0")/scratch.sh"
# shellcheck disable=SC2046 # sdl2-config gives a flag for each folder
preload frame_grabber $(sdl2-config --cflags) -lX11

echo "build refresh event swap first-pixels-off"
for build in "$@"; do
    rm -rf "$work/data" "$work/log"*
    FRAME_GRABBER_LOG="$work/log" FRAME_GRABBER_REFRESH=$refresh FRAME_GRABBER_FRAMES=12 \
        LD_PRELOAD="$work/frame_grabber.so" \
        "$build/quillon" --window 1280x720 --level 0.0.0 --test-mode --data-dir "$work/data" \
        >/dev/null 2>&1 &
    game=$!
    window=$(xdotool search --sync --onlyvisible --name Quillon | head -n 1)
    sleep 6
    xdotool windowfocus --sync "$window" key Escape
    sleep 2.5
    for _ in $(seq "$times"); do
        for _ in show hide; do
            xdotool key v
            sleep 2.5
        done
    done
    for size in 1360x768 1520x864 1200x680 1000x560 1280x720; do
        xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}"
        sleep 2.5
    done
    kill "$game"
    wait "$game" || true
    # The first line is the pause.
    sed -n '2,$p' "$work/log" | while read -r line; do
        echo "$build $refresh $line"
    done
done
