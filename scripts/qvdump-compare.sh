#!/usr/bin/env bash
# Two builds of qvdump side by side over the shared drawings: first that
# they write the same bytes, then what each costs as a whole process.
#
#   scripts/qvdump-compare.sh [--jobs N] [--only-check | --only-time] [--rounds N]
#                             [--every-form] BASE NEW [DRAWINGS_DIR]
#
# BASE and NEW are build folders (holding bin/qvdump) or qvdump programs;
# DRAWINGS_DIR defaults to ../shared/testdata/drawings. For every DWG and DXF
# file there the two builds must print the same summary (the times aside)
# and exit the same way, and write byte-identical files: the XML dump
# (qvdump DRAWING OUT_FOLDER), the DWG save (--save OUT.dwg, AC1032) and the
# DXF save (--save OUT.dxf); with --every-form also the save as each older
# version (--as: DWG AC1014 to AC1027, DXF R14 to R2013). The timing is
# bench/'s qvdump_process_bench of NEW's build folder (or of BASE's when NEW
# is a program), the two builds run in turn file by file. Exits 1 when a
# drawing differs.
set -u

jobs=4
rounds=3
check=1
timing=1
older=""
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --only-check) timing=0; shift ;;
    --only-time) check=0; shift ;;
    --every-form)
      older="dwg:AC1014 dwg:AC1015 dwg:AC1018 dwg:AC1024 dwg:AC1027 dxf:AC1014 dxf:AC1015 dxf:AC1018 dxf:AC1021 dxf:AC1024 dxf:AC1027"
      shift ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) break ;;
  esac
done
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 [--jobs N] [--only-check | --only-time] [--rounds N] [--every-form] BASE NEW [DRAWINGS_DIR]" >&2
  exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program_of() {
  if [ -d "$1" ]; then echo "$(cd "$1" && pwd)/bin/qvdump"; else echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; fi
}
base=$(program_of "$1")
new=$(program_of "$2")
drawings=$(cd "${3:-$root/../shared/testdata/drawings}" 2>/dev/null && pwd) || {
  echo "no drawings folder: ${3:-$root/../shared/testdata/drawings}" >&2
  exit 2
}
for p in "$base" "$new"; do
  [ -x "$p" ] || { echo "not a program: $p" >&2; exit 2; }
done
export LC_ALL=C.UTF-8 TZ=UTC

status=0
if [ "$check" = 1 ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/qvdump-compare.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # One drawing: both builds in folders of their own, the same names inside,
  # so that what they print can be compared too. Prints a line per finding.
  compare_one() {
    local drawing=$1 base=$2 new=$3 work=$4
    local slot
    slot=$(mktemp -d "$work/d.XXXXXX")
    local build
    for build in base new; do
      local program=$base
      [ "$build" = new ] && program=$new
      mkdir -p "$slot/$build/xml"
      (
        cd "$slot/$build" || exit 1
        # A copied build may still name the folder it was built in for its
        # libraries: its own come first.
        export LD_LIBRARY_PATH="$(dirname "$program")/../lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
        # The times differ from run to run; everything else must not.
        "$program" "$drawing" xml >dump.txt 2>&1; echo "exit $?" >>dump.txt
        "$program" "$drawing" --save out.dwg >save-dwg.txt 2>&1; echo "exit $?" >>save-dwg.txt
        "$program" "$drawing" --save out.dxf >save-dxf.txt 2>&1; echo "exit $?" >>save-dxf.txt
        local form
        for form in $OLDER; do
          local ext=${form%%:*} version=${form##*:}
          "$program" "$drawing" --save "out-$version.$ext" --as "$version" >"save-$ext-$version.txt" 2>&1
          echo "exit $?" >>"save-$ext-$version.txt"
        done
        sed -i -E 's/^time: [0-9.]+ ms$/time: -/; s/^(saved: .*), [0-9.]+ ms$/\1, -/' ./*.txt
      )
    done
    local name=${drawing#"$DRAWINGS/"}
    local what form
    local outputs="dump.txt save-dwg.txt save-dxf.txt out.dwg out.dxf"
    for form in $OLDER; do
      outputs="$outputs save-${form%%:*}-${form##*:}.txt out-${form##*:}.${form%%:*}"
    done
    for what in $outputs; do
      if [ -e "$slot/base/$what" ] || [ -e "$slot/new/$what" ]; then
        cmp -s "$slot/base/$what" "$slot/new/$what" || echo "DIFFERS: $name: $what"
      fi
    done
    diff -rq "$slot/base/xml" "$slot/new/xml" >/dev/null || echo "DIFFERS: $name: XML dump"
    echo "checked: $name"
    rm -rf "$slot"
  }
  export -f compare_one
  export DRAWINGS=$drawings OLDER=$older
  find "$drawings" -type f \( -iname '*.dwg' -o -iname '*.dxf' \) -print0 | sort -z |
    xargs -0 -P "$jobs" -I{} bash -c 'compare_one "$1" "$2" "$3" "$4"' _ {} "$base" "$new" "$work" >"$work/report.txt"
  checked=$(grep -c '^checked: ' "$work/report.txt")
  if grep -q '^DIFFERS: ' "$work/report.txt"; then
    grep '^DIFFERS: ' "$work/report.txt" | sort
    echo "outputs: $(grep '^DIFFERS: ' "$work/report.txt" | cut -d: -f2 | sort -u | wc -l) of $checked drawings differ"
    status=1
  else
    echo "outputs: the same for all $checked drawings (XML dump, DWG and DXF saves${older:+ of every form}, summaries)"
  fi
fi

if [ "$timing" = 1 ]; then
  bench=""
  for folder in "$2" "$1"; do
    if [ -d "$folder" ] && [ -x "$folder/bin/qvdump_process_bench" ]; then
      bench="$folder/bin/qvdump_process_bench"
      break
    fi
  done
  if [ -z "$bench" ]; then
    echo "no qvdump_process_bench in the build folders: build the target qvdump_process_bench" >&2
    exit 2
  fi
  "$bench" --rounds "$rounds" --vs "$base" "$new" "$drawings"
fi
exit $status
