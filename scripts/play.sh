#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the runner
# (see `brinefall --help`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
mkdir -p "$root/build"
"$root/scripts/build.sh" "$root/build/play" -DBRINEFALL_TESTS=OFF
exec "$root/build/play/hosts/desktop/brinefall" --assets "$root/assets" "$@"
