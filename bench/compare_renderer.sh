#!/usr/bin/env bash
# Builds and runs the renderer benchmark and prints our renderer's time per frame against the
# hand-written GLES2 loop's: compare_renderer.sh [BUILD_DIR] (default build/bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/bench}
"$root/scripts/build.sh" "$dir" -DBRINEFALL_BENCH=ON -DBRINEFALL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release > /dev/null
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$dir/bench/renderer_bench" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json > /dev/null
/usr/bin/python3 - "$json" <<'PY'
import json, sys
# Wall time includes the software rasteriser's threads; CPU time is this thread's work alone,
# which is where the two differ (building and submitting the batches).
medians = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]
           if b.get("aggregate_name") == "median"}
ours, limit = medians["OurRenderer"], medians["HandWrittenLoop"]
for label, key in (("wall", "real_time"), ("cpu", "cpu_time")):
    print(f"{label:4} our renderer {ours[key]:8.1f} us/frame, hand-written {limit[key]:8.1f} us/frame,"
          f" ratio {ours[key] / limit[key]:.3f}  (medians of 10)")
PY
