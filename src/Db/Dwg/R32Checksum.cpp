#include <QV/Db/R32Checksum.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t kModulus = 0xFFF1;
// The most bytes after which both sums still fit in 32 bits.
constexpr uint32_t kBlock = 0x15B0;
// Bytes summed in one step; a block is a whole number of them.
constexpr uint32_t kStep = 16;
static_assert(kBlock % kStep == 0, "a block is made of whole steps");

#if defined(__SSE2__)
uint32_t lanesSum(__m128i v) {
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
  v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}
#endif

// Adds `steps` steps of bytes to the sums without reducing them. Over a step,
// sum2 takes kStep times sum1 as it stood before the step, plus each byte
// once for every position from its own to the step's last.
void addSteps(uint32_t& sum1, uint32_t& sum2, const uint8_t* data, uint32_t steps) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
  const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  __m128i plain = zero;     // the bytes so far
  __m128i before = zero;    // over the steps, the bytes before each
  __m128i weighted = zero;  // over the steps, the bytes by their weights
  for (uint32_t s = 0; s < steps; ++s, data += kStep) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    before = _mm_add_epi32(before, plain);
    plain = _mm_add_epi32(plain, _mm_sad_epu8(bytes, zero));
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsLow));
    weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsHigh));
  }
  sum2 += steps * kStep * sum1 + kStep * lanesSum(before) + lanesSum(weighted);
  sum1 += lanesSum(plain);
#else
  for (uint32_t s = 0; s < steps; ++s, data += kStep) {
    uint32_t plain = 0;
    uint32_t weighted = 0;
    for (uint32_t i = 0; i < kStep; ++i) {
      plain += data[i];
      weighted += (kStep - i) * data[i];
    }
    sum2 += kStep * sum1 + weighted;
    sum1 += plain;
  }
#endif
}

}  // namespace

uint32_t checksum(uint32_t seed, const uint8_t* data, uint32_t size) {
  uint32_t sum1 = seed & 0xFFFF;
  uint32_t sum2 = seed >> 16;
  while (size != 0) {
    const uint32_t n = size < kBlock ? size : kBlock;
    const uint32_t steps = n / kStep;
    addSteps(sum1, sum2, data, steps);
    for (uint32_t i = steps * kStep; i < n; ++i) {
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
