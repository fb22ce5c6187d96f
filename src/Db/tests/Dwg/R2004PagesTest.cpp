// Real AC1018 to AC1032 drawings: the header page decodes with its CRC, both
// system pages pass their checksums and decompress, and every data page of
// every section passes its header and data checksums and decompresses; every
// decompressed page packs and unpacks back to itself. The walk through the
// file is kept to the least that reaches the pages.
#include <QV/Db/DbR32Compressor.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/PageHeader.h>
#include <QV/Db/R32Checksum.h>
#include <QV/Db/R32FileHeader.h>
#include <QV/Db/RWFileBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/SysPageHeaderR32.h>

#include "QvTestData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// One compressor serves every page. GetDstLen reports on its latest Unpack, so the length has to
// be read before expectRoundTrip runs the compressor again.
class R2004PagesTest : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  // Reads, checks and decompresses the system page at address.
  Bytes systemPage(QVDbRWStream& file, uint32_t type, uint64_t address) {
    file.Seek(static_cast<long>(address), QVDB::kSeekFromStart);
    SysPageHeaderR32 header;
    header.m_pageType = type;
    uint8_t raw[SysPageHeaderR32::kSize];
    header.Read(file, raw);
    Bytes packed(header.m_comprSize);
    file.GetBytes(packed.data(), header.m_comprSize);
    // The stored checksum was taken with its own field, bytes 16 to 19 of the raw header, as zero.
    // The sum over the 20 header bytes then seeds the sum over the packed data, so header and data
    // share one value.
    std::memset(raw + 16, 0, 4);
    EXPECT_EQ(checksum(checksum(0, raw, 20), packed.data(), header.m_comprSize), header.m_checksum);
    Bytes page(header.m_decomprSize);
    compressor.Unpack(packed.data(), header.m_comprSize, page.data(), header.m_decomprSize);
    EXPECT_EQ(compressor.GetDstLen(), header.m_decomprSize);
    expectRoundTrip(page);
    return page;
  }

  void expectRoundTrip(const Bytes& page) {
    QVDB::BinaryData again;
    compressor.Pack(page.data(), static_cast<uint32_t>(page.size()), again);
    // The unpacked bytes are compared rather than the packed ones, as one page can be packed in
    // several valid ways. The length needs its own check: back starts out zeroed, so an Unpack
    // that stopped short of trailing zeros would still compare equal.
    Bytes back(page.size());
    compressor.Unpack(again.data(), again.size(), back.data(), static_cast<uint32_t>(back.size()));
    EXPECT_EQ(compressor.GetDstLen(), page.size());
    EXPECT_TRUE(back == page);
  }

  QVDbR32Compressor compressor;
};

TEST_P(R2004PagesTest, HeaderAndEveryPageCheckAndDecompress) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbRWFileBuf buffer(std::wstring(path.begin(), path.end()).c_str(), 0);
  QVDbRWStream file(buffer);

  QVDbR32FileHeader header;
  uint8_t raw[QVDbR32FileHeader::kPageSize];
  file.Seek(0x80, QVDB::kSeekFromStart);
  file.GetBytes(raw, sizeof raw);
  // Nothing below can run without this header, as the address of the page map and the id of the
  // section map come from it.
  ASSERT_NO_THROW(header.Read(raw));

  // The page map: ids and sizes in file order from 0x100; gaps carry four
  // more words.
  const Bytes pageMap = systemPage(file, SysPageHeaderR32::kPageMapType, header.m_pageMapAddress);
  // The cast only satisfies the stream's constructor; the test just reads. The stream works on the
  // vector's memory, so pageMap has to outlive it.
  QVDbMemoryStream mapBytes(const_cast<uint8_t*>(pageMap.data()), pageMap.size());
  QVDbRWStream map(mapBytes);
  std::map<int32_t, uint64_t> offsets;
  // The map holds sizes but no addresses, so each address is the sum of the sizes before it: after
  // a first page of 0x400 bytes at 0x100, the next entry starts at 0x500.
  uint64_t offset = 0x100;
  int32_t lastId = 0;
  uint64_t lastEnd = 0;
  while (!map.IsEof()) {
    const int32_t id = map.ReadInt32();
    const int32_t size = map.ReadInt32();
    // A negative id marks a gap. Its extra words must be consumed to stay aligned with the next
    // entry, and its size still moves the offset on, but it does not count as a last page.
    if (id < 0) {
      for (int i = 0; i < 4; ++i)
        map.ReadInt32();
    } else {
      offsets[id] = offset;
      lastId = id;
      // The header counts the end address from 0x100: a last page at 0x500 with 0x400 bytes ends
      // at 0x800.
      lastEnd = offset + static_cast<uint32_t>(size) - 0x100;
    }
    offset += static_cast<uint32_t>(size);
  }
  EXPECT_EQ(lastId, header.m_lastPageId);
  EXPECT_EQ(lastEnd, static_cast<uint64_t>(header.m_lastPageEndAddress));
  // Without this stop, operator[] below would insert address 0 for an unknown id and the wrong
  // bytes would be read.
  ASSERT_TRUE(offsets.count(header.m_sectionMapId));

  // The section map: five words, then one descriptor per section.
  const Bytes sectionMap = systemPage(file, SysPageHeaderR32::kSectionMapType, offsets[header.m_sectionMapId]);
  QVDbMemoryStream sectionBytes(const_cast<uint8_t*>(sectionMap.data()), sectionMap.size());
  QVDbRWStream sections(sectionBytes);
  const int32_t count = sections.ReadInt32();
  for (int i = 0; i < 4; ++i)
    sections.ReadInt32();
  unsigned pagesChecked = 0;
  for (int32_t s = 0; s < count; ++s) {
    // A descriptor is read strictly in order, 96 bytes before its page entries, so a field of no
    // interest here is read and discarded.
    const uint64_t sectionSize = sections.ReadUnt64();
    const uint32_t pageCount = sections.ReadUInt32();
    const uint32_t pageSize = sections.ReadUInt32();
    sections.ReadUInt32();
    const uint32_t compressed = sections.ReadUInt32();
    const int32_t sectionId = sections.ReadInt32();
    const uint32_t encrypted = sections.ReadUInt32();
    // The name fills up to 64 bytes; the zeroed 65th ends the string.
    char name[65] = {};
    sections.GetBytes(name, 64);
    for (uint32_t p = 0; p < pageCount; ++p) {
      const int32_t pageId = sections.ReadInt32();
      const uint32_t storedSize = sections.ReadUInt32();
      const uint64_t start = sections.ReadUnt64();
      // The skip comes after the three fields of the entry are read, so the stream still stands on
      // the next one. Pages of encrypted sections are not counted in pagesChecked.
      if (encrypted != 0)
        continue;
      ASSERT_TRUE(offsets.count(pageId)) << name << " page " << pageId;
      SCOPED_TRACE(std::string(name) + " page " + std::to_string(pageId));

      PageHeader page;
      uint8_t pageRaw[PageHeader::kSize];
      ASSERT_NO_THROW(page.Read(file, pageRaw, offsets[pageId]));
      EXPECT_EQ(page.m_sectionId, sectionId);
      EXPECT_EQ(page.m_comprSize, storedSize);
      EXPECT_EQ(static_cast<uint64_t>(page.m_startOffset), start);
      Bytes stored(page.m_comprSize);
      file.GetBytes(stored.data(), page.m_comprSize);
      // The order is the reverse of a system page: the data sum comes first, is stored by itself,
      // and then seeds the sum over the header, whose own checksum field is zeroed beforehand.
      const uint32_t dataChecksum = checksum(0, stored.data(), page.m_comprSize);
      EXPECT_EQ(dataChecksum, page.m_dataChecksum);
      std::memset(pageRaw + PageHeader::kHeaderChecksumOffset, 0, 4);
      EXPECT_EQ(checksum(dataChecksum, pageRaw, PageHeader::kSize), page.m_headerChecksum);

      if (compressed == 2) {
        Bytes data(pageSize);
        ASSERT_NO_THROW(compressor.Unpack(stored.data(), page.m_comprSize, data.data(), pageSize));
        // The last page may carry less than a full page: with pages of 0x7400 in a section of
        // 0x8000 bytes, the page starting at 0x7400 needs only 0xC00. More may come out, hence the
        // lower bound.
        const uint64_t expected = std::min<uint64_t>(pageSize, sectionSize - start);
        EXPECT_GE(compressor.GetDstLen(), expected);
        data.resize(compressor.GetDstLen());
        expectRoundTrip(data);
      }
      ++pagesChecked;
    }
  }
  // Keeps a drawing whose pages were all skipped from passing without a single check.
  EXPECT_GT(pagesChecked, 0u);
}

INSTANTIATE_TEST_SUITE_P(Drawings, R2004PagesTest,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1018", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
