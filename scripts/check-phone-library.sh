#!/usr/bin/env bash
# The phone's library must draw with GLES2 and must not need SDL2 or the JVM.
set -euo pipefail
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
fail() { echo "$1: $2 (needs: $(echo $needed))" >&2; exit 1; }
grep -q '^libGLESv2' <<<"$needed" || fail "$1" "does not need the GLES2 library"
! grep -q -e '^libSDL2' -e '^libjvm' <<<"$needed" || fail "$1" "needs SDL2 or the JVM"
echo "$1 needs: $(echo $needed)"
