// The R2007 file manager on files its own writers assemble: the structure a
// new manager writes, sections written and read back through both maps, a
// pages map too large for the stubs, the header page under a fixed seed, the
// side sections read into the database, and maps, descriptors and system
// pages that do not fit the file.
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgFileSectionR21.h>
#include <QV/Db/DwgR21HeaderPage.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/PagedMemoryStream.h>
#include <QV/Db/R21FileRWManager.h>
#include <QV/Db/RWStream.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/R21Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using qvtest::R21Bytes;
using qvtest::R21Rig;
using FilePage = R21FileRWManager::R21FileController::Page;

template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// Looks through the "core" lines gathered since the log was last cleared, so a test that expects a
// line to be absent has to clear the log first.
bool logged(const std::string& part) {
  for (const std::string& line : qvtest::loggedLines("core"))
    if (line.find(part) != std::string::npos)
      return true;
  return false;
}

// Bytes written through the typed stream's writers.
R21Bytes build(const std::function<void(QVDbRWStream&)>& write) {
  QVDbPagedMemoryStream memory(256);
  QVDbRWStream out(memory);
  write(out);
  R21Bytes bytes(memory.GetSize());
  // Writing leaves the position at the end, so the stream is rewound before its bytes are copied
  // out.
  memory.Rewind();
  // An empty vector may give a null data pointer, so nothing is requested for zero bytes.
  if (!bytes.empty())
    memory.GetBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  return bytes;
}

// The file that a rig's manager writes from the sections it holds.
R21Bytes writeFile(R21Rig& rig) {
  // EXPECT and not ASSERT: a fatal assertion returns without a value and does not compile in a
  // function that returns one.
  EXPECT_EQ(rig.manager->WriteMetaData(), 0u);
  return rig.bytes();
}

// ================================================================ writing

TEST(R21FileRWManagerTest, ANewManagerWritesOnlyTheStructure) {
  R21Rig rig;
  const R21Bytes file = writeFile(rig);
  // 0x480 bytes for the first block and the header page, two pages kept for the pages map, two
  // copies of the sections map, and the header page's copy: 1152 + 4 x 1024 + 1024 = 6272 bytes.
  EXPECT_EQ(file.size(), 0x480u + 4 * 0x400 + 0x400);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "AC1021");
  const QVDwgR21FileHeader& h = rig.controller().m_header;
  EXPECT_EQ(h.pagesAmount, 4u);
  EXPECT_EQ(h.pagesMaxId, 8u);
  // The amount is one more than the number of sections described, so a file without sections
  // stores 1.
  EXPECT_EQ(h.sectionsAmount, 1u);
  // The first two pages in the file are kept free for the pages map and numbered last. With c = 4
  // pages written, they get the ids c + 3 = 7 and c + 4 = 8, while the sections map keeps 3 and 4,
  // its places in file order. Ids 1, 2, 5 and 6 stay unused.
  EXPECT_EQ(h.pagesMapId, 7u);
  // Page offsets count from 0x480, the end of the header page, so offset 0 is file position 0x480.
  EXPECT_EQ(h.pagesMapOffset, 0u);
  EXPECT_EQ(h.pagesMap2Id, 8u);
  EXPECT_EQ(h.pagesMap2Offset, 0x400u);
  EXPECT_EQ(h.sectionsMapId, 3u);
  EXPECT_EQ(h.sectionsMap2Id, 4u);
  // The header page's copy ends the file.
  EXPECT_TRUE(std::equal(file.begin() + 0x80, file.begin() + 0x480, file.end() - 0x400));

  R21Rig back(file);
  EXPECT_EQ(back.manager->ReadMetaData(), 0u);
  EXPECT_EQ(back.controller().m_sections.numEntries(), 0u);
  EXPECT_EQ(back.controller().m_header.pagesMaxId, 8u);
  EXPECT_EQ(back.controller().m_header.sectionsMapId, 3u);
  // After a read m_pages is indexed by page id, while a writer keeps it in file order. Id 3 lies
  // behind the two pages of the pages map, at 2 x 0x400 = 0x800.
  EXPECT_EQ(back.controller().m_pages[3].m_offset, 0x800u);
  EXPECT_EQ(back.controller().m_pages[7].m_offset, 0u);
}

// The page filler comes from a generator whose seed the header records. With equal seeds and equal
// sections two managers have to produce equal bytes, which is what allows exact comparisons
// elsewhere.
TEST(R21FileRWManagerTest, AFixedSeedWritesTheSameFileAndTheHeaderReadsBack) {
  R21Rig first, second;
  qvtest::addSection(first, L"AcDb:AppInfo", qvtest::text(300));
  qvtest::addSection(second, L"AcDb:AppInfo", qvtest::text(300));
  const R21Bytes a = writeFile(first);
  const R21Bytes b = writeFile(second);
  EXPECT_EQ(a, b);

  R21Rig back(a);
  back.manager->ReadMetaData();
  const QVDwgR21FileHeader& w = first.controller().m_header;
  const QVDwgR21FileHeader& r = back.controller().m_header;
  EXPECT_EQ(r.randomSeed, qvtest::kR21TestSeed);
  EXPECT_EQ(r.fileSize, a.size());
  // The copy of the header page starts 0x400 bytes before the end, and its offset, like the
  // others, counts from 0x480.
  EXPECT_EQ(r.header2Offset, a.size() - 0x400 - 0x480);
  // Pairs of the value the writer left in its header and the value read back from the file.
  const uint64_t fields[][2] = {
      {w.pagesMapId, r.pagesMapId},           {w.pagesMapOffset, r.pagesMapOffset},
      {w.pagesMap2Id, r.pagesMap2Id},         {w.pagesMapSizeCompr, r.pagesMapSizeCompr},
      {w.pagesMapSizeSrc, r.pagesMapSizeSrc}, {w.pagesMapCrcCompr, r.pagesMapCrcCompr},
      {w.pagesMapCrcSrc, r.pagesMapCrcSrc},   {w.pagesMapFactor, r.pagesMapFactor},
      {w.pagesAmount, r.pagesAmount},         {w.pagesMaxId, r.pagesMaxId},
      {w.sectionsAmount, r.sectionsAmount},   {w.sectionsMapId, r.sectionsMapId},
      {w.sectionsMap2Id, r.sectionsMap2Id},   {w.sectionsMapSizeCompr, r.sectionsMapSizeCompr},
      {w.sectionsMapSizeSrc, r.sectionsMapSizeSrc}, {w.sectionsMapCrcSrc, r.sectionsMapCrcSrc},
      {w.sectionsMapFactor, r.sectionsMapFactor},   {w.headerCrc64, r.headerCrc64},
  };
  for (const auto& f : fields)
    EXPECT_EQ(f[0], f[1]);
  // Another seed changes the filler, the keys and the check data.
  R21Rig other;
  // The seed is set in two places: the generator produces the filler from it, and the header has
  // to name the same seed that was used.
  other.controller().m_random.Generate(qvtest::kR21TestSeed + 1);
  other.controller().m_header.randomSeed = qvtest::kR21TestSeed + 1;
  qvtest::addSection(other, L"AcDb:AppInfo", qvtest::text(300));
  EXPECT_NE(writeFile(other), a);
}

// One section to write. pageSize is the most data one page takes, and encoded selects the
// interleaved or serial layout. compressible only chooses the kind of test data; it does not
// switch compression on or off.
struct SectionSpec {
  const wchar_t* name;
  size_t bytes;
  uint64_t pageSize;
  int64_t encoded;
  bool compressible;
};

TEST(R21FileRWManagerTest, SectionsReadBackThroughBothMaps) {
  const SectionSpec specs[] = {
      {L"AcDb:Header", 900, 0x7400, QVDbPagedStreamR21::kInterleaved, true},
      {L"AcDb:AcDbObjects", 5000, 0x800, QVDbPagedStreamR21::kInterleaved, true},
      {L"AcDb:Preview", 3000, 0x400, QVDbPagedStreamR21::kInterleaved, false},
      {L"AcDb:SummaryInfo", 500, 0x100, QVDbPagedStreamR21::kSerial, false},
      {L"AcDb:ObjFreeSpace", 700, 0x200, QVDbPagedStreamR21::kSerial, true},
      {L"Vendor:Extra", 100, 0x7400, QVDbPagedStreamR21::kInterleaved, true},
  };
  R21Rig rig;
  std::vector<R21Bytes> contents;
  for (const SectionSpec& s : specs) {
    contents.push_back(s.compressible ? qvtest::text(s.bytes) : qvtest::noise(s.bytes, s.pageSize));
    QVDwgFileSectionR21* section = qvtest::addSection(rig, s.name, contents.back(), s.pageSize, s.encoded);
    // Values that differ from section to section, so a descriptor attached to the wrong section
    // shows up. The 900-byte section gets 0x1234 + 900 = 5560.
    section->m_hashCode = 0x1234 + s.bytes;
    section->m_further = s.bytes;
  }
  // An empty section gets no descriptor.
  qvtest::addSection(rig, L"AcDb:RevHistory", {});
  const R21Bytes file = writeFile(rig);
  // Six descriptors plus one gives 7. The empty section adds nothing to the count.
  EXPECT_EQ(rig.controller().m_header.sectionsAmount, std::size(specs) + 1);

  R21Rig back(file);
  back.manager->ReadMetaData();
  EXPECT_EQ(back.controller().m_sections.numEntries(), std::size(specs));
  EXPECT_EQ(back.controller().Section(L"AcDb:RevHistory"), nullptr);
  for (size_t i = 0; i < std::size(specs); ++i) {
    QVDwgFileSectionR21* section = back.controller().Section(specs[i].name);
    ASSERT_NE(section, nullptr) << i;
    EXPECT_EQ(qvtest::sectionBytes(*section), contents[i]) << i;
    EXPECT_EQ(section->m_pageSize, specs[i].pageSize);
    EXPECT_EQ(section->m_encoded, specs[i].encoded);
    EXPECT_EQ(section->m_hashCode, 0x1234 + specs[i].bytes);
    EXPECT_EQ(section->m_further, specs[i].bytes);
    // The flag has to agree with what the section's name gives, whatever the content was.
    EXPECT_EQ(section->m_compressed, R21FileRWManager::IsCompressedSection(specs[i].name));
    // The data size divided by the page size, rounded up: 5000 bytes at 2048 per page give (5000 +
    // 2047) / 2048 = 3 pages.
    EXPECT_EQ(section->m_pages.size(), (specs[i].bytes + specs[i].pageSize - 1) / specs[i].pageSize);
  }
}

// Covers the other branch of writing the pages map. When the map outgrows the two pages kept at
// the start, both copies go behind the last page, and the kept pages stay in the map under
// negative ids.
TEST(R21FileRWManagerTest, APagesMapTooLargeForTheStubsGoesToTheEnd) {
  R21Rig rig;
  // 60 pages need more than four blocks of map data.
  const R21Bytes data = qvtest::noise(60 * 32, 11);
  // A page size of 32 turns 1920 bytes into 60 pages, and each page adds an entry to the pages
  // map.
  qvtest::addSection(rig, L"AcDb:AcDbObjects", data, 32);
  const R21Bytes file = writeFile(rig);
  const QVDwgR21FileHeader& h = rig.controller().m_header;
  const std::vector<FilePage>& pages = rig.controller().m_pages;
  // The number of pages before the two map copies were appended: 2 stubs + 60 data pages + 2
  // copies of the sections map = 64.
  const uint64_t c = pages.size() - 2;
  // A negative id marks a page that takes up room but is not in use. With c = 64 the stubs are -67
  // and -68, and the map copies follow with 69 and 70, the largest id.
  EXPECT_EQ(pages[0].m_id, -static_cast<int64_t>(c + 3));
  EXPECT_EQ(pages[1].m_id, -static_cast<int64_t>(c + 4));
  EXPECT_EQ(h.pagesMaxId, c + 6);
  EXPECT_EQ(h.pagesAmount, c + 2);
  EXPECT_GT(h.pagesMapOffset, pages[c - 1].m_offset);
  // The second copy follows directly behind the first.
  EXPECT_EQ(h.pagesMap2Offset, h.pagesMapOffset + pages.back().m_size);

  R21Rig back(file);
  back.manager->ReadMetaData();
  // The unused stubs keep their place: every later page lies where it was.
  const std::vector<FilePage>& read = back.controller().m_pages;
  // A negative id is filed under its absolute value, so the first stub is found at index 67 with
  // its sign kept.
  EXPECT_EQ(read[c + 3].m_id, -static_cast<int64_t>(c + 3));
  EXPECT_EQ(read[c + 3].m_offset, 0u);
  // Pages with negative ids are left out, because they cannot serve as an index.
  for (const FilePage& written : pages) {
    if (written.m_id > 0) {
      EXPECT_EQ(read[static_cast<size_t>(written.m_id)].m_offset, written.m_offset);
    }
  }
  EXPECT_EQ(qvtest::sectionBytes(*back.controller().Section(L"AcDb:AcDbObjects")), data);
}

TEST(R21FileRWManagerTest, PagesLandOnBoundariesOfThirtyTwo) {
  R21Rig rig;
  // Offsets count from 0x480, so the file has to be past that point before start - 0x480 makes
  // sense. The pages already written are counted so that only the new ones are checked.
  rig.manager->WriteAllPages();
  const size_t before = rig.controller().m_pages.size();
  // Sizes are rounded up to a multiple of 32: 33 becomes 64 and 1 becomes 32, while 64 is already
  // a multiple and stays.
  struct Case {
    unsigned length;
    uint64_t stored;
  } cases[] = {{64, 64}, {33, 64}, {1, 32}, {255, 256}};
  for (const Case& c : cases) {
    QVDB::BinaryData data(c.length, 0x11);
    const uint64_t start = rig.buffer.GetSize();
    rig.manager->PutPage(data, L"test");
    EXPECT_EQ(rig.controller().m_pages.back().m_size, c.stored);
    EXPECT_EQ(rig.controller().m_pages.back().m_offset, start - 0x480);
    EXPECT_EQ(rig.buffer.GetSize(), start + c.stored);
  }
  EXPECT_EQ(rig.controller().m_pages.size(), before + std::size(cases));
}

// Write refuses before the first byte goes out, even with a section waiting: the buffer stays
// empty and the reason is logged. WriteMetaData, which the other tests use, is a separate way to
// produce a file.
TEST(R21FileRWManagerTest, SavingADatabaseIsRefused) {
  qvtest::clearLoggedLines();
  R21Rig rig;
  qvtest::addSection(rig, L"AcDb:AppInfo", qvtest::text(100));
  EXPECT_EQ(rig.manager->Write(), static_cast<std::uint32_t>(QVDB::eNotImplementedYet));
  EXPECT_EQ(rig.buffer.GetSize(), 0u);
  EXPECT_TRUE(logged("Saving as AC1021 is not supported"));
}

// The expected sizes can be followed by hand. For n = 960, twice n is 1920, already a multiple of
// 16; split into pieces of 239 bytes that is 9 blocks of 255, or 2295 bytes, and the next multiple
// of 32 is 2304 = 0x900. Small maps get at least 0x400, which holds four blocks (1020 bytes).
TEST(R21FileRWManagerTest, SysPageSizeFollowsTheBlocksOfTheData) {
  struct Case {
    uint64_t n, expected;
  } cases[] = {{64, 0x400}, {16 * 9, 0x400}, {16 * 60, 0x900}, {16 * 200, 0x1B00}};
  for (const Case& c : cases) {
    // Rounds 2n up to a multiple of 16. Adding 14 is enough because 2n is even.
    const uint64_t a = (2 * c.n + 14) / 16 * 16;
    const uint64_t blocks = (a + 238) / 239;
    EXPECT_EQ(R21FileRWManager::R21FileController::SysPageSize(c.n), c.expected) << c.n;
    EXPECT_GE(c.expected, 255 * blocks);
  }
}

// ======================================================= damaged files

// Writes the file step by step, letting `spoil` change the header before the
// header page is written.
R21Bytes writeSpoilt(const std::function<void(QVDwgR21FileHeader&)>& spoil) {
  R21Rig rig;
  qvtest::addSection(rig, L"AcDb:AcDbObjects", qvtest::text(3000), 0x400);
  rig.manager->WriteAllPages();
  rig.manager->WriteSectionsMap();
  rig.manager->WritePagesMap();
  // The place of this call matters. The steps before it fill in the header's map fields and would
  // overwrite a change made earlier; the header page written after it takes in the changed values,
  // so it reads back as intact and the reader gets as far as using them.
  spoil(rig.controller().m_header);
  rig.manager->WriteHeaderPage();
  rig.manager->WriteFirst80();
  return rig.bytes();
}

// Separates two kinds of failure: an id, size or factor that cannot fit the file asks for
// recovery, while a checksum that differs from the data reports a CRC mismatch. Each case spoils
// one field of an otherwise good file. With three data pages the sections map has the ids 6 and 7,
// so a largest id of 5 is already too small.
TEST(R21FileRWManagerTest, MapsThatDoNotFitTheFileNeedRecovery) {
  struct Case {
    const char* what;
    std::function<void(QVDwgR21FileHeader&)> spoil;
    const char* error;
  } cases[] = {
      {"a page id beyond the largest", [](QVDwgR21FileHeader& h) { h.pagesMaxId = 5; }, Msg::kR21FileNeedsRecovery},
      {"a largest id no file of this size holds",
       [](QVDwgR21FileHeader& h) { h.pagesMaxId = UINT64_MAX; }, Msg::kR21FileNeedsRecovery},
      {"the sections map beyond the largest id",
       [](QVDwgR21FileHeader& h) { h.sectionsMapId = h.pagesMaxId + 1; }, Msg::kR21FileNeedsRecovery},
      {"the sections map on an unused id", [](QVDwgR21FileHeader& h) { h.sectionsMapId = 1; },
       Msg::kR21FileNeedsRecovery},
      {"copies that overflow", [](QVDwgR21FileHeader& h) { h.sectionsMapFactor = UINT64_MAX / 4; },
       Msg::kR21FileNeedsRecovery},
      {"a stored size beyond the uncompressed one",
       [](QVDwgR21FileHeader& h) { h.sectionsMapSizeCompr = h.sectionsMapSizeSrc + 8; }, Msg::kR21FileNeedsRecovery},
      {"a wrong map CRC", [](QVDwgR21FileHeader& h) { h.sectionsMapCrcSrc ^= 1; }, Msg::kR21CrcMismatch},
      {"a wrong pages map CRC", [](QVDwgR21FileHeader& h) { h.pagesMapCrcCompr ^= 1; }, Msg::kR21CrcMismatch},
  };
  for (const Case& c : cases) {
    R21Rig back(writeSpoilt(c.spoil));
    EXPECT_EQ(failureText([&] { back.manager->ReadMetaData(); }), c.error) << c.what;
  }
}

TEST(R21FileRWManagerTest, ACutFileNeedsRecovery) {
  R21Rig rig;
  qvtest::addSection(rig, L"AcDb:AcDbObjects", qvtest::text(3000), 0x400);
  R21Bytes file = writeFile(rig);
  // The cuts fall inside the first block, right behind the header page, in the middle, and one
  // byte before the end. The last one takes only a byte of the header page's copy, and that is
  // already enough for the read to be refused.
  for (size_t keep : {size_t(0x40), size_t(0x480), file.size() / 2, file.size() - 1}) {
    R21Rig back(R21Bytes(file.begin(), file.begin() + static_cast<long>(keep)));
    EXPECT_EQ(failureText([&] { back.manager->Read(); }), Msg::kR21FileNeedsRecovery) << keep;
  }
}

// Both parts damage only the first copy of the sections map. The file opens when error correction
// can restore that copy; when it cannot, the read fails although the second copy is unchanged.
TEST(R21FileRWManagerTest, ADamagedMapPageIsCorrectedOrFailsTheCrc) {
  R21Rig rig;
  qvtest::addSection(rig, L"AcDb:AcDbObjects", qvtest::text(3000), 0x400);
  const R21Bytes file = writeFile(rig);
  // Pages are numbered in file order from 1.
  const uint64_t at = 0x480 + rig.controller().m_pages[rig.controller().m_header.sectionsMapId - 1].m_offset;
  // Up to eight bytes per block are repaired; the map has one block.
  R21Bytes fixable = file;
  for (uint64_t i = 0; i < 8; ++i)
    fixable[at + 20 * i] ^= 0xFF;
  R21Rig repaired(fixable);
  EXPECT_NO_THROW(repaired.manager->ReadMetaData());
  EXPECT_NE(repaired.controller().Section(L"AcDb:AcDbObjects"), nullptr);

  // Forty changed bytes within the first 118 of the page lie far above the eight that can be
  // repaired in one block.
  R21Bytes broken = file;
  for (uint64_t i = 0; i < 40; ++i)
    broken[at + 3 * i] ^= 0xFF;
  R21Rig failed(broken);
  EXPECT_EQ(failureText([&] { failed.manager->ReadMetaData(); }), Msg::kR21CrcMismatch);
}

TEST(R21FileRWManagerTest, SystemPagesOutsideTheFileNeedRecovery) {
  R21Rig rig;
  const R21Bytes file = writeFile(rig);
  R21Rig back(file);
  // The number of bytes behind the header page, which bounds the page offsets: here 6272 - 1152 =
  // 5120.
  const uint64_t area = file.size() - 0x480;
  // In turn: a start beyond the end, a factor whose product with the block size overflows 64 bits,
  // no stored bytes, more stored than unpacked bytes, a factor of zero, and a page that starts 32
  // bytes before the end although one block alone takes 255. Each has to be refused before any
  // checksum is compared.
  struct Case {
    uint64_t offset, sizeCompr, sizeSrc, factor;
  } cases[] = {
      {area + 32, 8, 8, 1}, {0, 8, 8, UINT64_MAX / 8}, {0, 0, 8, 1}, {0, 16, 8, 1}, {0, 8, 8, 0}, {area - 32, 64, 64, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(failureText([&] { back.manager->LoadSysPage(c.offset, c.sizeCompr, c.sizeSrc, 0, 0, c.factor, 0); }),
              Msg::kR21FileNeedsRecovery)
        << c.offset << " " << c.factor;
}

// ======================================================== descriptors

struct DescriptorFields {
  // The eight leading values in the order they are stored. nameLength counts bytes, not
  // characters. It and pageCount are kept apart from the name and the pages below, so a test can
  // announce more than it writes.
  uint64_t size = 64, pageSize = 64, encrypted = 0, hash = 0, nameLength = 0, further = 0, encoded = 4,
           pageCount = 0;
  std::u16string name;
  // Seven values per page.
  std::vector<std::vector<uint64_t>> pages;
};

// Writes the fields as given, without checking that they agree, so contradictory descriptors reach
// the reader unchanged.
R21Bytes descriptor(const DescriptorFields& d) {
  return build([&](QVDbRWStream& out) {
    for (uint64_t v : {d.size, d.pageSize, d.encrypted, d.hash, d.nameLength, d.further, d.encoded, d.pageCount})
      QVDbRWStream::WriteUInt64(&out, v);
    // Written as 16-bit units, because the width of wchar_t differs between platforms.
    for (char16_t c : d.name)
      QVDbRWStream::WriteUInt16(&out, c);
    for (const auto& page : d.pages)
      for (uint64_t v : page)
        QVDbRWStream::WriteUInt64(&out, v);
  });
}

// Reads one descriptor with the rig's manager; the section read is kept in
// `kept` when asked for and the read succeeded.
std::string readDescriptor(R21Rig& rig, const R21Bytes& bytes, std::unique_ptr<QVDwgFileSectionR21>* kept = nullptr) {
  // The stream is given a writable buffer, so the constant input is copied; the copy lives until
  // the read is over.
  R21Bytes copy = bytes;
  QVDbMemoryStream memory(copy.data(), copy.size());
  QVDbRWStream in(memory);
  auto section = std::make_unique<QVDwgFileSectionR21>(rig.file, rig.manager.get());
  const std::string failure = failureText([&] { section->Read(&in); });
  // The section is handed over after a failed read too, so look at the returned text before
  // relying on its fields.
  if (kept != nullptr)
    *kept = std::move(section);
  return failure;
}

// Each case starts from a valid descriptor and spoils it in one way. The rig's file is 0x2000 zero
// bytes, and only its size matters: it is the limit that gaps are held against.
TEST(R21FileRWManagerTest, DescriptorsThatDoNotFitTheMapNeedRecovery) {
  // The first value is where the page starts in the section and the fourth is its data size, so
  // this page fills the 64-byte section exactly.
  const std::vector<uint64_t> page = {0, 64, 3, 64, 64, 0, 0};
  struct Case {
    const char* what;
    std::function<void(DescriptorFields&)> spoil;
  } cases[] = {
      {"fewer bytes than a descriptor", [](DescriptorFields& d) { d.pageCount = 0; d.size = 0; }},
      {"a name longer than the map", [](DescriptorFields& d) { d.nameLength = 1000; }},
      {"a name length of 2^64 - 2", [](DescriptorFields& d) { d.nameLength = UINT64_MAX - 1; }},
      {"more pages than the map holds", [](DescriptorFields& d) { d.pageCount = 2; }},
      {"a page count near 2^64", [](DescriptorFields& d) { d.pageCount = UINT64_MAX / 2; }},
      {"a gap longer than the file", [](DescriptorFields& d) { d.pages[0][0] = 1u << 20; }},
      {"gaps that add up to more than the file",
       [](DescriptorFields& d) {
         // Each gap is 0x1800 = 6144 bytes and would fit the file of 8192 bytes alone, but
         // together they make 18432. The limit has to apply to the sum.
         d.pageCount = 3;
         d.pages = {{0x1800, 64, 3, 0, 0, 0, 0}, {0x3000, 64, 4, 0, 0, 0, 0}, {0x4800, 64, 5, 0, 0, 0, 0}};
       }},
      {"a page that ends beyond 2^64",
       [](DescriptorFields& d) { d.pages[0][0] = UINT64_MAX - 10; d.pages[0][3] = 64; }},
      {"page data beyond 32 bits", [](DescriptorFields& d) { d.pages[0][3] = 1ull << 33; }},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    DescriptorFields d;
    d.name = u"AcDb:Test";
    d.name.push_back(0);
    // Bytes including the terminating zero: 9 characters and the zero, 10 x 2 = 20.
    d.nameLength = 2 * d.name.size();
    d.pageCount = 1;
    d.pages = {page};
    cases[i].spoil(d);
    R21Bytes bytes = descriptor(d);
    // Only the first case is cut: 40 bytes hold five of the eight leading values, so the reader
    // runs out before it gets to the name.
    if (i == 0)
      bytes.resize(40);
    R21Rig rig(R21Bytes(0x2000, 0));
    EXPECT_EQ(readDescriptor(rig, bytes), Msg::kR21FileNeedsRecovery) << cases[i].what;
  }
}

TEST(R21FileRWManagerTest, AGapBetweenPagesReadsAsZeros) {
  DescriptorFields d;
  d.name = u"AcDb:Template";
  d.name.push_back(0);
  d.nameLength = 2 * d.name.size();
  d.size = 96;
  d.pageCount = 1;
  // One page of data size 0 at offset 96: the section is a gap of zeros.
  d.pages = {{96, 64, 3, 0, 0, 0, 0}};
  // Declared before the section, which refers to the rig's file and manager, so the rig is
  // destroyed after it.
  R21Rig rig(R21Bytes(0x2000, 0));
  std::unique_ptr<QVDwgFileSectionR21> section;
  ASSERT_EQ(readDescriptor(rig, descriptor(d), &section), "<no exception>");
  EXPECT_EQ(section->m_name, L"AcDb:Template");
  EXPECT_TRUE(section->m_compressed);
  // The reader puts a page of its own in front to cover the gap. Page id 0 marks it as having no
  // stored page, and its 96 bytes read as zeros.
  ASSERT_EQ(section->m_pages.size(), 2u);
  EXPECT_EQ(section->m_pages[0].pageId, 0u);
  EXPECT_EQ(section->m_pages[0].m_dataSize, 96u);
  EXPECT_EQ(qvtest::sectionBytes(*section), R21Bytes(96, 0));
}

TEST(R21FileRWManagerTest, ADescriptorWithoutNameIsDropped) {
  R21Rig rig;
  qvtest::addSection(rig, L"AcDb:AppInfo", qvtest::text(100));
  // Stored under the empty name: written as a descriptor without name.
  QVDwgFileSectionR21* nameless = qvtest::addSection(rig, L"", qvtest::text(80));
  EXPECT_TRUE(nameless->m_name.empty());
  const R21Bytes file = writeFile(rig);
  // Both descriptors are stored and counted, 2 + 1 = 3. The nameless one is dropped only when the
  // file is read.
  EXPECT_EQ(rig.controller().m_header.sectionsAmount, 3u);
  R21Rig back(file);
  back.manager->ReadMetaData();
  EXPECT_EQ(back.controller().m_sections.numEntries(), 1u);
  EXPECT_NE(back.controller().Section(L"AcDb:AppInfo"), nullptr);
}

// ===================================================== side sections

R21Bytes appInfo(bool withProduct) {
  return build([&](QVDbRWStream& out) {
    // A block that starts with 1, so a test can tell whether these bytes were taken over.
    const unsigned char block[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    QVDbRWStream::WriteUInt32(&out, 2);
    QVDbRWStream::WriteWideString(&out, L"AppInfoDataList");
    QVDbRWStream::WriteUInt32(&out, 3);
    out.PutBytes(block, 16);
    QVDbRWStream::WriteWideString(&out, L"2007 (R17.0)");
    out.PutBytes(block, 16);
    QVDbRWStream::WriteWideString(&out, L"a comment");
    // The last block and string are left out together, so the section simply ends after the
    // comment.
    if (withProduct) {
      out.PutBytes(block, 16);
      QVDbRWStream::WriteWideString(&out, L"<ProductInformation/>");
    }
  });
}

R21Bytes summaryInfo() {
  return build([&](QVDbRWStream& out) {
    for (const wchar_t* text : {L"Title", L"Subject", L"Author", L"Keys", L"Comments", L"Saver", L"7", L"http://x/"})
      QVDbRWStream::WriteWideString(&out, text);
    for (int i = 0; i < 6; ++i)
      QVDbRWStream::WriteInt32(&out, i);
    // The number of custom entries, each of which follows as a name and a value: two entries, four
    // strings.
    QVDbRWStream::WriteInt16(&out, 2);
    for (const wchar_t* text : {L"Client", L"Tarven", L"Sheet", L"4"})
      QVDbRWStream::WriteWideString(&out, text);
  });
}

// A preview section: 16 bytes, a size, the entries (code, start, size) and
// the parts they point to, starting at `base` in the file.
R21Bytes preview(int base, const std::vector<std::vector<int>>& entries, size_t partsSize = 64) {
  return build([&](QVDbRWStream& out) {
    const R21Bytes sentinel(16, 0x1F);
    out.PutBytes(sentinel.data(), 16);
    // The size field is left at 0 although parts follow, and entries are still expected to be
    // found.
    QVDbRWStream::WriteInt32(&out, 0);
    QVDbRWStream::WriteUInt8(&out, static_cast<uint8_t>(entries.size()));
    for (const auto& e : entries) {
      QVDbRWStream::WriteUInt8(&out, static_cast<uint8_t>(e[0]));
      // Starts are stored as positions in the file, not in the section, which is why the base is
      // added. One entry takes 1 + 4 + 4 = 9 bytes.
      QVDbRWStream::WriteInt32(&out, base + e[1]);
      QVDbRWStream::WriteInt32(&out, e[2]);
    }
    const R21Bytes parts = qvtest::noise(partsSize, 77);
    out.PutBytes(parts.data(), static_cast<unsigned>(parts.size()));
  });
}

// The tests share one path: load writes a file from raw section contents, opens it in a fresh rig
// and loads the sections into that rig's database, where db() finds the results.
class R21SideSections : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }
  // Writes the sections, reads the file back and loads it.
  void load(const std::vector<std::pair<std::wstring, R21Bytes>>& sections, int previewBase = 0) {
    // This rig only produces the file and is gone when load returns; what the tests examine comes
    // from the bytes alone.
    R21Rig rig;
    // The first block carries the preview's base address.
    QVDbDatabaseImpl::getImpl(&rig.db)->setPreviewOffset(static_cast<std::uint32_t>(previewBase));
    for (const auto& [name, bytes] : sections)
      qvtest::addSection(rig, name, bytes);
    file = writeFile(rig);
    // A second call to load replaces the rig, so references obtained through db() before it are no
    // longer valid.
    back = std::make_unique<R21Rig>(file);
    back->manager->ReadMetaData();
    // The base has to be known once the metadata is read, because loading the preview section in
    // the next step depends on it.
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&back->db)->previewOffset(), static_cast<std::uint32_t>(previewBase));
    back->manager->ForcePageDataLoading();
  }
  // Usable only after load; before that there is no rig to ask.
  QVDbDatabaseImpl* db() { return QVDbDatabaseImpl::getImpl(&back->db); }

  R21Bytes file;
  std::unique_ptr<R21Rig> back;
};

TEST_F(R21SideSections, AppInfoAndSummaryInfoReachTheDatabase) {
  load({{L"AcDb:AppInfo", appInfo(true)}, {L"AcDb:SummaryInfo", summaryInfo()}});
  const QVDB::AppInfo& info = db()->appInfo();
  EXPECT_EQ(info.firstInteger, 2u);
  EXPECT_EQ(info.secondInteger, 3u);
  EXPECT_EQ(info.name, L"AppInfoDataList");
  EXPECT_EQ(info.version, L"2007 (R17.0)");
  EXPECT_EQ(info.comment, L"a comment");
  EXPECT_EQ(info.product, L"<ProductInformation/>");
  // The blocks in the file start with 1, so a zero here shows that they are read past and not
  // stored.
  EXPECT_EQ(info.versionBlock[0], 0);

  QVDbDatabaseSummaryInfoImpl& summary = db()->summaryInfo();
  QVDB::String value;
  summary.getTitle(value);
  EXPECT_EQ(value, L"Title");
  summary.getHyperlinkBase(value);
  EXPECT_EQ(value, L"http://x/");
  summary.getLastSavedBy(value);
  EXPECT_EQ(value, L"Saver");
  // ASSERT, because the next call asks for entry 1, the second of the two when counting from 0.
  ASSERT_EQ(summary.numCustomInfo(), 2);
  QVDB::String name;
  summary.getCustomSummaryInfo(1, name, value);
  EXPECT_EQ(name, L"Sheet");
  EXPECT_EQ(value, L"4");
}

TEST_F(R21SideSections, AppInfoWithoutProductLeavesItEmpty) {
  load({{L"AcDb:AppInfo", appInfo(false)}});
  EXPECT_EQ(db()->appInfo().comment, L"a comment");
  EXPECT_TRUE(db()->appInfo().product.empty());
}

// The file has a section, but none of those checked here. A missing section leaves the database's
// defaults in place and is not logged as a failure.
TEST_F(R21SideSections, MissingSectionsKeepTheDefaults) {
  load({{L"AcDb:Template", R21Bytes(4, 0)}});
  EXPECT_TRUE(db()->appInfo().name.empty());
  EXPECT_EQ(db()->thumbnailImage().getNumEntries(), 0);
  EXPECT_EQ(db()->summaryInfo().numCustomInfo(), 0);
  EXPECT_FALSE(logged("Exception in loading section"));
}

TEST_F(R21SideSections, APreviewIsReadRelativeToItsBase) {
  const int base = 0x1000;
  // Entries point past the 16 + 4 + 1 + 2 x 9 header bytes.
  const int first = 16 + 4 + 1 + 2 * 9;
  // The first entry is stored as 4096 + 39 = 4135, and taking off the base leads back to byte 39
  // of the section. Code 1 ends up in header() and code 6 in png().
  load({{L"AcDb:Preview", preview(base, {{1, first, 10}, {6, first + 10, 40}})}}, base);
  const QVDB::QVThumbnailImage& image = db()->thumbnailImage();
  EXPECT_EQ(image.header().size(), 10u);
  EXPECT_EQ(image.png().size(), 40u);
  EXPECT_FALSE(image.hasBmp());
  const R21Bytes parts = qvtest::noise(64, 77);
  // The second entry starts ten bytes into the parts, so a start that is off by even one byte
  // gives different data.
  EXPECT_TRUE(std::equal(image.png().begin(), image.png().end(), parts.begin() + 10));
}

// A preview is taken over completely or not at all: each of these has to leave the thumbnail
// without entries. The database is new for each case, since load builds another rig.
TEST_F(R21SideSections, ABadPreviewLeavesTheThumbnailUntouched) {
  const int first = 16 + 4 + 1 + 9;
  const std::vector<std::vector<std::vector<int>>> cases = {
      {},                                        // no entry
      {{1, first, 4}, {2, first, 4}, {3, first, 4}, {6, first, 4}},  // four entries
      {{5, first, 4}},                           // an unknown code
      {{2, first, 1 << 30}},                     // a part beyond the section
      {{2, -100, 4}},                            // a part before its start
      {{2, first, -4}},                          // a negative size
  };
  for (const auto& entries : cases) {
    load({{L"AcDb:Preview", preview(0, entries)}});
    EXPECT_EQ(db()->thumbnailImage().getNumEntries(), 0) << entries.size();
  }
}

// A section whose content cannot be understood costs only that section. The first two bytes of the
// object map announce a length far above the four bytes it has; the failure is logged under the
// section's name, and the application information still arrives.
TEST_F(R21SideSections, AFailingSectionIsLoggedAndTheOthersStillLoad) {
  // An object map whose first page runs past its section.
  load({{L"AcDb:Handles", R21Bytes{0x7F, 0xFF, 1, 2}}, {L"AcDb:AppInfo", appInfo(true)}});
  EXPECT_TRUE(logged("Exception in loading section AcDb:Handles: DWG needs recovery."));
  EXPECT_EQ(db()->appInfo().name, L"AppInfoDataList");
  // LoadSection turns an exception of the loader into a return value. A missing section gives the
  // same value, and 0 means that the section exists and its loader returned normally.
  EXPECT_EQ(back->manager->LoadSection(L"AcDb:Handles", [] { throw std::logic_error("x"); }),
            static_cast<std::uint32_t>(QVDB::eInvalidInput));
  EXPECT_EQ(back->manager->LoadSection(L"AcDb:Nowhere", [] {}), static_cast<std::uint32_t>(QVDB::eInvalidInput));
  EXPECT_EQ(back->manager->LoadSection(L"AcDb:AppInfo", [] {}), 0u);
}

// The counterpart to a section that cannot be understood: when the stored bytes of a page are
// beyond repair, Read itself ends with an exception instead of logging the section and going on.
TEST_F(R21SideSections, ADamagedDataPageEndsTheRead) {
  R21Rig rig;
  qvtest::addSection(rig, L"AcDb:AppInfo", appInfo(true));
  file = writeFile(rig);
  // The section's page follows the two stubs.
  const uint64_t at = 0x480 + 2 * 0x400;
  // Changes 255 bytes in a row, the length of a whole block, which is far more than error
  // correction can restore.
  for (uint64_t i = 0; i < 255; ++i)
    file[at + i] ^= 0xA5;
  R21Rig broken(file);
  EXPECT_EQ(failureText([&] { broken.manager->Read(); }), Msg::kR21PageCrcMismatch);
}

}  // namespace
