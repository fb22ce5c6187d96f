// The R2004 header page, the system page and data page headers, and the page
// checksum: their exact byte forms, their round trips and their failures.
#include <QV/Db/DbMessages.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/PageHeader.h>
#include <QV/Db/R32Checksum.h>
#include <QV/Db/R32FileHeader.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/SysPageHeaderR32.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using Bytes = std::vector<uint8_t>;

// Runs the callable and returns the message of the std::exception it throws. A callable that
// returns normally gives "<no exception>", so one comparison with an expected message checks both
// that the call failed and why.
template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// The top byte is widened to unsigned before the shift, since a byte of 0x80 or more shifted left
// by 24 does not fit the signed int it would otherwise be promoted to.
uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint64_t le64(const uint8_t* p) {
  return le32(p) | static_cast<uint64_t>(le32(p + 4)) << 32;
}

// The magic sequence straight from its generator.
Bytes magic(size_t n) {
  Bytes out;
  // The state starts at 1 in every call, so a shorter sequence is a prefix of a longer one. The
  // first step gives 0x343FD + 0x269EC3 = 0x29E2C0, whose bits 16 to 23 are 0x29, the first byte;
  // later steps wrap modulo 2^32.
  uint32_t x = 1;
  while (out.size() < n) {
    x = x * 0x343FDu + 0x269EC3u;
    out.push_back(static_cast<uint8_t>((x >> 16) & 0xFF));
  }
  return out;
}

// Bitwise CRC-32 (reflected 0xEDB88320, all-ones start, complemented).
uint32_t crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int b = 0; b < 8; ++b)
      c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
  }
  return ~c;
}

// XOR with the sequence undoes itself. The stored page is left intact, unlike with Read, which
// decodes the caller's buffer.
Bytes decoded(const Bytes& stored) {
  const Bytes m = magic(stored.size());
  Bytes d(stored);
  for (size_t i = 0; i < d.size(); ++i)
    d[i] ^= m[i];
  return d;
}

Bytes written(const QVDbR32FileHeader& h) {
  Bytes page(QVDbR32FileHeader::kPageSize);
  h.Write(page.data());
  return page;
}

TEST(R32FileHeaderTest, TheMagicSequenceStartsWithItsKnownBytes) {
  QVDbR32FileHeader h;
  ASSERT_EQ(h.m_random.size(), 256u);
  EXPECT_EQ(h.m_random[0], 0x29);
  EXPECT_EQ(h.m_random[1], 0x23);
  EXPECT_EQ(h.m_random[2], 0xBE);
  EXPECT_EQ(h.m_random[3], 0x84);
  EXPECT_EQ(Bytes(h.m_random.begin(), h.m_random.end()), magic(256));
  QVDB::BinaryData other(300, 7);
  QVDbR32FileHeader::GenerateRandom(other);
  EXPECT_EQ(Bytes(other.begin(), other.end()), magic(300)) << "from seed 1 again, over all the content";
}

TEST(R32FileHeaderTest, AFreshHeaderWritesItsDefaults) {
  QVDbR32FileHeader h;
  const Bytes stored = written(h);
  const Bytes d = decoded(stored);
  // The length is given explicitly because the id is eleven letters and a zero byte; built from
  // the literal alone, the expected string would stop before that zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.data()), 12), std::string("AcFssFcAJMB\0", 12));
  // Every word between the id and the CRC: the constants, m_reserved, the
  // page map address 0 stored as 0 - 0x100, and zeros.
  const std::pair<uint32_t, uint32_t> nonZero[] = {{0x10, 0x6C},       {0x14, 4},    {0x24, 1},
                                                   {0x44, 0x20},       {0x48, 0x80}, {0x4C, 0x40},
                                                   {0x54, 0xFFFFFF00u}, {0x58, 0xFFFFFFFFu}};
  for (uint32_t at = 0x0C; at < 0x68; at += 4) {
    uint32_t expected = 0;
    for (const auto& w : nonZero)
      if (w.first == at)
        expected = w.second;
    EXPECT_EQ(le32(d.data() + at), expected) << std::hex << at;
  }
  EXPECT_EQ(le64(d.data() + 0x54), 0xFFFFFFFFFFFFFF00ull);
  // The CRC covers 0x6C bytes of the decoded page, its own four bytes included and counted as
  // zero. It therefore has to be computed before the field is filled and before the page is
  // masked.
  Bytes zeroedCrc(d);
  std::memset(zeroedCrc.data() + 0x68, 0, 4);
  EXPECT_EQ(le32(d.data() + 0x68), crc32(zeroedCrc.data(), 0x6C));

  QVDbR32FileHeader back;
  Bytes page = stored;
  back.Read(page.data());
  EXPECT_EQ(back.m_reserved, 1);
  EXPECT_EQ(back.m_pageMapAddress, 0);
  EXPECT_EQ(back.m_lastPageId, 0);
  EXPECT_EQ(page, zeroedCrc) << "Read decodes in place and zeroes the CRC field";
}

TEST(R32FileHeaderTest, EveryFieldRoundTrips) {
  QVDbR32FileHeader h;
  // Distinct values reveal two fields that are swapped or share a place. The negative id checks
  // the sign, and the two addresses above 32 bits check that both halves are stored.
  h.m_rootGapId = -3;
  h.m_leftGapId = 4;
  h.m_rightGapId = 5;
  h.m_reserved = 6;
  h.m_lastPageId = 7;
  h.m_lastPageEndAddress = 0x123456789ALL;
  h.m_secondHeaderAddress = 0x0BCDEF012345LL;
  h.m_gapCount = 8;
  h.m_pageCount = 9;
  h.m_pageMapId = 10;
  h.m_pageMapAddress = 0x100;
  h.m_sectionMapId = 11;
  h.m_pageArraySize = 12;
  h.m_gapArraySize = 13;
  Bytes page = written(h);
  EXPECT_EQ(le64(decoded(page).data() + 0x54), 0u) << "the page map address is stored less 0x100";
  QVDbR32FileHeader r;
  // Read leaves the page decoded, so the check of the stored address above has to come first;
  // calling decoded() afterwards would mask the page again.
  r.Read(page.data());
  EXPECT_EQ(r.m_rootGapId, -3);
  EXPECT_EQ(r.m_leftGapId, 4);
  EXPECT_EQ(r.m_rightGapId, 5);
  EXPECT_EQ(r.m_reserved, 6);
  EXPECT_EQ(r.m_lastPageId, 7);
  EXPECT_EQ(r.m_lastPageEndAddress, 0x123456789ALL);
  EXPECT_EQ(r.m_secondHeaderAddress, 0x0BCDEF012345LL);
  EXPECT_EQ(r.m_gapCount, 8);
  EXPECT_EQ(r.m_pageCount, 9);
  EXPECT_EQ(r.m_pageMapId, 10);
  EXPECT_EQ(r.m_pageMapAddress, 0x100);
  EXPECT_EQ(r.m_sectionMapId, 11);
  EXPECT_EQ(r.m_pageArraySize, 12);
  EXPECT_EQ(r.m_gapArraySize, 13);
}

TEST(R32FileHeaderTest, EveryFlippedBitFailsTheRead) {
  QVDbR32FileHeader h;
  h.m_lastPageId = 42;
  h.m_pageMapAddress = 0x5000;
  const Bytes stored = written(h);
  // The id is checked before the CRC: a flip in bytes 0 to 11 (bits 0 to 95) gives the wrong-id
  // message, and a flip from bit 96 on gives the CRC error, the bits of the CRC field itself
  // included.
  for (uint32_t bit = 0; bit < QVDbR32FileHeader::kPageSize * 8; ++bit) {
    Bytes page = stored;
    page[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    QVDbR32FileHeader r;
    const std::string text = failureText([&] { r.Read(page.data()); });
    EXPECT_EQ(text, bit / 8 < 12 ? Msg::kWrongFileId : Msg::kCrcError) << "bit " << bit;
  }
}

TEST(R32FileHeaderTest, EncodeDecodeTakesWholeWordsOfAtMost256Bytes) {
  QVDbR32FileHeader h;
  Bytes data(300, 0);
  h.EncodeDecode(data.data(), 7);
  EXPECT_EQ(Bytes(data.begin(), data.begin() + 4), magic(4));
  EXPECT_EQ(Bytes(data.begin() + 4, data.begin() + 8), Bytes(4, 0));
  h.EncodeDecode(data.data(), 3);
  EXPECT_EQ(Bytes(data.begin(), data.begin() + 4), magic(4)) << "under four bytes nothing changes";
  h.EncodeDecode(data.data(), 4);
  Bytes whole(300, 0);
  h.EncodeDecode(whole.data(), 300);
  EXPECT_EQ(Bytes(whole.begin(), whole.begin() + 256), magic(256));
  EXPECT_EQ(Bytes(whole.begin() + 256, whole.end()), Bytes(44, 0)) << "the sequence holds 256 bytes";
}

// --------------------------------------------------------- system pages

TEST(SysPageHeaderTest, WritesAndReadsItsFiveWords) {
  SysPageHeaderR32 h;
  h.m_pageType = SysPageHeaderR32::kSectionMapType;
  h.m_decomprSize = 0x1234;
  h.m_comprSize = 0x56;
  h.m_checksum = 0xCAFEBABE;
  uint8_t raw[20];
  h.Write(raw);
  EXPECT_EQ(le32(raw), 0x4163003Bu);
  EXPECT_EQ(le32(raw + 4), 0x1234u);
  EXPECT_EQ(le32(raw + 8), 0x56u);
  // No line above sets the compression type: 2 is the value a new header carries.
  EXPECT_EQ(le32(raw + 12), 2u);
  EXPECT_EQ(le32(raw + 16), 0xCAFEBABEu);

  raw[12] = 7;  // another compression type is accepted
  QVDbMemoryStream in(raw, 20);
  SysPageHeaderR32 r;
  r.m_pageType = SysPageHeaderR32::kSectionMapType;
  uint8_t copy[20];
  r.Read(in, copy);
  EXPECT_EQ(std::memcmp(copy, raw, 20), 0);
  EXPECT_EQ(r.m_decomprSize, 0x1234u);
  EXPECT_EQ(r.m_comprSize, 0x56u);
  EXPECT_EQ(r.m_checksum, 0xCAFEBABEu);
  EXPECT_EQ(r.m_comprType, 2u) << "the preset compression type stays";

  // Clear resets the sizes and the checksum but keeps the page type, so the header still expects
  // the same kind of page.
  r.Clear();
  EXPECT_EQ(r.m_decomprSize, 0u);
  EXPECT_EQ(r.m_comprSize, 0u);
  EXPECT_EQ(r.m_checksum, 0u);
  EXPECT_EQ(r.m_pageType, SysPageHeaderR32::kSectionMapType);
}

TEST(SysPageHeaderTest, AnotherPageTypeNeedsRecovery) {
  SysPageHeaderR32 h;
  h.m_pageType = SysPageHeaderR32::kSectionMapType;
  uint8_t raw[20];
  h.Write(raw);
  QVDbMemoryStream in(raw, 20);
  SysPageHeaderR32 r;
  r.m_pageType = SysPageHeaderR32::kPageMapType;
  EXPECT_EQ(failureText([&] { r.Read(in, raw); }), Msg::kFileNeedsRecovery);
  // Twelve of the twenty bytes are too few. The stored type is still not the expected one, yet the
  // failure is std::out_of_range, so the bytes are read before the type is compared.
  QVDbMemoryStream shortPage(raw, 12);
  EXPECT_THROW(r.Read(shortPage, raw), std::out_of_range);
}

// ------------------------------------------------------------ data pages

TEST(PageHeaderTest, IsMaskedWithItsFileOffset) {
  PageHeader h;
  h.m_sectionId = 3;
  h.m_comprSize = 0x41;
  h.m_filePageSize = 0x80;
  h.m_startOffset = 0x1000000007400LL;
  h.m_headerChecksum = 0x11112222;
  h.m_dataChecksum = 0x33334444;

  QVDbRWBinaryRamBuf buf;
  QVDbRWStream s(buf);
  uint8_t raw[32];
  h.Write(s, raw, 0x1000);
  ASSERT_EQ(buf.GetSize(), 0x1020u);
  const uint8_t* stored = buf.GetData() + 0x1000;
  // The mask is 0x4164536B XORed with the file offset. For the default page type, 0x4163043B ^
  // 0x4164536B = 0x00075750, and ^ 0x1000 gives 0x00074750. Reading with another offset would not
  // bring the type back.
  EXPECT_EQ(le32(stored), 0x00074750u);
  EXPECT_EQ(le32(stored + 4), 3u ^ 0x4164536Bu ^ 0x1000u);
  EXPECT_EQ(std::memcmp(raw, stored, 32), 0) << "raw holds the masked form";

  PageHeader r;
  uint8_t back[32];
  r.Read(s, back, 0x1000);
  EXPECT_EQ(le32(back), 0x4163043Bu) << "raw keeps the unmasked bytes";
  EXPECT_EQ(r.m_sectionId, 3);
  EXPECT_EQ(r.m_comprSize, 0x41u);
  EXPECT_EQ(r.m_filePageSize, 0x80u);
  EXPECT_EQ(r.m_startOffset, 0x1000000007400LL);
  EXPECT_EQ(r.m_headerChecksum, 0x11112222u);
  EXPECT_EQ(r.m_dataChecksum, 0x33334444u);

  uint8_t twice[32];
  std::memcpy(twice, back, 32);
  PageHeader::Encode(twice, 0x1000);
  PageHeader::Encode(twice, 0x1000);
  EXPECT_EQ(std::memcmp(twice, back, 32), 0) << "masking twice restores";
}

TEST(PageHeaderTest, RejectsAnotherTypeAndOversizedData) {
  struct Case {
    uint32_t type;
    uint32_t comprSize;
    uint32_t filePageSize;
    bool ok;
  };
  // Data as large as the file page is accepted and one byte more is not. The size 0xFFFFFFFF
  // checks that the comparison is unsigned, since as a signed -1 it would pass as smaller than
  // 0x40.
  const Case cases[] = {
      {0x4163043B, 0x20, 0x40, true},
      {0x4163043B, 0x40, 0x40, true},
      {0x4163043B, 0x41, 0x40, false},
      {0x4163043B, 0xFFFFFFFFu, 0x40, false},
      {0x4163043C, 0x20, 0x40, false},
  };
  for (const Case& c : cases) {
    PageHeader h;
    h.m_pageType = c.type;
    h.m_comprSize = c.comprSize;
    h.m_filePageSize = c.filePageSize;
    uint8_t raw[32];
    h.Write(raw);
    PageHeader r;
    if (c.ok)
      EXPECT_NO_THROW(r.Read(raw));
    else
      EXPECT_EQ(failureText([&] { r.Read(raw); }), Msg::kDWGNeedsRecovery) << c.type << " " << c.comprSize;
  }
  // A header beyond the end of a memory buffer cannot be sought.
  uint8_t small[16] = {};
  QVDbMemoryStream memory(small, 16);
  QVDbRWStream s(memory);
  PageHeader r;
  uint8_t raw[32];
  EXPECT_EQ(failureText([&] { r.Read(s, raw, 0x1000); }), Msg::kDWGNeedsRecovery);
}

// -------------------------------------------------------------- checksum

// Adler-32 from a seed, reduced after every byte.
uint32_t adlerReference(uint32_t seed, const uint8_t* p, size_t n) {
  // The seed's halves may be 65521 or more and are reduced only once a byte is added: a low half
  // of 65535 followed by a zero byte becomes 14. With no bytes the seed comes back as it is.
  uint64_t a = seed & 0xFFFF;
  uint64_t b = seed >> 16;
  if (n == 0)
    return seed;
  for (size_t i = 0; i < n; ++i) {
    a = (a + p[i]) % 65521;
    b = (b + a) % 65521;
  }
  return static_cast<uint32_t>(b << 16 | a);
}

TEST(PageChecksumTest, KnownValues) {
  const uint8_t abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(checksum(0x12345678u, abc, 0), 0x12345678u);
  // From seed 0 the low sum runs 97, 195, 294 (0x126) and the high sum 97, 292, 586 (0x24A).
  EXPECT_EQ(checksum(0, abc, 3), 0x024A0126u);
  const char* wiki = "Wikipedia";
  EXPECT_EQ(checksum(1, reinterpret_cast<const uint8_t*>(wiki), 9), 0x11E60398u) << "seed 1 is Adler-32";
  QVDB::BinaryData data;
  for (uint8_t b : abc)
    data.push_back(b);
  EXPECT_EQ(checksum(0, data), 0x024A0126u);
}

TEST(PageChecksumTest, LongBuffersMatchAOnePassSum) {
  std::mt19937 gen(5);
  // Lengths around the 16-byte steps and the reduction blocks; the data also
  // starts off any alignment.
  for (size_t n : {1u, 15u, 16u, 17u, 33u, 5551u, 5552u, 5553u, 5569u, 11104u, 30000u, 100000u}) {
    // One byte more than n, because the second comparison below reads n bytes from offset 1.
    Bytes data(n + 1);
    for (auto& b : data)
      b = static_cast<uint8_t>(gen());
    // Bytes of 0xFF make the sums grow fastest, so a reduction that comes too late overflows here
    // first. Starting from reduced sums, 5552 such bytes are the most that 32 bits can hold.
    Bytes ones(n, 0xFF);
    // 0xFFF0FFF0 puts both halves at 65520, the largest reduced value, and 0xFFFFFFFF puts them
    // above the modulus.
    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 0xFFF0FFF0u, static_cast<uint32_t>(gen())}) {
      EXPECT_EQ(checksum(seed, data.data(), static_cast<uint32_t>(n)), adlerReference(seed, data.data(), n)) << n;
      EXPECT_EQ(checksum(seed, data.data() + 1, static_cast<uint32_t>(n)), adlerReference(seed, data.data() + 1, n))
          << n;
      EXPECT_EQ(checksum(seed, ones.data(), static_cast<uint32_t>(n)), adlerReference(seed, ones.data(), n)) << n;
    }
  }
}

}  // namespace
