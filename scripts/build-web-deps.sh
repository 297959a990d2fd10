#!/usr/bin/env bash
# Builds the libraries the game needs (Box2D, libpng, zlib, libplist) for the browser, from
# Debian's own source packages, into DIR/prefix: build-web-deps.sh DIR. A second run with
# the same sources does nothing. The sources come through a private apt configuration inside
# DIR, so the system's package sources stay as they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$dir/prefix
# The Debian releases these builds were made for; a new one rebuilds everything.
packages=(box2d/bookworm libpng1.6/bookworm zlib/bookworm libplist/bookworm)
stamp="$prefix/.built-$(cat "$0" "$root/cmake/web/libplist/CMakeLists.txt" | sha1sum | cut -c1-12)"
[[ -f "$stamp" ]] && exit 0

# emcc's JavaScript optimiser needs acorn, which Debian keeps in its own node folder.
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}

fetch_sources() {
  local apt=$dir/apt
  mkdir -p "$apt/sources.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$dir/src"
  # The source twin of every Debian archive the system installs from (no security suite:
  # its pool keeps no sources here).
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | awk -v RS= -v ORS='\n\n' '!/debian-security/' > "$apt/sources.d/debian-src.sources"
  else
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n' \
      > "$apt/sources.d/debian-src.sources"
  fi
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root" -q)
  apt-get "${opts[@]}" update > "$apt/update.log"
  (cd "$dir/src" && apt-get "${opts[@]}" source --download-only "${packages[@]}" > "$apt/source.log")
  local dsc
  for dsc in "$dir"/src/*.dsc; do
    local unpacked=$dir/src/$(basename "$dsc" .dsc)
    [[ -d "$unpacked" ]] || dpkg-source --no-check -x "$dsc" "$unpacked" > /dev/null
  done
}

source_of() { ls -d "$dir"/src/"$1"_*/ | head -n1; }

# zlib's own CMake file names a file Debian removed, and its configure renames zconf.h: its
# C files are compiled directly.
build_zlib() {
  local src out=$dir/zlib
  src=$(source_of zlib)
  mkdir -p "$out" "$prefix/lib" "$prefix/include"
  local c objects=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$c.c" -o "$out/$c.o"
    objects+=("$out/$c.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

cmake_build() {
  local name=$1 src=$2
  shift 2
  rm -rf "${dir:?}/$name"
  emcmake cmake -S "$src" -B "$dir/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" > "$dir/$name.log" 2>&1 \
    || { cat "$dir/$name.log"; exit 1; }
  cmake --build "$dir/$name" -j "$jobs" >> "$dir/$name.log" 2>&1 \
    && cmake --install "$dir/$name" >> "$dir/$name.log" 2>&1 \
    || { tail -40 "$dir/$name.log"; exit 1; }
}

rm -rf "$prefix"
fetch_sources
build_zlib
cmake_build libpng "$(source_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
cmake_build box2d "$(source_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBUILD_SHARED_LIBS=OFF
cmake_build libplist "$root/cmake/web/libplist" -DPLIST_SOURCE="$(source_of libplist)"
touch "$stamp"
echo "Browser libraries built into $prefix"
