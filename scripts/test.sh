#!/usr/bin/env bash
# Sets up, checks the formatting, builds and runs every test (the normal build and its
# package, the sanitizer build, the thread sanitizer over the bridge, the fuzzers briefly, the
# browser version in headless Chromium) and builds the phone's library once. Needs no display
# and no sound card. JOBS=N sets how many compilers and tests run at once (default: the cores
# this process may use, which taskset limits).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=offscreen
export JOBS=${JOBS:-$(nproc)}
jobs=$JOBS
mkdir -p "$root/build"

"$root/scripts/check-format.sh"
# No file includes a library header that its layer must not see.
python3 "$root/scripts/check-includes.py"

"$root/scripts/build.sh" "$root/build/release" -DBRINEFALL_WERROR=ON -DCMAKE_BUILD_TYPE=Release
# The baker reproduction check (label "bake") needs the baking tools: ctest -L bake.
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs" -LE bake
"$root/scripts/test-in-one-process.sh" "$root/build/release"
# The installable package, made from the release tree and checked unpacked.
"$root/tests/package/check-package.sh" "$("$root/scripts/package.sh" "$root/build/release")"

"$root/scripts/build.sh" "$root/build/sanitize" -DBRINEFALL_WERROR=ON -DBRINEFALL_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs" -LE bake
# The runner tears the engine down at exit: a bot run leaves no leak behind.
ASAN_OPTIONS=detect_leaks=1 "$root/build/sanitize/hosts/desktop/brinefall" --headless --no-jvm \
  --bot --frames 3000 --seed 7 --assets "$root/assets" >/dev/null

# The thread sanitizer over what other threads reach: the engine's game-thread queue and the
# bridge's host callbacks (a JVM host answering from threads of its own).
tsan=$root/build/tsan
cmake -S "$root" -B "$tsan" -DBRINEFALL_WERROR=ON -DBRINEFALL_TSAN=ON -DCMAKE_BUILD_TYPE=Debug \
  > "$tsan.configure.log" 2>&1 || { cat "$tsan.configure.log"; exit 1; }
cmake --build "$tsan" -j "$jobs" --target engine_tests bridge_host_tests
for tests in engine/engine_tests jvm/bridge_host_tests; do
  TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan.supp" "$tsan/tests/$tests"
done

# The fuzzers, in the clang build that also keeps the tree free of clang's warnings: every
# corpus replayed, then each fuzzer for a few seconds.
"$root/fuzz/check.sh" "$root/build/fuzz" -DBRINEFALL_WERROR=ON

# The browser version (its libraries built once into build/web/deps) and its tests in
# headless Chromium.
"$root/scripts/build-web.sh" "$root/build/web" -DBRINEFALL_WERROR=ON
ctest --test-dir "$root/build/web" --output-on-failure -j "$jobs" -L web

# The phone's configuration: libbrinefall.so without SDL2 and without linking the JVM.
"$root/scripts/build.sh" "$root/build/phone" -DBRINEFALL_WERROR=ON -DBRINEFALL_PHONE=ON \
  -DCMAKE_BUILD_TYPE=Release
"$root/scripts/check-phone-library.sh" "$root/build/phone/jni/libbrinefall.so"
