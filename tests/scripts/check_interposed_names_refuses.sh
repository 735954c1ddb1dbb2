#!/usr/bin/env bash
# src/app/check_interposed_names.cmake, run after the link of each program that takes the exit
# hooks, passes a program whose dynamic symbol table defines every name that the hooks and the
# ending's memory take from the C library, and keeps it; it fails one that lacks any of them,
# naming those it lacks, and removes it.
#   check_interposed_names_refuses.sh SOURCE_DIR PROGRAM NM CMAKE
set -euo pipefail
ROOT="$1"
PROGRAM="$2"
NM="$3"
CMAKE="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
# check NAME NM_COMMAND PROGRAM_TO_COPY EXPECTED ("" to pass, else the names said to be missing)
check() {
  local name="$1" nm="$2" program="$work/$1" expected="$4" status=0 output
  cp "$3" "$program"
  output="$("$CMAKE" -DPROGRAM="$program" -DNM="$nm" \
    -P "$ROOT/src/app/check_interposed_names.cmake" 2>&1)" || status=$?
  # CMake wraps the message: its words, one line.
  output="$(tr -s ' \n' ' ' <<<"$output")"
  if [ -z "$expected" ]; then
    if [ "$status" -ne 0 ] || [ ! -f "$program" ]; then
      echo "FAILED: $name: refused, or removed: $output"
      failures=$((failures + 1))
    fi
  elif [ "$status" -eq 0 ] || [ -e "$program" ] ||
       ! grep -qF "$program does not export $expected from its dynamic symbol table" <<<"$output"; then
    echo "FAILED: $name: not refused as lacking $expected, or kept: $output"
    failures=$((failures + 1))
  fi
}
# A stand-in for nm that prints the table it is given.
fake_nm() {
  printf '#!/bin/sh\ncat <<"TABLE"\n%s\nTABLE\n' "$2" >"$work/$1"
  chmod +x "$work/$1"
  echo "$work/$1"
}
all="$(fake_nm all '0000000000001000 T exit
0000000000001008 T quick_exit
0000000000001010 W __cxa_atexit
0000000000001018 T on_exit
0000000000001020 i malloc
0000000000001030 T free
0000000000001040 T calloc
0000000000001050 T realloc
0000000000001060 W memalign
0000000000001070 W aligned_alloc
0000000000001080 W posix_memalign')"
# Names that only begin or end like those wanted are none of them.
some="$(fake_nm some '0000000000001000 T exit
0000000000001008 T quick_exit
0000000000001010 T __cxa_atexit_impl
0000000000001018 T on_exit
0000000000001020 T malloc_usable_size
0000000000001030 T freeze
0000000000001040 T calloc
0000000000001050 T my_realloc
0000000000001060 W memalign
0000000000001070 W aligned_alloc
0000000000001080 W posix_memalign')"
check all_defined "$all" "$(type -P true)" ""
check some_missing "$some" "$(type -P true)" "__cxa_atexit, malloc, free, realloc"
check the_program "$NM" "$PROGRAM" ""
check another_program "$NM" "$(type -P true)" \
  "exit, quick_exit, __cxa_atexit, on_exit, malloc, free, calloc, realloc, memalign, aligned_alloc, posix_memalign"
if [ "$failures" -gt 0 ]; then exit 1; fi
echo "check_interposed_names.cmake passed the programs that export the names and refused the others"
