// The parts of an AC1014/AC1015 file around its objects, as other programs
// write them and as a save writes them. The second file header, found by
// its sentinel wherever the file has it, taken apart field by field in
// example_2000.dwg and through QVDwgSecondFileHeader in every shared file
// and every save; the preview, which a drawing read from such a file keeps
// through saves of any version; the maintenance release at 0x0B, which a
// save takes from the drawing for its own version and from the version
// otherwise.
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DwgSecondFileHeader.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/R15FileRWManager.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DwgFixtures.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"
#include "support/FontFolders.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::Bytes;

QVDbDatabaseImpl* implOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db); }

std::uint32_t le32(const Bytes& b, size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) | static_cast<std::uint32_t>(b[at + 3])
                                                                                   << 24;
}
std::uint16_t le16(const Bytes& b, size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
Bytes bytesOf(const QVDB::BinaryData& data) { return Bytes(data.data(), data.data() + data.size()); }

const std::uint8_t kSecondStart[16] = {0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF,
                                       0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};
constexpr size_t kSizeField = 16;
// The size field counts itself, the CRC and 8 trailing bytes besides the data.
constexpr std::uint32_t kSizeOverhead = 14;

// A second file header found by its start sentinel: where it starts, its
// size field, its data and whether its CRC (over the size field and the
// data, seeded 0xC0C1) holds.
struct FoundSecondHeader {
  size_t at = 0;
  std::uint32_t size = 0;
  QVDB::BinaryData data;
  bool crcHolds = false;
};

std::optional<FoundSecondHeader> findSecondHeader(const Bytes& file) {
  const auto found = std::search(file.begin(), file.end(), std::begin(kSecondStart), std::end(kSecondStart));
  const size_t at = static_cast<size_t>(found - file.begin());
  if (found == file.end() || file.size() - at < kSizeField + 4)
    return std::nullopt;
  FoundSecondHeader header;
  header.at = at;
  header.size = le32(file, at + kSizeField);
  const size_t dataAt = at + kSizeField + 4;
  if (header.size < kSizeOverhead || header.size - kSizeOverhead + 2 > file.size() - dataAt)
    return std::nullopt;
  const size_t length = header.size - kSizeOverhead;
  header.data.resize(static_cast<unsigned>(length));
  if (length != 0)
    std::memcpy(header.data.data(), file.data() + dataAt, length);
  header.crcHolds = le16(file, dataAt + length) == qvtest::crc16(file.data() + at + kSizeField, 4 + length, 0xC0C1);
  return header;
}

// The locator records of the file header, in their order.
std::vector<QVDwgSecondFileHeader::Section> locatorsOf(const Bytes& file) {
  std::vector<QVDwgSecondFileHeader::Section> locators;
  const std::uint32_t count = le32(file, 0x15);
  for (std::uint32_t i = 0; i < count && 0x19 + 9 * (i + 1) <= file.size(); ++i) {
    const size_t at = 0x19 + 9 * i;
    locators.push_back({file[at], static_cast<std::int32_t>(le32(file, at + 1)),
                        static_cast<std::int32_t>(le32(file, at + 5))});
  }
  return locators;
}

// The handles the records name, by index, as the database holds them: the
// seed (unless `seed` is false) and the ids of its header variables.
void expectHandlesOf(QVDbDatabase& db, const QVDwgSecondFileHeader& second, bool seed = true) {
  QVDbDatabaseImpl* impl = implOf(db);
  const QVDbDatabaseHeader& h = impl->header();
  const std::pair<const char*, std::uint64_t> expected[] = {
      {"HANDSEED", static_cast<std::uint64_t>(impl->handseed())},
      {"block table", static_cast<std::uint64_t>(h.m_BlockTableId.handle())},
      {"layer table", static_cast<std::uint64_t>(h.m_LayerTableId.handle())},
      {"text style table", static_cast<std::uint64_t>(h.m_TextStyleTableId.handle())},
      {"linetype table", static_cast<std::uint64_t>(h.m_LinetypeTableId.handle())},
      {"view table", static_cast<std::uint64_t>(h.m_ViewTableId.handle())},
      {"UCS table", static_cast<std::uint64_t>(h.m_UCSTableId.handle())},
      {"viewport table", static_cast<std::uint64_t>(h.m_ViewportTableId.handle())},
      {"registered application table", static_cast<std::uint64_t>(h.m_RegAppTableId.handle())},
      {"dimension style table", static_cast<std::uint64_t>(h.m_DimStyleTableId.handle())},
      {"viewport entity header table", static_cast<std::uint64_t>(h.m_vxtabId.handle())},
      {"named-objects dictionary", static_cast<std::uint64_t>(h.m_NamedObjectsDictId.handle())},
      {"multiline style dictionary", static_cast<std::uint64_t>(h.m_MLineStyleDictionaryId.handle())},
      {"group dictionary", static_cast<std::uint64_t>(impl->getGroupDictionaryId().handle())},
  };
  ASSERT_EQ(second.handles.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(second.handles[i].index, i);
    if (seed || i != QVDwgSecondFileHeader::kHandleSeed) {
      EXPECT_EQ(second.handles[i].value, expected[i].second) << std::hex << expected[i].first;
    }
  }
}

// The second header the reader of `db`'s file took apart, or null.
const QVDwgSecondFileHeader* readersSecondHeader(QVDbDatabase& db) {
  auto* manager = dynamic_cast<R15FileRWManager*>(implOf(db)->fileManager());
  return manager != nullptr && manager->hasSecondFileHeader() ? &manager->secondFileHeader() : nullptr;
}

// The shared drawing read into `db`; a read that fails is fatal.
void readShared(QVDbDatabase& db, const qvtest::Drawing& d) {
  const QVDB::ErrorStatus read = qvtest::readDrawing(db, d);
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
}

// Whether `db` saved as `version` into `file`. AC1014 refuses a drawing
// whose names it cannot hold apart; any other failure fails the test.
bool savedAs(QVDbDatabase& db, const std::filesystem::path& file, int version) {
  const QVDB::ErrorStatus status =
      db.saveAs(file.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr);
  if (version == 21 && status == QVDB::eNotImplementedYet)
    return false;
  EXPECT_EQ(status, QVDB::eOk);
  return status == QVDB::eOk;
}

// ----------------------------------------------- the second file header

// example_2000.dwg holds its second header after the object map (its
// free-space locator is empty), bit-coded: every field read in turn with
// the bit stream, then the whole through QVDwgSecondFileHeader, which
// writes the same bytes again.
TEST(R2000SecondHeader, ExampleDrawingHoldsItBitCodedAfterTheObjectMap) {
  qvtest::Drawing d;
  d.folder = "libredwg";
  d.path = "test/test-data/example_2000.dwg";
  QV_REQUIRE_DRAWING(d);
  const Bytes file = qvtest::fileBytes(d.fullPath());
  const std::optional<FoundSecondHeader> found = findSecondHeader(file);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->at, 0x8E313u);
  EXPECT_EQ(found->size, 117u);
  ASSERT_EQ(found->data.size(), 103u);
  EXPECT_TRUE(found->crcHolds);
  const std::vector<QVDwgSecondFileHeader::Section> locators = locatorsOf(file);
  ASSERT_EQ(locators.size(), 6u);
  EXPECT_EQ(locators[3], (QVDwgSecondFileHeader::Section{3, 0, 0}));
  EXPECT_EQ(found->at, static_cast<size_t>(locators[2].address + locators[2].size));

  QVDwgStream in;
  in.OpenR(&found->data);
  EXPECT_EQ(in.ReadInt32(), 582419) << "its own address, BL";
  std::string version;
  for (int i = 0; i < 6; ++i)
    version.push_back(static_cast<char>(in.ReadUInt8()));
  EXPECT_EQ(version, "AC1015");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(in.ReadUInt8(), 0) << "zero byte " << i;
  EXPECT_EQ(in.ReadUInt8(), 15) << "maintenance release";
  EXPECT_EQ(in.ReadUInt8(), 1);
  EXPECT_EQ(in.ReadInt16(), 0x1D21) << "writing application 33, maintenance 29, BS";
  EXPECT_EQ(in.readRawUInt16(), 30) << "code page, RS";
  ASSERT_EQ(in.ReadInt16(), 6) << "section records, BS";
  // The template's record is empty: the template follows the header.
  const QVDwgSecondFileHeader::Section sections[] = {{0, 24603, 578}, {1, 25181, 2490}, {2, 580235, 2184},
                                                     {3, 0, 0},       {4, 0, 0},         {5, 97, 123}};
  for (const QVDwgSecondFileHeader::Section& expected : sections) {
    EXPECT_EQ(in.ReadUInt8(), expected.number);
    EXPECT_EQ(in.ReadInt32(), expected.address) << "section " << int(expected.number);
    EXPECT_EQ(in.ReadInt32(), expected.size) << "section " << int(expected.number);
  }
  ASSERT_EQ(in.ReadInt16(), 14) << "handle records, BS";
  // The handle seed, the nine tables' control objects, the viewport entity
  // header table, the named-objects, multiline style and group
  // dictionaries.
  const std::uint64_t handles[] = {0xBE7, 1, 2, 3, 5, 6, 7, 8, 9, 0xA, 0x2D1, 0xC, 0x17, 0xD};
  for (unsigned index = 0; index < std::size(handles); ++index) {
    const unsigned bytes = in.ReadUInt8();
    EXPECT_EQ(in.ReadUInt8(), index);
    std::uint64_t value = 0;
    for (unsigned i = 0; i < bytes; ++i)
      value = value << 8 | in.ReadUInt8();
    EXPECT_EQ(value, handles[index]) << "handle record " << index;
  }
  EXPECT_EQ(in.tell(), 103 * 8);

  QVDwgSecondFileHeader second;
  second.read(found->data);
  EXPECT_EQ(second.address, 582419);
  EXPECT_EQ(second.version, "AC1015");
  EXPECT_EQ(second.maintenance, 15);
  EXPECT_EQ(second.application, 0x1D21);
  EXPECT_EQ(second.codePage, 30);
  EXPECT_EQ(second.sections, std::vector<QVDwgSecondFileHeader::Section>(std::begin(sections), std::end(sections)));
  ASSERT_EQ(second.handles.size(), 14u);
  EXPECT_EQ(second.handles[10], (QVDwgSecondFileHeader::Handle{10, 0x2D1}));
  EXPECT_EQ(bytesOf(second.write()), bytesOf(found->data));
}

// The fields before the section records, then what `records` writes.
QVDB::BinaryData headThen(const std::function<void(QVDwgStream&)>& records) {
  QVDB::BinaryData data;
  QVDwgStream out;
  out.OpenW(&data);
  out.WriteInt32(0x1234);
  for (int i = 0; i < 13; ++i)
    out.WriteUInt8(0);
  out.WriteInt16(0);
  out.writeRawUInt16(30);
  records(out);
  out.Close();
  return data;
}

// What the writer makes, the reader takes back; data that is not of the
// layout is refused with an error, never read past its end.
TEST(R2000SecondHeader, DataNotOfTheLayoutIsRefused) {
  QVDwgSecondFileHeader whole;
  whole.address = 0x1234;
  whole.version = "AC1015";
  whole.maintenance = 6;
  whole.application = 0x3721;
  whole.codePage = 30;
  whole.sections = {{0, 0x100, 0x40}, {1, 0x140, 0}, {2, 7, 0x7FFFFFFF}};
  whole.handles = {{0, 0x123456789ABCDEF0}, {1, 1}, {2, 0}};
  const QVDB::BinaryData good = whole.write();
  QVDwgSecondFileHeader back;
  back.read(good);
  EXPECT_EQ(back, whole);

  const auto zeros = [](QVDwgStream& out, int n) {
    for (int i = 0; i < n; ++i)
      out.WriteUInt8(0);
  };
  struct Case {
    std::string name;
    QVDB::BinaryData data;
  };
  std::vector<Case> cases = {
      {"negative section count", headThen([&](QVDwgStream& out) {
         out.WriteInt16(-2);
         zeros(out, 64);
       })},
      {"more sections than the data holds", headThen([&](QVDwgStream& out) {
         out.WriteInt16(40);
         zeros(out, 40);
       })},
      {"negative handle count", headThen([&](QVDwgStream& out) {
         out.WriteInt16(0);
         out.WriteInt16(-1);
         zeros(out, 64);
       })},
      {"a handle of nine bytes", headThen([&](QVDwgStream& out) {
         out.WriteInt16(0);
         out.WriteInt16(1);
         out.WriteUInt8(9);
         out.WriteUInt8(0);
         for (int i = 0; i < 9; ++i)
           out.WriteUInt8(0xFF);
       })},
  };
  for (const unsigned cut : {0u, 1u, 7u, good.size() / 2, good.size() - 1}) {
    QVDB::BinaryData shorter = good;
    shorter.resize(cut);
    cases.push_back({"cut to " + std::to_string(cut) + " bytes", shorter});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVDwgSecondFileHeader taken;
    EXPECT_THROW(taken.read(c.data), std::logic_error);
  }
}

// Every shared AC1014/AC1015 file holds its second header in the layout of
// example_2000.dwg: its own address, the file header's version, maintenance
// release and code page, one record per locator, and handle records the
// drawing's header variables agree with. Encoded again, it gives the
// file's bytes.
class R2000SecondHeaderOfOthers : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(R2000SecondHeaderOfOthers, HoldTheLayoutOfExample2000) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const Bytes file = qvtest::fileBytes(d.fullPath());
  const std::optional<FoundSecondHeader> found = findSecondHeader(file);
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(found->crcHolds);
  QVDwgSecondFileHeader second;
  ASSERT_NO_THROW(second.read(found->data));
  EXPECT_EQ(bytesOf(second.write()), bytesOf(found->data));
  EXPECT_EQ(static_cast<size_t>(second.address), found->at);
  EXPECT_EQ(second.version, d.version);
  EXPECT_EQ(second.maintenance, file[0x0B]);
  EXPECT_EQ(second.codePage, le16(file, 0x13));
  const std::vector<QVDwgSecondFileHeader::Section> locators = locatorsOf(file);
  ASSERT_EQ(second.sections.size(), locators.size());
  // The template's record is what the program knew before it placed the
  // template: empty in most files, the template's locator in some, other
  // values in two.
  for (size_t i = 0; i < locators.size(); ++i) {
    if (locators[i].number == R15FileRWManager::kTemplateSection)
      EXPECT_EQ(second.sections[i].number, locators[i].number);
    else
      EXPECT_EQ(second.sections[i], locators[i]) << "section record " << i;
  }

  QVDbDatabase db(false, true);
  ASSERT_NO_FATAL_FAILURE(readShared(db, d));
  expectHandlesOf(db, second);
  // The reader takes it where it looks for it, at the end of the
  // free-space section.
  const QVDwgSecondFileHeader::Section& freeSpace = locators[R15FileRWManager::kFreeSpaceSection];
  if (freeSpace.size != 0 && found->at == static_cast<size_t>(freeSpace.address + freeSpace.size)) {
    const QVDwgSecondFileHeader* taken = readersSecondHeader(db);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, second);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, R2000SecondHeaderOfOthers,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1014", "AC1015"})),
                         qvtest::DrawingName());

// Every shared DWG drawing saved as AC1015 and as AC1014 holds its second
// header at the end of the free-space section in the same layout, with the
// file's own values: its address, the file header's version, maintenance
// release, writing application and code page, every locator of the file
// (the template's too), and the handles of the drawing saved, which the
// file's header variables give too. The reader of the saved file takes it
// apart alike.
class R2000SecondHeaderSaved : public qvtest::DrawingSaves {
 protected:
  R2000SecondHeaderSaved() : DrawingSaves("qv_r2000_parts_") {}
};

TEST_P(R2000SecondHeaderSaved, HoldsTheFilesOwnValues) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  ASSERT_NO_FATAL_FAILURE(readShared(source, d));
  for (const auto& [version, text] : {std::pair<int, const char*>{23, "AC1015"}, {21, "AC1014"}}) {
    SCOPED_TRACE(text);
    const std::filesystem::path saved = dir / (std::string(text) + ".dwg");
    if (!savedAs(source, saved, version))
      continue;
    const Bytes file = qvtest::fileBytes(saved);
    const std::optional<FoundSecondHeader> found = findSecondHeader(file);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->crcHolds);
    QVDwgSecondFileHeader second;
    ASSERT_NO_THROW(second.read(found->data));
    EXPECT_EQ(static_cast<size_t>(second.address), found->at);
    EXPECT_EQ(second.version, text);
    EXPECT_EQ(second.maintenance, file[0x0B]);
    EXPECT_EQ(second.application, le16(file, 0x11));
    EXPECT_EQ(second.codePage, le16(file, 0x13));
    const std::vector<QVDwgSecondFileHeader::Section> locators = locatorsOf(file);
    EXPECT_EQ(locators.size(), 6u);
    EXPECT_EQ(second.sections, locators);
    const QVDwgSecondFileHeader::Section& freeSpace = locators.at(R15FileRWManager::kFreeSpaceSection);
    EXPECT_EQ(found->at, static_cast<size_t>(freeSpace.address + freeSpace.size));

    {
      // What the save gives the drawing back after the file is written
      // moves its seed on.
      SCOPED_TRACE("the drawing saved");
      expectHandlesOf(source, second, false);
    }
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(saved.wstring().c_str()), QVDB::eOk);
    {
      SCOPED_TRACE("the file read back");
      expectHandlesOf(copy, second);
    }
    const QVDwgSecondFileHeader* taken = readersSecondHeader(copy);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, second);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, R2000SecondHeaderSaved,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

// ------------------------------------------------------------ preview

// The images of a flat file's preview, by kind code, as the file holds
// them.
std::map<int, Bytes> previewImagesOf(const Bytes& file) {
  std::map<int, Bytes> images;
  const std::uint32_t at = le32(file, 0x0D);
  if (file.size() < 16 + 4 + 1 || at > file.size() - 21)
    return images;
  const unsigned count = file[at + 20];
  for (unsigned i = 0; i < count && i < 3; ++i) {
    const size_t entry = at + 21 + 9 * i;
    const std::uint32_t start = le32(file, entry + 1);
    const std::uint32_t size = le32(file, entry + 5);
    if (start <= file.size() && size <= file.size() - start)
      images.emplace(file[entry], Bytes(file.begin() + start, file.begin() + start + size));
  }
  return images;
}

std::map<int, Bytes> thumbnailOf(QVDbDatabase& db) {
  const QVDB::QVThumbnailImage& image = implOf(db)->thumbnailImage();
  std::map<int, Bytes> images;
  const std::pair<int, const QVDB::BinaryData*> kinds[] = {
      {1, &image.header()}, {2, &image.bmp()}, {3, &image.wmf()}, {6, &image.png()}};
  for (const auto& [code, bytes] : kinds)
    if (!bytes->empty())
      images.emplace(code, bytesOf(*bytes));
  return images;
}

std::uint32_t previewSizeOf(const Bytes& file) { return le32(file, le32(file, 0x0D) + 16); }

class R2000PreviewSaves : public qvtest::DrawingSaves {
 protected:
  R2000PreviewSaves() : DrawingSaves("qv_r2000_preview_") {}
};

// A drawing read from an AC1014/AC1015 file holds the file's preview images
// as its thumbnail, and its AC1015, AC1014 and AC1032 saves keep them: each
// file read back gives the same images, and the flat files hold a preview
// of the original's size (27,275 bytes for 2000/Line.dwg).
TEST_P(R2000PreviewSaves, TheFilesPreviewSurvivesEverySave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const Bytes original = qvtest::fileBytes(d.fullPath());
  const std::map<int, Bytes> images = previewImagesOf(original);
  ASSERT_FALSE(images.empty());
  QVDbDatabase source(false, true);
  ASSERT_NO_FATAL_FAILURE(readShared(source, d));
  EXPECT_EQ(thumbnailOf(source), images);
  for (const int version : {23, 21, 33}) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    if (!savedAs(source, saved, version))
      continue;
    if (version != 33) {
      const Bytes file = qvtest::fileBytes(saved);
      EXPECT_EQ(previewImagesOf(file), images);
      EXPECT_EQ(previewSizeOf(file), previewSizeOf(original));
    }
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(saved.wstring().c_str()), QVDB::eOk);
    EXPECT_EQ(thumbnailOf(copy), images);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, R2000PreviewSaves, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DWG" && (d.version == "AC1014" || d.version == "AC1015") &&
                                  qvtest::cachedFileFact("preview-images", d.fullPath(), [&] {
                                    return static_cast<long>(previewImagesOf(qvtest::fileBytes(d.fullPath())).size());
                                  }) > 0;
                         })),
                         qvtest::DrawingName());

// ------------------------------------------------------ maintenance byte

// The maintenance release at 0x0B of an AC1015 or AC1014 save: the file's
// own for a drawing read from a file of that version, the version's (6 for
// AC1015, 9 for AC1014) for any other. The file read back, its second
// header and the saved drawing tell the same; a save that fails leaves
// the drawing's as it was.
TEST(R2000MaintenanceByte, FollowsTheVersionSavedAs) {
  struct Case {
    const char* path;
    int version;
    int maintenance;
  };
  const Case cases[] = {
      {"test/test-data/example_2000.dwg", 23, 15},
      {"test/test-data/2000/entities-2d.dwg", 23, 6},
      {"test/test-data/example_2000.dwg", 21, 9},
      {"test/test-data/example_r14.dwg", 21, 10},
      {"test/test-data/example_r14.dwg", 23, 6},
      {"test/test-data/example_2004.dwg", 23, 6},
      {"test/test-data/example_2004.dwg", 21, 9},
      {"test/test-data/example_2007.dwg", 23, 6},
      {"test/test-data/example_2010.dwg", 23, 6},
      {"test/test-data/example_2013.dwg", 21, 9},
      {"test/test-data/example_2018.dwg", 23, 6},
      {"test/test-data/example_2018.dwg", 21, 9},
  };
  qvtest::registerObjectClasses();
  for (const Case& c : cases) {
    qvtest::Drawing d;
    d.folder = "libredwg";
    d.path = c.path;
    QV_REQUIRE_DRAWING(d);
    SCOPED_TRACE(std::string(c.path) + " as " + std::to_string(c.version));
    QVDbDatabase db(false, true);
    ASSERT_NO_FATAL_FAILURE(readShared(db, d));
    const QVDB::AcDbDwgVersion readVersion = db.lastSavedAsVersion();
    const QVDB::MaintenanceReleaseVersion readMaintenance = db.lastSavedAsMaintenanceVersion();
    const auto version = static_cast<QVDB::AcDbDwgVersion>(c.version);

    const std::filesystem::path nowhere = std::filesystem::temp_directory_path() / "qv_no_such_folder" / "x.dwg";
    EXPECT_NE(db.saveAs(nowhere.wstring().c_str(), false, version, nullptr), QVDB::eOk);
    EXPECT_EQ(db.lastSavedAsVersion(), readVersion);
    EXPECT_EQ(db.lastSavedAsMaintenanceVersion(), readMaintenance);

    qvtest::TempFile file(".dwg");
    ASSERT_EQ(db.saveAs(file.widePath().c_str(), false, version, nullptr), QVDB::eOk);
    const Bytes bytes = qvtest::fileBytes(file.path());
    ASSERT_GT(bytes.size(), 0x0Bu);
    EXPECT_EQ(bytes[0x0B], c.maintenance);
    EXPECT_EQ(static_cast<int>(db.lastSavedAsMaintenanceVersion()), c.maintenance);
    const std::optional<FoundSecondHeader> found = findSecondHeader(bytes);
    ASSERT_TRUE(found.has_value());
    QVDwgSecondFileHeader second;
    second.read(found->data);
    EXPECT_EQ(second.maintenance, c.maintenance);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(file.widePath().c_str()), QVDB::eOk);
    EXPECT_EQ(static_cast<int>(copy.lastSavedAsMaintenanceVersion()), c.maintenance);
  }
}

}  // namespace
