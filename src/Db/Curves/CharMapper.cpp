#include <QV/Db/CharMapper.h>

#include <cstdint>

namespace {

// The product as signed 32-bit arithmetic gives it, without overflowing.
double weighted(std::int64_t value, std::int64_t position) {
  const auto product = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value * position));
  return static_cast<double>(static_cast<std::int32_t>(product));
}

}  // namespace

double QVCharMapper::getCheckSumAnsi(const AnsiString& text) {
  const auto length = static_cast<std::int32_t>(text.length());
  const char* bytes = text.c_str();
  double sum = 0.0;
  for (std::int32_t i = 0; i < length; ++i)
    sum += weighted(static_cast<signed char>(bytes[i]), i + 1);
  return sum;
}

double QVCharMapper::getCheckSumUnicode(const QVDB::String& text) {
  const auto length = static_cast<std::int32_t>(text.length());
  double sum = 0.0;
  for (std::int32_t i = 0; i < length; ++i)
    sum += weighted(static_cast<std::int32_t>(text[static_cast<unsigned long>(i)]), i + 1);
  return sum;
}

QVDB::code_page_id QVCharMapper::getCpByBigFont(const QVDB::String&) { return static_cast<QVDB::code_page_id>(0); }
