// Real AC1021 drawings: the header page decodes with every CRC and check
// value matching; every Reed-Solomon block of the header page, the two maps
// and the data pages carries the parity that our coder computes; every stored
// page has the CRC-64 of its seed, and every compressed page unpacks to the
// bytes its CRC and page checksum were taken over. The walk through the file
// is kept to the least that reaches the blocks.
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbR21Compressor.h>
#include <QV/Db/DwgR21CheckData.h>
#include <QV/Db/DwgR21Crc64.h>
#include <QV/Db/DwgR21FileHeader.h>
#include <QV/Db/DwgR21FirstBlock.h>
#include <QV/Db/DwgR21HeaderPage.h>
#include <QV/Db/DwgR21Random.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RSCoder.h>

#include "QvTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

uint64_t le64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i)
    v = v << 8 | p[i];
  return v;
}

template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

uint64_t crcR(const Bytes& data, uint64_t seed) {
  return QVDwgR21Crc64<CrcR>::calculate(data.data(), static_cast<uint32_t>(data.size()), seed);
}

uint64_t roundUp(uint64_t v, uint64_t step) {
  return (v + step - 1) / step * step;
}

// The page checksum over a page's uncompressed bytes: a seeded Adler-like sum
// that takes each 8-byte group in the order 6 7 4 5 2 3 0 1.
uint32_t pageChecksum(const uint8_t* p, uint32_t n, uint64_t seed) {
  const uint32_t t = (static_cast<uint32_t>(seed) + n) * 214013u + 2531011u;
  uint64_t s1 = t & 0xFFFF, s2 = t >> 16;
  auto feed = [&](uint8_t b) {
    s1 += b;
    s2 += s1;
  };
  while (n > 0) {
    const uint32_t chunk = n < 0x15B0 ? n : 0x15B0;
    uint32_t i = 0;
    for (; i + 8 <= chunk; i += 8)
      for (int k : {6, 7, 4, 5, 2, 3, 0, 1})
        feed(p[i + k]);
    const uint32_t rest = chunk - i;
    if (rest < 4) {
      for (uint32_t k = 0; k < rest; ++k)
        feed(p[i + k]);
    } else {
      for (int k : {2, 3, 0, 1})
        feed(p[i + k]);
      for (uint32_t k = 4; k < rest; ++k)
        feed(p[i + k]);
    }
    s1 %= 0xFFF1;
    s2 %= 0xFFF1;
    p += chunk;
    n -= chunk;
  }
  return static_cast<uint32_t>(s2 << 16 | s1);
}

class R2007PagesTest : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override {
    systemCoder.Generate(R21_RS_SYSTEM_POLY, R21_RS_BLOCK_SIZE, 8);
    dataCoder.Generate(R21_RS_DATA_POLY, R21_RS_BLOCK_SIZE, 2);
  }

  // Takes block `index` of `blocks` interleaved ones at `at`, checks that it is
  // a codeword with the coder's parity and that a few damaged bytes are
  // repaired, and appends its data bytes.
  void takeBlock(const QVRSCoder& coder, size_t at, uint64_t blocks, uint64_t index, Bytes& data) {
    Bytes block(255);
    for (uint64_t j = 0; j < 255; ++j)
      block[j] = file[at + index + j * blocks];
    Bytes parity(coder.paritySymbols);
    coder.EncodeBlock(block.data(), parity.data());
    EXPECT_TRUE(std::equal(parity.begin(), parity.end(), block.begin() + coder.dataSymbols))
        << "parity of block " << index << " at " << at;
    Bytes decoded = block;
    coder.Decode(decoded.data());
    EXPECT_EQ(decoded, block);
    Bytes damaged = block;
    for (unsigned e = 0; e < coder.maxErrors; ++e)
      damaged[rng() % 255] ^= static_cast<uint8_t>(1 + rng() % 255);
    coder.Decode(damaged.data());
    EXPECT_EQ(damaged, block) << "repair of block " << index << " at " << at;
    data.insert(data.end(), block.begin(), block.begin() + coder.dataSymbols);
    ++blocksChecked;
  }

  Bytes expand(const Bytes& stored, uint64_t size) {
    if (stored.size() == size)
      return stored;
    Bytes out(size);
    compressor.Unpack(stored.data(), static_cast<uint32_t>(stored.size()), out.data(),
                      static_cast<uint32_t>(size));
    ++pagesUnpacked;
    // What we pack unpacks to the same bytes.
    QVDB::BinaryData again;
    compressor.Pack(out.data(), static_cast<uint32_t>(out.size()), again);
    Bytes back(out.size());
    compressor.Unpack(again.data(), again.size(), back.data(), static_cast<uint32_t>(back.size()));
    EXPECT_EQ(back, out);
    return out;
  }

  // A system page: its stored bytes and its uncompressed bytes carry the
  // CRCs of the header, seeded with the map's seed and their length.
  Bytes systemPage(uint64_t offset, uint64_t sizeCompr, uint64_t sizeSrc, uint64_t factor, uint64_t crcCompr,
                   uint64_t crcSrc, uint64_t seed) {
    const uint64_t wanted = factor * roundUp(sizeCompr, 8);
    const uint64_t blocks = (wanted + 238) / 239;
    const size_t at = static_cast<size_t>(0x480 + offset);
    EXPECT_LE(at + blocks * 255, file.size());
    if (at + blocks * 255 > file.size() || sizeCompr > wanted)
      return {};
    Bytes data;
    for (uint64_t i = 0; i < blocks; ++i)
      takeBlock(systemCoder, at, blocks, i, data);
    data.resize(static_cast<size_t>(sizeCompr));
    EXPECT_EQ(crcR(data, pageSeed(seed + sizeCompr)), crcCompr) << "stored system page at " << offset;
    const Bytes src = expand(data, sizeSrc);
    EXPECT_EQ(crcR(src, pageSeed(seed + sizeSrc)), crcSrc) << "system page at " << offset;
    ++crcsChecked;
    return src;
  }

  void readFile(const qvtest::Drawing& d) {
    std::ifstream in(d.fullPath(), std::ios::binary);
    ASSERT_TRUE(in) << d.fullPath();
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GE(file.size(), 0x480u);
  }

  QVDwgR21FileHeader loadHeader(Bytes& bytes, QVDwgR21CheckData& check) {
    QVDbMemoryStream memory(bytes.data(), static_cast<unsigned long>(bytes.size()));
    QVDwgR21FileHeader header;
    QVDwgR21HeaderPage::Load(memory, QVDB::kDHL_1021, systemCoder, compressor, header, check);
    return header;
  }

  Bytes file;
  QVRSCoder systemCoder, dataCoder;
  QVDbR21Compressor compressor;
  std::mt19937 rng{21};
  int blocksChecked = 0;
  int pagesUnpacked = 0;
  int crcsChecked = 0;
};

TEST_P(R2007PagesTest, HeaderPageDecodesWithEveryCheckMatching) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  readFile(d);
  if (HasFatalFailure())
    return;
  QVDbMemoryStream memory(file.data(), static_cast<unsigned long>(file.size()));
  QVDwgR21FirstBlock first;
  first.Read(memory);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), 6), "AC1021");
  EXPECT_EQ(first.m_flagByte, file[0x0C]);

  QVDwgR21CheckData check;
  const QVDwgR21FileHeader header = loadHeader(file, check);
  EXPECT_TRUE(check.verify());
  EXPECT_EQ(QVDwgR21Random::decode(check.crcSeedEncoded()), header.crcSeed);
  EXPECT_EQ(QVDwgR21Random::decode(header.crcSeedEncoded), header.crcSeed);
  EXPECT_EQ(header.pagesMapCrcSeed, header.crcSeed);
  EXPECT_EQ(header.sectionsMapCrcSeed, header.crcSeed);
  EXPECT_EQ(header.fileSize, file.size());
  EXPECT_EQ(header.headerSize, 0x70u);
  EXPECT_EQ(header.streamVersion, 0x60100u);

  // The copy at the end of the file holds the same header.
  ASSERT_EQ(0x480 + header.header2Offset + 0x400, file.size());
  QVDwgR21FileHeader copy;
  QVDwgR21CheckData copyCheck;
  QVDwgR21HeaderPage::Decode(&file[0x480 + header.header2Offset], false, systemCoder, compressor, copy, copyCheck);
  EXPECT_EQ(copy.headerCrc64, header.headerCrc64);
  EXPECT_EQ(copy.pagesMapOffset, header.pagesMapOffset);
  EXPECT_EQ(copy.sectionsMapId, header.sectionsMapId);

  // Coded again with a fixed seed, the header reads back.
  QVDwgR21FileHeader recoded = header;
  QVDwgR21Random random;
  random.Generate(0x2007);
  QVDwgR21CheckData recodedCheck;
  uint8_t page[QVDwgR21HeaderPage::SIZE];
  QVDwgR21HeaderPage::Encode(recoded, recodedCheck, random, 0, systemCoder, compressor, page);
  QVDwgR21FileHeader back;
  QVDwgR21HeaderPage::Decode(page, false, systemCoder, compressor, back, copyCheck);
  EXPECT_EQ(back.headerCrc64, recoded.headerCrc64);
  EXPECT_EQ(back.fileSize, header.fileSize);
  EXPECT_EQ(back.pagesMapCrcSrc, header.pagesMapCrcSrc);
  EXPECT_EQ(back.sectionsMapCrcCompr, header.sectionsMapCrcCompr);
  EXPECT_EQ(back.randomSeed, header.randomSeed);

  // Eight wrong bytes in each block are repaired; twelve at the start of the
  // first block are not, and the CRC finds them.
  Bytes damaged = file;
  for (uint32_t c = 0; c < 3; ++c)
    for (uint32_t j = 0; j < 8; ++j)
      damaged[0x80 + c + 3 * (j * 31 + rng() % 31)] ^= static_cast<uint8_t>(1 + rng() % 255);
  QVDwgR21CheckData again;
  EXPECT_EQ(loadHeader(damaged, again).headerCrc64, header.headerCrc64);
  for (uint32_t j = 0; j < 12; ++j)
    damaged[0x80 + 3 * j] ^= 0xA5;
  EXPECT_EQ(failureText([&] { loadHeader(damaged, again); }), QVDB::DbMessages::kR21CrcMismatch);

  // Cut by one byte, the file needs recovery.
  Bytes cut(file.begin(), file.end() - 1);
  EXPECT_EQ(failureText([&] { loadHeader(cut, again); }), QVDB::DbMessages::kR21FileNeedsRecovery);
}

TEST_P(R2007PagesTest, BlocksAndPagesDecode) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  readFile(d);
  if (HasFatalFailure())
    return;

  // Header page: its three interleaved blocks of the 239-byte coder are
  // codewords; the record comes from the header page decoder.
  Bytes head;
  for (uint64_t c = 0; c < 3; ++c)
    takeBlock(systemCoder, 0x80, 3, c, head);
  QVDwgR21CheckData check;
  const QVDwgR21FileHeader header = loadHeader(file, check);
  const uint64_t crcSeed = header.crcSeed;

  // Pages map: (size, id) pairs in file order.
  const Bytes pagesMap =
      systemPage(header.pagesMapOffset, header.pagesMapSizeCompr, header.pagesMapSizeSrc, header.pagesMapFactor,
                 header.pagesMapCrcCompr, header.pagesMapCrcSrc, header.pagesMapCrcSeed);
  ASSERT_FALSE(pagesMap.empty());
  std::map<int64_t, std::pair<uint64_t, uint64_t>> pages;  // id -> offset, size
  uint64_t offset = 0;
  for (size_t i = 0; i + 16 <= pagesMap.size(); i += 16) {
    const uint64_t size = le64(&pagesMap[i]);
    const int64_t id = static_cast<int64_t>(le64(&pagesMap[i + 8]));
    pages[id < 0 ? -id : id] = {offset, size};
    offset += size;
  }
  EXPECT_LE(0x480 + offset, file.size());

  // Sections map, then every data page of every section.
  const auto sectionsPage = pages.find(static_cast<int64_t>(header.sectionsMapId));
  ASSERT_NE(sectionsPage, pages.end());
  const Bytes sections =
      systemPage(sectionsPage->second.first, header.sectionsMapSizeCompr, header.sectionsMapSizeSrc,
                 header.sectionsMapFactor, header.sectionsMapCrcCompr, header.sectionsMapCrcSrc,
                 header.sectionsMapCrcSeed);
  ASSERT_FALSE(sections.empty());
  int dataPages = 0;
  size_t at = 0;
  while (at + 64 <= sections.size()) {
    const uint8_t* s = &sections[at];
    const uint64_t nameLength = le64(s + 32);
    const uint64_t encoding = le64(s + 48);
    const uint64_t pageCount = le64(s + 56);
    ASSERT_LE(at + 64 + nameLength + pageCount * 56, sections.size());
    std::string name;
    for (uint64_t i = 0; i + 2 <= nameLength; i += 2)
      if (s[64 + i] != 0)
        name += static_cast<char>(s[64 + i]);
    at += 64 + static_cast<size_t>(nameLength);
    for (uint64_t p = 0; p < pageCount; ++p, at += 56) {
      const uint8_t* pd = &sections[at];
      const int64_t id = static_cast<int64_t>(le64(pd + 16));
      const uint64_t dataSize = le64(pd + 24);
      const uint64_t comprSize = le64(pd + 32);
      const uint64_t checksum = le64(pd + 40);
      const uint64_t crc = le64(pd + 48);
      const auto page = pages.find(id);
      ASSERT_NE(page, pages.end()) << name << " page " << id;
      const size_t start = static_cast<size_t>(0x480 + page->second.first);
      const uint64_t padded = roundUp(comprSize, 8);
      const uint64_t blocks = (padded + 250) / 251;
      Bytes stored;
      if (encoding == 4) {
        ASSERT_LE(blocks * 255, page->second.second) << name;
        ASSERT_LE(start + blocks * 255, file.size()) << name;
        for (uint64_t b = 0; b < blocks; ++b)
          takeBlock(dataCoder, start, blocks, b, stored);
      } else {
        // Serial: the padded data, then the parity of each block in turn. Only
        // whole blocks can be checked: a short one is filled up with bytes
        // that are not stored.
        ASSERT_LE(padded + 4 * blocks, page->second.second) << name;
        ASSERT_LE(start + padded + 4 * blocks, file.size()) << name;
        stored.assign(file.begin() + static_cast<long>(start), file.begin() + static_cast<long>(start + padded));
        for (uint64_t b = 0; (b + 1) * 251 <= padded; ++b) {
          uint8_t parity[4];
          dataCoder.EncodeBlock(&stored[b * 251], parity);
          EXPECT_TRUE(std::equal(parity, parity + 4, &file[start + padded + 4 * b])) << name << " block " << b;
          ++blocksChecked;
        }
      }
      stored.resize(static_cast<size_t>(comprSize));
      EXPECT_EQ(crcR(stored, pageSeed(crcSeed + comprSize)), crc) << name << " page " << id;
      ++crcsChecked;
      const Bytes data = expand(stored, dataSize);
      ASSERT_EQ(data.size(), dataSize) << name;
      EXPECT_EQ(pageChecksum(data.data(), static_cast<uint32_t>(data.size()), crcSeed), checksum)
          << name << " page " << id;
      ++dataPages;
    }
  }
  EXPECT_GT(dataPages, 0);
  EXPECT_GT(pagesUnpacked, 2);
  EXPECT_GT(blocksChecked, 3);
  EXPECT_EQ(crcsChecked, dataPages + 2);
}

INSTANTIATE_TEST_SUITE_P(Drawings, R2007PagesTest,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1021"})),
                         qvtest::DrawingName());

}  // namespace
