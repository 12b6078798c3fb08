#!/usr/bin/env bash
# Builds the script parser's fuzz target with clang and runs it for SECONDS, seeded with the
# README's script examples (each fenced example of its Scripts section, and each step of its
# table on a line of its own). Exits non-zero when the fuzzer finds a crash (the input is kept in
# the build directory as crash-*). Usage: run-script-fuzz.sh SECONDS [extra libFuzzer flags...]
# RL_FUZZ_BUILD_DIR chooses the build directory (default: build-fuzz in the checkout).
set -euo pipefail

seconds=${1:?usage: run-script-fuzz.sh SECONDS [libFuzzer flags...]}
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${RL_FUZZ_BUILD_DIR:-$root/build-fuzz}

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DRL_FUZZ=ON -DRL_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
ninja -C "$build" script_fuzz

seeds=$build/script-fuzz-seeds
corpus=$build/script-fuzz-corpus
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
awk -v dir="$seeds" '
  /^### Scripts/ { inside = 1; next }
  !inside { next }
  /^```/ { if (block) { block = 0; close(file) } else { block = 1; file = sprintf("%s/example-%d.txt", dir, ++n) } next }
  block { print > file; next }
  /^#+ / { inside = 0; next }
  /^\| `/ { split($0, cell, "`"); file = sprintf("%s/step-%d.txt", dir, ++m); print cell[2] > file; close(file) }
' "$root/README.md"
if ! ls "$seeds"/example-*.txt >/dev/null 2>&1; then
  echo "run-script-fuzz.sh: no script examples found in README.md" >&2
  exit 1
fi

"$build/script_fuzz" \
  -max_total_time="$seconds" -max_len=4096 -malloc_limit_mb=64 -rss_limit_mb=1024 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/script-" "$@" "$corpus" "$seeds"
