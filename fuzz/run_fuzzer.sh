#!/usr/bin/env bash
# Runs one fuzzer for the tests:
#   run_fuzzer.sh replay FUZZER SEEDS           every seed once
#   run_fuzzer.sh run FUZZER SEEDS FOUND SECS   fuzz for SECS seconds from the seeds; new
#                                               inputs go to FOUND, a failing one to FOUND-*
set -euo pipefail
# Far above what any real file needs (a 4096 x 4096 picture is 64 MB): a larger single
# allocation is a finding, as is running out of memory altogether.
limits=(-malloc_limit_mb=256 -rss_limit_mb=2048)
mode=$1 fuzzer=$2 seeds=$3
case "$mode" in
  replay)
    mapfile -t inputs < <(find "$seeds" -type f | sort)
    exec "$fuzzer" "${limits[@]}" "${inputs[@]}"
    ;;
  run)
    found=$4 seconds=$5
    mkdir -p "$found"
    exec "$fuzzer" -max_total_time="$seconds" -timeout=10 "${limits[@]}" \
      -artifact_prefix="$found-" -print_final_stats=1 "$found" "$seeds"
    ;;
  *)
    echo "usage: $0 replay|run FUZZER SEEDS [FOUND SECONDS]" >&2
    exit 2
    ;;
esac
