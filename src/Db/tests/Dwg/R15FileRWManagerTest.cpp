// The R14 to R2000 file manager on whole files built in memory, each part at
// a known place so that a test can damage exactly one of them.
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DwgSecondFileHeader.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/R15FileRWManager.h>
#include <QV/Db/RWStreamR15.h>
#include <QV/Db/StreamWith16Crc.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "support/DwgFixtures.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using qvtest::Bytes;

constexpr unsigned short kXrecordType = 79;
// Fixed types the test program registers no class for.
constexpr unsigned short kUnusedType = 200;
constexpr unsigned short kErasedType = 81;

bool logged(const std::string& channel, const std::string& part) {
  for (const std::string& line : qvtest::loggedLines(channel))
    if (line.find(part) != std::string::npos)
      return true;
  return false;
}

void put32(Bytes& bytes, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The file header's CRC again after a change of the bytes before it, with
// the mask of `count` locator records.
void recomputeHeaderCrc(Bytes& bytes, const qvtest::R15Layout& layout, int count) {
  static const std::uint16_t kMasks[] = {0xA598, 0x8101, 0x3CC4, 0x8461};
  const std::uint16_t mask = count >= 3 && count <= 6 ? kMasks[count - 3] : 0;
  const std::uint16_t crc = static_cast<std::uint16_t>(qvtest::crc16(bytes.data(), layout.headerCrc, 0) ^ mask);
  bytes[layout.headerCrc] = static_cast<std::uint8_t>(crc);
  bytes[layout.headerCrc + 1] = static_cast<std::uint8_t>(crc >> 8);
}

// The stream stack the database builds for a read: the buffer, a CRC-16
// stream with seed 0 and the R14 to R2000 typed stream.
struct ReadStack {
  explicit ReadStack(const Bytes& bytes) : buffer(bytes), crc(buffer), stream(crc) { crc.InitCRC(0); }
  qvtest::VectorBuffer buffer;
  QVDBStreamWith16Crc crc;
  QVDbRWStreamR15 stream;
};

class R15Read : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::clearLoggedLines();
    file.versionText = GetParam();
    QVDbDatabase source(false, false);
    file.headerData = qvtest::headerData(source, file.version());
    qvtest::ClassSpec cls;
    cls.number = 500;
    cls.name = L"QvTestUnknown";
    cls.dxfName = L"QVTESTUNKNOWN";
    file.classesData = qvtest::classesData(file.version(), {cls});
    file.records = {xrecord(0x10), fixed(0x11, kUnusedType), xrecord(0x12), fixed(0x13, kErasedType),
                    xrecord(0x14, 500)};
  }

  static qvtest::RecordSpec xrecord(std::uint64_t handle, unsigned short type = kXrecordType) {
    qvtest::RecordSpec spec;
    spec.type = type;
    spec.handle = handle;
    spec.fields = [](QVDwgFileSplitStream& s) {
      QVDbXrecord written;
      written.dwgOutFields(&s);
    };
    return spec;
  }
  static qvtest::RecordSpec fixed(std::uint64_t handle, unsigned short type) {
    qvtest::RecordSpec spec;
    spec.type = type;
    spec.handle = handle;
    spec.fields = [](QVDwgFileSplitStream& s) { s.WriteInt32(0x1234); };
    return spec;
  }

  Bytes build() { return file.build(&layout); }

  // Reads `bytes` through a new manager, as the database does.
  std::uint32_t read(const Bytes& bytes) {
    stack = std::make_unique<ReadStack>(bytes);
    db = std::make_unique<QVDbDatabase>(false, false);
    QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(db.get());
    const QVDB::AcDbDwgVersion version = static_cast<QVDB::AcDbDwgVersion>(file.version());
    impl->setLastSavedAsVersion(version);
    impl->setFileVersion(version);
    impl->setKeepsDumpSections(keepsDumpSections);
    db->SetXmlDump(dumpBeforeRead);
    manager = std::make_unique<R15FileRWManager>(&stack->stream, *db, nullptr);
    return manager->Read();
  }
  void expectReadThrows(const Bytes& bytes, const char* text) {
    try {
      read(bytes);
      ADD_FAILURE() << "no error, expected " << text;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
  QVDbObjectId idOf(std::uint64_t handle) {
    QVDbObjectId id;
    db->getAcDbObjectId(id, false, QVDbHandle(handle));
    return id;
  }
  Bytes slice(size_t from, size_t count) const {
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + count));
  }
  static Bytes bytesOf(const QVDB::BinaryData& data) { return Bytes(data.data(), data.data() + data.size()); }

  qvtest::R15File file;
  qvtest::R15Layout layout;
  bool keepsDumpSections = true;
  QVDwgXmlDump* dumpBeforeRead = nullptr;
  Bytes bytes;
  std::unique_ptr<ReadStack> stack;
  std::unique_ptr<QVDbDatabase> db;
  std::unique_ptr<R15FileRWManager> manager;
};

TEST_P(R15Read, FillsTheDatabaseAndKeepsEverySection) {
  file.codePage = 29;
  file.maintenance = 8;
  file.measurement = 1;
  file.preview = Bytes{9, 8, 7, 6, 5};
  bytes = build();
  ASSERT_EQ(read(bytes), 0u);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(db.get());

  EXPECT_EQ(impl->lastSavedAsMaintenanceVersion(), 8);
  EXPECT_EQ(static_cast<int>(db->getDWGCODEPAGE()), 29);
  EXPECT_EQ(static_cast<int>(impl->originalFileVersion()), 0x21);
  EXPECT_EQ(impl->previewOffset(), layout.preview);
  EXPECT_EQ(db->getMEASUREMENT(), QVDB::kMetric);

  EXPECT_EQ(manager->sectionCount(), 6);
  const QVDwgFileSectionsInfo& sections = manager->sections();
  EXPECT_EQ(sections.m_sections[R15FileRWManager::kHeaderSection].m_address, static_cast<int>(layout.header));
  EXPECT_EQ(sections.m_sections[R15FileRWManager::kClassesSection].m_address, static_cast<int>(layout.classes));
  EXPECT_EQ(sections.m_sections[R15FileRWManager::kHandlesSection].m_address, static_cast<int>(layout.handles));
  EXPECT_EQ(bytesOf(manager->capturedSection(R15FileRWManager::kHandlesSection)),
            slice(layout.handles, layout.handlesSize));
  EXPECT_EQ(bytesOf(manager->capturedSection(R15FileRWManager::kAuxHeaderSection)), slice(layout.auxHeader, 10));
  EXPECT_EQ(bytesOf(manager->objectsRegion()), slice(layout.objects, layout.handles - layout.objects));
  EXPECT_EQ(bytesOf(manager->previewData()), file.preview);
  // The dump starts with the 20 file-header bytes from the preview address on.
  Bytes previewDump = slice(0x0D, 20);
  previewDump.insert(previewDump.end(), file.preview.begin(), file.preview.end());
  EXPECT_EQ(bytesOf(manager->previewDump()), previewDump);

  // The class map and the header variables as the file holds them.
  ASSERT_NE(impl->classAt(500), nullptr);
  EXPECT_EQ(impl->classAt(500)->name(), QVDB::String(L"QvTestUnknown"));
  EXPECT_EQ(manager->headerData().size(), file.headerData.size());

  // Objects of registered classes, ids without objects for fixed types the
  // engine has no class for, a proxy for a class-map type.
  ASSERT_EQ(manager->objectMap().size(), 5u);
  EXPECT_NE(dynamic_cast<QVDbXrecord*>(idOf(0x10).openObject()), nullptr);
  EXPECT_NE(dynamic_cast<QVDbXrecord*>(idOf(0x12).openObject()), nullptr);
  ASSERT_FALSE(idOf(0x11).isNull());
  EXPECT_EQ(idOf(0x11).openObject(), nullptr);
  EXPECT_TRUE(static_cast<QVDbStub*>(idOf(0x13))->Flags(QVDbStub::kErasedPermanently));
  auto* proxy = dynamic_cast<QVDbObject*>(idOf(0x14).openObject());
  ASSERT_NE(proxy, nullptr);
  EXPECT_TRUE(proxy->isAProxy());
  const FileRWManager::LoadCounts& counts = manager->loadCounts();
  EXPECT_EQ(counts.objects, 3u);
  EXPECT_EQ(counts.proxies, 1u);
  EXPECT_EQ(counts.withoutClass, 2u);
  EXPECT_EQ(counts.skipped + counts.failed, 0u);
}

TEST_P(R15Read, FileHeaderCrcTakesTheMaskOfTheRecordCount) {
  struct Case {
    int count;
    // The count whose mask the stored CRC carries.
    int maskOf;
    bool passes;
  } cases[] = {
      {3, 3, true}, {4, 4, true}, {5, 5, true}, {6, 6, true},
      {5, 4, false}, {5, 6, false}, {6, 3, false}, {3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " records, mask of " << c.maskOf);
    file.sectionCount = c.count;
    bytes = build();
    recomputeHeaderCrc(bytes, layout, c.maskOf);
    if (c.passes) {
      EXPECT_EQ(read(bytes), 0u);
      EXPECT_EQ(manager->sectionCount(), c.count);
    } else {
      expectReadThrows(bytes, "CRC Error.");
    }
  }
}

TEST_P(R15Read, RecordCountAndNumbersOutsideTheirRangeAreRefused) {
  struct Case {
    const char* name;
    std::function<void(Bytes&, const qvtest::R15Layout&)> damage;
  } cases[] = {
      {"two records", [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.locators - 4, 2); }},
      {"no record", [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.locators - 4, 0); }},
      {"seven records", [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.locators - 4, 7); }},
      {"negative count", [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.locators - 4, 0xFFFFFFFF); }},
      {"more records than the file holds",
       [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.locators - 4, 0x10000000); }},
      // Refused at once, before the count is looked at.
      {"record number 6", [](Bytes& b, const qvtest::R15Layout& l) { b[l.locators + 9] = 6; }},
  };
  bytes = build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes damaged = bytes;
    c.damage(damaged, layout);
    expectReadThrows(damaged, "R15: invalid # sections.");
  }
}

TEST_P(R15Read, LocatorsOutsideTheFile) {
  struct Case {
    const char* name;
    R15FileRWManager::Section section;
    // Address and size written into the locator.
    std::uint32_t address;
    std::uint32_t size;
    // The error, or null when the read goes on without the section.
    const char* error;
  } cases[] = {
      {"header beyond the end", R15FileRWManager::kHeaderSection, 0x7FFFFFF0, 40,
       "R15: invalid section address."},
      {"classes too long", R15FileRWManager::kClassesSection, 0, 0x7FFFFFFF, "R15: invalid section address."},
      {"classes negative", R15FileRWManager::kClassesSection, 0xFFFFFF00, 40, "R15: invalid section address."},
      {"map beyond the end", R15FileRWManager::kHandlesSection, 0x40000000, 40, "R15: invalid address"},
      {"map missing", R15FileRWManager::kHandlesSection, 0, 0, "R15: invalid address"},
      {"template beyond the end", R15FileRWManager::kTemplateSection, 0x40000000, 4, nullptr},
      {"auxiliary header too long", R15FileRWManager::kAuxHeaderSection, 0, 0x40000000, nullptr},
  };
  bytes = build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::clearLoggedLines();
    Bytes damaged = bytes;
    const size_t at = layout.locators + 9 * static_cast<size_t>(c.section);
    // An address of 0 keeps the one the builder wrote.
    if (c.address != 0 || c.size == 0)
      put32(damaged, at + 1, c.address);
    put32(damaged, at + 5, c.size);
    recomputeHeaderCrc(damaged, layout, 6);
    if (c.error != nullptr) {
      expectReadThrows(damaged, c.error);
      continue;
    }
    EXPECT_EQ(read(damaged), 0u);
    EXPECT_TRUE(manager->capturedSection(c.section).empty());
    EXPECT_TRUE(logged("core", "lies outside the file"));
    EXPECT_EQ(manager->objectMap().size(), file.records.size());
  }
}

TEST_P(R15Read, DamagedPreviewAndSecondHeaderAreLoggedAndTheDrawingReads) {
  struct Case {
    const char* name;
    std::function<void(Bytes&, const qvtest::R15Layout&)> damage;
    // Logged, or null when nothing is.
    const char* log;
    bool previewKept;
  } cases[] = {
      {"preview address beyond the end",
       [](Bytes& b, const qvtest::R15Layout& l) {
         put32(b, 0x0D, 0x7FFFFF00);
         recomputeHeaderCrc(b, l, 6);
       },
       "The preview is damaged", false},
      {"preview size beyond the end", [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.preview + 16, 0xFFFFFFF0); },
       "The preview is damaged", false},
      {"second header size beyond the end",
       [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.secondHeader + 16, 0x7FFFFFFF); }, nullptr, true},
      {"second header size below its overhead",
       [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.secondHeader + 16, 3); }, nullptr, true},
      {"second header CRC wrong", [](Bytes& b, const qvtest::R15Layout& l) { b[l.secondHeader + 20] ^= 0x55; },
       "The second file header is damaged", true},
  };
  bytes = build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::clearLoggedLines();
    Bytes damaged = bytes;
    c.damage(damaged, layout);
    EXPECT_EQ(read(damaged), 0u);
    EXPECT_EQ(manager->loadCounts().objects, 3u);
    EXPECT_EQ(manager->previewData().empty(), !c.previewKept);
    if (c.log != nullptr)
      EXPECT_TRUE(logged("core", c.log));
    else
      EXPECT_FALSE(logged("core", "damaged")) << qvtest::loggedLines("core").front();
  }
}

// The preview's images become the drawing's thumbnail, found by the
// entries' file addresses. Data of no image leaves the thumbnail empty; a
// damaged entry is logged, leaves it empty too, and the drawing reads.
TEST_P(R15Read, PreviewImagesBecomeTheThumbnail) {
  const Bytes head = {1, 2, 3};
  const Bytes bmp = {0x42, 0x4D, 7, 8, 9};
  struct Entry {
    std::uint8_t code;
    // The image's start within the data, and its size.
    std::uint32_t offset;
    std::uint32_t size;
  };
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    // The count byte, when not the entries' number.
    int count;
    bool thumbnail;
    bool logged;
  } cases[] = {
      {"a header and a BMP", {{1, 19, 3}, {2, 22, 5}}, -1, true, false},
      {"no image", {}, -1, false, false},
      {"more entries than kinds", {{1, 19, 3}, {2, 22, 5}}, 9, false, false},
      {"an image past the data", {{1, 19, 3}, {2, 22, 6}}, -1, false, true},
      {"a start before the data", {{1, 0xFFFFFF00u, 3}, {2, 22, 5}}, -1, false, true},
      {"an unknown kind", {{1, 19, 3}, {4, 22, 5}}, -1, false, true},
      {"fewer entries than counted", {{1, 19, 3}}, 3, false, true},
  };
  bytes = build();
  const std::uint32_t dataAt = static_cast<std::uint32_t>(layout.preview + 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes preview = {static_cast<std::uint8_t>(c.count >= 0 ? c.count : static_cast<int>(c.entries.size()))};
    for (const Entry& entry : c.entries) {
      preview.push_back(entry.code);
      for (const std::uint32_t value : {dataAt + entry.offset, entry.size})
        for (int i = 0; i < 4; ++i)
          preview.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    preview.resize(19);
    preview.insert(preview.end(), head.begin(), head.end());
    preview.insert(preview.end(), bmp.begin(), bmp.end());
    file.preview = preview;
    qvtest::clearLoggedLines();
    ASSERT_EQ(read(build()), 0u);
    EXPECT_EQ(manager->loadCounts().objects, 3u);
    const QVDB::QVThumbnailImage& image = QVDbDatabaseImpl::getImpl(db.get())->thumbnailImage();
    EXPECT_EQ(image.getNumEntries(), c.thumbnail ? 2 : 0);
    if (c.thumbnail) {
      EXPECT_EQ(bytesOf(image.header()), head);
      EXPECT_EQ(bytesOf(image.bmp()), bmp);
    }
    EXPECT_EQ(logged("core", "The preview is damaged"), c.logged);
  }
}

// The second header is taken apart when its data is of its layout, and
// logged as damaged when not; the drawing reads either way.
TEST_P(R15Read, SecondHeaderIsTakenApartWhenOfItsLayout) {
  QVDwgSecondFileHeader second;
  second.address = 0x4321;
  second.version = file.versionText;
  second.maintenance = 8;
  second.application = 0x0817;
  second.codePage = 29;
  second.sections = {{0, 0x200, 0x30}, {3, 0, 0}};
  second.handles = {{0, 0x99}, {1, 1}};
  const QVDB::BinaryData data = second.write();
  struct Case {
    const char* name;
    Bytes data;
    bool taken;
  } cases[] = {
      {"of the layout", bytesOf(data), true},
      // The address's bit code is 3, which no BL has.
      {"of other bytes", Bytes(24, 0xFF), false},
      {"cut short", Bytes(data.data(), data.data() + data.size() / 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file.secondHeaderData = c.data;
    qvtest::clearLoggedLines();
    ASSERT_EQ(read(build()), 0u);
    EXPECT_EQ(manager->loadCounts().objects, 3u);
    ASSERT_EQ(manager->hasSecondFileHeader(), c.taken);
    EXPECT_EQ(logged("core", "The second file header is damaged"), !c.taken);
    if (c.taken) {
      EXPECT_EQ(manager->secondFileHeader(), second);
    }
  }
}

TEST_P(R15Read, FailedClassesOrHeaderFailTheRead) {
  struct Case {
    const char* name;
    std::function<void(Bytes&, const qvtest::R15Layout&)> damage;
    // The error thrown, or null for a failure status.
    const char* error;
  } cases[] = {
      // A data size beyond the stream: the classes are not read, the rest is.
      {"classes longer than the file",
       [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.classes + 16, 0x7FFFFFF0); }, nullptr},
      // Header data whose values end too soon.
      {"header data cut", [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.header + 16, 3); },
       "QVDWGStream error"},
      {"header longer than the file",
       [](Bytes& b, const qvtest::R15Layout& l) { put32(b, l.header + 16, 0x7FFFFFF0); }, "DWG needs recovery."},
  };
  bytes = build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes damaged = bytes;
    c.damage(damaged, layout);
    if (c.error != nullptr) {
      expectReadThrows(damaged, c.error);
      continue;
    }
    EXPECT_EQ(read(damaged), static_cast<std::uint32_t>(QVDB::eInvalidInput));
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(db.get())->classAt(500), nullptr);
    // The record of the class-map type has no class to make it.
    EXPECT_EQ(manager->loadCounts().objects, 2u);
    EXPECT_EQ(manager->loadCounts().skipped, 1u);
  }
}

TEST_P(R15Read, BadRecordsAreSkippedAndReported) {
  bytes = build();
  Bytes damaged = bytes;
  // The second xrecord's data size runs far past the file.
  damaged[layout.records[2]] = 0xFF;
  damaged[layout.records[2] + 1] = 0x7F;
  EXPECT_EQ(read(damaged), static_cast<std::uint32_t>(QVDB::eDwgNeedsRecovery));
  EXPECT_NE(idOf(0x10).openObject(), nullptr);
  EXPECT_EQ(idOf(0x12).openObject(), nullptr);
  EXPECT_NE(idOf(0x14).openObject(), nullptr);
  EXPECT_EQ(manager->loadCounts().skipped, 1u);
}

// The manager writes the database it holds, here the drawing it read, as a
// file of the version that a new read takes whole: the objects with an
// object, the class, the code page and the measurement. Ids without an
// object (a fixed type without a class, an erased record) have no record.
// AC1500 is refused and writes nothing.
TEST_P(R15Read, WritingWritesTheDatabaseAndItReadsBack) {
  file.codePage = 29;
  file.measurement = 1;
  bytes = build();
  ASSERT_EQ(read(bytes), 0u);
  qvtest::clearLoggedLines();
  const int version = file.version();
  Bytes written;
  {
    qvtest::VectorBuffer out{Bytes()};
    QVDBStreamWith16Crc crc(out);
    QVDbRWStreamR15 stream(crc);
    R15FileRWManager writer(&stream, *db, nullptr);
    writer.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    if (version == 22) {
      EXPECT_EQ(writer.Write(), static_cast<std::uint32_t>(QVDB::eNotImplementedYet));
      EXPECT_TRUE(out.bytes().empty());
      EXPECT_TRUE(logged("core", "Saving as AC1500 is not supported"));
      return;
    }
    ASSERT_EQ(writer.Write(), 0u);
    EXPECT_EQ(writer.objectMap().size(), 3u);
    written = out.bytes();
  }
  ASSERT_GT(written.size(), 0x19u);
  EXPECT_EQ(std::string(written.begin(), written.begin() + 6), file.versionText);
  // The writing application: the drawing was read from a file of this
  // version, and the save keeps that file's.
  EXPECT_EQ(written[0x11], bytes[0x11]);
  EXPECT_EQ(written[0x12], bytes[0x12]);

  ASSERT_EQ(read(written), 0u);
  EXPECT_EQ(static_cast<int>(db->getDWGCODEPAGE()), 29);
  EXPECT_EQ(db->getMEASUREMENT(), QVDB::kMetric);
  EXPECT_EQ(manager->sectionCount(), 6);
  ASSERT_EQ(manager->objectMap().size(), 3u);
  EXPECT_NE(dynamic_cast<QVDbXrecord*>(idOf(0x10).openObject()), nullptr);
  EXPECT_NE(dynamic_cast<QVDbXrecord*>(idOf(0x12).openObject()), nullptr);
  auto* proxy = dynamic_cast<QVDbObject*>(idOf(0x14).openObject());
  ASSERT_NE(proxy, nullptr);
  EXPECT_TRUE(proxy->isAProxy());
  ASSERT_NE(QVDbDatabaseImpl::getImpl(db.get())->classAt(500), nullptr);
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(db.get())->classAt(500)->name(), QVDB::String(L"QvTestUnknown"));
  // Offsets of the map are file offsets within the objects region.
  const QVDwgFileSectionsInfo& sections = manager->sections();
  const auto& classes = sections.m_sections[R15FileRWManager::kClassesSection];
  for (const SimpleStub& entry : manager->objectMap()) {
    EXPECT_GE(entry.m_offset, classes.m_address + classes.m_size);
    EXPECT_LT(entry.m_offset, sections.m_sections[R15FileRWManager::kHandlesSection].m_address);
  }
  EXPECT_EQ(manager->loadCounts().skipped + manager->loadCounts().failed, 0u);
  EXPECT_FALSE(logged("core", "second file header is damaged"));
}

TEST_P(R15Read, StructureDumpHoldsTheMapTheClassesAndTheSections) {
  bytes = build();
  ASSERT_EQ(read(bytes), 0u);
  char folder[] = "/tmp/qvr15dumpXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string drawing = std::string(folder) + "/drawing.dwg";
  const std::wstring wide(drawing.begin(), drawing.end());
  {
    QVDwgXmlDump dump(wide.c_str(), true, L"_dump");
    // Nothing happens while no dump is attached.
    manager->WriteXmlDump(*dump.IndexFiler());
    db->SetXmlDump(&dump);
    manager->WriteXmlDump(*dump.IndexFiler());
    db->SetXmlDump(nullptr);
    dump.Close();
  }
  const std::string sections = drawing + "_dump/sections/";
  auto contents = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(contents(sections + "Handles/Handles.bin"),
            std::string(bytes.begin() + static_cast<long>(layout.handles),
                        bytes.begin() + static_cast<long>(layout.handles + layout.handlesSize)));
  EXPECT_EQ(contents(sections + "AcDbObjects/AcDbObjects.bin").size(), layout.handles - layout.objects);
  EXPECT_EQ(contents(sections + "Preview/Preview.bin").size(), 20 + file.preview.size());
  const std::string handles = contents(sections + "Handles/Handles.xml");
  EXPECT_NE(handles.find("<Item handle=\"0x14\""), std::string::npos) << handles;
  const std::string classes = contents(sections + "Classes/Classes.xml");
  EXPECT_NE(classes.find("name=\"QvTestUnknown\""), std::string::npos) << classes;
  EXPECT_NE(classes.find("classId=\"500\""), std::string::npos) << classes;
  std::filesystem::remove_all(folder);
}

// A read that knows no dump follows spares the copy of the objects region,
// which only a dump writes out; the objects are read all the same. With a
// dump attached the copy is kept whatever the database was told.
TEST_P(R15Read, TheObjectsCopyIsKeptOnlyForADump) {
  bytes = build();
  keepsDumpSections = false;
  ASSERT_EQ(read(bytes), 0u);
  EXPECT_EQ(manager->objectsRegion().size(), 0u);
  EXPECT_NE(idOf(0x14).openObject(), nullptr);
  EXPECT_EQ(bytesOf(manager->capturedSection(R15FileRWManager::kHandlesSection)),
            slice(layout.handles, layout.handlesSize));

  char folder[] = "/tmp/qvr15keptXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string drawing = std::string(folder) + "/drawing.dwg";
  const std::wstring wide(drawing.begin(), drawing.end());
  {
    QVDwgXmlDump dump(wide.c_str(), true, L"_dump");
    dumpBeforeRead = &dump;
    ASSERT_EQ(read(bytes), 0u);
    EXPECT_EQ(bytesOf(manager->objectsRegion()), slice(layout.objects, layout.handles - layout.objects));
    db->SetXmlDump(nullptr);
    dumpBeforeRead = nullptr;
    dump.Close();
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Versions, R15Read, ::testing::Values("AC1014", "AC1500", "AC1015"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
