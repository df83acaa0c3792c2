#!/usr/bin/env bash
# Fails the build when a file of the engine, in the given folder, includes one of the game.
if grep -rnP '^#include "(?!engine/)' "$1"; then
    echo "error: the engine must not include the game" >&2
    exit 1
fi
