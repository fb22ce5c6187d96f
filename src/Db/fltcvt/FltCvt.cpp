/*
 * Converts doubles to text and back on top of the digit core. For text, the format letter picks a
 * formatter, which builds the whole result in scratch storage and reports its length; the entry
 * points then cut it into the caller's buffer or make a string of it. Fixed and general notation
 * share the core's digits, while exponent notation goes through snprintf. Reading hands the text
 * straight to the core's parser.
 */
#include <QV/Db/FltCvt.h>

#include "fltcvt/CvtFormatter.h"
#include "fltcvt/GdImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Text storage of one call: on the stack unless the text is long.
class Scratch {
 public:
  // The storage belongs to this object, and a further long request frees the previous heap block,
  // so a pointer must not outlive either.
  char* get(size_t size) {
    if (size <= sizeof m_stack)
      return m_stack;
    m_heap.reset(new char[size]);
    return m_heap.get();
  }

 private:
  char m_stack[512];
  std::unique_ptr<char[]> m_heap;
};

// Cuts without rounding and ends with NUL: "12.50" into 4 characters becomes "12.". With size 0
// the buffer is not touched.
void copyCut(char* buffer, size_t size, const char* text, size_t length) {
  if (size == 0)
    return;
  const size_t n = std::min(length, size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = 0;
}

size_t formatFixed(Scratch& scratch, double value, int precision, char** text) {
  precision = std::max(precision, 0);
  QVGdtoaBuffer buffer;
  int decpt = 0;
  int sign = 0;
  char* end = nullptr;
  // Mode 5 gives the shortest digits that read back, rounded at `precision` places. The size
  // depends on decpt, so this comes first: 1e300 with precision 2 needs 306 characters. A value
  // that rounds away, such as 0.001 at precision 2, has no digits and prints as 0.00.
  const char* digits = QVGdImpl::dtoa(buffer, value, 5, precision, &decpt, &sign, &end);
  const int count = static_cast<int>(end - digits);
  *text = scratch.get(CvtFormatter<char>::fixedSize(count, precision, decpt));
  return static_cast<size_t>(CvtFormatter<char>::formatF(*text, digits, count, precision, decpt, sign));
}

// The digits are not known yet, but mode 2 yields no more than `precision` of them, or one if that
// is smaller, so a count of 0 is enough; the slack also holds "-Infinity".
size_t formatGeneral(Scratch& scratch, double value, int precision, char format, int style, char** text) {
  *text = scratch.get(CvtFormatter<char>::generalSize(0, precision));
  QVFltToG(*text, value, precision, format == 'g' ? 'e' : 'E', style);
  return std::strlen(*text);
}

// The C library's exponent notation, "%.<precision><letter>".
size_t formatExponent(Scratch& scratch, double value, int precision, char letter, char** text) {
  char pattern[32];
  std::snprintf(pattern, sizeof pattern, "%%.%d%c", std::max(precision, 0), letter);
  // The first pass only measures, so that the second has room for the whole text.
  const int length = std::snprintf(nullptr, 0, pattern, value);
  if (length < 0) {
    *text = scratch.get(1);
    **text = 0;
    return 0;
  }
  *text = scratch.get(static_cast<size_t>(length) + 1);
  std::snprintf(*text, static_cast<size_t>(length) + 1, pattern, value);
  return static_cast<size_t>(length);
}

// The whole text of a format into scratch storage.
size_t formatText(Scratch& scratch, double value, char format, int precision, int style, char** text) {
  switch (format) {
    case 'f':
      return formatFixed(scratch, value, precision, text);
    case 'e':
    case 'E':
      return formatExponent(scratch, value, precision, format, text);
    case 'g':
    case 'G':
      return formatGeneral(scratch, value, precision, format, style, text);
    default:
      Log::Get("")->critical(QVDB::DbMessages::kUnsupportedDoubleFormat, format);
      QV_FATAL();
  }
}

}  // namespace

void QVDoubleToStr(char* buffer, size_t size, double value, char format, int precision, int style) {
  Scratch scratch;
  char* text = nullptr;
  const size_t length = formatText(scratch, value, format, precision, style, &text);
  copyCut(buffer, size, text, length);
}

AnsiString QVDoubleToStr(double value, char format, int precision, int style) {
  Scratch scratch;
  char* text = nullptr;
  const size_t length = formatText(scratch, value, format, precision, style, &text);
  return AnsiString(text, static_cast<unsigned long>(length));
}

QVDB::String QVDoubleToWStr(double value, char format, int precision, int style) {
  return QVDB::String::CreateFromAnsi(QVDoubleToStr(value, format, precision, style));
}

// Has no size to check, so the buffer must hold generalSize(0, precision) characters. 1234.5 at
// precision 3 gives digits "123" and decpt 4, hence 1.23e+03.
void QVFltToG(char* buffer, double value, int precision, int exponentLetter, int style) {
  QVGdtoaBuffer digitBuffer;
  int decpt = 0;
  int sign = 0;
  char* end = nullptr;
  char* digits = QVGdImpl::dtoa(digitBuffer, value, 2, precision, &decpt, &sign, &end);
  CvtFormatter<char>::formatG(buffer, digits, static_cast<int>(end - digits), precision, decpt, sign,
                              exponentLetter, style);
}

// Without a number at the start the result is 0 and `end` is set to `text`, which tells this from
// a real zero.
double QVStrToD(const char* text, char** end) {
  const char* stop = text;
  const double value = QVGdImpl::strtod(text, &stop);
  if (end)
    *end = const_cast<char*>(stop);
  return value;
}

double QVStrToD(const wchar_t* text, wchar_t** end) {
  const wchar_t* stop = text;
  const double value = QVGdImpl::strtod(text, &stop);
  if (end)
    *end = const_cast<wchar_t*>(stop);
  return value;
}
