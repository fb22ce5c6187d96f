#include <QV/Db/R32Checksum.h>

namespace {

constexpr uint32_t kModulus = 0xFFF1;
// The most bytes after which both sums still fit in 32 bits.
constexpr uint32_t kBlock = 0x15B0;

}  // namespace

uint32_t checksum(uint32_t seed, const uint8_t* data, uint32_t size) {
  uint32_t sum1 = seed & 0xFFFF;
  uint32_t sum2 = seed >> 16;
  while (size != 0) {
    const uint32_t n = size < kBlock ? size : kBlock;
    for (uint32_t i = 0; i < n; ++i) {
      sum1 += data[i];
      sum2 += sum1;
    }
    sum1 %= kModulus;
    sum2 %= kModulus;
    data += n;
    size -= n;
  }
  return (sum2 << 16) | sum1;
}

uint32_t checksum(uint32_t seed, const QVDB::BinaryData& data) {
  return checksum(seed, data.data(), data.size());
}
