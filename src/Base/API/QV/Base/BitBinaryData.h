// A byte buffer that knows its exact length in bits; the byte count is the bit
// count rounded up to whole bytes.
#pragma once

#include <QV/Base/BinaryData.h>

namespace QVDB {

class BitBinaryData : public BinaryData {
 public:
  BitBinaryData() = default;

  unsigned long getBitSize() const { return m_bitSize; }
  // Resizes the bytes to (bits + 7) / 8; new bytes are zero.
  void setBitSize(unsigned long bits);
  // Eight bits for every byte held.
  void updateBitSize() { m_bitSize = 8ul * size(); }

 private:
  unsigned long m_bitSize = 0;
};

}  // namespace QVDB
