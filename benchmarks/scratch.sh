# Read by the benchmark scripts with `.`: a folder of their own in $work, removed as the script
# ends, and `preload NAME [FLAG...]`, which builds the small library benchmarks/NAME.c, to be
# loaded before the game with LD_PRELOAD, into $work/NAME.so.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

preload() {
    name=$1
    shift
    cc -O2 -shared -fPIC -o "$work/$name.so" "$(dirname "$0")/$name.c" "$@" -ldl
}
