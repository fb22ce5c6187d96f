// The UTF encodings: caller text in a Unicode form is the content stream's
// code, and each code point gets a CID of the library's own collections
// Modern1 and Ancient1 (fixed rearrangements of the code points).
#include "QV/PDFW/pdfw_doc.h"

#include "QV/PDFW/pdfw_utf.h"

namespace {

// Registry and orderings under which Bind asks the document for the CMap of each collection.
constexpr char kRegistry[] = "Pdfw";
constexpr char kModern[] = "Modern1";
constexpr char kAncient[] = "Ancient1";

// Bind writes through this pointer, so the attributes must exist first; InitOther has
// PDFW_CMapEncoder_InitAttr called for that.
PDFW_CMapEncoderAttr AttrOf(PDFW_Encoder encoder) {
  return static_cast<PDFW_CMapEncoderAttr>(encoder->attr);
}

// These wrappers only fit the decoders to the encoder callback's signature; the encoder argument
// is not used.
PDFW_UCS4 UTF32_ToUcs4(PDFW_Encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return PDFW_UTF32BEToUcs4(text, bytes);
}

PDFW_UCS4 UCS2LE_ToUcs4(PDFW_Encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return PDFW_UTF16LEToUcs4(text, bytes);
}

PDFW_UCS4 UTF32LE_ToUcs4(PDFW_Encoder, const PDFW_BYTE* text, PDFW_UINT bytes) {
  return PDFW_UTF32LEToUcs4(text, bytes);
}

// Steps 2 to 5 of every UTF encoder's set-up, after its code space.
PDFW_STATUS Bind(PDFW_Encoder encoder, PDFW_Doc pdf, bool modern) {
  PDFW_CMapEncoderAttr attr = AttrOf(encoder);
  attr->to_cid_fn = modern ? Pdfw_Modern1_ToCID : Pdfw_Ancient1_ToCID;
  attr->supplement = 0;
  // The highest CID that the mapping functions return: 0x1F7FF - 0xF800 is 0xFFFF, and 0x1F7FF -
  // 0x12800 is 0xCFFF. Change these together with the blocks.
  attr->max_cid = modern ? 0xFFFF : 0xCFFF;
  PDFW_CMap cmap = PDFW_Doc_GetCMap(pdf, kRegistry, modern ? kModern : kAncient,
                                    PDFW_WMODE_HORIZONTAL, sizeof(_PDFW_CMapInfo_Rec));
  if (!cmap)
    return PDFW_GetError(pdf);
  // The encoder points into the CMap object rather than holding a copy, so the CMap must live as
  // long as the encoder.
  attr->cmap = &cmap->info;
  cmap->info.pdf_version = PDFW_Doc_RecommendVersion(pdf, PDFW_VER_16);
  attr->uid_offset = -1;
  return PDFW_OK;
}

// Called last, so the encoder is marked as multi-byte only after the whole set-up has succeeded.
PDFW_STATUS Finish(PDFW_Encoder encoder) {
  encoder->type = PDFW_ENCODER_TYPE_MULTI_BYTE;
  return PDFW_OK;
}

PDFW_STATUS InitUtf8(PDFW_Encoder encoder, PDFW_Doc pdf, bool modern) {
  PDFW_STATUS ret = PDFW_UTF8Encoder_Init(encoder, pdf);
  if (ret == PDFW_OK)
    ret = Bind(encoder, pdf, modern);
  return ret == PDFW_OK ? Finish(encoder) : ret;
}

PDFW_STATUS InitUtf16(PDFW_Encoder encoder, PDFW_Doc pdf, bool modern) {
  PDFW_STATUS ret = PDFW_UTF16Encoder_Init(encoder, pdf);
  if (ret == PDFW_OK)
    ret = Bind(encoder, pdf, modern);
  return ret == PDFW_OK ? Finish(encoder) : ret;
}

// The three forms without a set-up of their own: decoder, form, code space
// and not-defined range.
PDFW_STATUS InitOther(PDFW_Encoder encoder, PDFW_Doc pdf, PDFW_Encoder_ToUcs4_Func to_ucs4,
                      PDFW_CharEnc charenc, const PDFW_CidRange_Rec* ranges, PDFW_UINT count,
                      const PDFW_CidRange_Rec& notdef) {
  encoder->to_ucs4_fn = to_ucs4;
  encoder->charenc = charenc;
  // The attributes are made before Bind fills them in, and the ranges come last. The first failing
  // step ends the sequence, and its status is what the caller gets.
  PDFW_STATUS ret = PDFW_CMapEncoder_InitAttr(encoder);
  if (ret == PDFW_OK)
    ret = Bind(encoder, pdf, true);
  for (PDFW_UINT i = 0; ret == PDFW_OK && i < count; ++i)
    ret = PDFW_CMapEncoder_AddCodeSpaceRange(encoder, ranges[i]);
  if (ret == PDFW_OK)
    ret = PDFW_CMapEncoder_AddNotDefRange(encoder, notdef);
  return ret;
}

PDFW_STATUS Modern_UTF8_H_Init(PDFW_Encoder encoder, PDFW_Doc pdf) {
  return InitUtf8(encoder, pdf, true);
}

PDFW_STATUS Modern_UTF16_H_Init(PDFW_Encoder encoder, PDFW_Doc pdf) {
  return InitUtf16(encoder, pdf, true);
}

PDFW_STATUS Modern_UTF32_H_Init(PDFW_Encoder encoder, PDFW_Doc pdf) {
  // In big-endian form the code equals the code point, so the limit 0x1FFFF takes in the last
  // Modern1 block, which ends at 0x1F7FF.
  static const PDFW_CidRange_Rec kRanges[] = {{0x00000000, 0x0001FFFF, 4, 0}};
  PDFW_STATUS ret = InitOther(encoder, pdf, UTF32_ToUcs4, PDFW_CHARENC_UTF32BE, kRanges, 1,
                              {0x00000000, 0x0000001F, 4, 1});
  return ret == PDFW_OK ? Finish(encoder) : ret;
}

PDFW_STATUS Modern_UCS2LE_H_Init(PDFW_Encoder encoder, PDFW_Doc pdf) {
  // The limits are the bytes as they stand in the text: U+D7FF is FF D7 and U+E000 is 00 E0. The
  // two ranges therefore leave out exactly the second bytes D8 to DF, which mark surrogates. In
  // the same way, 0x1F00 below is U+001F.
  static const PDFW_CidRange_Rec kRanges[] = {{0x0000, 0xFFD7, 2, 0}, {0x00E0, 0xFFFF, 2, 0}};
  PDFW_STATUS ret = InitOther(encoder, pdf, UCS2LE_ToUcs4, PDFW_CHARENC_UTF16LE, kRanges, 2,
                              {0x0000, 0x1F00, 2, 1});
  // The limit below has to be set after InitOther, because Bind in there writes 0xFFFF and would
  // overwrite it. 0xF7FF is the CID of U+FFFF, that is 0xFFFF - 0x800.
  if (ret != PDFW_OK)
    return ret;
  // UTF-16 code units without surrogates: CIDs from 0xF800 on are not codes.
  AttrOf(encoder)->max_cid = 0xF7FF;
  return Finish(encoder);
}

PDFW_STATUS Modern_UTF32LE_H_Init(PDFW_Encoder encoder, PDFW_Doc pdf) {
  // Byte-swapped limits again: U+1FFFF is stored as FF FF 01 00, and U+001F as 1F 00 00 00.
  static const PDFW_CidRange_Rec kRanges[] = {{0x00000000, 0xFFFF0100, 4, 0}};
  PDFW_STATUS ret = InitOther(encoder, pdf, UTF32LE_ToUcs4, PDFW_CHARENC_UTF32LE, kRanges, 1,
                              {0x00000000, 0x1F000000, 4, 1});
  return ret == PDFW_OK ? Finish(encoder) : ret;
}

PDFW_STATUS Ancient_UTF8_H_Init(PDFW_Encoder encoder, PDFW_Doc pdf) {
  return InitUtf8(encoder, pdf, false);
}

PDFW_STATUS Ancient_UTF16_H_Init(PDFW_Encoder encoder, PDFW_Doc pdf) {
  return InitUtf16(encoder, pdf, false);
}

// The names must match MODERN_ENCODERS letter for letter, since PDFW_GetUTFEncoder finds encoders
// by name. The Ancient encoders are not in that list and have to be asked for by name.
const PDFW_CMapEncoder_Registration kEncoders[] = {
    {"Modern-UTF8-H", Modern_UTF8_H_Init},       {"Modern-UTF16-H", Modern_UTF16_H_Init},
    {"Modern-UTF32-H", Modern_UTF32_H_Init},     {"Modern-UCS2LE-H", Modern_UCS2LE_H_Init},
    {"Modern-UTF32LE-H", Modern_UTF32LE_H_Init}, {"Ancient-UTF8-H", Ancient_UTF8_H_Init},
    {"Ancient-UTF16-H", Ancient_UTF16_H_Init},
};

}  // namespace

// Indexed by the normalized character encoding, in the same order as the tables in pdfw_utf.cpp.
// The UTF-16LE slot leads to the UCS2LE encoder, which has no surrogate pairs. The width of 17
// just holds "Modern-UTF32LE-H" and its terminator.
const char MODERN_ENCODERS[6][17] = {"",
                                     "Modern-UTF8-H",
                                     "Modern-UTF16-H",
                                     "Modern-UTF32-H",
                                     "Modern-UCS2LE-H",
                                     "Modern-UTF32LE-H"};

// Closes the gaps between three blocks so that the CIDs fit 16 bits. U+E000 follows U+D7FF as
// 0xD800, and U+1F600 becomes 0xFE00. Surrogates and other code points get CID 0.
PDFW_CID Pdfw_Modern1_ToCID(PDFW_Encoder, PDFW_UCS4 ucs4) {
  if (ucs4 <= 0xD7FF)
    return static_cast<PDFW_CID>(ucs4);
  if (ucs4 >= 0xE000 && ucs4 <= 0xFFFF)
    return static_cast<PDFW_CID>(ucs4 - 0x800);
  if (ucs4 >= 0x1F000 && ucs4 <= 0x1F7FF)
    return static_cast<PDFW_CID>(ucs4 - 0xF800);
  return 0;
}

PDFW_CID Pdfw_Ancient1_ToCID(PDFW_Encoder, PDFW_UCS4 ucs4) {
  struct Block {
    PDFW_UCS4 first;
    PDFW_UCS4 last;
    // Subtracted from the code point. The shifts make the blocks adjoin: 0x2FFF stays as it is,
    // 0xA000 becomes 0x3000, 0xD7FF becomes 0x67FF and 0xE000 becomes 0x6800. Changing the size of
    // one block moves all that follow.
    PDFW_UCS4 shift;
  };
  static const Block kBlocks[] = {
      {0x0000, 0x2FFF, 0},         {0xA000, 0xD7FF, 0x7000},    {0xE000, 0x117FF, 0x7800},
      {0x12000, 0x127FF, 0x8000},  {0x13000, 0x137FF, 0x8800},  {0x16800, 0x16FFF, 0xB800},
      {0x1D000, 0x1D7FF, 0x11800}, {0x1E800, 0x1F7FF, 0x12800},
  };
  for (const Block& b : kBlocks)
    if (ucs4 >= b.first && ucs4 <= b.last)
      return static_cast<PDFW_CID>(ucs4 - b.shift);
  // Code points between the blocks, such as U+3000, share CID 0.
  return 0;
}

// Needed before PDFW_GetUTFEncoder, which looks up encoders by the names registered here.
PDFW_STATUS PDFW_UseUTFEncodings(PDFW_Doc pdf) {
  return PDFW_CMapEncoder_RegisterAll(pdf, kEncoders, sizeof(kEncoders) / sizeof(kEncoders[0]));
}

PDFW_Encoder PDFW_GetUTFEncoder(PDFW_Doc pdf, PDFW_CharEnc charenc) {
  if (!PDFW_Doc_Validate(pdf))
    return nullptr;
  // Normalizing changes only the local copy of the argument, and its result is a valid index for
  // the name table.
  const PDFW_CharEnc form = PDFW_NormalizeCharEnc(&charenc);
  if (form == PDFW_CHARENC_UNSUPPORTED) {
    PDFW_RaiseError(&pdf->error, PDFW_ERR_NOT_UNICODE_FORM, 0);
    return nullptr;
  }
  return PDFW_Doc_FindEncoder(pdf, MODERN_ENCODERS[form]);
}
