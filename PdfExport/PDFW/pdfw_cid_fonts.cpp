// The built-in CJK fonts: definitions of fonts the reader supplies, in four
// styles each, registered with a document by script.
#include "QV/PDFW/pdfw_doc.h"
#include "QV/PDFW/pdfw_fontdef.h"

#include "pdfw_cid_widths.h"

#include <string>

namespace {

// One stem width serves all fonts here, and bold styles double it.
constexpr PDFW_UINT16 kStemV = 78;

// The metrics of one typeface, shared by its four styles. The styles differ only in what is
// changed after these values are copied.
struct CidFont {
  const char* name;
  PDFW_INT16 ascent;
  PDFW_INT16 descent;
  PDFW_UINT16 capHeight;
  PDFW_Box box;
  PDFW_UINT flags;
  // Points to a static table, whose rows are copied when a definition is initialized.
  const PDFW_CID_Width* widths;
};

const CidFont kSimSun{"SimSun", 859, -140, 683, {0, -140, 996, 855}, 7, SIMSUN_W_ARRAY};
const CidFont kSimHei{"SimHei", 859, -140, 769, {0, -140, 996, 855}, 5, SIMHEI_W_ARRAY};
const CidFont kMingLiU{"MingLiU", 800, -199, 769, {0, -199, 1000, 800}, 7, MING_LIU_W_ARRAY};
const CidFont kMSGothic{"MS-Gothic", 859, -140, 769, {0, -136, 1000, 859}, 5, MS_Gothic_W_ARRAY};
const CidFont kMSPGothic{"MS-PGothic", 859, -140, 679, {-121, -136, 996, 859}, 4, MS_PGothic_W_ARRAY};
const CidFont kMSMincho{"MS-Mincho", 859, -140, 769, {0, -136, 1000, 859}, 7, MS_Mincho_W_ARRAY};
const CidFont kMSPMincho{"MS-PMincho", 859, -140, 679, {-82, -136, 996, 859}, 6, MS_PMincho_W_ARRAY};
const CidFont kDotumChe{"DotumChe", 858, -141, 679, {0, -150, 1000, 863}, 5, DotumChe_W_ARRAY};
const CidFont kDotum{"Dotum", 858, -141, 679, {0, -150, 1000, 863}, 4, Dotum_W_ARRAY};
const CidFont kBatangChe{"BatangChe", 858, -141, 769, {0, -154, 1000, 861}, 7, BatangChe_W_ARRAY};
const CidFont kBatang{"Batang", 858, -141, 679, {0, -154, 1000, 861}, 6, Batang_W_ARRAY};

// A failed append takes back the rows it had added, so that the definition
// stays as it was made and a later lookup can try again.
PDFW_STATUS InitFrom(PDFW_FontDef def, const CidFont& font) {
  // Every metric is assigned afresh, including those a style alters, so running this again does
  // not build on an earlier result.
  def->ascent = font.ascent;
  def->descent = font.descent;
  def->cap_height = font.capHeight;
  def->font_bbox = font.box;
  def->flags = font.flags;
  def->italic_angle = 0;
  def->stemv = kStemV;
  const PDFW_STATUS ret = PDFW_CIDFontDef_AddWidth(def, font.widths);
  if (ret != PDFW_OK) {
    // The items were allocated one by one and must be freed before the list is cleared, as their
    // addresses are lost with it. The list itself is kept, since the next try appends to it.
    auto attr = static_cast<PDFW_CIDFontDefAttr>(def->attr);
    for (PDFW_UINT i = 0; i < attr->widths->count; ++i)
      PDFW_FreeMem(def->mmgr, PDFW_List_ItemAt(attr->widths, i));
    PDFW_List_Clear(attr->widths);
    return ret;
  }
  // Type and valid flag are set last, so a definition whose widths failed never looks ready.
  def->type = PDFW_FONTDEF_TYPE_CID;
  def->valid = PDFW_TRUE;
  return PDFW_OK;
}

// The style is applied on top of freshly copied metrics. A bold italic SimSun therefore ends with
// a stem of 156 and an angle of -11, however often initialization was tried.
PDFW_STATUS InitStyled(PDFW_FontDef def, const CidFont& font, PDFW_BOOL bold, PDFW_BOOL italic) {
  const PDFW_STATUS ret = InitFrom(def, font);
  return ret == PDFW_OK ? PDFW_CIDFontDef_ChangeStyle(def, bold, italic) : ret;
}

struct Registration {
  const CidFont* font;
  // In the order regular, bold, italic, bold italic, which must agree with the name suffixes in
  // RegisterAll.
  PDFW_FontDef_InitFunc init[4];
};

// Registers four definitions for each row, such as "SimSun", "SimSun,Bold", "SimSun,Italic" and
// "SimSun,BoldItalic". It stops at the first failure, and what was registered before that is not
// taken back.
PDFW_STATUS RegisterAll(PDFW_Doc pdf, const Registration* rows, std::size_t count) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  static const char* const kStyles[4] = {"", ",Bold", ",Italic", ",BoldItalic"};
  for (std::size_t i = 0; i < count; ++i)
    for (int style = 0; style < 4; ++style) {
      // The string lives for one pass of the loop. That is enough, because the definition copies
      // the name into its own buffer.
      const std::string name = std::string(rows[i].font->name) + kStyles[style];
      // No metrics or widths are loaded at this point, so a document pays only for the fonts it
      // goes on to use.
      const PDFW_STATUS ret =
          PDFW_Doc_RegisterFontDef(pdf, PDFW_CIDFontDef_New(pdf->mmgr, name.c_str(), rows[i].init[style]));
      if (ret != PDFW_OK)
        return ret;
    }
  return PDFW_OK;
}

}  // namespace

// An init function receives the definition and nothing else, so it cannot be told which font or
// style is wanted. Each pair therefore needs a function of its own, and this macro writes the four
// for one font.
#define PDFW_CID_FONT_INITS(Id, font)                                                                    \
  PDFW_STATUS Id##_Init(PDFW_FontDef def) { return InitFrom(def, font); }                               \
  PDFW_STATUS Id##_Bold_Init(PDFW_FontDef def) { return InitStyled(def, font, PDFW_TRUE, PDFW_FALSE); } \
  PDFW_STATUS Id##_Italic_Init(PDFW_FontDef def) { return InitStyled(def, font, PDFW_FALSE, PDFW_TRUE); } \
  PDFW_STATUS Id##_BoldItalic_Init(PDFW_FontDef def) { return InitStyled(def, font, PDFW_TRUE, PDFW_TRUE); }

// The first argument has to be a valid identifier, as it becomes the start of the function names.
// The name seen by the document comes from the font record, which is how MS_Gothic here is
// registered as "MS-Gothic".
PDFW_CID_FONT_INITS(SimSun, kSimSun)
PDFW_CID_FONT_INITS(SimHei, kSimHei)
PDFW_CID_FONT_INITS(MingLiU, kMingLiU)
PDFW_CID_FONT_INITS(MS_Gothic, kMSGothic)
PDFW_CID_FONT_INITS(MS_PGothic, kMSPGothic)
PDFW_CID_FONT_INITS(MS_Mincho, kMSMincho)
PDFW_CID_FONT_INITS(MS_PMincho, kMSPMincho)
PDFW_CID_FONT_INITS(DotumChe, kDotumChe)
PDFW_CID_FONT_INITS(Dotum, kDotum)
PDFW_CID_FONT_INITS(BatangChe, kBatangChe)
PDFW_CID_FONT_INITS(Batang, kBatang)

#undef PDFW_CID_FONT_INITS

#define PDFW_CID_FONT_ROW(Id, font) \
  { &font, { Id##_Init, Id##_Bold_Init, Id##_Italic_Init, Id##_BoldItalic_Init } }

PDFW_STATUS PDFW_UseCNSFonts(PDFW_Doc pdf) {
  // Two fonts in four styles make eight definitions.
  static const Registration kRows[] = {PDFW_CID_FONT_ROW(SimSun, kSimSun), PDFW_CID_FONT_ROW(SimHei, kSimHei)};
  return RegisterAll(pdf, kRows, sizeof(kRows) / sizeof(kRows[0]));
}

PDFW_STATUS PDFW_UseCNTFonts(PDFW_Doc pdf) {
  static const Registration kRows[] = {PDFW_CID_FONT_ROW(MingLiU, kMingLiU)};
  return RegisterAll(pdf, kRows, sizeof(kRows) / sizeof(kRows[0]));
}

PDFW_STATUS PDFW_UseJPFonts(PDFW_Doc pdf) {
  // Sixteen definitions. A fixed-width face and its proportional partner are separate rows, as
  // their widths and boxes differ.
  static const Registration kRows[] = {
      PDFW_CID_FONT_ROW(MS_Gothic, kMSGothic), PDFW_CID_FONT_ROW(MS_PGothic, kMSPGothic),
      PDFW_CID_FONT_ROW(MS_Mincho, kMSMincho), PDFW_CID_FONT_ROW(MS_PMincho, kMSPMincho)};
  return RegisterAll(pdf, kRows, sizeof(kRows) / sizeof(kRows[0]));
}

PDFW_STATUS PDFW_UseKRFonts(PDFW_Doc pdf) {
  static const Registration kRows[] = {
      PDFW_CID_FONT_ROW(DotumChe, kDotumChe), PDFW_CID_FONT_ROW(Dotum, kDotum),
      PDFW_CID_FONT_ROW(BatangChe, kBatangChe), PDFW_CID_FONT_ROW(Batang, kBatang)};
  return RegisterAll(pdf, kRows, sizeof(kRows) / sizeof(kRows[0]));
}

#undef PDFW_CID_FONT_ROW
