#!/usr/bin/env bash
# Fails the build when a file in the given folder includes one of our headers from outside the
# given layers, as in: layer_stands_alone.sh src/platform engine foundation platform
folder=$1
shift
layers=$(IFS='|' && echo "$*")
grep -rnP "^#include \"(?!($layers)/)" "$folder"
case $? in
    0)
        echo "error: $(basename "$folder") may include only $*" >&2
        exit 1
        ;;
    1) ;;
    *)
        # grep has said why: a folder that cannot be read must not pass for one that stands alone.
        exit 1
        ;;
esac
