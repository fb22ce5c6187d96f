// TrueType font definitions: the table directory, metrics, character map,
// glyph locations and names of a font file, and the subset program written
// for embedding. A font file is outside input: every offset and length is
// checked against the file or its table before it is used.
#include "QV/PDFW/pdfw_fontdef.h"

#include "QV/PDFW/pdfw_utils.h"

#include <cstdint>
#include <cstring>

namespace {

// Bounds the directory that ParseOffsetTable allocates: 625 entries of 16 bytes are 10000 bytes.
constexpr PDFW_UINT kMaxTables = 625;
// Composite glyphs deeper than this are taken as damaged.
constexpr PDFW_UINT kMaxComponentDepth = 16;
// Size of the stack buffer in CopyRange and of the blocks of the temporary memory stream.
constexpr PDFW_UINT kCopyChunk = 4096;
// The font and style names together must stay below this, which is why ParseName can hold each in
// a fixed array.
constexpr PDFW_UINT kMaxNameChars = 120;
// The checksum adjustment in the head table is this value minus the sum of the whole program.
constexpr PDFW_UINT32 kChecksumMagic = 0xB1B0AFBA;

// The tables of a written program, in tag order; a table's position here is
// also the detail of 0x1060 when the font lacks it.
const char* const kRequiredTags[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                     "hmtx", "loca", "maxp", "name", "post", "prep"};
// Must equal the number of tags above. The search fields that PDFW_TTFontDef_SaveFontData writes
// as plain numbers depend on it as well.
constexpr PDFW_UINT kRequiredCount = 13;
// Size of the header and directory that precede the tables: 12 + 13 * 16 = 220 bytes.
constexpr PDFW_UINT kDirectoryEnd = 12 + kRequiredCount * 16;

// Positions in kRequiredTags; a change in the order of the tags must be repeated here, or the
// wrong tables are loaded.
enum TableIndex { kOS2 = 0, kCmap = 1, kGlyf = 4, kHead = 5, kHhea = 6, kHmtx = 7, kLoca = 8,
                  kMaxp = 9, kName = 10 };

// Flags of a component record in a composite glyph. Apart from kMoreComponents, they tell how many
// bytes follow the flags and the glyph index, which MarkComponents needs to find the next record.
constexpr PDFW_UINT16 kArgsAreWords = 0x0001;
constexpr PDFW_UINT16 kHaveScale = 0x0008;
constexpr PDFW_UINT16 kMoreComponents = 0x0020;
constexpr PDFW_UINT16 kHaveXYScale = 0x0040;
constexpr PDFW_UINT16 kHaveTwoByTwo = 0x0080;

PDFW_TTFontDefAttr AttrOf(PDFW_FontDef def) {
  return static_cast<PDFW_TTFontDefAttr>(def->attr);
}

// Put together byte by byte, so the pointer needs no alignment and the host's byte order does not
// matter.
PDFW_UINT16 BE16(const PDFW_BYTE* p) {
  return static_cast<PDFW_UINT16>(p[0] << 8 | p[1]);
}

PDFW_UINT32 BE32(const PDFW_BYTE* p) {
  // The casts come before the shifts: a byte of 0x80 or more, promoted to a signed int, would not
  // fit after a shift by 24.
  return static_cast<PDFW_UINT32>(p[0]) << 24 | static_cast<PDFW_UINT32>(p[1]) << 16 |
         static_cast<PDFW_UINT32>(p[2]) << 8 | p[3];
}

void PutBE16(PDFW_BYTE* p, PDFW_UINT16 v) {
  p[0] = static_cast<PDFW_BYTE>(v >> 8);
  p[1] = static_cast<PDFW_BYTE>(v);
}

void PutBE32(PDFW_BYTE* p, PDFW_UINT32 v) {
  p[0] = static_cast<PDFW_BYTE>(v >> 24);
  p[1] = static_cast<PDFW_BYTE>(v >> 16);
  p[2] = static_cast<PDFW_BYTE>(v >> 8);
  p[3] = static_cast<PDFW_BYTE>(v);
}

// A table read into memory; reads beyond its end give 0 and mark it bad.
struct Table {
  // The bytes are borrowed; a MemGuard in the calling parser owns them, so a Table must not
  // outlive that guard.
  const PDFW_BYTE* p = nullptr;
  PDFW_UINT32 len = 0;
  bool ok = true;
  // Compares by subtraction, because off + n could wrap: with len 10, an offset of 0xFFFFFFFF plus
  // 2 would come out as 1 and seem to fit.
  bool Has(PDFW_UINT32 off, PDFW_UINT32 n) const { return off <= len && n <= len - off; }
  PDFW_UINT16 U16(PDFW_UINT32 off) {
    if (!Has(off, 2)) {
      // The flag stays false once set, so a parser can read several fields in a row and test `ok`
      // once after them.
      ok = false;
      return 0;
    }
    return BE16(p + off);
  }
  PDFW_INT16 I16(PDFW_UINT32 off) { return static_cast<PDFW_INT16>(U16(off)); }
  PDFW_UINT32 U32(PDFW_UINT32 off) {
    if (!Has(off, 4)) {
      ok = false;
      return 0;
    }
    return BE32(p + off);
  }
};

// Owns a block of the memory manager for the length of a scope.
struct MemGuard {
  PDFW_MMgr mmgr;
  void* p;
  ~MemGuard() { PDFW_FreeMem(mmgr, p); }
};

// Converts font units to the 1000 units per em that PDF metrics use: 1024 in a font of 2048 units
// gives 500. The division drops the fraction. units_per_em must not be 0, so nothing may be scaled
// before ParseHead has checked it.
PDFW_INT16 Scale(PDFW_FontDef def, PDFW_INT32 value) {
  const PDFW_INT32 upem = AttrOf(def)->header.units_per_em;
  return static_cast<PDFW_INT16>(value * 1000 / upem);
}

// Reads `n` bytes at `pos` of the file; a range outside the file is a
// damaged font.
PDFW_STATUS ReadAt(PDFW_FontDef def, PDFW_UINT32 pos, PDFW_BYTE* buf, PDFW_UINT32 n) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  if (!attr->stream)
    return PDFW_ERR_INVALID_STREAM;
  // Written as a subtraction for the same reason as Table::Has: pos + n could wrap past the
  // largest 32-bit value.
  if (pos > attr->file_size || n > attr->file_size - pos)
    return PDFW_SetError(def->error, PDFW_ERR_TTF_INVALID, 0);
  PDFW_STATUS ret = PDFW_Stream_Seek(attr->stream, static_cast<PDFW_INT>(pos), PDFW_SEEK_SET);
  if (ret != PDFW_OK)
    return ret;
  PDFW_UINT got = n;
  ret = PDFW_Stream_Read(attr->stream, buf, &got);
  // End of file with all bytes delivered is a success, as for a table that ends where the file
  // ends. A short read is turned into a damaged font below.
  if (ret == PDFW_STREAM_EOF && got == n)
    ret = PDFW_OK;
  if (ret == PDFW_OK && got != n)
    ret = PDFW_SetError(def->error, PDFW_ERR_TTF_INVALID, 0);
  return ret;
}

// Tags are compared as four bytes without a terminator, so the trailing space of "cvt " counts. If
// a tag occurs twice, the first entry is used.
PDFW_TTF_Table* FindTable(PDFW_FontDef def, const char* tag) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  for (PDFW_UINT i = 0; i < attr->offset_tbl.num_tables; ++i)
    if (std::memcmp(attr->offset_tbl.table[i].tag, tag, 4) == 0)
      return &attr->offset_tbl.table[i];
  return nullptr;
}

// Reads a whole table into a block that `guard` releases.
PDFW_STATUS LoadTable(PDFW_FontDef def, PDFW_UINT index, Table* table, MemGuard* guard) {
  PDFW_TTF_Table* entry = FindTable(def, kRequiredTags[index]);
  if (!entry)
    return PDFW_SetError(def->error, PDFW_ERR_TTF_MISSING_TABLE, index);
  // An empty table still asks for 1 byte, so that a null result means a failed allocation and
  // nothing else.
  auto buf = static_cast<PDFW_BYTE*>(PDFW_GetMem(def->mmgr, entry->length ? entry->length : 1));
  if (!buf)
    return PDFW_Error_GetCode(def->error);
  // Handed to the guard before the read, so the block is released when the read fails too.
  guard->p = buf;
  const PDFW_STATUS ret = ReadAt(def, entry->offset, buf, entry->length);
  if (ret != PDFW_OK)
    return ret;
  table->p = buf;
  table->len = entry->length;
  return PDFW_OK;
}

PDFW_STATUS Damaged(PDFW_FontDef def) {
  return PDFW_SetError(def->error, PDFW_ERR_TTF_INVALID, 0);
}

// `offset` is where this font's directory starts, which is not 0 for a font in a collection. The
// table offsets inside the directory count from the start of the file, so `offset` is not added to
// them.
PDFW_STATUS ParseOffsetTable(PDFW_FontDef def, PDFW_UINT32 offset) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  PDFW_BYTE head[12];
  PDFW_STATUS ret = ReadAt(def, offset, head, sizeof(head));
  if (ret != PDFW_OK)
    return ret;
  PDFW_TTF_OffsetTbl& t = attr->offset_tbl;
  t.sfnt_version = BE32(head);
  t.num_tables = BE16(head + 4);
  t.search_range = BE16(head + 6);
  t.entry_selector = BE16(head + 8);
  t.range_shift = BE16(head + 10);
  if (t.num_tables > kMaxTables)
    return Damaged(def);
  const PDFW_UINT32 dir_len = t.num_tables * 16u;
  auto dir = static_cast<PDFW_BYTE*>(PDFW_GetMem(def->mmgr, dir_len ? dir_len : 1));
  if (!dir)
    return PDFW_Error_GetCode(def->error);
  MemGuard guard{def->mmgr, dir};
  ret = ReadAt(def, offset + 12, dir, dir_len);
  if (ret != PDFW_OK)
    return ret;
  // The definition owns this array from here on; when a later step fails, FreeFunc releases it
  // along with the rest.
  t.table = static_cast<PDFW_TTF_Table*>(
      PDFW_GetMem(def->mmgr, sizeof(PDFW_TTF_Table) * (t.num_tables ? t.num_tables : 1)));
  if (!t.table)
    return PDFW_Error_GetCode(def->error);
  for (PDFW_UINT i = 0; i < t.num_tables; ++i) {
    const PDFW_BYTE* e = dir + 16 * i;
    PDFW_TTF_Table& entry = t.table[i];
    std::memcpy(entry.tag, e, 4);
    entry.check_sum = BE32(e + 4);
    entry.offset = BE32(e + 8);
    entry.length = BE32(e + 12);
    // Checked for each entry, even for tables that are not used later, so one bad entry refuses
    // the font. After this, offset + length of an entry stays within the file.
    if (entry.offset > attr->file_size || entry.length > attr->file_size - entry.offset)
      return Damaged(def);
  }
  return PDFW_OK;
}

// Has to run before the other table parsers that scale metrics or read glyph locations:
// units_per_em and index_to_loc_format come from here.
PDFW_STATUS ParseHead(PDFW_FontDef def) {
  Table t;
  MemGuard guard{def->mmgr, nullptr};
  PDFW_STATUS ret = LoadTable(def, kHead, &t, &guard);
  if (ret != PDFW_OK)
    return ret;
  // The one check for the whole 54-byte header also covers the three direct copies below, which do
  // not go through the checked readers.
  if (!t.Has(0, 54))
    return Damaged(def);
  PDFW_TTF_FontHeader& h = AttrOf(def)->header;
  std::memcpy(h.version_number, t.p, 4);
  h.font_revision = t.U32(4);
  h.check_sum_adjustment = t.U32(8);
  h.magic_number = t.U32(12);
  h.flags = t.U16(16);
  h.units_per_em = t.U16(18);
  std::memcpy(h.created, t.p + 20, 8);
  std::memcpy(h.modified, t.p + 28, 8);
  h.x_min = t.I16(36);
  h.y_min = t.I16(38);
  h.x_max = t.I16(40);
  h.y_max = t.I16(42);
  h.mac_style = t.U16(44);
  h.lowest_rec_ppem = t.U16(46);
  h.font_direction_hint = t.I16(48);
  h.index_to_loc_format = t.I16(50);
  h.glyph_data_format = t.I16(52);
  // Every metric is divided by it.
  if (h.units_per_em == 0)
    return Damaged(def);
  // The box is stored in 1000 units per em, while the header keeps the raw font units that
  // WriteHead needs later.
  def->font_bbox = PDFW_ToBox(Scale(def, h.x_min), Scale(def, h.y_min), Scale(def, h.x_max),
                              Scale(def, h.y_max));
  return PDFW_OK;
}

PDFW_STATUS ParseMaxp(PDFW_FontDef def) {
  Table t;
  MemGuard guard{def->mmgr, nullptr};
  PDFW_STATUS ret = LoadTable(def, kMaxp, &t, &guard);
  if (ret != PDFW_OK)
    return ret;
  AttrOf(def)->num_glyphs = t.U16(4);
  // num_glyphs sizes the metric and location arrays. A count of 0 is refused because LoadFontData
  // reads the metric of glyph 0 without a further test.
  if (!t.ok || AttrOf(def)->num_glyphs == 0)
    return Damaged(def);
  return PDFW_OK;
}

PDFW_STATUS ParseHhea(PDFW_FontDef def) {
  Table t;
  MemGuard guard{def->mmgr, nullptr};
  PDFW_STATUS ret = LoadTable(def, kHhea, &t, &guard);
  if (ret != PDFW_OK)
    return ret;
  const PDFW_INT16 ascender = t.I16(4);
  const PDFW_INT16 descender = t.I16(6);
  AttrOf(def)->num_h_metric = t.U16(34);
  // At least one metric must exist, since ParseHmtx repeats the last one for the glyphs that have
  // none of their own.
  if (!t.ok || AttrOf(def)->num_h_metric == 0)
    return Damaged(def);
  def->ascent = Scale(def, ascender);
  def->descent = Scale(def, descender);
  return PDFW_OK;
}

// `off` must lie within the table, or the subtraction for the subtable's length would wrap;
// ParseCMap has tested that. The arrays go into the definition, so FreeFunc releases them even
// when the parse stops half way.
PDFW_STATUS ParseFormat4(PDFW_FontDef def, Table& cmap, PDFW_UINT32 off) {
  PDFW_TTF_CmapRange& c = AttrOf(def)->cmap;
  // The subtable is cut to its table: a stated length beyond it would read
  // into whatever follows.
  Table t{cmap.p + off, cmap.len - off, true};
  c.format = t.U16(0);
  c.length = t.U16(2);
  if (c.length > t.len)
    c.length = static_cast<PDFW_UINT16>(t.len);
  c.language = t.U16(4);
  c.seg_count_x2 = t.U16(6);
  c.search_range = t.U16(8);
  c.entry_selector = t.U16(10);
  c.range_shift = t.U16(12);
  const PDFW_UINT seg_count = c.seg_count_x2 / 2u;
  // Seven fixed fields take 14 bytes, the pad 2, and the four arrays 2 bytes per segment each: 8
  // segments need 16 + 64 = 80 bytes.
  const PDFW_UINT32 header = 16 + 8 * seg_count;
  if (!t.ok || c.format != 4 || c.length < 14 || c.length < header)
    return Damaged(def);
  // From here on, reads are limited to the subtable's own length, not to the rest of the table.
  t.len = c.length;
  const PDFW_UINT arrays = seg_count ? seg_count : 1;
  // These four arrays run in parallel: the same index in each describes one segment.
  c.end_count = static_cast<PDFW_UINT16*>(PDFW_GetMem(def->mmgr, arrays * 2));
  c.start_count = static_cast<PDFW_UINT16*>(PDFW_GetMem(def->mmgr, arrays * 2));
  c.id_delta = static_cast<PDFW_INT16*>(PDFW_GetMem(def->mmgr, arrays * 2));
  c.id_range_offset = static_cast<PDFW_UINT16*>(PDFW_GetMem(def->mmgr, arrays * 2));
  if (!c.end_count || !c.start_count || !c.id_delta || !c.id_range_offset)
    return PDFW_Error_GetCode(def->error);
  PDFW_UINT32 pos = 14;
  for (PDFW_UINT i = 0; i < seg_count; ++i, pos += 2)
    c.end_count[i] = t.U16(pos);
  // The pad sits between the end codes and the start codes; without this step all later arrays
  // would be read 2 bytes too early.
  c.reserved_pad = t.U16(pos);
  pos += 2;
  for (PDFW_UINT i = 0; i < seg_count; ++i, pos += 2)
    c.start_count[i] = t.U16(pos);
  for (PDFW_UINT i = 0; i < seg_count; ++i, pos += 2)
    c.id_delta[i] = t.I16(pos);
  for (PDFW_UINT i = 0; i < seg_count; ++i, pos += 2)
    c.id_range_offset[i] = t.U16(pos);
  // Whatever follows the four arrays is the glyph array: a length of 100 with 8 segments leaves
  // (100 - 80) / 2 = 10 entries.
  c.glyph_id_array_count = (c.length - pos) / 2;
  if (c.glyph_id_array_count > 0) {
    c.glyph_id_array =
        static_cast<PDFW_UINT16*>(PDFW_GetMem(def->mmgr, c.glyph_id_array_count * 2));
    if (!c.glyph_id_array)
      return PDFW_Error_GetCode(def->error);
    for (PDFW_UINT i = 0; i < c.glyph_id_array_count; ++i, pos += 2)
      c.glyph_id_array[i] = t.U16(pos);
  }
  return t.ok ? PDFW_OK : Damaged(def);
}

PDFW_STATUS ParseFormat0(PDFW_FontDef def, Table& cmap, PDFW_UINT32 off) {
  PDFW_TTF_CmapRange& c = AttrOf(def)->cmap;
  Table t{cmap.p + off, cmap.len - off, true};
  c.format = t.U16(0);
  c.length = t.U16(2);
  c.language = t.U16(4);
  // The check asks for 6 header bytes and 256 glyph bytes in the table itself and does not rely on
  // the stated length.
  if (!t.ok || c.format != 0 || !t.Has(6, 256))
    return Damaged(def);
  c.glyph_id_array = static_cast<PDFW_UINT16*>(PDFW_GetMem(def->mmgr, 256 * 2));
  if (!c.glyph_id_array)
    return PDFW_Error_GetCode(def->error);
  // The one-byte glyph numbers are widened to 16 bits, so both formats can share glyph_id_array.
  for (PDFW_UINT i = 0; i < 256; ++i)
    c.glyph_id_array[i] = t.p[6 + i];
  c.glyph_id_array_count = 256;
  return PDFW_OK;
}

// Takes the first format 4 subtable of platform 3 with encoding 1 or 0 and stops there. A format 0
// subtable of platform 1 is just remembered, and used when no such format 4 subtable turns up. If
// the chosen subtable is damaged the font is refused; no other one is tried.
PDFW_STATUS ParseCMap(PDFW_FontDef def) {
  Table t;
  MemGuard guard{def->mmgr, nullptr};
  PDFW_STATUS ret = LoadTable(def, kCmap, &t, &guard);
  if (ret != PDFW_OK)
    return ret;
  const PDFW_UINT16 version = t.U16(0);
  const PDFW_UINT16 count = t.U16(2);
  if (!t.ok || version != 0 || count == 0)
    return Damaged(def);
  PDFW_UINT32 byte_table = 0;
  bool have_byte_table = false;
  for (PDFW_UINT i = 0; i < count; ++i) {
    const PDFW_UINT32 rec = 4 + 8 * i;
    const PDFW_UINT16 platform = t.U16(rec);
    const PDFW_UINT16 encoding = t.U16(rec + 2);
    const PDFW_UINT32 off = t.U32(rec + 4);
    // A directory that ends before its stated count refuses the font, whereas a complete record
    // that points outside the table is skipped below.
    if (!t.ok)
      return Damaged(def);
    // Besides allowing the format to be read, this guarantees off <= len for the two subtable
    // parsers.
    if (!t.Has(off, 2))
      continue;
    const PDFW_UINT16 format = BE16(t.p + off);
    if (platform == 3 && (encoding == 1 || encoding == 0) && format == 4)
      return ParseFormat4(def, t, off);
    if (platform == 1 && encoding == 0 && format == 0) {
      byte_table = off;
      have_byte_table = true;
    }
  }
  if (have_byte_table)
    return ParseFormat0(def, t, byte_table);
  return Damaged(def);
}

// Needs num_glyphs from ParseMaxp and num_h_metric from ParseHhea.
PDFW_STATUS ParseHmtx(PDFW_FontDef def) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  Table t;
  MemGuard guard{def->mmgr, nullptr};
  PDFW_STATUS ret = LoadTable(def, kHmtx, &t, &guard);
  if (ret != PDFW_OK)
    return ret;
  const PDFW_UINT n = attr->num_glyphs;
  // A font may state more metrics than glyphs; the surplus is ignored.
  const PDFW_UINT pairs = attr->num_h_metric < n ? attr->num_h_metric : n;
  if (!t.Has(0, 4 * pairs))
    return Damaged(def);
  // One entry per glyph, so a width can be looked up by glyph number without asking how many
  // metrics the file held.
  attr->h_metric =
      static_cast<PDFW_TTF_LongHorMetric*>(PDFW_GetMem(def->mmgr, sizeof(PDFW_TTF_LongHorMetric) * n));
  if (!attr->h_metric)
    return PDFW_Error_GetCode(def->error);
  for (PDFW_UINT i = 0; i < pairs; ++i) {
    attr->h_metric[i].advance_width = t.U16(4 * i);
    attr->h_metric[i].lsb = t.I16(4 * i + 2);
  }
  // Side bearings the table does not hold are 0.
  for (PDFW_UINT i = pairs; i < n; ++i) {
    // With 5 glyphs and 3 pairs, glyphs 3 and 4 take the advance width of glyph 2, and their side
    // bearings are read at bytes 12 and 14. `pairs` is at least 1, because both counts were
    // checked for 0.
    attr->h_metric[i].advance_width = attr->h_metric[pairs - 1].advance_width;
    const PDFW_UINT32 off = 4 * pairs + 2 * (i - pairs);
    attr->h_metric[i].lsb = t.Has(off, 2) ? static_cast<PDFW_INT16>(BE16(t.p + off)) : 0;
  }
  return PDFW_OK;
}

PDFW_STATUS ParseLoca(PDFW_FontDef def) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  Table t;
  MemGuard guard{def->mmgr, nullptr};
  PDFW_STATUS ret = LoadTable(def, kLoca, &t, &guard);
  if (ret != PDFW_OK)
    return ret;
  // One location more than there are glyphs: the extra one marks the end of the last glyph.
  const PDFW_UINT n = attr->num_glyphs + 1u;
  const bool long_format = attr->header.index_to_loc_format != 0;
  if (!t.Has(0, n * (long_format ? 4 : 2)))
    return Damaged(def);
  attr->glyph_tbl.offsets = static_cast<PDFW_UINT32*>(PDFW_GetMem(def->mmgr, 4 * n));
  attr->glyph_tbl.flgs = static_cast<PDFW_BYTE*>(PDFW_GetMem(def->mmgr, n));
  if (!attr->glyph_tbl.offsets || !attr->glyph_tbl.flgs)
    return PDFW_Error_GetCode(def->error);
  // Short locations are kept as stored, in units of 2 bytes; GlyphExtent turns them into bytes.
  for (PDFW_UINT i = 0; i < n; ++i)
    attr->glyph_tbl.offsets[i] = long_format ? t.U32(4 * i) : t.U16(2 * i);
  std::memset(attr->glyph_tbl.flgs, 0, n);
  // Glyph 0 counts as used from the start, so it is in the subset even if no text asks for it.
  // CleanFunc leaves this flag alone.
  attr->glyph_tbl.flgs[0] = 1;
  return PDFW_OK;
}

// A name text: its bytes in the table and whether it is big-endian UTF-16.
struct NameText {
  // Points into the loaded name table, so it is valid while ParseName holds that table's guard.
  const PDFW_BYTE* p = nullptr;
  PDFW_UINT len = 0;
  bool unicode = false;
  // An odd length is rounded up: 5 bytes count as 3 characters, though CopyTo stops after 2
  // because the third has no low byte.
  PDFW_UINT Chars() const { return unicode ? (len + 1) / 2 : len; }
  // Unicode texts keep the low-order byte of each unit.
  PDFW_UINT CopyTo(char* out, PDFW_UINT room) const {
    PDFW_UINT n = 0;
    for (PDFW_UINT i = 0; i < Chars() && n < room; ++i) {
      const PDFW_UINT at = unicode ? 2 * i + 1 : i;
      if (at >= len)
        break;
      out[n++] = static_cast<char>(p[at]);
    }
    // The terminator may land at out[room], so the buffer needs room + 1 bytes.
    out[n] = 0;
    return n;
  }
};

// Builds the PDF font name from the font's name and style texts, for example "My Font" with "Bold
// Italic" gives "My_Font,BoldItalic". It also derives the bold and italic flags from the style.
// All records are kept in the definition, because WriteName writes them out again.
PDFW_STATUS ParseName(PDFW_FontDef def) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  Table t;
  MemGuard guard{def->mmgr, nullptr};
  PDFW_STATUS ret = LoadTable(def, kName, &t, &guard);
  if (ret != PDFW_OK)
    return ret;
  PDFW_TTF_NamingTable& n = attr->name_tbl;
  n.format = t.U16(0);
  n.count = t.U16(2);
  n.string_offset = t.U16(4);
  if (!t.ok || !t.Has(6, 12u * n.count))
    return Damaged(def);
  n.name_records = static_cast<PDFW_TTF_NameRecord*>(
      PDFW_GetMem(def->mmgr, sizeof(PDFW_TTF_NameRecord) * (n.count ? n.count : 1)));
  if (!n.name_records)
    return PDFW_Error_GetCode(def->error);
  NameText font_u, style_u, font_b, style_b;
  for (PDFW_UINT i = 0; i < n.count; ++i) {
    const PDFW_UINT32 r = 6 + 12 * i;
    PDFW_TTF_NameRecord& rec = n.name_records[i];
    rec.platform_id = t.U16(r);
    rec.encoding_id = t.U16(r + 2);
    rec.language_id = t.U16(r + 4);
    rec.name_id = t.U16(r + 6);
    rec.length = t.U16(r + 8);
    rec.offset = t.U16(r + 10);
    // A text's place is the sum of two 16-bit offsets, taken in 32 bits so that it cannot wrap.
    const PDFW_UINT32 at = static_cast<PDFW_UINT32>(n.string_offset) + rec.offset;
    // A text outside the table names nothing.
    if (!t.Has(at, rec.length))
      continue;
    const NameText text{t.p + at, rec.length, rec.platform_id == 3};
    // Platform 3 texts count in US English (1033) alone. Name 6 and name 1 share one slot, so the
    // later record in the table wins.
    if (rec.platform_id == 3 && rec.encoding_id == 1 && rec.language_id == 1033) {
      if (rec.name_id == 6 || rec.name_id == 1)
        font_u = text;
      else if (rec.name_id == 2)
        style_u = text;
    } else if (rec.platform_id == 1 && rec.encoding_id == 0) {
      if (rec.name_id == 6)
        font_b = text;
      else if (rec.name_id == 2)
        style_b = text;
    }
  }
  // The single-byte texts of platform 1 are preferred; font name and style are chosen
  // independently of each other.
  const NameText& font = font_b.p ? font_b : font_u;
  const NameText& style = style_b.p ? style_b : style_u;
  // Both texts are required. As their sum stays below 120 characters, each fits its 121-byte array
  // with the terminator.
  if (!font.p || !style.p || font.Chars() + style.Chars() >= kMaxNameChars)
    return Damaged(def);

  char font_name[kMaxNameChars + 1];
  char style_name[kMaxNameChars + 1];
  font.CopyTo(font_name, kMaxNameChars);
  style.CopyTo(style_name, kMaxNameChars);
  for (char* c = font_name; *c; ++c)
    if (*c == ' ')
      *c = '_';

  char name[PDFW_LIMIT_MAX_NAME_LEN + 1];
  char* const eptr = name + PDFW_LIMIT_MAX_NAME_LEN;
  char* p = PDFW_StrCpy(name, font_name, eptr);
  // These names get no style suffix and set no bold or italic flag. The comparisons look at the
  // beginning of the text, so a style that goes on after "Regular" matches too.
  const bool plain = std::strncmp(style_name, "Regular", 7) == 0 ||
                     (std::strncmp(style_name, "Symbol", 6) == 0 &&
                      (std::strncmp(font_name, "Symbol_A", 8) == 0 ||
                       std::strncmp(font_name, "Symbol_B", 8) == 0));
  if (!plain) {
    p = PDFW_StrCpy(p, ",", eptr);
    // Spaces are dropped from the style, while those in the font name have become underscores
    // above.
    for (const char* s = style_name; *s && p < eptr; ++s)
      if (*s != ' ')
        *p++ = *s;
    *p = 0;
    if (PDFW_StrStr(style_name, "Bold", 0))
      def->flags |= PDFW_FONT_FOURCE_BOLD;
    if (PDFW_StrStr(style_name, "Italic", 0))
      def->flags |= PDFW_FONT_ITALIC;
  }
  // The name is stored twice: the definition's copy stays without a tag, and the attribute's copy
  // is the one PDFW_TTFontDef_SetTagName replaces with a tagged name.
  PDFW_StrCpy(def->base_font, name, def->base_font + PDFW_LIMIT_MAX_NAME_LEN);
  PDFW_StrCpy(attr->base_font, name, attr->base_font + PDFW_LIMIT_MAX_NAME_LEN);
  return PDFW_OK;
}

PDFW_STATUS ParseOS2(PDFW_FontDef def) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  Table t;
  MemGuard guard{def->mmgr, nullptr};
  PDFW_STATUS ret = LoadTable(def, kOS2, &t, &guard);
  if (ret != PDFW_OK)
    return ret;
  const PDFW_UINT16 version = t.U16(0);
  attr->fs_type = t.U16(8);
  // `ok` covers the fields read so far; the family class and panose bytes at 30 to 41 are copied
  // directly and need a check of their own.
  if (!t.ok || !t.Has(30, 12))
    return Damaged(def);
  std::memcpy(attr->sfamilyclass, t.p + 30, 2);
  std::memcpy(attr->panose, t.p + 32, 10);
  // The class alone, the first of the two bytes, decides the descriptor flags; the subclass is not
  // looked at.
  const PDFW_BYTE family = attr->sfamilyclass[0];
  if ((family >= 1 && family <= 5) || family == 7)
    def->flags |= PDFW_FONT_SERIF;
  if (family == 10)
    def->flags |= PDFW_FONT_SCRIPT;
  if (family == 12)
    def->flags |= PDFW_FONT_SYMBOLIC;
  // Version 0 tables have no code page ranges, and a table too short to hold them is accepted
  // without them.
  if (version > 0 && t.Has(78, 8)) {
    attr->code_page_range1 = BE32(t.p + 78);
    attr->code_page_range2 = BE32(t.p + 82);
  }
  return PDFW_OK;
}

// The extent of a glyph's data in the file; false for a glyph whose
// locations lie outside the glyph table (it has no data).
bool GlyphExtent(PDFW_FontDef def, PDFW_UINT16 gid, PDFW_UINT32* start, PDFW_UINT32* len) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  if (gid >= attr->num_glyphs || !attr->glyph_tbl.offsets)
    return false;
  // A short location counts 2-byte units, so a stored 10 means byte 20.
  const PDFW_UINT32 unit = attr->header.index_to_loc_format ? 1 : 2;
  const PDFW_UINT32 a = attr->glyph_tbl.offsets[gid] * unit;
  // gid + 1 is always a valid index here, as the array has one entry more than there are glyphs.
  const PDFW_UINT32 b = attr->glyph_tbl.offsets[gid + 1] * unit;
  PDFW_TTF_Table* glyf = FindTable(def, "glyf");
  // Equal locations pass and give a length of 0, the form of a glyph without an outline such as a
  // space. Callers must therefore test the length as well as the result.
  if (!glyf || b < a || b > glyf->length)
    return false;
  *start = attr->glyph_tbl.base_offset + a;
  *len = b - a;
  return true;
}

// Marks the components of a composite glyph used, and theirs in turn. A
// component already marked is not walked again, so cycles end.
void MarkComponents(PDFW_FontDef def, PDFW_UINT16 gid, PDFW_UINT depth) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  PDFW_UINT32 start = 0;
  PDFW_UINT32 len = 0;
  // A glyph header takes 10 bytes: the contour count and the box. Anything shorter cannot be a
  // composite.
  if (depth > kMaxComponentDepth || !GlyphExtent(def, gid, &start, &len) || len < 10)
    return;
  PDFW_BYTE head[2];
  // A contour count of -1 marks a composite glyph; others have no components to follow.
  if (ReadAt(def, start, head, 2) != PDFW_OK || static_cast<PDFW_INT16>(BE16(head)) != -1)
    return;
  PDFW_UINT32 pos = 10;
  for (;;) {
    PDFW_BYTE rec[4];
    if (pos + 4 > len || ReadAt(def, start + pos, rec, 4) != PDFW_OK)
      return;
    const PDFW_UINT16 flags = BE16(rec);
    const PDFW_UINT16 component = BE16(rec + 2);
    pos += 4;
    // Moves to the next record by the sizes the flags give. Flags 0x0029 mean word arguments, one
    // scale and more to come: from 10, the position goes to 14, 18 and then 20.
    pos += (flags & kArgsAreWords) ? 4 : 2;
    if (flags & kHaveScale)
      pos += 2;
    else if (flags & kHaveXYScale)
      pos += 4;
    else if (flags & kHaveTwoByTwo)
      pos += 8;
    // Component 0 is already marked, and a number beyond the font's glyphs is passed over while
    // the walk goes on. The flag has to be set before the recursion, or a glyph that refers back
    // to itself would be walked until the depth limit.
    if (component > 0 && component < attr->num_glyphs && !attr->glyph_tbl.flgs[component]) {
      attr->glyph_tbl.flgs[component] = 1;
      MarkComponents(def, component, depth + 1);
    }
    if (!(flags & kMoreComponents))
      return;
  }
}

void CleanFunc(PDFW_FontDef def) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  // Clears the flags from glyph 1 up to the extra last entry: the array has num_glyphs + 1 bytes.
  // Glyph 0 keeps its flag, so the definition can collect a new subset.
  if (attr && attr->glyph_tbl.flgs)
    std::memset(attr->glyph_tbl.flgs + 1, 0, attr->num_glyphs);
}

// Also runs for a definition whose load failed part way, so each block a parser stores in the
// attribute needs its release here.
void FreeFunc(PDFW_FontDef def) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  if (!attr)
    return;
  PDFW_MMgr mmgr = def->mmgr;
  PDFW_FreeMem(mmgr, attr->char_set);
  PDFW_FreeMem(mmgr, attr->glyph_tbl.offsets);
  PDFW_FreeMem(mmgr, attr->glyph_tbl.flgs);
  PDFW_FreeMem(mmgr, attr->name_tbl.name_records);
  PDFW_FreeMem(mmgr, attr->h_metric);
  PDFW_FreeMem(mmgr, attr->offset_tbl.table);
  PDFW_FreeMem(mmgr, attr->cmap.end_count);
  PDFW_FreeMem(mmgr, attr->cmap.start_count);
  PDFW_FreeMem(mmgr, attr->cmap.id_delta);
  PDFW_FreeMem(mmgr, attr->cmap.id_range_offset);
  PDFW_FreeMem(mmgr, attr->cmap.glyph_id_array);
  PDFW_Stream_Free(attr->stream);
  PDFW_FreeMem(mmgr, attr);
  // The public functions test attr for null, so a call after this returns without touching freed
  // memory.
  def->attr = nullptr;
}

// The embedding permissions of the OS/2 table's fsType.
constexpr PDFW_UINT16 kFsTypeEmbeddingBits = 0x000E;
// Refused when this is the sole bit set among the embedding bits: 0x0002 is restricted, while
// 0x0006 also grants preview and print and passes.
constexpr PDFW_UINT16 kFsTypeRestricted = 0x0002;

PDFW_STATUS LoadFontData(PDFW_FontDef def, PDFW_Stream stream, PDFW_INT32 options,
                         PDFW_PDFAType pdfa_type, PDFW_UINT32 offset) {
  PDFW_TTFontDefAttr attr = AttrOf(def);
  // Stored before anything can fail, so that freeing the definition also frees the stream.
  attr->stream = stream;
  attr->options = options;
  attr->pdfa_type = pdfa_type;
  attr->font_offset = offset;
  attr->file_size = PDFW_Stream_Size(stream);
  if (attr->file_size > PDFW_LIMIT_MAX_OFFSET)
    return Damaged(def);
  // The order matters: every parser looks its table up in the directory, head supplies the scale,
  // and maxp and hhea supply the counts that hmtx and loca are read with. The first failure stops
  // the chain.
  PDFW_STATUS ret = ParseOffsetTable(def, offset);
  if (ret == PDFW_OK)
    ret = ParseHead(def);
  if (ret == PDFW_OK)
    ret = ParseMaxp(def);
  if (ret == PDFW_OK)
    ret = ParseHhea(def);
  if (ret == PDFW_OK)
    ret = ParseCMap(def);
  if (ret == PDFW_OK)
    ret = ParseHmtx(def);
  if (ret == PDFW_OK)
    ret = ParseLoca(def);
  if (ret == PDFW_OK)
    ret = ParseName(def);
  if (ret == PDFW_OK)
    ret = ParseOS2(def);
  if (ret != PDFW_OK)
    return ret;
  // A restricted licence (no preview, print or editable embedding) allows
  // no embedding: the caller may load the font again without it.
  if ((options & PDFW_TTF_EMBEDDING) && (attr->fs_type & kFsTypeEmbeddingBits) == kFsTypeRestricted)
    return PDFW_SetError(def->error, PDFW_ERR_EMBEDDING_FORBIDDEN, attr->fs_type);
  PDFW_TTF_Table* glyf = FindTable(def, "glyf");
  if (!glyf)
    return PDFW_SetError(def->error, PDFW_ERR_TTF_MISSING_TABLE, kGlyf);
  // Must be set before the two box lookups below, which find glyph data relative to it.
  attr->glyph_tbl.base_offset = glyf->offset;
  // The heights are the tops of the boxes of "H" and "x". A font without these glyphs gets 0.
  def->cap_height = static_cast<PDFW_UINT16>(PDFW_TTFontDef_GetCharBBox(def, 0x0048).top);
  def->x_height = static_cast<PDFW_UINT16>(PDFW_TTFontDef_GetCharBBox(def, 0x0078).top);
  // Glyph 0 stands in for missing characters, so its width is the width of a missing one.
  def->missing_width = Scale(def, attr->h_metric[0].advance_width);
  // Without embedding, the file is not needed after the metrics are taken. The pointer is cleared
  // so that FreeFunc does not free the stream again; from then on PDFW_TTFontDef_GetCharBBox finds
  // no data and returns a zero box.
  if (!(options & PDFW_TTF_EMBEDDING)) {
    PDFW_Stream_Free(attr->stream);
    attr->stream = nullptr;
  }
  return PDFW_OK;
}

// Takes over the stream in every case: it is freed here or with the definition, and the caller
// must not free it after a failure.
PDFW_FontDef LoadAt(PDFW_MMgr mmgr, PDFW_Stream stream, PDFW_INT32 options,
                    PDFW_PDFAType pdfa_type, PDFW_UINT32 offset) {
  PDFW_FontDef def = PDFW_TTFontDef_New(mmgr);
  if (!def) {
    PDFW_Stream_Free(stream);
    return nullptr;
  }
  if (LoadFontData(def, stream, options, pdfa_type, offset) != PDFW_OK) {
    // A failure without a recorded code must not pass for success.
    if (PDFW_Error_GetCode(def->error) == PDFW_OK)
      PDFW_SetError(def->error, PDFW_ERR_TTF_INVALID, 0);
    // Frees the stream too, which the definition has owned since the start of LoadFontData.
    PDFW_FontDef_Free(def);
    return nullptr;
  }
  return def;
}

// The subset program, table by table.
class SubsetWriter {
 public:
  // Writes the tables without a directory, since their lengths and checksums are known only
  // afterwards. Build is meant for one run per object: it fills new_offsets_, which the destructor
  // frees.
  SubsetWriter(PDFW_FontDef def, PDFW_Stream tmp) : def_(def), attr_(AttrOf(def)), tmp_(tmp) {}

  // Follows kRequiredTags, and that order is needed: WriteGlyf computes the new locations that
  // WriteLoca writes, so glyf has to come before loca. The starts count from the beginning of the
  // temporary stream.
  PDFW_STATUS Build(PDFW_UINT32 starts[], PDFW_UINT32 lengths[], PDFW_UINT32* head_pos) {
    for (PDFW_UINT i = 0; i < kRequiredCount; ++i) {
      // Padding goes in before the start is noted, so each table begins on a multiple of 4 and its
      // length leaves the padding out.
      PDFW_STATUS ret = Pad();
      if (ret != PDFW_OK)
        return ret;
      starts[i] = PDFW_Stream_Size(tmp_);
      const char* tag = kRequiredTags[i];
      if (i == kHead)
        ret = WriteHead(head_pos);
      else if (i == kGlyf)
        ret = WriteGlyf();
      else if (i == kLoca)
        ret = WriteLoca();
      else if (i == kName)
        ret = WriteName();
      else
        ret = CopyTable(tag);
      if (ret != PDFW_OK)
        return ret;
      lengths[i] = PDFW_Stream_Size(tmp_) - starts[i];
    }
    return Pad();
  }

  ~SubsetWriter() { PDFW_FreeMem(def_->mmgr, new_offsets_); }

 private:
  PDFW_STATUS Pad() {
    static const PDFW_BYTE kZeros[4] = {0, 0, 0, 0};
    // A size of 10 leaves 2, so 2 zeros are added to reach 12.
    const PDFW_UINT rest = PDFW_Stream_Size(tmp_) % 4;
    return rest ? PDFW_Stream_Write(tmp_, kZeros, 4 - rest) : PDFW_OK;
  }

  PDFW_STATUS WriteHead(PDFW_UINT32* head_pos) {
    const PDFW_TTF_FontHeader& h = attr_->header;
    PDFW_BYTE b[54];
    std::memcpy(b, h.version_number, 4);
    PutBE32(b + 4, h.font_revision);
    // The checksum adjustment stays 0 while the sums are taken; PDFW_TTFontDef_SaveFontData fills
    // it in at `head_pos`, which is 8 bytes into the table.
    PutBE32(b + 8, 0);
    PutBE32(b + 12, h.magic_number);
    PutBE16(b + 16, h.flags);
    PutBE16(b + 18, h.units_per_em);
    std::memcpy(b + 20, h.created, 8);
    std::memcpy(b + 28, h.modified, 8);
    PutBE16(b + 36, static_cast<PDFW_UINT16>(h.x_min));
    PutBE16(b + 38, static_cast<PDFW_UINT16>(h.y_min));
    PutBE16(b + 40, static_cast<PDFW_UINT16>(h.x_max));
    PutBE16(b + 42, static_cast<PDFW_UINT16>(h.y_max));
    PutBE16(b + 44, h.mac_style);
    PutBE16(b + 46, h.lowest_rec_ppem);
    PutBE16(b + 48, static_cast<PDFW_UINT16>(h.font_direction_hint));
    PutBE16(b + 50, static_cast<PDFW_UINT16>(h.index_to_loc_format));
    PutBE16(b + 52, static_cast<PDFW_UINT16>(h.glyph_data_format));
    *head_pos = PDFW_Stream_Size(tmp_) + 8;
    return PDFW_Stream_Write(tmp_, b, sizeof(b));
  }

  // ReadAt seeks for each chunk, so nothing depends on where the font stream stood before.
  PDFW_STATUS CopyRange(PDFW_UINT32 pos, PDFW_UINT32 len) {
    PDFW_BYTE buf[kCopyChunk];
    while (len > 0) {
      const PDFW_UINT32 n = len < kCopyChunk ? len : kCopyChunk;
      PDFW_STATUS ret = ReadAt(def_, pos, buf, n);
      if (ret == PDFW_OK)
        ret = PDFW_Stream_Write(tmp_, buf, n);
      if (ret != PDFW_OK)
        return ret;
      pos += n;
      len -= n;
    }
    return PDFW_OK;
  }

  PDFW_STATUS CopyTable(const char* tag) {
    PDFW_TTF_Table* t = FindTable(def_, tag);
    // A table the font lacks becomes an empty one: it keeps its directory entry with length 0.
    return t ? CopyRange(t->offset, t->length) : PDFW_OK;
  }

  // Used glyphs keep their data; every other glyph becomes empty. Glyphs
  // whose locations are damaged are written empty too.
  PDFW_STATUS WriteGlyf() {
    const PDFW_UINT n = attr_->num_glyphs;
    // The last entry holds the end of the data, as in the font's own table.
    new_offsets_ = static_cast<PDFW_UINT32*>(PDFW_GetMem(def_->mmgr, 4 * (n + 1)));
    if (!new_offsets_)
      return PDFW_Error_GetCode(def_->error);
    const bool long_format = attr_->header.index_to_loc_format != 0;
    const PDFW_UINT32 base = PDFW_Stream_Size(tmp_);
    for (PDFW_UINT g = 0; g < n; ++g) {
      const PDFW_UINT32 written = PDFW_Stream_Size(tmp_) - base;
      // The location is noted before it is known whether the glyph has data, so an unused glyph
      // shares its location with the next and reads as empty. In the short format, used glyphs 0
      // and 2 of 20 and 30 bytes among 3 glyphs give 0, 10, 10 and 25.
      new_offsets_[g] = long_format ? written : written / 2;
      PDFW_UINT32 start = 0;
      PDFW_UINT32 len = 0;
      if (!attr_->glyph_tbl.flgs[g] || !GlyphExtent(def_, static_cast<PDFW_UINT16>(g), &start, &len))
        continue;
      PDFW_STATUS ret = CopyRange(start, len);
      // The short format counts 2-byte units: a glyph keeps an even length.
      if (ret == PDFW_OK && !long_format && len % 2)
        ret = PDFW_Stream_WriteUChar(tmp_, 0);
      if (ret != PDFW_OK)
        return ret;
    }
    const PDFW_UINT32 written = PDFW_Stream_Size(tmp_) - base;
    new_offsets_[n] = long_format ? written : written / 2;
    return PDFW_OK;
  }

  PDFW_STATUS WriteLoca() {
    // The format must be the one WriteHead copies into the head table and WriteGlyf used for the
    // units, or readers would misplace the glyphs.
    const bool long_format = attr_->header.index_to_loc_format != 0;
    for (PDFW_UINT g = 0; g <= attr_->num_glyphs; ++g) {
      PDFW_BYTE b[4];
      PDFW_STATUS ret;
      if (long_format) {
        PutBE32(b, new_offsets_[g]);
        ret = PDFW_Stream_Write(tmp_, b, 4);
      } else {
        PutBE16(b, static_cast<PDFW_UINT16>(new_offsets_[g]));
        ret = PDFW_Stream_Write(tmp_, b, 2);
      }
      if (ret != PDFW_OK)
        return ret;
    }
    return PDFW_OK;
  }

  // The family and full names carry the subset tag, as the font name of
  // the descriptor does.
  PDFW_STATUS WriteName() {
    PDFW_TTF_Table* table = FindTable(def_, "name");
    if (!table)
      return PDFW_OK;
    const PDFW_TTF_NamingTable& n = attr_->name_tbl;
    PDFW_BYTE b[12];
    PutBE16(b, n.format);
    PutBE16(b + 2, n.count);
    PutBE16(b + 4, n.string_offset);
    PDFW_STATUS ret = PDFW_Stream_Write(tmp_, b, 6);
    // Texts are laid out one after another in record order, so records that shared a text in the
    // font each get a copy. A Unicode family name of 10 bytes with its tag takes 24, and the next
    // text starts at 24.
    PDFW_UINT32 text_off = 0;
    for (PDFW_UINT i = 0; ret == PDFW_OK && i < n.count; ++i) {
      const PDFW_TTF_NameRecord& r = n.name_records[i];
      PutBE16(b, r.platform_id);
      PutBE16(b + 2, r.encoding_id);
      PutBE16(b + 4, r.language_id);
      PutBE16(b + 6, r.name_id);
      // The same two functions decide what the last loop writes; if they disagreed, all later
      // offsets would be wrong.
      const PDFW_UINT32 len = TextLength(r) + TagLength(r);
      PutBE16(b + 8, static_cast<PDFW_UINT16>(len));
      PutBE16(b + 10, static_cast<PDFW_UINT16>(text_off));
      text_off += len;
      ret = PDFW_Stream_Write(tmp_, b, 12);
    }
    // The texts start where the header says they do.
    for (PDFW_UINT32 at = 6 + 12u * n.count; ret == PDFW_OK && at < n.string_offset; ++at)
      ret = PDFW_Stream_WriteUChar(tmp_, 0);
    // Goes through the records in the same order as the loop that assigned the offsets, writing
    // the tag first and the original text after it.
    for (PDFW_UINT i = 0; ret == PDFW_OK && i < n.count; ++i) {
      const PDFW_TTF_NameRecord& r = n.name_records[i];
      const PDFW_UINT tag_len = TagLength(r);
      if (tag_len)
        ret = PDFW_Stream_Write(tmp_,
                                reinterpret_cast<const PDFW_BYTE*>(tag_len == 14 ? attr_->tag_name2
                                                                                 : attr_->tag_name),
                                tag_len);
      if (ret == PDFW_OK && TextLength(r))
        ret = CopyRange(table->offset + n.string_offset + r.offset, r.length);
    }
    return ret;
  }

  // A text outside the table is written empty.
  PDFW_UINT32 TextLength(const PDFW_TTF_NameRecord& r) const {
    // ParseName keeps records whose text lies outside the table, so the range has to be tested
    // again before copying.
    PDFW_TTF_Table* table = FindTable(def_, "name");
    const PDFW_UINT32 at = static_cast<PDFW_UINT32>(attr_->name_tbl.string_offset) + r.offset;
    return at <= table->length && r.length <= table->length - at ? r.length : 0;
  }

  // Just names 1 and 4 are tagged, and nothing is when no tag was set. The tag is 7 characters,
  // which take 14 bytes in the UTF-16 texts of platforms 0 and 3.
  PDFW_UINT TagLength(const PDFW_TTF_NameRecord& r) const {
    if (!attr_->tag_name[0] || (r.name_id != 1 && r.name_id != 4))
      return 0;
    return r.platform_id == 0 || r.platform_id == 3 ? 14 : 7;
  }

  PDFW_FontDef def_;
  PDFW_TTFontDefAttr attr_;
  PDFW_Stream tmp_;
  PDFW_UINT32* new_offsets_ = nullptr;
};

// The sum of a stream's big-endian words from `start` for `len` bytes, the
// last word filled up with zeros.
PDFW_UINT32 StreamChecksum(PDFW_Stream stream, PDFW_UINT32 start, PDFW_UINT32 len) {
  PDFW_UINT32 sum = 0;
  PDFW_UINT32 word = 0;
  PDFW_UINT32 pos = 0;
  // The memory stream keeps its data in blocks of this size, so byte i lies in block i / block at
  // i % block.
  const PDFW_UINT block = PDFW_MemStream_GetBufSize(stream);
  const PDFW_UINT32 end = start + len;
  for (PDFW_UINT32 i = start; i < end;) {
    PDFW_UINT avail = 0;
    const PDFW_BYTE* p = PDFW_MemStream_GetBufPtr(stream, i / block, &avail);
    PDFW_UINT off = i % block;
    // Ends the sum early if the stream holds less than was asked for.
    if (!p || off >= avail)
      break;
    // `word` and `pos` live outside this loop, so a word that is split between two blocks is still
    // summed whole.
    for (; off < avail && i < end; ++off, ++i, ++pos) {
      word = word << 8 | p[off];
      if (pos % 4 == 3) {
        sum += word;
        word = 0;
      }
    }
  }
  // Two bytes 01 02 left over give 0x0102, moved up by 16 bits to 0x01020000.
  if (pos % 4)
    sum += word << (8 * (4 - pos % 4));
  return sum;
}

// `len` must be a multiple of 4, as whole words are read; the 220-byte directory meets that.
PDFW_UINT32 BufChecksum(const PDFW_BYTE* p, PDFW_UINT len) {
  PDFW_UINT32 sum = 0;
  for (PDFW_UINT i = 0; i < len; i += 4)
    sum += BE32(p + i);
  return sum;
}

}  // namespace

PDFW_FontDef PDFW_TTFontDef_New(PDFW_MMgr mmgr) {
  PDFW_FontDef def =
      PDFW_FontDef_NewRecord(mmgr, PDFW_FONTDEF_TYPE_TRUETYPE, sizeof(_PDFW_TTFontDefAttr_Rec));
  if (!def)
    return nullptr;
  // CleanFunc starts a new subset on the same definition, and FreeFunc releases what the parsers
  // have stored.
  def->clean_fn = CleanFunc;
  def->free_fn = FreeFunc;
  def->flags = PDFW_FONT_STD_CHARSET;
  def->valid = PDFW_TRUE;
  return def;
}

PDFW_FontDef PDFW_TTFontDef_Load(PDFW_MMgr mmgr, PDFW_Stream stream, PDFW_INT32 options,
                                 PDFW_PDFAType pdfa_type) {
  return LoadAt(mmgr, stream, options, pdfa_type, 0);
}

// Opens one font of a collection: the file starts with "ttcf", has the number of fonts at byte 8
// and one 4-byte directory offset per font from byte 12. Each failure frees the stream, as LoadAt
// does.
PDFW_FontDef PDFW_TTFontDef_Load2(PDFW_MMgr mmgr, PDFW_Stream stream, PDFW_UINT index,
                                  PDFW_INT32 options, PDFW_PDFAType pdfa_type) {
  PDFW_BYTE head[12];
  PDFW_UINT n = sizeof(head);
  PDFW_STATUS ret = PDFW_Stream_Seek(stream, 0, PDFW_SEEK_SET);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_Read(stream, head, &n);
  if (ret != PDFW_OK || n != sizeof(head) || std::memcmp(head, "ttcf", 4) != 0) {
    PDFW_SetError(mmgr->error, PDFW_ERR_NOT_A_COLLECTION, 0);
    PDFW_Stream_Free(stream);
    return nullptr;
  }
  if (index >= BE32(head + 8)) {
    PDFW_SetError(mmgr->error, PDFW_ERR_COLLECTION_INDEX, 0);
    PDFW_Stream_Free(stream);
    return nullptr;
  }
  PDFW_BYTE entry[4];
  n = sizeof(entry);
  // The offset of font 2 is at 12 + 4 * 2 = 20.
  ret = PDFW_Stream_Seek(stream, static_cast<PDFW_INT>(12 + 4 * index), PDFW_SEEK_SET);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_Read(stream, entry, &n);
  if (ret != PDFW_OK || n != sizeof(entry)) {
    // A real stream error keeps its code; running into the end of the file or getting too few
    // bytes counts as a damaged font.
    PDFW_SetError(mmgr->error, ret != PDFW_OK && ret != PDFW_STREAM_EOF ? ret : PDFW_ERR_TTF_INVALID, 0);
    PDFW_Stream_Free(stream);
    return nullptr;
  }
  return LoadAt(mmgr, stream, options, pdfa_type, BE32(entry));
}

// Returns 0 both for a character the font does not map and for an unusable definition. A result
// can exceed the font's glyph count, so callers test it before indexing.
PDFW_UINT16 PDFW_TTFontDef_GetGlyphid(PDFW_FontDef fontdef, PDFW_UCS4 ucs4) {
  if (!PDFW_FontDef_Validate(fontdef) || fontdef->type != PDFW_FONTDEF_TYPE_TRUETYPE || !fontdef->attr)
    return 0;
  const PDFW_TTF_CmapRange& c = AttrOf(fontdef)->cmap;
  // The mask keeps the index within the 256 entries of a byte table.
  if (c.format == 0)
    return c.glyph_id_array ? c.glyph_id_array[ucs4 & 0xFF] : 0;
  const PDFW_UINT seg_count = c.seg_count_x2 / 2u;
  if (seg_count == 0) {
    PDFW_SetError(fontdef->error, PDFW_ERR_TTF_NO_CMAP_SEGMENTS, 0);
    return 0;
  }
  PDFW_UINT seg = 0;
  // Takes the first segment that ends at or after the character, which relies on the end codes
  // rising. The character may still lie in the gap before that segment, hence the test of the
  // start code.
  while (seg < seg_count && c.end_count[seg] < ucs4)
    ++seg;
  if (seg == seg_count || ucs4 < c.start_count[seg])
    return 0;
  if (c.id_range_offset[seg] == 0)
    return static_cast<PDFW_UINT16>(ucs4 + c.id_delta[seg]);
  // The range offset counts bytes from its own place in the offset array, so the entries from
  // there to that array's end must be subtracted. With 4 segments, segment 2, a range offset of 8
  // and a character 3 past the start, the index is 4 + 3 + 2 - 4 = 5. Signed 64-bit arithmetic
  // lets a damaged offset show up as a negative index.
  const std::int64_t index = static_cast<std::int64_t>(c.id_range_offset[seg] / 2) +
                           (static_cast<std::int64_t>(ucs4) - c.start_count[seg]) + seg - seg_count;
  if (index < 0 || index >= static_cast<std::int64_t>(c.glyph_id_array_count))
    return 0;
  const PDFW_UINT16 entry = c.glyph_id_array[index];
  // An entry of 0 means no glyph, so the delta must not be added to it.
  return entry ? static_cast<PDFW_UINT16>(entry + c.id_delta[seg]) : 0;
}

// Has a side effect the subset depends on: the glyph is marked used, and WriteGlyf drops the data
// of glyphs that were not marked.
PDFW_INT16 PDFW_TTFontDef_GetCharWidth(PDFW_FontDef fontdef, PDFW_UCS4 ucs4) {
  if (!PDFW_FontDef_Validate(fontdef) || fontdef->type != PDFW_FONTDEF_TYPE_TRUETYPE || !fontdef->attr)
    return 0;
  PDFW_TTFontDefAttr attr = AttrOf(fontdef);
  const PDFW_UINT16 gid = PDFW_TTFontDef_GetGlyphid(fontdef, ucs4);
  if (gid >= attr->num_glyphs)
    return fontdef->missing_width;
  // Components are looked up on the first use of a glyph, and just for embedding, since reading
  // them needs the stream that is otherwise closed.
  if (!attr->glyph_tbl.flgs[gid]) {
    attr->glyph_tbl.flgs[gid] = 1;
    if (attr->options & PDFW_TTF_EMBEDDING)
      MarkComponents(fontdef, gid, 0);
  }
  return Scale(fontdef, attr->h_metric[gid].advance_width);
}

// Marks nothing, unlike PDFW_TTFontDef_GetCharWidth, so asking for a width here does not bring the
// glyph into the subset.
PDFW_INT16 PDFW_TTFontDef_GetGidWidth(PDFW_FontDef fontdef, PDFW_UINT16 gid) {
  if (!PDFW_FontDef_Validate(fontdef) || fontdef->type != PDFW_FONTDEF_TYPE_TRUETYPE || !fontdef->attr)
    return 0;
  PDFW_TTFontDefAttr attr = AttrOf(fontdef);
  if (gid >= attr->num_glyphs)
    return fontdef->missing_width;
  return Scale(fontdef, attr->h_metric[gid].advance_width);
}

PDFW_Box PDFW_TTFontDef_GetCharBBox(PDFW_FontDef fontdef, PDFW_UCS4 ucs4) {
  const PDFW_Box zero = {0, 0, 0, 0};
  if (!PDFW_FontDef_Validate(fontdef) || fontdef->type != PDFW_FONTDEF_TYPE_TRUETYPE || !fontdef->attr)
    return zero;
  const PDFW_UINT16 gid = PDFW_TTFontDef_GetGlyphid(fontdef, ucs4);
  PDFW_UINT32 start = 0;
  PDFW_UINT32 len = 0;
  // The box follows the contour count; a glyph too short to hold it has
  // none.
  if (gid == 0 || !GlyphExtent(fontdef, gid, &start, &len) || len < 10)
    return zero;
  PDFW_BYTE b[8];
  // The 2 bytes skipped are the contour count; the four box values follow it.
  if (ReadAt(fontdef, start + 2, b, sizeof(b)) != PDFW_OK)
    return zero;
  return PDFW_ToBox(Scale(fontdef, static_cast<PDFW_INT16>(BE16(b))),
                    Scale(fontdef, static_cast<PDFW_INT16>(BE16(b + 2))),
                    Scale(fontdef, static_cast<PDFW_INT16>(BE16(b + 4))),
                    Scale(fontdef, static_cast<PDFW_INT16>(BE16(b + 6))));
}

// Takes a tag of exactly 6 characters and ignores others; measuring up to 7 is enough to notice a
// longer one. It must be called before the font program and the descriptor are written for the tag
// to appear in them.
void PDFW_TTFontDef_SetTagName(PDFW_FontDef fontdef, const char* tag) {
  if (!PDFW_FontDef_Validate(fontdef) || fontdef->type != PDFW_FONTDEF_TYPE_TRUETYPE ||
      !fontdef->attr || PDFW_StrLen(tag, 7) != 6)
    return;
  PDFW_TTFontDefAttr attr = AttrOf(fontdef);
  std::memcpy(attr->tag_name, tag, 6);
  attr->tag_name[6] = '+';
  // The second form is the tag as big-endian UTF-16, so "AB" becomes 00 41 00 42; WriteName puts
  // it before Unicode texts.
  for (PDFW_UINT i = 0; i < PDFW_TTF_TAG_NAME_LEN; ++i) {
    attr->tag_name2[2 * i] = 0;
    attr->tag_name2[2 * i + 1] = attr->tag_name[i];
  }
  char name[PDFW_LIMIT_MAX_NAME_LEN + 1];
  std::memcpy(name, attr->tag_name, PDFW_TTF_TAG_NAME_LEN);
  PDFW_UINT n = PDFW_TTF_TAG_NAME_LEN;
  // Starts from the definition's untagged name, so setting a tag again replaces the old one
  // instead of adding a second.
  for (const char* s = fontdef->base_font; *s && n < PDFW_TTF_TAG_NAME_LEN + 120; ++s)
    name[n++] = *s;
  name[n] = 0;
  PDFW_StrCpy(attr->base_font, name, attr->base_font + PDFW_LIMIT_MAX_NAME_LEN);
}

// Writes the subset of the glyphs marked so far, so all text must have been measured before. The
// tables are built in a temporary stream first, because the directory in front of them needs their
// places, lengths and checksums.
PDFW_STATUS PDFW_TTFontDef_SaveFontData(PDFW_FontDef fontdef, PDFW_Stream stream) {
  if (!PDFW_FontDef_Validate(fontdef) || fontdef->type != PDFW_FONTDEF_TYPE_TRUETYPE || !fontdef->attr)
    return PDFW_ERR_FONTDEF_TYPE;
  PDFW_TTFontDefAttr attr = AttrOf(fontdef);
  if (!attr->stream)
    return PDFW_SetError(fontdef->error, PDFW_ERR_INVALID_STREAM, 0);
  PDFW_Stream tmp = PDFW_MemStream_New(fontdef->mmgr, kCopyChunk);
  if (!tmp)
    return PDFW_Error_GetCode(fontdef->error);
  // Frees the temporary stream on every return below.
  struct TmpGuard {
    PDFW_Stream s;
    ~TmpGuard() { PDFW_Stream_Free(s); }
  } guard{tmp};

  PDFW_UINT32 starts[kRequiredCount];
  PDFW_UINT32 lengths[kRequiredCount];
  PDFW_UINT32 head_pos = 0;
  PDFW_STATUS ret;
  {
    SubsetWriter writer(fontdef, tmp);
    ret = writer.Build(starts, lengths, &head_pos);
  }
  if (ret != PDFW_OK)
    return ret;

  PDFW_BYTE dir[kDirectoryEnd];
  const PDFW_UINT32 version = attr->offset_tbl.sfnt_version;
  PutBE32(dir, version);
  PutBE16(dir + 4, kRequiredCount);
  // Search fields for 13 tables: the largest power of two not above 13 is 8, which gives 8 * 16 =
  // 128, its logarithm 3, and 13 * 16 - 128 = 80.
  PutBE16(dir + 6, 128);
  PutBE16(dir + 8, 3);
  PutBE16(dir + 10, 80);
  PDFW_UINT32 total = 0;
  for (PDFW_UINT i = 0; i < kRequiredCount; ++i) {
    PDFW_BYTE* e = dir + 12 + 16 * i;
    std::memcpy(e, kRequiredTags[i], 4);
    const PDFW_UINT32 sum = lengths[i] ? StreamChecksum(tmp, starts[i], lengths[i]) : 0;
    PutBE32(e + 4, sum);
    // The starts count from the first table, but the directory comes before it in the program: a
    // table at 100 is entered as 220 + 100 = 320.
    PutBE32(e + 8, kDirectoryEnd + starts[i]);
    PutBE32(e + 12, lengths[i]);
    // The sum is meant to wrap at 32 bits, as font checksums do.
    total += sum;
  }
  // The padding between tables is zeros; the directory adds its own words.
  total += BufChecksum(dir, kDirectoryEnd);
  PDFW_BYTE adjustment[4];
  // With this value in place of the 0, the words of the whole program add up to the constant.
  PutBE32(adjustment, kChecksumMagic - total);
  // Overwrites the 4 bytes in place after all sums are taken, so the head table's directory
  // checksum is the one with a zero adjustment.
  ret = PDFW_Stream_Seek(tmp, static_cast<PDFW_INT>(head_pos), PDFW_SEEK_SET);
  if (ret == PDFW_OK)
    ret = PDFW_MemStream_Rewrite(tmp, adjustment, 4);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_Write(stream, dir, kDirectoryEnd);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_Seek(tmp, 0, PDFW_SEEK_SET);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteToStream(tmp, stream, 0, nullptr);
  if (ret != PDFW_OK)
    return ret;
  // The size of the whole program before any filter; PDFW_TTFont_AddFontFile reads it for Length1
  // after this call.
  attr->length1 = kDirectoryEnd + PDFW_Stream_Size(tmp);
  return PDFW_OK;
}
