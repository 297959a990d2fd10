#!/usr/bin/env bash
# Sets up, checks the formatting, builds and runs every test (the normal build, the sanitizer
# build, the fuzzers briefly, the browser version in headless Chromium) and builds the phone's
# library once. Needs no display and no sound card.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=offscreen
jobs=$(nproc)
mkdir -p "$root/build"

"$root/scripts/check-format.sh"

"$root/scripts/build.sh" "$root/build/release" -DBRINEFALL_WERROR=ON -DCMAKE_BUILD_TYPE=Release
# The baker reproduction check (label "bake") needs the baking tools: ctest -L bake.
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs" -LE bake

"$root/scripts/build.sh" "$root/build/sanitize" -DBRINEFALL_WERROR=ON -DBRINEFALL_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs" -LE bake

# The fuzzers (clang): every corpus replayed, then each fuzzer for a few seconds.
"$root/fuzz/check.sh" "$root/build/fuzz"

# The browser version (its libraries built once into build/web/deps) and its tests in
# headless Chromium.
"$root/scripts/build-web.sh" "$root/build/web" -DBRINEFALL_WERROR=ON
ctest --test-dir "$root/build/web" --output-on-failure -j "$jobs" -L web

# The phone's configuration: libbrinefall.so without SDL2 and without linking the JVM.
"$root/scripts/build.sh" "$root/build/phone" -DBRINEFALL_WERROR=ON -DBRINEFALL_PHONE=ON \
  -DCMAKE_BUILD_TYPE=Release
"$root/scripts/check-phone-library.sh" "$root/build/phone/jni/libbrinefall.so"
