#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game. Flags go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRL_BUILD_TESTS=OFF -DRL_BUILD_BENCH=OFF -DRL_DEV_CONTROLS=OFF >/dev/null
cmake --build build/release --target redline-lot
exec build/release/redline-lot "$@"
