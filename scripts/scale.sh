#!/usr/bin/env bash
# The converters' cost at scale, from the benchmarks of the normal build
# (qvsimport_param_bench, qvsexport_core_bench): every benchmark at 2,000 and
# 32,000 items, three runs each, and once at 64,000 items, each kind in a
# process of its own, as many at once as the cores and the memory hold.
# scale_check.py then fails a benchmark whose CPU time per item at 32,000
# (the median of its runs) passes twice that at 2,000, or whose peak
# resident memory at 64,000 passes the figure recorded in scale_peaks.txt by
# more than a quarter, and prints the ratios and peaks. A kind whose
# recorded peak and a quarter the memory here cannot hold (qv_memory_bound)
# is not run, and said so: its conversion would be refused.
#   scale.sh [--record]   (--record writes the peaks measured into scale_peaks.txt)
# Builds nothing: the normal build must be there.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
qv_environment

build="$QV_ROOT/build/default"
programs=("$build/ACADConvert/Source/ACADImport/QVSImp/qvsimport_param_bench"
          "$build/ACADConvert/Source/ACADExport/QVSExp/qvsexport_core_bench")
figures="$QV_ROOT/scripts/scale_peaks.txt"
for program in "${programs[@]}"; do
  if [ ! -x "$program" ]; then
    echo "FAIL: $program is not built (cmake --build --preset default)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One task a line, "PROGRAM;FILTER;REPETITIONS;OUTPUT": the benchmarks of a
# kind by its family's name, both forms of an export together (they share
# the documents the host imports); the 64,000 runs first, the longest. A
# kind takes up to its largest recorded peak and a quarter: the jobs at once
# are as many as the memory holds of the largest beside the next largest.
qv_memory_bound bound bound_text
tasks="$work/tasks"
: >"$tasks"
not_run=()
largest=1
second=1
n=0
for program in "${programs[@]}"; do
  listing=$("$program" --benchmark_list_tests) || { echo "FAIL: $program lists no benchmarks" >&2; exit 1; }
  groups=$(sed -E 's|/.*||; s/To(Dxf|Dwg)$/To(Dxf|Dwg)/' <<<"$listing" | awk '!seen[$0]++')
  while IFS= read -r group; do
    n=$((n + 1))
    # An export's benchmark has the host import its document first and reads
    # back the file it wrote: it takes what the import of its kind takes.
    setup=$(sed -nE 's/^BM_Export(.*)To\(Dxf\|Dwg\)$/BM_Import\1FromDxf/p' <<<"$group")
    takes=$(awk -v g="^${group}\$" -v s="$setup" \
      '!/^#/ && NF == 2 && ($1 ~ g || $1 == s) && $2 > m { m = $2 } END { print int(m * 1.25) + 1 }' "$figures")
    if [ -n "$bound" ] && [ "$takes" -gt "$bound" ]; then
      echo "scale: $group not run: it takes up to $takes MB, the memory here holds $bound MB ($bound_text)"
      while IFS= read -r name; do
        not_run+=(--not-run "$name")
      done < <(awk -v g="^${group}\$" '!/^#/ && NF == 2 && $1 ~ g { print $1 }' "$figures")
      continue
    fi
    if [ "$takes" -gt "$largest" ]; then
      second=$largest
      largest=$takes
    elif [ "$takes" -gt "$second" ]; then
      second=$takes
    fi
    if grep -qE "^${group}/64000/" <<<"$listing"; then
      echo "$program;^${group}/64000/;1;$work/peak-$n.json" >>"$tasks"
    fi
    echo "$program;^${group}/(2000|32000)/;3;$work/time-$n.json" >>"$tasks"
  done <<<"$groups"
done
sort -t';' -k3,3n -o "$tasks" "$tasks"
qv_jobs jobs "scale benchmarks" "$second" "$largest"

run_task() {
  IFS=';' read -r program filter repetitions output <<<"$1"
  if ! "$program" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
       --benchmark_format=json --benchmark_out="$output" >/dev/null 2>"$output.log"; then
    echo "FAIL: $(basename "$program") --benchmark_filter='$filter' ended with an error:" >&2
    tail -n 5 "$output.log" >&2
  fi
}
export -f run_task
started=$SECONDS
tr '\n' '\0' <"$tasks" | xargs -0 -P "$jobs" -I{} bash -c 'run_task "$1"' _ {}
echo "scale benchmarks: $(wc -l <"$tasks") runs of $n kinds in $((SECONDS - started)) s"

results=("$work"/*.json)
if [ "${1:-}" = "--record" ]; then
  exec python3 "$QV_ROOT/scripts/scale_check.py" "$figures" "${results[@]}" --record
fi
python3 "$QV_ROOT/scripts/scale_check.py" "$figures" "${results[@]}" "${not_run[@]}"
