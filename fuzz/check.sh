#!/usr/bin/env bash
# The test command's part for the fuzzers: builds them with clang in DIR, replays every
# corpus and runs each fuzzer for a few seconds (BRINEFALL_FUZZ_SECONDS, 10 by default).
# JOBS=N builds and runs N at once (default: the cores this process may use).
#   fuzz/check.sh DIR [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
jobs=${JOBS:-$(nproc)}
mkdir -p "$dir"
cmake -S "$root" -B "$dir" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINEFALL_FUZZ=ON -DBRINEFALL_TESTS=OFF "$@" \
  > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" -j "$jobs" --target fuzzers
ctest --test-dir "$dir" --output-on-failure -j "$jobs" -L fuzz
