/*
 * Prints doubles with snprintf while the calling thread is switched to a C locale that is created
 * once and then shared, so the decimal separator stays a point.
 */
#include "NumberText.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace QVNumberText {
namespace {

locale_t cNumericLocale() noexcept {
  static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Formats under the C locale for this thread only; other threads keep theirs.
void formatInC(const char* format, double value, char* buffer, std::size_t size) noexcept {
  const locale_t c = cNumericLocale();
  const locale_t previous = c ? uselocale(c) : static_cast<locale_t>(0);
  std::snprintf(buffer, size, format, value);
  if (c)
    uselocale(previous);
}

}  // namespace

// Seventeen significant digits are enough to read the same double back: 0.1 gives
// 0.10000000000000001, while 1.0 gives just 1.
void formatDouble(double value, char* buffer, std::size_t size) noexcept { formatInC("%.17G", value, buffer, size); }

void formatHexDouble(double value, char* buffer, std::size_t size) noexcept { formatInC("%a", value, buffer, size); }

}  // namespace QVNumberText
