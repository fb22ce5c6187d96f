/*
 * Turns blocks of bits into '0'/'1' text and back, counting bit 0 as the top bit of byte 0.
 */
#include "support/BitStrings.h"

namespace qvtest {

std::string bitString(const QVDB::BinaryData& data, std::uint64_t bits) {
  std::string text;
  for (std::uint64_t i = 0; i < bits; ++i) {
    const unsigned byte = static_cast<unsigned>(i / 8);
    // Bits past the end of the data read as '0'. Bit 10, for instance, is byte 1 under mask 0x80
    // >> 2 = 0x20.
    text += byte < data.size() && (data[byte] & (0x80 >> (i % 8))) ? '1' : '0';
  }
  return text;
}

std::string packed(const std::string& text) {
  std::string bits;
  for (char c : text)
    if (c == '0' || c == '1')
      bits += c;
  return bits;
}

QVDB::BitBinaryData bitsFrom(const std::string& text) {
  const std::string bits = packed(text);
  QVDB::BitBinaryData block;
  block.setBitSize(bits.size());
  for (size_t i = 0; i < bits.size(); ++i)
    if (bits[i] == '1')
      block[static_cast<unsigned>(i / 8)] |= static_cast<unsigned char>(0x80 >> (i % 8));
  return block;
}

std::string byteBits(std::initializer_list<unsigned> bytes) {
  std::string text;
  for (unsigned b : bytes) {
    for (int bit = 7; bit >= 0; --bit)
      text += (b >> bit) & 1 ? '1' : '0';
    // A blank follows the last byte too; packed() drops them all.
    text += ' ';
  }
  return text;
}

}  // namespace qvtest
