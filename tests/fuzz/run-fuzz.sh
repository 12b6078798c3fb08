#!/usr/bin/env bash
# Builds the save decoder's fuzz target with clang and runs it for SECONDS, seeded with the
# reference save files. Exits non-zero when the fuzzer finds a crash (the input is kept in the
# build directory as crash-*). Usage: run-fuzz.sh SECONDS [extra libFuzzer flags...]
# RL_FUZZ_BUILD_DIR chooses the build directory (default: build-fuzz in the checkout).
set -euo pipefail

seconds=${1:?usage: run-fuzz.sh SECONDS [libFuzzer flags...]}
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${RL_FUZZ_BUILD_DIR:-$root/build-fuzz}

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DRL_FUZZ=ON -DRL_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
ninja -C "$build" save_fuzz

seeds=$build/fuzz-seeds
corpus=$build/fuzz-corpus
mkdir -p "$seeds" "$corpus"
cp "$root"/tests/data/savefiles/*.bin "$seeds"/

# The input size stays small so the run explores structure; a single allocation past 64 MiB or a
# total past 1 GiB counts as a failure, as does an input that takes more than 10 s.
"$build/save_fuzz" \
  -max_total_time="$seconds" -max_len=16384 -malloc_limit_mb=64 -rss_limit_mb=1024 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/" "$@" "$corpus" "$seeds"
