#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file differs from the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
