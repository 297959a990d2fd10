#!/usr/bin/env bash
# One simulated hour (216,000 frames at 60 a second) of the play bot mixed with a restless
# host (stray fingers, bursts, cancels, pause and its menu, trips to the background, lost
# surfaces), with coins in the store for the unlocks. Runs in the sanitizer build (address and
# undefined behaviour: any report stops the run; leaks are checked at exit) and in the release
# build, whose memory curve carries no sanitizer bookkeeping. Each run writes its output and
# its resident-memory samples (CSV) into the output folder.
#
#   scripts/soak.sh [release|sanitize|both]     (default both)
#   SOAK_FRAMES, SOAK_SEED, SOAK_OUT, SOAK_RELEASE_BUILD, SOAK_SANITIZE_BUILD override defaults.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
which=${1:-both}
frames=${SOAK_FRAMES:-216000}
seed=${SOAK_SEED:-1}
out=${SOAK_OUT:-$root/build/soak}
release_build=${SOAK_RELEASE_BUILD:-$root/build/release}
# Optimised, unlike the test command's sanitizer build: at -O0 the play bot's planning alone
# would stretch the hour to most of a wall-clock hour. The sanitizers check the same at -O2.
sanitize_build=${SOAK_SANITIZE_BUILD:-$root/build/soak-sanitize}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
# A smaller quarantine than the default 256 MiB still catches late uses of freed memory and
# keeps the sanitizer's own share of the resident set smaller.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$out"

build() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" "$@" > "$out/configure-$(basename "$dir").log"
  cmake --build "$dir" -j 4 --target brinefall_soak_runner > "$out/build-$(basename "$dir").log" 2>&1
}

soak() {
  local name=$1 dir=$2
  echo "== $name: $frames frames, seed $seed"
  local status=0
  "$dir/tests/soak/brinefall-soak" --assets "$root/assets" --frames "$frames" --seed "$seed" \
    --csv "$out/$name-memory.csv" > "$out/$name.txt" 2> "$out/$name-stderr.txt" || status=$?
  cat "$out/$name.txt"
  # The sanitizers write their reports to standard error; the game's own log lines start with
  # its name.
  grep -v '^brinefall: ' "$out/$name-stderr.txt" || true
  echo "== $name: exit status $status"
  return "$status"
}

status=0
if [[ $which == release || $which == both ]]; then
  build "$release_build" -DBRINEFALL_WERROR=ON -DCMAKE_BUILD_TYPE=Release
  soak release "$release_build" || status=1
fi
if [[ $which == sanitize || $which == both ]]; then
  # gcc's flow analysis under the sanitizers at -O2 warns falsely inside <regex>: warnings stay
  # warnings in this build.
  build "$sanitize_build" -DBRINEFALL_WERROR=OFF -DBRINEFALL_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
  soak sanitize "$sanitize_build" || status=1
fi
exit "$status"
