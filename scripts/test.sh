#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the sanitizer build.
# Needs no display and no sound card.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=offscreen
jobs=$(nproc)
mkdir -p "$root/build"

"$root/scripts/build.sh" "$root/build/release" -DBRINEFALL_WERROR=ON -DCMAKE_BUILD_TYPE=Release
# The baker reproduction check (label "bake") needs the baking tools: ctest -L bake.
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs" -LE bake

"$root/scripts/build.sh" "$root/build/sanitize" -DBRINEFALL_WERROR=ON -DBRINEFALL_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs" -LE bake
