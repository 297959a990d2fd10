#!/usr/bin/env bash
# The browser version's figures against the desktop runner's, in one run:
#   web_bench.sh [REPEAT]   (default 5; builds build/web and build/release when missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
repeat=${1:-5}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
[[ -x "$root/build/release/hosts/desktop/brinefall" ]] \
  || "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release > /dev/null
"$root/scripts/build-web.sh" "$root/build/web" > /dev/null
node_dir=$root/build/web/web-test-node
cp "$root/bench/web_bench.mjs" "$node_dir/"
echo "load before:$(uptime | sed 's/.*load average//')"
node "$node_dir/web_bench.mjs" "$root/build/web/site" "$root/build/release/hosts/desktop/brinefall" \
  "$root/assets" "$root/docs/screenshots/whole-run-touches.txt" "$repeat"
echo "load after:$(uptime | sed 's/.*load average//')"
