// The import's text files and font mapping: the two-byte little-endian
// facet of its own files, and the process-wide font-mapping manager.
#pragma once

#include <cwchar>
#include <fstream>
#include <locale>
#include <memory>
#include <set>
#include <string>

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

}  // namespace depr_Facets

namespace nsTFN {

class ITFNManager {
 public:
  virtual ~ITFNManager() = default;
  virtual bool HasMap(const std::wstring& font) = 0;
};

// The font-mapping manager of the process. It holds no tables yet: every
// font passes unmapped.
class TFNManager : public ITFNManager {
 public:
  static TFNManager* GetTFNManager();
  static void Release();

  void Initialize();
  bool HasMap(const std::wstring& font) override;

  int m_dwgCodePage = 0;

 private:
  static std::unique_ptr<TFNManager> m_pTFNManager;
};

// Corrects the font name in place: a font Tarven lists (letter case and the
// part from the last dot aside) takes the name as Tarven lists it; any other
// is noted as not found and becomes "GOST Type AU".
void FixUnsupportedFontName(std::wstring& name);

// The font names a conversion did not find.
class NotFoundFonts {
 public:
  static void AddFont(const std::wstring& font);
  static const std::set<std::wstring>& GetFonts();
  static void ClearFonts();
};

}  // namespace nsTFN
