#!/usr/bin/env bash
# Builds the benchmarks and runs every one of them, each against its limit in the same run:
#   run_all.sh [BUILD_DIR] [REPEAT]   (default build/bench, 5 repetitions; medians compared)
# Prints the machine, the load before and after, each benchmark's table and its ratio lines
# ("ratio OURS / LIMIT ..."). bench/RESULTS.md holds the figures of one such run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/bench}
repeat=${2:-5}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

mkdir -p "$dir"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBRINEFALL_BENCH=ON > "$dir/configure.log" 2>&1 \
  || { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" -j4 --target renderer_bench field_frame_bench field_draw_bench startup_bench \
  screen_setup_bench bare_egl_holder bare_startup uploaded_textures brinefall_runner > "$dir/build.log" 2>&1 \
  || { tail -40 "$dir/build.log"; exit 1; }

machine() {
  lscpu | sed -n 's/^Model name: *//p' | head -1
  echo "cores $(nproc), memory $(free -g | awk '/^Mem:/ {print $2}') GiB, load$(uptime | sed 's/.*load average//')"
}

echo "== machine"
machine
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for program in field_frame_bench field_draw_bench startup_bench screen_setup_bench renderer_bench; do
  echo "== $program"
  # The game's own log and text go to standard error; only its last lines are kept.
  "$dir/bench/$program" --benchmark_repetitions="$repeat" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true 2> "$log" \
    || { tail -20 "$log"; exit 1; }
done
echo "== process_bench"
/usr/bin/python3 "$root/bench/process_bench.py" "$dir" --repeat "$repeat"
echo "== load after"
machine | tail -1
