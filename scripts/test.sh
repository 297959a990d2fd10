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

"$root/scripts/build.sh" "$root/build/release" -DBRINEFALL_WERROR=ON
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs"

"$root/scripts/build.sh" "$root/build/sanitize" -DBRINEFALL_WERROR=ON -DBRINEFALL_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug
# Mesa's driver leaks from the sanitizer's point of view; GL tests carry their own options.
ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs" -LE "no-sanitize"
