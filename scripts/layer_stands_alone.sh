#!/usr/bin/env bash
# Fails the build when a file in the given folder includes one of our headers from outside the
# given layers, as in: layer_stands_alone.sh src/platform engine foundation platform
folder=$1
shift
layers=$(IFS='|' && echo "$*")
if grep -rnP "^#include \"(?!($layers)/)" "$folder"; then
    echo "error: $(basename "$folder") may include only $*" >&2
    exit 1
fi
