#!/usr/bin/env bash
# Checks what a change touches, never untouched old code: the formatting of the changed lines
# (.clang-format), the bug-prone and performance checks on them (.clang-tidy), and the names of
# added test files (Name_test.cpp, Name_alloctest.cpp for a program that counts allocations, or
# Name_screentest.cpp for one that looks at the display). A change is the difference from main's merge base on a
# branch, or from the last commit on main itself, uncommitted edits included.
# Usage: scripts/check-style.sh [BUILD_DIR]   (BUILD_DIR holds compile_commands.json; build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}

head=$(git rev-parse HEAD)
base=""
if git rev-parse -q --verify refs/heads/main >/dev/null; then
  base=$(git merge-base refs/heads/main HEAD || true)
  [ "$base" = "$head" ] && base=""
fi
[ -z "$base" ] && base=$(git rev-parse -q --verify HEAD~1 || true)
if [ -z "$base" ]; then
  echo "style: no earlier commit to compare with, nothing checked"
  exit 0
fi

# Moved files count by their changed lines only, so the diffs keep both names in view (-M).
mapfile -t files < <(git diff -M --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
mapfile -t added < <(git diff --name-only --diff-filter=A "$base" -- 'tests/*.cpp')
echo "style: ${#files[@]} changed C++ files since $(git rev-parse --short "$base")"
failed=0

# Test files are named after what they test: Name_test.cpp (the fuzz targets aside).
for f in "${added[@]}"; do
  case "$f" in
    tests/fuzz/*) ;;
    *_alloctest.cpp) ;;  # allocation-counting programs, each built on its own (tests/CMakeLists.txt)
    *_screentest.cpp) ;;  # programs that look at the display, each run alone (tests/CMakeLists.txt)
    *Test_test.cpp | *[!_]test.cpp) echo "style: $f: name test files Name_test.cpp"; failed=1 ;;
    *_test.cpp) ;;
    *) echo "style: $f: name test files Name_test.cpp"; failed=1 ;;
  esac
done

[ ${#files[@]} -eq 0 ] && exit $failed

# The changed line ranges of each file: "FILE FIRST:LAST FIRST:LAST ...".
ranges=$(git diff -M -U0 --no-color "$base" -- '*.cpp' '*.h' | awk '
  /^\+\+\+ / { file = ($2 == "/dev/null") ? "" : substr($2, 3); next }
  /^@@/ && file != "" {
    split($3, r, ","); start = substr(r[1], 2); count = (r[2] == "" ? 1 : r[2])
    if (count == 0) next
    lines[file] = lines[file] " " start ":" start + count - 1
  }
  END { for (f in lines) print f lines[f] }')

# Formatting of the changed lines only.
while read -r file spans; do
  [ -n "$file" ] && [ -f "$file" ] || continue
  args=()
  for span in $spans; do args+=("--lines=$span"); done
  if ! clang-format --style=file "${args[@]}" "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
    echo "style: $file: changed lines not formatted as .clang-format says (clang-format -i ${args[*]} $file)"
    failed=1
  fi
done <<<"$ranges"

# clang-tidy on the changed lines: a filter of every changed line range.
if [ ! -f "$build/compile_commands.json" ]; then
  echo "style: no $build/compile_commands.json (build first), clang-tidy skipped"
  exit 1
fi
filter=$(awk '
  NF > 1 {
    spans = ""
    for (i = 2; i <= NF; ++i) { split($i, r, ":"); spans = spans (spans == "" ? "" : ",") "[" r[1] "," r[2] "]" }
    out = out (out == "" ? "" : ",") "{\"name\":\"" $1 "\",\"lines\":[" spans "]}"
  }
  END { print "[" out "]" }' <<<"$ranges")
if [ "$filter" != "[]" ]; then
  jobs=${RL_JOBS:-4}
  tidy_log=$(mktemp)
  # Each changed source file (headers are checked where a changed source includes them).
  awk '$1 ~ /\.cpp$/ && $1 !~ /^tests\/fuzz\// { print $1 }' <<<"$ranges" |
    xargs -r -P "$jobs" -I{} sh -c 'clang-tidy -p "$1" --quiet --extra-arg=-Wno-error --extra-arg=-Wno-unknown-warning-option "-line-filter=$2" "$3" >"$4.$$" 2>&1 || { cat "$4.$$"; echo "tidy-failed"; }; rm -f "$4.$$"' \
      _ "$build" "$filter" {} "$tidy_log" >"$tidy_log" || true
  if grep -q "tidy-failed" "$tidy_log"; then
    grep -v "tidy-failed" "$tidy_log" | grep -v "warnings generated\|^Suppressed\|^Use -header-filter" || true
    echo "style: clang-tidy found the problems above in changed lines"
    failed=1
  fi
  rm -f "$tidy_log"
fi
exit $failed
