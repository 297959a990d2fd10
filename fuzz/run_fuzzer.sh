#!/usr/bin/env bash
# Runs one fuzzer for the tests:
#   run_fuzzer.sh replay FUZZER SEEDS           every seed once
#   run_fuzzer.sh run FUZZER SEEDS FOUND SECS   fuzz for SECS seconds from the seeds; new
#                                               inputs go to FOUND, a failing one to FOUND-*
set -euo pipefail
mode=$1 fuzzer=$2 seeds=$3
case "$mode" in
  replay)
    mapfile -t inputs < <(find "$seeds" -type f | sort)
    exec "$fuzzer" "${inputs[@]}"
    ;;
  run)
    found=$4 seconds=$5
    mkdir -p "$found"
    exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$found-" -print_final_stats=1 "$found" "$seeds"
    ;;
  *)
    echo "usage: $0 replay|run FUZZER SEEDS [FOUND SECONDS]" >&2
    exit 2
    ;;
esac
