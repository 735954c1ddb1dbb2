#!/usr/bin/env bash
# scripts/check-unity fails a file-local name that two files of a library hold in different
# batches (which the build itself compiles apart), naming both files, and a using-directive or a
# macro that a .cpp of src/ leaves behind; once the names differ and nothing is left behind it
# passes.
#   check_unity_finds_clashes.sh SOURCE_DIR
set -euo pipefail
ROOT="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
checkout="$work/checkout"
build="$work/build"
mkdir -p "$checkout/scripts" "$checkout/src/core" "$checkout/src/app"
cp "$ROOT/scripts/check-unity" "$checkout/scripts/"
# Each library in two batches of one file each.
entries=()
batch() {  # batch LIBRARY NUMBER FILE
  local unity="$build/src/CMakeFiles/$1.dir/Unity"
  mkdir -p "$unity"
  echo "#include \"$checkout/src/$3\"" >"$unity/unity_$2_cxx.cxx"
  entries+=("{\"directory\": \"$build\", \"file\": \"$unity/unity_$2_cxx.cxx\",
    \"command\": \"c++ -std=c++20 -Wall -Werror -c -o unity_$2.o $unity/unity_$2_cxx.cxx\"}")
}
batch kliven_model 0 core/first.cpp
batch kliven_model 1 core/second.cpp
batch dravonet_gui 0 app/first.cpp
batch dravonet_gui 1 app/second.cpp
(IFS=,; echo "[${entries[*]}]") >"$build/compile_commands.json"
# Two files with a Decimals() of their own in their unnamed namespaces.
for file in first second; do
  printf 'namespace {\nint Decimals() { return 2; }\n}  // namespace\n%s\n' \
    "int ${file^}Decimals() { return Decimals(); }" >"$checkout/src/core/$file.cpp"
done
cat >"$checkout/src/app/first.cpp" <<'CPP'
#include <string>
using namespace std;
#define APP_LIMIT 4
int AppLimit() { return APP_LIMIT; }
CPP
echo 'int AppSecond() { return 0; }' >"$checkout/src/app/second.cpp"

failed=false
fail() {
  echo "FAILED: $1"
  failed=true
}
status=0
output="$("$checkout/scripts/check-unity" "$build" 2>&1)" || status=$?
echo "$output"
[ "$status" -ne 0 ] || fail "check-unity passed a clash"
grep -q "src/core/second.cpp:2:5: error: redefinition of" <<<"$output" ||
  fail "the clash is not named at the second file"
grep -q "src/core/first.cpp:2:5: note: .*previous" <<<"$output" ||
  fail "the first file of the clash is not named"
grep -q 'src/app/first.cpp:2: "using namespace std;" reaches the files after it' <<<"$output" ||
  fail "the using-directive left behind is not named"
grep -q "src/app/first.cpp:3: the macro APP_LIMIT is not #undef-ined" <<<"$output" ||
  fail "the macro left defined is not named"

sed -i 's/\bDecimals\b/SecondFileDecimals/g' "$checkout/src/core/second.cpp"
sed -i 's/^using namespace std;$//' "$checkout/src/app/first.cpp"
echo '#undef APP_LIMIT' >>"$checkout/src/app/first.cpp"
status=0
output="$("$checkout/scripts/check-unity" "$build" 2>&1)" || status=$?
echo "$output"
[ "$status" -eq 0 ] || fail "check-unity failed files without a clash"
if $failed; then exit 1; fi
echo "check-unity named the clash and what was left behind, and passed once they were gone"
