#!/usr/bin/env bash
# Runs every GoogleTest program of a build tree as one process twice, once shuffled with a
# fixed seed and once repeated, so that a test which leaves the engine or the game in another
# state than it found them fails here instead of hiding behind CTest's one process per test.
#   test-in-one-process.sh BUILD_DIR [SEED]
set -euo pipefail
dir=$(cd "$1" && pwd)
seed=${2:-16}
mapfile -t programs < <(find "$dir/tests" -type f -executable -name '*_tests' | sort)
[[ ${#programs[@]} -gt 0 ]] || { echo "no test programs under $dir/tests" >&2; exit 1; }
for program in "${programs[@]}"; do
  for mode in "--gtest_shuffle --gtest_random_seed=$seed" "--gtest_repeat=2"; do
    echo "${program#"$dir"/} $mode"
    # From the program's own folder, as CTest runs it.
    (cd "$(dirname "$program")" && "$program" $mode --gtest_brief=1) \
      || { echo "FAILED: ${program#"$dir"/} $mode" >&2; exit 1; }
  done
done
