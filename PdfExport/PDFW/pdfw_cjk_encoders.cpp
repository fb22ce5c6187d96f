// The predefined CMaps of the four Adobe CJK collections as CMap encoders:
// legacy double-byte encodings through a code table, and UTF-8 and UTF-16.
// Code points map to CIDs through one table per document, collection and
// writing mode, cut at the supplement the document's version allows.
#include "QV/PDFW/pdfw_doc.h"

#include "pdfw_cjk_tables.h"

namespace {

using namespace pdfw_tables;

// Decides the path through InitRow. Only kLegacy rows use the code table, the code space ranges
// and the notdef CID of their row.
enum class Kind { kLegacy, kUtf8, kUtf16 };

// Two lookups meet here: introduced and max_cid are indexed by supplement, newest by document
// version. A new supplement needs an entry in the first two and a change in newest, or it will
// never be chosen.
struct Collection {
  const char* ordering;
  // By supplement: the version that introduced it and its largest CID.
  PDFW_PDFVer introduced[7];
  PDFW_CID max_cid[7];
  // By version 1.2 .. 1.7: the newest supplement it knows.
  PDFW_INT32 newest[6];
  // The ranges for horizontal writing, loaded for vertical writing too.
  const PDFW_CidRange_Rec* h;
  // Added after the horizontal ranges, and only for vertical writing.
  const PDFW_CidRange_Rec* v;
};

// Six supplements, 0 to 5, so the seventh place of both arrays is zero and must not be used as an
// index. For a row asking for supplement 2, version 1.2 allows only 0 and a largest CID of 7935,
// while version 1.3 allows 2 and 22271.
const Collection kGB1 = {"GB1",
                         {PDFW_VER_12, PDFW_VER_13, PDFW_VER_13, PDFW_VER_14, PDFW_VER_14, PDFW_VER_16},
                         {7935, 9983, 22271, 22527, 29183, 30463},
                         {0, 2, 4, 4, 5, 5},
                         ADOBE_GB1_H,
                         ADOBE_GB1_V};
// Supplements 4, 5 and 6 share one largest CID, so choosing among them changes the supplement
// number but not the limit.
const Collection kCNS1 = {
    "CNS1",
    {PDFW_VER_12, PDFW_VER_14, PDFW_VER_14, PDFW_VER_14, PDFW_VER_15, PDFW_VER_16, PDFW_VER_16},
    {14335, 17407, 17663, 18943, 19199, 19199, 19199},
    {0, 0, 3, 4, 6, 6},
    ADOBE_CNS1_H,
    ADOBE_CNS1_V};
// The first three supplements are available from version 1.2 on, so the legacy rows, which ask for
// 1 or 2, are never cut back.
const Collection kJapan1 = {
    "Japan1",
    {PDFW_VER_12, PDFW_VER_12, PDFW_VER_12, PDFW_VER_14, PDFW_VER_14, PDFW_VER_15, PDFW_VER_16},
    {8447, 8447, 8959, 9471, 15615, 20479, 23295},
    {2, 2, 4, 5, 6, 6},
    ADOBE_JAPAN1_H,
    ADOBE_JAPAN1_V};
// Three supplements, 0 to 2. The rows below ask for 0 or 1, which every version allows, so newest
// does not lower them.
const Collection kKorea1 = {"Korea1",
                            {PDFW_VER_12, PDFW_VER_12, PDFW_VER_14},
                            {9471, 18175, 18431},
                            {1, 1, 2, 2, 2, 2},
                            ADOBE_KOREA1_H,
                            ADOBE_KOREA1_V};

// The RKSJ rows fill all four places and so have no closing entry, which is why the loop over the
// ranges also checks this bound.
constexpr PDFW_UINT kMaxSpaces = 4;

struct EncoderRow {
  const char* name;
  Kind kind;
  const PDFW_UnicodeMap_Rec* codes;
  const Collection* collection;
  // The supplement asked for. The encoder may end up with a lower one in an older document.
  PDFW_INT32 supplement;
  PDFW_WritingMode wmode;
  PDFW_CidRange_Rec spaces[kMaxSpaces];  // ended by a range of 0 bytes
  // The CID for the one-byte codes 0x00 to 0x1F, used by legacy rows only.
  PDFW_CID notdef_cid;
  PDFW_INT32 uid_offset;
  PDFW_UINT32 xuid;  // the third value; the first two are 1 and 10
};

constexpr PDFW_WritingMode H = PDFW_WMODE_HORIZONTAL;
constexpr PDFW_WritingMode V = PDFW_WMODE_VERTICAL;

// Each range is first code, last code, number of bytes and CID. The byte count is what separates
// the one-byte code 0x41 from a two-byte code such as 0x8140.
#define GB_SPACES {{0x00, 0x80, 1, 0}, {0x8140, 0xFEFE, 2, 0}}
#define EUC_SPACES {{0x00, 0x80, 1, 0}, {0xA1A1, 0xFEFE, 2, 0}}
// One-byte and two-byte codes alternate here. A byte of 0xB1 lies in 0xA0 to 0xDF and is a whole
// character, while 0x82 or 0xE0 is the first half of a two-byte code.
#define RKSJ_SPACES {{0x00, 0x80, 1, 0}, {0x8140, 0x9FFC, 2, 0}, {0xA0, 0xDF, 1, 0}, {0xE040, 0xFCFC, 2, 0}}
#define UHC_SPACES {{0x00, 0x80, 1, 0}, {0x8141, 0xFEFE, 2, 0}}

// The position of a row is part of its meaning, because the init functions below name rows by
// number. Append new rows at the end: one inserted in the middle shifts all that follow, and their
// encoders would silently load the wrong data.
const EncoderRow kRows[] = {
    {"GBK-EUC-H", Kind::kLegacy, CP936_UNICODE_ARRAY, &kGB1, 2, H, GB_SPACES, 7716, -1, 25377},
    {"GBK-EUC-V", Kind::kLegacy, CP936_UNICODE_ARRAY, &kGB1, 2, V, GB_SPACES, 7716, -1, 25378},
    {"GB-EUC-H", Kind::kLegacy, EUC_CN_UNICODE_ARRAY, &kGB1, 0, H, EUC_SPACES, 7716, 100, 25360},
    {"GB-EUC-V", Kind::kLegacy, EUC_CN_UNICODE_ARRAY, &kGB1, 0, V, EUC_SPACES, 7716, 310, 25361},
    {"UniGB-UTF8-H", Kind::kUtf8, nullptr, &kGB1, 5, H, {}, 1, -1, 25379},
    {"UniGB-UTF8-V", Kind::kUtf8, nullptr, &kGB1, 5, V, {}, 1, -1, 25450},
    {"UniGB-UTF16-H", Kind::kUtf16, nullptr, &kGB1, 5, H, {}, 1, -1, 25601},
    {"UniGB-UTF16-V", Kind::kUtf16, nullptr, &kGB1, 5, V, {}, 1, -1, 25602},
    {"ETen-B5-H", Kind::kLegacy, CP950_UNICODE_ARRAY, &kCNS1, 0, H,
     {{0x00, 0x80, 1, 0}, {0xA140, 0xFEFE, 2, 0}}, 13648, 200, 25390},
    {"ETen-B5-V", Kind::kLegacy, CP950_UNICODE_ARRAY, &kCNS1, 0, V,
     {{0x00, 0x80, 1, 0}, {0xA140, 0xFEFE, 2, 0}}, 13648, 920, 25391},
    {"UniCNS-UTF8-H", Kind::kUtf8, nullptr, &kCNS1, 6, H, {}, 1, -1, 25397},
    {"UniCNS-UTF8-V", Kind::kUtf8, nullptr, &kCNS1, 6, V, {}, 1, -1, 25398},
    {"UniCNS-UTF16-H", Kind::kUtf16, nullptr, &kCNS1, 6, H, {}, 1, -1, 25591},
    {"UniCNS-UTF16-V", Kind::kUtf16, nullptr, &kCNS1, 6, V, {}, 1, -1, 25592},
    {"90ms-RKSJ-H", Kind::kLegacy, CP932_UNICODE_ARRAY, &kJapan1, 2, H, RKSJ_SPACES, 231, 950, 25343},
    {"90ms-RKSJ-V", Kind::kLegacy, CP932_UNICODE_ARRAY, &kJapan1, 2, V, RKSJ_SPACES, 231, 1020, 25344},
    {"90msp-RKSJ-H", Kind::kLegacy, CP932_UNICODE_ARRAY, &kJapan1, 2, H, RKSJ_SPACES, 1, 950, 25445},
    {"EUC-H", Kind::kLegacy, EUC_UNICODE_ARRAY, &kJapan1, 1, H,
     {{0x00, 0x80, 1, 0}, {0x8EA0, 0x8EDF, 2, 0}, {0xA1A1, 0xFEFE, 2, 0}}, 231, 680, 25329},
    {"EUC-V", Kind::kLegacy, EUC_UNICODE_ARRAY, &kJapan1, 1, V,
     {{0x00, 0x80, 1, 0}, {0x8EA0, 0x8EDF, 2, 0}, {0xA1A1, 0xFEFE, 2, 0}}, 231, 800, 25330},
    {"UniJIS-UTF8-H", Kind::kUtf8, nullptr, &kJapan1, 6, H, {}, 1, -1, 25359},
    {"UniJIS-UTF8-V", Kind::kUtf8, nullptr, &kJapan1, 6, V, {}, 1, -1, 25440},
    {"UniJIS-UTF16-H", Kind::kUtf16, nullptr, &kJapan1, 6, H, {}, 1, -1, 25611},
    {"UniJIS-UTF16-V", Kind::kUtf16, nullptr, &kJapan1, 6, V, {}, 1, -1, 25612},
    {"KSCms-UHC-H", Kind::kLegacy, CP949_UNICODE_ARRAY, &kKorea1, 1, H, UHC_SPACES, 1, 430, 25409},
    {"KSCms-UHC-HW-H", Kind::kLegacy, CP949_UNICODE_ARRAY, &kKorea1, 1, H, UHC_SPACES, 8094, -1, 25416},
    {"KSCms-UHC-HW-V", Kind::kLegacy, CP949_UNICODE_ARRAY, &kKorea1, 1, V, UHC_SPACES, 8094, -1, 25417},
    {"KSC-EUC-H", Kind::kLegacy, KSC_EUC_UNICODE_ARRAY, &kKorea1, 0, H, EUC_SPACES, 8094, 100, 25400},
    {"KSC-EUC-V", Kind::kLegacy, KSC_EUC_UNICODE_ARRAY, &kKorea1, 0, V, EUC_SPACES, 8094, 310, 25401},
    {"UniKS-UTF8-H", Kind::kUtf8, nullptr, &kKorea1, 1, H, {}, 1, -1, 25414},
    {"UniKS-UTF8-V", Kind::kUtf8, nullptr, &kKorea1, 1, V, {}, 1, -1, 25415},
    {"UniKS-UTF16-H", Kind::kUtf16, nullptr, &kKorea1, 1, H, {}, 1, -1, 25544},
    {"UniKS-UTF16-V", Kind::kUtf16, nullptr, &kKorea1, 1, V, {}, 1, -1, 25545},
};

#undef GB_SPACES
#undef EUC_SPACES
#undef RKSJ_SPACES
#undef UHC_SPACES

PDFW_CMapEncoderAttr AttrOf(PDFW_Encoder encoder) {
  return static_cast<PDFW_CMapEncoderAttr>(encoder->attr);
}

// Binds an encoder to its collection: the supplement the document's version
// allows, and the shared CID table of the collection and writing mode,
// filled by the first encoder that finds it fresh.
PDFW_STATUS SetAdobeCollection(const Collection& c, PDFW_Encoder encoder, PDFW_Doc pdf,
                               PDFW_INT32 supplement, PDFW_WritingMode writing_mode) {
  // The attributes must exist by now, so the callers in InitRow create them first.
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  // The document is told which version the wanted supplement needs, and the version it answers
  // with decides what is really used.
  PDFW_PDFVer v = PDFW_Doc_RecommendVersion(pdf, c.introduced[supplement]);
  // The newest array has six places, for versions 1.2 to 1.7. A later version would index past its
  // end, so it is treated as 1.7.
  if (v > PDFW_VER_17)
    v = PDFW_VER_17;
  const PDFW_INT32 newest = c.newest[v];
  // The lower of the two wins: GBK-EUC-H asks for 2, so it gets 0 at version 1.2 and 2 at version
  // 1.7, although 5 is known there.
  attr->supplement = newest < supplement ? newest : supplement;
  attr->max_cid = c.max_cid[attr->supplement];
  // Encoders with the same ordering and writing mode get the same table, so GBK-EUC-H and
  // UniGB-UTF16-H share one, while GBK-EUC-V uses another.
  PDFW_CMap cmap = PDFW_Doc_GetCMap(pdf, "Adobe", c.ordering, writing_mode, sizeof(_PDFW_CMap_Rec));
  if (!cmap)
    return PDFW_GetError(pdf);
  // Points into the table held by the document, so the encoder does not own it. It is set before
  // any ranges are added through the encoder.
  attr->cmap = &cmap->info;
  // PDFW_VER_EOF marks a table nobody has filled. It has to be read before the next statement
  // overwrites it.
  const bool fresh = cmap->info.pdf_version == PDFW_VER_EOF;
  cmap->info.pdf_version = pdf->pdf_version;
  // The ranges are there already, and loading them again would be wasted work.
  if (!fresh)
    return PDFW_OK;
  PDFW_STATUS ret = PDFW_CMapEncoder_AddCMap(encoder, c.h);
  if (ret == PDFW_OK && writing_mode == PDFW_WMODE_VERTICAL)
    ret = PDFW_CMapEncoder_AddCMap(encoder, c.v);
  return ret;
}

// Runs as a chain in which each step is skipped once one has failed, so the first error is the one
// returned. The attributes come first, since all later steps write into them.
PDFW_STATUS InitRow(const EncoderRow& row, PDFW_Encoder encoder, PDFW_Doc pdf) {
  PDFW_STATUS ret = PDFW_OK;
  if (row.kind == Kind::kLegacy) {
    ret = PDFW_CMapEncoder_InitAttr(encoder);
    if (ret == PDFW_OK)
      ret = PDFW_CMapEncoder_SetUnicodeArray(encoder, row.codes);
    if (ret == PDFW_OK)
      ret = SetAdobeCollection(*row.collection, encoder, pdf, row.supplement, row.wmode);
    // Ends at the first range of 0 bytes, after four ranges, or on an error.
    for (PDFW_UINT i = 0; ret == PDFW_OK && i < kMaxSpaces && row.spaces[i].bytes > 0; ++i)
      ret = PDFW_CMapEncoder_AddCodeSpaceRange(encoder, row.spaces[i]);
    if (ret == PDFW_OK)
      ret = PDFW_CMapEncoder_AddNotDefRange(encoder, {0x00, 0x1F, 1, row.notdef_cid});
  } else {
    // The Unicode kinds need a document of at least 1.5. This is asked before anything is set up,
    // so a refusal leaves the encoder untouched.
    ret = PDFW_Doc_RequireVersion(pdf, PDFW_VER_15);
    if (ret == PDFW_OK)
      ret = row.kind == Kind::kUtf8 ? PDFW_UTF8Encoder_Init(encoder, pdf)
                                    : PDFW_UTF16Encoder_Init(encoder, pdf);
    if (ret == PDFW_OK)
      ret = SetAdobeCollection(*row.collection, encoder, pdf, row.supplement, row.wmode);
  }
  if (ret != PDFW_OK)
    return ret;
  // Fetched only now, because the attribute record did not exist when the function began.
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  attr->uid_offset = row.uid_offset;
  attr->xuid[0] = 1;
  attr->xuid[1] = 10;
  attr->xuid[2] = row.xuid;
  // Set last, so an encoder whose setup failed is not marked as a usable multi-byte encoder.
  encoder->type = PDFW_ENCODER_TYPE_MULTI_BYTE;
  return PDFW_OK;
}

// The registered function type takes just an encoder and a document. Making the row number a
// template argument binds it at compile time without a separate body for each encoder.
template <PDFW_UINT kIndex>
PDFW_STATUS InitAt(PDFW_Encoder encoder, PDFW_Doc pdf) {
  return InitRow(kRows[kIndex], encoder, pdf);
}

}  // namespace

// Lets code outside this file bind an encoder of its own to the collection. The encoder must
// already have its attributes, and the supplement, used as an index without a check, must be 0 to
// 5.
PDFW_STATUS SetAdobeGB1(PDFW_Encoder encoder, PDFW_Doc pdf, PDFW_INT32 supplement,
                        PDFW_WritingMode writing_mode) {
  return SetAdobeCollection(kGB1, encoder, pdf, supplement, writing_mode);
}

// As for GB1, with supplements 0 to 6.
PDFW_STATUS SetAdobeCNS1(PDFW_Encoder encoder, PDFW_Doc pdf, PDFW_INT32 supplement,
                         PDFW_WritingMode writing_mode) {
  return SetAdobeCollection(kCNS1, encoder, pdf, supplement, writing_mode);
}

// As for GB1, with supplements 0 to 6.
PDFW_STATUS SetAdobeJapan1(PDFW_Encoder encoder, PDFW_Doc pdf, PDFW_INT32 supplement,
                           PDFW_WritingMode writing_mode) {
  return SetAdobeCollection(kJapan1, encoder, pdf, supplement, writing_mode);
}

// As for GB1, with supplements 0 to 2.
PDFW_STATUS SetAdobeKorea1(PDFW_Encoder encoder, PDFW_Doc pdf, PDFW_INT32 supplement,
                           PDFW_WritingMode writing_mode) {
  return SetAdobeCollection(kKorea1, encoder, pdf, supplement, writing_mode);
}

namespace {

// Each number is a row of kRows and must name the row with the matching encoding. Nothing checks
// this when compiling, so compare both lists after any change.
PDFW_STATUS GBK_EUC_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<0>(e, pdf); }
PDFW_STATUS GBK_EUC_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<1>(e, pdf); }
PDFW_STATUS GB_EUC_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<2>(e, pdf); }
PDFW_STATUS GB_EUC_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<3>(e, pdf); }
PDFW_STATUS UniGB_UTF8_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<4>(e, pdf); }
PDFW_STATUS UniGB_UTF8_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<5>(e, pdf); }
PDFW_STATUS UniGB_UTF16_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<6>(e, pdf); }
PDFW_STATUS UniGB_UTF16_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<7>(e, pdf); }
PDFW_STATUS ETen_B5_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<8>(e, pdf); }
PDFW_STATUS ETen_B5_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<9>(e, pdf); }
PDFW_STATUS UniCNS_UTF8_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<10>(e, pdf); }
PDFW_STATUS UniCNS_UTF8_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<11>(e, pdf); }
PDFW_STATUS UniCNS_UTF16_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<12>(e, pdf); }
PDFW_STATUS UniCNS_UTF16_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<13>(e, pdf); }
// Row 14 is "90ms-RKSJ-H". An identifier cannot begin with a digit, so the function names for
// these rows leave it out.
PDFW_STATUS MS_RKSJ_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<14>(e, pdf); }
PDFW_STATUS MS_RKSJ_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<15>(e, pdf); }
PDFW_STATUS MSP_RKSJ_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<16>(e, pdf); }
PDFW_STATUS EUC_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<17>(e, pdf); }
PDFW_STATUS EUC_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<18>(e, pdf); }
PDFW_STATUS UniJIS_UTF8_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<19>(e, pdf); }
PDFW_STATUS UniJIS_UTF8_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<20>(e, pdf); }
PDFW_STATUS UniJIS_UTF16_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<21>(e, pdf); }
PDFW_STATUS UniJIS_UTF16_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<22>(e, pdf); }
// The Korean rows run from 23 to 31.
PDFW_STATUS KSCms_UHC_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<23>(e, pdf); }
PDFW_STATUS KSCms_UHC_HW_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<24>(e, pdf); }
PDFW_STATUS KSCms_UHC_HW_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<25>(e, pdf); }
PDFW_STATUS KSC_EUC_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<26>(e, pdf); }
PDFW_STATUS KSC_EUC_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<27>(e, pdf); }
PDFW_STATUS UniKS_UTF8_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<28>(e, pdf); }
PDFW_STATUS UniKS_UTF8_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<29>(e, pdf); }
PDFW_STATUS UniKS_UTF16_H_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<30>(e, pdf); }
PDFW_STATUS UniKS_UTF16_V_Init(PDFW_Encoder e, PDFW_Doc pdf) { return InitAt<31>(e, pdf); }

}  // namespace

PDFW_STATUS PDFW_UseCNSEncodings(PDFW_Doc pdf) {
  // Pairs the public name with the function that sets the encoder up. The name must be spelled as
  // in PDF, and it should agree with the row its function loads.
  static const PDFW_CMapEncoder_Registration kRegs[] = {
      {"GBK-EUC-H", GBK_EUC_H_Init},         {"GBK-EUC-V", GBK_EUC_V_Init},
      {"GB-EUC-H", GB_EUC_H_Init},           {"GB-EUC-V", GB_EUC_V_Init},
      {"UniGB-UTF8-H", UniGB_UTF8_H_Init},   {"UniGB-UTF8-V", UniGB_UTF8_V_Init},
      {"UniGB-UTF16-H", UniGB_UTF16_H_Init}, {"UniGB-UTF16-V", UniGB_UTF16_V_Init},
  };
  return PDFW_CMapEncoder_RegisterAll(pdf, kRegs, sizeof(kRegs) / sizeof(kRegs[0]));
}

PDFW_STATUS PDFW_UseCNTEncodings(PDFW_Doc pdf) {
  // The table is static and constant, so the names and function pointers in it stay valid for the
  // whole run.
  static const PDFW_CMapEncoder_Registration kRegs[] = {
      {"ETen-B5-H", ETen_B5_H_Init},           {"ETen-B5-V", ETen_B5_V_Init},
      {"UniCNS-UTF8-H", UniCNS_UTF8_H_Init},   {"UniCNS-UTF8-V", UniCNS_UTF8_V_Init},
      {"UniCNS-UTF16-H", UniCNS_UTF16_H_Init}, {"UniCNS-UTF16-V", UniCNS_UTF16_V_Init},
  };
  return PDFW_CMapEncoder_RegisterAll(pdf, kRegs, sizeof(kRegs) / sizeof(kRegs[0]));
}

PDFW_STATUS PDFW_UseJPEncodings(PDFW_Doc pdf) {
  // Nine encodings. The proportional "90msp-RKSJ" is offered for horizontal writing only.
  static const PDFW_CMapEncoder_Registration kRegs[] = {
      {"90ms-RKSJ-H", MS_RKSJ_H_Init},         {"90ms-RKSJ-V", MS_RKSJ_V_Init},
      {"90msp-RKSJ-H", MSP_RKSJ_H_Init},       {"EUC-H", EUC_H_Init},
      {"EUC-V", EUC_V_Init},                   {"UniJIS-UTF8-H", UniJIS_UTF8_H_Init},
      {"UniJIS-UTF8-V", UniJIS_UTF8_V_Init},   {"UniJIS-UTF16-H", UniJIS_UTF16_H_Init},
      {"UniJIS-UTF16-V", UniJIS_UTF16_V_Init},
  };
  return PDFW_CMapEncoder_RegisterAll(pdf, kRegs, sizeof(kRegs) / sizeof(kRegs[0]));
}

PDFW_STATUS PDFW_UseKREncodings(PDFW_Doc pdf) {
  // Nine encodings. "KSCms-UHC" comes in horizontal form only, while its HW variant has both
  // writing modes.
  static const PDFW_CMapEncoder_Registration kRegs[] = {
      {"KSCms-UHC-H", KSCms_UHC_H_Init},       {"KSCms-UHC-HW-H", KSCms_UHC_HW_H_Init},
      {"KSCms-UHC-HW-V", KSCms_UHC_HW_V_Init}, {"KSC-EUC-H", KSC_EUC_H_Init},
      {"KSC-EUC-V", KSC_EUC_V_Init},           {"UniKS-UTF8-H", UniKS_UTF8_H_Init},
      {"UniKS-UTF8-V", UniKS_UTF8_V_Init},     {"UniKS-UTF16-H", UniKS_UTF16_H_Init},
      {"UniKS-UTF16-V", UniKS_UTF16_V_Init},
  };
  return PDFW_CMapEncoder_RegisterAll(pdf, kRegs, sizeof(kRegs) / sizeof(kRegs[0]));
}
