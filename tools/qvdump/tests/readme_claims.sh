#!/usr/bin/env bash
# The README's claims that a run can check: the sample summary is what
# qvdump prints for the sample, and every folder and file the Layout table
# and the folder references name is there.
#   readme_claims.sh QVDUMP DRAWINGS_DIR README
# Exits 77 (skipped) without the sample drawings, unless CI=true.
set -u

qvdump=$1
drawings=$2
readme=$3
root=$(cd "$(dirname "$readme")" && pwd)
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- the Layout table and the README files named beside it
while IFS= read -r path; do
  if [ -e "$root/$path" ]; then
    echo "ok: $path is there"
  else
    fail "the Layout table names $path, which is not there"
  fi
done < <(awk '/^## Layout/ { section = 1; next } /^## / { section = 0 }
              section && /^\| `/ { split($0, cells, "|"); print cells[2] }' "$readme" |
         grep -o '`[^`]*`' | tr -d '`' | tr ',' '\n' | sed 's/^ *//; s/ *$//' | sed 's#/$##' | grep -v '^$')
while IFS= read -r path; do
  if [ -e "$root/$path" ]; then
    echo "ok: $path is there"
  else
    fail "the README names $path, which is not there"
  fi
done < <(grep -o '`[A-Za-z0-9_./-]*README\.md`' "$readme" | tr -d '`' | sort -u)

# --- the sample summary
sample_name=$(awk '/prints a summary of what was read:/ { found = 1; next }
                   found && /^    drawing: / { sub(/^    drawing: \.\.\./, ""); print; exit }' "$readme")
if [ -z "$sample_name" ]; then
  fail "the README shows no sample summary"
else
  sample=$(find "$drawings" -path "*$sample_name" -print -quit 2>/dev/null)
  if [ -z "$sample" ]; then
    if [ "${CI:-}" = "true" ]; then
      fail "sample drawing $sample_name not found in $drawings (required under CI=true)"
    else
      echo "SKIP: sample drawing $sample_name not found in $drawings"
      [ "$failures" -eq 0 ] && exit 77
    fi
  else
    output=$("$qvdump" "$sample" 2>&1)
    # Every line the README shows, but for the elided ones, the path and the
    # time, which differ from run to run.
    while IFS= read -r line; do
      case "$line" in
        ""|"..."|"drawing: "*|"time: "*) continue ;;
      esac
      if grep -qxF -- "$line" <<<"$(sed 's/^ *//' <<<"$output")"; then
        echo "ok: the sample summary holds '$line'"
      else
        fail "qvdump $sample_name prints no line '$line'"
      fi
    done < <(awk '/prints a summary of what was read:/ { found = 1; next }
                  found && /^    / { sub(/^ +/, ""); print; shown = 1; next }
                  found && shown { exit }' "$readme")
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures README claims do not hold"
  exit 1
fi
echo "every README claim checked holds"
