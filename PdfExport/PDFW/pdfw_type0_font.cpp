// Composite fonts: a Type 0 font with one descendant CIDFont, the CMap
// streams it needs (codes to CIDs, codes or CIDs to Unicode), the CID
// widths, the CID-to-glyph map and, for PDF/A-1, the CID set.
#include "QV/PDFW/pdfw_font.h"

#include "QV/PDFW/pdfw_utf.h"
#include "QV/PDFW/pdfw_utils.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr PDFW_UINT kCidCount = 65536;
constexpr PDFW_UINT kCidSetBytes = kCidCount / 8;
constexpr PDFW_UINT kRangesPerBlock = 100;
constexpr PDFW_UINT kTextBufSize = 4096;

// Each helper here casts the untyped attr without a check, so the caller must already know what
// kind of record it holds.
PDFW_FontAttr AttrOf(PDFW_Font font) {
  return static_cast<PDFW_FontAttr>(font->attr);
}

PDFW_CMapEncoderAttr EncAttrOf(PDFW_Encoder encoder) {
  return static_cast<PDFW_CMapEncoderAttr>(encoder->attr);
}

PDFW_TTFontDefAttr TTAttrOf(PDFW_FontDef def) {
  return static_cast<PDFW_TTFontDefAttr>(def->attr);
}

// A definition of another type carries a different attr record, so the type is tested before the
// cast. Such a definition reads as having no options set, which lets callers test option bits
// without checking the type first.
PDFW_INT32 TTOptions(PDFW_FontDef def) {
  return def->type == PDFW_FONTDEF_TYPE_TRUETYPE ? TTAttrOf(def)->options : 0;
}

// Widths are signed in the font records but unsigned for callers, so a negative one becomes 0
// instead of wrapping to a huge number.
PDFW_UINT Positive(PDFW_INT32 w) {
  return w > 0 ? static_cast<PDFW_UINT>(w) : 0;
}

// A mapping range: codes (or CIDs) and the CID or code point of the first.
struct MapRange {
  PDFW_CODE from;
  PDFW_CODE to;
  // Byte length of a code, which sets how many hex digits the CMap shows: 0x20 is written as 20
  // with one byte and as 0020 with two.
  PDFW_INT16 bytes;
  PDFW_UINT32 value;
};

// A growing array of ranges from the memory manager.
struct RangeBuf {
  PDFW_MMgr mmgr;
  MapRange* p = nullptr;
  PDFW_UINT count = 0;
  PDFW_UINT cap = 0;
  explicit RangeBuf(PDFW_MMgr m) : mmgr(m) {}
  ~RangeBuf() { PDFW_FreeMem(mmgr, p); }
  bool Add(const MapRange& r) {
    // Capacity goes 256, 512, 1024 and so on. The new block is filled before the old one is
    // released, so a failed allocation returns false with the earlier ranges still intact and
    // still owned.
    if (count == cap) {
      const PDFW_UINT next = cap ? cap * 2 : 256;
      auto q = static_cast<MapRange*>(PDFW_GetMem(mmgr, next * sizeof(MapRange)));
      if (!q)
        return false;
      if (p)
        std::memcpy(q, p, count * sizeof(MapRange));
      PDFW_FreeMem(mmgr, p);
      p = q;
      cap = next;
    }
    p[count++] = r;
    return true;
  }
};

// A block of the memory manager released with the scope.
struct MemGuard {
  PDFW_MMgr mmgr;
  void* p;
  ~MemGuard() { PDFW_FreeMem(mmgr, p); }
};

// The CMap text, gathered in a buffer and written block by block.
class CMapText {
 public:
  explicit CMapText(PDFW_Stream stream) : stream_(stream) {}
  CMapText& operator<<(const char* s) {
    while (*s)
      Put(*s++);
    return *this;
  }
  CMapText& operator<<(PDFW_INT32 v) {
    // The longest value, -2147483648, takes 11 characters and a terminator, so 16 bytes are
    // enough.
    char buf[16];
    PDFW_IToA(buf, v, buf + sizeof(buf) - 1);
    return *this << buf;
  }
  CMapText& Line(const char* s = "") { return *this << s << "\r\n"; }
  // Writes the low bytes of v, highest first, with two digits for each. For v = 0x8140 and bytes =
  // 2 the shifts are 8 and then 0, giving 8140; with bytes = 1 only 40 would appear.
  void Hex(PDFW_UINT32 v, PDFW_UINT bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    for (PDFW_UINT k = bytes; k-- > 0;) {
      const PDFW_BYTE b = static_cast<PDFW_BYTE>(v >> (8 * k));
      Put(kDigits[b >> 4]);
      Put(kDigits[b & 0x0F]);
    }
  }
  // A template because it serves both MapRange and the encoder's own range records; it needs just
  // from, to and bytes. The target value is left to the caller, since its form depends on the CMap
  // type.
  template <typename R>
  void Range(const R& r) {
    *this << "<";
    Hex(r.from, static_cast<PDFW_UINT>(r.bytes));
    *this << "> <";
    Hex(r.to, static_cast<PDFW_UINT>(r.bytes));
    *this << ">";
  }
  // UTF-16BE digits of a code point; nothing above U+10FFFF.
  void Utf16(PDFW_UCS4 ucs4) {
    // Four bytes hold the longest form, a surrogate pair: U+20000 becomes D840 DC00, while U+4E00
    // needs only two bytes.
    PDFW_BYTE buf[4];
    const PDFW_UINT n = PDFW_Ucs4ToUTF16BE(buf, ucs4);
    for (PDFW_UINT i = 0; i < n; ++i)
      Hex(buf[i], 1);
  }
  PDFW_STATUS Flush() {
    // After a failure nothing more is sent to the stream, but the length is still reset, so Put
    // keeps room in the buffer and cannot run past its end.
    if (status_ == PDFW_OK && len_ > 0)
      status_ = PDFW_Stream_Write(stream_, buf_, len_);
    len_ = 0;
    return status_;
  }
  PDFW_STATUS status() const { return status_; }

 private:
  void Put(char c) {
    // The buffer is emptied before the character is stored, so a full buffer stays pending until
    // another character or the final Flush arrives.
    if (len_ == sizeof(buf_))
      Flush();
    buf_[len_++] = static_cast<PDFW_BYTE>(c);
  }
  PDFW_Stream stream_;
  PDFW_BYTE buf_[kTextBufSize];
  PDFW_UINT len_ = 0;
  PDFW_STATUS status_ = PDFW_OK;
};

// "DW2": the vertical position and advance.
PDFW_STATUS AddDW2(PDFW_Dict font, PDFW_INT32 position, PDFW_INT32 advance) {
  PDFW_Array dw2 = PDFW_Array_New(font->mmgr);
  // The array is attached to the font before it is filled, so the numbers go into an array the
  // dictionary already refers to.
  PDFW_STATUS ret = dw2 ? PDFW_Dict_Add(font, "DW2", dw2) : PDFW_Error_GetCode(font->error);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddNumber(dw2, position);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddNumber(dw2, advance);
  return ret;
}

// A registered CIDFont of the subtype with its default width.
PDFW_Dict NewCIDFont(PDFW_MMgr mmgr, PDFW_Xref xref, const char* subtype, PDFW_INT32 dw) {
  PDFW_Dict font = PDFW_Dict_New(mmgr);
  if (!font || PDFW_Xref_Add(xref, font) != PDFW_OK)
    return nullptr;
  PDFW_STATUS ret = PDFW_Dict_AddName(font, "Type", "Font");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(font, "Subtype", subtype);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(font, "DW", dw);
  return ret == PDFW_OK ? font : nullptr;
}

// Builds a new dictionary on each call, since the CMap streams and the CIDFont each carry their
// own direct copy. The values come from the encoder, so the font and its CMaps name the same
// character collection.
PDFW_Dict CIDSystemInfo(PDFW_MMgr mmgr, PDFW_Encoder encoder) {
  PDFW_CMapEncoderAttr enc = EncAttrOf(encoder);
  PDFW_Dict info = PDFW_Dict_New(mmgr);
  if (!info)
    return nullptr;
  PDFW_STATUS ret =
      PDFW_Dict_Add(info, "Registry", PDFW_String_New(mmgr, enc->cmap->registry, nullptr));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(info, "Ordering", PDFW_String_New(mmgr, enc->cmap->ordering, nullptr));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(info, "Supplement", enc->supplement);
  // This dictionary is not registered in the xref and has no parent yet, so it is released here on
  // failure.
  if (ret != PDFW_OK) {
    PDFW_Dict_Free(info);
    return nullptr;
  }
  return info;
}

// A range of the mapping may stand only when the file's version can show
// it: code points above U+FFFF need 1.6 (a record no encoder noted a
// version for counts as older).
bool Writable(PDFW_Encoder encoder, PDFW_CMapType type, PDFW_UINT32 first_value) {
  // The limit concerns Unicode targets only. CIDs fit in 16 bits, so a code-to-CID range passes
  // whatever the version.
  if (type == PDFW_CMapType_CodeToCid || first_value <= 0xFFFF)
    return true;
  const PDFW_PDFVer v = EncAttrOf(encoder)->cmap->pdf_version;
  return v >= PDFW_VER_16 && v != PDFW_VER_EOF;
}

// Walks the encoder's codes in order and joins neighbours into ranges, so that one line covers a
// whole run. The open range is held back until a code fails to extend it, and is then emitted with
// the value of its first code. Codes 20 to 7E that map to U+0020 to U+007E give a single range
// with value 0x20.
PDFW_STATUS CodeKeyedRanges(PDFW_Encoder encoder, PDFW_CMapType type, RangeBuf* out) {
  PDFW_CidRange_Rec open = {0, 0, 0, 0};
  PDFW_UINT32 first_value = 0;
  bool is_open = false;
  PDFW_CODE prev_code = 0;
  PDFW_UINT32 prev_value = 0;
  auto emit = [&]() {
    // Reports success for a range the version cannot show, so that range is left out and the rest
    // of the map is still built. False means only that memory ran out.
    if (!is_open || !Writable(encoder, type, first_value))
      return true;
    return out->Add({open.from, open.to, open.bytes, first_value});
  };
  PDFW_UINT index = 0;
  PDFW_CODE code = 0;
  for (;;) {
    const PDFW_UINT n = PDFW_CMapEncoder_NextCode(encoder, &index, &code);
    if (n == 0)
      break;
    const PDFW_UCS4 ucs4 = PDFW_Encoder_CodeToUcs4(encoder, code, n);
    const PDFW_CID cid = PDFW_CMapEncoder_ToCID(encoder, ucs4);
    // Zero marks a code that gets no entry. A code without a CID is left out of the Unicode map
    // too, even when its code point is known.
    const PDFW_UINT32 value = cid == 0 ? 0 : type == PDFW_CMapType_CodeToCid ? cid : ucs4;
    // A range grows only while byte length, code and value all advance in step. It may cross into
    // a new high byte only if it began at low byte 00: a run from 0x0020 stops at 0x00FF and a new
    // one opens at 0x0100, which may then continue past 0x01FF.
    const bool grows = is_open && value != 0 && static_cast<PDFW_INT16>(n) == open.bytes &&
                       code == prev_code + 1 && value == prev_value + 1 &&
                       ((code >> 8) == (prev_code >> 8) || (open.from & 0xFF) == 0);
    if (grows) {
      open.to = code;
    } else {
      if (!emit())
        return PDFW_Error_GetCode(encoder->error);
      is_open = value != 0;
      if (is_open) {
        open = {code, code, static_cast<PDFW_INT16>(n), 0};
        first_value = value;
      }
    }
    // Updated for unmapped codes as well, so the next comparison is with the code just before it
    // and not with the last mapped one.
    prev_code = code;
    prev_value = value;
  }
  // The last range is still open when the codes run out, so it is emitted here.
  return emit() ? PDFW_OK : PDFW_Error_GetCode(encoder->error);
}

// Used when the strings in the file hold CIDs and not the encoder's codes. The encoder can only be
// walked by code, so the mapping is first turned round into a table indexed by CID and the ranges
// are then read off in CID order.
PDFW_STATUS CidKeyedRanges(PDFW_Encoder encoder, RangeBuf* out) {
  auto table = static_cast<PDFW_UCS4*>(PDFW_GetMem(encoder->mmgr, kCidCount * sizeof(PDFW_UCS4)));
  if (!table)
    return PDFW_Error_GetCode(encoder->error);
  MemGuard guard{encoder->mmgr, table};
  // Zero means that no code leads to the CID, so the table must be cleared before it is filled.
  std::memset(table, 0, kCidCount * sizeof(PDFW_UCS4));
  PDFW_UINT index = 0;
  PDFW_CODE code = 0;
  for (PDFW_UINT n; (n = PDFW_CMapEncoder_NextCode(encoder, &index, &code)) != 0;) {
    const PDFW_UCS4 ucs4 = PDFW_Encoder_CodeToUcs4(encoder, code, n);
    const PDFW_CID cid = PDFW_CMapEncoder_ToCID(encoder, ucs4);
    // CID 0 is the undefined character and gets no entry. When several codes reach one CID, the
    // last one visited is kept.
    if (cid != 0)
      table[cid] = ucs4;
  }
  PDFW_CidRange_Rec open = {0, 0, 2, 0};
  PDFW_UINT32 first_value = 0;
  bool is_open = false;
  auto emit = [&]() {
    if (!is_open || !Writable(encoder, PDFW_CMapType_CidToUnicode, first_value))
      return true;
    return out->Add({open.from, open.to, open.bytes, first_value});
  };
  // Starts at 1 because slot 0 is never filled, which also keeps the look back at cid - 1 inside
  // the table.
  for (PDFW_UINT cid = 1; cid < kCidCount; ++cid) {
    const PDFW_UCS4 v = table[cid];
    if (is_open && v != 0 && v == table[cid - 1] + 1 && (cid - 1 < 256 || (open.from & 0xFF) == 0)) {
      open.to = cid;
      continue;
    }
    // Reached when the run is broken, either by a gap or by a value out of sequence. The old range
    // is emitted before the new one replaces it, and a gap leaves no range open.
    if (!emit())
      return PDFW_Error_GetCode(encoder->error);
    is_open = v != 0;
    if (is_open) {
      open = {cid, cid, 2, 0};
      first_value = v;
    }
  }
  return emit() ? PDFW_OK : PDFW_Error_GetCode(encoder->error);
}

// Writes the PostScript text of the CMap in the order a reader needs: header, collection, name and
// type, code space, undefined ranges, mappings, closing operators. Errors are not returned here;
// they stay in the text object until its Flush.
void WriteCMapText(CMapText& t, PDFW_Encoder encoder, PDFW_CMapType type, const RangeBuf& ranges) {
  PDFW_CMapEncoderAttr enc = EncAttrOf(encoder);
  const char* n = encoder->name;
  const char* r = enc->cmap->registry;
  const char* o = enc->cmap->ordering;
  t.Line("%!PS-Adobe-3.0 Resource-CMap");
  t.Line("%%DocumentNeededResources: ProcSet (CIDInit)");
  t.Line("%%IncludeResource: ProcSet (CIDInit)");
  (t << "%%BeginResource: CMap (" << n).Line(")");
  (t << "%%Title: (" << n << " " << r << " " << o << " " << enc->supplement).Line(")");
  t.Line("%%Version: 1.0").Line("%%EndComments");
  t.Line("/CIDInit /ProcSet findresource begin").Line().Line("12 dict begin").Line();
  t.Line("begincmap").Line();
  t.Line("/CIDSystemInfo 3 dict dup begin");
  (t << "  /Registry (" << r).Line(") def");
  (t << "  /Ordering (" << o).Line(") def");
  (t << "  /Supplement " << enc->supplement).Line(" def");
  t.Line("end def").Line();
  (t << "/CMapName /" << n).Line(" def");
  t.Line("/CMapVersion 1.0 def");
  if (type == PDFW_CMapType_CodeToCid) {
    t.Line("/CMapType 1 def").Line();
    // A negative offset means none is given, so the entry is omitted; 0 is a real value and is
    // written.
    if (enc->uid_offset >= 0)
      (t << "/UIDOffset " << enc->uid_offset).Line(" def").Line();
    if (enc->xuid[0] || enc->xuid[1] || enc->xuid[2])
      (t << "/XUID [" << static_cast<PDFW_INT32>(enc->xuid[0]) << " "
         << static_cast<PDFW_INT32>(enc->xuid[1]) << " " << static_cast<PDFW_INT32>(enc->xuid[2]))
          .Line("] def")
          .Line();
  } else {
    t.Line("/CMapType 2 def").Line();
  }
  (t << "/WMode " << static_cast<PDFW_INT32>(enc->cmap->writing_mode)).Line(" def").Line();

  // Here the keys are CIDs, written as two bytes each, so one range spans them all. The other
  // types are keyed by the encoder's codes and need its code space, where ranges may differ in
  // byte length.
  if (type == PDFW_CMapType_CidToUnicode) {
    t.Line("1 begincodespacerange").Line("<0000> <FFFF>");
  } else {
    PDFW_List spaces = enc->code_space_range;
    (t << static_cast<PDFW_INT32>(spaces->count)).Line(" begincodespacerange");
    for (PDFW_UINT i = 0; i < spaces->count; ++i) {
      t.Range(*static_cast<PDFW_CidRange_Rec*>(PDFW_List_ItemAt(spaces, i)));
      t.Line();
    }
  }
  t.Line("endcodespacerange").Line();
  // Undefined ranges name a CID to fall back on, which has a meaning only when the targets are
  // CIDs.
  if (type == PDFW_CMapType_CodeToCid) {
    PDFW_List notdefs = enc->notdef_range;
    (t << static_cast<PDFW_INT32>(notdefs->count)).Line(" beginnotdefrange");
    for (PDFW_UINT i = 0; i < notdefs->count; ++i) {
      const auto& nd = *static_cast<PDFW_CidRange_Rec*>(PDFW_List_ItemAt(notdefs, i));
      t.Range(nd);
      (t << " " << static_cast<PDFW_INT32>(nd.cid)).Line();
    }
    t.Line("endnotdefrange").Line();
  }

  const char* begin = type == PDFW_CMapType_CodeToCid ? " begincidrange" : " beginbfrange";
  const char* end = type == PDFW_CMapType_CodeToCid ? "endcidrange" : "endbfrange";
  // A CMap block may hold at most 100 entries, so the ranges are split: 250 of them give blocks of
  // 100, 100 and 50. With no ranges, no block is written at all.
  for (PDFW_UINT first = 0; first < ranges.count; first += kRangesPerBlock) {
    const PDFW_UINT count =
        ranges.count - first < kRangesPerBlock ? ranges.count - first : kRangesPerBlock;
    (t << static_cast<PDFW_INT32>(count)).Line(begin);
    for (PDFW_UINT i = first; i < first + count; ++i) {
      const MapRange& rg = ranges.p[i];
      t.Range(rg);
      if (type == PDFW_CMapType_CodeToCid) {
        (t << " " << static_cast<PDFW_INT32>(rg.value)).Line();
      } else {
        // A Unicode target is a hex string in UTF-16BE, whereas a CID above is a plain decimal
        // number.
        t << " <";
        t.Utf16(rg.value);
        t.Line(">");
      }
    }
    t.Line(end);
  }
  t.Line("endcmap").Line("CMapName currentdict /CMap defineresource pop").Line("end").Line("end");
  t.Line().Line("%%EndResource").Line("%%EOF");
}

// The vertical advance in DW2 points down and is negative, so it is negated to give a positive
// length. A TrueType box with top 800 and bottom -200 gives -(-200 - 800) = 1000, which agrees
// with the DW2 entry that CIDFontType2_New writes.
PDFW_INT16 VerticalWidth(PDFW_FontDef def) {
  if (def->type == PDFW_FONTDEF_TYPE_CID)
    return static_cast<PDFW_INT16>(-static_cast<PDFW_CIDFontDefAttr>(def->attr)->DW2[1]);
  return static_cast<PDFW_INT16>(-static_cast<PDFW_INT32>(def->font_bbox.bottom - def->font_bbox.top));
}

// Width of the first character in text, taken from the font that will show it. The byte count and
// the code point are optional results and are stored even when no font is found.
PDFW_UINT CharWidth(PDFW_Font font, PDFW_BOOL converted, PDFW_UINT irf, const PDFW_BYTE* text,
                    PDFW_UINT* bytes, PDFW_UCS4* ucs4) {
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_UINT n = 0;
  PDFW_UCS4 c = 0;
  PDFW_Font picked = nullptr;
  // Converted text is already in the encoding of this font, and irf tells how many steps along the
  // relief chain the font lies, 0 being this font itself. Otherwise the text is decoded first and
  // the relief font is looked up by code point.
  if (converted) {
    c = PDFW_Encoder_GetUcs4(attr->encoder, text, &n);
    picked = font;
    for (PDFW_UINT i = 0; picked && i < irf; ++i)
      picked = AttrOf(picked)->relief_font;
  } else {
    c = PDFW_Font_GetUcs4(font, reinterpret_cast<const char*>(text), &n);
    PDFW_UINT index = 0;
    picked = PDFW_Font_GetReliefFont(font, c, &index);
  }
  if (bytes)
    *bytes = n;
  if (ucs4)
    *ucs4 = c;
  // No font in the chain serves the character, so the missing width of the main font stands in.
  if (!picked)
    return Positive(attr->fontdef->missing_width);
  // From here on the records of the picked font count, not those of the font that was asked: its
  // definition, writing mode and encoder may all differ.
  PDFW_FontAttr p = AttrOf(picked);
  PDFW_FontDef def = p->fontdef;
  // In vertical writing one advance holds for the whole font, so the character itself plays no
  // part.
  if (p->writing_mode == PDFW_WMODE_VERTICAL &&
      (def->type == PDFW_FONTDEF_TYPE_TRUETYPE || def->type == PDFW_FONTDEF_TYPE_CID))
    return Positive(VerticalWidth(def));
  if (def->type == PDFW_FONTDEF_TYPE_TRUETYPE)
    return Positive(PDFW_TTFontDef_GetCharWidth(def, c));
  if (def->type == PDFW_FONTDEF_TYPE_CID && PDFW_Encoder_GetType(p->encoder) == PDFW_ENCODER_TYPE_MULTI_BYTE)
    return static_cast<PDFW_UINT16>(PDFW_CIDFontDef_GetCIDWidth(def, PDFW_CMapEncoder_ToCID(p->encoder, c)));
  return p->char_width_fn ? p->char_width_fn(picked, PDFW_TRUE, 0, text, nullptr, nullptr) : 0;
}

// The W array: runs of consecutive CIDs, each a first CID and an array of
// widths; an array is closed before it would outgrow the array limit.
class WidthRuns {
 public:
  WidthRuns(PDFW_MMgr mmgr, PDFW_Array w) : mmgr_(mmgr), w_(w) {}
  PDFW_STATUS Add(PDFW_UINT cid, PDFW_INT32 width) {
    // A gap in the CIDs or a full array ends the run. Widths for CIDs 1, 2 and 5 of 278, 355 and
    // 500 become 1 [278 355] 5 [500].
    if (run_ && (cid != next_ || PDFW_Array_Items(run_) >= PDFW_LIMIT_MAX_ARRAY))
      run_ = nullptr;
    if (!run_) {
      // The first CID must stand directly before its array, so both are added to W together when a
      // run opens.
      PDFW_STATUS ret = PDFW_Array_AddNumber(w_, static_cast<PDFW_INT32>(cid));
      if (ret != PDFW_OK)
        return ret;
      run_ = PDFW_Array_New(mmgr_);
      if (!run_)
        return PDFW_Error_GetCode(w_->error);
      ret = PDFW_Array_Add(w_, run_);
      if (ret != PDFW_OK)
        return ret;
    }
    next_ = cid + 1;
    return PDFW_Array_AddNumber(run_, width);
  }
  // Makes the next Add open a new run, whatever its CID.
  void End() { run_ = nullptr; }

 private:
  PDFW_MMgr mmgr_;
  PDFW_Array w_;
  PDFW_Array run_ = nullptr;
  PDFW_UINT next_ = 0;
};

// Descendant for a font known only by its metrics. Everything comes from the definition and is
// complete at once, descriptor included, so unlike CIDFontType2_New it installs no function to run
// before writing.
PDFW_Font CIDFontType0_New(PDFW_Font parent, PDFW_Xref xref) {
  PDFW_FontAttr attr = AttrOf(parent);
  PDFW_FontDef def = attr->fontdef;
  auto cid_attr = static_cast<PDFW_CIDFontDefAttr>(def->attr);
  PDFW_MMgr mmgr = parent->mmgr;
  PDFW_Dict font = NewCIDFont(mmgr, xref, "CIDFontType0", cid_attr->DW);
  if (!font)
    return nullptr;
  PDFW_STATUS ret = PDFW_Dict_AddName(font, "BaseFont", def->base_font);
  if (ret == PDFW_OK)
    ret = AddDW2(font, cid_attr->DW2[0], cid_attr->DW2[1]);
  PDFW_Array w = ret == PDFW_OK ? PDFW_Array_New(mmgr) : nullptr;
  if (ret == PDFW_OK)
    ret = w ? PDFW_Dict_Add(font, "W", w) : PDFW_Error_GetCode(parent->error);
  if (ret == PDFW_OK) {
    WidthRuns runs(mmgr, w);
    // The rows need not be consecutive, as WidthRuns opens a new run at each gap. CIDs without a
    // row fall back on DW.
    for (PDFW_UINT i = 0; ret == PDFW_OK && i < cid_attr->widths->count; ++i) {
      auto row = static_cast<PDFW_CID_Width*>(PDFW_List_ItemAt(cid_attr->widths, i));
      ret = runs.Add(row->cid, row->width);
    }
  }
  PDFW_Dict descriptor = nullptr;
  if (ret == PDFW_OK) {
    descriptor = PDFW_Dict_New(mmgr);
    ret = descriptor ? PDFW_Xref_Add(xref, descriptor) : PDFW_Error_GetCode(parent->error);
  }
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(font, "FontDescriptor", descriptor);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(descriptor, "Type", "FontDescriptor");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(descriptor, "FontName", def->base_font);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "Ascent", def->ascent);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "Descent", def->descent);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "CapHeight", def->cap_height);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "MissingWidth", def->missing_width);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "Flags", static_cast<PDFW_INT32>(def->flags));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(descriptor, "FontBBox", PDFW_Box_Array_New(mmgr, def->font_bbox));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "ItalicAngle", def->italic_angle);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(descriptor, "StemV", def->stemv);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(font, "CIDSystemInfo", CIDSystemInfo(mmgr, attr->encoder));
  return ret == PDFW_OK ? font : nullptr;
}

PDFW_STATUS CIDFontType2_BeforeWrite_Func(PDFW_Dict obj);

// Descendant for a TrueType font. One table from CID to glyph index is built first and then serves
// both the widths and the embedded map, so the two cannot disagree. The font descriptor is left to
// the function that runs before writing.
PDFW_Font CIDFontType2_New(PDFW_Font parent, PDFW_Xref xref) {
  PDFW_FontAttr attr = AttrOf(parent);
  PDFW_FontDef def = attr->fontdef;
  PDFW_Encoder encoder = attr->encoder;
  PDFW_MMgr mmgr = parent->mmgr;
  PDFW_Dict font = NewCIDFont(mmgr, xref, "CIDFontType2", def->missing_width);
  if (!font || AddDW2(font, static_cast<PDFW_INT32>(def->font_bbox.top),
                      static_cast<PDFW_INT32>(def->font_bbox.bottom - def->font_bbox.top)) != PDFW_OK)
    return nullptr;
  PDFW_STATUS ret = PDFW_OK;

  auto table = static_cast<PDFW_UINT16*>(PDFW_GetMem(mmgr, kCidCount * sizeof(PDFW_UINT16)));
  if (!table)
    return nullptr;
  MemGuard guard{mmgr, table};
  // A CID that stays 0 points to glyph 0, the missing glyph, and takes that glyph's width below.
  std::memset(table, 0, kCidCount * sizeof(PDFW_UINT16));
  PDFW_UINT max = 0;
  PDFW_UINT index = 0;
  PDFW_CODE code = 0;
  for (PDFW_UINT n; (n = PDFW_CMapEncoder_NextCode(encoder, &index, &code)) != 0;) {
    const PDFW_UCS4 ucs4 = PDFW_Encoder_CodeToUcs4(encoder, code, n);
    const PDFW_CID cid = PDFW_CMapEncoder_ToCID(encoder, ucs4);
    if (cid == 0)
      continue;
    // Code points that share a CID (U+0020 and U+00A0 in the Adobe
    // collections) must not lose its glyph to one the font lacks.
    const PDFW_UINT16 gid = PDFW_TTFontDef_GetGlyphid(def, ucs4);
    if (gid != 0)
      table[cid] = gid;
    // Counts a CID even if the font lacks its glyph, so max covers all CIDs the encoder can
    // produce. Both loops below stop there and not at 65535.
    if (cid > max)
      max = cid;
  }
  // An encoder that yields no CID leaves nothing to show, so this is reported as an error and no
  // empty font is made.
  if (max == 0) {
    PDFW_SetError(parent->error, PDFW_ERR_NO_CID, 0);
    return nullptr;
  }

  PDFW_Array w = PDFW_Array_New(mmgr);
  ret = w ? PDFW_Dict_Add(font, "W", w) : PDFW_Error_GetCode(parent->error);
  if (ret == PDFW_OK) {
    WidthRuns runs(mmgr, w);
    for (PDFW_UINT cid = 0; ret == PDFW_OK && cid <= max; ++cid) {
      // A width equal to the missing width is already covered by DW, so it is left out of W. With
      // a missing width of 1000, CIDs 5 to 7 of widths 500, 1000 and 400 give 5 [500] 7 [400].
      const PDFW_INT16 width = PDFW_TTFontDef_GetGidWidth(def, table[cid]);
      if (width == def->missing_width)
        runs.End();
      else
        ret = runs.Add(cid, width);
    }
  }
  // The map refers to glyph indices of one particular font program, so it is valid only when that
  // program is embedded.
  if (ret == PDFW_OK && (TTOptions(def) & PDFW_TTF_EMBEDDING)) {
    PDFW_Dict map = PDFW_DictStream_New(mmgr, xref);
    ret = map ? PDFW_Dict_Add(font, "CIDToGIDMap", map) : PDFW_Error_GetCode(parent->error);
    for (PDFW_UINT cid = 0; ret == PDFW_OK && cid <= max; ++cid) {
      // Two bytes per CID, high byte first, with no gaps: the glyph of CID c lies at offset 2 * c.
      // CID 0 must therefore be written too, and a max of 3 gives 8 bytes.
      const PDFW_BYTE b[2] = {static_cast<PDFW_BYTE>(table[cid] >> 8), static_cast<PDFW_BYTE>(table[cid])};
      ret = PDFW_Stream_Write(map->stream, b, 2);
    }
    if (ret == PDFW_OK)
      attr->map_stream = map;
  }
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(font, "CIDSystemInfo", CIDSystemInfo(mmgr, encoder));
  if (ret != PDFW_OK)
    return nullptr;
  // The function is set on the Type 0 parent and not on the descendant, so it receives the parent
  // when it runs. It is installed last, once the descendant is complete.
  parent->before_write_fn = CIDFontType2_BeforeWrite_Func;
  return font;
}

// Marks the CIDs that the encoder can reach and the font has a glyph for, one bit each. It repeats
// the walk of CIDFontType2_New because the table built there is gone by the time of writing.
PDFW_STATUS AddCIDSet(PDFW_Font font, PDFW_Dict descriptor) {
  PDFW_FontAttr attr = AttrOf(font);
  PDFW_Dict set = PDFW_DictStream_New(font->mmgr, attr->xref);
  if (!set)
    return PDFW_Error_GetCode(font->error);
  PDFW_STATUS ret = PDFW_Dict_Add(descriptor, "CIDSet", set);
  if (ret != PDFW_OK)
    return ret;
  PDFW_BYTE bits[kCidSetBytes];
  std::memset(bits, 0, sizeof(bits));
  PDFW_UINT index = 0;
  PDFW_CODE code = 0;
  for (PDFW_UINT n; (n = PDFW_CMapEncoder_NextCode(attr->encoder, &index, &code)) != 0;) {
    const PDFW_UCS4 ucs4 = PDFW_Encoder_CodeToUcs4(attr->encoder, code, n);
    const PDFW_CID cid = PDFW_CMapEncoder_ToCID(attr->encoder, ucs4);
    // The highest bit of a byte stands for its lowest CID: CID 10 falls in byte 10 / 8 = 1 with
    // bit 0x80 >> 2 = 0x20.
    if (cid != 0 && PDFW_TTFontDef_GetGlyphid(attr->fontdef, ucs4) != 0)
      bits[cid / 8] |= static_cast<PDFW_BYTE>(0x80 >> (cid % 8));
  }
  PDFW_UINT len = sizeof(bits);
  // Zero bytes at the end carry no information and are cut off: if CID 10 is the highest one
  // marked, 2 of the 8192 bytes remain. If nothing is marked, the stream stays empty.
  while (len > 0 && bits[len - 1] == 0)
    --len;
  // This stream is made after the caller has handed the filter to the others, so it has to take it
  // here.
  set->filter = font->filter;
  return len ? PDFW_Stream_Write(set->stream, bits, len) : PDFW_OK;
}

// Finishes the TrueType case just before output, when the font's filter is known. The argument is
// the Type 0 font, and the descendant is reached through its attr.
PDFW_STATUS CIDFontType2_BeforeWrite_Func(PDFW_Dict obj) {
  PDFW_FontAttr attr = AttrOf(obj);
  PDFW_FontDef def = attr->fontdef;
  PDFW_MMgr mmgr = obj->mmgr;
  // Which of these streams exist depends on the options: no glyph map without embedding, no CMap
  // stream with an identity encoding, no Unicode map when it is turned off.
  for (PDFW_Dict s : {attr->map_stream, attr->cmap_stream, attr->to_unicode_stream})
    if (s)
      s->filter = obj->filter;
  // The descriptor belongs to the definition, so fonts made from the same definition share one
  // object and only the first to be written builds it.
  if (!def->descriptor) {
    PDFW_Dict descriptor = PDFW_Dict_New(mmgr);
    if (!descriptor)
      return PDFW_Error_GetCode(obj->error);
    PDFW_STATUS ret = PDFW_Xref_Add(attr->xref, descriptor);
    if (ret != PDFW_OK)
      return ret;
    if (TTOptions(def) & PDFW_TTF_EMBEDDING)
      ret = PDFW_TTFont_AddFontFile(obj, descriptor);
    if (ret == PDFW_OK)
      ret = PDFW_FontDef_AddDescriptorEntries(def, descriptor, TTAttrOf(def)->base_font);
    const PDFW_PDFAType pdfa = TTAttrOf(def)->pdfa_type;
    if (ret == PDFW_OK && (pdfa == PDFW_PDFA_1A || pdfa == PDFW_PDFA_1B))
      ret = AddCIDSet(obj, descriptor);
    if (ret == PDFW_OK)
      ret = PDFW_Dict_AddNumber(descriptor, "XHeight", def->x_height);
    if (ret != PDFW_OK)
      return ret;
    // Stored only after every entry has been added, so a failed attempt does not leave a partial
    // descriptor for another font to pick up.
    def->descriptor = descriptor;
  }
  // The parent, the descendant and the descriptor entries all take the name from the same field,
  // which keeps them in agreement.
  PDFW_STATUS ret = PDFW_Dict_AddName(obj, "BaseFont", TTAttrOf(def)->base_font);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(attr->descendant_font, "BaseFont", TTAttrOf(def)->base_font);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(attr->descendant_font, "FontDescriptor", def->descriptor);
  return ret;
}

}  // namespace

// Returns a stream registered in the xref, or null on failure. The ranges are gathered before any
// text is written, because each block has to state its number of entries in advance.
PDFW_Dict PDFW_Type0Font_CreateCMap(PDFW_Encoder encoder, PDFW_Xref xref, PDFW_CMapType cmaptype) {
  PDFW_MMgr mmgr = encoder->mmgr;
  PDFW_CMapEncoderAttr enc = EncAttrOf(encoder);
  if (!enc || !enc->cmap)
    return nullptr;
  PDFW_Dict cmap = PDFW_DictStream_New(mmgr, xref);
  if (!cmap)
    return nullptr;
  PDFW_STATUS ret = PDFW_Dict_AddName(cmap, "Type", "CMap");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(cmap, "CMapName", encoder->name);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(cmap, "CIDSystemInfo", CIDSystemInfo(mmgr, encoder));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddNumber(cmap, "WMode", static_cast<PDFW_INT32>(enc->cmap->writing_mode));
  if (ret != PDFW_OK)
    return nullptr;
  RangeBuf ranges(mmgr);
  ret = cmaptype == PDFW_CMapType_CidToUnicode ? CidKeyedRanges(encoder, &ranges)
                                                : CodeKeyedRanges(encoder, cmaptype, &ranges);
  if (ret != PDFW_OK)
    return nullptr;
  CMapText text(cmap->stream);
  WriteCMapText(text, encoder, cmaptype, ranges);
  return text.Flush() == PDFW_OK ? cmap : nullptr;
}

PDFW_Font PDFW_Type0Font_New(PDFW_MMgr mmgr, PDFW_FontDef fontdef, PDFW_Encoder encoder,
                             PDFW_Xref xref) {
  // The helpers above read the encoder's attr as a CMap record without checking it, so other
  // encoder kinds and an encoder without attr are turned away here.
  if (PDFW_Encoder_GetType(encoder) != PDFW_ENCODER_TYPE_MULTI_BYTE || !encoder->attr) {
    PDFW_SetError(mmgr->error, PDFW_ERR_ENCODER_TYPE, 0);
    return nullptr;
  }
  if (!PDFW_FontDef_Validate(fontdef) ||
      (fontdef->type != PDFW_FONTDEF_TYPE_TRUETYPE && fontdef->type != PDFW_FONTDEF_TYPE_CID)) {
    PDFW_SetError(mmgr->error, PDFW_ERR_FONTDEF_TYPE, 0);
    return nullptr;
  }
  const bool cid = fontdef->type == PDFW_FONTDEF_TYPE_CID;
  PDFW_Font font =
      PDFW_Font_NewRecord(mmgr, cid ? PDFW_FONT_TYPE0_CID : PDFW_FONT_TYPE0_TT, fontdef, encoder, xref);
  if (!font)
    return nullptr;
  // The release, width and writing mode fields are set before the font is registered, so the xref
  // never holds a record without them.
  PDFW_FontAttr attr = AttrOf(font);
  font->free_fn = PDFW_Font_FreeRecord;
  attr->writing_mode = PDFW_Encoder_GetWritingMode(encoder);
  attr->char_width_fn = CharWidth;
  if (PDFW_Xref_Add(xref, font) != PDFW_OK)
    return nullptr;

  const PDFW_INT32 options = TTOptions(fontdef);
  PDFW_STATUS ret = PDFW_Dict_AddName(font, "Type", "Font");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(font, "BaseFont", fontdef->base_font);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(font, "Subtype", "Type0");
  if (ret == PDFW_OK) {
    // A CID font names its encoding by the encoder's CMap name and embeds nothing. A TrueType font
    // either uses the CIDs themselves as two-byte codes, through the Identity names, or carries a
    // CMap stream of its own that turns codes into CIDs.
    if (cid) {
      ret = PDFW_Dict_AddName(font, "Encoding", encoder->name);
    } else if (options & PDFW_TTF_IDENTITY) {
      ret = PDFW_Dict_AddName(font, "Encoding",
                              attr->writing_mode == PDFW_WMODE_VERTICAL ? "Identity-V" : "Identity-H");
    } else {
      attr->cmap_stream = PDFW_Type0Font_CreateCMap(encoder, xref, PDFW_CMapType_CodeToCid);
      ret = attr->cmap_stream ? PDFW_Dict_Add(font, "Encoding", attr->cmap_stream)
                              : PDFW_Error_GetCode(font->error);
    }
  }
  // The key of this map must match what the strings contain: CIDs with an identity encoding, the
  // encoder's codes otherwise.
  if (ret == PDFW_OK && !cid && !(options & PDFW_TTF_NO_TOUNICODE)) {
    attr->to_unicode_stream = PDFW_Type0Font_CreateCMap(
        encoder, xref,
        (options & PDFW_TTF_IDENTITY) ? PDFW_CMapType_CidToUnicode : PDFW_CMapType_CodeToUnicode);
    ret = attr->to_unicode_stream ? PDFW_Dict_Add(font, "ToUnicode", attr->to_unicode_stream)
                                  : PDFW_Error_GetCode(font->error);
  }
  if (ret != PDFW_OK)
    return nullptr;
  PDFW_Array descendants = PDFW_Array_New(mmgr);
  if (!descendants || PDFW_Dict_Add(font, "DescendantFonts", descendants) != PDFW_OK)
    return nullptr;
  // Both functions read the definition and encoder from the font's attr, so the record must be
  // filled in by now. The TrueType one also stores its glyph map there and installs the function
  // to run before writing.
  attr->descendant_font = cid ? CIDFontType0_New(font, xref) : CIDFontType2_New(font, xref);
  // The second test can fail after that function was installed, which is why it has to be cleared
  // on this path.
  if (!attr->descendant_font || PDFW_Array_Add(descendants, attr->descendant_font) != PDFW_OK) {
    // A half-made font writes nothing of the parts it lacks.
    font->before_write_fn = nullptr;
    return nullptr;
  }
  return font;
}
