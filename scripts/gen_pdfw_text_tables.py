#!/usr/bin/python3
"""Generates the data tables of the PDF writing library's text model.

Run once by hand (the output is checked in):
    /usr/bin/python3 scripts/gen_pdfw_text_tables.py

Sources, all from Debian packages the setup script installs:
- glyph names: the Adobe Glyph List as python3-fonttools ships it;
- code pages: Python's own codecs;
- StandardEncoding and the widths of the fourteen standard fonts: the AFM
  files of fonts-urw-base35, whose metrics are those of the standard fonts.

Writes PdfExport/PDFW/pdfw_encoding_tables.cpp and
PdfExport/PDFW/pdfw_base14_tables.cpp.
"""

import codecs
import os
import sys

from fontTools import agl

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "PdfExport", "PDFW")
AFM_DIR = "/usr/share/fonts/type1/urw-base35"

# The standard fonts and the URW fonts that carry their metrics.
BASE14 = [
    ("Courier", "NimbusMonoPS-Regular"),
    ("Courier-Bold", "NimbusMonoPS-Bold"),
    ("Courier-Oblique", "NimbusMonoPS-Italic"),
    ("Courier-BoldOblique", "NimbusMonoPS-BoldItalic"),
    ("Helvetica", "NimbusSans-Regular"),
    ("Helvetica-Bold", "NimbusSans-Bold"),
    ("Helvetica-Oblique", "NimbusSans-Italic"),
    ("Helvetica-BoldOblique", "NimbusSans-BoldItalic"),
    ("Times-Roman", "NimbusRoman-Regular"),
    ("Times-Bold", "NimbusRoman-Bold"),
    ("Times-Italic", "NimbusRoman-Italic"),
    ("Times-BoldItalic", "NimbusRoman-BoldItalic"),
    ("Symbol", "StandardSymbolsPS"),
    ("ZapfDingbats", "D050000L"),
]

# The Latin glyphs the standard text fonts hold beyond their standard
# encoding (their published character set).
EXTRA_LATIN = """
Aacute Abreve Acircumflex Adieresis Agrave Amacron Aogonek Aring Atilde
Cacute Ccaron Ccedilla Dcaron Dcroat Delta Eacute Ecaron Ecircumflex
Edieresis Edotaccent Egrave Emacron Eogonek Eth Euro Gbreve Gcommaaccent
Iacute Icircumflex Idieresis Idotaccent Igrave Imacron Iogonek Kcommaaccent
Lacute Lcaron Lcommaaccent Nacute Ncaron Ncommaaccent Ntilde Oacute
Ocircumflex Odieresis Ograve Ohungarumlaut Omacron Otilde Racute Rcaron
Rcommaaccent Sacute Scaron Scedilla Scommaaccent Tcaron Tcommaaccent Thorn
Uacute Ucircumflex Udieresis Ugrave Uhungarumlaut Umacron Uogonek Uring
Yacute Ydieresis Zacute Zcaron Zdotaccent
aacute abreve acircumflex adieresis agrave amacron aogonek aring atilde
brokenbar cacute ccaron ccedilla commaaccent copyright dcaron dcroat degree
divide eacute ecaron ecircumflex edieresis edotaccent egrave emacron eogonek
eth gbreve gcommaaccent greaterequal iacute icircumflex idieresis igrave
imacron iogonek kcommaaccent lacute lcaron lcommaaccent lessequal logicalnot
lozenge minus mu multiply nacute ncaron ncommaaccent notequal ntilde oacute
ocircumflex odieresis ograve ohungarumlaut omacron onehalf onequarter
onesuperior otilde partialdiff plusminus racute radical rcaron rcommaaccent
registered sacute scaron scedilla scommaaccent summation tcaron tcommaaccent
thorn threequarters threesuperior trademark twosuperior uacute ucircumflex
udieresis ugrave uhungarumlaut umacron uogonek uring yacute ydieresis zacute
zcaron zdotaccent
""".split()

CODE_PAGES = [
    ("ISO8859-2", "iso8859_2"), ("ISO8859-3", "iso8859_3"), ("ISO8859-4", "iso8859_4"),
    ("ISO8859-5", "iso8859_5"), ("ISO8859-6", "iso8859_6"), ("ISO8859-7", "iso8859_7"),
    ("ISO8859-8", "iso8859_8"), ("ISO8859-9", "iso8859_9"), ("ISO8859-10", "iso8859_10"),
    ("ISO8859-11", "iso8859_11"), ("ISO8859-13", "iso8859_13"), ("ISO8859-14", "iso8859_14"),
    ("ISO8859-15", "iso8859_15"), ("ISO8859-16", "iso8859_16"),
    ("CP1250", "cp1250"), ("CP1251", "cp1251"), ("CP1252", "cp1252"), ("CP1253", "cp1253"),
    ("CP1254", "cp1254"), ("CP1255", "cp1255"), ("CP1256", "cp1256"), ("CP1257", "cp1257"),
    ("CP1258", "cp1258"), ("KOI8-R", "koi8_r"),
]


def fail(msg):
    sys.stderr.write("error: " + msg + "\n")
    sys.exit(1)


def legacy_names():
    by_uv = {}
    for name, uvs in agl.LEGACY_AGL2UV.items():
        if isinstance(uvs, int):
            uvs = [uvs]
        if len(uvs) == 1:
            by_uv.setdefault(uvs[0], []).append(name)
    return by_uv


LEGACY = legacy_names()


def name_to_uv(name):
    if name in agl.AGL2UV:
        return agl.AGL2UV[name]
    uvs = agl.LEGACY_AGL2UV.get(name)
    if isinstance(uvs, int):
        return uvs
    if uvs and len(uvs) == 1:
        return uvs[0]
    if name.startswith("uni") and len(name) == 7:
        return int(name[3:], 16)
    return None


def read_afm(path):
    metrics = []
    header = {}
    with open(path, encoding="latin-1") as f:
        in_metrics = False
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "StartCharMetrics":
                in_metrics = True
                continue
            if words[0] == "EndCharMetrics":
                break
            if not in_metrics:
                header[words[0]] = line[len(words[0]):].strip()
                continue
            fields = {}
            for part in line.split(";"):
                p = part.split()
                if len(p) >= 2:
                    fields[p[0]] = p[1]
            metrics.append((int(fields["C"]), int(round(float(fields["WX"]))), fields["N"]))
    return header, metrics


def decode_byte(codec, code):
    try:
        return ord(bytes([code]).decode(codec))
    except UnicodeDecodeError:
        return 0


def standard_encoding():
    _, metrics = read_afm(os.path.join(AFM_DIR, "NimbusSans-Regular.afm"))
    table = [0] * 256
    for code, _, name in metrics:
        if 32 <= code <= 255:
            uv = name_to_uv(name)
            if uv is None:
                fail("no code point for standard glyph " + name)
            table[code] = uv
    return table


def python_table(codec, c1_unmapped):
    table = [0] * 256
    for code in range(32, 256):
        uv = decode_byte(codec, code)
        if code == 127 or (c1_unmapped and 128 <= code <= 159):
            uv = 0
        table[code] = uv
    return table


def build_tables():
    standard = standard_encoding()
    tables = {
        "FontSpecific": [code if code >= 32 else 0 for code in range(256)],
        "StandardEncoding": standard,
        "MacRomanEncoding": python_table("mac_roman", False),
        "WinAnsiEncoding": python_table("cp1252", False),
    }
    for name, codec in CODE_PAGES:
        tables[name] = python_table(codec, name.startswith("ISO"))
    tables["CP1257"][254] = 0x2300
    tables["CP1257"][255] = 0x2205
    gost = list(standard)
    for code in range(32, 128):
        gost[code] = code + 128
    gost[132] = 0x00D1
    tables["SYMBOL_GOST"] = gost
    cyr = [0] * 256
    for code in range(32, 256):
        uv = code + 0x430
        cyr[code] = uv if uv <= 0x4FF else 0
    tables["CYRILIC"] = cyr
    tables["F000_F0DF"] = [code + 0xEFE0 if code >= 32 else 0 for code in range(256)]
    return tables


def uni_named(uv):
    return 0x450 <= uv <= 0x4FF or uv == 0x2300 or 0xF000 <= uv <= 0xF0DF


def glyph_name(uv, font_names):
    if uni_named(uv):
        return "uni%04X" % uv
    if uv in agl.UV2AGL:
        return agl.UV2AGL[uv]
    names = sorted(LEGACY.get(uv, []))
    if not names:
        return "uni%04X" % uv
    for n in names:
        if n.startswith("afii"):
            return n
    for n in names:
        if n in font_names:
            return n
    return names[0]


def unnamed(uv, table_name):
    return uv == 0x7F or uv == 0xF8FF or (table_name == "FontSpecific" and 0x80 <= uv <= 0x9F)


def emit_map(out, cname, table):
    out.append("const PDFW_UNICODE %s[224] = {" % cname)
    row = []
    for code in range(32, 256):
        row.append("0x%04X" % table[code])
        if len(row) == 8:
            out.append("    " + ", ".join(row) + ",")
            row = []
    out.append("};")
    out.append("")


def write_encoding_tables(tables):
    _, helvetica = read_afm(os.path.join(AFM_DIR, "NimbusSans-Regular.afm"))
    font_names = {n for _, _, n in helvetica}
    code_points = set()
    for tname, table in tables.items():
        for uv in table[32:]:
            if uv and not unnamed(uv, tname):
                code_points.add(uv)
    out = [
        "// Generated by scripts/gen_pdfw_text_tables.py from Python's codecs, the",
        "// Adobe Glyph List of fontTools and the AFM files of fonts-urw-base35. Do not edit.",
        '#include "pdfw_builtin_tables.h"',
        "",
    ]
    c_names = {
        "FontSpecific": "kFontSpecificMap", "StandardEncoding": "kStandardEncodingMap",
        "MacRomanEncoding": "kMacRomanEncodingMap", "WinAnsiEncoding": "kWinAnsiEncodingMap",
    }
    out.append("namespace pdfw_tables {")
    out.append("")
    for tname, cname in c_names.items():
        emit_map(out, cname, tables[tname])
    for tname in [n for n, _ in CODE_PAGES] + ["SYMBOL_GOST", "CYRILIC", "F000_F0DF"]:
        emit_map(out, "k" + tname.replace("-", "_") + "Map", tables[tname])
    out.append("}  // namespace pdfw_tables")
    out.append("")
    out.append("const PDFW_UnicodeGryphPair PDFW_UNICODE_GRYPH_NAME_MAP[] = {")
    out.append('    {0x0000, ".notdef"},')
    for uv in sorted(code_points):
        out.append('    {0x%04X, "%s"},' % (uv, glyph_name(uv, font_names)))
    out.append("    {0xFFFF, nullptr},")
    out.append("};")
    out.append("")
    with open(os.path.join(OUT_DIR, "pdfw_encoding_tables.cpp"), "w") as f:
        f.write("\n".join(out))
    return len(code_points) + 1


def width_rows(font, urw):
    header, metrics = read_afm(os.path.join(AFM_DIR, urw + ".afm"))
    symbolic = font in ("Symbol", "ZapfDingbats")
    rows = []
    if symbolic:
        # Font-specific fonts are read code by code: the code is the character.
        for code, width, name in metrics:
            if 32 <= code <= 255:
                rows.append((code, code, width))
        return rows
    by_name = {name: (code, width) for code, width, name in metrics}
    for code, width, name in metrics:
        if 32 <= code <= 255:
            rows.append((code, name_to_uv(name), width))
    missing = []
    for name in EXTRA_LATIN:
        if name not in by_name:
            missing.append(name)
            continue
        uv = name_to_uv(name)
        if uv is None:
            fail("no code point for " + name)
        rows.append((-1, uv, by_name[name][1]))
    return rows, missing


def write_width_tables():
    if len(EXTRA_LATIN) != 166 or len(set(EXTRA_LATIN)) != 166:
        fail("the extra Latin set must hold 166 names, has %d" % len(set(EXTRA_LATIN)))
    out = [
        "// Generated by scripts/gen_pdfw_text_tables.py from the AFM files of",
        "// fonts-urw-base35 and the Adobe Glyph List of fontTools. Do not edit.",
        '#include "pdfw_builtin_tables.h"',
        "",
        "namespace pdfw_tables {",
        "",
    ]
    counts = {}
    for font, urw in BASE14:
        result = width_rows(font, urw)
        if isinstance(result, tuple):
            rows, missing = result
            if missing:
                sys.stderr.write("%s: %s not in %s\n" % (font, " ".join(missing), urw))
        else:
            rows = result
        counts[font] = len(rows)
        cname = "k" + font.replace("-", "") + "Widths"
        out.append("const PDFW_CharData %s[] = {" % cname)
        for code, uv, width in rows:
            out.append("    {%d, 0x%04X, %d}," % (code, uv, width))
        out.append("    {-1, 0xFFFF, 0},")
        out.append("};")
        out.append("")
    out.append("}  // namespace pdfw_tables")
    out.append("")
    with open(os.path.join(OUT_DIR, "pdfw_base14_tables.cpp"), "w") as f:
        f.write("\n".join(out))
    return counts


def main():
    tables = build_tables()
    names = write_encoding_tables(tables)
    counts = write_width_tables()
    print("glyph names: %d" % names)
    for font, n in counts.items():
        print("%s: %d rows" % (font, n))


if __name__ == "__main__":
    main()
