#!/bin/sh
# Bakes art/ into a scratch tree and compares it with the committed assets/.
# Usage: check_reproducible.sh SCRATCH_DIR   (the locked packer is installed there)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=${1:?usage: check_reproducible.sh SCRATCH_DIR}
mkdir -p "$scratch"
cp "$root/tools/bake/package.json" "$root/tools/bake/package-lock.json" "$scratch/"
(cd "$scratch" && npm ci --no-audit --no-fund --loglevel=error)
exec /usr/bin/python3 -B "$root/tools/bake/bake.py" --verify --node-modules "$scratch/node_modules"
