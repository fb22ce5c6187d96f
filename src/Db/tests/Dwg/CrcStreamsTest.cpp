// The CRC streams against a bit-by-bit reference of each CRC's catalogue
// parameters (polynomial, initial value, reflection, final XOR), the known
// check values, and the checks that readers rely on.
#include <QV/Db/DbMessages.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/StreamWith16Crc.h>
#include <QV/Db/StreamWith32Crc.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Mirrors the lowest `bits` bits of v and drops those above them: reflect(0x01, 8) is 0x80 and
// reflect(0x8005, 16) is 0xA001. Applying it twice gives the low bits back, which the seeded
// references below depend on.
uint64_t reflect(uint64_t v, int bits) {
  uint64_t r = 0;
  for (int i = 0; i < bits; ++i)
    if ((v >> i) & 1)
      r |= uint64_t(1) << (bits - 1 - i);
  return r;
}

// A CRC in its textbook form: the register shifts left, most significant bit
// first; reflected input and output are done by reversing bits.
uint64_t referenceCrc(int width, uint64_t poly, uint64_t init, bool refIn, bool refOut, uint64_t xorOut,
                      const unsigned char* data, size_t n) {
  const uint64_t top = uint64_t(1) << (width - 1);
  // For width 32 the shift gives 2^32, which still fits the 64-bit type, so the mask is
  // 0xFFFFFFFF.
  const uint64_t mask = (top << 1) - 1;
  uint64_t reg = init;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t byte = refIn ? reflect(data[i], 8) : data[i];
    // The byte enters at the top of the register: shifted by 8 for width 16, by 24 for width 32.
    // The width must be at least 8, or the shift count would be negative.
    reg ^= byte << (width - 8);
    for (int b = 0; b < 8; ++b)
      reg = (reg & top) ? ((reg << 1) ^ poly) & mask : (reg << 1) & mask;
  }
  if (refOut)
    reg = reflect(reg, width);
  return (reg ^ xorOut) & mask;
}

// CRC-16/ARC continued from a register value (the seed, already reflected).
uint16_t ref16(uint16_t seed, const unsigned char* data, size_t n) {
  // The seed is in the mirrored form that GetCRC returns, so it is turned back for the
  // left-shifting register. With n of 0 the two reflections cancel and the seed comes back
  // unchanged.
  return static_cast<uint16_t>(referenceCrc(16, 0x8005, reflect(seed, 16), true, true, 0, data, n));
}

// CRC-32 (IEEE 802.3) continued from an earlier CRC value.
uint32_t ref32(uint32_t seed, const unsigned char* data, size_t n) {
  // An earlier result carries the final complement, so that is undone before the reflection. A
  // seed of 0 becomes a register of all ones, the normal CRC-32 start, so ref32(0, ...) is the
  // plain CRC.
  return static_cast<uint32_t>(
      referenceCrc(32, 0x04C11DB7, reflect(~seed & 0xFFFFFFFFu, 32), true, true, 0xFFFFFFFFu, data, n));
}

// The generator is seeded by the caller, so a failing length fails again with the same bytes on
// the next run.
Bytes randomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  Bytes b(n);
  for (auto& x : b)
    x = static_cast<unsigned char>(gen());
  return b;
}

const unsigned char kCheck[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

TEST(CrcStreamsTest, TablesHoldTheCrcOfEachByte) {
  for (unsigned i = 0; i < 256; ++i) {
    const unsigned char b = static_cast<unsigned char>(i);
    EXPECT_EQ(QVDBStreamWith16Crc::m_crcTable[i], ref16(0, &b, 1)) << i;
    // The table entry has neither the initial ones nor the final complement.
    EXPECT_EQ(QVDBStreamWith32Crc::m_crc32Table[i],
              static_cast<uint32_t>(referenceCrc(32, 0x04C11DB7, 0, true, true, 0, &b, 1)))
        << i;
  }
}

TEST(CrcStreamsTest, CheckValuesOfBothWidths) {
  QVDbMemoryStream memory(const_cast<unsigned char*>(kCheck), sizeof kCheck);
  QVDBStreamWith16Crc crc16(memory);
  unsigned char buf[9];
  crc16.GetBytes(buf, 9);
  EXPECT_EQ(crc16.GetCRC(), 0xBB3D);
  EXPECT_EQ(ref16(0, kCheck, 9), 0xBB3D);

  // The first pass consumed all nine bytes, and both CRC streams read through the same memory
  // stream.
  memory.Rewind();
  QVDBStreamWith32Crc crc32(memory);
  for (int i = 0; i < 9; ++i)
    crc32.GetByte();
  EXPECT_EQ(crc32.GetCRC(), 0xCBF43926u);
  EXPECT_EQ(ref32(0, kCheck, 9), 0xCBF43926u);
}

// With reflected bits and no final XOR, a CRC run over its own value, low byte first, ends at
// zero. That is why the 16-bit CheckCRC needs no expected value.
TEST(CrcStreamsTest, SeededSixteenBitCrcEndsAtZeroOverItsOwnValue) {
  QVDbRWBinaryRamBuf buf;
  QVDBStreamWith16Crc crc(buf);
  crc.InitCRC(0xC0C1);
  crc.PutBytes("abc", 3);
  EXPECT_EQ(crc.GetCRC(), 0x6B39);
  EXPECT_EQ(ref16(0xC0C1, reinterpret_cast<const unsigned char*>("abc"), 3), 0x6B39);
  // The register is 0x6B39. Its low byte XORed with 0x39 is 0, so only the shifted 0x6B remains,
  // and the next byte cancels that too. The opposite byte order would not cancel.
  crc.PutByte(0x39);
  crc.PutByte(0x6B);
  EXPECT_EQ(crc.GetCRC(), 0);
  EXPECT_NO_THROW(crc.CheckCRC());
  EXPECT_EQ(buf.GetSize(), 5u) << "every byte reached the inner buffer";

  // A reader: data and stored CRC through the stream, then the check.
  buf.Rewind();
  QVDBStreamWith16Crc reader(buf);
  reader.InitCRC(0xC0C1);
  unsigned char got[5];
  reader.GetBytes(got, 5);
  EXPECT_NO_THROW(reader.CheckCRC());

  // Turns the stored 'b' from 0x62 into 0x72. A CRC detects every single-bit change, so the check
  // has to fail here.
  buf.getBuffer()[1] ^= 0x10;
  buf.Rewind();
  // Rewinding the buffer does not touch the reader's register, which the first pass left at 0, so
  // the seed is set again.
  reader.InitCRC(0xC0C1);
  reader.GetBytes(got, 5);
  const uint16_t before = reader.GetCRC();
  try {
    reader.CheckCRC();
    ADD_FAILURE() << "a damaged byte passed";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), QVDB::DbMessages::kCrcError);
  }
  EXPECT_EQ(reader.GetCRC(), before) << "a failed check keeps the running value";
}

// The 32-bit check compares with a value passed in. The CRC-32 of no bytes is 0, as the initial
// ones and the final complement cancel.
TEST(CrcStreamsTest, AFreshThirtyTwoBitStreamChecksZero) {
  QVDbRWBinaryRamBuf buf;
  QVDBStreamWith32Crc crc(buf);
  EXPECT_EQ(crc.GetCRC(), 0u);
  EXPECT_NO_THROW(crc.CheckCRC(0));
  EXPECT_THROW(crc.CheckCRC(1), std::logic_error);
}

// Random data of every length up to a few hundred, fed in pieces of every
// shape (short ones and runs long enough for the eight-byte steps), from
// random seeds: the streams agree with the reference.
TEST(CrcStreamsTest, AgreeWithTheReferenceOverRandomDataAndSplits) {
  std::mt19937 gen(7);
  // Visits each length from 0 to 16, then widens the step: 16 is followed by 18, and 32 by 35.
  for (size_t n = 0; n < 300; n += 1 + n / 16) {
    const Bytes data = randomBytes(n, static_cast<unsigned>(n));
    const uint16_t seed16 = static_cast<uint16_t>(gen());
    const uint32_t seed32 = static_cast<uint32_t>(gen());

    QVDbRWBinaryRamBuf buf;
    QVDBStreamWith16Crc w16(buf);
    // The streams are stacked, so a byte written to w32 passes through w16 into the buffer and one
    // write feeds both CRCs.
    QVDBStreamWith32Crc w32(w16);
    w16.InitCRC(seed16);
    w32.InitCRC(seed32);
    size_t at = 0;
    while (at < n) {
      // A piece can be 0 here, which also tries an empty PutBytes in mid-stream; the loop then
      // simply draws again.
      const size_t piece = std::min<size_t>(n - at, gen() % 2 != 0 ? gen() % 7 : gen() % 40);
      if (piece == 1)
        w32.PutByte(data[at]);
      else
        w32.PutBytes(data.data() + at, static_cast<unsigned>(piece));
      at += piece;
    }
    EXPECT_EQ(w16.GetCRC(), ref16(seed16, data.data(), n)) << n;
    EXPECT_EQ(w32.GetCRC(), ref32(seed32, data.data(), n)) << n;
    EXPECT_EQ(buf.GetSize(), n);

    buf.Rewind();
    QVDBStreamWith16Crc r16(buf);
    r16.InitCRC(seed16);
    Bytes back(n);
    at = 0;
    while (at < n) {
      // The added 1 keeps reads from being empty: pieces are 1 to 9 or 1 to 40 bytes, cut
      // independently of the written ones.
      const size_t piece = std::min<size_t>(n - at, 1 + (gen() % 2 != 0 ? gen() % 9 : gen() % 40));
      if (piece == 1)
        back[at] = r16.GetByte();
      else
        r16.GetBytes(back.data() + at, static_cast<unsigned>(piece));
      at += piece;
    }
    EXPECT_EQ(back, data);
    EXPECT_EQ(r16.GetCRC(), w16.GetCRC()) << n;
  }
}

TEST(CrcStreamsTest, InitCrcContinuesAnEarlierValue) {
  const Bytes data = randomBytes(100, 3);
  QVDbRWBinaryRamBuf buf;
  QVDBStreamWith32Crc whole(buf);
  whole.Crc(data.data(), 100);
  QVDBStreamWith32Crc first(buf);
  first.Crc(data.data(), 37);
  QVDBStreamWith32Crc rest(buf);
  // InitCRC takes the finished value as GetCRC returns it, so 37 bytes and then 63 must give the
  // CRC of all 100.
  rest.InitCRC(first.GetCRC());
  rest.Crc(data.data() + 37, 63);
  EXPECT_EQ(rest.GetCRC(), whole.GetCRC());
  EXPECT_EQ(buf.GetSize(), 0u) << "Crc updates without I/O";

  QVDBStreamWith16Crc c16(buf);
  c16.Crc8(data.data(), 10);
  const uint16_t ten = c16.GetCRC();
  c16.Crc8(data.data(), 0);
  c16.PutBytes(data.data(), 0);
  unsigned char none[1];
  c16.GetBytes(none, 0);
  EXPECT_EQ(c16.GetCRC(), ten) << "zero bytes change nothing";
}

TEST(CrcStreamsTest, PositioningForwardsAndLeavesTheCrc) {
  QVDbRWBinaryRamBuf buf;
  buf.PutBytes("0123456789", 10);
  QVDBStreamWith16Crc crc(buf);
  crc.InitCRC(0x1234);
  EXPECT_EQ(crc.Seek(4, QVDB::kSeekFromStart), 4);
  EXPECT_EQ(crc.Tell(), 4);
  EXPECT_EQ(crc.GetSize(), 10u);
  EXPECT_EQ(crc.Rewind(), 0);
  EXPECT_FALSE(crc.IsEof());
  EXPECT_TRUE(crc.IsOpen());
  EXPECT_EQ(crc.GetData(), buf.GetData());
  EXPECT_EQ(crc.GetCRC(), 0x1234);
  // Errors of the inner buffer pass through unchanged.
  crc.Seek(0, QVDB::kSeekFromEnd);
  EXPECT_THROW(crc.GetByte(), std::out_of_range);
  EXPECT_THROW(crc.Truncate(), std::logic_error);
}

TEST(CrcStreamsTest, ATypedStreamOverACrcStreamFeedsIt) {
  QVDbRWBinaryRamBuf buf;
  QVDBStreamWith16Crc crc(buf);
  QVDbRWStream out(crc);
  crc.InitCRC(0xC0C1);
  out.WriteInt32(0x01020304);
  out.WriteDouble(2.0);
  const uint16_t value = crc.GetCRC();
  out.WriteUInt16(value);
  EXPECT_EQ(crc.GetCRC(), 0);
  // The four bytes of the integer and eight of the double fill indexes 0 to 11, so the CRC starts
  // at 12.
  EXPECT_EQ(buf.getBuffer()[12], value & 0xFF) << "low byte first";

  buf.Rewind();
  QVDBStreamWith16Crc check(buf);
  QVDbRWStream in(check);
  check.InitCRC(0xC0C1);
  EXPECT_EQ(in.ReadInt32(), 0x01020304);
  EXPECT_EQ(in.ReadDouble(), 2.0);
  // The value is not needed, but reading it feeds the stored CRC to the stream; without this the
  // check would see the CRC of the data alone.
  in.ReadUInt16();
  EXPECT_NO_THROW(check.CheckCRC());
}

}  // namespace
