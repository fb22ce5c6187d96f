/*
 * Converts text between wide strings and code pages through iconv, and maps code page names and
 * numbers to ids. A conversion first looks up the page's iconv name, then tries a shortcut that
 * copies pure ASCII text, and opens a converter only if that does not apply. Towards bytes, a
 * character the page lacks throws, is escaped or becomes a question mark, depending on the
 * function called. Towards wide text, bad bytes become U+FFFD, or the whole result becomes a
 * failure message. The iconv names and the ASCII answers are kept in function-local statics shared
 * by all callers.
 */
#include <QV/Base/CodePage.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Logger/Log.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace QVDB {

namespace {

namespace Messages = BaseMessages;

// The wide side of every conversion: the platform's 4-byte characters.
constexpr char kWideEncoding[] = "wchar_t";
// Need not be a multiple of the character size: iconv writes whole characters, so a block takes at
// most 63 wide ones (252 bytes) before E2BIG.
constexpr size_t kBlockBytes = 255;
// Ids run from 0 to 46. The names table, the answers in keepsAscii and the search in
// GetCPageIdByName share this bound, and a name left out of the table would leave a null pointer
// for that search to read.
constexpr int kCodePageCount = 47;

using ConversionMap = std::map<code_page_id, std::string>;

// Built on the first conversion; a load-time user elsewhere in the library
// never meets it unbuilt.
const ConversionMap& conversionMap() {
  // The entries are not changed after this, so the c_str() pointers that findCodepage hands out
  // stay valid between calls.
  static const ConversionMap map = {
      {CODE_PAGE_ANSI_1252, "CP1252"}, {CODE_PAGE_ANSI_1251, "CP1251"}, {CODE_PAGE_ANSI_1250, "CP1250"},
      {CODE_PAGE_ANSI_950, "CP950"},   {CODE_PAGE_ANSI_949, "CP949"},   {CODE_PAGE_ANSI_936, "CP936"},
      {CODE_PAGE_ANSI_932, "CP932"},   {CODE_PAGE_KOI8_R, "KOI8-R"},    {CODE_PAGE_DOS866, "CP866"},
      {CODE_PAGE_DOS850, "CP850"},     {CODE_PAGE_UTF_8, "UTF-8"},     {CODE_PAGE_ANSI_874, "CP874"},
      {CODE_PAGE_ANSI_1253, "CP1253"}, {CODE_PAGE_ANSI_1254, "CP1254"}, {CODE_PAGE_ANSI_1255, "CP1255"},
      {CODE_PAGE_ANSI_1256, "CP1256"}, {CODE_PAGE_ANSI_1257, "CP1257"}, {CODE_PAGE_ANSI_1258, "CP1258"},
      // The empty name makes iconv use the encoding of the current locale.
      {CODE_PAGE_CNT, ""},
  };
  return map;
}

// By code page id; a constant table, nothing to build.
constexpr const wchar_t* kCodePageNames[kCodePageCount] = {
    L"undefined", L"ascii",     L"iso8859-1", L"iso8859-2", L"iso8859-3", L"iso8859-4", L"iso8859-5",
    L"iso8859-6", L"iso8859-7", L"iso8859-8", L"iso8859-9", L"dos437",    L"dos850",    L"dos852",
    L"dos855",    L"dos857",    L"dos860",    L"dos861",    L"dos863",    L"dos864",    L"dos865",
    L"dos869",    L"dos932",    L"mac-roman", L"big5",      L"ksc5601",   L"johab",     L"dos866",
    L"ansi_1250", L"ansi_1251", L"ansi_1252", L"gb2312",    L"ansi_1253", L"ansi_1254", L"ansi_1255",
    L"ansi_1256", L"ansi_1257", L"ansi_874",  L"ansi_932",  L"ansi_936",  L"ansi_949",  L"ansi_950",
    L"ansi_1361", L"ansi_1200", L"ansi_1258", L"utf-8",     L"cnt",
};

// Owns one iconv handle and closes it on every way out, exceptions included. Copying is deleted
// because two owners would close the same handle twice.
class Converter {
 public:
  // The arguments are in reading order, from then to, while iconv_open takes the target first.
  Converter(const char* from, const char* to) : m_handle(iconv_open(to, from)) {}
  ~Converter() {
    if (isOpen())
      iconv_close(m_handle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool isOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle() const { return m_handle; }

 private:
  iconv_t m_handle;
};

// kBadInput arises only when no substitute was given; with one, the outcome stays kDone and the
// count in Result tells of bad input.
enum class Outcome { kDone, kCannotOpen, kBadInput };

struct Result {
  Outcome outcome = Outcome::kDone;
  size_t substituted = 0;  // bad input places replaced by the substitute
};

// The conversion loop, in 255-byte output blocks. Without a substitute the
// first bad input ends it; with one, each undecodable byte (and an incomplete
// sequence at the end) becomes the substitute and the conversion goes on.
Result runConversion(const char* from, const char* to, char* input, size_t length, std::vector<char>& output,
                     const std::string* substitute) {
  Result result;
  Converter converter(from, to);
  if (!converter.isOpen()) {
    result.outcome = Outcome::kCannotOpen;
    return result;
  }
  char block[kBlockBytes];
  char* in = input;
  size_t inLeft = length;
  for (;;) {
    char* out = block;
    size_t outLeft = sizeof block;
    const size_t rc = iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
    // Saved at once, because the insert below may allocate and change errno.
    const int error = errno;
    // Whatever was converted before an error is kept, since iconv has already moved the input past
    // it.
    output.insert(output.end(), block, out);
    if (rc != static_cast<size_t>(-1)) {
      if (inLeft == 0)
        break;
      continue;
    }
    // The block is full, which is no failure: the input pointer and count have advanced, and the
    // next pass goes on with an empty block.
    if (error == E2BIG)
      continue;
    if (substitute == nullptr) {
      result.outcome = Outcome::kBadInput;
      return result;
    }
    output.insert(output.end(), substitute->begin(), substitute->end());
    ++result.substituted;
    // Skips a single byte, so decoding can pick up again at the very next one. In UTF-8 the bytes
    // 41 FF 42 give A, the substitute and B, with substituted at 1.
    if (error == EILSEQ) {
      ++in;
      --inLeft;
    } else {
      inLeft = 0;  // an incomplete sequence at the end
    }
    if (inLeft == 0)
      break;
  }
  // Return to the initial shift state (a no-op for the encodings of the table).
  char* out = block;
  size_t outLeft = sizeof block;
  if (iconv(converter.handle(), nullptr, nullptr, &out, &outLeft) != static_cast<size_t>(-1))
    output.insert(output.end(), block, out);
  return result;
}

void logConversionFailure(Outcome outcome) {
  Log::Get("base")->error("%s", outcome == Outcome::kCannotOpen ? Messages::kCannotOpenIconv
                                                                : Messages::kConversionError);
}

// Holds the character as raw wchar_t bytes in the machine's own order, because runConversion
// appends them unconverted to output that is already wide.
const std::string& replacementCharacter() {
  static const std::string bytes = [] {
    const wchar_t ch = 0xFFFD;
    return std::string(reinterpret_cast<const char*>(&ch), sizeof ch);
  }();
  return bytes;
}

// The unsigned cast matters where char is signed: byte 0xE9 would be -23 and pass as ASCII.
bool allAscii(const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80)
      return false;
  }
  return true;
}

bool allAscii(const wchar_t* chars, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (static_cast<std::uint32_t>(chars[i]) >= 0x80)
      return false;
  }
  return true;
}

// Whether the code page reads and writes the 128 ASCII codes as themselves,
// as iconv answers once per code page: a text of them then needs no
// conversion, which opens a converter each time. The locale's encoding may
// change, so it is always asked.
bool keepsAscii(code_page_id page, const char* encoding) {
  enum : unsigned char { kUnknown, kKeeps, kChanges };
  // Zero-filled slots read as kUnknown, so that enumerator must stay first. Relaxed order is
  // enough because a slot guards no other data; two threads that meet an unknown slot both work
  // out the answer and store it.
  static std::atomic<unsigned char> answers[kCodePageCount] = {};
  // As unsigned, a negative id becomes a large number and fails the bound check, so the array is
  // not indexed out of range.
  const auto slot = static_cast<unsigned>(page);
  if (encoding[0] == '\0' || slot >= static_cast<unsigned>(kCodePageCount))
    return false;
  const unsigned char known = answers[slot].load(std::memory_order_relaxed);
  if (known != kUnknown)
    return known == kKeeps;
  char bytes[0x80];
  wchar_t chars[0x80];
  for (int i = 0; i < 0x80; ++i) {
    bytes[i] = static_cast<char>(i);
    chars[i] = static_cast<wchar_t>(i);
  }
  std::vector<char> read;
  std::vector<char> written;
  // Both directions must hold: 128 bytes have to read as exactly these 128 characters and be
  // written back as the same bytes. No substitute is passed, so one bad code is enough for a no. A
  // converter that cannot be opened also counts as a no, and the caller's own conversion then
  // reports it.
  const bool keeps =
      runConversion(encoding, kWideEncoding, bytes, sizeof bytes, read, nullptr).outcome == Outcome::kDone &&
      read.size() == sizeof chars && std::memcmp(read.data(), chars, sizeof chars) == 0 &&
      runConversion(kWideEncoding, encoding, reinterpret_cast<char*>(chars), sizeof chars, written, nullptr).outcome ==
          Outcome::kDone &&
      written.size() == sizeof bytes && std::memcmp(written.data(), bytes, sizeof bytes) == 0;
  answers[slot].store(keeps ? kKeeps : kChanges, std::memory_order_relaxed);
  return keeps;
}

AnsiString narrowAscii(const wchar_t* chars, size_t length, code_page_id page) {
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<char>(chars[i]);
  // Cuts the result at the first zero, as the iconv route does, so both routes give the same text:
  // "ab", zero, "cd" becomes "ab". The caller must have checked that all characters are ASCII.
  AnsiString result(bytes.data(), static_cast<unsigned long>(::strnlen(bytes.data(), bytes.size())));
  result.setCodepage(page);
  return result;
}

}  // namespace

// Does not return null: a page without an iconv name, CODE_PAGE_UNDEFINED among them, is logged
// and throws.
const char* findCodepage(code_page_id page) {
  const ConversionMap& map = conversionMap();
  auto it = map.find(page);
  if (it == map.end()) {
    Log::Get("base")->error(Messages::kCodepageNotFoundLog, static_cast<int>(page));
    throw std::runtime_error(Messages::kCodepageNotFound);
  }
  return it->second.c_str();
}

// The length is in bytes, and the result is appended to whatever output already holds. When this
// throws, output may contain the part converted before the error.
void convertUsingIconv(const char* from, const char* to, char* input, unsigned long length,
                       std::vector<char>& output) {
  const Result result = runConversion(from, to, input, length, output, nullptr);
  if (result.outcome == Outcome::kDone)
    return;
  logConversionFailure(result.outcome);
  throw std::runtime_error(result.outcome == Outcome::kCannotOpen ? Messages::kCannotOpenIconv
                                                                  : Messages::kConversionError);
}

// The strict version: one character the page cannot express makes it throw. Empty text returns
// before the page is looked up, so an unknown page goes unnoticed there.
AnsiString WstringToAnsiString(const String& text, code_page_id page) {
  if (text.isEmpty())
    return AnsiString();
  const char* encoding = findCodepage(page);
  if (allAscii(text.data(), text.length()) && keepsAscii(page, encoding))
    return narrowAscii(text.data(), text.length(), page);
  std::vector<char> bytes;
  convertUsingIconv(kWideEncoding, encoding, reinterpret_cast<char*>(const_cast<wchar_t*>(text.data())),
                    text.length() * sizeof(wchar_t), bytes);
  // The vector has no terminating zero, so the scan for one is bounded by its size.
  AnsiString result(bytes.data(), static_cast<unsigned long>(::strnlen(bytes.data(), bytes.size())));
  result.setCodepage(page);
  return result;
}

namespace {

// The text up to its first zero character converted into the page; each
// character the page has no bytes for goes to `substitute`, which appends
// what stands for it.
template <class Substitute>
AnsiString convertSubstituting(const String& text, code_page_id page, Substitute substitute) {
  // Stopping at the zero before converting keeps later characters from being substituted and
  // counted, as they would be cut off anyway.
  size_t length = 0;
  while (length < text.length() && text[length] != 0)
    ++length;
  if (length == 0)
    return AnsiString();
  const char* encoding = findCodepage(page);
  if (allAscii(text.data(), length) && keepsAscii(page, encoding))
    return narrowAscii(text.data(), length, page);
  Converter converter(kWideEncoding, encoding);
  if (!converter.isOpen()) {
    logConversionFailure(Outcome::kCannotOpen);
    throw std::runtime_error(Messages::kCannotOpenIconv);
  }
  std::vector<char> bytes;
  char block[kBlockBytes];
  char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text.data()));
  size_t inLeft = length * sizeof(wchar_t);
  while (inLeft >= sizeof(wchar_t)) {
    char* out = block;
    size_t outLeft = sizeof block;
    const size_t rc = iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
    const int error = errno;
    bytes.insert(bytes.end(), block, out);
    if (rc != static_cast<size_t>(-1) || error == E2BIG)
      continue;
    // The character at `in` has no bytes in the page.
    wchar_t ch = 0;
    std::memcpy(&ch, in, sizeof ch);
    substitute(bytes, static_cast<std::uint32_t>(ch));
    in += sizeof(wchar_t);
    inLeft -= sizeof(wchar_t);
  }
  char* out = block;
  size_t outLeft = sizeof block;
  if (iconv(converter.handle(), nullptr, nullptr, &out, &outLeft) != static_cast<size_t>(-1))
    bytes.insert(bytes.end(), block, out);
  AnsiString result(bytes.data(), static_cast<unsigned long>(::strnlen(bytes.data(), bytes.size())));
  result.setCodepage(page);
  return result;
}

}  // namespace

AnsiString WstringToAnsiStringEscaped(const String& text, code_page_id page) {
  return convertSubstituting(text, page, [](std::vector<char>& bytes, std::uint32_t c) {
    auto escape = [&bytes](unsigned unit) {
      // Exactly fits the backslash, U, plus, four hex digits and the terminating zero; the 0xFFFF
      // mask keeps it at four digits.
      char digits[8];
      std::snprintf(digits, sizeof digits, "\\U+%04X", unit & 0xFFFF);
      bytes.insert(bytes.end(), digits, digits + std::strlen(digits));
    };
    // Characters above 0xFFFF are written as a UTF-16 surrogate pair. For 0x1F600 the offset is
    // 0xF600: its upper part 0x3D gives D83D and its low ten bits 0x200 give DE00, so the text is
    // \U+D83D\U+DE00.
    if (c > 0xFFFF && c <= 0x10FFFF) {
      escape(0xD800 + ((c - 0x10000) >> 10));
      escape(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      escape(c);
    }
  });
}

// The count is one per wide character and may be declined with null. It is stored after the
// conversion, so an exception leaves *replaced untouched.
AnsiString WstringToAnsiStringReplaced(const String& text, code_page_id page, unsigned* replaced) {
  unsigned count = 0;
  AnsiString result = convertSubstituting(text, page, [&count](std::vector<char>& bytes, std::uint32_t) {
    bytes.push_back('?');
    ++count;
  });
  if (replaced != nullptr)
    *replaced = count;
  return result;
}

String AnsiStringToWstring(const AnsiString& text, code_page_id page) {
  if (text.isEmpty())
    return String();
  return BytesToWstring(text.data(), text.length(), page);
}

String BytesToWstring(const char* text, unsigned long length, code_page_id page) {
  String wide;
  BytesToWstring(text, length, page, wide);
  return wide;
}

// Undecodable bytes do not throw here, unlike in WstringToAnsiString, but a page without an iconv
// name still does.
void BytesToWstring(const char* text, unsigned long length, code_page_id page, String& wide) {
  if (length == 0) {
    wide.clear();
    return;
  }
  const char* encoding = findCodepage(page);
  if (allAscii(text, length) && keepsAscii(page, encoding)) {
    // The whole length is taken over, so zero bytes inside the text survive in this direction.
    wide.resize(length);
    wchar_t* out = wide.data();
    for (unsigned long i = 0; i < length; ++i)
      out[i] = static_cast<wchar_t>(text[i]);
    return;
  }
  std::vector<char> bytes;
  const Result result =
      runConversion(encoding, kWideEncoding, const_cast<char*>(text), length, bytes, &replacementCharacter());
  // Each substitute is one character too, so this equals result.substituted when nothing was
  // decoded. In UTF-8, A followed by FF gives 2 characters and 1 substitute and is kept; FF FF
  // gives 2 and 2 and is replaced by the failure message.
  const size_t chars = bytes.size() / sizeof(wchar_t);
  if (result.outcome == Outcome::kCannotOpen) {
    logConversionFailure(result.outcome);
    wide = Messages::kAnsiConvertFailed;
    return;
  }
  if (result.substituted != 0) {
    logConversionFailure(Outcome::kBadInput);
    // Keep what could be read; only a text of which nothing decoded is lost.
    if (chars == result.substituted) {
      wide = Messages::kAnsiConvertFailed;
      return;
    }
  }
  wide.resize(chars);
  std::memcpy(wide.data(), bytes.data(), chars * sizeof(wchar_t));
}

// Ignores case and uses the position in kCodePageNames as the id, so the table must keep the order
// of the enumeration: "ANSI_1252" is found at position 30 and returns id 30.
code_page_id GetCPageIdByName(const String& name) {
  if (name.isEmpty())
    return CODE_PAGE_UNDEFINED;
  const String lower = makeLower(name);
  for (int id = 0; id < kCodePageCount; ++id) {
    if (lower == kCodePageNames[id])
      return static_cast<code_page_id>(id);
  }
  return CODE_PAGE_UNDEFINED;
}

// Numbers outside 49 to 53 give CODE_PAGE_UNDEFINED. A mapped page need not be convertible:
// CODE_PAGE_ANSI_1361 has no entry in conversionMap, so findCodepage throws for it.
code_page_id mapCodepage(short value) {
  switch (value) {
    case 49:
      return CODE_PAGE_ANSI_932;
    case 50:
      return CODE_PAGE_ANSI_950;
    case 51:
      return CODE_PAGE_ANSI_949;
    case 52:
      return CODE_PAGE_ANSI_1361;
    case 53:
      return CODE_PAGE_ANSI_936;
    default:
      return CODE_PAGE_UNDEFINED;
  }
}

}  // namespace QVDB
