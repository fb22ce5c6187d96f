// The import's text files and font mapping: the two-byte little-endian
// facet of its own files, and the process-wide font-mapping manager.
#pragma once

#include "ACADRead/Wraplt.h"

#include <cstdint>
#include <cwchar>
#include <fstream>
#include <locale>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace depr_Facets {

// Two bytes a character, low byte first; bits above the low 16 are dropped.
class UCS2cvt : public std::codecvt<wchar_t, char, std::mbstate_t> {
 public:
  explicit UCS2cvt(std::size_t refs = 0) : std::codecvt<wchar_t, char, std::mbstate_t>(refs) {}

 protected:
  result do_out(state_type& state, const intern_type* from, const intern_type* fromEnd,
                const intern_type*& fromNext, extern_type* to, extern_type* toEnd,
                extern_type*& toNext) const override;
  result do_in(state_type& state, const extern_type* from, const extern_type* fromEnd,
               const extern_type*& fromNext, intern_type* to, intern_type* toEnd,
               intern_type*& toNext) const override;
  result do_unshift(state_type& state, extern_type* to, extern_type* toEnd,
                    extern_type*& toNext) const override;
  int do_encoding() const noexcept override { return 2; }
  bool do_always_noconv() const noexcept override { return false; }
  int do_length(state_type& state, const extern_type* from, const extern_type* fromEnd,
                std::size_t max) const override;
  int do_max_length() const noexcept override { return 2; }
};

// The classic locale with the facet: numbers without grouping, the
// facet for the file's bytes. Imbue it before the file is opened.
std::locale Ucs2Locale();
// Open the file as bytes through the facet (the wide name in the system's
// narrow form); writing creates or empties it. False when it does not open.
bool OpenUcs2(std::wifstream& stream, const std::wstring& name);
bool OpenUcs2(std::wofstream& stream, const std::wstring& name);
// The bytes of the text as the facet writes them: two a character, low byte first.
std::string Ucs2Bytes(const std::wstring& text);
// Saves the text so under the name as every save writes a file: whole or
// not at all, the file replaced keeping its owner, group and mode.
bool SaveUcs2(const std::wstring& name, const std::wstring& text);

}  // namespace depr_Facets

namespace nsTFN {

// What a font-mapping table tells of the whole font.
class IBaseParmsTFN {
 public:
  virtual ~IBaseParmsTFN() = default;
  virtual const std::wstring& GetSrcFont() const = 0;
  virtual const std::wstring& GetDestFont() const = 0;
  virtual double GetHeightFactor() const = 0;
  virtual double GetWidthFactor() const = 0;
};

// One character of a table: what it becomes and in which font.
struct Symbol {
  short shxCode = 0;
  bool bSpecSymbol = false;
  // The Tarven special symbol of a special one.
  int nSNumb = 0;
  // Drawn in the table's target font.
  bool bBaseFont = false;
  // The replacement; "@" number "~" for a special symbol.
  std::wstring s;
  std::wstring font;

  // One line of the stream; false for a skipped or invalid line.
  bool Load(std::wistream& stream);
  // The next word from pos, forward or backward, whitespace skipped. Forward,
  // pos ends just past the word; backward, at its first character. Without a
  // word, `word` is left as it was and false is the answer.
  static bool GetWord(const std::wstring& line, std::size_t& pos, std::wstring& word, bool forward = true);
  // 0 for empty text or any non-hexadecimal digit; the first eight digits count.
  static int HexStrToInt(const std::wstring& text);
  static bool HasStyleDifference(const Symbol& a, const Symbol& b);
};

using CodeSymbolMap = std::map<uint16_t, Symbol>;

// One font-mapping table.
class CTFN : public IBaseParmsTFN {
 public:
  const std::wstring& GetSrcFont() const override { return m_srcFont; }
  const std::wstring& GetDestFont() const override { return m_destFont; }
  double GetHeightFactor() const override { return m_dHeightFactor; }
  double GetWidthFactor() const override { return m_dWidthFactor; }

  bool ReadFromFile(const std::wstring& path);
  bool Load(std::wistream& stream);

  double m_dHeightFactor = 1.0;
  double m_dWidthFactor = 1.0;
  std::wstring m_srcFont;
  std::wstring m_destFont;
  bool m_cp866 = false;
  bool m_bUnicodeFont = false;
  CodeSymbolMap m_tfn;
};

// One run of text in one font; its text has no length bound.
struct TextItem : TextItemProp {
  std::wstring text;

  TextItem() = default;
  explicit TextItem(const TextItemProp& prop) { Assign(prop); }
  TextItem& operator=(const TextItemProp& prop) {
    Assign(prop);
    return *this;
  }
  // Every property; the source's text becomes `text`, m_srcStr is emptied.
  void Assign(const TextItemProp& prop);
  void Assign(const TextItem& item) { *this = item; }
  // Every property but the text.
  void CopyParamTo(TextItemProp& prop) const;
  // The same, and `text` into m_srcStr.
  void CopyTo(TextItemProp& prop) const;
};

class ITFNManager {
 public:
  virtual ~ITFNManager() = default;
  virtual bool HasMap(const std::wstring& font) = 0;
};

// The font-mapping manager of the process: the tables of the "TFN" folder
// beside the import's module, in the order the folder lists them.
class TFNManager : public ITFNManager {
 public:
  static TFNManager* GetTFNManager();
  static void Release();

  // Drops the tables and loads them again.
  void Initialize();
  void Load();
  // The tables of another folder, after those held (tests and tools).
  void LoadFrom(const std::wstring& folder);
  // Regular files of the folder ending in `extension`, not beginning with
  // "~", added as folder + name unless listed already.
  static void FilesFindInCurrentDir(const std::wstring& extension, std::wstring folder,
                                    std::vector<std::wstring>& paths);
  // The folder the tables are read from.
  static std::wstring TablesFolder();

  bool HasMap(const std::wstring& font) override;
  // -1 when no table applies.
  int FindTableInd(const std::wstring& font);
  // The table's target font into `font`.
  bool GetMap(std::wstring& font);

  // The text split into runs of one font and re-mapped; appended to items.
  void Proc(const TextItemProp& src, const std::wstring& text, std::vector<TextItem>& items, bool extendedSearch);
  // The same over src.m_srcStr; with items, `out` holds them in its place.
  void Proc(const TextItemProp& src, std::vector<TextItemProp>& out);
  static void MakeTextItem(const Symbol& symbol, const std::wstring& run, const TextItemProp& src, TextItem& item,
                           const CTFN* table);
  // "%%" and one to three decimal digits become that character.
  static void ParseControlCodes(std::wstring& text);
  static bool IsUnicode(const std::wstring& text);

  std::vector<CTFN> tables;
  int m_dwgCodePage = 0;

 private:
  static std::unique_ptr<TFNManager> m_pTFNManager;
};

// Corrects the font name in place: a font Tarven lists (letter case and the
// part from the last dot aside) takes the name as Tarven lists it; any other
// is reported as not found and becomes "GOST Type AU".
void FixUnsupportedFontName(std::wstring& name);

// The font names a conversion did not find, each reported once.
class NotFoundFonts {
 public:
  // Reports the font unless reported already; an empty name is ignored.
  static void Check(const std::wstring& font);
  static void AddFont(const std::wstring& font) { Check(font); }
  static const std::set<std::wstring>& GetFonts();
  static void ClearFonts();
};

}  // namespace nsTFN
