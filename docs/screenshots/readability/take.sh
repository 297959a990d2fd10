#!/usr/bin/env bash
# Takes the readability pictures with one runner into one folder:
#   take.sh RUNNER OUT_DIR [ASSETS_DIR]   (the assets default to the repository's)
# A run (with the first-run tutorial and in mid-run), each boss's warning and fight at three
# screen sizes, and the achievement popup after the whole-run script's game over.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
runner=$1
out=$2
assets=${3:-$root/assets}
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
script="$root/docs/screenshots/whole-run-touches.txt"
shoot() { "$runner" --assets "$assets" --headless --no-jvm --seed 1000 "$@" > /dev/null 2>&1; }

shoot --size 1280x720 --frames 1300 --script "$script" \
  --screenshot "120:$out/run-tutorial.png" --screenshot "1230:$out/run.png"
for boss in 0 1 2 3; do
  for size in 480x320 1280x720 2340x1080; do
    shoot --size "$size" --practice-boss "$boss" --frames 760 \
      --screenshot "250:$out/boss$boss-warning-$size.png" \
      --screenshot "750:$out/boss$boss-fight-$size.png"
  done
done
# The popup needs the desktop game services (the JVM) to announce the first unlock.
"$runner" --assets "$assets" --headless --seed 1000 --size 1280x720 --frames 4350 \
  --script "$script" --screenshot "4345:$out/popup.png" > /dev/null 2>&1
