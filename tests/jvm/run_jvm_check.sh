#!/usr/bin/env bash
# Runs a Java driver of libbrinefall.so in a real JVM with the real assets and a fresh
# user-data folder; shows the captured output when it fails.
#   run_jvm_check.sh JAVA LIBRARY_DIR CLASSPATH MAIN_CLASS ASSETS
# The driver gets: ASSETS USER_DATA STDOUT_FILE STDERR_FILE.
# BRINEFALL_JVM_PRELOAD, when set, is preloaded into the JVM (the sanitizer runtime).
set -euo pipefail
java=$1 library_dir=$2 classpath=$3 main_class=$4 assets=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/user-data"

status=0
LD_PRELOAD=${BRINEFALL_JVM_PRELOAD:-} "$java" -Xcheck:jni -Djava.library.path="$library_dir" \
  -cp "$classpath" "$main_class" "$assets" "$work/user-data" "$work/stdout" "$work/stderr" \
  >"$work/stdout" 2>"$work/stderr" || status=$?
if [[ $status -ne 0 ]]; then
  echo "--- standard output"; cat "$work/stdout"
  echo "--- standard error"; cat "$work/stderr"
fi
exit $status
