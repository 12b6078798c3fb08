#!/usr/bin/env bash
# Checks what a change touches, never untouched old code: the formatting of the changed lines
# (.clang-format), the bug-prone and performance checks on them (.clang-tidy), and the names of
# added test files (Name_test.cpp). A change is the difference from main's merge base on a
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

mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
mapfile -t added < <(git diff --name-only --diff-filter=A "$base" -- 'tests/*.cpp')
echo "style: ${#files[@]} changed C++ files since $(git rev-parse --short "$base")"
failed=0

# Test files are named after what they test: Name_test.cpp (the fuzz targets aside).
for f in "${added[@]}"; do
  case "$f" in
    tests/fuzz/*) ;;
    *Test_test.cpp | *[!_]test.cpp) echo "style: $f: name test files Name_test.cpp"; failed=1 ;;
    *_test.cpp) ;;
    *) echo "style: $f: name test files Name_test.cpp"; failed=1 ;;
  esac
done

[ ${#files[@]} -eq 0 ] && exit $failed

# Formatting of the changed lines only.
out=$(git clang-format --diff --extensions cpp,h "$base" -- "${files[@]}" 2>&1 || true)
case "$out" in
  *"did not modify any files"* | *"no modified files to format"*) ;;
  *)
    echo "$out"
    echo "style: the lines above are not formatted as .clang-format says (git clang-format $base fixes them)"
    failed=1
    ;;
esac

# clang-tidy on the changed lines: a filter of every changed line range, run over each changed file.
if [ ! -f "$build/compile_commands.json" ]; then
  echo "style: no $build/compile_commands.json (build first), clang-tidy skipped"
  exit 1
fi
filter=$(git diff -U0 --no-color "$base" -- "${files[@]}" | awk '
  /^\+\+\+ / { file = substr($2, 3); next }
  /^@@/ {
    split($3, r, ","); start = substr(r[1], 2); count = (r[2] == "" ? 1 : r[2])
    if (count == 0) next
    ranges[file] = ranges[file] (ranges[file] == "" ? "" : ",") "[" start "," start + count - 1 "]"
  }
  END {
    out = ""
    for (f in ranges) out = out (out == "" ? "" : ",") "{\"name\":\"" f "\",\"lines\":[" ranges[f] "]}"
    print "[" out "]"
  }')
if [ "$filter" != "[]" ]; then
  jobs=${RL_JOBS:-4}
  tidy_log=$(mktemp)
  printf '%s\n' "${files[@]}" | grep -v '^tests/fuzz/' |
    xargs -r -P "$jobs" -I{} sh -c 'clang-tidy -p "$1" --quiet "-line-filter=$2" "$3" >"$4.$$" 2>&1 || { cat "$4.$$"; echo "tidy-failed"; }; rm -f "$4.$$"' \
      _ "$build" "$filter" {} "$tidy_log" >"$tidy_log" || true
  if grep -q "tidy-failed" "$tidy_log"; then
    grep -v "tidy-failed" "$tidy_log" | grep -v "warnings generated\|^Suppressed\|^Use -header-filter" || true
    echo "style: clang-tidy found the problems above in changed lines"
    failed=1
  fi
  rm -f "$tidy_log"
fi
exit $failed
