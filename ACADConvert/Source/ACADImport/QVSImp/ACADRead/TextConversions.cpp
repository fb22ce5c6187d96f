#include "ACADRead/TextConversions.h"

#include <tarven/DrawTool.h>

#include <cwctype>
#include <filesystem>
#include <utility>
#include <vector>

namespace depr_Facets {

UCS2cvt::result UCS2cvt::do_out(state_type&, const intern_type* from, const intern_type* fromEnd,
                                const intern_type*& fromNext, extern_type* to, extern_type* toEnd,
                                extern_type*& toNext) const {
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
  toNext = to;
  return noconv;
}

int UCS2cvt::do_length(state_type&, const extern_type* from, const extern_type* fromEnd,
                       std::size_t max) const {
  const std::size_t whole = static_cast<std::size_t>(fromEnd - from) / 2;
  return static_cast<int>(2 * std::min(whole, max));
}

std::locale Ucs2Locale() { return std::locale(std::locale::classic(), new UCS2cvt); }

bool OpenUcs2(std::wifstream& stream, const std::wstring& name) {
  if (name.empty())
    return false;
  stream.imbue(Ucs2Locale());
  stream.open(std::filesystem::path(name), std::ios::in | std::ios::binary);
  return stream.is_open();
}

bool OpenUcs2(std::wofstream& stream, const std::wstring& name) {
  if (name.empty())
    return false;
  stream.imbue(Ucs2Locale());
  stream.open(std::filesystem::path(name), std::ios::out | std::ios::trunc | std::ios::binary);
  return stream.is_open();
}

}  // namespace depr_Facets

namespace nsTFN {

std::unique_ptr<TFNManager> TFNManager::m_pTFNManager;

TFNManager* TFNManager::GetTFNManager() {
  if (!m_pTFNManager)
    m_pTFNManager = std::make_unique<TFNManager>();
  return m_pTFNManager.get();
}

void TFNManager::Release() { m_pTFNManager.reset(); }

void TFNManager::Initialize() {}

bool TFNManager::HasMap(const std::wstring&) { return false; }

}  // namespace nsTFN

namespace {

std::set<std::wstring>& notFound() {
  static std::set<std::wstring> fonts;
  return fonts;
}

}  // namespace

void nsTFN::NotFoundFonts::AddFont(const std::wstring& font) { notFound().insert(font); }

const std::set<std::wstring>& nsTFN::NotFoundFonts::GetFonts() { return notFound(); }

void nsTFN::NotFoundFonts::ClearFonts() { notFound().clear(); }

namespace {

constexpr const wchar_t* kSubstituteFont = L"GOST Type AU";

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

// Tarven's font names with their lower-case forms, read once.
const std::vector<std::pair<std::wstring, std::wstring>>& tarvenFonts() {
  static const std::vector<std::pair<std::wstring, std::wstring>> fonts = [] {
    std::vector<std::pair<std::wstring, std::wstring>> list;
    for (const std::wstring& name : tfont::GetFontNames())
      list.emplace_back(lowered(name), name);
    return list;
  }();
  return fonts;
}

}  // namespace

void nsTFN::FixUnsupportedFontName(std::wstring& name) {
  const std::wstring key = lowered(withoutExtension(name));
  for (const auto& font : tarvenFonts()) {
    if (font.first == key) {
      name = font.second;
      return;
    }
  }
  NotFoundFonts::AddFont(name);
  name = kSubstituteFont;
}
