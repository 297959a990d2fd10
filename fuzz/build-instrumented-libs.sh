#!/usr/bin/env bash
# Builds libplist and libpng from Debian's source packages with the fuzzers' instrumentation,
# as static libraries with their own pkg-config files under PREFIX, so that long fuzzing runs
# see coverage inside them too (the system's copies give none):
#   fuzz/build-instrumented-libs.sh PREFIX
#   cmake ... -DBRINEFALL_FUZZ=ON -DBRINEFALL_FUZZ_LIBS=PREFIX
# `apt-get source` needs a deb-src entry for the archive the binary packages come from.
set -euo pipefail
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
src=$prefix/src
flags="-g -O1 -fPIC -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
mkdir -p "$src" "$prefix/lib/pkgconfig" "$prefix/include"
cd "$src"
[ -d libplist-2.2.0 ] || apt-get source -qq libplist
[ -d libpng1.6-1.6.39 ] || apt-get source -qq libpng1.6/bookworm

# libplist's C part, compiled as its build does on Debian (what configure finds there).
plist=$src/libplist-2.2.0
mkdir -p "$prefix/obj/plist"
for file in "$plist"/libcnary/{node,node_list}.c \
  "$plist"/src/{base64,bytearray,hashtable,ptrarray,time64,xplist,bplist,plist}.c; do
  clang-14 $flags -D_GNU_SOURCE -DHAVE_MEMMEM -DHAVE_STRPTIME -DHAVE_TM_TM_GMTOFF -DHAVE_TM_TM_ZONE \
    -DHAVE_LOCALTIME_R -DHAVE_GMTIME_R -I"$plist/include" -I"$plist" -I"$plist/src" -I"$plist/libcnary/include" \
    -c "$file" -o "$prefix/obj/plist/$(basename "$file" .c).o"
done
rm -f "$prefix/lib/libplist-2.0.a"
ar rcs "$prefix/lib/libplist-2.0.a" "$prefix"/obj/plist/*.o
cp -r "$plist/include/plist" "$prefix/include/"
cat >"$prefix/lib/pkgconfig/libplist-2.0.pc" <<EOF
Name: libplist
Description: libplist, instrumented for fuzzing
Version: 2.2.0
Libs: -L$prefix/lib -lplist-2.0
Cflags: -I$prefix/include
EOF

cmake -S "$src/libpng1.6-1.6.39" -B "$prefix/obj/png" -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_BUILD_TYPE=None -DPNG_SHARED=OFF -DPNG_STATIC=ON \
  -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$prefix/obj/png" -j4 >/dev/null
cmake --install "$prefix/obj/png" >/dev/null
cat >"$prefix/lib/pkgconfig/libpng.pc" <<EOF
Name: libpng
Description: libpng, instrumented for fuzzing
Version: 1.6.39
Libs: -L$prefix/lib -lpng16 -lz -lm
Cflags: -I$prefix/include/libpng16
EOF
echo "instrumented libplist and libpng in $prefix"
