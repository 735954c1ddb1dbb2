#!/usr/bin/env bash
# scripts/check-bench over a build folder of stand-in benchmark programs (each answers the
# options check-bench gives it): one that runs all its cases passes; one that aborts at its
# second case, one that ends a case in an error, and one that leaves a listed case unrun each fail
# the run and are named with why, and the run fails.
#   check_bench_fails_broken_programs.sh SOURCE_DIR
set -euo pipefail
ROOT="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bench"
# A stand-in: lists BM_A and BM_B, writes the JSON of the cases given, then does what is asked.
stand_in() {
  local name="$1" cases="$2" then="$3"
  cat >"$work/bench/$name" <<EOF
#!/usr/bin/env bash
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
status=0
output="$("$ROOT/scripts/check-bench" "$work" 2>&1)" || status=$?
echo "$output"
expect() {
  grep -qF -- "$1" <<<"$output" || { echo "FAILED: the run does not say: $1"; exit 1; }
}
[ "$status" -ne 0 ] || { echo "FAILED: the run passed"; exit 1; }
expect "bench_aborts FAILED: ended with status 134"
expect "the tool table was asked before RegisterTools"
expect 'bench_error FAILED: a case ended in an error: "the file was not read"'
expect "bench_unrun FAILED: these cases did not run: BM_B"
expect "Benchmark programs failed: bench_aborts bench_error bench_unrun"
if grep -q "bench_good FAILED" <<<"$output"; then echo "FAILED: bench_good failed"; exit 1; fi
expect "bench_good"
echo "check-bench failed the three broken programs and passed the good one"
