/*
 * Reads and writes two-byte text files, and re-maps drawing text to other fonts by tables loaded
 * from such files. The facet turns bytes into wide characters for CTFN::Load, which reads a
 * table's heading and leaves each further line to Symbol::Load. TFNManager holds the loaded
 * tables; Proc picks one by font name, replaces the text character by character and starts a new
 * item where the style changes. Text without a table stays whole, and its font is checked against
 * Tarven's list instead. The manager, that font list and the set of fonts not found are shared by
 * the whole process. Tables must be loaded and m_dwgCodePage set before Proc is called.
 */
#include "ACADRead/TextConversions.h"

#include "ACADApp/ModuleInstance.h"
#include "ACADRead/LUtils.h"
#include "ACADRead/ifc/ITuning.h"
#include "ImpParam.h"
#include "LibFunc/ClassicNumbers.h"
#include "LibFunc/LibFunk.h"

#include <QV/Logger/FileName.h>
#include <QV/Wrapper/OdCharMapper.h>

#include <tarven/DrawTool.h>
#include <tarven/Files.h>
#include <tarven/MessageBox.h>
#include <tarven/Resources.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <utility>
#include <vector>

namespace depr_Facets {

UCS2cvt::result UCS2cvt::do_out(state_type&, const intern_type* from, const intern_type* fromEnd,
                                const intern_type*& fromNext, extern_type* to, extern_type* toEnd,
                                extern_type*& toNext) const {
  // Both bytes must fit before a character is taken, so no half character is written. With one
  // byte of room left the answer is partial, and the stream calls again with a fresh buffer.
  while (from < fromEnd && toEnd - to >= 2) {
    const auto code = static_cast<uint32_t>(*from++);
    *to++ = static_cast<extern_type>(code & 0xFF);
    *to++ = static_cast<extern_type>((code >> 8) & 0xFF);
  }
  fromNext = from;
  toNext = to;
  return from == fromEnd ? ok : partial;
}

UCS2cvt::result UCS2cvt::do_in(state_type&, const extern_type* from, const extern_type* fromEnd,
                               const extern_type*& fromNext, intern_type* to, intern_type* toEnd,
                               intern_type*& toNext) const {
  // An odd last byte is left unread and reported as partial, to be joined with the byte that
  // follows in the next buffer. Surrogate pairs are not combined: each half becomes a wchar_t of
  // its own.
  while (fromEnd - from >= 2 && to < toEnd) {
    const unsigned low = static_cast<unsigned char>(*from++);
    const unsigned high = static_cast<unsigned char>(*from++);
    *to++ = static_cast<intern_type>(low | (high << 8));
  }
  fromNext = from;
  toNext = to;
  return from == fromEnd ? ok : partial;
}

UCS2cvt::result UCS2cvt::do_unshift(state_type&, extern_type* to, extern_type*,
                                    extern_type*& toNext) const {
  // The encoding has no shift state, so there is nothing to write at the end.
  toNext = to;
  return noconv;
}

int UCS2cvt::do_length(state_type&, const extern_type* from, const extern_type* fromEnd,
                       std::size_t max) const {
  // The answer is in bytes, not characters: 7 bytes with max 10 hold 3 whole characters, giving 6.
  const std::size_t whole = static_cast<std::size_t>(fromEnd - from) / 2;
  return static_cast<int>(2 * std::min(whole, max));
}

// The facet is created with a reference count of 0, so the locale owns it and deletes it with its
// last copy.
std::locale Ucs2Locale() { return std::locale(std::locale::classic(), new UCS2cvt); }

bool OpenUcs2(std::wifstream& stream, const std::wstring& name) {
  if (name.empty())
    return false;
  stream.imbue(Ucs2Locale());
  // Binary mode keeps the platform from translating line ends, which would add or drop single
  // bytes and shift every later pair.
  stream.open(QVFileName::toPath(name), std::ios::in | std::ios::binary);
  return stream.is_open();
}

bool OpenUcs2(std::wofstream& stream, const std::wstring& name) {
  if (name.empty())
    return false;
  stream.imbue(Ucs2Locale());
  stream.open(QVFileName::toPath(name), std::ios::out | std::ios::trunc | std::ios::binary);
  return stream.is_open();
}

// No byte-order mark is added. Text meant for CTFN::Load has to begin with U+FEFF itself.
std::string Ucs2Bytes(const std::wstring& text) {
  std::string bytes;
  bytes.reserve(2 * text.size());
  for (const wchar_t c : text) {
    const auto code = static_cast<uint32_t>(c);
    bytes += static_cast<char>(code & 0xFF);
    bytes += static_cast<char>((code >> 8) & 0xFF);
  }
  return bytes;
}

bool SaveUcs2(const std::wstring& name, const std::wstring& text) {
  return !name.empty() && QVFileName::saveBytes(QVFileName::toPath(name), Ucs2Bytes(text)).written();
}

}  // namespace depr_Facets

namespace nsTFN {

namespace {

constexpr const wchar_t* kSubstituteFont = L"GOST Type AU";
constexpr const wchar_t* kTablesModule = L"dwgdxfImp.rtw";
constexpr const wchar_t* kTablesSubfolder = L"/TFN/";
constexpr std::size_t kMaxPath = 259;
// Text fields of an item hold 255 characters, the terminator among them.
constexpr std::size_t kFieldLength = 254;
constexpr unsigned kFontNotFoundId = 869;  // IDS_FONT_NOT_FOUND

// CR is not among the blanks; readLine has already taken it as the line end. A no-break space
// counts as part of a word.
bool isBlank(wchar_t c) { return (c >= 9 && c <= 12) || c == 32; }

std::wstring trimmed(const std::wstring& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first]))
    ++first;
  while (last > first && isBlank(text[last - 1]))
    --last;
  return text.substr(first, last - first);
}

// Up to CR; the character after it (the LF) is dropped.
bool readLine(std::wistream& stream, std::wstring& line) {
  line.clear();
  if (!std::getline(stream, line, L'\r'))
    return false;
  // A last line without CR has already reached the end of the stream and still counts as a line.
  if (!stream.eof())
    stream.get();
  return true;
}

std::wstring lowered(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    c = wchar_t(std::towlower(wint_t(c)));
  return out;
}

std::wstring withoutExtension(const std::wstring& name) {
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// Without settings or tuning the answer is false, which leaves the font tables in force. The flag
// is read before ExtRelease gives the tuning back.
bool convertsToWindows() {
  ImpSettingsPtr settings = ImpSettings::GetSettings();
  if (!settings)
    return false;
  ACADIFC_Tuning* tuning = settings->GetTuning();
  if (!tuning)
    return false;
  const bool convert = tuning->IsConvertToWindows();
  tuning->ExtRelease();
  return convert;
}

// Tarven's font names with their lower-case forms; asked for again while
// Tarven has offered none.
std::vector<std::pair<std::wstring, std::wstring>>& tarvenFonts() {
  static std::vector<std::pair<std::wstring, std::wstring>> fonts;
  // Once filled, the list is not asked for again, so fonts Tarven gains later are not seen by this
  // process.
  if (fonts.empty())
    for (const std::wstring& name : tfont::GetFontNames())
      fonts.emplace_back(lowered(name), name);
  return fonts;
}

std::set<std::wstring>& notFound() {
  static std::set<std::wstring> fonts;
  return fonts;
}

// Stands in for a character the table does not list: it stays as it is and is drawn in the table's
// target font.
Symbol defaultSymbol(wchar_t c) {
  Symbol symbol;
  symbol.shxCode = short(c);
  symbol.bBaseFont = true;
  symbol.s.assign(1, c);
  return symbol;
}

}  // namespace

// ------------------------------------------------------------ symbols

bool Symbol::GetWord(const std::wstring& line, std::size_t& pos, std::wstring& word, bool forward) {
  if (forward) {
    std::size_t i = std::min(pos, line.size());
    while (i < line.size() && isBlank(line[i]))
      ++i;
    if (i == line.size()) {
      pos = i;
      return false;
    }
    const std::size_t begin = i;
    while (i < line.size() && !isBlank(line[i]))
      ++i;
    word = line.substr(begin, i - begin);
    pos = i;
    return true;
  }
  // Going backward lets a caller take words off the end and keep the front, blanks included, as
  // one name.
  std::size_t i = std::min(pos, line.size());
  while (i > 0 && isBlank(line[i - 1]))
    --i;
  if (i == 0) {
    pos = 0;
    return false;
  }
  const std::size_t end = i;
  while (i > 0 && !isBlank(line[i - 1]))
    --i;
  word = line.substr(i, end - i);
  pos = i;
  return true;
}

int Symbol::HexStrToInt(const std::wstring& text) {
  if (text.empty())
    return 0;
  unsigned value = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    unsigned digit;
    if (c >= L'0' && c <= L'9')
      digit = unsigned(c - L'0');
    else if (c >= L'a' && c <= L'f')
      digit = unsigned(c - L'a' + 10);
    else if (c >= L'A' && c <= L'F')
      digit = unsigned(c - L'A' + 10);
    else
      return 0;
    // Eight digits fill the 32 bits; later ones are still checked but no longer shift the value.
    // "41" gives 65, while "0x41" gives 0 because of the x.
    if (i < 8)
      value = value * 16 + digit;
  }
  return int(value);
}

bool Symbol::HasStyleDifference(const Symbol& a, const Symbol& b) {
  // A special symbol differs even from an identical one, because an item has room for just one
  // symbol number. Two in a row therefore become two items.
  return a.bSpecSymbol || b.bSpecSymbol || a.bBaseFont != b.bBaseFont || a.font != b.font;
}

// The words are type, code, replacement, special flag, base-font flag and font name. "d 65 B 0 0
// Arial Narrow" turns code 65 into B in Arial Narrow; "h 41 176 1 1" turns the same code into
// "@176~".
bool Symbol::Load(std::wistream& stream) {
  std::wstring raw;
  if (!readLine(stream, raw))
    return false;
  const std::wstring line = trimmed(raw);
  if (line.empty() || line[0] == L'#')
    return false;
  std::size_t pos = 0;
  std::wstring type, code, replacement, special, baseFont;
  GetWord(line, pos, type);
  GetWord(line, pos, code);
  // The line is not blank here, so type has a first letter, and that letter alone decides. Codes
  // above 32767 turn negative in the short; the cast to uint16_t in CTFN::Load restores them as
  // map keys.
  switch (type[0]) {
    case L'd':
      shxCode = short(std::wcstol(code.c_str(), nullptr, 10));
      break;
    case L'h':
      shxCode = short(HexStrToInt(code));
      break;
    case L's':
      shxCode = code.empty() ? 0 : short(code[0]);
      break;
    default:
      return false;
  }
  GetWord(line, pos, replacement);
  // Words are separated by blanks, so a space cannot be written as a replacement directly; "-1"
  // stands for it.
  if (replacement == L"-1")
    replacement = L" ";
  // A missing flag counts as 0, so a line may end after the replacement.
  bSpecSymbol = GetWord(line, pos, special) && special == L"1";
  bBaseFont = GetWord(line, pos, baseFont) && baseFont == L"1";
  font.clear();
  if (!bBaseFont && pos < line.size())
    font = trimmed(line.substr(pos));
  if (bSpecSymbol) {
    nSNumb = int(std::wcstol(replacement.c_str(), nullptr, 10));
    s = L"@" + std::to_wstring(nSNumb) + L"~";
  } else {
    s = replacement;
  }
  return true;
}

// ------------------------------------------------------------ tables

bool CTFN::ReadFromFile(const std::wstring& path) {
  std::wifstream stream;
  if (!depr_Facets::OpenUcs2(stream, path))
    return false;
  return Load(stream);
}

bool CTFN::Load(std::wistream& stream) {
  try {
    // Through the facet the file's first bytes FF FE arrive as this one character. A file that
    // begins otherwise is refused.
    if (stream.get() != 0xFEFF)
      return false;
    std::wstring line;
    m_srcFont.clear();
    // Comments and blank lines are skipped only up to the source font; the target font's line must
    // follow directly.
    while (readLine(stream, line)) {
      line = trimmed(line);
      if (!line.empty() && line[0] != L'#') {
        m_srcFont = line;
        break;
      }
    }
    if (m_srcFont.empty() || !readLine(stream, line))
      return false;
    line = trimmed(line);
    // Read from the end, since the font name may contain blanks: "GOST Type AU 0.9 1.2" gives
    // height 1.2, width 0.9 and the rest as the name.
    std::size_t pos = line.size();
    std::wstring height, width;
    Symbol::GetWord(line, pos, height, false);
    Symbol::GetWord(line, pos, width, false);
    m_dHeightFactor = classicnumbers::ToDouble(height.c_str());
    m_dWidthFactor = classicnumbers::ToDouble(width.c_str());
    m_destFont = trimmed(line.substr(0, pos));
    if (m_destFont.empty())
      return false;
    int cp866 = 0, unicode = 0;
    stream >> cp866 >> unicode;
    m_cp866 = cp866 == 1;
    m_bUnicodeFont = unicode == 1;
    // A missing or non-numeric flag counts as 0 and must not end the load. Only failbit is
    // cleared, so a real end of file still stops the loop below.
    stream.clear(stream.rdstate() & ~std::ios::failbit);
    readLine(stream, line);
    // The loop watches the stream, not Symbol::Load, which also answers false for comments and
    // invalid lines. With emplace, the first line for a code wins over later ones.
    while (stream) {
      Symbol symbol;
      if (symbol.Load(stream))
        m_tfn.emplace(uint16_t(symbol.shxCode), symbol);
    }
    return true;
  } catch (...) {
    // The table may be half filled at this point; LoadFrom drops it because of the false.
    return false;
  }
}

// ------------------------------------------------------------ text items

void TextItem::Assign(const TextItemProp& prop) {
  static_cast<TextItemProp&>(*this) = prop;
  text = prop.m_srcStr;
  m_srcStr.clear();
}

void TextItem::CopyParamTo(TextItemProp& prop) const {
  prop.m_style = m_style;
  prop.m_height = m_height;
  prop.m_color = m_color;
  prop.m_fontName = m_fontName.substr(0, kFieldLength);
  prop.m_ksu = m_ksu;
  prop.m_flags = m_flags;
  prop.m_type = m_type;
  prop.m_number = m_number;
}

void TextItem::CopyTo(TextItemProp& prop) const {
  CopyParamTo(prop);
  // A longer run loses everything past 254 characters here, while the item's own text stays whole.
  prop.m_srcStr = text.substr(0, kFieldLength);
}

// ------------------------------------------------------------ the manager

std::unique_ptr<TFNManager> TFNManager::m_pTFNManager;

// Creates the manager on first use, without tables; Initialize or Load brings them in. The pointer
// is valid until Release.
TFNManager* TFNManager::GetTFNManager() {
  if (!m_pTFNManager)
    m_pTFNManager = std::make_unique<TFNManager>();
  return m_pTFNManager.get();
}

void TFNManager::Release() { m_pTFNManager.reset(); }

void TFNManager::Initialize() {
  // Load appends, and FindTableInd takes the first match, so without this the old tables would win
  // over the reloaded ones.
  tables.clear();
  Load();
}

std::wstring TFNManager::TablesFolder() {
  const std::wstring module = LibFunc::GetModuleDir(kTablesModule);
  // A path that would grow too long falls back to the module's own folder. With the five
  // characters of the subfolder, a module path of 254 still fits and one of 255 does not.
  if (module.size() + std::wcslen(kTablesSubfolder) > kMaxPath)
    return module;
  return module + kTablesSubfolder;
}

void TFNManager::Load() { LoadFrom(TablesFolder()); }

void TFNManager::LoadFrom(const std::wstring& folder) {
  std::vector<std::wstring> paths;
  FilesFindInCurrentDir(L"tfn", folder, paths);
  for (const std::wstring& path : paths) {
    CTFN table;
    // A file that fails to load is skipped and the others still count. The order of the paths
    // becomes the order of precedence between tables for the same font.
    if (table.ReadFromFile(path))
      tables.push_back(std::move(table));
  }
}

void TFNManager::FilesFindInCurrentDir(const std::wstring& extension, std::wstring folder,
                                       std::vector<std::wstring>& paths) {
  if (folder.empty() || extension.empty())
    return;
  std::wstring saved;
  if (IOSGetCurrentDirectory(saved) != 0)
    return;
  // The current directory belongs to the whole process, so it is put back both when this change
  // fails and after the listing.
  if (IOSSetCurrentDirectory(folder) != 0) {
    IOSSetCurrentDirectory(saved);
    return;
  }
  if (folder.back() != L'/')
    folder += L'/';
  std::error_code error;
  // The error-code forms keep an unreadable folder from throwing: the listing just ends, and paths
  // found so far are kept.
  std::filesystem::directory_iterator it(QVFileName::toPath(folder), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    std::error_code kindError;
    if (!it->is_regular_file(kindError) || kindError)
      continue;
    const std::wstring name = QVFileName::fromPath(it->path().filename());
    // Letter case counts, and the dot is not part of the comparison. As the extension is not
    // empty, a name that passes has a first character for the next test.
    if (name.size() < extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
      continue;
    if (name[0] == L'~')
      continue;
    const std::wstring path = folder + name;
    if (std::find(paths.begin(), paths.end(), path) == paths.end())
      paths.push_back(path);
  }
  IOSSetCurrentDirectory(saved);
}

int TFNManager::FindTableInd(const std::wstring& font) {
  // Conversion to Windows fonts switches every table off. The setting is read at each call, so a
  // change takes effect at once.
  if (convertsToWindows())
    return -1;
  const std::wstring key = lowered(font);
  for (std::size_t i = 0; i < tables.size(); ++i)
    if (lowered(tables[i].m_srcFont) == key)
      return int(i);
  return -1;
}

bool TFNManager::HasMap(const std::wstring& font) { return FindTableInd(font) != -1; }

bool TFNManager::GetMap(std::wstring& font) {
  const int index = FindTableInd(font);
  if (index == -1)
    return false;
  font = tables[std::size_t(index)].m_destFont;
  return true;
}

bool TFNManager::IsUnicode(const std::wstring& text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return uint32_t(c) > 255; });
}

void TFNManager::ParseControlCodes(std::wstring& text) {
  std::size_t i = 0;
  while (i + 1 < text.size()) {
    if (text[i] != L'%' || text[i + 1] != L'%') {
      ++i;
      continue;
    }
    std::size_t digits = 0;
    while (digits < 3 && i + 2 + digits < text.size() && std::iswdigit(wint_t(text[i + 2 + digits])))
      ++digits;
    if (digits == 0) {
      // Codes such as %%c are passed over unchanged, together with the character after the signs.
      i += 3;
      continue;
    }
    const long code = std::wcstol(text.substr(i + 2, digits).c_str(), nullptr, 10);
    text.replace(i, 2 + digits, 1, wchar_t(uint16_t(code)));
    // Stepping past the new character keeps it from starting another code: "%%37%65" becomes
    // "%%65" and stays so. At most three digits are taken, so "%%0655" gives A followed by 5.
    ++i;
  }
}

void TFNManager::MakeTextItem(const Symbol& symbol, const std::wstring& run, const TextItemProp& src,
                              TextItem& item, const CTFN* table) {
  item.Assign(src);
  item.text.clear();
  // A special symbol is carried by its number alone, with neither text nor font, and keeps the
  // source's height and width.
  if (symbol.bSpecSymbol) {
    item.m_type = tvapi::tvTItSpecialSymbol;
    item.m_number = symbol.nSNumb;
    item.m_fontName.clear();
    return;
  }
  item.m_type = tvapi::tvTItString;
  item.text = run;
  if (table) {
    item.m_fontName = (symbol.bBaseFont ? table->m_destFont : symbol.font).substr(0, kFieldLength);
    // The factors scale the source's values: height 5 with factor 1.2 gives 6. Without a table,
    // font and sizes stay those of the source.
    item.m_height = src.m_height * table->m_dHeightFactor;
    item.m_ksu = src.m_ksu * table->m_dWidthFactor;
  }
}

void TFNManager::Proc(const TextItemProp& src, const std::wstring& text, std::vector<TextItem>& items,
                      bool extendedSearch) {
  int index = FindTableInd(src.m_fontName);
  if (index == -1 && extendedSearch && src.m_fontName.find(L".shx") == std::wstring::npos)
    index = FindTableInd(src.m_fontName + L".shx");
  // Even an empty text yields one item here, and %% codes are left unparsed.
  if (index == -1 || text.empty()) {
    TextItem item(src);
    item.text = text;
    std::wstring font = item.m_fontName;
    FixUnsupportedFontName(font);
    item.m_fontName = font;
    items.push_back(std::move(item));
    return;
  }
  const CTFN& table = tables[std::size_t(index)];
  // Judged before the control codes are replaced, so a code above 255, such as %%300, does not
  // turn on the code page conversion by itself.
  const bool unicode = IsUnicode(text);
  std::wstring work = text;
  ParseControlCodes(work);
  std::wstring run;
  Symbol previous;
  bool open = false;
  for (const wchar_t c : work) {
    wchar_t code = c;
    // Such a table is keyed by code page values, so the character is converted with the drawing's
    // code page first. If that fails, it is looked up as it stands.
    if (unicode && !table.m_bUnicodeFont) {
      wchar_t mapped = c;
      if (OdCharMapper::unicodeToCodepage(c, OdCodePageId(m_dwgCodePage), mapped) == eOk)
        code = mapped;
    }
    const auto found = table.m_tfn.find(uint16_t(code));
    // The fallback takes c rather than code, so a character missing from the table keeps its
    // Unicode value.
    const Symbol symbol = found != table.m_tfn.end() ? found->second : defaultSymbol(c);
    // Until the first character is in, previous is only a default Symbol; comparing with it could
    // put an empty item in front.
    if (open && Symbol::HasStyleDifference(previous, symbol)) {
      TextItem item;
      MakeTextItem(previous, run, src, item, &table);
      items.push_back(std::move(item));
      run.clear();
    }
    run += symbol.s;
    previous = symbol;
    open = true;
  }
  // Replacements may be empty, so a last run can come out with no text; it then adds no item.
  if (open && (!run.empty() || previous.bSpecSymbol)) {
    TextItem item;
    MakeTextItem(previous, run, src, item, &table);
    items.push_back(std::move(item));
  }
}

void TFNManager::Proc(const TextItemProp& src, std::vector<TextItemProp>& out) {
  std::vector<TextItem> items;
  Proc(src, src.m_srcStr, items, false);
  // Without items, out is left as it was. It is cleared only after src has been used, so src may
  // be one of its elements.
  if (items.empty())
    return;
  out.clear();
  for (const TextItem& item : items) {
    TextItemProp prop;
    item.CopyTo(prop);
    out.push_back(std::move(prop));
  }
}

// ------------------------------------------------------------ fonts Tarven lacks

void NotFoundFonts::Check(const std::wstring& font) {
  // The insertion doubles as the test: only a name new to the set is reported, and it is recorded
  // before the message appears.
  if (font.empty() || !notFound().insert(font).second)
    return;
  // The resource is the format; the name, from the drawing, only its argument.
  const std::wstring format = ItResId(kFontNotFoundId, ModuleInstance()).str();
  std::wstring text;
  // A text without its placeholder still names the font.
  if (!LU_CombineTextWithFormat(format, font, text) || text == format)
    text = format + L" " + font;
  SysMessageBalloon(text);
}

const std::set<std::wstring>& NotFoundFonts::GetFonts() { return notFound(); }

// Afterwards a font that was reported before is reported again.
void NotFoundFonts::ClearFonts() { notFound().clear(); }

void FixUnsupportedFontName(std::wstring& name) {
  // Only the given name loses its extension; listed names are compared in full. "ARIAL.TTF" is
  // looked up as "arial" and becomes "Arial" if Tarven lists that.
  const std::wstring key = lowered(withoutExtension(name));
  for (const auto& font : tarvenFonts()) {
    if (font.first == key) {
      name = font.second.substr(0, kFieldLength);
      return;
    }
  }
  // The name is reported with its extension, as the drawing gives it. An empty name goes
  // unreported but still gets the substitute font.
  NotFoundFonts::Check(name.substr(0, kFieldLength));
  name = kSubstituteFont;
}

}  // namespace nsTFN
