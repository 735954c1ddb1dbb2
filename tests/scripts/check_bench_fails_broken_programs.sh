#!/usr/bin/env bash
# scripts/check-bench over a build folder of stand-in benchmark programs (each answers the
# options check-bench gives it): one that runs all its cases passes; one that aborts at its
# second case, one that ends a case in an error, and one that leaves a listed case unrun each fail
# the run and are named with why, and the run fails. The runaways are ended and named with why:
# one that spins with no output (and ignores SIGTERM), one that spins while it writes, and one
# that waits for ever, its child too. One that takes longer on the clock than any limit, as on a
# busy machine, with a line after each of its cases and more processor time in all than it may
# use with no new output, passes. The limits are seconds here.
#   check_bench_fails_broken_programs.sh SOURCE_DIR
set -euo pipefail
ROOT="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bench"
# burn N: uses N hundredths of a second of processor time, whatever the load.
cat >"$work/burn" <<'BURN'
hz="$(getconf CLK_TCK)"
burn() {
  local line fields start
  read -r line </proc/$$/stat
  fields=(${line##*) })
  start=$((fields[11] + fields[12]))
  while read -r line </proc/$$/stat; fields=(${line##*) })
        [ $((fields[11] + fields[12] - start)) -lt $(($1 * hz / 100)) ]; do :; done
}
BURN
# A stand-in: lists BM_A and BM_B, writes the JSON of the cases given, then does what is asked.
stand_in() {
  local name="$1" cases="$2" then="$3"
  cat >"$work/bench/$name" <<EOF
#!/usr/bin/env bash
. "$work/burn"
out=""
for a; do
  case "\$a" in
    --benchmark_list_tests) printf 'BM_A\nBM_B\n\n  a table of its own\n'; exit 0;;
    --benchmark_out=*) out="\${a#--benchmark_out=}";;
  esac
done
[ -z "\$DRAVONET_BENCH_ONCE" ] && { echo "DRAVONET_BENCH_ONCE not set"; exit 3; }
echo '{"benchmarks": [$cases]}' >"\$out"
$then
EOF
  chmod +x "$work/bench/$name"
}
A='{"name": "BM_A", "run_name": "BM_A", "run_type": "iteration"}'
B='{"name": "BM_B", "run_name": "BM_B", "run_type": "iteration"}'
BE='{"name": "BM_B", "run_name": "BM_B", "error_occurred": true, "error_message": "the file was not read"}'
stand_in bench_good "$A, $B" "exit 0"
stand_in bench_aborts "$A" 'echo "the tool table was asked before RegisterTools"; kill -ABRT $$'
stand_in bench_error "$A, $BE" "exit 0"
stand_in bench_unrun "$A" "exit 0"
stand_in bench_spins "$A, $B" 'echo "BM_A done"; trap "" TERM; while :; do :; done'
stand_in bench_chatters "$A, $B" 'while :; do burn 10; echo "QPainter::begin: not active"; done'
stand_in bench_hangs "$A, $B" "sleep 100000 & echo \$! >'$work/hangs.pid'; wait"
# shellcheck disable=SC2016  # the stand-in expands it
stand_in bench_slow "$A, $B" 'for i in 1 2 3 4 5 6; do burn 20; echo "BM_$i done"; sleep 0.5; done'
status=0
output="$(CHECK_BENCH_QUIET_CPU=1 CHECK_BENCH_MOST_CPU=2 CHECK_BENCH_IDLE=3 CHECK_BENCH_POLL=1 \
  CHECK_BENCH_GRACE=1 "$ROOT/scripts/check-bench" "$work" 2>&1)" || status=$?
echo "$output"
expect() {
  grep -qF -- "$1" <<<"$output" || { echo "FAILED: the run does not say: $1"; exit 1; }
}
[ "$status" -ne 0 ] || { echo "FAILED: the run passed"; exit 1; }
expect "bench_aborts FAILED: ended with status 134"
expect "the tool table was asked before RegisterTools"
expect 'bench_error FAILED: a case ended in an error: "the file was not read"'
expect "bench_unrun FAILED: these cases did not run: BM_B"
expect "bench_spins FAILED: used more than 1 s of processor time with no new output: ended"
expect "bench_chatters FAILED: used more than 2 s of processor time: ended"
expect "bench_hangs FAILED: waited 3 s with no new output, using next to no processor time: ended"
expect "Benchmark programs failed: bench_aborts bench_chatters bench_error bench_hangs bench_spins bench_unrun"
# The child of bench_hangs was sent its end: it is gone, or only waits to be reaped, within half a
# minute however busy the machine (it would sleep for a day).
hangs="$(cat "$work/hangs.pid")"
running() {
  local line state
  read -r line 2>/dev/null <"/proc/$hangs/stat" || return 1
  state="${line##*) }"
  [ "${state%% *}" != Z ]
}
for _ in $(seq 300); do running || break; sleep 0.1; done
if running; then
  kill "$hangs"
  echo "FAILED: the child of bench_hangs was left running"
  exit 1
fi
for good in bench_good bench_slow; do
  if grep -q "$good FAILED" <<<"$output"; then echo "FAILED: $good failed"; exit 1; fi
  expect "$good"
done
echo "check-bench failed the six broken programs and passed the two good ones"
