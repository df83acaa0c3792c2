#!/usr/bin/env bash
# Times the launch of the release build, and weighs it in each level. It draws with Mesa and mixes
# sound, but needs no display or sound device.
set -euo pipefail
build=${1:-$(dirname "$(realpath "$0")")/../build/release}
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT

/usr/bin/time -f 'starting and ending the process: %e s' "$build/quillon" --version >/dev/null
# One process for each, so that nothing is warm but the disk's cache.
for goal in firstPicture playing; do
    "$build/quillon-bench" --benchmark_filter="launchTo/$goal" 2>/dev/null | grep '^launchTo'
done
for level in 0.0.{0..3} 0.1.{0..3}; do
    /usr/bin/time -f "peak resident memory in $level: %M KiB" \
        "$build/quillon" --data-dir "$saves" --level "$level" --close-after 2 2>&1 | tail -n 1
done
