#!/usr/bin/env bash
# Configures and builds one build tree: build.sh DIR [cmake options...]
# JOBS=N compiles N at once (default: the cores this process may use).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
jobs=${JOBS:-$(nproc)}
mkdir -p "$dir"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > "$dir/configure.log" 2>&1 \
  || { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" -j "$jobs"
