// The ASCII DXF filer's writing: the text of each group, the number formats
// and the escapes of texts by file version. Numbers are formatted into the
// filer's line buffer without the C library's locale, so that a decimal
// comma of the process never reaches a file.
#include <QV/Db/DbAsciiDxfFiler.h>

#include <QV/Base/DxfCode.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/FltCvt.h>
#include <QV/Db/RWStream.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kLastCodePageVersion = 25;
constexpr unsigned kChunkBytes = 127;
// Magnitudes from here on are written in exponent form.
constexpr double kExponentFrom = 1e16;
constexpr int kMaxDigits = 16;
// Up to this many fraction digits a value is rounded half up before it is
// written; more are written correctly rounded.
constexpr int kLastRoundedDigits = 12;
// Fraction digits that hold the shortest digits of every value that is not
// written as zero with 12 fraction digits or fewer (from 5e-13 on, at most
// 17 significant digits).
constexpr int kShortestFractionDigits = 32;

// The powers of ten that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal text of v right-aligned in `width` columns; the end.
char* putInteger(char* out, long long v, int width) {
  char digits[24];
  int n = 0;
  unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (v < 0)
    digits[n++] = '-';
  for (int pad = width - n; pad > 0; --pad)
    *out++ = ' ';
  while (n > 0)
    *out++ = digits[--n];
  return out;
}

// A group code in its three columns: most codes have at most three digits.
char* putCodeText(char* out, int code) {
  if (code < 0 || code >= 1000)
    return putInteger(out, code, 3);
  out[0] = code >= 100 ? static_cast<char>('0' + code / 100) : ' ';
  out[1] = code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ';
  out[2] = static_cast<char>('0' + code % 10);
  return out + 3;
}

// Text of printable ASCII without carets comes out byte for byte in every
// version and form: no escapes, no caret pairs, no UTF-8 sequences.
bool narrowPlain(const wchar_t* chars, unsigned long count, char* out) {
  for (unsigned long i = 0; i < count; ++i) {
    const wchar_t c = chars[i];
    if (c < 32 || c > 127 || c == L'^')
      return false;
    out[i] = static_cast<char>(c);
  }
  return true;
}

constexpr unsigned long kPlainTextBytes = 200;

char* putHex(char* out, std::uint64_t v) {
  static const char kDigits[] = "0123456789ABCDEF";
  char digits[16];
  int n = 0;
  do {
    digits[n++] = kDigits[v & 0xF];
    v >>= 4;
  } while (v != 0);
  while (n > 0)
    *out++ = digits[--n];
  return out;
}

char* putLineEnd(char* out) {
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

// Trailing zeros of a fraction go, down to one digit after the point.
void trimFraction(char* text) {
  char* point = std::strchr(text, '.');
  if (point == nullptr)
    return;
  char* end = point + std::strlen(point);
  while (end > point + 2 && end[-1] == '0')
    --end;
  if (end == point + 1)
    *end++ = '0';
  *end = 0;
}

// Near the largest double the rounded digits can lie above it, and would
// read back as infinity: those are rounded down instead, by one in the last
// digit of the mantissa.
void keepFinite(char* text) {
  if (!std::isinf(QVStrToD(text)))
    return;
  char* e = std::strchr(text, 'E');
  for (char* d = e != nullptr ? e : text + std::strlen(text); d-- > text;) {
    if (*d < '0' || *d > '9')
      continue;
    if (*d != '0') {
      --*d;
      return;
    }
    *d = '9';
  }
}

// Rounds half up to a whole number, as the files of the engine always have.
double roundToWhole(double x) {
  const double f = std::floor(x);
  return x - f >= 0.5 ? f + 1.0 : f;
}

// The fixed text of x with `digits` fraction digits (1 to 12), its magnitude
// rounded half up, as the files of the engine always have. The rounding works
// on the shortest digits that read back as x: scaling the double by a power
// of ten instead loses the digit to round at once the product outgrows what a
// double holds exactly (2152.5178188746904 came out as ...8746910).
void putRoundedFixed(char* buffer, double x, int digits) {
  char exact[80];
  QVDoubleToStr(exact, sizeof exact, x, 'f', kShortestFractionDigits, 0);
  const char* p = exact;
  const bool negative = *p == '-';
  if (negative)
    ++p;
  std::string whole;
  while (*p >= '0' && *p <= '9')
    whole += *p++;
  std::string fraction;
  if (*p == '.')
    for (++p; *p >= '0' && *p <= '9'; ++p)
      fraction += *p;
  fraction.resize(static_cast<size_t>(digits) + 1, '0');
  const bool up = fraction.back() >= '5';
  fraction.pop_back();
  std::string number = whole + fraction;
  if (up) {
    size_t i = number.size();
    while (i > 0 && number[i - 1] == '9')
      number[--i] = '0';
    if (i == 0)
      number.insert(number.begin(), '1');
    else
      ++number[i - 1];
  }
  const size_t point = number.size() - static_cast<size_t>(digits);
  std::string text = negative && number.find_first_not_of('0') != std::string::npos ? "-" : "";
  text += point == 0 ? std::string("0") : number.substr(0, point);
  text += '.';
  text += number.substr(point);
  std::strcpy(buffer, text.c_str());
}

// The decimal exponent of a magnitude from 1 to 1e16, by exact powers of
// ten (a logarithm misses by one just below a power).
int decimalExponent(double magnitude) {
  int k = 0;
  while (k < kMaxDigits && magnitude >= kPowersOfTen[k + 1])
    ++k;
  return k;
}

// Texts of numbers as made lately, by value and form. Making the exact
// digits costs far more than finding them again, and drawings repeat their
// numbers (coordinates shared by neighbours, common sizes). Each thread keeps
// its own: the texts depend on nothing but the value and the form.
class NumberTexts {
 public:
  // Forms of the text: fixed with n digits, rounded half up to n digits, a
  // vector component.
  static constexpr int kFixed = 0;
  static constexpr int kRounded = 32;
  static constexpr int kVector = 64;

  // The text of `x` in `form` into buffer, made by `make` unless it is kept.
  template <class Make>
  static void put(char* buffer, double x, int form, Make make) {
    NumberTexts& texts = mine();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    Entry& entry = texts.m_entries[slot(bits, form)];
    if (entry.form == form && entry.bits == bits) {
      std::memcpy(buffer, entry.text, entry.length + 1u);
      return;
    }
    make(buffer);
    const size_t length = std::strlen(buffer);
    if (length >= sizeof entry.text)
      return;
    entry.bits = bits;
    entry.form = static_cast<short>(form);
    entry.length = static_cast<unsigned char>(length);
    std::memcpy(entry.text, buffer, length + 1);
  }

 private:
  static constexpr int kSlotBits = 14;
  struct Entry {
    std::uint64_t bits = 0;
    short form = -1;
    unsigned char length = 0;
    char text[45] = {};
  };

  static size_t slot(std::uint64_t bits, int form) {
    const std::uint64_t h = (bits ^ static_cast<std::uint64_t>(form) << 56) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> (64 - kSlotBits));
  }

  static NumberTexts& mine() {
    thread_local std::unique_ptr<NumberTexts> texts;
    if (!texts)
      texts.reset(new NumberTexts);
    return *texts;
  }

  Entry m_entries[size_t(1) << kSlotBits];
};

int clampDigits(int digits) { return digits < 0 ? 0 : (digits > kMaxDigits ? kMaxDigits : digits); }

// Bytes gathered on the stack and handed to the text in runs.
class TextOut {
 public:
  explicit TextOut(AnsiString& text) : m_text(text) { m_text.clear(); }
  ~TextOut() { flush(); }
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;
  TextOut& operator+=(char c) {
    if (m_count == sizeof m_buffer)
      flush();
    m_buffer[m_count++] = c;
    return *this;
  }
  TextOut& operator+=(const char* text) {
    while (*text != 0)
      *this += *text++;
    return *this;
  }
  void flush() {
    if (m_count != 0)
      m_text.append(m_buffer, m_count);
    m_count = 0;
  }

 private:
  AnsiString& m_text;
  char m_buffer[256];
  unsigned long m_count = 0;
};

void appendUtf8(TextOut& out, unsigned c) {
  if (c >= 0xD800 && c <= 0xDFFF)
    c = 0xFFFD;  // a lone surrogate is no character
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    appendUtf8(out, 0xFFFD);
  }
}

void appendUnicodeEscape(TextOut& out, unsigned unit) {
  static const char kDigits[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += kDigits[unit >> shift & 0xF];
}

// A control character and the caret itself would end or change the value
// line: they become caret pairs, which the reader undoes.
bool appendCaretPair(TextOut& out, unsigned c) {
  if (c >= 1 && c <= 31) {
    out += '^';
    out += static_cast<char>(c + 64);
    return true;
  }
  if (c == '^') {
    out += "^ ";
    return true;
  }
  return false;
}

}  // namespace

// ============================================================ number texts

bool QVDbAsciiDxfFiler::isZero(double value, int digits) const {
  const double threshold = digits == kDefaultPrecision ? m_zeroThreshold : m_dEpsilonArray[clampDigits(digits)];
  return std::fabs(value) < threshold;
}

void QVDbAsciiDxfFiler::formatDouble(char* buffer, double x, int digits) const {
  const bool own = digits == kDefaultPrecision;
  int p = clampDigits(own ? m_precision : digits);
  if (isZero(x, own ? kDefaultPrecision : p)) {
    std::strcpy(buffer, "0.0");
    return;
  }
  if (std::isinf(x))
    x = std::copysign(DBL_MAX, x);
  const double magnitude = std::fabs(x);
  if (magnitude >= kExponentFrom) {
    // The exponent is kept whole, three digits too: a value is never cut to
    // another magnitude.
    const int q = p == kMaxDigits ? kMaxDigits - 1 : p;
    QVFltToG(buffer, x, q + 1, 'E', q == 0 ? 0 : 1);
    keepFinite(buffer);
    return;
  }
  if (magnitude >= 1.0) {
    const int k = decimalExponent(magnitude);
    if (p + k + 1 >= 17)
      p = 15 - k;
  }
  if (p == 0) {
    QVDoubleToStr(buffer, 80, roundToWhole(x), 'f', 0, 0);
    return;
  }
  if (p <= kLastRoundedDigits)
    NumberTexts::put(buffer, x, NumberTexts::kRounded + p, [&](char* out) { putRoundedFixed(out, x, p); });
  else
    NumberTexts::put(buffer, x, NumberTexts::kFixed + p, [&](char* out) { QVDoubleToStr(out, 80, x, 'f', p, 0); });
  trimFraction(buffer);
}

void QVDbAsciiDxfFiler::formatVector(char* buffer, double x) {
  if (x == 0.0) {
    std::strcpy(buffer, "0.0");
    return;
  }
  NumberTexts::put(buffer, x, NumberTexts::kVector, [&](char* out) { QVDoubleToStr(out, 80, x, 'G', kMaxDigits, 1); });
  if (!std::isfinite(x))
    return;
  if (char* e = std::strchr(buffer, 'E')) {
    // "E-05" becomes "E-5"; the mantissa keeps its digits.
    char* digits = e + 2;
    char* first = digits;
    while (*first == '0' && first[1] != 0)
      ++first;
    std::memmove(digits, first, std::strlen(first) + 1);
    return;
  }
  if (std::strchr(buffer, '.') == nullptr)
    std::strcat(buffer, ".0");
  trimFraction(buffer);
}

// ============================================================ group lines

void QVDbAsciiDxfFiler::putLine(const char* text, unsigned length) { writeStream()->PutBytes(text, length); }

void QVDbAsciiDxfFiler::putCode(int code) {
  char* end = putLineEnd(putCodeText(m_line, code));
  putLine(m_line, static_cast<unsigned>(end - m_line));
}

void QVDbAsciiDxfFiler::putNumber(int code, int width, long long value) {
  char* end = putLineEnd(putCodeText(m_line, code));
  end = putLineEnd(putInteger(end, value, width));
  putLine(m_line, static_cast<unsigned>(end - m_line));
}

void QVDbAsciiDxfFiler::putDouble(int code, double value, int digits) {
  char* end = putLineEnd(putCodeText(m_line, code));
  formatDouble(end, value, digits);
  end = putLineEnd(end + std::strlen(end));
  putLine(m_line, static_cast<unsigned>(end - m_line));
}

void QVDbAsciiDxfFiler::putVector(int code, double value) {
  char* end = putLineEnd(putCodeText(m_line, code));
  formatVector(end, value);
  end = putLineEnd(end + std::strlen(end));
  putLine(m_line, static_cast<unsigned>(end - m_line));
}

void QVDbAsciiDxfFiler::putText(int code, const char* bytes, unsigned long length) {
  char* end = putLineEnd(putCodeText(m_line, code));
  // A text that fits goes out with its code in one piece.
  if (length + 2 <= static_cast<unsigned long>(m_line + sizeof m_line - end)) {
    if (length != 0)
      std::memcpy(end, bytes, length);
    end = putLineEnd(end + length);
    putLine(m_line, static_cast<unsigned>(end - m_line));
    return;
  }
  putLine(m_line, static_cast<unsigned>(end - m_line));
  writeStream()->PutBytes(bytes, static_cast<unsigned>(length));
  putLine("\r\n", 2);
}

void QVDbAsciiDxfFiler::WriteBool(int code, bool value) { putNumber(code, 6, value ? 1 : 0); }
void QVDbAsciiDxfFiler::WriteInt8(int code, signed char value) { putNumber(code, 6, value); }
void QVDbAsciiDxfFiler::WriteUInt8(int code, unsigned char value) { putNumber(code, 6, value); }
void QVDbAsciiDxfFiler::WriteInt16(int code, short value) { putNumber(code, 6, value); }
void QVDbAsciiDxfFiler::WriteUInt16(int code, unsigned short value) { putNumber(code, 6, value); }
void QVDbAsciiDxfFiler::WriteInt32(int code, int value) { putNumber(code, 9, value); }
// The signed form, as the readers take it back.
void QVDbAsciiDxfFiler::WriteUInt32(int code, unsigned value) { putNumber(code, 9, static_cast<int>(value)); }
void QVDbAsciiDxfFiler::WriteInt64(int code, long value) { putNumber(code, 18, value); }
void QVDbAsciiDxfFiler::WriteUInt64(int code, unsigned long value) { putNumber(code, 18, static_cast<long>(value)); }

void QVDbAsciiDxfFiler::WriteHandle(int code, QVDbHandle value) {
  char* end = putLineEnd(putCodeText(m_line, code));
  end = putLineEnd(putHex(end, static_cast<std::uint64_t>(value)));
  putLine(m_line, static_cast<unsigned>(end - m_line));
}

void QVDbAsciiDxfFiler::WriteObjectId(int code, QVDbObjectId value) {
  if (value.isNull() || value.isErased()) {
    WriteHandle(code, QVDbHandle());
    return;
  }
  WriteHandle(code, value.handle());
  const int type = QVDxfCode::GetType(code);
  if (type == QVDxfCode::SoftOwnershipId || type == QVDxfCode::HardOwnershipId)
    if (auto* writer = dynamic_cast<QVDbDxfWriter*>(controller()))
      writer->queueObject(value);
}

void QVDbAsciiDxfFiler::WriteDouble(int code, double value, int precision) {
  if (QVDxfCode::GetType(code) == QVDxfCode::Angle)
    value = value / kPi * 180.0;
  putDouble(code, value, precision);
}

void QVDbAsciiDxfFiler::WriteAngle(int code, double value, int precision) {
  putDouble(code, value / kPi * 180.0, precision);
}

void QVDbAsciiDxfFiler::WritePoint2d(int code, const QVGePoint2d& value, int precision) {
  putDouble(code, value.x, precision);
  putDouble(code + 10, value.y, precision);
}

void QVDbAsciiDxfFiler::WritePoint3d(int code, const QVGePoint3d& value, int precision) {
  putDouble(code, value.x, precision);
  putDouble(code + 10, value.y, precision);
  putDouble(code + 20, value.z, precision);
}

void QVDbAsciiDxfFiler::WriteScale3d(int code, const QVGeScale3d& value, int precision) {
  putDouble(code, value.sx, precision);
  putDouble(code + 10, value.sy, precision);
  putDouble(code + 20, value.sz, precision);
}

void QVDbAsciiDxfFiler::WriteVector2d(int code, const QVGeVector2d& value, int) {
  putVector(code, value.x);
  putVector(code + 10, value.y);
}

void QVDbAsciiDxfFiler::WriteVector3d(int code, const QVGeVector3d& value, int) {
  putVector(code, value.x);
  putVector(code + 10, value.y);
  putVector(code + 20, value.z);
}

void QVDbAsciiDxfFiler::WriteBinaryChunk(int code, const unsigned char* data, unsigned size) {
  char hex[2 * kChunkBytes + 2];
  unsigned done = 0;
  do {
    const unsigned n = size - done < kChunkBytes ? size - done : kChunkBytes;
    for (unsigned i = 0; i < n; ++i)
      byte_to_hex(hex + 2 * i, data[done + i]);
    putText(code, hex, 2 * n);
    done += n;
  } while (done < size);
}

// ============================================================ texts

const AnsiString& QVDbAsciiDxfFiler::convertToDxf(const QVDB::String& text) {
  const wchar_t* chars = text.c_str();
  const unsigned long n = text.length();
  {
    TextOut out(m_converted);
    if (DwgVersion() > kLastCodePageVersion) {
      for (unsigned long i = 0; i < n; ++i) {
        const unsigned c = static_cast<unsigned>(chars[i]);
        if (c == 0)
          break;
        if (!appendCaretPair(out, c))
          appendUtf8(out, c);
      }
    } else {
      for (unsigned long i = 0; i < n; ++i) {
        const unsigned c = static_cast<unsigned>(chars[i]);
        if (c == 0 || appendCaretPair(out, c))
          continue;
        if (c < 0x80) {
          out += static_cast<char>(c);
        } else if (c > 0xFFFF && c <= 0x10FFFF) {
          // Escapes carry 16 bits: a character beyond them goes as its pair.
          appendUnicodeEscape(out, 0xD800 + ((c - 0x10000) >> 10));
          appendUnicodeEscape(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
          appendUnicodeEscape(out, c & 0xFFFF);
        }
      }
    }
  }
  m_converted.setCodepage(QVDB::CODE_PAGE_UTF_8);
  return m_converted;
}

AnsiString QVDbAsciiDxfFiler::convertToDxfAnsi(const AnsiString& text) { return text; }

void QVDbAsciiDxfFiler::WriteString(int code, const QVDB::String& value) {
  if (code != 0 && code != 100) {
    WriteName(code, value);
    return;
  }
  const unsigned long n = value.length();
  if (n <= kPlainTextBytes) {
    char bytes[kPlainTextBytes];
    if (narrowPlain(value.c_str(), n, bytes)) {
      putText(code, bytes, n);
      return;
    }
  }
  // Entry and subclass names go as they are.
  {
    TextOut out(m_converted);
    const wchar_t* chars = value.c_str();
    for (unsigned long i = 0; i < value.length() && chars[i] != 0; ++i)
      appendUtf8(out, static_cast<unsigned>(chars[i]));
  }
  putText(code, m_converted.data(), m_converted.length());
}

void QVDbAsciiDxfFiler::WriteName(int code, const QVDB::String& value) {
  const unsigned long n = value.length();
  if (n <= kPlainTextBytes) {
    char plain[kPlainTextBytes];
    if (narrowPlain(value.c_str(), n, plain)) {
      putText(code, plain, n);
      return;
    }
  }
  const AnsiString& bytes = convertToDxf(value);
  putText(code, bytes.data(), bytes.length());
}

void QVDbAsciiDxfFiler::WriteAnsiString(int code, const AnsiString& value) {
  putText(code, value.data(), value.length());
}

void QVDbAsciiDxfFiler::WriteEmbeddedObjectStart() { WriteString(101, QVDB::String(L"Embedded Object")); }
