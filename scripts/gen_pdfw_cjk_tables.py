#!/usr/bin/python3
"""Generates the CJK tables of the PDF writing library.

Run once by hand (the output is checked in):
    /usr/bin/python3 scripts/gen_pdfw_cjk_tables.py

Sources, both from the system the setup script installs:
- the code tables of the legacy double-byte encodings: glibc's iconv,
  asked code by code;
- the Unicode-to-CID tables of the four Adobe character collections: the
  UTF-32 CMaps that poppler-data ships (horizontal, and the vertical
  substitutions of the V CMaps), cut at code point U+2FFFF and at the
  largest CID of the newest supplement the library knows.

Writes PdfExport/PDFW/pdfw_cjk_tables.cpp.
"""

import ctypes
import ctypes.util
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "PdfExport", "PDFW", "pdfw_cjk_tables.cpp")
CMAP_DIR = "/usr/share/poppler/cMap"

# Table name, iconv charset, two-byte code ranges (lead bytes, trail bytes),
# single-byte codes above 0x80 the encoding has.
CODE_TABLES = [
    ("CP936_UNICODE_ARRAY", "CP936", [((0x81, 0xFE), (0x40, 0xFE))], []),
    ("EUC_CN_UNICODE_ARRAY", "EUC-CN", [((0xA1, 0xFE), (0xA1, 0xFE))], []),
    ("CP950_UNICODE_ARRAY", "CP950", [((0x81, 0xFE), (0x40, 0xFE))], []),
    ("CP932_UNICODE_ARRAY", "CP932",
     [((0x81, 0x9F), (0x40, 0xFC)), ((0xE0, 0xFC), (0x40, 0xFC))], list(range(0xA1, 0xE0))),
    ("EUC_UNICODE_ARRAY", "EUC-JP", [((0x8E, 0x8E), (0xA1, 0xDF)), ((0xA1, 0xFE), (0xA1, 0xFE))], []),
    ("CP949_UNICODE_ARRAY", "CP949", [((0x81, 0xFE), (0x41, 0xFE))], []),
    ("KSC_EUC_UNICODE_ARRAY", "EUC-KR", [((0xA1, 0xFE), (0xA1, 0xFE))], []),
]

# Collection, CMap folder and name stem, largest CID of the newest supplement.
COLLECTIONS = [
    ("ADOBE_GB1", "Adobe-GB1", "UniGB-UTF32", 30463),
    ("ADOBE_CNS1", "Adobe-CNS1", "UniCNS-UTF32", 19199),
    ("ADOBE_JAPAN1", "Adobe-Japan1", "UniJIS-UTF32", 23295),
    ("ADOBE_KOREA1", "Adobe-Korea1", "UniKS-UTF32", 18431),
]

MAX_CODE_POINT = 0x2FFFF


class Iconv:
    """One glibc conversion descriptor from a charset to UTF-32BE."""

    def __init__(self, charset):
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        libc.iconv_open.restype = ctypes.c_void_p
        libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        libc.iconv.restype = ctypes.c_size_t
        libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                               ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                               ctypes.POINTER(ctypes.c_size_t)]
        libc.iconv_close.argtypes = [ctypes.c_void_p]
        self.libc = libc
        self.cd = libc.iconv_open(b"UTF-32BE", charset.encode())
        if self.cd in (None, ctypes.c_void_p(-1).value):
            sys.exit("iconv does not know " + charset)

    def decode(self, data):
        """The one BMP code point `data` stands for, or None."""
        self.libc.iconv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(16)
        inp = ctypes.c_char_p(ctypes.addressof(inbuf))
        outp = ctypes.c_char_p(ctypes.addressof(outbuf))
        inleft = ctypes.c_size_t(len(data))
        outleft = ctypes.c_size_t(16)
        r = self.libc.iconv(self.cd, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(outp),
                            ctypes.byref(outleft))
        if r == ctypes.c_size_t(-1).value or inleft.value != 0 or 16 - outleft.value != 4:
            return None
        cp = int.from_bytes(outbuf.raw[:4], "big")
        return cp if cp < 0xFFFF else None


def code_table(charset, ranges, singles):
    conv = Iconv(charset)
    rows = [(c, c) for c in range(0x00, 0x81)]
    for c in singles:
        cp = conv.decode(bytes([c]))
        if cp is not None:
            rows.append((c, cp))
    for (lead_lo, lead_hi), (trail_lo, trail_hi) in ranges:
        for lead in range(lead_lo, lead_hi + 1):
            for trail in range(trail_lo, trail_hi + 1):
                cp = conv.decode(bytes([lead, trail]))
                if cp is not None:
                    rows.append((lead << 8 | trail, cp))
    return rows


def cmap_ranges(path, max_cid):
    """The cidrange and cidchar entries of a CMap file, in file order."""
    ranges = []
    section = None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.endswith("begincidrange"):
                section = "range"
                continue
            if line.endswith("begincidchar"):
                section = "char"
                continue
            if line in ("endcidrange", "endcidchar"):
                section = None
                continue
            if section == "range":
                m = re.match(r"<([0-9a-fA-F]+)>\s*<([0-9a-fA-F]+)>\s*(\d+)", line)
                lo, hi, cid = int(m.group(1), 16), int(m.group(2), 16), int(m.group(3))
            elif section == "char":
                m = re.match(r"<([0-9a-fA-F]+)>\s*(\d+)", line)
                lo = hi = int(m.group(1), 16)
                cid = int(m.group(2))
            else:
                continue
            if lo > MAX_CODE_POINT or cid > max_cid:
                continue
            hi = min(hi, MAX_CODE_POINT, lo + (max_cid - cid))
            ranges.append((lo, hi, cid))
    return ranges


def write_unicode_map(out, name, rows):
    out.write("extern const PDFW_UnicodeMap_Rec %s[] = {\n" % name)
    for i in range(0, len(rows), 6):
        out.write("    " + " ".join("{0x%04X, 0x%04X}," % r for r in rows[i:i + 6]) + "\n")
    out.write("    {0x0000, 0xFFFF},\n};\n\n")


def write_cid_ranges(out, name, ranges):
    out.write("extern const PDFW_CidRange_Rec %s[] = {\n" % name)
    for i in range(0, len(ranges), 3):
        out.write("    " + " ".join("{0x%05X, 0x%05X, 4, %d}," % r for r in ranges[i:i + 3]) + "\n")
    out.write("    {0, 0, -1, 0},\n};\n\n")


def main():
    with open(OUT, "w") as out:
        out.write("// Generated by scripts/gen_pdfw_cjk_tables.py from glibc's iconv and the CMaps\n"
                  "// of poppler-data (Copyright 1990-2019 Adobe, redistributed under its BSD\n"
                  "// terms). Do not edit.\n"
                  "#include \"pdfw_cjk_tables.h\"\n\n"
                  "namespace pdfw_tables {\n\n")
        for name, charset, ranges, singles in CODE_TABLES:
            rows = code_table(charset, ranges, singles)
            write_unicode_map(out, name, rows)
            print(name, len(rows))
        for name, folder, stem, max_cid in COLLECTIONS:
            for suffix in ("H", "V"):
                ranges = cmap_ranges(os.path.join(CMAP_DIR, folder, stem + "-" + suffix), max_cid)
                write_cid_ranges(out, name + "_" + suffix, ranges)
                print(name + "_" + suffix, len(ranges))
        out.write("}  // namespace pdfw_tables\n")


if __name__ == "__main__":
    main()
