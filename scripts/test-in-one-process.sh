#!/usr/bin/env bash
# Runs every GoogleTest program of a build tree as one process twice, once shuffled with a
# fixed seed and once repeated, so that a test which leaves the engine or the game in another
# state than it found them fails here instead of hiding behind CTest's one process per test.
# JOBS runs (default: the cores this process may use) go at once, as CTest's do.
#   test-in-one-process.sh BUILD_DIR [SEED]
set -euo pipefail
dir=$(cd "$1" && pwd)
seed=${2:-16}
jobs=${JOBS:-$(nproc)}
mapfile -t programs < <(find "$dir/tests" -type f -executable -name '*_tests' | sort)
[[ ${#programs[@]} -gt 0 ]] || { echo "no test programs under $dir/tests" >&2; exit 1; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One program in one mode, from its own folder as CTest runs it; its output is shown only when
# it fails, so that parallel runs do not interleave.
run() {
  local program=$1 mode=$2 log
  log="$logs/$(basename "$program")${mode//[ =-]/_}.log"
  # shellcheck disable=SC2086 # the mode is two flags or one
  if ! (cd "$(dirname "$program")" && "$program" $mode --gtest_brief=1) > "$log" 2>&1; then
    cat "$log"
    echo "FAILED: ${program#"$dir"/} $mode" >&2
    return 1
  fi
  echo "${program#"$dir"/} $mode"
}

failed=0
for program in "${programs[@]}"; do
  for mode in "--gtest_shuffle --gtest_random_seed=$seed" "--gtest_repeat=2"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || failed=1; done
    run "$program" "$mode" &
  done
done
while (($(jobs -rp | wc -l) > 0)); do wait -n || failed=1; done
exit "$failed"
