#!/usr/bin/env bash
# Exit codes and output of qvdump over a real drawing, damaged files and
# wrong arguments.
#   exit_codes.sh QVDUMP DRAWINGS_DIR WORK_DIR [README]
# Exits 77 (skipped) without the sample drawings, unless CI=true.
set -u

qvdump=$1
drawings=$2
work=$3
readme=${4:-}
sample="$drawings/libredwg/test/test-data/sample_2000.dwg"
sample2007="$drawings/libredwg/test/test-data/2007/Line.dwg"
sample2018="$drawings/libredwg/test/test-data/2018/Polygon.dwg"

if [ ! -f "$sample" ]; then
  if [ "${CI:-}" = "true" ]; then
    echo "FAIL: sample drawing $sample not found (required under CI=true)"
    exit 1
  fi
  echo "SKIP: sample drawing $sample not found"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/out"

# Damaged files, each cut or spoilt in one way.
head -c 2000 "$sample" >"$work/cut.dwg"
{ printf 'AC1015'; head -c 4000 /dev/zero | tr '\0' '\377'; } >"$work/garbage.dwg"
{ printf 'AC1009'; head -c 100 /dev/zero; } >"$work/old.dwg"
{ printf 'AC1012'; head -c 100 /dev/zero; } >"$work/r13.dwg"
{ printf 'AC1999'; head -c 100 /dev/zero; } >"$work/unknown.dwg"
cp "$sample" "$work/badcrc.dwg"
head -c 30000 "$sample2007" >"$work/cut2007.dwg"
# The byte after the version text enters the file header's CRC.
printf '\x01' | dd of="$work/badcrc.dwg" bs=1 seek=6 conv=notrunc status=none
: >"$work/empty.dwg"
: >"$work/not-a-folder"

failures=0
# expected exit code | text the output must hold | arguments
check() {
  local expected=$1 text=$2
  shift 2
  local output rc
  output=$("$qvdump" "$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$expected" ]; then
    echo "FAIL: qvdump $* exited $rc, expected $expected"
    echo "$output" | sed 's/^/  | /'
    failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -qF -- "$text" <<<"$output"; then
    echo "FAIL: qvdump $* printed no '$text'"
    echo "$output" | sed 's/^/  | /'
    failures=$((failures + 1))
  else
    echo "ok: qvdump $* -> $rc"
  fi
}

check 0 "version: AC1015" "$sample"
check 0 "not read: 0" "$sample"
check 0 "version: AC1021" "$sample2007"
check 1 ".dwg file needs recovery" "$work/cut2007.dwg"
check 0 "xml dump:" "$sample" "$work/out"
check 1 "error:" "$work/cut.dwg"
check 1 "error:" "$work/garbage.dwg"
check 1 "CRC Error." "$work/badcrc.dwg"
check 1 "eInvalidDwgVersion" "$work/old.dwg"
# Each refusal of a version says why.
check 1 "log: [core] [error] DWG version AC1009 is of R13 or older: DWG files are read from AC1014 (R14) on" \
  "$work/old.dwg"
check 1 "log: [core] [error] DWG version AC1012 is of R13 or older: DWG files are read from AC1014 (R14) on" \
  "$work/r13.dwg"
check 1 "log: [core] [error] DWG version AC1999 is no version known: DWG files are read from AC1014 (R14) to AC1032" \
  "$work/unknown.dwg"
check 1 "" "$work/empty.dwg"
check 1 "cannot open" "$work/missing.dwg"
check 1 "is not a regular file" "$work/out"
# Anything but a regular file is refused at once: a FIFO is never opened,
# which would wait for a writer.
mkfifo "$work/fifo.dwg"
output=$(timeout 20 "$qvdump" "$work/fifo.dwg" 2>&1)
rc=$?
if [ "$rc" -ne 1 ] || ! grep -qF "$work/fifo.dwg is not a regular file" <<<"$output"; then
  echo "FAIL: qvdump on a FIFO exited $rc (124: it waited), expected 1 and a refusal"
  echo "$output" | sed 's/^/  | /'
  failures=$((failures + 1))
else
  echo "ok: qvdump refuses a FIFO at once"
fi
# A refused read with a folder writes nothing there: no dump folder, no
# temporary maps.
mkdir -p "$work/refused"
for refused in cut.dwg garbage.dwg old.dwg empty.dwg badcrc.dwg; do
  check 1 "" "$work/$refused" "$work/refused"
done
if [ -n "$(ls -A "$work/refused")" ]; then
  echo "FAIL: refused reads left files in their output folder:"
  find "$work/refused" | sed 's/^/  | /'
  failures=$((failures + 1))
fi
check 2 "usage:" 
check 2 "usage:" --bogus
check 2 "usage:" "$sample" "$work/out" extra
check 2 "not a folder" "$sample" "$work/not-a-folder"
check 2 "usage:" "$sample" "$work/not-a-folder"
check 2 "usage:" "$sample" "$work/no-such-folder"
check 2 "usage:" "$sample" --save "$work/prerelease.dwg" --as AC1500
# A name longer than the folder takes is refused before the save converts
# or audits anything: its reason alone follows.
long_name="$work/$(printf 'n%.0s' $(seq 1 300)).dwg"
output=$("$qvdump" "$sample" --save "$long_name" 2>&1)
if ! grep -qF "File name too long" <<<"$output" || [ "$(grep -c '^log: ' <<<"$output")" -ne 1 ]; then
  echo "FAIL: a save under a name too long printed more than its reason"
  echo "$output" | sed 's/^/  | /'
  failures=$((failures + 1))
else
  echo "ok: a name too long is refused with its reason alone"
fi
# The wrong argument is named.
check 2 "--as AC1500 is no version a save writes" "$sample" --save "$work/prerelease.dwg" --as AC1500
check 2 "--as AC1015 names the version of a save, and there is no --save" "$sample" --as AC1015
check 0 "QvDbCore_VER_" --version
check 0 "usage:" --help
# The README's usage block is what --help prints.
if [ -n "$readme" ]; then
  documented=$(awk '/^## qvdump/ { section = 1; next } /^## / { section = 0 }
                    section && /^    / { sub(/^    /, ""); print; found = 1; next }
                    section && found { exit }' "$readme")
  if [ "$documented" != "$("$qvdump" --help)" ]; then
    echo "FAIL: the README's usage block and qvdump --help differ"
    diff <(echo "$documented") <("$qvdump" --help) | sed 's/^/  | /'
    failures=$((failures + 1))
  else
    echo "ok: the README's usage block is what qvdump --help prints"
  fi
fi
# Saving what was read as AC1032, and reading the saved file.
check 0 "saved: $work/saved.dwg (AC1032)" "$sample2018" --save "$work/saved.dwg"
check 0 "version: AC1032" "$work/saved.dwg"
check 0 "xml dump:" "$sample2018" --save "$work/saved2.dwg" "$work/out"
check 0 "saved:" "$sample" --save "$work/saved2000.dwg"
check 0 "version: AC1032" "$work/saved2000.dwg"
check 1 "save status: eFileAccessErr" "$sample2018" --save "$work/missing/saved.dwg"
check 1 "log: [core] [error] The save of $work/missing/saved.dwg failed: Can't create an output file." \
  "$sample2018" --save "$work/missing/saved.dwg"
check 1 "error:" "$work/cut.dwg" --save "$work/not-saved.dwg"
check 2 "usage:" "$sample2018" --save
check 2 "usage:" --save "$work/saved.dwg" "$sample2018"
check 2 "usage:" "$sample2018" --save "$work/a.dwg" --save "$work/b.dwg"
# DXF saves: the extension chooses the format, --as the version of both.
check 0 "saved: $work/saved.dxf (AC1032)" "$sample2018" --save "$work/saved.dxf"
check 0 "saved: $work/saved2000.dxf (AC1015)" "$sample" --save "$work/saved2000.dxf" --as AC1015
check 0 "saved: $work/SAVED.DXF (AC1018)" "$sample" --as AC1018 --save "$work/SAVED.DXF"
# The proxy data of an AC1021 or later file go back into an older version's
# data bits, and the file reads back.
check 0 "saved: $work/older.dxf (AC1018)" "$sample2007" --as AC1018 --save "$work/older.dxf"
check 0 "status: eOk (0)" "$work/older.dxf"
check 0 "saved: $work/saved2018.dwg (AC1018)" "$sample2018" --save "$work/saved2018.dwg" --as AC1018
check 0 "version: AC1018" "$work/saved2018.dwg"
check 1 "save status: eFileAccessErr" "$sample2018" --save "$work/missing/saved.dxf"
# R2000 and R14 DWG saves write the flat layout and read back; an AC1021 DWG
# save is refused and writes nothing.
check 0 "saved: $work/r2000.dwg (AC1015)" "$sample2018" --save "$work/r2000.dwg" --as AC1015
check 0 "version: AC1015 (23)" "$work/r2000.dwg"
check 0 "saved: $work/r2000again.dwg (AC1015)" "$work/r2000.dwg" --save "$work/r2000again.dwg" --as AC1015
check 0 "saved: $work/r14.dwg (AC1014)" "$sample" --save "$work/r14.dwg" --as AC1014
check 0 "version: AC1014 (21)" "$work/r14.dwg"
check 1 "save status: eNotImplementedYet" "$sample2018" --save "$work/r2007.dwg" --as AC1021
check 1 "save status: eFileAccessErr" "$sample2018" --save "$work/missing/r2000.dwg" --as AC1015
if [ -e "$work/r2007.dwg" ] || ls "$work/missing" >/dev/null 2>&1; then
  echo "FAIL: a refused or failed DWG save left a file"
  failures=$((failures + 1))
fi
# Names a user gives in their own language save and read back in a UTF-8
# locale and in C, and a save that fails under such a name leaves nothing.
mkdir -p "$work/names"
for locale in C.UTF-8 C; do
  for stem in $'\xD0\xBA\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x8F' $'\xC3\x9Cbersicht'; do
    for ext in dwg dxf; do
      name="$work/names/$stem.$ext"
      output=$(LC_ALL=$locale "$qvdump" "$sample2018" --save "$name" 2>&1)
      rc=$?
      if [ "$rc" -ne 0 ] || ! grep -qF "saved: $name (AC1032)" <<<"$output" ||
         ! LC_ALL=$locale "$qvdump" "$name" 2>&1 | grep -qF "status: eOk (0)"; then
        echo "FAIL: in $locale, qvdump did not save $name and read it back (exit $rc)"
        echo "$output" | sed 's/^/  | /'
        failures=$((failures + 1))
      else
        echo "ok: in $locale qvdump saves $name and reads it back"
      fi
    done
    output=$(LC_ALL=$locale "$qvdump" "$sample2018" --save "$work/names/missing/$stem.dwg" 2>&1)
    if [ $? -ne 1 ] || ! grep -qF "save status: eFileAccessErr" <<<"$output"; then
      echo "FAIL: in $locale, a save to $work/names/missing/$stem.dwg did not fail with eFileAccessErr"
      echo "$output" | sed 's/^/  | /'
      failures=$((failures + 1))
    fi
  done
done
if [ "$(ls -A "$work/names" | wc -l)" -ne 4 ]; then
  echo "FAIL: saves under names outside ASCII left other files:"
  ls -A "$work/names" | sed 's/^/  | /'
  failures=$((failures + 1))
fi
# A save onto a link writes the file it leads to, which stays linked; one
# onto a FIFO or a folder is refused without opening it, and one onto a
# hard link leaves the other name with what it held. A name as long as the
# system takes saves too.
mkdir -p "$work/targets"
echo old >"$work/targets/real.dwg"
ln -s real.dwg "$work/targets/link.dwg"
check 0 "saved: $work/targets/link.dwg (AC1032)" "$sample2018" --save "$work/targets/link.dwg"
if [ ! -L "$work/targets/link.dwg" ] || ! "$qvdump" "$work/targets/real.dwg" | grep -qF "status: eOk (0)"; then
  echo "FAIL: a save onto a link did not write the file it leads to"
  failures=$((failures + 1))
fi
mkfifo "$work/targets/fifo.dwg"
mkdir "$work/targets/folder.dxf"
for target in fifo.dwg folder.dxf; do
  output=$(timeout 20 "$qvdump" "$sample2018" --save "$work/targets/$target" 2>&1)
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -qF "save status: eFileExists (362)" <<<"$output" ||
     ! grep -qF "Not a regular file, not replaced by a save: $work/targets/$target" <<<"$output"; then
    echo "FAIL: a save onto $target exited $rc (124: it waited), expected 1 and a refusal"
    echo "$output" | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
done
if [ ! -p "$work/targets/fifo.dwg" ] || [ ! -d "$work/targets/folder.dxf" ] || [ -n "$(ls -A "$work/targets/folder.dxf")" ]; then
  echo "FAIL: a refused save changed what was there"
  failures=$((failures + 1))
fi
echo old >"$work/targets/first.dwg"
ln "$work/targets/first.dwg" "$work/targets/second.dwg"
check 0 "saved: $work/targets/first.dwg (AC1032)" "$sample2018" --save "$work/targets/first.dwg"
if [ "$(cat "$work/targets/second.dwg")" != old ]; then
  echo "FAIL: a save onto a hard link changed the other name"
  failures=$((failures + 1))
fi
long="$work/targets/$(printf 'a%.0s' $(seq 246))"
check 0 "saved: $long.dwg (AC1032)" "$sample2018" --save "$long.dwg"
check 0 "saved: $long.dxf (AC1032)" "$sample2018" --save "$long.dxf"
if [ "$(ls -A "$work/targets" | wc -l)" -ne 8 ]; then
  echo "FAIL: saves onto links, FIFOs, folders and long names left other files:"
  ls -A "$work/targets" | sed 's/^/  | /'
  failures=$((failures + 1))
fi
# A user's save of a file they may not write is refused before anything is
# converted, though the folder would let a new file take its place; so is
# one of a file they may write in a folder they may not. Both keep what they
# held. Root may write either, so as root these saves run as nobody.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
mkdir -p "$work/protected/closed"
for ext in dwg dxf; do
  echo old >"$work/protected/ro.$ext"
  chmod 444 "$work/protected/ro.$ext"
  echo old >"$work/protected/closed/rw.$ext"
  chmod 666 "$work/protected/closed/rw.$ext"
done
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$work/protected"
  chmod o+x "$work" "$(dirname "$work")"
fi
chmod 555 "$work/protected/closed"
for target in ro.dwg ro.dxf closed/rw.dwg closed/rw.dxf; do
  output=$("${as_user[@]}" "$qvdump" "$sample2018" --save "$work/protected/$target" 2>&1)
  rc=$?
  case $target in
    ro.*) reason="No permission to write the file, not replaced by a save: $work/protected/$target" ;;
    *) reason="Can't create an output file.$work/protected/$target (Permission denied)" ;;
  esac
  if [ "$rc" -ne 1 ] || ! grep -qF "save status: eFileAccessErr (72)" <<<"$output" ||
     ! grep -qF -- "$reason" <<<"$output" || [ "$(cat "$work/protected/$target")" != old ]; then
    echo "FAIL: a save onto the protected $target exited $rc, expected 1, eFileAccessErr and the old file"
    echo "$output" | sed 's/^/  | /'
    failures=$((failures + 1))
  else
    echo "ok: a save onto the protected $target is refused and keeps it"
  fi
done
if [ "$(stat -c %a "$work/protected/ro.dwg")" != 444 ] ||
   [ "$(ls -A "$work/protected" | tr '\n' ' ')" != "closed ro.dwg ro.dxf " ] ||
   [ "$(ls -A "$work/protected/closed" | tr '\n' ' ')" != "rw.dwg rw.dxf " ]; then
  echo "FAIL: refused saves of protected files changed what was there:"
  ls -lA "$work/protected" "$work/protected/closed" | sed 's/^/  | /'
  failures=$((failures + 1))
fi
chmod 755 "$work/protected/closed"
check 2 "usage:" "$sample2018" --save "$work/x.dxf" --as AC1009
check 2 "usage:" "$sample2018" --as AC1018
check 2 "usage:" "$sample2018" --save "$work/x.dxf" --as AC1018 --as AC1024
check 2 "usage:" "$sample2018" --save "$work/x.dxf" --as
for f in saved.dxf saved2000.dxf SAVED.DXF; do
  if ! head -c 200 "$work/$f" | tr -d '\r' | grep -qx 'SECTION'; then
    echo "FAIL: $f does not begin as a DXF file"
    failures=$((failures + 1))
  fi
done
# A DXF read shows the file's version, as a DWG read does.
check 0 "version: AC1015 (23)" "$work/saved2000.dxf"
check 0 "version: AC1018 (25)" "$work/SAVED.DXF"
check 0 "version: AC1032 (33)" "$work/saved.dxf"
if ! grep -q '^AC1015' "$work/saved2000.dxf"; then
  echo "FAIL: saved2000.dxf is not an AC1015 file"
  failures=$((failures + 1))
fi
if [ -e "$work/x.dxf" ]; then
  echo "FAIL: a save with wrong arguments wrote a file"
  failures=$((failures + 1))
fi
if [ -e "$work/not-saved.dwg" ]; then
  echo "FAIL: a drawing that could not be read was saved"
  failures=$((failures + 1))
fi

# Every object made while reading is either held, and listed by class, or
# consumed by a load conversion, or left out with an owner that was, and
# listed as such; the objects the repairs add are counted apart. The
# drawings are read, and read again once saved. The count of objects made
# is the summary's field `1` (4 unless given).
summed() {
  awk -v field="${1:-4}" '/^objects:/ { made = $field; for (i = 1; i < NF; ++i) { if ($(i + 1) == "added") made += $i; }
                     listing = 1; next }
       /^not read:/ { listing = 0 }
       listing && !/no class yet/ && !/failed, kept/ { held += $2 }
       END { if (made == "" || made != held) { print made " made, " held " listed"; exit 1 } }'
}
# The objects the summary lists as held, those of the lines without a note.
held_listed() {
  awk '/^objects:/ { listing = 1; next } /^not read:/ { listing = 0 } listing && !/\(/ { held += $2 }
       END { print held + 0 }'
}
# The objects an XML dump holds.
dumped_objects() { grep -c '^  <[A-Za-z]' "$1/sections/AcDbObjects/AcDbObjects.xml"; }
for drawing in "$drawings/libredwg/test/test-data/2000/Cone.dwg" "$drawings/libredwg/test/test-data/2000/TS1.dxf" \
               "$drawings/ezdxf/examples_dxf/columns_R2007.dxf" "$drawings/libredwg/test/test-data/example_r14.dxf"; do
  [ -f "$drawing" ] || continue
  name=$(basename "$drawing")
  for source in "$drawing" "$work/$name.saved.dwg"; do
    [ "$source" = "$drawing" ] && "$qvdump" "$drawing" --save "$work/$name.saved.dwg" >/dev/null 2>&1
    if ! result=$("$qvdump" "$source" 2>&1 | summed); then
      echo "FAIL: qvdump $source: $result"
      failures=$((failures + 1))
    else
      echo "ok: qvdump $source lists every object made"
    fi
  done
done

# ASCII DXF from code and value pairs, each line ended by CR LF.
dxf_text() {
  while [ $# -ge 2 ]; do
    printf '%3s\r\n%s\r\n' "$1" "$2"
    shift 2
  done
}
# A layer of an external reference read without VISRETAIN is erased once
# read; its extension dictionary and the xrecord in it are left out with it
# by the dump and the saves, and the summary counts them so.
dxf_text 0 SECTION 2 HEADER 9 '$ACADVER' 1 AC1018 9 '$HANDSEED' 5 100 9 '$VISRETAIN' 70 0 0 ENDSEC \
  0 SECTION 2 TABLES 0 TABLE 2 LAYER 5 2 330 0 100 AcDbSymbolTable 70 1 \
  0 LAYER 5 30 102 '{ACAD_XDICTIONARY' 360 31 102 '}' 330 2 100 AcDbSymbolTableRecord 100 AcDbLayerTableRecord \
  2 'XREF|L' 70 16 62 7 6 CONTINUOUS 0 ENDTAB 0 ENDSEC \
  0 SECTION 2 OBJECTS 0 DICTIONARY 5 C 330 0 100 AcDbDictionary 281 1 \
  0 DICTIONARY 5 31 330 30 100 AcDbDictionary 281 1 3 NOTE 350 32 \
  0 XRECORD 5 32 330 31 100 AcDbXrecord 280 1 1 text 0 ENDSEC 0 EOF >"$work/erased_owner.dxf"
check 0 "1 consumed on load, 2 with an erased owner" "$work/erased_owner.dxf"
for source in "$work/erased_owner.dxf" "$sample" "$drawings/libredwg/test/test-data/2000/TS1.dxf"; do
  [ -f "$source" ] || continue
  name=$(basename "$source")
  mkdir -p "$work/held/$name"
  output=$("$qvdump" "$source" "$work/held/$name" 2>&1)
  if ! result=$(summed <<<"$output"); then
    echo "FAIL: qvdump $source: $result"
    failures=$((failures + 1))
  elif [ "$(held_listed <<<"$output")" != "$(dumped_objects "$work/held/$name/${name}_dump")" ]; then
    echo "FAIL: qvdump $source lists $(held_listed <<<"$output") objects as held, its dump holds" \
      "$(dumped_objects "$work/held/$name/${name}_dump")"
    failures=$((failures + 1))
  else
    echo "ok: qvdump $source lists as held what its dump holds"
  fi
done
# A save that wrote its file succeeds, also when it could not keep
# everything: a line in OBJECTS whose owner (77) the file does not hold has
# no place in a DXF file; the save says so, and the line of what it left
# out comes before "saved:".
dxf_text 0 SECTION 2 HEADER 9 '$ACADVER' 1 AC1032 9 '$HANDSEED' 5 100 0 ENDSEC \
  0 SECTION 2 OBJECTS 0 DICTIONARY 5 C 330 0 100 AcDbDictionary 281 1 \
  0 LINE 5 1D 330 77 100 AcDbEntity 8 0 100 AcDbLine 10 1.0 20 2.0 30 0.0 11 3.0 21 4.0 31 0.0 \
  0 ENDSEC 0 EOF >"$work/stray_line.dxf"
check 0 "left out or kept with less: 1 (AcDbLine 1)" "$work/stray_line.dxf" --save "$work/stray_saved.dxf" --as AC1032
check 0 "saved: $work/stray_saved.dxf (AC1032)" "$work/stray_line.dxf" --save "$work/stray_saved.dxf" --as AC1032
check 0 "status: eOk (0)" "$work/stray_saved.dxf"
check 0 "saved: $work/stray_saved.dwg (AC1032)" "$work/stray_line.dxf" --save "$work/stray_saved.dwg"
# What an older version cannot hold is named by class too: an AC1014 file has
# no place for the version of a proxy's data (the proxies named with the
# class they stand for), for the drawing's properties, for transparency (a
# leader's and five raster images'), nor for the ambient colour of the active
# viewport (the table's empty extension dictionary takes the record of what
# the viewport does not hold, and the read gives it up); a DXF file before
# R2007 none for the sun, nor for a block's flag of attribute definitions
# that says none where the block holds one (the model space of
# example_2000.dwg), nor for a solid's and a region's revision GUID, a
# multileader's attachment direction, a viewport's ambient colour or an
# entity's material, nor for the flags and display text of a table cell's
# value; an R14 file none for a multileader's style. What the
# proxies stand for and the drawing properties
# follow on lines of their own.
for line in "left out or kept with less: 45 (AcDbDictionary 2, AcDbLeader 1, AcDbMLeader 1, AcDbMLeaderStyle 2, AcDbMaterial 3, AcDbProxyObject 5, AcDbRasterImage 5, AcDbViewportTableRecord 1, AcDbVisualStyle 24, drawing properties 1)" \
            "  AcDbProxyObject 5 standing for: AcDbRasterImageDefReactor 5" "  drawing properties: LastSavedBy"; do
  check 0 "$line" "$drawings/libredwg/test/test-data/2010/Leader.dwg" --save "$work/leader14.dwg" --as AC1014
done
check 0 "left out or kept with less: 13 (AcDb3dSolid 1, AcDbBlockBegin 1, AcDbMLeader 1, AcDbMLeaderStyle 1, AcDbMaterial 1, AcDbPolyline 1, AcDbRegion 1, AcDbSun 1, AcDbTable 1, AcDbViewportTableRecord 1, AcDbVisualStyle 3)" \
  "$drawings/libredwg/test/test-data/example_2000.dwg" --save "$work/example2004.dxf" --as AC1018

# DXF files as small writers make them: a header of $ACADVER alone, no
# OBJECTS section, no linetype table or no ENTITIES section, a record
# without subclass markers. Each reads, dumps and saves in every form; what
# the read adds is counted as added on load, and a record read without its
# fields is said so.
layer_table=(0 TABLE 2 LAYER 70 1 0 LAYER 2 0 70 0 62 7 6 CONTINUOUS 0 ENDTAB)
linetype_table=(0 TABLE 2 LTYPE 70 1 0 LTYPE 2 CONTINUOUS 70 0 3 'Solid line' 72 65 73 0 40 0.0 0 ENDTAB)
marked_line=(0 LINE 100 AcDbEntity 8 0 100 AcDbLine 10 0.0 20 0.0 30 0.0 11 10.0 21 5.0 31 0.0)
bare_line=(0 LINE 8 0 10 0.0 20 0.0 30 0.0 11 100.0 21 0.0 31 0.0)
small_header=(0 SECTION 2 HEADER 9 '$ACADVER' 1 AC1015 0 ENDSEC)
dxf_text "${small_header[@]}" 0 SECTION 2 TABLES "${linetype_table[@]}" "${layer_table[@]}" 0 ENDSEC \
  0 SECTION 2 BLOCKS 0 ENDSEC 0 SECTION 2 ENTITIES "${marked_line[@]}" 0 ENDSEC 0 EOF >"$work/no_objects.dxf"
dxf_text "${small_header[@]}" 0 SECTION 2 TABLES "${layer_table[@]}" 0 ENDSEC 0 SECTION 2 BLOCKS 0 ENDSEC \
  0 EOF >"$work/no_entities.dxf"
dxf_text "${small_header[@]}" 0 SECTION 2 TABLES "${layer_table[@]}" 0 ENDSEC 0 SECTION 2 BLOCKS 0 ENDSEC \
  0 SECTION 2 ENTITIES "${bare_line[@]}" 0 ENDSEC 0 EOF >"$work/no_linetypes.dxf"
dxf_text "${small_header[@]}" 0 SECTION 2 ENTITIES "${marked_line[@]}" "${bare_line[@]}" 0 ENDSEC \
  0 EOF >"$work/unmarked.dxf"
mkdir -p "$work/small"
for small in no_objects no_entities no_linetypes unmarked; do
  check 0 "xml dump: $work/small/$small.dxf_dump" "$work/$small.dxf" "$work/small"
  if ! result=$("$qvdump" "$work/$small.dxf" 2>&1 | summed); then
    echo "FAIL: qvdump $work/$small.dxf: $result"
    failures=$((failures + 1))
  fi
  for version in AC1014 AC1015 AC1018 AC1024 AC1027 AC1032; do
    check 0 "saved: $work/small/$small-$version.dwg ($version)" "$work/$small.dxf" \
      --save "$work/small/$small-$version.dwg" --as "$version"
  done
  for version in AC1014 AC1015 AC1018 AC1021 AC1024 AC1027 AC1032; do
    check 0 "saved: $work/small/$small-$version.dxf ($version)" "$work/$small.dxf" \
      --save "$work/small/$small-$version.dxf" --as "$version"
  done
done
check 0 "fields before any subclass marker: 1 record, read without them" "$work/unmarked.dxf"
check 0 "fields before any subclass marker: 1 record, read without them" "$work/no_linetypes.dxf"
if "$qvdump" "$work/no_objects.dxf" | grep -q "fields before any subclass marker"; then
  echo "FAIL: qvdump counts the records of $work/no_objects.dxf as without subclass markers"
  failures=$((failures + 1))
fi
# A line whose entity groups come before its class marker, without the
# entity's, is read without them, as one without markers.
common_first=(0 LINE 5 B1 8 RED 62 3 370 50 100 AcDbLine 10 1.0 20 2.0 30 0.0 11 3.0 21 4.0 31 0.0)
dxf_text "${small_header[@]}" 0 SECTION 2 ENTITIES "${common_first[@]}" "${marked_line[@]}" 0 ENDSEC \
  0 EOF >"$work/common_first.dxf"
check 0 "fields before any subclass marker: 1 record, read without them" "$work/common_first.dxf"
# Records whose objects fail to read: the summary names the first ten with
# their handles and the reasons the log gives, counts the rest, and lists
# the objects they leave apart, neither made nor added on load.
bad_lines=()
for n in 1 2 3 4 5 6 7 8 9 10 11 12; do
  bad_lines+=(0 LINE 5 "A$n" 100 AcDbEntity 8 0 100 AcDbLine 10 abc 20 0.0 30 0.0 11 1.0 21 1.0 31 0.0)
done
dxf_text "${small_header[@]}" 0 SECTION 2 ENTITIES "${bad_lines[@]}" "${marked_line[@]}" 0 ENDSEC \
  0 EOF >"$work/failed.dxf"
check 0 "objects: 13 records, 1 made (0 proxies), 27 added on load" "$work/failed.dxf"
check 0 '  LINE A1: no number in the value (group 10 "abc" at line 25)' "$work/failed.dxf"
check 0 '  LINE A10: no number in the value' "$work/failed.dxf"
check 0 "  ... 2 more" "$work/failed.dxf"
check 0 "  AcDbLine                         12 (failed, kept as far as read)" "$work/failed.dxf"
# A group of another kind inside a record's extended data: the record is
# kept without that data, and the summary says what was wrong, not where in
# the engine's sources its reader stopped.
dxf_text "${small_header[@]}" 0 SECTION 2 ENTITIES 0 LINE 5 A1 100 AcDbEntity 8 0 100 AcDbLine 10 0.0 20 0.0 \
  30 0.0 11 1.0 21 1.0 31 0.0 1001 ACAD 1000 hello 101 AcDbBogus "${marked_line[@]}" 0 ENDSEC 0 EOF \
  >"$work/xdata.dxf"
check 0 "objects: 2 records, 2 made (0 proxies)" "$work/xdata.dxf"
check 0 "extended data not read: 1 record, kept without it" "$work/xdata.dxf"
check 0 '  LINE A1: ACAD: extended data holds no group 101: its groups are 1000 to 1071 (group 101 "AcDbBogus" at line 41)' \
  "$work/xdata.dxf"
if "$qvdump" "$work/xdata.dxf" 2>&1 | grep -q '\.cpp'; then
  echo "FAIL: qvdump's summary of $work/xdata.dxf names a source file"
  failures=$((failures + 1))
fi
# Counts take the form of their nouns.
dxf_text "${small_header[@]}" 0 SECTION 2 ENTITIES "${marked_line[@]}" 0 ENDSEC 0 EOF >"$work/one.dxf"
check 0 "objects: 1 record, 1 made (0 proxies)" "$work/one.dxf"
# DXF versions that are not read, each with why.
dxf_text 0 SECTION 2 HEADER 9 '$ACADVER' 1 AC1009 0 ENDSEC 0 SECTION 2 ENTITIES 0 ENDSEC 0 EOF >"$work/r12.dxf"
dxf_text 0 SECTION 2 HEADER 9 '$ACADVER' 1 AC1999 0 ENDSEC 0 SECTION 2 ENTITIES 0 ENDSEC 0 EOF >"$work/later.dxf"
check 1 'log: [core] [error] $ACADVER AC1009: DXF files older than AC1013 (R13) are not read' "$work/r12.dxf"
check 1 'log: [core] [error] $ACADVER AC1999 is no version known: DXF files are read from AC1013 (R13) to AC1032' \
  "$work/later.dxf"
# A save onto a full disk fails with the system's reason and leaves nothing
# (a small file system of its own; only where this user may make one).
mkdir -p "$work/full"
if mount -t tmpfs -o size=4k tmpfs "$work/full" 2>/dev/null; then
  trap 'umount "$work/full" 2>/dev/null' EXIT
  check 1 "save status: eFileInternalErr" "$sample" --save "$work/full/saved.dxf"
  check 1 "failed: the file could not be written: No space left on device" "$sample" --save "$work/full/saved.dwg"
  if [ -n "$(ls -A "$work/full")" ]; then
    echo "FAIL: a save onto a full disk left files behind:"
    ls -A "$work/full" | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
  umount "$work/full"
else
  echo "skip: no small file system may be made here for a full disk"
fi
if ! result=$("$qvdump" "$work/failed.dxf" 2>&1 | summed); then
  echo "FAIL: qvdump $work/failed.dxf: $result"
  failures=$((failures + 1))
fi
# No save writes those objects, half read as they are: each names them apart,
# and its file reads back with the whole line alone.
for saved in failed_saved.dwg failed_saved.dxf; do
  check 0 "not read on load: 12 (AcDbLine 12)" "$work/failed.dxf" --save "$work/$saved" --as AC1015
  output=$("$qvdump" "$work/$saved" 2>&1)
  if ! grep -qE '^  AcDbLine +1$' <<<"$output" || ! grep -qx 'not read: 0' <<<"$output"; then
    echo "FAIL: $saved holds other lines than the one read whole"
    echo "$output" | sed 's/^/  | /'
    failures=$((failures + 1))
  else
    echo "ok: $saved holds the line read whole alone"
  fi
done
# A save that fails once its conversion is done (a name longer than the
# folder takes) wrote no file: it names its failure and no losses.
output=$("$qvdump" "$drawings/libredwg/test/test-data/2010/Leader.dwg" --save "$work/$(printf 'x%.0s' $(seq 256)).dwg" \
  --as AC1014 2>&1)
rc=$?
if [ "$rc" -ne 1 ] || ! grep -qF "save status: eFileAccessErr" <<<"$output" ||
  grep -qE "^left out or kept with less|^  drawing properties|standing for|^not read on load|^saved:" <<<"$output"; then
  echo "FAIL: a save that failed after its conversion exited $rc or named what a file it did not write lost"
  echo "$output" | sed 's/^/  | /'
  failures=$((failures + 1))
else
  echo "ok: a save that failed after its conversion names no losses"
fi

# An AC1027 file whose scale list names its entries while it holds no SCALE
# record (example_2013.dxf without them): the entries count for nothing, and
# every save goes on as for a list without scales.
example2013="$drawings/libredwg/test/test-data/example_2013.dxf"
if [ -f "$example2013" ]; then
  awk 'NR % 2 == 1 { code = $0; next }
       { value = $0; c = code; gsub(/[ \r]/, "", c); v = value; sub(/\r$/, "", v)
         if (c == "0") skip = (v == "SCALE"); if (!skip) printf "%s\n%s\n", code, value }' \
    "$example2013" >"$work/no_scales.dxf"
  for version in AC1015 AC1018 AC1024 AC1027 AC1032; do
    check 0 "saved: $work/no_scales-$version.dwg ($version)" "$work/no_scales.dxf" \
      --save "$work/no_scales-$version.dwg" --as "$version"
    check 0 "saved: $work/no_scales-$version.dxf ($version)" "$work/no_scales.dxf" \
      --save "$work/no_scales-$version.dxf" --as "$version"
  done
  check 0 "AcDbScale                        17" "$work/no_scales-AC1032.dwg"
fi
# A drawing property beyond what the C locale holds: an AC1018 file keeps
# it in the locale's character set, "?" for what it lacks, and the save
# names it.
dxf_text 0 SECTION 2 HEADER 9 '$ACADVER' 1 AC1032 9 '$TITLE' 1 'Größe' 9 '$AUTHOR' 1 'me' 0 ENDSEC \
  0 SECTION 2 ENTITIES "${marked_line[@]}" 0 ENDSEC 0 EOF >"$work/title.dxf"
output=$(LC_ALL=C "$qvdump" "$work/title.dxf" --save "$work/title-AC1018.dwg" --as AC1018 2>&1)
if ! grep -qF "left out or kept with less: 1 (drawing properties 1)" <<<"$output" ||
   ! grep -qF "  drawing properties: Title" <<<"$output" ||
   ! grep -qF "saved: $work/title-AC1018.dwg (AC1018)" <<<"$output"; then
  echo "FAIL: an AC1018 save in the C locale did not write the title with what it lacks named"
  echo "$output" | sed 's/^/  | /'
  failures=$((failures + 1))
else
  echo "ok: an AC1018 save in the C locale names the title it kept with less"
fi

dump="$work/out/sample_2000.dwg_dump"
for f in sample_2000.xml sections/Handles/Handles.xml sections/Classes/Classes.xml \
         sections/AcDbObjects/AcDbObjects.xml sections/Header/Header.bin; do
  if [ ! -s "$dump/$f" ]; then
    echo "FAIL: the XML dump has no $f"
    failures=$((failures + 1))
  fi
done
if ! grep -q '<QvDbDictionary ' "$dump/sections/AcDbObjects/AcDbObjects.xml"; then
  echo "FAIL: the objects of the XML dump hold no dictionary"
  failures=$((failures + 1))
fi
for element in '<Sections>' '<QvHeader ' '<SysVars ' '<QvDbObjects>' '<QvClasses>'; do
  if ! grep -qF "$element" "$dump/sample_2000.xml"; then
    echo "FAIL: the root file of the XML dump holds no $element"
    failures=$((failures + 1))
  fi
done
if ! grep -qF '<SysVars ' "$dump/sections/Header/Header.xml"; then
  echo "FAIL: the header section of the XML dump holds no header variables"
  failures=$((failures + 1))
fi
# Two dumps of one drawing are the same files; a DXF drawing gets the XML form too.
mkdir -p "$work/again"
check 0 "xml dump:" "$sample" "$work/again"
if ! diff -r "$dump" "$work/again/sample_2000.dwg_dump" >/dev/null; then
  echo "FAIL: two XML dumps of one drawing differ"
  failures=$((failures + 1))
fi
# A dump is written aside and replaces an earlier one of the same name only
# once the read succeeded: a refused read of a file of that name leaves the
# earlier dump as it was, a successful one replaces it whole (a file the
# earlier dump held and the new one does not is gone), and neither leaves
# anything else in the folder.
mkdir -p "$work/keep" "$work/damaged"
cp "$work/cut.dwg" "$work/damaged/sample_2000.dwg"
check 0 "xml dump:" "$sample" "$work/keep"
: >"$work/keep/sample_2000.dwg_dump/sections/stale.xml"
cp -r "$work/keep/sample_2000.dwg_dump" "$work/kept_copy"
check 1 "error:" "$work/damaged/sample_2000.dwg" "$work/keep"
if ! diff -r "$work/kept_copy" "$work/keep/sample_2000.dwg_dump" >/dev/null; then
  echo "FAIL: a refused read changed the earlier dump of its name"
  failures=$((failures + 1))
fi
check 0 "xml dump:" "$sample" "$work/keep"
if [ -e "$work/keep/sample_2000.dwg_dump/sections/stale.xml" ] ||
   ! diff -r "$dump" "$work/keep/sample_2000.dwg_dump" >/dev/null; then
  echo "FAIL: a dump did not replace the earlier dump of its name whole"
  failures=$((failures + 1))
fi
if [ "$(ls -A "$work/keep")" != "sample_2000.dwg_dump" ]; then
  echo "FAIL: dumps left other files in their output folder:"
  ls -A "$work/keep" | sed 's/^/  | /'
  failures=$((failures + 1))
fi
# A folder of that name that is no dump is not replaced.
mkdir -p "$work/foreign/sample_2000.dwg_dump"
: >"$work/foreign/sample_2000.dwg_dump/mine.txt"
check 1 "is not an earlier dump" "$sample" "$work/foreign"
if [ "$(ls -A "$work/foreign")" != "sample_2000.dwg_dump" ] ||
   [ "$(ls -A "$work/foreign/sample_2000.dwg_dump")" != "mine.txt" ]; then
  echo "FAIL: a dump touched a folder of its name that was no dump:"
  find "$work/foreign" | sed 's/^/  | /'
  failures=$((failures + 1))
fi
# --version and --help answer without loading an engine library, and the
# stamps printed are those the engine libraries beside the program carry.
for option in --version --help; do
  if LD_DEBUG=files "$qvdump" "$option" 2>&1 >/dev/null | grep -q 'file=libqv'; then
    echo "FAIL: qvdump $option loaded an engine library"
    failures=$((failures + 1))
  fi
done
libraries=$(dirname "$qvdump")/../lib
carried=$(for library in "$libraries"/libqv*.so.1; do nm -D --defined-only "$library"; done |
          awk '$3 ~ /^Qv[A-Za-z]+_(SHA|VER)_/ { print $3 }' | sort)
printed=$("$qvdump" --version | sort)
if [ -z "$carried" ] || [ "$carried" != "$printed" ]; then
  echo "FAIL: qvdump --version printed other stamps than the libraries carry"
  diff <(echo "$carried") <(echo "$printed") | sed 's/^/  | /'
  failures=$((failures + 1))
else
  echo "ok: qvdump --version prints the stamps of the libraries"
fi
# libxml2, and the ICU libraries it brings, are opened only once XML is
# written or read: a drawing read without a dump starts without them.
opens_libxml2() { LD_DEBUG=files "$qvdump" "$@" 2>&1 >/dev/null | grep -q 'file=libxml2'; }
if opens_libxml2 "$sample"; then
  echo "FAIL: qvdump $sample opened libxml2 without writing XML"
  failures=$((failures + 1))
fi
mkdir -p "$work/lazy"
if ! opens_libxml2 "$sample" "$work/lazy"; then
  echo "FAIL: qvdump $sample $work/lazy wrote its dump without libxml2 showing in LD_DEBUG"
  failures=$((failures + 1))
fi
# FreeType, and the image and compression libraries it brings, are opened
# only once a text is measured (the text-metrics tests measure through it).
opens_freetype() { LD_DEBUG=files "$qvdump" "$@" 2>&1 >/dev/null | grep -q 'file=libfreetype'; }
for args in "--version" "$sample2007"; do
  if opens_freetype $args; then
    echo "FAIL: qvdump $args opened FreeType without measuring a text"
    failures=$((failures + 1))
  fi
done
dxf="$drawings/libredwg/test/test-data/2000/TS1.dxf"
if [ -f "$dxf" ]; then
  check 0 "xml dump:" "$dxf" "$work/out"
  if ! grep -qF '<SysVars ' "$work/out/TS1.dxf_dump/TS1.xml"; then
    echo "FAIL: the XML dump of a DXF drawing holds no header variables"
    failures=$((failures + 1))
  fi
fi

# The XML form read back: the dump's root file is a drawing of its own, which
# dumps again into files xmllint accepts; a cut or foreign one is refused.
root="$dump/sample_2000.xml"
mkdir -p "$work/fromxml"
check 0 "objects:" "$root" "$work/fromxml"
if ! result=$("$qvdump" "$root" 2>&1 | summed 2); then
  echo "FAIL: qvdump $root: $result"
  failures=$((failures + 1))
fi
if command -v xmllint >/dev/null 2>&1; then
  while IFS= read -r -d '' f; do
    if ! xmllint --noout "$f" 2>/dev/null; then
      echo "FAIL: xmllint does not accept $f"
      failures=$((failures + 1))
    fi
  done < <(find "$work/fromxml/sample_2000.xml_dump" -name '*.xml' -print0)
fi
head -c 3000 "$root" >"$work/cut.xml"
printf '<?xml version="1.0"?>\n<Drawing/>\n' >"$work/foreign.xml"
check 1 "eInvalidOpenState" "$work/cut.xml"
check 1 "eInvalidOpenState" "$work/foreign.xml"
check 1 "cannot open" "$work/missing.xml"

[ "$failures" -eq 0 ]
