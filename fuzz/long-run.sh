#!/usr/bin/env bash
# Long fuzzing runs, all fuzzers at once, one process each, against instrumented libplist and
# libpng (built first when missing). Found inputs and failures go to OUT/<name>; the summary
# gives executions and time per fuzzer.
#   fuzz/long-run.sh SECONDS OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=$1
out=$(mkdir -p "$2" && cd "$2" && pwd)
libs=$root/build/fuzz-libs
dir=$root/build/fuzz-long
[ -f "$libs/lib/libpng16.a" ] || "$root/fuzz/build-instrumented-libs.sh" "$libs"
cmake -S "$root" -B "$dir" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINEFALL_FUZZ=ON -DBRINEFALL_TESTS=OFF \
  -DBRINEFALL_FUZZ_LIBS="$libs" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j 4 --target fuzzers

names=() pids=()
for fuzzer in "$dir"/fuzz/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  names+=("$name")
  "$root/fuzz/run_fuzzer.sh" run "$fuzzer" "$root/fuzz/corpus/$name" "$out/$name" "$seconds" \
    > "$out/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for name in "${names[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log")
  found=$(ls "$out" | grep -c "^$name-" || true)
  echo "$name: ${runs:-?} executions in ${seconds} s, ${found} failing inputs (log: $out/$name.log)"
done
exit $status
