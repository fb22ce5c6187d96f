#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset "fuzz": the targets, the
# libraries they link, all with libFuzzer's coverage and the sanitizers) and
# runs each for FUZZ_SECONDS (60), all at once (FUZZ_JOBS at a time), over
# seeds made from the shared drawings:
#   qv_fuzz_dwg             the DWG files
#   qv_fuzz_dxf             the DXF files
#   qv_fuzz_proxy_graphics  the proxy entities' graphics of the DWG files
#   qv_fuzz_xml             the root files of the XML dumps of the drawings up
#                           to 250 KB, made here with qvdump
#   qv_fuzz_import          the DWG and DXF files
# An input that runs 30 s or takes 4 GB is a finding (a slower one below
# that is not: big drawings run long under the sanitizers); any finding (crash,
# leak, hang, out-of-memory, sanitizer report) fails the run and
# names its reproducer, kept under build/fuzz/findings/<target>/. A target
# that loads fewer than 1,000 coverage counters fails too: the libraries'
# instrumentation is gone and the fuzzer runs blind.
#   fuzz.sh [DRAWINGS_DIR]
# Without the drawings it skips with a message, unless CI=true.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

drawings=${1:-"$QV_ROOT/../shared/testdata/drawings"}
seconds=${FUZZ_SECONDS:-60}
least_counters=1000
if [ ! -d "$drawings" ]; then
  if [ "${CI:-}" = "true" ]; then
    echo "FAIL: shared drawings not found in $drawings (required under CI=true)" >&2
    exit 1
  fi
  echo "SKIP: shared drawings not found in $drawings"
  exit 0
fi

qv_environment
qv_build fuzz || exit 1

bin="$QV_ROOT/build/fuzz/fuzz"
findings="$QV_ROOT/build/fuzz/findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# seed_links DIR PATTERN...: links to every shared drawing of those patterns.
seed_links() {
  local dir=$1 n=0 file
  shift
  local names=()
  for pattern in "$@"; do
    names+=(-iname "$pattern" -o)
  done
  unset 'names[${#names[@]}-1]'
  mkdir -p "$dir"
  while IFS= read -r -d '' file; do
    n=$((n + 1))
    ln -s "$file" "$dir/$n"
  done < <(find "$drawings" -type f \( "${names[@]}" \) -print0)
}

seed_links "$work/qv_fuzz_dwg.seeds" '*.dwg'
seed_links "$work/qv_fuzz_dxf.seeds" '*.dxf'
seed_links "$work/qv_fuzz_import.seeds" '*.dwg' '*.dxf'
mkdir -p "$work/qv_fuzz_proxy_graphics.seeds"
find "$drawings" -type f -iname '*.dwg' -print0 |
  xargs -0 "$QV_ROOT/build/fuzz/fuzz/qv_proxy_seeds" "$work/qv_fuzz_proxy_graphics.seeds" >/dev/null 2>&1
# The dumps' root files: <drawing>_dump/<name>.xml. A drawing qvdump cannot
# read gives none; its leaks are not this run's subject.
mkdir -p "$work/dumps" "$work/qv_fuzz_xml.seeds"
qv_jobs dump_jobs "dumps of the seeds" "$QV_SANITIZE_TEST_MB"
find "$drawings" -type f \( -iname '*.dwg' -o -iname '*.dxf' \) -size -251k -print0 |
  ASAN_OPTIONS=detect_leaks=0 xargs -0 -P "$dump_jobs" -I{} sh -c \
    'd=$(mktemp -d "$1/d.XXXXXX") && "$2" "$3" "$d" >/dev/null 2>&1; true' _ "$work/dumps" \
    "$QV_ROOT/build/fuzz/bin/qvdump" {}
n=0
while IFS= read -r -d '' root; do
  n=$((n + 1))
  ln -s "$root" "$work/qv_fuzz_xml.seeds/$n"
done < <(find "$work/dumps" -mindepth 3 -maxdepth 3 -path '*_dump/*' -type f -name '*.xml' -print0)

# The targets' folders in fuzz/regressions/ and the shared fuzz findings.
declare -A folder=([qv_fuzz_dwg]=dwg [qv_fuzz_dxf]=dxf [qv_fuzz_proxy_graphics]=proxy-graphics
                   [qv_fuzz_xml]=xml [qv_fuzz_import]=import)
targets=(qv_fuzz_dwg qv_fuzz_dxf qv_fuzz_proxy_graphics qv_fuzz_xml qv_fuzz_import)
# The targets run at once, one core each, as many as the memory holds at
# their limit (FUZZ_JOBS=1 runs them one after the other); their results
# are told in order afterwards.
qv_jobs parallel "fuzz targets" "$QV_FUZZ_MB"
[ "$parallel" -le ${#targets[@]} ] || parallel=${#targets[@]}
parallel=${FUZZ_JOBS:-$parallel}
declare -A result
running=()
for target in "${targets[@]}"; do
  seeds="$work/$target.seeds"
  corpus="$work/$target.corpus"
  rm -rf "$findings/$target"
  mkdir -p "$corpus" "$findings/$target"
  # The inputs of past findings kept in the repository seed it too.
  regressions="$QV_ROOT/fuzz/regressions/${folder[$target]}"
  [ -d "$regressions" ] || regressions=
  echo "=== fuzz: $target, $seconds s over $(find "$seeds" -mindepth 1 -maxdepth 1 | wc -l) seeds"
  (cd "$work" && exec "$bin/$target" -max_total_time="$seconds" -timeout=30 -report_slow_units=30 -rss_limit_mb=4096 \
      -max_len=1048576 -artifact_prefix="$findings/$target/" -print_final_stats=1 \
      "$corpus" "$seeds" ${regressions:+"$regressions"} >"$findings/$target.log" 2>&1) &
  running+=("$target:$!")
  if [ ${#running[@]} -ge "$parallel" ]; then
    for entry in "${running[@]}"; do
      wait "${entry#*:}"
      result[${entry%%:*}]=$?
    done
    running=()
  fi
done
for entry in "${running[@]}"; do
  wait "${entry#*:}"
  result[${entry%%:*}]=$?
done

status=0
for target in "${targets[@]}"; do
  log="$findings/$target.log"
  echo "=== result: $target"
  # "INFO: Loaded 9 modules   (61234 inline 8-bit counters): ..."
  counters=$(sed -nE 's/.*Loaded [0-9]+ modules? +\(([0-9]+) inline 8-bit counters\).*/\1/p' "$log" | head -n 1)
  found=$(find "$findings/$target" -type f | sort)
  if [ "${result[$target]}" -ne 0 ] || [ -n "$found" ]; then
    tail -n 60 "$log"
    for finding in $found; do
      echo "finding: $finding ($(stat -c %s "$finding") bytes)"
    done
    echo "FAIL: $target found a fault (log: $log)" >&2
    status=1
  elif [ -z "$counters" ] || [ "$counters" -lt "$least_counters" ]; then
    grep -m 1 'Loaded' "$log"
    echo "FAIL: $target loads ${counters:-no} coverage counters, fewer than $least_counters:" \
         "the libraries it links are not instrumented" >&2
    status=1
  else
    echo "counters: $counters"
    grep -E '^(stat::number_of_executed_units|#[0-9]+.*DONE)' "$log" | tail -n 2
    echo "ok: $target"
  fi
done
exit $status
