// The text output store's fonts and strings: typeface or SHX file, SHX
// substitutes found once per import run, item styles, and the slicing of
// long texts into pieces that fit one Tarven item.
#include "ACADRead/Rdxfutil.h"

#include "ACADRead/TextConversions.h"
#include "ImpHostAppServicesWraper.h"
#include "ImpParam.h"
#include "LibFunc/LibFunk.h"

#include <tarven/ApiCore.h>

#include <gmk/Math.h>

#include <cwctype>

namespace {

// Text fields of an item hold 255 characters, the terminator among them.
constexpr std::size_t kFieldLength = 254;
constexpr std::size_t kOnePiece = 128;
constexpr std::size_t kPiece = 127;
// A full piece ends before an "@" from here on.
constexpr std::size_t kSymbolGuard = 122;
constexpr std::size_t kTtfBuffer = 260;
constexpr const wchar_t* kShx = L".shx";

std::wstring lowered(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    c = wchar_t(std::towlower(wint_t(c)));
  return out;
}

std::wstring bounded(const std::wstring& text) { return text.substr(0, kFieldLength); }

bool isControl(wchar_t c) {
  return c == L'@' || c == L'$' || c == L'^' || c == L'~' || c == L'&' || c == L'#';
}

// The length of the unit that starts at i: a doubled control character, a
// special-symbol code "@" digits "~", its closing form "@$", or one character.
std::size_t unitLength(const std::wstring& text, std::size_t i) {
  const wchar_t c = text[i];
  if (i + 1 >= text.size() || !isControl(c))
    return 1;
  // Doubling is tested before the codes, so "@@" is one unit of two and its second "@" cannot
  // begin a code.
  if (text[i + 1] == c)
    return 2;
  if (c != L'@')
    return 1;
  if (text[i + 1] == L'$')
    return 2;
  // For "@12~" at i = 0, j stops at 3 and the length is 4. Without the digits or the "~" the "@"
  // is a unit of its own.
  std::size_t j = i + 1;
  while (j < text.size() && std::iswdigit(wint_t(text[j])))
    ++j;
  if (j > i + 1 && j < text.size() && text[j] == L'~')
    return j - i + 1;
  return 1;
}

// The search goes on behind the inserted text, so a replacement is never scanned again; from must
// not be empty.
void replaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
  for (std::size_t pos = text.find(from); pos != std::wstring::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

}  // namespace

// ------------------------------------------------------------ file names

void nsFileNaming::AddSHXExtension(std::wstring& name) {
  if (!name.empty() && lowered(name).find(kShx) == std::wstring::npos)
    name += kShx;
}

void nsFileNaming::MakeFileNameOnly(std::wstring& name) {
  // A slash counts only when there is no backslash: "a/b\c.shx" gives "c.shx", but "a\b/c.shx"
  // gives "b/c.shx". A name that ends in the separator used becomes empty.
  std::size_t cut = name.rfind(L'\\');
  if (cut == std::wstring::npos)
    cut = name.rfind(L'/');
  if (cut != std::wstring::npos)
    name.erase(0, cut + 1);
}

// ------------------------------------------------------------ fonts

void RU_StorePrimitive::GetFont(const QVTtfDescriptor& descriptor, std::wstring& font, bool& bTTF) {
  bTTF = GetFont(descriptor.typeface.c_str(), descriptor.fileName.c_str(), font, true);
}

bool RU_StorePrimitive::GetFont(const std::wstring& typeface, const std::wstring& fileName, std::wstring& font,
                                bool addExt) {
  const bool useTypeface = !typeface.empty();
  font = useTypeface ? typeface : fileName;
  if (!useTypeface && addExt)
    nsFileNaming::AddSHXExtension(font);
  nsFileNaming::MakeFileNameOnly(font);
  return useTypeface;
}

bool RU_StorePrimitive::SHXtoTTFCast(const std::wstring& shxName, std::wstring& substitute) {
  std::wstring name = shxName;
  // The folders go first because AddSHXExtension looks for ".shx" anywhere in the name: a folder
  // called "x.shx" would keep the file from getting its extension.
  nsFileNaming::MakeFileNameOnly(name);
  nsFileNaming::AddSHXExtension(name);
  // A mapped SHX font keeps its name: the table re-maps its characters.
  if (nsTFN::TFNManager::GetTFNManager()->HasMap(name)) {
    substitute = name;
    return true;
  }
  return FindSubstituteForSHX(OdString(name.c_str()), substitute);
}

bool RU_StorePrimitive::FindSubstituteForSHX(const OdString& shxName, std::wstring& substitute) {
  // An empty entry is a remembered failure, so a font without a substitute is not looked up again.
  // On every false return substitute is left as the caller passed it.
  if (const auto found = m_fontMap.find(shxName); found != m_fontMap.end()) {
    if (found->second.empty())
      return false;
    substitute = found->second;
    return true;
  }
  // Missing settings, or a name without ".shx", return false with no entry in the map, so the next
  // call tries again.
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings)
    return false;
  std::wstring base = lowered(shxName.c_str());
  const std::size_t shx = base.find(kShx);
  if (shx == std::wstring::npos)
    return false;
  base.erase(shx, std::wcslen(kShx));
  wchar_t buffer[kTtfBuffer] = {};
  settings->GetImpServiceWraper().GetTtfFileNameByDescriptor(buffer, base.c_str(), kTtfBuffer);
  // The buffer only tells whether a TrueType file was found. What is cached and returned is the
  // lowered name without its extension: "Romans.shx" gives "romans".
  if (buffer[0] == L'\0') {
    m_fontMap[shxName] = std::wstring();
    return false;
  }
  substitute = base;
  m_fontMap[shxName] = base;
  return true;
}

namespace {

std::wstring documentDefaultFont() {
  GrDocOpt* options = GrDocOpt::DocOrPrjOpt();
  return options ? options->GetDefaultFont() : std::wstring();
}

}  // namespace

void RU_StorePrimitive::FindSubstitute(const std::wstring& font, std::wstring& substitute) {
  substitute = font;
  // A font with a map of its own needs no substitute, so neither the cache nor the document
  // default is consulted.
  if (nsTFN::TFNManager::GetTFNManager()->GetMap(substitute))
    return;
  std::wstring found;
  // The call in this condition also fills found, which the next branch relies on. A font without
  // ".shx" enters neither branch.
  if (font.find(kShx) != std::wstring::npos && !FindSubstituteForSHX(OdString(font.c_str()), found))
    substitute = documentDefaultFont();
  else if (font.find(kShx) != std::wstring::npos)
    substitute = found;
}

// Fills the item's height, width, colour, flags and font name from one of two sources: the Tarven
// text style when texts are cast to it, else the drawing's style scaled by the import factors.
// True means the font came from a typeface or an SHX substitute.
bool RU_StorePrimitive::InitTTextStyle(int systemTxtStyleNumb, TextItemProp& item, double textHeight,
                                       const OdGiTextStyle& style, uint32_t color) {
  if (m_bTarvenTextCast) {
    if (tvapi::ITextStylePtr tarvenStyle = LibFunc::GetTextStyle(systemTxtStyleNumb)) {
      if (tvapi::ITextFontPtr font = tarvenStyle->GetFont()) {
        item.m_height = font->GetHeight();
        item.m_ksu = font->GetWidthFactor();
        item.m_flags.m_italic = font->GetItalic();
        item.m_flags.m_bold = font->GetBold();
        item.m_flags.m_underLine = font->GetUnderline();
        item.m_color = font->GetColor();
        item.m_fontName = bounded(font->GetName());
      }
    }
    // The cast returns false even when the style filled the item, so false does not mean the item
    // is unset; without a style or font the item stays as it was.
    return false;
  }
  item.m_height = textHeight * koefTextHeightDxfForRead;
  if (libtool)
    libtool->ScaleWLT(item.m_height, false);
  item.m_ksu = style.xScale() * narrowDxfForRead;
  // A missing width scale must not give text of no width. With a factor of 0.9, a scale of 0.8
  // gives 0.72, while a scale of 0 gives 0.9.
  if (item.m_ksu < 1e-5)
    item.m_ksu = narrowDxfForRead;
  item.m_color = color;
  const bool oblique = style.obliquingAngle() > Math::lengthEpsilon;
  item.m_flags.m_italic = oblique;
  const QVTtfDescriptor descriptor = style.ttfdescriptor();
  std::wstring name;
  bool trueType = false;
  GetFont(descriptor, name, trueType);
  if (trueType) {
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    style.font(typeface, bold, italic, charset, pitch);
    item.m_flags.m_italic = italic || oblique;
    item.m_flags.m_bold = bold;
    item.m_fontName = bounded(name.empty() ? std::wstring(descriptor.fileName.c_str()) : name);
    return true;
  }
  std::wstring substitute;
  const bool found = SHXtoTTFCast(name, substitute);
  // When no substitute is found the item still gets the document's default font, which is empty
  // when there are no document options; the false result tells the caller.
  item.m_fontName = bounded(found ? substitute : documentDefaultFont());
  return found;
}

// ------------------------------------------------------------ strings

bool RU_StorePrimitive::HasOnlySpaces(const wchar_t* text) {
  // Null and empty texts give false here, which is why IsDegeneratedText tests for them itself.
  if (!text || !*text)
    return false;
  for (; *text; ++text)
    if (*text != L' ')
      return false;
  return true;
}

bool RU_StorePrimitive::IsDegeneratedText(const wchar_t* text) {
  return !text || !*text || HasOnlySpaces(text) || std::wcscmp(text, L"%%") == 0;
}

// Not the opposite of IsDegeneratedText: an empty text or one of spaces is both degenerated and
// visible here.
bool RU_StorePrimitive::IsVisibleText(const wchar_t* text) { return text && std::wcscmp(text, L"%%") != 0; }

// Appends to pieces without clearing them, and an empty text adds one empty piece. 300 plain
// characters are cut into 127, 127 and 46.
bool RU_StorePrimitive::Slice(const std::wstring& source, std::vector<std::wstring>& pieces) {
  // Anything from the first null character on is dropped.
  const std::wstring text = source.substr(0, source.find(L'\0'));
  if (text.size() <= kOnePiece) {
    pieces.push_back(text);
    return true;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    if (text.size() - start <= kPiece) {
      pieces.push_back(text.substr(start));
      break;
    }
    // Cuts fall between units only; a full piece ends before the first unit
    // that starts with "@" in its last positions.
    std::size_t end = start, guarded = std::wstring::npos;
    while (end < text.size()) {
      const std::size_t length = unitLength(text, end);
      // A unit that would pass the limit moves whole to the next piece: with "@@" at offset 126
      // the piece ends at 126 characters.
      if (end + length - start > kPiece)
        break;
      // Only the first such "@" counts: with one at offset 123 and another at 125, the piece ends
      // at 123 characters.
      if (guarded == std::wstring::npos && end - start >= kSymbolGuard && text[end] == L'@')
        guarded = end;
      end += length;
    }
    if (guarded != std::wstring::npos && guarded > start)
      end = guarded;
    // A single unit longer than a piece, such as "@" with 130 digits and "~", leaves end at start.
    // It is cut by length, as otherwise the loop would never advance.
    if (end == start)
      end = start + std::min(kPiece, text.size() - start);
    pieces.push_back(text.substr(start, end - start));
    start = end;
  }
  return true;
}

bool RU_StorePrimitive::Slice(const OdString& text, std::vector<std::wstring>& pieces) {
  return Slice(std::wstring(text.c_str()), pieces);
}

// Undoes CodeDCP: "%#c10" becomes "%%c10" again. Upper and lower case are handled apart, so the
// letter keeps its case.
void RU_StorePrimitive::DecodeDCP(std::wstring& text) {
  replaceAll(text, L"%#C", L"%%C");
  replaceAll(text, L"%#c", L"%%c");
}

// Only the second "%" changes, so the text keeps its length and positions in it stay valid.
void RU_StorePrimitive::CodeDCP(std::wstring& text) {
  replaceAll(text, L"%%C", L"%#C");
  replaceAll(text, L"%%c", L"%#c");
}
