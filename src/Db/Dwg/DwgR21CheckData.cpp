/*
 * Builds, stores and checks two CRC values derived from two random words. initialize draws the
 * words and computes crcN, then crcR, which takes crcN as input; Write and Read move the five
 * stored words in one fixed order, and verify recomputes both CRCs from what was read. The two
 * calculate methods share the scratch array work, so a call overwrites the words of the one
 * before.
 */
#include <QV/Db/DwgR21CheckData.h>

#include <QV/Base/ByteCursors.h>
#include <QV/Db/DwgR21Crc64.h>
#include <QV/Db/DwgR21Random.h>

namespace {

template <class Crc>
uint64_t crcOfWords(const uint64_t (&work)[8], uint64_t seed) {
  uint8_t bytes[sizeof work];
  unsigned char* p = bytes;
  for (uint64_t w : work)
    advance_set_u64(p, w);
  return QVDwgR21Crc64<Crc>::calculate(bytes, sizeof bytes, seed);
}

}  // namespace

uint64_t QVDwgR21CheckData::rotl(uint64_t x, uint64_t y) {
  // Only the low five bits of y count: y = 36 rotates by 4. A count of 0 returns early because a
  // shift by 64 is undefined.
  const unsigned n = static_cast<unsigned>(y & 31);
  return n == 0 ? x : (x << n) | (x >> (64 - n));
}

void QVDwgR21CheckData::initialize(QVDwgR21Random& random, uint64_t crcSeed) {
  random1 = random.next64();
  random2 = random.next64();
  m_crcSeedEncoded = QVDwgR21Random::encode(crcSeed, random.next64());
  // crcR mixes in crcN, so this order matters.
  crcN = calculateCrcN();
  crcR = calculateCrcR();
}

uint64_t QVDwgR21CheckData::calculateCrcN() {
  work[0] = rotl(random1, random2);
  work[1] = rotl(work[0], work[0]);
  work[2] = rotl(random2, work[1]);
  work[3] = rotl(work[2], work[2]);
  work[4] = rotl(random1, work[3]);
  work[5] = rotl(work[4], work[4]);
  work[6] = rotl(work[5], work[5]);
  work[7] = rotl(work[6], work[6]);
  return crcOfWords<CrcN>(work, ~random2);
}

uint64_t QVDwgR21CheckData::calculateCrcR() {
  work[0] = rotl(random1, random2);
  work[1] = rotl(crcN, work[0]);
  work[2] = rotl(random2, work[1]);
  work[3] = rotl(crcN, work[2]);
  work[4] = rotl(random1, work[3]);
  work[5] = rotl(crcN, work[4]);
  work[6] = rotl(random2, work[5]);
  work[7] = rotl(work[6], work[6]);
  return crcOfWords<CrcR>(work, ~random1);
}

bool QVDwgR21CheckData::verify() {
  // Both are computed: each fills the scratch words.
  const bool n = crcN == calculateCrcN();
  const bool r = crcR == calculateCrcR();
  return n && r;
}

void QVDwgR21CheckData::Read(const uint8_t* bytes) {
  const unsigned char* p = bytes;
  // Must mirror the order in Write.
  crcN = advance_get_u64(p);
  crcR = advance_get_u64(p);
  random1 = advance_get_u64(p);
  random2 = advance_get_u64(p);
  m_crcSeedEncoded = advance_get_u64(p);
}

void QVDwgR21CheckData::Write(uint8_t* bytes) const {
  unsigned char* p = bytes;
  advance_set_u64(p, crcN);
  advance_set_u64(p, crcR);
  advance_set_u64(p, random1);
  advance_set_u64(p, random2);
  advance_set_u64(p, m_crcSeedEncoded);
}
