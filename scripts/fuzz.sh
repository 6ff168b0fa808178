#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz (cmake --preset fuzz) for SECONDS each, several at
# once, starting from its seed corpus in tests/fuzz/<target>/. What a run finds is kept
# under build/fuzz/found/<target>/ (crash-*, leak-*, timeout-*, oom-*); the log of each
# run is build/fuzz/logs/<target>.log. Fails, naming the targets, when any run finds a
# crash, a leak, a hang or runs out of memory.
#   scripts/fuzz.sh SECONDS [TARGET...]   (no targets: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
build=build/fuzz
jobs="${FUZZ_JOBS:-$(nproc)}"

if [ "$#" -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(ls tests/fuzz/*.cpp | xargs -n1 basename | sed 's/\.cpp$//')
fi

run_one() {
    local target="$1" seconds="$2" build="$3"
    local corpus="$build/corpus/$target" found="$build/found/$target" log="$build/logs/$target.log"
    mkdir -p "$corpus" "$found" "$(dirname "$log")"
    cp -n "tests/fuzz/$target"/* "$corpus"/ 2>/dev/null || true
    if "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$found/" "$corpus" >"$log" 2>&1; then
        echo "fuzz: $target: no crash in ${seconds} s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
    else
        echo "fuzz: $target: FOUND A FAULT (see $log; input in $found/)"
        grep -m3 -E '^==[0-9]+==ERROR|runtime error|ERROR: libFuzzer|SUMMARY' "$log" | sed 's/^/    /' || true
        return 1
    fi
}
export -f run_one

for t in "${targets[@]}"; do
    [ -x "$build/fuzz_$t" ] || { echo "fuzz: no $build/fuzz_$t (cmake --build --preset fuzz)" >&2; exit 1; }
done
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build"
