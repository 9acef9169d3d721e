#!/usr/bin/env bash
# Times a clean build with no compiler cache (the game, then everything else), and a change in one game source through
# to a running test in an existing build.
#
#   tools/build_times.sh [BUILD_DIR]    (the existing build, by default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-3}

source=src/game/data/score_manager.cpp
test_filter='Progress.*'
original=$(mktemp)
cp -p "$source" "$original"
clean=$(mktemp -d)
cleanup() {
    cp -p "$original" "$source"
    rm -rf "$clean" "$original"
}
trap cleanup EXIT

seconds() { echo $((($(date +%s%N) - $1) / 1000000000)); }
load() { cut -d' ' -f1 /proc/loadavg; }

start=$(date +%s%N)
CCACHE_DISABLE=1 cmake -S . -B "$clean" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -g1" \
    --log-level=WARNING >/dev/null
CCACHE_DISABLE=1 cmake --build "$clean" -j"$jobs" --target kerbside >/dev/null
echo "clean build of the game:     $(seconds "$start") s with $jobs jobs   (load $(load))"
CCACHE_DISABLE=1 cmake --build "$clean" -j"$jobs" >/dev/null
echo "clean build of everything:   $(seconds "$start") s with $jobs jobs   (load $(load))"

cmake --build "$build" -j"$jobs" --target game_tests >/dev/null
# A comment is enough to make the compiler and its cache see a new file.
echo "// $(date +%s%N)" >>"$source"
start=$(date +%s%N)
cmake --build "$build" -j"$jobs" --target game_tests >/dev/null
"$build/tests/game_tests" --gtest_filter="$test_filter" >/dev/null
echo "one source to a test run:    $(seconds "$start") s   (load $(load))"
