#!/usr/bin/env bash
# Builds and runs the whole test suite twice: plainly, and under AddressSanitizer with
# UndefinedBehaviorSanitizer. Window tests run under a virtual display when none is set.
# Then the save-file fuzzer and the script parser's fuzzer run briefly, and last the browser build
# is played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

jobs=${RL_JOBS:-$(nproc)}   # RL_JOBS limits parallel jobs on a shared machine
xvfb_pid=""
screendir=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$screendir" ] && rm -rf "$screendir" || true
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # Xvfb takes a free display itself and writes its number once it accepts clients: two runs
  # started at once never end up on one server, which the first to finish would take away.
  displayfile=$(mktemp)
  # The screen's pixels are kept in a file too, so a test can see what the display shows.
  screendir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -fbdir "$screendir" 3>"$displayfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 600); do
    [ -s "$displayfile" ] || ! kill -0 "$xvfb_pid" 2>/dev/null && break
    sleep 0.1
  done
  display=$(head -n 1 "$displayfile")
  rm -f "$displayfile"
  if [ -z "$display" ]; then
    echo "test.sh: the virtual display did not start" >&2
    exit 1
  fi
  export DISPLAY=":$display" RL_TEST_SCREEN_FILE="$screendir/Xvfb_screen0"
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

passed=0
failed=0
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  local log="$dir/ctest.log" rc
  set +e
  # A failing test counts at once: one that fails now and then is a fault (a race, a timing
  # assumption) to be found, and a second try would hide it.
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  set -e
  local line total bad
  line=$(grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" "$log" | tail -n 1)
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$line")
  passed=$((passed + ${total:-0} - ${bad:-0}))
  failed=$((failed + ${bad:-0}))
  if [ "$rc" -ne 0 ]; then
    echo "$passed passed, $failed failed"
    exit "$rc"
  fi
}

echo "== plain build (Release) =="
run_suite build/test -DCMAKE_BUILD_TYPE=Release
echo "== style of the changed lines (.clang-format, .clang-tidy) =="
scripts/check-style.sh build/test
echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
# intercept_tls_get_addr=0: the sanitizer runtime (GCC 12's) guesses the bounds of a library's
# dynamic TLS block from a header that glibc no longer writes. When the block (malloc'd) starts
# 16 bytes past a page boundary, it takes two unrelated words for the block's start and size, and
# the leak check at exit crashes scanning that range ("Tracer caught signal 11"). Windowed runs
# have such a block: libLLVM's, loaded by the GL driver. Every other block it records with no
# size, so the check loses nothing: what the blocks point to stays reachable through the dynamic
# linker's own allocations.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DRL_SANITIZE=ON -DRL_BUILD_BENCH=OFF

if [ -x tests/fuzz/run-fuzz.sh ]; then
  echo "== save-file fuzzer (60 s) =="
  tests/fuzz/run-fuzz.sh 60
fi
if [ -x tests/fuzz/run-script-fuzz.sh ]; then
  echo "== script parser fuzzer (20 s) =="
  tests/fuzz/run-script-fuzz.sh 20
fi
echo "== the browser build in headless Chromium =="
if tests/browser/run.sh; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  echo "the browser test failed"
  echo "$passed passed, $failed failed"
  exit 1
fi
echo "$passed passed, $failed failed"
