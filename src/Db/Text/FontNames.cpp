/*
 * Turns font names and font file paths into forms that can be compared. A file path goes through
 * pathIdentity to be recognised when met again, and its stem is decoded by utf8ToWide into the
 * same wide form in which nameStem returns a requested name. The hash and equality functors both
 * go through foldCase, so a container using the pair finds names whatever their case. The
 * functions share no state.
 */
#include "Text/FontNames.h"

#include <QV/Base/String.h>

#include <algorithm>
#include <functional>
#include <system_error>

namespace textmetrics {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

}  // namespace

bool utf8ToWide(const std::string& text, std::wstring& out) {
  out.clear();
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    }
    int extra = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes, used to reject overlong forms: C0 80 decodes
    // to 0, which is below 0x80.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      value = lead & 0x1F;
      least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      value = lead & 0x0F;
      least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      value = lead & 0x07;
      least = 0x10000;
    } else {
      return false;
    }
    // The last byte of the sequence is at i + extra, so the reads below stay inside the text.
    if (i + static_cast<size_t>(extra) >= text.size())
      return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80)
        return false;
      // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > kMaxCodePoint || (value >= kFirstSurrogate && value <= kLastSurrogate))
      return false;
    out.push_back(static_cast<wchar_t>(value));
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

std::filesystem::path pathIdentity(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  // If the file system cannot be asked, only "." and ".." parts are folded away and links stay
  // unresolved.
  return ec ? path.lexically_normal() : canonical;
}

bool fileStem(const std::filesystem::path& file, std::wstring& stem) {
  return utf8ToWide(file.stem().native(), stem);
}

std::wstring nameStem(const std::wstring& name, bool& extension) {
  const size_t slash = name.find_last_of(L"/\\");
  std::wstring last = slash == std::wstring::npos ? name : name.substr(slash + 1);
  extension = false;
  if (last == L"." || last == L"..")
    return last;
  const size_t dot = last.rfind(L'.');
  // A leading dot starts no extension: ".ttf" stays whole, while "a.b.ttf" gives "a.b".
  if (dot == std::wstring::npos || dot == 0)
    return last;
  extension = true;
  return last.substr(0, dot);
}

std::wstring foldCase(const std::wstring& text) {
  // Font names are mostly ASCII, and lookups fold them several times.
  if (std::all_of(text.begin(), text.end(), [](wchar_t ch) { return ch >= 0 && ch < 0x80; })) {
    std::wstring folded(text);
    for (wchar_t& ch : folded)
      if (ch >= L'A' && ch <= L'Z')
        ch = static_cast<wchar_t>(ch - L'A' + L'a');
    return folded;
  }
  QVDB::String folded(text.data(), static_cast<unsigned long>(text.size()));
  folded.makeLower();
  return std::wstring(folded.data(), folded.length());
}

std::size_t NoCaseWstringHash::operator()(const std::wstring& key) const {
  // Hashes the folded name, because keys that compare equal must have equal hashes.
  return std::hash<std::wstring>()(foldCase(key));
}

bool NoCaseWstringEqual::operator()(const std::wstring& a, const std::wstring& b) const {
  return a.size() == b.size() && foldCase(a) == foldCase(b);
}

}  // namespace textmetrics
