// Bits written as text, for the bit stream tests: "01 1010" (blanks are
// ignored), most significant bit of each byte first, as the stream orders
// them.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/BitBinaryData.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace qvtest {

// The first `bits` bits of `data` as '0' and '1'.
std::string bitString(const QVDB::BinaryData& data, std::uint64_t bits);
// A block of exactly the bits of `text`.
QVDB::BitBinaryData bitsFrom(const std::string& text);
// The bits of whole bytes, in order.
std::string byteBits(std::initializer_list<unsigned> bytes);
// `text` without blanks.
std::string packed(const std::string& text);

}  // namespace qvtest
