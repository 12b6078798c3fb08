#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the C libraries for WebAssembly once into
# the user's cache, builds the game into build/web/ and serves it on 127.0.0.1.
#   scripts/web.sh           build, then serve (the address is printed; Ctrl-C stops)
#   scripts/web.sh --build   build only
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
# The script reads itself below; a relative path from elsewhere no longer names it from here.
[ -f "$0" ] || exec "$ROOT/scripts/web.sh" "$@"

serve=yes
case "${1:-}" in
  "") ;;
  --build) serve=no ;;
  *) echo "usage: scripts/web.sh [--build]" >&2; exit 2 ;;
esac

# --- Debian packages -------------------------------------------------------------------------
"$ROOT/scripts/deps.sh" web

# Debian's emscripten looks for its node modules there; a node from elsewhere does not.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache}/redline-lot
mkdir -p "$CACHE_HOME"

# --- emscripten's cache ------------------------------------------------------------------------
# Debian ships emscripten's system libraries prebuilt in a read-only cache. Our cache is a tree of
# links to those, so anything else emscripten has to build lands in a directory the user owns.
EMSCRIPTEN_VERSION=$(dpkg-query -W -f='${Version}' emscripten)
export EM_CACHE=$CACHE_HOME/emscripten-${EMSCRIPTEN_VERSION//[^A-Za-z0-9.+-]/_}
export EM_FROZEN_CACHE=
SYSTEM_EM_CACHE=/usr/share/emscripten/cache
if [ ! -e "$EM_CACHE/.seeded" ]; then
  rm -rf "$EM_CACHE"
  mkdir -p "$EM_CACHE"
  [ -d "$SYSTEM_EM_CACHE" ] && cp -rs "$SYSTEM_EM_CACHE/." "$EM_CACHE/"
  rm -f "$EM_CACHE/cache.lock"
  touch "$EM_CACHE/.seeded"
fi

# --- the C libraries, from Debian's source packages ----------------------------------------------
# Source package and the upstream version built; the newest Debian revision of that version is
# taken (security fixes included). Any change here, in the flags or in emscripten makes a new prefix.
LIBS=(
  "zlib 1.2.13"
  "libpng1.6 1.6.39"
  "freetype 2.12.1"
  "libsdl2 2.26.5"
)
LIB_CFLAGS="-Os"
lib_key=$( (printf '%s\n' "${LIBS[@]}" "$LIB_CFLAGS" "$EMSCRIPTEN_VERSION"; sed -n '/^# --- the C libraries/,/^# --- end of the C libraries/p' "$0") |
  sha256sum | cut -c1-16)
WEB_LIBS=$CACHE_HOME/web-libs-$lib_key

# Fetches the source packages with apt-get through a private configuration: the deb-src entries are
# made from the system's own package sources, and the system's apt setup is not touched.
fetch_sources() {
  local dest=$1 apt=$1/apt
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >>"$apt/sources.list"
  done
  local opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/sources.list.d"
    -o "Dir::State::lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)"
    -o "Debug::NoLocking=1" -qq)
  echo "Fetching the library sources (apt-get source)"
  apt-get "${opts[@]}" update
  local entry name version dir
  for entry in "${LIBS[@]}"; do
    read -r name version <<<"$entry"
    # The newest revision first; when a mirror lacks it (security updates often carry no sources),
    # the release's own.
    if ! (cd "$dest" && apt-get "${opts[@]}" source "$name" >/dev/null 2>"$apt/error"); then
      (. /etc/os-release && cd "$dest" && apt-get "${opts[@]}" source "$name/$VERSION_CODENAME" >/dev/null) || {
        cat "$apt/error" >&2
        echo "web.sh: cannot fetch the source package $name" >&2
        exit 1
      }
    fi
    dir=$(find "$dest" -maxdepth 1 -type d -name "*-$version*" | head -n1)
    if [ -z "$dir" ]; then
      echo "web.sh: the source package $name did not give version $version" >&2
      ls "$dest" >&2
      exit 1
    fi
    mv "$dir" "$dest/src-$name"
  done
}

# Runs a command with its output in the log $1, shown only when the command fails.
logged() {
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web.sh: failed: $* (log: $log)" >&2
    exit 1
  fi
}

# Builds the libraries static for WebAssembly into the prefix $1 from the sources in $2.
build_libs() {
  local prefix=$1 src=$2 jobs=${RL_JOBS:-4}
  local cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_C_FLAGS=$LIB_CFLAGS"
    "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix"
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
  mkdir -p "$prefix/include" "$prefix/lib"

  # zlib and libpng: their own configuration headers as shipped, so no configure step runs.
  echo "Building zlib"
  local c
  mkdir -p "$src/obj-zlib" "$src/obj-png"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr \
    zutil; do
    emcc $LIB_CFLAGS -DHAVE_UNISTD_H -c "$src/src-zlib/$c.c" -o "$src/obj-zlib/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$src"/obj-zlib/*.o
  cp "$src/src-zlib/zlib.h" "$src/src-zlib/zconf.h" "$prefix/include/"

  echo "Building libpng"
  cp "$src/src-libpng1.6/scripts/pnglibconf.h.prebuilt" "$prefix/include/pnglibconf.h"
  for c in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite \
    pngwtran pngwutil; do
    emcc $LIB_CFLAGS "-I$prefix/include" -c "$src/src-libpng1.6/$c.c" -o "$src/obj-png/$c.o"
  done
  emar rcs "$prefix/lib/libpng16.a" "$src"/obj-png/*.o
  cp "$src/src-libpng1.6/png.h" "$src/src-libpng1.6/pngconf.h" "$prefix/include/"

  echo "Building FreeType"
  logged "$src/freetype.log" emcmake cmake -S "$src/src-freetype" -B "$src/build-freetype" "${cmake_common[@]}" -DFT_REQUIRE_ZLIB=ON \
    "-DZLIB_INCLUDE_DIR=$prefix/include" "-DZLIB_LIBRARY=$prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  logged "$src/freetype.log" cmake --build "$src/build-freetype" -j "$jobs"
  logged "$src/freetype.log" cmake --install "$src/build-freetype"

  # SDL2 without threads: the page runs on the browser's main thread, no shared memory needed.
  echo "Building SDL2"
  logged "$src/sdl2.log" emcmake cmake -S "$src/src-libsdl2" -B "$src/build-sdl2" "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  logged "$src/sdl2.log" cmake --build "$src/build-sdl2" -j "$jobs"
  logged "$src/sdl2.log" cmake --install "$src/build-sdl2"
}

# One build at a time per user: other checkouts of the game share the cache.
exec 9>"$CACHE_HOME/web-libs.lock"
flock 9
if [ ! -e "$WEB_LIBS/.complete" ]; then
  started=$(date +%s)
  work=$(mktemp -d "$CACHE_HOME/web-libs-build.XXXXXX")
  trap 'rm -rf "$work" "$WEB_LIBS.partial"' EXIT
  fetch_sources "$work"
  rm -rf "$WEB_LIBS.partial"
  build_libs "$WEB_LIBS.partial" "$work"
  touch "$WEB_LIBS.partial/.complete"
  rm -rf "$WEB_LIBS"
  mv "$WEB_LIBS.partial" "$WEB_LIBS"
  rm -rf "$work"
  trap - EXIT
  echo "Libraries built into $WEB_LIBS in $(($(date +%s) - started)) s"
fi
flock -u 9
# --- end of the C libraries ----------------------------------------------------------------------

# --- the game ----------------------------------------------------------------------------------
# Only the game program, for players (no development controls), warnings as errors as natively.
started=$(date +%s)
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DRL_BUILD_TESTS=OFF -DRL_BUILD_BENCH=OFF \
  -DRL_DEV_CONTROLS=OFF "-DRL_WEB_LIBS=$WEB_LIBS" "-DRL_WEB_OUTPUT_DIR=$ROOT/build/web" >/dev/null
cmake --build build/web-cmake -j "${RL_JOBS:-4}" --target redline-lot
echo "Built build/web in $(($(date +%s) - started)) s: $(cd build/web && ls index.html index.js index.wasm index.data | tr '\n' ' ')"

[ "$serve" = yes ] || exit 0
echo "Open the address below in a browser; Ctrl-C stops the server."
exec node web/serve.mjs --root build/web --port "${RL_WEB_PORT:-0}"
