#!/usr/bin/env bash
# Builds the installable game: package.sh [BUILD_DIR] makes BUILD_DIR/brinefall_VERSION_ARCH.deb
# (default build/package, a release build without tests; an existing build tree is reused as
# it is configured) and prints its path on standard output, the build's output going to
# standard error. Install it with: sudo apt install ./build/package/brinefall_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/package}
{
  "$root/scripts/setup.sh"
  if [[ -f "$dir/CMakeCache.txt" ]]; then
    cmake --build "$dir" -j "${JOBS:-$(nproc)}"
  else
    "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DBRINEFALL_TESTS=OFF
  fi
  rm -f "$dir"/brinefall_*.deb
  (cd "$dir" && cpack -G DEB > cpack.log) || { cat "$dir/cpack.log"; exit 1; }
} >&2
ls "$dir"/brinefall_*.deb
