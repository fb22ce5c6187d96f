// Value texts of the XML dump, shared with its readers.
#pragma once

#include <cstdint>
#include <locale>
#include <string>

namespace QVDB2XmlUtil {

// UTF-8 of the text up to its first zero character; throws runtime_error
// "Symbol is not UTF-8" for a character above U+10FFFF.
std::string WstringToUtf8String(const std::wstring& text);
// Each character narrowed by the locale, "?" where it cannot be.
std::string WstringToAnsiString(const std::wstring& text, const std::locale& locale);

// "%.17G" and "%a", always with "." as the decimal separator.
std::string DoubleToAnsiString(double value);
std::string DoubleToHexAnsiString(double value);

// "0x" and upper-case hexadecimal digits without leading zeros.
std::string UInt64ToHexAnsiString(std::uint64_t value);
std::string DbHandleToHexAnsiString(std::uint64_t handle);
std::string UInt32ToHexAnsiString(std::uint32_t value);
std::string UInt16ToHexAnsiString(std::uint16_t value);
std::string UInt8ToHexAnsiString(std::uint8_t value);

// The value of a "0x..." text; all bits set when there is none.
std::uint64_t HexAnsiStringToUInt64(const std::string& text);

// A text that holds characters XML 1.0 cannot carry goes into the dump twice:
// with those characters replaced by U+FFFD, as any reader takes it, and in
// an attribute named after the value's with "Exact" appended, where a
// backslash is written "\\" and such a character "\uXXXX" (up to U+FFFF) or
// "\UXXXXXXXX", in upper-case hexadecimal. ExactText reads that form back;
// an escape it does not know stays as it is.
inline constexpr char kExactSuffix[] = "Exact";
std::wstring ExactText(const std::wstring& escaped);

// base64Decode results.
enum : std::uint32_t {
  kBase64End = 0,        // a pad character ended the data
  kBase64MoreInput = 1,  // the input ran out; more may follow
  kBase64OutputFull = 2,
  kBase64BadArguments = 0xFFFFFFFFu,
};

// Decodes base64 text (RFC 4648 alphabet, "." read as "A", other bytes
// skipped). On entry *inputLength is the input's length and *outputLength the
// room at output; on return they hold the input bytes consumed and the bytes
// written.
std::uint32_t base64Decode(const unsigned char* input, unsigned long* inputLength, unsigned char* output,
                           unsigned long* outputLength);

}  // namespace QVDB2XmlUtil
