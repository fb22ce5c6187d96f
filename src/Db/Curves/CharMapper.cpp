/*
 * Computes position-weighted checksums of ANSI and Unicode strings, and answers an undefined code
 * page for every big font.
 */
#include <QV/Db/CharMapper.h>

#include <cstdint>

namespace {

// A count or product as the 32-bit value it wraps to.
std::int32_t wrap32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// Positions count from 1: "AB" gives 65 * 1 + 66 * 2 = 197. Each product wraps to 32 bits before
// it joins the sum.
template <class Char>
double weightedSum(const Char* text, unsigned long length) {
  const std::int32_t count = wrap32(static_cast<std::int64_t>(length));
  double sum = 0.0;
  for (std::int32_t i = 0; i < count; ++i)
    sum += static_cast<double>(wrap32(static_cast<std::int64_t>(text[i]) * (static_cast<std::int64_t>(i) + 1)));
  return sum;
}

}  // namespace

double QVCharMapper::getCheckSumAnsi(const AnsiString& text) {
  // Read as signed, bytes from 0x80 up lower the sum: 0xE9 counts as -23.
  return weightedSum(reinterpret_cast<const signed char*>(text.data()), text.length());
}

double QVCharMapper::getCheckSumUnicode(const QVDB::String& text) {
  return weightedSum(reinterpret_cast<const std::int32_t*>(text.data()), text.length());
}

QVDB::code_page_id QVCharMapper::getCpByBigFont(const QVDB::String&) { return QVDB::CODE_PAGE_UNDEFINED; }
