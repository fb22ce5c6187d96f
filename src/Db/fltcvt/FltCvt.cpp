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
  const char* digits = QVGdImpl::dtoa(buffer, value, 5, precision, &decpt, &sign, &end);
  const int count = static_cast<int>(end - digits);
  *text = scratch.get(CvtFormatter<char>::fixedSize(count, precision, decpt));
  return static_cast<size_t>(CvtFormatter<char>::formatF(*text, digits, count, precision, decpt, sign));
}

size_t formatGeneral(Scratch& scratch, double value, int precision, char format, int style, char** text) {
  *text = scratch.get(CvtFormatter<char>::generalSize(0, precision));
  QVFltToG(*text, value, precision, format == 'g' ? 'e' : 'E', style);
  return std::strlen(*text);
}

// "%.<precision><letter>"
void exponentFormat(char* pattern, size_t size, int precision, char letter) {
  std::snprintf(pattern, size, "%%.%d%c", std::max(precision, 0), letter);
}

[[noreturn]] void unsupportedFormat(char format) {
  Log::Get("")->critical(QVDB::DbMessages::kUnsupportedDoubleFormat, format);
  QV_FATAL();
}

}  // namespace

void QVDoubleToStr(char* buffer, size_t size, double value, char format, int precision, int style) {
  Scratch scratch;
  char* text = nullptr;
  switch (format) {
    case 'f': {
      const size_t length = formatFixed(scratch, value, precision, &text);
      copyCut(buffer, size, text, length);
      return;
    }
    case 'e':
    case 'E': {
      char pattern[32];
      exponentFormat(pattern, sizeof pattern, precision, format);
      if (size > 0)
        std::snprintf(buffer, size, pattern, value);
      return;
    }
    case 'g':
    case 'G': {
      const size_t length = formatGeneral(scratch, value, precision, format, style, &text);
      copyCut(buffer, size, text, length);
      return;
    }
    default:
      unsupportedFormat(format);
  }
}

void QVFltToG(char* buffer, double value, int precision, int exponentLetter, int style) {
  QVGdtoaBuffer digitBuffer;
  int decpt = 0;
  int sign = 0;
  char* end = nullptr;
  char* digits = QVGdImpl::dtoa(digitBuffer, value, 2, precision, &decpt, &sign, &end);
  CvtFormatter<char>::formatG(buffer, digits, static_cast<int>(end - digits), precision, decpt, sign,
                              exponentLetter, style);
}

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
