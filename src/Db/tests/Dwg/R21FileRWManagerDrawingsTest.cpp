// Real AC1021 drawings through the R2007 file manager: every one opens, with
// its classes, header variables, object map, application and summary
// information and preview read, and every section loads without a logged
// failure. A copy with a damaged page ends in the layout's error texts.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgFileSectionR21.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/R21FileRWManager.h>
#include <QV/Db/RWFileBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/R21Files.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using qvtest::R21Bytes;
using qvtest::R21Rig;

// Binary mode keeps the bytes as stored; a translated line end would shift the offsets that the
// tests damage. A file that cannot be opened gives an empty buffer instead of an error.
R21Bytes readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return R21Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text comes back as a std::string because the pointer from what() does not outlive the
// exception. Exceptions not derived from std::exception pass through to the test framework. A
// normal return of f gives "<no exception>", so one comparison covers both outcomes.
template <class F>
std::string failureText(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// What a read gave the database, to compare two reads.
struct ReadSummary {
  std::uint32_t status = 0;
  size_t classes = 0;
  // Handle and offset of each object map entry, in map order, so comparing two summaries also
  // compares the order.
  std::vector<std::pair<std::uint64_t, int>> map;
  unsigned objects = 0, skipped = 0, failed = 0;
  std::wstring appName;
  int previewEntries = 0;
  std::uint64_t handseed = 0;
};

// Needs a rig whose Read has returned. Everything is copied out, so the summary stays valid after
// sections are moved away from the rig. The status is passed in because it is Read's return value.
ReadSummary summarize(R21Rig& rig, std::uint32_t status) {
  ReadSummary s;
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&rig.db);
  s.status = status;
  s.classes = impl->classes().size();
  for (const SimpleStub& entry : rig.manager->objectMap())
    s.map.emplace_back(entry.m_handle, entry.m_offset);
  s.objects = rig.manager->loadCounts().objects;
  s.skipped = rig.manager->loadCounts().skipped;
  s.failed = rig.manager->loadCounts().failed;
  s.appName = impl->appInfo().name.c_str();
  s.previewEntries = impl->thumbnailImage().getNumEntries();
  s.handseed = static_cast<std::uint64_t>(impl->handseed());
  return s;
}


class R21Drawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  // Clearing the log matters: the tests search it for load failures, and lines left by an earlier
  // test would count against this one.
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::clearLoggedLines();
    QVDbDatabaseImpl::getImpl(&db)->setLastSavedAsVersion(QVDB::kDHL_1021);
  }

  QVDbDatabase db{false, false};
};

// Drives the manager directly instead of through the database, so its maps, counts and pages can
// be inspected while the stream is still open. The manager is declared last and is therefore
// destroyed before the stream and the file buffer it works on.
TEST_P(R21Drawings, OpensWithEverySectionRead) {
  QV_REQUIRE_DRAWING(GetParam());
  const std::string path = GetParam().fullPath();
  const std::wstring wide(path.begin(), path.end());
  QVDbRWFileBuf file(wide.c_str(), 0);
  QVDbRWStream stream(file);
  R21FileRWManager manager(&stream, db, nullptr);
  std::uint32_t status = 0;
  ASSERT_NO_THROW(status = manager.Read());
  EXPECT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;

  // A section that fails to load leaves a log line and lets the read go on, so a normal return
  // from Read does not prove that the sections loaded.
  for (const std::string& line : qvtest::loggedLines("core"))
    EXPECT_EQ(line.find("Exception in loading section"), std::string::npos) << line;

  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  EXPECT_FALSE(impl->classes().empty());
  EXPECT_GT(manager.headerData().size(), 0u);
  // Stops here on an empty map; otherwise maxHandle would stay 0 and the seed comparison would
  // prove almost nothing.
  ASSERT_FALSE(manager.objectMap().empty());
  std::uint64_t maxHandle = 0;
  for (const SimpleStub& entry : manager.objectMap())
    maxHandle = std::max(maxHandle, entry.m_handle);
  // The header's handle seed lies above every handle of the map.
  EXPECT_GT(static_cast<std::uint64_t>(impl->handseed()), maxHandle);
  EXPECT_GT(manager.loadCounts().objects, 0u);

  EXPECT_FALSE(impl->appInfo().name.empty());
  EXPECT_FALSE(impl->appInfo().version.empty());
  R21FileRWManager::R21FileController& controller = manager.Controller();
  // A drawing may lack a preview, so thumbnail entries are expected only where the section exists.
  if (controller.Section(L"AcDb:Preview") != nullptr) {
    EXPECT_GT(impl->thumbnailImage().getNumEntries(), 0);
  }
  EXPECT_NE(controller.Section(L"AcDb:SummaryInfo"), nullptr);

  // Every section holds all its data after the read.
  for (const QVDB::String& name : R21FileRWManager::StdSections()) {
    QVDwgFileSectionR21* section = controller.Section(name.c_str());
    if (section == nullptr)
      continue;
    std::uint64_t bytes = 0;
    for (const QVDbPagedStreamR21::Page& page : section->m_pages) {
      EXPECT_TRUE(page.m_data != nullptr || page.m_dataSize == 0);
      bytes += page.m_dataSize;
    }
    // The pages together may hold more than the section's size, but less would mean that data is
    // missing.
    EXPECT_GE(bytes, section->GetSize()) << Log::wconv(name.c_str());
  }
}

// The cast shows that ReadFile picked the R2007 manager for this drawing and that the database
// still holds it after the read.
TEST_P(R21Drawings, OpensThroughTheDatabase) {
  QV_REQUIRE_DRAWING(GetParam());
  const std::string path = GetParam().fullPath();
  const std::wstring wide(path.begin(), path.end());
  QVDbDatabase opened(false, false);
  EXPECT_EQ(opened.ReadFile(wide.c_str()), QVDB::eOk);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&opened);
  auto* manager = dynamic_cast<R21FileRWManager*>(impl->fileManager());
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(impl->classes().empty());
  EXPECT_FALSE(manager->objectMap().empty());
  // The read's streams are gone: nothing of the file is fetched again.
  EXPECT_EQ(manager->File(), nullptr);
}

// Reads a drawing, moves its sections into a writer, writes a new file and reads that back. The
// two summaries are compared, not the file bytes, so the new file may lay out its pages
// differently.
TEST_P(R21Drawings, SectionsWrittenAgainReadBackTheSame) {
  QV_REQUIRE_DRAWING(GetParam());
  R21Rig original(readAll(GetParam().fullPath()));
  qvtest::registerObjectClasses();
  const std::uint32_t status = original.manager->Read();
  const ReadSummary before = summarize(original, status);

  // The sections as read go to a writer over a new file.
  R21Rig writer;
  // Preview entries hold addresses counted from the start of the file, and this base turns them
  // into positions in the section. Without carrying it over, the copied preview would be looked up
  // in the wrong place.
  QVDbDatabaseImpl::getImpl(&writer.db)->setPreviewOffset(QVDbDatabaseImpl::getImpl(&original.db)->previewOffset());
  QVRxDictionary& sections = original.controller().m_sections;
  // The names are collected first because the sections leave the original's dictionary below,
  // while the last loop still needs to know which ones existed.
  std::vector<std::wstring> names;
  for (const QVDB::String& name : R21FileRWManager::StdSections())
    if (sections.has(name.c_str()))
      names.emplace_back(name.c_str());
  for (const std::wstring& name : names) {
    auto* section = dynamic_cast<QVDwgFileSectionR21*>(sections.remove(name.c_str()));
    ASSERT_NE(section, nullptr);
    // The section was made by the original's manager and has to be bound to the writer's before it
    // is stored there. The pointer that PutSection returns is the caller's to delete, and deleting
    // null does nothing.
    section->SetReader(writer.manager.get());
    delete writer.controller().PutSection(section);
  }
  ASSERT_EQ(writer.manager->WriteMetaData(), 0u);

  R21Rig again(writer.bytes());
  // From here on the log holds only lines of the second read.
  qvtest::clearLoggedLines();
  const std::uint32_t statusAgain = again.manager->Read();
  for (const std::string& line : qvtest::loggedLines("core"))
    EXPECT_EQ(line.find("Exception in loading section"), std::string::npos) << line;
  const ReadSummary after = summarize(again, statusAgain);
  // Skipped and failed objects are compared as well: the rewritten file has to give the same
  // outcome, not a perfect one.
  EXPECT_EQ(after.status, before.status);
  EXPECT_EQ(after.classes, before.classes);
  EXPECT_EQ(after.map, before.map);
  EXPECT_EQ(after.objects, before.objects);
  EXPECT_EQ(after.skipped, before.skipped);
  EXPECT_EQ(after.failed, before.failed);
  EXPECT_EQ(after.appName, before.appName);
  EXPECT_EQ(after.previewEntries, before.previewEntries);
  EXPECT_EQ(after.handseed, before.handseed);
  for (const std::wstring& name : names) {
    QVDwgFileSectionR21* section = again.controller().Section(name.c_str());
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(qvtest::sectionBytes(*section).size(), section->GetSize());
  }
}

TEST_P(R21Drawings, DamagedCopiesEndInTheLayoutsErrors) {
  QV_REQUIRE_DRAWING(GetParam());
  const R21Bytes file = readAll(GetParam().fullPath());
  R21Rig probe(file);
  // The metadata is enough to find the page in the file; no page data is needed.
  probe.manager->ReadMetaData();
  // The first stored page of the objects section.
  QVDwgFileSectionR21* objects = probe.controller().Section(L"AcDb:AcDbObjects");
  ASSERT_NE(objects, nullptr);
  ASSERT_FALSE(objects->m_pages.empty());
  const auto& stored = probe.manager->PageById(objects->m_pages[0].pageId);

  struct Case {
    const char* what;
    R21Bytes bytes;
    const char* error;
  };
  std::vector<Case> cases;
  R21Bytes page = file;
  // Page offsets count from kPagesStart, not from the start of the file. XOR with a nonzero value
  // changes each byte for certain, and the limit of 765 bytes or the page's size keeps the damage
  // inside this one page.
  for (std::uint64_t i = 0; i < 3 * 255 && i < stored.m_size; ++i)
    page[R21FileRWManager::kPagesStart + stored.m_offset + i] ^= 0x3C;
  cases.push_back({"a data page beyond repair", page, Msg::kR21PageCrcMismatch});
  cases.push_back({"the file cut in half", R21Bytes(file.begin(), file.begin() + file.size() / 2),
                   Msg::kR21FileNeedsRecovery});
  R21Bytes header = file;
  // The header page starts at 0x80. Sixty of its bytes in a row are changed and the rest of the
  // file is left alone, yet the read has to fail.
  for (std::uint64_t i = 0; i < 3 * 20; ++i)
    header[0x80 + i] ^= 0x77;
  cases.push_back({"a header page beyond repair", header, Msg::kR21CrcMismatch});
  for (const Case& c : cases) {
    R21Rig rig(c.bytes);
    EXPECT_EQ(failureText([&] { rig.manager->Read(); }), c.error) << c.what;
  }
}

TEST_P(R21Drawings, RandomDamageNeverCrashes) {
  QV_REQUIRE_DRAWING(GetParam());
  const R21Bytes file = readAll(GetParam().fullPath());
  // The fixed seed makes the damage the same in each run for a given drawing, so a failing round
  // can be repeated.
  std::mt19937 rng(2007);
  for (int round = 0; round < 12; ++round) {
    R21Bytes bytes = file;
    // A burst of wrong bytes somewhere after the first block.
    const size_t at = 0x80 + rng() % (bytes.size() - 0x80);
    // From 1 to 300 bytes; the loop below also stops at the end of the file, so a burst near the
    // end is shorter.
    const size_t length = 1 + rng() % 300;
    for (size_t i = at; i < at + length && i < bytes.size(); ++i)
      bytes[i] = static_cast<unsigned char>(rng());
    R21Rig rig(bytes);
    // Either the read ends (the damage was repaired, lay in filler or in
    // objects that were skipped) or it ends in one of the layout's errors.
    const std::string failure = failureText([&] {
      const std::uint32_t status = rig.manager->Read();
      EXPECT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    });
    // Any other text fails the test. An allocation failure or a range error of the standard
    // library, for example, would show that a damaged size was used before it was checked.
    const std::string known[] = {"<no exception>",         Msg::kR21CrcMismatch, Msg::kR21PageCrcMismatch,
                                 Msg::kR21FileNeedsRecovery, Msg::kInvalidInput, Msg::kWrongInputData};
    EXPECT_NE(std::find(std::begin(known), std::end(known), failure), std::end(known))
        << failure << " after " << length << " bytes at " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, R21Drawings, ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1021"})),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
