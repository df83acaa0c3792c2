#!/usr/bin/env bash
# Weighs the heap of the release build at its peak in each level, with neither drawing nor a sound
# device, and names the functions of ours under which the most of it was allocated.
#   [TOP=N] benchmarks/heap.sh [BUILD] [LEVEL...]
set -euo pipefail
build=${1:-$(dirname "$(realpath "$0")")/../build/release}
shift || true
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
    levels=(0.0.{0..3} 0.1.{0..3})
fi
. "$(dirname "$0")/scratch.sh"

for level in "${levels[@]}"; do
    heaptrack -o "$work/$level" "$build/quillon" --headless --data-dir "$work/saves" \
        --level "$level" --close-after 4 >/dev/null 2>&1
    heaptrack_print -f "$work/$level.zst" --print-peaks 0 --print-allocators 0 \
        --print-temporary 0 --print-leaks 0 --print-flamegraph "$work/$level.stacks" \
        --flamegraph-cost-type peak 2>/dev/null |
        sed -n "s/^peak heap memory consumption: \(.*\)/peak heap in $level: \1/p"
    # Each line is a call stack, outermost first, and the bytes that it held at the peak.
    awk '{
        cost = $NF
        owner = "elsewhere"
        count = split(substr($0, 1, length($0) - length(cost) - 1), frames, ";")
        for (i = count; i > 0; --i) {
            if (frames[i] ~ /^ *(quillon|engine)::/) {
                owner = frames[i]
                gsub(/\(anonymous namespace\)/, "{anonymous}", owner)
                sub(/\(.*/, "", owner)
                break
            }
        }
        held[owner] += cost
    }
    END {
        for (owner in held) printf "%9.2f MiB  %s\n", held[owner] / 1048576, owner
    }' "$work/$level.stacks" | sort -rn | sed -n 1,${TOP:-6}p
done
