#!/usr/bin/env bash
# Builds the browser version into DIR (default build/web): the libraries once (in DIR/deps),
# then the game with emscripten. The page is DIR/site/index.html. Extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/web}
[[ $# -gt 0 ]] && shift
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
# emcc's JavaScript optimiser needs acorn, which Debian keeps in its own node folder.
export NODE_PATH=/usr/share/nodejs
"$root/scripts/build-web-deps.sh" "$dir/deps"
emcmake cmake -S "$root" -B "$dir" -DBRINEFALL_WEB=ON -DBRINEFALL_WEB_DEPS="$dir/deps/prefix" \
  -DCMAKE_BUILD_TYPE=Release "$@" > "$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
