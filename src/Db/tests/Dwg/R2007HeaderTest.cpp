// The first block, the file header record and the header page of R2007
// files: their byte forms, round trips with a fixed random seed, repair of
// damage within the Reed-Solomon bound and the failures beyond it.
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbR21Compressor.h>
#include <QV/Db/DwgR21CheckData.h>
#include <QV/Db/DwgR21Crc64.h>
#include <QV/Db/DwgR21FileHeader.h>
#include <QV/Db/DwgR21FirstBlock.h>
#include <QV/Db/DwgR21HeaderPage.h>
#include <QV/Db/DwgR21Random.h>
#include <QV/Db/RSCoder.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/XmlIO/DB2XmlWriter.h>

#include "QvXmlFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using Bytes = std::vector<uint8_t>;
using Page = QVDwgR21HeaderPage;
using H = QVDwgR21FileHeader;
using Field = uint64_t H::*;

constexpr auto kAC701a = static_cast<QVDB::AcDbDwgVersion>(26);

template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

uint64_t le64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i)
    v = v << 8 | p[i];
  return v;
}

int32_t le32s(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i)
    p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t rotl(uint64_t x, uint64_t y) {
  const unsigned n = static_cast<unsigned>(y & 31);
  return n == 0 ? x : (x << n) | (x >> (64 - n));
}

// The AC1021 record as the file format lays it out: field, offset.
struct Slot {
  Field field;
  uint32_t offset;
  const char* name;
};
const Slot kSlots[] = {
    {&H::headerSize, 0x00, "headerSize"},
    {&H::fileSize, 0x08, "fileSize"},
    {&H::pagesMapCrcCompr, 0x10, "pagesMapCrcCompr"},
    {&H::pagesMapFactor, 0x18, "pagesMapFactor"},
    {&H::pagesMapCrcSeed, 0x20, "pagesMapCrcSeed"},
    {&H::pagesMap2Offset, 0x28, "pagesMap2Offset"},
    {&H::pagesMap2Id, 0x30, "pagesMap2Id"},
    {&H::pagesMapOffset, 0x38, "pagesMapOffset"},
    {&H::pagesMapId, 0x40, "pagesMapId"},
    {&H::header2Offset, 0x48, "header2Offset"},
    {&H::pagesMapSizeCompr, 0x50, "pagesMapSizeCompr"},
    {&H::pagesMapSizeSrc, 0x58, "pagesMapSizeSrc"},
    {&H::pagesAmount, 0x60, "pagesAmount"},
    {&H::pagesMaxId, 0x68, "pagesMaxId"},
    {&H::Unknown15, 0x70, "Unknown15"},
    {&H::Unknown16, 0x78, "Unknown16"},
    {&H::pagesMapCrcSrc, 0x80, "pagesMapCrcSrc"},
    {&H::Unknown18, 0x88, "Unknown18"},
    {&H::Unknown19, 0x90, "Unknown19"},
    {&H::Unknown20, 0x98, "Unknown20"},
    {&H::sectionsAmount, 0xA0, "sectionsAmount"},
    {&H::sectionsMapCrcSrc, 0xA8, "sectionsMapCrcSrc"},
    {&H::sectionsMapSizeCompr, 0xB0, "sectionsMapSizeCompr"},
    {&H::sectionsMap2Id, 0xB8, "sectionsMap2Id"},
    {&H::sectionsMapId, 0xC0, "sectionsMapId"},
    {&H::sectionsMapSizeSrc, 0xC8, "sectionsMapSizeSrc"},
    {&H::sectionsMapCrcCompr, 0xD0, "sectionsMapCrcCompr"},
    {&H::sectionsMapFactor, 0xD8, "sectionsMapFactor"},
    {&H::sectionsMapCrcSeed, 0xE0, "sectionsMapCrcSeed"},
    {&H::streamVersion, 0xE8, "streamVersion"},
    {&H::crcSeed, 0xF0, "crcSeed"},
    {&H::crcSeedEncoded, 0xF8, "crcSeedEncoded"},
    {&H::randomSeed, 0x100, "randomSeed"},
    {&H::headerCrc64, 0x108, "headerCrc64"},
};

void expectSameFields(const H& a, const H& b, const std::vector<Field>& skip = {}) {
  for (const Slot& s : kSlots) {
    bool skipped = false;
    for (Field f : skip)
      skipped |= f == s.field;
    if (!skipped) {
      EXPECT_EQ(a.*s.field, b.*s.field) << s.name;
    }
  }
}

// A header that a file of `area` page bytes after 0x480 can hold.
H plausibleHeader() {
  H h;
  h.fileSize = 0x480 + 0xC00;
  h.header2Offset = 0x800;
  h.pagesMapOffset = 0;
  h.pagesMapSizeCompr = 100;
  h.pagesMapSizeSrc = 320;
  h.pagesMapFactor = 4;
  h.pagesMapCrcCompr = 0x1111;
  h.pagesMapCrcSrc = 0x2222;
  h.pagesMapId = 7;
  h.pagesMap2Id = 8;
  h.pagesMap2Offset = 0x400;
  h.pagesAmount = 4;
  h.pagesMaxId = 8;
  h.sectionsAmount = 1;
  h.sectionsMapSizeCompr = 900;
  h.sectionsMapSizeSrc = 2188;
  h.sectionsMapFactor = 1;
  h.sectionsMapCrcSrc = 0x3333;
  h.sectionsMapCrcCompr = 0x4444;
  h.sectionsMapId = 3;
  h.sectionsMap2Id = 4;
  h.randomSeed = 0x5EED5EED12345678ull;
  return h;
}

class R2007HeaderPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    coder.Generate(R21_RS_SYSTEM_POLY, R21_RS_BLOCK_SIZE, 8);
    random.Generate(0x0123456789ABCDEFull);
  }

  Bytes encode(H& header, uint64_t crcSeedValue = 0) {
    Bytes page(Page::SIZE);
    Page::Encode(header, check, random, crcSeedValue, coder, compressor, page.data());
    return page;
  }

  H decode(const Bytes& page, bool beta = false) {
    H h;
    QVDwgR21CheckData c;
    Page::Decode(page.data(), beta, coder, compressor, h, c);
    decodedCheck = c;
    return h;
  }

  // The 717 data bytes as coded in a page (no correction).
  static Bytes dataOf(const Bytes& page) {
    Bytes d(717);
    for (uint32_t c = 0; c < 3; ++c)
      for (uint32_t j = 0; j < 239; ++j)
        d[c * 239 + j] = page[c + 3 * j];
    return d;
  }

  // A page around 717 data bytes: each block with its parity, zero filler.
  Bytes pageAround(const Bytes& data) const {
    Bytes page(Page::SIZE, 0);
    for (uint32_t c = 0; c < 3; ++c) {
      uint8_t parity[16];
      coder.EncodeBlock(&data[c * 239], parity);
      for (uint32_t j = 0; j < 239; ++j)
        page[c + 3 * j] = data[c * 239 + j];
      for (uint32_t j = 0; j < 16; ++j)
        page[c + 3 * (239 + j)] = parity[j];
    }
    return page;
  }

  // Data bytes of a hand-made page: pre-header of either form with a good
  // sequence CRC, the given lengths and data CRC, and the payload.
  static Bytes craftedData(bool beta, const Bytes& payload, int32_t length, int32_t second, uint64_t dataCrc) {
    Bytes d(717, 0);
    const uint64_t key = 0x0F1E2D3C4B5A6978ull;
    uint8_t seq[16];
    put64(seq, key);
    if (beta) {
      put64(seq + 8, key);
      put64(&d[0], key);
      put64(&d[8], QVDwgR21Crc64<CrcR>::calculate(seq, 16, pageSeed(16)));
      put64(&d[16], static_cast<uint32_t>(length) | static_cast<uint64_t>(static_cast<uint32_t>(second)) << 32);
      put64(&d[24], dataCrc);
    } else {
      put64(seq + 8, rotl(key, key));
      put64(&d[0], QVDwgR21Crc64<CrcN>::calculate(seq, 16, pageSeed(16)));
      put64(&d[8], key);
      put64(&d[16], dataCrc);
      put64(&d[24], static_cast<uint32_t>(length) | static_cast<uint64_t>(static_cast<uint32_t>(second)) << 32);
    }
    std::memcpy(&d[32], payload.data(), payload.size());
    return d;
  }

  // The 272-byte record of h with its CRC.
  static Bytes recordOf(const H& h) {
    QVDB::BinaryData r;
    h.Write(r);
    Bytes record(r.begin(), r.end());
    put64(&record[0x108], QVDwgR21Crc64<CrcN>::calculate(record.data(), 272, headerSeed(272)));
    return record;
  }

  QVRSCoder coder;
  QVDbR21Compressor compressor;
  QVDwgR21Random random;
  QVDwgR21CheckData check;
  QVDwgR21CheckData decodedCheck;
};

// ------------------------------------------------------------ header record

TEST(R2007FileHeader, NewHeaderHoldsTheFormatConstants) {
  const H h;
  for (const Slot& s : kSlots) {
    uint64_t expected = 0;
    const std::string name = s.name;
    if (name == "headerSize")
      expected = 0x70;
    else if (name == "Unknown15")
      expected = 0x20;
    else if (name == "Unknown16")
      expected = 0x40;
    else if (name == "Unknown18")
      expected = 0xF800;
    else if (name == "Unknown19")
      expected = 4;
    else if (name == "Unknown20")
      expected = 1;
    else if (name == "streamVersion")
      expected = 0x60100;
    EXPECT_EQ(h.*s.field, expected) << name;
  }
}

TEST(R2007FileHeader, RecordPutsEveryFieldAtItsOffsetAndReadsBack) {
  H h;
  uint64_t v = 0x1001;
  for (const Slot& s : kSlots)
    h.*s.field = v++ * 0x0101010101ull;
  QVDB::BinaryData record;
  record.resize(5, 0xEE);
  h.Write(record);
  ASSERT_EQ(record.size(), H::SIZE);
  for (const Slot& s : kSlots)
    EXPECT_EQ(le64(record.data() + s.offset), s.field == &H::headerCrc64 ? 0 : h.*s.field) << s.name;

  put64(record.data() + 0x108, 0xABCDEF);
  H back;
  back.Read(record);
  expectSameFields(back, h, {&H::headerCrc64});
  EXPECT_EQ(back.headerCrc64, 0xABCDEFu);
}

TEST(R2007FileHeader, BetaRecordFillsItsFieldsAndKeepsTheOthers) {
  const std::vector<std::pair<uint32_t, Field>> beta = {
      {0x00, &H::headerSize},       {0x08, &H::fileSize},          {0x30, &H::headerCrc64},
      {0x38, &H::pagesMapId},       {0x40, &H::pagesMapOffset},    {0x48, &H::pagesMap2Id},
      {0x50, &H::pagesMap2Offset},  {0x58, &H::header2Offset},     {0x60, &H::pagesMapSizeSrc},
      {0x68, &H::pagesMapSizeCompr}, {0x70, &H::pagesAmount},      {0x78, &H::pagesMaxId},
      {0x90, &H::pagesMapFactor},   {0x98, &H::pagesMapCrcCompr},  {0xA0, &H::pagesMapCrcSrc},
      {0xA8, &H::sectionsMapId},    {0xB0, &H::sectionsMap2Id},    {0xB8, &H::sectionsMapCrcSrc},
      {0xC0, &H::sectionsMapSizeSrc}, {0xC8, &H::sectionsMapCrcCompr}, {0xD0, &H::sectionsMapSizeCompr},
      {0xE0, &H::sectionsMapFactor},
  };
  QVDB::BinaryData record;
  record.resize(H::BETA_SIZE, 0);
  for (uint32_t at = 0; at < H::BETA_SIZE; at += 8)
    put64(record.data() + at, 0x5000 + at);
  H h;
  h.crcSeed = 9;
  h.randomSeed = 10;
  h.sectionsAmount = 11;
  h.Unknown18 = 12;
  h.ReadBeta(record);
  for (const auto& [at, field] : beta)
    EXPECT_EQ(h.*field, 0x5000u + at) << "offset " << at;
  EXPECT_EQ(h.crcSeed, 9u);
  EXPECT_EQ(h.randomSeed, 10u);
  EXPECT_EQ(h.sectionsAmount, 11u);
  EXPECT_EQ(h.Unknown18, 12u);
  EXPECT_EQ(h.pagesMapCrcSeed, 0u);
  EXPECT_EQ(h.streamVersion, 0x60100u);
}

TEST(R2007FileHeader, ShortRecordNeedsRecovery) {
  QVDB::BinaryData record;
  record.resize(H::SIZE - 1, 0);
  H h;
  EXPECT_EQ(failureText([&] { h.Read(record); }), Msg::kR21FileNeedsRecovery);
  record.resize(H::BETA_SIZE - 1, 0);
  EXPECT_EQ(failureText([&] { h.ReadBeta(record); }), Msg::kR21FileNeedsRecovery);
}

TEST(R2007FileHeader, XmlDumpNamesEveryFieldInOrder) {
  H h = plausibleHeader();
  h.headerCrc64 = 0xFFFFFFFFFFFFFFFFull;
  const std::string text =
      qvtest::writeDocument([&](QVDB2XmlWriter& writer) { h.WriteXmlDump(*writer.AddChildFiler(L"R21")); });
  size_t at = text.find("<QVDwgR21FileHeader>");
  ASSERT_NE(at, std::string::npos) << text;
  for (const Slot& s : kSlots) {
    const std::string item =
        std::string("<") + s.name + " value=\"" + std::to_string(static_cast<int64_t>(h.*s.field)) + "\"/>";
    const size_t next = text.find(item, at);
    ASSERT_NE(next, std::string::npos) << item << "\n" << text;
    at = next;
  }
}

// -------------------------------------------------------------- first block

TEST(R2007FirstBlock, WritesTheWritersReleaseAndTheDatabaseValues) {
  QVDwgR21FirstBlock block;
  block.m_maintenanceVersion = 50;
  block.m_flagByte = 1;
  block.m_previewAddress = -2;
  block.m_appDwgVersion = 0x1F;
  block.m_appMaintenanceVersion = 8;
  block.m_codepage = 30;
  block.m_securityFlags = 0x7;
  block.m_summaryInfoAddress = 0xC80;
  block.m_vbaProjectAddress = 0x123;
  block.m_appInfoAddress = 0x7AE0;

  QVDbRWBinaryRamBuf file;
  const Bytes filled(0x480, 0xAA);
  file.PutBytes(filled.data(), static_cast<unsigned>(filled.size()));
  block.Write(file, QVDB::kDHL_1021);
  const uint8_t* b = file.getBuffer().data();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b), 6), "AC1021");
  const Bytes head(b, b + 0x30);
  const Bytes expected = {
      'A',  'C',  '1',  '0',  '2',  '1',  0,    0,    0,    0,    0,    0x19, 3,    0xFE, 0xFF, 0xFF,
      0xFF, 0x21, 0x37, 30,   0,    0,    0,    0,    7,    0,    0,    0,    0,    0,    0,    0,
      0x80, 0x0C, 0,    0,    0x23, 0x01, 0,    0,    0x80, 0,    0,    0,    0xE0, 0x7A, 0,    0,
  };
  EXPECT_EQ(head, expected);
  // What follows stays as the writer left it.
  for (uint32_t i = 0x30; i < 0x480; ++i)
    ASSERT_EQ(b[i], 0xAA) << i;

  QVDwgR21FirstBlock back;
  back.Read(file);
  EXPECT_EQ(back.m_maintenanceVersion, 0x19);
  EXPECT_EQ(back.m_flagByte, 3);
  EXPECT_EQ(back.m_previewAddress, -2);
  EXPECT_EQ(back.m_appDwgVersion, 0x21);
  EXPECT_EQ(back.m_appMaintenanceVersion, 0x37);
  EXPECT_EQ(back.m_codepage, 30);
  EXPECT_EQ(back.m_securityFlags, 7);
  EXPECT_EQ(back.m_summaryInfoAddress, 0xC80u);
  EXPECT_EQ(back.m_vbaProjectAddress, 0x123u);
  EXPECT_EQ(back.m_appInfoAddress, 0x7AE0u);
}

TEST(R2007FirstBlock, ShortFileNeedsRecovery) {
  for (unsigned size : {0u, 6u, 0x7Fu}) {
    QVDbRWBinaryRamBuf file;
    const Bytes bytes(size, 0);
    if (size)
      file.PutBytes(bytes.data(), size);
    QVDwgR21FirstBlock block;
    EXPECT_EQ(failureText([&] { block.Read(file); }), Msg::kR21FileNeedsRecovery) << size;
  }
}

// -------------------------------------------------------------- header page

TEST_F(R2007HeaderPageTest, EncodedPageDecodesToTheSameHeader) {
  H h = plausibleHeader();
  const Bytes page = encode(h);
  const H back = decode(page);
  // With CRC seed 0 the scattered map seeds read as 0, as they were.
  expectSameFields(back, h, {&H::pagesMapCrcSeed, &H::sectionsMapCrcSeed});
  EXPECT_EQ(back.pagesMapCrcSeed, 0u);
  EXPECT_EQ(back.sectionsMapCrcSeed, 0u);
  EXPECT_NE(h.headerCrc64, 0u);
  EXPECT_EQ(QVDwgR21Random::decode(back.crcSeedEncoded), 0u);

  EXPECT_EQ(decodedCheck.crcN, check.crcN);
  EXPECT_EQ(decodedCheck.crcR, check.crcR);
  EXPECT_EQ(decodedCheck.random1, check.random1);
  EXPECT_EQ(decodedCheck.crcSeedEncoded(), check.crcSeedEncoded());
  EXPECT_TRUE(decodedCheck.verify());
  // Two draws per map seed, six for the check data, two for crcSeed, two for
  // the key.
  EXPECT_EQ(random.index, 128u + 14u);
}

TEST_F(R2007HeaderPageTest, CrcSeedAndMapSeedsComeBackGathered) {
  H h = plausibleHeader();
  h.crcSeed = 0x2A5;
  h.pagesMapCrcSeed = 0x2A5;
  h.sectionsMapCrcSeed = 0x2A5;
  const Bytes page = encode(h, 0x2A5);
  EXPECT_EQ(QVDwgR21Random::decode(h.pagesMapCrcSeed), 0x2A5u);
  const H back = decode(page);
  EXPECT_EQ(back.crcSeed, 0x2A5u);
  EXPECT_EQ(back.pagesMapCrcSeed, 0x2A5u);
  EXPECT_EQ(back.sectionsMapCrcSeed, 0x2A5u);
  EXPECT_EQ(QVDwgR21Random::decode(back.crcSeedEncoded), 0x2A5u);
  EXPECT_EQ(QVDwgR21Random::decode(decodedCheck.crcSeedEncoded()), 0x2A5u);
}

TEST_F(R2007HeaderPageTest, FixedSeedGivesTheSamePageAndAnotherSeedOtherFiller) {
  H a = plausibleHeader(), b = plausibleHeader(), c = plausibleHeader();
  const Bytes first = encode(a);
  random.Generate(0x0123456789ABCDEFull);
  EXPECT_EQ(encode(b), first);

  random.Generate(0x7654321000000001ull);
  const Bytes other = encode(c);
  EXPECT_NE(Bytes(other.begin() + Page::CODED_SIZE, other.begin() + Page::CHECK_DATA_OFFSET),
            Bytes(first.begin() + Page::CODED_SIZE, first.begin() + Page::CHECK_DATA_OFFSET));
  expectSameFields(decode(other), decode(first), {&H::crcSeedEncoded, &H::headerCrc64});
}

TEST_F(R2007HeaderPageTest, CompressedRecordIsRepeatedAndFilledFromTheRandomBlock) {
  H h = plausibleHeader();
  const Bytes page = encode(h);
  const Bytes d = dataOf(page);
  const int32_t n = le32s(&d[24]);
  EXPECT_EQ(le32s(&d[28]), 0);
  ASSERT_GT(n, 0);
  ASSERT_LT(n, 272);
  EXPECT_EQ(le64(&d[16]), QVDwgR21Crc64<CrcN>::calculate(&d[32], static_cast<uint32_t>(n), headerSeed(n)));

  const uint32_t group = (32 + static_cast<uint32_t>(n) + 7) / 8 * 8;
  const uint8_t* block = random.blockBytes();
  EXPECT_EQ(0, std::memcmp(&d[32 + n], block, group - 32 - n));
  const uint32_t copies = 717 / group;
  for (uint32_t i = 1; i < copies; ++i)
    EXPECT_EQ(0, std::memcmp(&d[i * group], &d[0], group)) << "copy " << i;
  EXPECT_EQ(0, std::memcmp(&d[copies * group], block, 717 - copies * group));
  EXPECT_EQ(0, std::memcmp(&page[Page::CODED_SIZE], block, Page::CHECK_DATA_OFFSET - Page::CODED_SIZE));
  uint8_t stored[QVDwgR21CheckData::SIZE];
  check.Write(stored);
  EXPECT_EQ(0, std::memcmp(&page[Page::CHECK_DATA_OFFSET], stored, sizeof stored));
}

TEST_F(R2007HeaderPageTest, IncompressibleRecordIsStoredRaw) {
  H h;
  std::mt19937_64 rng(272);
  for (const Slot& s : kSlots)
    h.*s.field = rng();
  const Bytes page = encode(h);
  const Bytes record = recordOf(h);
  EXPECT_EQ(le64(&record[0x108]), h.headerCrc64);
  QVDB::BinaryData packed;
  compressor.Pack(record.data(), 272, packed);
  ASSERT_GE(packed.size(), 272u) << "this record must not compress";

  const Bytes d = dataOf(page);
  EXPECT_EQ(le32s(&d[24]), -272);
  EXPECT_EQ(le32s(&d[28]), -1);
  EXPECT_EQ(Bytes(d.begin() + 32, d.begin() + 32 + 272), record);
  EXPECT_EQ(le64(&d[16]), QVDwgR21Crc64<CrcN>::calculate(&d[32], 272, headerSeed(272)));
  // 304 bytes a group: two copies.
  EXPECT_EQ(0, std::memcmp(&d[304], &d[0], 304));
  const H back = decode(page);
  expectSameFields(back, h, {&H::pagesMapCrcSeed, &H::sectionsMapCrcSeed});
  EXPECT_EQ(back.pagesMapCrcSeed, QVDwgR21Random::decode(h.pagesMapCrcSeed));
}

TEST_F(R2007HeaderPageTest, RawRecordIsCheckedWithTheRecordSeed) {
  H h;
  std::mt19937_64 rng(232);
  for (const Slot& s : kSlots)
    h.*s.field = rng();
  const Bytes record = recordOf(h);
  const Bytes page = pageAround(
      craftedData(false, record, -272, -1, QVDwgR21Crc64<CrcN>::calculate(record.data(), 272, headerSeed(272))));
  const H back = decode(page);
  expectSameFields(back, h, {&H::pagesMapCrcSeed, &H::sectionsMapCrcSeed, &H::headerCrc64});
  EXPECT_EQ(back.headerCrc64, le64(&record[0x108]));

  const Bytes otherSeed = pageAround(
      craftedData(false, record, -272, -1, QVDwgR21Crc64<CrcN>::calculate(record.data(), 272, pageSeed(272))));
  EXPECT_EQ(failureText([&] { decode(otherSeed); }), Msg::kR21CrcMismatch);
}

TEST_F(R2007HeaderPageTest, DamageWithinEightBytesPerBlockIsRepaired) {
  H h = plausibleHeader();
  Bytes page = encode(h);
  std::mt19937 rng(8);
  for (uint32_t c = 0; c < 3; ++c)
    for (uint32_t j = 0; j < 8; ++j)
      page[c + 3 * (j * 31 + rng() % 31)] ^= static_cast<uint8_t>(1 + rng() % 255);
  // Filler and check data are not protected.
  for (uint32_t i = Page::CODED_SIZE; i < Page::SIZE; ++i)
    page[i] = static_cast<uint8_t>(rng());
  const H back = decode(page);
  expectSameFields(back, h, {&H::pagesMapCrcSeed, &H::sectionsMapCrcSeed});
  EXPECT_FALSE(decodedCheck.verify());
}

TEST_F(R2007HeaderPageTest, DamageBeyondRepairFailsACrc) {
  H compressible = plausibleHeader();
  const Bytes compressed = encode(compressible);
  H raw;
  std::mt19937_64 rng(272);
  for (const Slot& s : kSlots)
    raw.*s.field = rng();
  const Bytes stored = encode(raw);

  struct Case {
    const char* what;
    const Bytes* page;
    uint32_t block;
    uint32_t from;  // first damaged byte of the block
  };
  const Case cases[] = {
      {"sequence CRC and key", &compressed, 0, 0},
      {"compressed data", &compressed, 0, 40},
      {"record data in the second block", &stored, 1, 0},
  };
  for (const Case& c : cases) {
    Bytes page = *c.page;
    for (uint32_t j = c.from; j < c.from + 12; ++j)
      page[c.block + 3 * j] ^= 0x5A;
    EXPECT_EQ(failureText([&] { decode(page); }), Msg::kR21CrcMismatch) << c.what;
  }
}

TEST_F(R2007HeaderPageTest, ImpossibleLengthsAreInvalidInput) {
  struct Case {
    bool beta;
    int32_t length;
    int32_t second;
  };
  const Case cases[] = {
      {false, 273, 0}, {false, 10, 1},  {false, -272, 0}, {false, -271, -1}, {false, 5, -1},
      {false, -1, -1}, {true, 233, 0},  {true, -272, -1}, {true, -232, -2},
  };
  const Bytes payload(272, 0x11);
  for (const Case& c : cases) {
    const Bytes page = pageAround(craftedData(c.beta, payload, c.length, c.second, 0));
    EXPECT_EQ(failureText([&] { decode(page, c.beta); }), Msg::kInvalidInput)
        << c.length << " " << c.second << (c.beta ? " beta" : "");
  }
}

TEST_F(R2007HeaderPageTest, RecordWithAWrongCrcIsRefused) {
  H h = plausibleHeader();
  Bytes record = recordOf(h);
  record[0x108] ^= 1;
  const uint64_t dataCrc = QVDwgR21Crc64<CrcN>::calculate(record.data(), 272, headerSeed(272));
  const Bytes page = pageAround(craftedData(false, record, -272, -1, dataCrc));
  EXPECT_EQ(failureText([&] { decode(page); }), Msg::kR21CrcMismatch);

  record[0x108] ^= 1;
  const uint64_t goodCrc = QVDwgR21Crc64<CrcN>::calculate(record.data(), 272, headerSeed(272));
  const H back = decode(pageAround(craftedData(false, record, -272, -1, goodCrc)));
  expectSameFields(back, h, {&H::headerCrc64});
  EXPECT_EQ(back.headerCrc64, le64(&record[0x108]));
}

TEST_F(R2007HeaderPageTest, BetaPagesCarryTheShortRecordAndNoSeeds) {
  Bytes record(H::BETA_SIZE, 0);
  for (uint32_t at = 0; at < H::BETA_SIZE; at += 8)
    put64(&record[at], 0x100 + at);
  put64(&record[0x00], 0x70);
  put64(&record[0x30], 0);
  put64(&record[0x30], QVDwgR21Crc64<CrcN>::calculate(record.data(), H::BETA_SIZE, pageSeed(232)));

  QVDB::BinaryData packed;
  compressor.Pack(record.data(), H::BETA_SIZE, packed);
  ASSERT_LT(packed.size(), H::BETA_SIZE);
  const Bytes packedBytes(packed.begin(), packed.end());
  const uint32_t n = packed.size();

  const Bytes pages[] = {
      pageAround(craftedData(true, record, -232, -1,
                             QVDwgR21Crc64<CrcN>::calculate(record.data(), H::BETA_SIZE, pageSeed(232)))),
      pageAround(craftedData(true, packedBytes, static_cast<int32_t>(n), 0,
                             QVDwgR21Crc64<CrcN>::calculate(packedBytes.data(), n, pageSeed(n)))),
  };
  for (const Bytes& page : pages) {
    const H back = decode(page, true);
    EXPECT_EQ(back.fileSize, 0x108u);
    EXPECT_EQ(back.pagesMapId, 0x138u);
    EXPECT_EQ(back.sectionsMapFactor, 0x1E0u);
    EXPECT_EQ(back.headerCrc64, le64(&record[0x30]));
    EXPECT_EQ(back.crcSeed, 0u);
    EXPECT_EQ(back.pagesMapCrcSeed, 0u);
    EXPECT_EQ(back.sectionsMapCrcSeed, 0u);
    // The AC1021 reader takes the key from another place.
    EXPECT_EQ(failureText([&] { decode(page, false); }), Msg::kR21CrcMismatch);
  }
}

// --------------------------------------------------------- through the file

class R2007HeaderFileTest : public R2007HeaderPageTest {
 protected:
  // A file of the reserved start and 0x800 page bytes, then the header page
  // written at its end.
  QVDbRWBinaryRamBuf& writtenFile(H& header) {
    const Bytes start(0x480 + 0x800, 0);
    file.PutBytes(start.data(), static_cast<unsigned>(start.size()));
    Page::Write(file, header, check, random, 0, coder, compressor);
    return file;
  }

  H load(IQVDbRWFileBuf& f, QVDB::AcDbDwgVersion version = QVDB::kDHL_1021) {
    H h;
    QVDwgR21CheckData c;
    Page::Load(f, version, coder, compressor, h, c);
    return h;
  }

  QVDbRWBinaryRamBuf file;
};

TEST_F(R2007HeaderFileTest, WrittenPageIsAppendedAndCopiedAndReadsBack) {
  H h = plausibleHeader();
  writtenFile(h);
  ASSERT_EQ(file.GetSize(), 0x480u + 0x800u + 0x400u);
  EXPECT_EQ(h.header2Offset, 0x800u);
  EXPECT_EQ(h.fileSize, file.GetSize());
  const uint8_t* b = file.getBuffer().data();
  EXPECT_EQ(0, std::memcmp(b + 0x80, b + 0xC80, 0x400));
  expectSameFields(load(file), h, {&H::pagesMapCrcSeed, &H::sectionsMapCrcSeed});
}

TEST_F(R2007HeaderFileTest, WriteNeedsTheReservedStart) {
  const Bytes start(0x47F, 0);
  file.PutBytes(start.data(), static_cast<unsigned>(start.size()));
  H h = plausibleHeader();
  EXPECT_EQ(failureText([&] { Page::Write(file, h, check, random, 0, coder, compressor); }), Msg::kInvalidInput);
}

TEST_F(R2007HeaderFileTest, TruncatedFilesNeedRecovery) {
  H h = plausibleHeader();
  writtenFile(h);
  const QVDB::BinaryData& whole = file.getBuffer();
  for (unsigned length : {0u, 0x7Fu, 0x47Fu, 0x480u, whole.size() - 1}) {
    QVDbRWBinaryRamBuf cut;
    if (length)
      cut.PutBytes(whole.data(), length);
    EXPECT_EQ(failureText([&] { load(cut); }), Msg::kR21FileNeedsRecovery) << length;
  }
}

TEST_F(R2007HeaderFileTest, PagesMapPastTheEndNeedsRecovery) {
  H h = plausibleHeader();
  h.pagesMapOffset = 0x10000;
  writtenFile(h);
  EXPECT_EQ(failureText([&] { load(file); }), Msg::kR21FileNeedsRecovery);
}

TEST_F(R2007HeaderFileTest, BetaVersionReadsTheShortRecord) {
  Bytes record(H::BETA_SIZE, 0);
  const H plausible = plausibleHeader();
  const std::pair<uint32_t, uint64_t> words[] = {
      {0x00, 0x70},
      {0x08, plausible.fileSize},
      {0x18, 4},
      {0x38, plausible.pagesMapId},
      {0x58, plausible.header2Offset},
      {0x60, plausible.pagesMapSizeSrc},
      {0x68, plausible.pagesMapSizeCompr},
      {0x70, plausible.pagesAmount},
      {0x78, plausible.pagesMaxId},
      {0x90, plausible.pagesMapFactor},
      {0xC0, plausible.sectionsMapSizeSrc},
      {0xD0, plausible.sectionsMapSizeCompr},
      {0xE0, plausible.sectionsMapFactor},
  };
  for (const auto& [at, value] : words)
    put64(&record[at], value);
  put64(&record[0x30], QVDwgR21Crc64<CrcN>::calculate(record.data(), H::BETA_SIZE, pageSeed(232)));
  const Bytes page = pageAround(craftedData(true, record, -232, -1,
                                            QVDwgR21Crc64<CrcN>::calculate(record.data(), H::BETA_SIZE, pageSeed(232))));
  Bytes bytes(plausible.fileSize, 0);
  std::memcpy(&bytes[0x80], page.data(), page.size());
  file.PutBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  const H back = load(file, kAC701a);
  EXPECT_EQ(back.pagesMaxId, plausible.pagesMaxId);
  EXPECT_EQ(back.sectionsMapSizeSrc, plausible.sectionsMapSizeSrc);
  EXPECT_EQ(failureText([&] { load(file); }), Msg::kR21CrcMismatch);
}

TEST(R2007HeaderChecks, ValuesThatCannotFitTheFileNeedRecovery) {
  const uint64_t length = 0x480 + 0xC00;  // page area 0xC00
  ASSERT_NO_THROW(Page::CheckAgainstFile(plausibleHeader(), length));
  struct Case {
    const char* what;
    std::function<void(H&)> change;
  };
  const Case cases[] = {
      {"file size beyond the file", [](H& h) { h.fileSize = 0x480 + 0xC01; }},
      {"header copy beyond the end", [](H& h) { h.header2Offset = 0x801; }},
      {"header copy offset huge", [](H& h) { h.header2Offset = ~0ull; }},
      {"pages map at the end", [](H& h) { h.pagesMapOffset = 0xC00; }},
      {"pages map running past the end", [](H& h) { h.pagesMapOffset = 0xA01; }},
      {"pages map offset huge", [](H& h) { h.pagesMapOffset = ~0ull - 10; }},
      {"pages map without stored bytes", [](H& h) { h.pagesMapSizeCompr = 0; }},
      {"pages map stored longer than expanded", [](H& h) { h.pagesMapSizeCompr = 321; }},
      {"pages map without copies", [](H& h) { h.pagesMapFactor = 0; }},
      {"pages map copies overflowing", [](H& h) { h.pagesMapFactor = 1ull << 61; }},
      {"pages map copies past the end", [](H& h) { h.pagesMapFactor = 30; }},
      {"pages map beyond 32 bits", [](H& h) { h.pagesMapSizeSrc = 1ull << 32; }},
      {"pages map longer than the pages", [](H& h) { h.pagesMapSizeSrc = 16 * 97; }},
      {"sections map without copies", [](H& h) { h.sectionsMapFactor = 0; }},
      {"sections map copies past the end", [](H& h) { h.sectionsMapFactor = 4; }},
      {"sections map stored longer than expanded", [](H& h) { h.sectionsMapSizeCompr = 2189; }},
      {"sections map longer than the area", [](H& h) { h.sectionsMapSizeSrc = 0xC01; }},
      {"sections map huge", [](H& h) { h.sectionsMapSizeSrc = ~0ull; }},
      {"more pages than fit", [](H& h) { h.pagesAmount = 0xC00 / 32 + 1; }},
      {"page id beyond what fits", [](H& h) { h.pagesMaxId = 0xC00 / 32 + 1; }},
      {"page id huge", [](H& h) { h.pagesMaxId = ~0ull; }},
  };
  for (const Case& c : cases) {
    H h = plausibleHeader();
    c.change(h);
    EXPECT_EQ(failureText([&] { Page::CheckAgainstFile(h, length); }), Msg::kR21FileNeedsRecovery) << c.what;
  }
  // The limits themselves still fit.
  H h = plausibleHeader();
  h.pagesMaxId = 0xC00 / 32;
  h.pagesMapSizeSrc = 16 * 96;
  h.header2Offset = 0x800;
  h.pagesMapOffset = 0xC00 - 512;
  EXPECT_NO_THROW(Page::CheckAgainstFile(h, length));
  EXPECT_EQ(failureText([&] { Page::CheckAgainstFile(h, 0x47F); }), Msg::kR21FileNeedsRecovery);
}

TEST(R2007HeaderChecks, SystemPageExtentCountsBlocksRoundedTo32) {
  // 100 stored bytes pad to 104; four copies 416 bytes: two blocks, 510
  // bytes, 512 in the file.
  EXPECT_EQ(Page::SystemPageExtent(100, 320, 4, 512), 512u);
  EXPECT_EQ(failureText([&] { Page::SystemPageExtent(100, 320, 4, 511); }), Msg::kR21FileNeedsRecovery);
  EXPECT_EQ(Page::SystemPageExtent(1, 1, 1, 1024), 256u);
}

}  // namespace
