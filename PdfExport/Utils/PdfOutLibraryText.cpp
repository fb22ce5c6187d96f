// Text output: one character a text object, in TrueType fonts found by name
// through fontconfig and loaded once per document, with synthesized italic
// and bold for faces that lack them.
#include "Utils/PdfInitStruct.h"
#include "Utils/PdfOutLibraryPDFW.h"
#include "Utils/PdfStrings.h"

#include <QV/Logger/FileName.h>
#include <tarven/SysVars.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

constexpr const char* kUtf8Encoder = "Modern-UTF8-H";
constexpr const char* kUtf16Encoder = "Modern-UTF16-H";
// The largest text size the writer takes.
constexpr double kMaxFontSize = 300;
// The slant of a synthesized italic: x grows by this times y (about 20°).
constexpr double kItalicSlant = 0.364;

bool equalNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

std::wstring trimmed(const std::wstring& text, bool anyWhiteSpace) {
  auto blank = [anyWhiteSpace](wchar_t c) {
    return anyWhiteSpace ? std::iswspace(static_cast<wint_t>(c)) != 0 : c == L' ';
  };
  std::size_t b = 0, e = text.size();
  while (b < e && blank(text[b]))
    ++b;
  while (e > b && blank(text[e - 1]))
    --e;
  return text.substr(b, e - b);
}

// The installed font file whose family contains `name`, closest first.
std::string FindInstalledFontFile(const std::string& name) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config)
    return {};
  std::string file;
  if (FcPattern* pattern = FcPatternCreate()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
      for (int i = 0; i < fonts->nfont && file.empty(); ++i) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
            !std::strstr(reinterpret_cast<const char*>(family), name.c_str()))
          continue;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
          file = reinterpret_cast<const char*>(path);
      }
      FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return file;
}

// Loading the font configuration costs tens of milliseconds, and a drawing
// asks for its few fonts once per text: answers, misses included, are kept
// per configuration file (the installed fonts do not change under an export).
bool GetFontFile(const std::wstring& lpszFontName, std::wstring& strFontFile, int& /*index*/) {
  static std::mutex guard;
  static std::map<std::pair<std::string, std::string>, std::string> known;
  const std::string name = PdfStrings::ToUtf8(trimmed(lpszFontName, true));
  const char* configFile = std::getenv("FONTCONFIG_FILE");
  const auto key = std::make_pair(std::string(configFile ? configFile : ""), name);
  std::string file;
  {
    std::lock_guard<std::mutex> lock(guard);
    auto found = known.find(key);
    if (found == known.end())
      found = known.emplace(key, FindInstalledFontFile(name)).first;
    file = found->second;
  }
  strFontFile = QVFileName::toWide(file);
  return !strFontFile.empty();
}

// The family of an installed font that has the character, for a character
// that neither the text's fonts nor the built-in fallback can show; empty
// when none has it. Kept per block of 256 characters and configuration.
std::wstring FamilyWithCharacter(char32_t uc) {
  static std::mutex guard;
  static std::map<std::pair<std::string, char32_t>, std::string> known;
  const char* configFile = std::getenv("FONTCONFIG_FILE");
  const auto key = std::make_pair(std::string(configFile ? configFile : ""), uc >> 8);
  std::lock_guard<std::mutex> lock(guard);
  auto found = known.find(key);
  if (found == known.end()) {
    std::string family;
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
      FcPattern* pattern = FcPatternCreate();
      FcCharSet* wanted = FcCharSetCreate();
      if (pattern && wanted && FcCharSetAddChar(wanted, FcChar32(uc))) {
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
          for (int i = 0; i < fonts->nfont && family.empty(); ++i) {
            FcCharSet* has = nullptr;
            FcChar8* name = nullptr;
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
                FcCharSetHasChar(has, FcChar32(uc)) &&
                FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
              family = reinterpret_cast<const char*>(name);
          }
          FcFontSetDestroy(fonts);
        }
      }
      if (wanted)
        FcCharSetDestroy(wanted);
      if (pattern)
        FcPatternDestroy(pattern);
      FcConfigDestroy(config);
    }
    found = known.emplace(key, family).first;
  }
  return PdfStrings::FromUtf8(found->second);
}

bool isCollection(const std::wstring& path) {
  return path.size() > 4 && equalNoCase(path.substr(path.size() - 4), L".ttc");
}

PDFW_CharEnc charEncOf(const char* encoder) {
  static const char* const kUtf8[] = {"Modern-UTF8-H", "Ancient-UTF8-H"};
  static const char* const kWide[] = {"Modern-UTF16-H", "Ancient-UTF16-H", "Modern-UTF32-H",
                                      "Modern-UCS2LE-H", "Modern-UTF32LE-H"};
  for (const char* e : kUtf8)
    if (std::strcmp(e, encoder) == 0)
      return PDFW_CHARENC_UTF8;
  for (const char* e : kWide)
    if (std::strcmp(e, encoder) == 0)
      return PDFW_CHARENC_WCHAR_T;
  return PDFW_CHARENC_UNSUPPORTED;
}

// Row-vector 2 × 2 products: `a` acts first.
struct Lin {
  double a, b, c, d;
};
Lin operator*(const Lin& x, const Lin& y) {
  return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c,
          x.c * y.b + x.d * y.d};
}

}  // namespace

namespace PdfOutDetail {

// The code point to write for `uc` in the font `fontName`; a character-set
// suffix (" CYR", " CE", ...) is cut from the name, which is the caller's
// own copy.
char32_t ConvertCharFromUnicode(std::wstring& fontName, char32_t uc) {
  const std::size_t space = fontName.rfind(L' ');
  if (space != std::wstring::npos && space + 1 < fontName.size()) {
    std::wstring suffix = trimmed(fontName.substr(space + 1), false);
    for (wchar_t& c : suffix)
      if (static_cast<uint32_t>(c) <= 255)
        c = static_cast<wchar_t>(std::toupper(static_cast<int>(c)));
    if (suffix == L"BALTIC" || suffix == L"CE" || suffix == L"GREEK" || suffix == L"CYR" ||
        suffix == L"TUR")
      fontName.resize(space);
  }
  const bool privateRange = ((uc >> 8) & 0xFF) == 0xF0;
  if (fontName.find(L"Symbol type") != std::wstring::npos) {
    if (uc < 128)
      return uc;
    if (privateRange)
      return uc & 0xFF;
    if (uc >= 0x400 && uc <= 0x44F)
      return uc - 848;
    return uc;
  }
  static const wchar_t* const kGost[] = {L"GOST type A", L"GOST type B", L"GOST type AU",
                                         L"GOST type BU"};
  const bool gost = std::any_of(std::begin(kGost), std::end(kGost),
                                [&](const wchar_t* g) { return equalNoCase(fontName, g); });
  if (!gost && privateRange)
    return uc & 0xFF;
  return uc;
}

}  // namespace PdfOutDetail

using PdfOutDetail::ConvertCharFromUnicode;

bool PdfOutLibraryPDFW::OutText(const wchar_t* fontName, const wchar_t* nameReal,
                                const wchar_t* pFaceName, double fontHeight, bool italic,
                                bool bold, double fontWidth, bool embed, GkMatrix& m1,
                                const wchar_t* str, int /*count*/) {
  if (!str || !page)
    return false;
  if (prescaler > 1) {
    m1.Set(2, 0, m1.Get(2, 0) / prescaler);
    m1.Set(2, 1, m1.Get(2, 1) / prescaler);
    fontHeight /= prescaler;
  }
  const char32_t uc = static_cast<char32_t>(str[0]);
  // A surrogate or a code beyond Unicode has no glyph: nothing to draw.
  if (PdfStrings::EncodeUtf8(uc).empty())
    return true;
  // PDF/A takes embedded fonts only; the built-in fonts are never embedded.
  const bool pdfa = ClaimedPdfA() != PDFW_PDFA_NO;

  PDFW_Font font = nullptr;
  std::string bytes;
  double cap = 0;
  if (fontName && std::wcscmp(fontName, L"Symbol") == 0) {
    if (pdfa)
      return false;
    font = PDFW_GetFont(pdf, "Symbol", nullptr);
    if (!font)
      return false;
    std::wstring name = fontName;
    const char32_t b = ConvertCharFromUnicode(name, uc);
    if (b > 0xFF)
      return true;
    bytes.assign(1, static_cast<char>(b));
    cap = 700;
  } else {
    const char* encoder = nullptr;
    for (const wchar_t* candidate : {fontName, nameReal, pFaceName}) {
      if (!candidate || !*candidate)
        continue;
      std::wstring name = candidate;
      const char32_t b = ConvertCharFromUnicode(name, uc);
      font = FindFont(name, italic, bold, kUtf8Encoder, embed);
      if (font) {
        bytes = PdfStrings::EncodeUtf8(b);
        encoder = kUtf8Encoder;
        break;
      }
    }
    PDFW_BYTE c = 0;
    const char* page8 = nullptr;
    const bool helvetica =
        uc <= 0xFFFF && ConvertFromUnicodeByPdfwTables(static_cast<PDFW_UNICODE>(uc), &c, &page8);
    if (!font && (!helvetica || pdfa)) {
      // A character the fallback cannot take (a Chinese one, in a drawing
      // whose fonts are not installed) is shown in a font that has it
      // rather than left out.
      // Its codes in UTF-16: readers take codes of at most two bytes in a
      // font's character map, and UTF-8 gives three to most of these. The
      // text goes to the writer as UTF-32LE, one unit and a zero unit.
      const std::wstring family = FamilyWithCharacter(uc);
      if (!family.empty() && (font = FindFont(family, italic, bold, kUtf16Encoder, embed))) {
        bytes.assign(8, '\0');
        for (int i = 0; i < 4; ++i)
          bytes[std::size_t(i)] = static_cast<char>((uc >> (8 * i)) & 0xFF);
        encoder = kUtf16Encoder;
      }
    }
    if (!font) {
      if (pdfa)
        return false;
      // Helvetica reads single bytes: the character's byte in the code page
      // that has it, or nothing.
      if (!helvetica)
        return true;
      font = PDFW_GetFont(pdf, "Helvetica", page8);
      if (!font)
        return false;
      bytes.assign(1, static_cast<char>(c));
      encoder = page8;
    }
    if (const PDFW_CharEnc charenc = charEncOf(encoder))
      PDFW_Font_SetCharacterEncoding(font, charenc);
    cap = PDFW_Font_GetCapHeight(font);
    if (cap < 0.01)
      cap = PDFW_Font_GetAscent(font) + PDFW_Font_GetDescent(font);
  }
  // A font without usable heights takes its em as the cap height; one whose
  // size would pass the writer's limit keeps the limit and makes up the rest
  // in the text matrix.
  if (!(cap > 0))
    cap = 1000;
  double size = 1000 / cap;
  double sizeFactor = 1;
  if (size > kMaxFontSize) {
    sizeFactor = size / kMaxFontSize;
    size = kMaxFontSize;
  }
  PDFW_Page_SetFontAndSize(page, font, static_cast<PDFW_REAL>(size));
  const char* writerName = PDFW_Font_GetFontName(font);
  const bool synthItalic = italic && !(writerName && std::strstr(writerName, "Italic"));
  const bool synthBold = bold && !(writerName && std::strstr(writerName, "Bold"));
  return PutChar(bytes.c_str(), m1, fontHeight, synthItalic, synthBold, fontWidth, sizeFactor);
}

PDFW_Font PdfOutLibraryPDFW::FindFont(const std::wstring& fontName, bool italic, bool bold,
                                      const char* encoderName, bool embed) {
  for (const auto& record : cachedFonts) {
    if (record->m_italic == italic && record->m_bold == bold &&
        equalNoCase(record->m_fontName, fontName) && record->encoderName &&
        std::strcmp(record->encoderName, encoderName) == 0) {
      if (record->pdfwFont)
        return record->pdfwFont;
      break;
    }
  }
  const char* name = FindFontFileName(fontName, italic, bold, embed);
  if (!name)
    return nullptr;
  PDFW_Font font = PDFW_GetFont(pdf, name, encoderName);
  auto record = std::make_unique<PfdFontDescr>();
  record->m_fontName = fontName;
  record->m_italic = italic;
  record->m_bold = bold;
  record->pdfwFont = font;
  record->encoderName = encoderName;
  cachedFonts.push_back(std::move(record));
  return font;
}

const char* PdfOutLibraryPDFW::FindFontFileName(const std::wstring& fontName, bool italic,
                                                bool bold, bool embed) {
  std::wstring base = fontName;
  if (!base.empty() && base[0] == L'@')
    base.erase(0, 1);
  std::wstring styled = base;
  if (bold)
    styled += L" Bold";
  if (italic)
    styled += L" Italic";
  for (const auto& record : loadedFonts)
    if (equalNoCase(record->fontName, styled))
      return record->pdfwFontName;

  std::wstring path;
  int index = -1;
  bool found = false;
  for (const std::wstring& candidate :
       {styled, base + L" Regular", base + L" \u041E\u0431\u044B\u0447\u043D\u044B\u0439", base})
    if ((found = GetFontFile(candidate, path, index)))
      break;
  if (!found)
    return nullptr;

  for (const auto& record : loadedFonts) {
    if (record->fontIndex == -1 && equalNoCase(record->fontFile, path)) {
      const char* name = record->pdfwFontName;
      loadedFonts.push_back(std::make_unique<PdfLoadedFontDescr>(
          PdfLoadedFontDescr{styled, name, path, -1}));
      return name;
    }
  }

  const bool pdfa = ClaimedPdfA() != PDFW_PDFA_NO;
  const std::string file = QVFileName::toPath(path).native();
  const char* name = nullptr;
  // A collection gives its first font.
  const bool collection = isCollection(path);
  const auto load = [&](PDFW_INT32 options) {
    return collection ? PDFW_LoadTTFontFromFile2(pdf, file.c_str(), 0, options)
                      : PDFW_LoadTTFontFromFile(pdf, file.c_str(), options);
  };
  try {
    name = load(embed || pdfa ? PDFW_TTF_EMBEDDING : 0);
  } catch (const std::exception&) {
    const bool forbidden = PDFW_GetError(pdf) == PDFW_ERR_EMBEDDING_FORBIDDEN;
    recover();
    // A font whose licence forbids embedding is used unembedded, except in
    // PDF/A, which takes none such.
    if (!forbidden || pdfa)
      return nullptr;
    try {
      name = load(0);
    } catch (const std::exception&) {
      recover();
      return nullptr;
    }
  }
  if (!name)
    return nullptr;
  loadedFonts.push_back(
      std::make_unique<PdfLoadedFontDescr>(PdfLoadedFontDescr{styled, name, path, -1}));
  return name;
}

bool PdfOutLibraryPDFW::PutChar(const char* text, const GkMatrix& m1, double fontHeight,
                                bool italic, bool bold, double fontWidth, double sizeFactor) {
  const double x0 = m1.Get(2, 0), y0 = m1.Get(2, 1);
  if (!std::isfinite(x0) || !std::isfinite(y0))
    return true;
  double t = fontHeight * SyVariables::GetVars().pixelsPerMmY;
  if (fontHeight > 0.5)
    t = std::round(t);
  t *= sizeFactor;
  Lin glyph{1, 0, 0, 1};
  if (italic)
    glyph = glyph * Lin{1, 0, kItalicSlant, 1};
  if (std::fabs(static_cast<float>(fontWidth) - 1.0f) > 0.01f)
    glyph = glyph * Lin{fontWidth, 0, 0, 1};
  glyph = glyph * Lin{1, 0, 0, -1} * Lin{t, 0, 0, t} *
          Lin{m1.Get(0, 0), m1.Get(0, 1), m1.Get(1, 0), m1.Get(1, 1)};
  try {
    PDFW_Page_BeginText(page);
    if (bold) {
      if (PDFW_Page_GetTextRenderingMode(page) != PDFW_FILL_THEN_STROKE)
        PDFW_Page_SetTextRenderingMode(page, PDFW_FILL_THEN_STROKE);
      const float w = static_cast<float>(fontHeight * 0.4 *
                                         PdfExportUtils::Data::PdfInitStruct::GetData().extScale /
                                         std::max(prescaler, 1));
      if (std::fabs(w - PDFW_Page_GetLineWidth(page)) > 0.01f)
        PDFW_Page_SetLineWidth(page, w);
    } else if (PDFW_Page_GetTextRenderingMode(page) != PDFW_FILL) {
      PDFW_Page_SetTextRenderingMode(page, PDFW_FILL);
    }
    PDFW_Page_SetTextMatrix(page, static_cast<float>(glyph.a), static_cast<float>(glyph.b),
                            static_cast<float>(glyph.c), static_cast<float>(glyph.d),
                            static_cast<float>(x0), static_cast<float>(y0));
    PDFW_Page_ShowText(page, text);
    PDFW_Page_EndText(page);
  } catch (const std::exception&) {
    recover();
    try {
      if (PDFW_Page_GetGMode(page) == PDFW_GMODE_TEXT_OBJECT)
        PDFW_Page_EndText(page);
    } catch (const std::exception&) {
      recover();
    }
    return false;
  }
  return true;
}
