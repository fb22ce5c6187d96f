#include <QV/Base/BitBinaryData.h>

#include <QV/Base/Hooks.h>

#include <limits>

namespace QVDB {

void BitBinaryData::setBitSize(unsigned long bits) {
  const unsigned long maxBytes = std::numeric_limits<unsigned>::max();
  unsigned long bytes = bits / 8 + (bits % 8 != 0 ? 1 : 0);
  QV_ASSERT(bytes <= maxBytes);
  // The byte count must cover the bit count, or readers would run past it.
  if (bytes > maxBytes) {
    bytes = maxBytes;
    bits = 8 * maxBytes;
  }
  resize(static_cast<unsigned>(bytes), 0);
  m_bitSize = bits;
}

}  // namespace QVDB
