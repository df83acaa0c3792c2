# What ./play and ./check share. Both source it with the project's root in $root.

install_missing_packages() {
    local package missing=() as_root=()
    while read -r package; do
        if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
            missing+=("$package")
        fi
    done < <(grep -Ev '^(#|$)' "$root/packages.txt")
    ((${#missing[@]})) || return 0

    echo "Installing the packages that are missing: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    local tree=$root/build/$preset
    # Again when the presets have changed since, as a tree keeps the flags that it was made with.
    if [[ ! -f $tree/build.ninja || $root/CMakePresets.json -nt $tree/CMakeCache.txt ]]; then
        cmake -S "$root" --preset "$preset" --log-level=WARNING
    fi
    ninja -C "$root/build/$preset" "$@"
}
