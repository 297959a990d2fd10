#!/usr/bin/env bash
# How far the play bot gets on the shipped content: one headless run for each seed, the first
# game over of each read from the runner's event log.
#   bot_seeds.sh [RUNNER] [SEEDS] [FRAMES]   (default build/bench's runner, seeds 1-20,
#                                             200000 frames of 1/60 s at most per seed)
# Without the game services host the game-over buttons never come up, so each run ends there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runner=${1:-$root/build/bench/hosts/desktop/brinefall}
seeds=${2:-20}
frames=${3:-200000}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

seq 1 "$seeds" | xargs -P 4 -I{} "$runner" --assets "$root/assets" --headless --no-jvm --bot \
  --seed {} --frames "$frames" --events "$logs/{}.jsonl" > /dev/null 2>&1

printf '%4s %8s %6s %6s %6s\n' seed distance bosses coins kills
for seed in $(seq 1 "$seeds"); do
  line=$(grep -m1 '"event":"game_over"' "$logs/$seed.jsonl" || true)
  field() { sed -n "s/.*\"$1\":\([0-9]*\).*/\1/p" <<< "$line"; }
  if [ -z "$line" ]; then
    printf '%4s %8s\n' "$seed" "alive"
  else
    printf '%4s %8s %6s %6s %6s\n' "$seed" "$(field distance)" "$(field bosses)" \
      "$(field coins)" "$(field kills)"
  fi
done
