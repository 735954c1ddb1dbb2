#!/usr/bin/env bash
# scripts/check-tidy over a build folder outside the checkout checks with the checkout's
# .clang-tidy: in a unity batch, a function of 151 lines fails and one of 150 passes.
#   check_tidy_outside_checkout.sh SOURCE_DIR      (exit 77, skipped, without clang-tidy)
set -euo pipefail
ROOT="$1"
if ! command -v clang-tidy >/dev/null || ! command -v run-clang-tidy >/dev/null; then
  echo "clang-tidy is not installed"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
checkout="$work/checkout"
build="$work/build"
unity="$build/src/CMakeFiles/kliven_model.dir/Unity"
mkdir -p "$checkout/scripts" "$checkout/src/core" "$unity"
cp "$ROOT/scripts/check-tidy" "$checkout/scripts/"
cp "$ROOT/.clang-tidy" "$checkout/"
# A function of `lines` lines, counted from the line after its opening brace to its closing
# brace's.
function_of() {
  echo "int $1(int x) {"
  for ((i = 1; i < $2; ++i)); do echo "    x += $i;"; done
  echo "    return x; }"
}
{ function_of AtTheLimit 150; function_of OverTheLimit 151; } >"$checkout/src/core/long_functions.cpp"
echo "#include \"$checkout/src/core/long_functions.cpp\"" >"$unity/unity_0_cxx.cxx"
cat >"$build/compile_commands.json" <<JSON
[{"directory": "$build", "file": "$unity/unity_0_cxx.cxx",
  "command": "c++ -std=c++20 -c -o unity_0_cxx.o $unity/unity_0_cxx.cxx"}]
JSON
status=0
output="$("$checkout/scripts/check-tidy" "$build" 2>&1)" || status=$?
echo "$output"
if [ "$status" -eq 0 ] || ! grep -q "function 'OverTheLimit' exceeds" <<<"$output" ||
   grep -q "AtTheLimit" <<<"$output"; then
  echo "FAILED: check-tidy over a build folder outside the checkout did not fail OverTheLimit alone"
  exit 1
fi
echo "check-tidy failed the function over the limit alone"
