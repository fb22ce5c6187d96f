#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset "fuzz": only the targets and
# the libraries they link) and runs each for FUZZ_SECONDS (60) over the shared
# drawings as seeds: the DWG reader over the DWG files, the DXF loader over the
# DXF files. Any finding (crash, leak, hang, sanitizer report) fails.
#   fuzz.sh [DRAWINGS_DIR]
# Without the drawings it skips with a message, unless CI=true.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

drawings=${1:-"$QV_ROOT/../shared/testdata/drawings"}
seconds=${FUZZ_SECONDS:-60}
if [ ! -d "$drawings" ]; then
  if [ "${CI:-}" = "true" ]; then
    echo "FAIL: shared drawings not found in $drawings (required under CI=true)" >&2
    exit 1
  fi
  echo "SKIP: shared drawings not found in $drawings"
  exit 0
fi

qv_environment
cmake --preset fuzz -S "$QV_ROOT" >/dev/null || exit 1
cmake --build --preset fuzz --parallel "$(nproc)" || exit 1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# target | file pattern of its seeds
for entry in "qv_fuzz_dwg *.dwg" "qv_fuzz_dxf *.dxf"; do
  read -r target pattern <<<"$entry"
  seeds="$work/$target.seeds"
  corpus="$work/$target.corpus"
  mkdir -p "$seeds" "$corpus" "$work/$target.findings"
  n=0
  while IFS= read -r -d '' file; do
    n=$((n + 1))
    ln -s "$file" "$seeds/$n"
  done < <(find "$drawings" -type f -iname "$pattern" -print0)
  echo "=== fuzz: $target, $seconds s over $n seeds"
  if ! (cd "$work" && "$QV_ROOT/build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=30 \
          -max_len=1048576 -artifact_prefix="$work/$target.findings/" -print_final_stats=1 \
          "$corpus" "$seeds" >"$work/$target.log" 2>&1); then
    tail -n 60 "$work/$target.log"
    for finding in "$work/$target.findings"/*; do
      [ -e "$finding" ] && echo "finding: $(basename "$finding") ($(stat -c %s "$finding") bytes)"
    done
    echo "FAIL: $target found a fault" >&2
    status=1
  else
    grep -E '^(stat::number_of_executed_units|Done )' "$work/$target.log" | tail -n 2
    echo "ok: $target"
  fi
done

# The proxy-graphics decoder, seeded with the proxy entities' graphics of the
# DWG drawings.
target=qv_fuzz_proxy_graphics
mkdir -p "$work/$target.seeds" "$work/$target.corpus" "$work/$target.findings"
find "$drawings" -type f -iname '*.dwg' -print0 |
  xargs -0 "$QV_ROOT/build/fuzz/fuzz/qv_proxy_seeds" "$work/$target.seeds" >/dev/null 2>&1
echo "=== fuzz: $target, $seconds s over $(ls "$work/$target.seeds" | wc -l) seeds"
if ! (cd "$work" && "$QV_ROOT/build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=30 \
        -artifact_prefix="$work/$target.findings/" -print_final_stats=1 \
        "$work/$target.corpus" "$work/$target.seeds" >"$work/$target.log" 2>&1); then
  tail -n 60 "$work/$target.log"
  echo "FAIL: $target found a fault" >&2
  status=1
else
  echo "ok: $target"
fi
exit $status
