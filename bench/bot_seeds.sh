#!/usr/bin/env bash
# How far the play bot gets on the shipped content: the runner's balance report over seeds
# 1 to SEEDS, each run headless up to its first game over.
#   bot_seeds.sh [RUNNER] [SEEDS] [FRAMES] [OUT]   (default build/bench's runner, 20 seeds,
#                                                  200000 frames of 1/60 s at most per seed,
#                                                  a throw-away folder for the report)
# Prints balance.md; the folder also holds balance.csv and balance.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runner=${1:-$root/build/bench/hosts/desktop/brinefall}
seeds=${2:-20}
frames=${3:-200000}
out=${4:-}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
"$runner" balance --assets "$root/assets" --seeds "$seeds" --frames "$frames" --out "$out"
cat "$out/balance.md"
