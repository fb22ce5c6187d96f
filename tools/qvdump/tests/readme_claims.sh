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

# --- the usage block is what qvdump --help prints
shown_usage=$(awk '/^## qvdump/ { section = 1; next } /^## / { section = 0 }
                   section && /^    usage: / { block = 1 }
                   block && /^    / { sub(/^    /, ""); print; next }
                   block { exit }' "$readme")
if [ -z "$shown_usage" ]; then
  fail "the qvdump section shows no usage block"
elif [ "$shown_usage" != "$("$qvdump" --help 2>&1)" ]; then
  fail "the usage block differs from qvdump --help:"
  diff <(echo "$shown_usage") <("$qvdump" --help 2>&1)
else
  echo "ok: the usage block is what qvdump --help prints"
fi

# --- the exit statuses the table gives, on inputs that need no drawing
expect_status() {
  local want=$1 what=$2
  shift 2
  "$qvdump" "$@" >/dev/null 2>&1
  local got=$?
  if [ "$got" -eq "$want" ]; then
    echo "ok: $what exits $want"
  else
    fail "$what exits $got, the README says $want"
  fi
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
expect_status 0 "--version" --version
expect_status 2 "no arguments"
expect_status 2 "--as without --save" "$scratch/missing.dwg" --as AC1032
expect_status 2 "an unknown --as version" "$scratch/missing.dwg" --save "$scratch/out.dwg" --as AC9999
expect_status 1 "a missing drawing" "$scratch/missing.dwg"
expect_status 1 "a folder as drawing" "$scratch"

# --- no paragraph, list item or table row of a README is longer than a
# reader takes in at once
while IFS= read -r file; do
  awk -v file="$file" -v limit=1200 '
    function flush() { if (length(unit) > limit) printf "%s: %d characters from \"%s\"\n", file, length(unit), substr(unit, 1, 50); unit = "" }
    /^```/ { flush(); fenced = !fenced; next }
    fenced { next }
    /^[ \t]*$/ { flush(); next }
    /^\|/ { flush(); unit = $0; flush(); next }
    /^[ \t]*([-*]|[0-9]+\.) / { flush() }
    { line = $0; sub(/^[ \t]+/, "", line); unit = unit (unit == "" ? "" : " ") line }
    END { flush() }' "$root/$file"
done < <(cd "$root" && git ls-files '*README.md' 2>/dev/null || find . -name README.md -printf '%P\n') > "$scratch/long"
if [ -s "$scratch/long" ]; then
  while IFS= read -r line; do fail "too long: $line"; done < "$scratch/long"
else
  echo "ok: no README paragraph, item or row is over 1200 characters"
fi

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
