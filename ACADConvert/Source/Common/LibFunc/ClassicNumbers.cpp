#include "LibFunc/ClassicNumbers.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <locale.h>
#include <vector>

namespace classicnumbers {
namespace {

// The C locale, made once and kept: this thread formats in it while a
// scope lasts and goes back to its own locale after.
class ClassicScope {
 public:
  ClassicScope() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (classic)
      previous_ = uselocale(classic);
  }
  ~ClassicScope() {
    if (previous_)
      uselocale(previous_);
  }
  ClassicScope(const ClassicScope&) = delete;
  ClassicScope& operator=(const ClassicScope&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(0);
};

constexpr std::size_t kFirstRoom = 128;
constexpr std::size_t kMostRoom = 1 << 16;

}  // namespace

std::wstring Format(const wchar_t* format, ...) {
  if (!format)
    return std::wstring();
  const ClassicScope classic;
  // vswprintf does not tell how much room it needs: it is given more until
  // the text fits.
  for (std::size_t room = kFirstRoom; room <= kMostRoom; room *= 4) {
    std::vector<wchar_t> buffer(room);
    va_list args;
    va_start(args, format);
    const int n = std::vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (n >= 0)
      return std::wstring(buffer.data(), std::size_t(n));
  }
  return std::wstring();
}

double ToDouble(const wchar_t* text, wchar_t** end) {
  if (!text) {
    if (end)
      *end = nullptr;
    return 0;
  }
  const ClassicScope classic;
  return std::wcstod(text, end);
}

}  // namespace classicnumbers
