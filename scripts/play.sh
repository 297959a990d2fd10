#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the runner
# (see `brinefall --help`). With --web [PORT]: builds the browser version and serves it on
# 127.0.0.1 (port 8080 unless given) until stopped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
mkdir -p "$root/build"
if [[ "${1:-}" == "--web" ]]; then
  port=${2:-8080}
  "$root/scripts/build-web.sh" "$root/build/web-play"
  echo "Brinefall is served at http://127.0.0.1:$port/ (Ctrl+C stops it)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web-play/site"
fi
"$root/scripts/build.sh" "$root/build/play" -DBRINEFALL_TESTS=OFF
exec "$root/build/play/hosts/desktop/brinefall" --assets "$root/assets" "$@"
