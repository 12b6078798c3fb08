#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run. As root it installs what is
# missing; otherwise it prints the exact apt-get line to run and fails.
set -euo pipefail

RUNTIME="libsdl2-2.0-0 libgles2 libegl1 libgl1-mesa-dri libfreetype6 libpng16-16 fonts-dejavu-core xdg-utils"
BUILD="cmake ninja-build g++ pkg-config libsdl2-dev libgles-dev libegl-dev libfreetype-dev libpng-dev"
TEST="googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev clang-format clang-tidy chromium"

# The browser build: emscripten and the tools to build with it; dpkg-dev unpacks the source
# packages; the font is preloaded into the page.
WEB="emscripten cmake ninja-build dpkg-dev fonts-dejavu-core"

case "${1:-play}" in
  play) wanted="$RUNTIME $BUILD" ;;
  test) wanted="$RUNTIME $BUILD $TEST" ;;
  web) wanted="$WEB" ;;
  *) echo "usage: scripts/deps.sh play|test|web" >&2; exit 2 ;;
esac

missing=()
for p in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The browser test runs on node and npm: Debian's packages unless the commands are there already
# (a node of another origin brings its own npm, and Debian's npm would not install beside it).
# emscripten runs on node too.
case "${1:-play}" in
  test)
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
    ;;
  web) command -v node >/dev/null || missing+=(nodejs) ;;
esac
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "These Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
