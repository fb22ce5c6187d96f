// The drawing pass of the XML dump (one file per layout, model space alone),
// the count behind ANNOTATIVEDWG, and the per-object debugging dumps.
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/XmlIO/DwgXmlDump.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/DwgFixtures.h"
#include "support/FileObjects.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

QVDbDatabaseImpl* implOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db); }

// Lower-case digits with no prefix and no leading zeros, as the dump's file names have them:
// handle 0x1F gives "1f". A 64-bit handle needs at most 16 digits and a terminator, which fits in
// 24 characters. The outer cast matches the type that %llx expects.
std::string hex(const QVDbObjectId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return text;
}

// UTF-8, as names are on disk, whatever the process's locale.
std::string narrow(const std::wstring& text) {
  std::string out;
  // Takes each wchar_t as a whole code point, as it is where wchar_t is 32 bits wide. The branches
  // then choose one to four bytes by the size of the value.
  for (wchar_t wc : text) {
    const auto c = static_cast<std::uint32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes carry 5 and 6 bits: U+00E9 gives 0xC3 from its top bits and 0xA9 from its low
      // six.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+4E2D becomes 0xE4 0xB8 0xAD.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The names of the regular files directly in the folder; none when it is missing.
std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  // The error_code overload reports a missing folder as false instead of throwing, so a test can
  // simply compare the result with an empty set.
  if (!fs::is_directory(folder, error))
    return names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      names.insert(entry.path().filename().string());
  return names;
}

// Every regular file below the folder, by its path relative to it.
std::set<std::string> filesBelow(const fs::path& folder) {
  std::set<std::string> names;
  // Unlike filesIn, this throws when the folder does not exist, so it is for folders a test has
  // already created.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

// A database with a dump attached in a folder of its own.
class DrawingDump : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    db = std::make_unique<QVDbDatabase>(true, false);
  }
  // The database is given the dump as a raw pointer, so it is detached before the dump is
  // destroyed. The check on db covers a SetUp that ended before the database was built.
  void TearDown() override {
    if (db)
      db->SetXmlDump(nullptr);
    dump.reset();
    db.reset();
  }

  // Kept out of SetUp so that a test can first add its lines and layouts, or run with no dump at
  // all. The dump's folder name is the drawing's file name plus the suffix, and root() must spell
  // the same name.
  void attachDump() {
    dump = std::make_unique<QVDwgXmlDump>((folder.wpath() + L"/drawing.dwg").c_str(), true, L".xml_dump");
    db->SetXmlDump(dump.get());
  }
  fs::path root() const { return fs::path(folder.path()) / "drawing.dwg.xml_dump"; }
  fs::path giChunks() const { return root() / "sections" / "AcDbObjects" / "gi_chunks"; }
  fs::path dxfChunks() const { return root() / "sections" / "AcDbObjects" / "dxf_chunks"; }

  // Goes from the layout's name through its dictionary entry to the block that holds its entities.
  // A missing name or an entry that does not open as a layout gives a null id, which callers have
  // to check.
  QVDbObjectId layoutBlock(const wchar_t* name) {
    QVDbDictionary* layouts = nullptr;
    EXPECT_EQ(implOf(*db)->getLayoutDictionary(layouts, QVDB::kForRead, false, nullptr), QVDB::eOk);
    if (layouts == nullptr)
      return QVDbObjectId();
    QVDbObjectId id;
    if (layouts->getAt(name, id) != QVDB::eOk)
      return QVDbObjectId();
    auto* layout = id.openObject<QVDbLayout>(QVDB::kForRead);
    return layout != nullptr ? layout->getBlockTableRecordId() : QVDbObjectId();
  }

  // The line ends at (10, 5, 0), and the DXF test looks for that x value, so changing the points
  // here changes what it must expect. The id stays null if the block cannot be opened.
  QVDbObjectId addLine(const QVDbObjectId& block) {
    auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    EXPECT_NE(record, nullptr);
    auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(10, 5, 0));
    QVDbObjectId id;
    if (record != nullptr) {
      EXPECT_EQ(record->appendAcDbEntity(id, line), QVDB::eOk);
    }
    return id;
  }

  // A layout named as a file might name it, bound to a block of its own.
  QVDbObjectId addLayout(const wchar_t* name) {
    auto* table = db->getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForWrite);
    auto* record = new QVDbBlockTableRecord;
    // The counter starts at 10 and is raised before use, so the blocks are named *Paper_Space11,
    // *Paper_Space12 and so on, with no name repeated within a test.
    record->setName((std::wstring(L"*Paper_Space") + std::to_wstring(++m_blocks)).c_str());
    QVDbObjectId block;
    EXPECT_EQ(table->add(block, record), QVDB::eOk);
    // Named before it joins the database, as a read layout is.
    auto* layout = new QVDbLayout;
    layout->setLayoutName(QVDB::String(name));
    // The block has to be in the block table by now, because the layout is bound to it by the id
    // that add gave.
    layout->addToLayoutDict(db.get(), block);
    return block;
  }

  // Members are destroyed in reverse order, so declaring the folder first keeps it on disk until
  // the dump and the database are gone.
  qvtest::TempDir folder;
  std::unique_ptr<QVDbDatabase> db;
  std::unique_ptr<QVDwgXmlDump> dump;

 private:
  int m_blocks = 10;
};

TEST_F(DrawingDump, EachLayoutGoesToAFileNamedByItsNameAndBlockHandle) {
  const QVDbObjectId modelSpace = db->getModelSpaceId();
  const QVDbObjectId line = addLine(modelSpace);
  attachDump();
  implOf(*db)->DrawAllLayouts();

  // The expected names are built from the database itself, so the comparison below fails for a
  // missing layout, an extra file or a wrong block handle.
  std::set<std::string> expected;
  for (const wchar_t* name : {L"Model", L"Layout1", L"Layout2"}) {
    const QVDbObjectId block = layoutBlock(name);
    ASSERT_FALSE(block.isNull()) << narrow(name);
    expected.insert(narrow(name) + "_0x" + hex(block) + ".xml");
  }
  EXPECT_EQ(filesIn(giChunks()), expected);
  // Lower-case hexadecimal: the model-space block of the default drawing is 1F.
  EXPECT_EQ(hex(modelSpace), "1f");
  const std::string model = (giChunks() / ("Model_0x" + hex(modelSpace) + ".xml")).string();
  ASSERT_TRUE(qvtest::exists(model));
  // The whole file is given to an XML reader, because the text searches below would also succeed
  // on a file that was cut short.
  const qvtest::XmllintResult check = qvtest::xmllint(model);
  EXPECT_TRUE(check.accepted) << check.output;
  const std::string text = qvtest::readFile(model);
  EXPECT_NE(text.find("<QVDB_DOCUMENT"), std::string::npos);
  EXPECT_NE(text.find("GiMetafile"), std::string::npos);
  // The line of model space, drawn inside the block's entity.
  ASSERT_FALSE(line.isNull());
  EXPECT_NE(text.find("\"AcDbLine\""), std::string::npos) << text;
  // The class name alone would not prove that anything was drawn; the polyline element is the
  // geometry of the line.
  EXPECT_NE(text.find("<Polyline"), std::string::npos) << text;
}

TEST_F(DrawingDump, LayoutNamesCannotLeaveTheDrawingFolder) {
  // An unsuitable character becomes # and four upper-case hexadecimal digits, so "/" turns into
  // #002F. Once the slash is gone, the dots of "../x" are harmless and stay, while a name that is
  // nothing but ".." has its dots replaced too.
  const struct {
    const wchar_t* name;
    const char* fileName;  // before "_0x"
  } cases[] = {
      {L"../x", "..#002Fx"},
      {L"a/b", "a#002Fb"},
      {L"..", "#002E#002E"},
      {L"c\\d:e", "c#005Cd#003Ae"},
      {L"tab\tbed", "tab#0009bed"},
  };
  std::set<std::string> expected;
  for (const auto& c : cases)
    expected.insert(std::string(c.fileName) + "_0x" + hex(addLayout(c.name)) + ".xml");
  attachDump();
  implOf(*db)->DrawAllLayouts();

  // Looked up one by one instead of comparing whole sets, because the default layouts also have
  // their files here.
  std::set<std::string> found = filesIn(giChunks());
  for (const std::string& name : expected)
    EXPECT_EQ(found.count(name), 1u) << name;
  // Drawing files nowhere but directly in the drawing folder.
  for (const std::string& path : filesBelow(folder.path()))
    if (path.find("_0x") != std::string::npos) {
      // A name that climbed to another place inside the temporary folder fails here. One that
      // climbed out of it is not listed, but the count above would then find its file missing.
      EXPECT_EQ(fs::path(path).parent_path(), fs::path("drawing.dwg.xml_dump/sections/AcDbObjects/gi_chunks")) << path;
    }
}

TEST_F(DrawingDump, EntriesThatAreNoLayoutGiveNoFile) {
  QVDbDictionary* layouts = nullptr;
  ASSERT_EQ(implOf(*db)->getLayoutDictionary(layouts, QVDB::kForWrite, false, nullptr), QVDB::eOk);
  ASSERT_NE(layouts, nullptr);
  QVDbObjectId xrecord;
  // The record is filed under a name of its own among the layouts, so the drawing pass meets it
  // while going through the dictionary.
  ASSERT_EQ(layouts->setAt(L"NotALayout", new QVDbXrecord, xrecord), QVDB::eOk);
  attachDump();
  ASSERT_NO_THROW(implOf(*db)->DrawAllLayouts());
  const std::set<std::string> found = filesIn(giChunks());
  // Three files are those of the default Model, Layout1 and Layout2.
  EXPECT_EQ(found.size(), 3u);
  for (const std::string& name : found)
    EXPECT_EQ(name.find("NotALayout"), std::string::npos) << name;
}

TEST_F(DrawingDump, ModelSpaceAloneIsNamedByItsClass) {
  addLine(db->getModelSpaceId());
  attachDump();
  implOf(*db)->DrawModelSpace();
  // The pass for model space alone starts from the block and not from a layout, so the file bears
  // the block's class name where the full pass writes "Model".
  EXPECT_EQ(filesIn(giChunks()), (std::set<std::string>{"AcDbBlockTableRecord_0x1f.xml"}));
  const qvtest::XmllintResult check = qvtest::xmllint((giChunks() / "AcDbBlockTableRecord_0x1f.xml").string());
  EXPECT_TRUE(check.accepted) << check.output;
}

TEST_F(DrawingDump, WithoutADrawingFolderNothingIsWritten) {
  // A folder of the dump's name that is no earlier dump is not the dump's
  // to fill: the dump refuses every folder.
  const fs::path foreign = fs::path(folder.path()) / "other.dwg.xml_dump";
  fs::create_directories(foreign);
  // This file makes the folder somebody else's, and it also serves as the witness that nothing was
  // removed or added.
  qvtest::writeFile((foreign / "mine.txt").string(), "kept");
  const struct {
    const char* what;
    bool attach;
  } cases[] = {{"no dump", false}, {"a dump that refused its folders", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Constructed in both rows, so the one difference between them is whether the database gets
    // it. Merely creating and closing such a dump must leave the folder alone as well.
    QVDwgXmlDump refused((folder.wpath() + L"/other.dwg").c_str(), true, L".xml_dump");
    db->SetXmlDump(c.attach ? &refused : nullptr);
    EXPECT_NO_THROW(implOf(*db)->DrawAllLayouts());
    EXPECT_NO_THROW(implOf(*db)->DrawModelSpace());
    EXPECT_NO_THROW(db->WriteDxfDump());
    // Detached within the loop, because the dump ends with this pass while the database goes on to
    // the next one.
    db->SetXmlDump(nullptr);
    refused.Close();
    EXPECT_EQ(filesBelow(folder.path()), (std::set<std::string>{"other.dwg.xml_dump/mine.txt"}));
  }
}

TEST(AnnotativeObjectCount, TheFirstSetsAnnotativeDwgAndTheLastClearsIt) {
  qvtest::registerObjectClasses();
  QVDbDatabase db(true, false);
  QVDbDatabaseImpl* impl = implOf(db);
  QVDbDatabaseHeader& header = impl->header();
  // The steps below count from zero, so a new database that already had annotative objects would
  // make the expected numbers meaningless.
  ASSERT_EQ(impl->annotativeObjectCount(), 0u);
  ASSERT_EQ(header.m_ANNOTATIVEDWG, 0);

  impl->increaseAnnotativeObjectCount();
  EXPECT_EQ(header.m_ANNOTATIVEDWG, 1);
  // A value that only a write in between would change.
  header.m_ANNOTATIVEDWG = 7;
  // The rows run in order on one database and each builds on the count before it. Going from 1 to
  // 2 must leave the 7 alone, going from 1 to 0 must clear it, and a further decrease stays at 0.
  // The last row shows that counting up from zero sets the flag again.
  const struct {
    void (QVDbDatabaseImpl::*step)();
    std::uint32_t count;
    int annotativeDwg;
  } steps[] = {
      {&QVDbDatabaseImpl::increaseAnnotativeObjectCount, 2, 7},
      {&QVDbDatabaseImpl::increaseAnnotativeObjectCount, 3, 7},
      {&QVDbDatabaseImpl::decreaseAnnotativeObjectCount, 2, 7},
      {&QVDbDatabaseImpl::decreaseAnnotativeObjectCount, 1, 7},
      {&QVDbDatabaseImpl::decreaseAnnotativeObjectCount, 0, 0},
      // Nothing left to take away: the count does not wrap.
      {&QVDbDatabaseImpl::decreaseAnnotativeObjectCount, 0, 0},
      {&QVDbDatabaseImpl::increaseAnnotativeObjectCount, 1, 1},
  };
  int index = 0;
  for (const auto& s : steps) {
    (impl->*s.step)();
    EXPECT_EQ(impl->annotativeObjectCount(), s.count) << "step " << index;
    EXPECT_EQ(header.m_ANNOTATIVEDWG, s.annotativeDwg) << "step " << index;
    ++index;
  }
}

TEST(DumpFileName, NamesStayOneFileOfTheFolder) {
  // Besides separators, control characters and DEL are replaced: the character 0x07 becomes #0007.
  // A literal # is doubled, which keeps it apart from an escape. Dots are replaced when they are
  // the whole name, "." or "..", so "...x" stays as it is. An empty name is allowed, since the
  // handle still tells the files apart.
  const struct {
    const wchar_t* name;
    std::uint64_t handle;
    const wchar_t* expected;
  } cases[] = {
      {L"AcDbLine", 0x2F, L"dir/AcDbLine_0x2f.dxf"},
      {L"Model", 0x1F, L"dir/Model_0x1f.dxf"},
      {L"Layout1", 0x2A, L"dir/Layout1_0x2a.dxf"},
      {L"../x", 0x1, L"dir/..#002Fx_0x1.dxf"},
      {L"a/b", 0xABCDEF, L"dir/a#002Fb_0xabcdef.dxf"},
      {L".", 0x10, L"dir/#002E_0x10.dxf"},
      {L"..", 0x10, L"dir/#002E#002E_0x10.dxf"},
      {L"...x", 0x10, L"dir/...x_0x10.dxf"},
      {L"bell\x07", 0x10, L"dir/bell#0007_0x10.dxf"},
      {L"del\x7F", 0x10, L"dir/del#007F_0x10.dxf"},
      {L"<*?|\">", 0x10, L"dir/#003C#002A#003F#007C#0022#003E_0x10.dxf"},
      {L"a#b", 0x10, L"dir/a##b_0x10.dxf"},
      {L"", 0x10, L"dir/_0x10.dxf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QVDbDatabaseImpl::dumpFileName(L"dir", c.name, QVDbHandle(c.handle), L".dxf"), c.expected)
        << narrow(c.name);
}

TEST_F(DrawingDump, EveryObjectGoesToADxfFileOfItsOwn) {
  const QVDbObjectId line = addLine(db->getModelSpaceId());
  attachDump();
  db->WriteDxfDump();
  const std::set<std::string> found = filesIn(dxfChunks());
  // The class name and the handle make the file name, so two objects of one class do not share a
  // file.
  const std::string lineFile = "AcDbLine_0x" + hex(line) + ".dxf";
  ASSERT_EQ(found.count(lineFile), 1u);
  const std::string text = qvtest::readFile((dxfChunks() / lineFile).string());
  // rfind from position 0 can match nowhere but at the start, so this tests for a prefix. The
  // object's type must be the first group, with its code padded to three columns and CR LF line
  // ends.
  EXPECT_EQ(text.rfind("  0\r\nLINE\r\n", 0), 0u) << text.substr(0, 40);
  // Group 11 is the end point of a line in DXF, and 10.0 is the x that addLine gave it.
  EXPECT_NE(text.find(" 11\r\n10.0"), std::string::npos) << text;
  EXPECT_EQ(found.count("AcDbBlockTable_0x1.dxf"), 1u);
  // One file per object.
  EXPECT_EQ(found.size(), db->GetObjects().size());
}

TEST_F(DrawingDump, ADxfDumpIntoAMissingFolderFailsByName) {
  // The parent exists but this folder is never created, so opening the first output file must
  // fail.
  const std::wstring missing = folder.wpath() + L"/missing";
  try {
    implOf(*db)->WriteDxfDump(QVDB::String(missing.c_str()));
    // Reached when nothing was thrown. An exception that is not a std::logic_error is not caught
    // below and fails the test as well.
    FAIL() << "no error";
  } catch (const std::logic_error& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("Can't create an output file.", 0), 0u) << message;
    // The message must name the file that could not be made. It is the block table's, the object
    // with handle 1, which comes first in handle order.
    EXPECT_NE(message.find("missing/AcDbBlockTable_0x1.dxf"), std::string::npos) << message;
  }
}

TEST_F(DrawingDump, OneObjectsDxfGoesIntoABuffer) {
  const QVDbObjectId line = addLine(db->getModelSpaceId());
  const struct {
    const char* what;
    QVDbHandle handle;
    bool written;
  } cases[] = {
      {"the line", line.handle(), true},
      {"an unknown handle", QVDbHandle(0xFFFFF0), false},
      {"the null handle", QVDbHandle(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new empty buffer per row, so the line's text from the first row cannot be taken for output
    // of an unknown handle.
    qvtest::VectorBuffer buffer{qvtest::Bytes()};
    db->WriteObjectsDumpTest(c.handle, &buffer);
    const std::string text(buffer.bytes().begin(), buffer.bytes().end());
    // For an unknown or null handle the buffer stays empty, and no exception is expected either.
    EXPECT_EQ(!text.empty(), c.written);
    if (c.written) {
      EXPECT_EQ(text.rfind("  0\r\nLINE\r\n", 0), 0u) << text.substr(0, 40);
    }
  }
  EXPECT_TRUE(db->GetObjects().size() > 0);
  // A null buffer must be tolerated even when the handle is that of a real object.
  EXPECT_NO_THROW(db->WriteObjectsDumpTest(line.handle(), nullptr));
}

TEST_F(DrawingDump, ObjectsComeInHandleOrder) {
  const QVDbObjectId line = addLine(db->getModelSpaceId());
  const QVArray<QVDbObject*> objects = db->GetObjects();
  // With fewer than two objects the loop below would have no pair to compare.
  ASSERT_GT(objects.size(), 1u);
  bool sawLine = false;
  for (unsigned i = 0; i < objects.size(); ++i) {
    ASSERT_NE(objects[i], nullptr);
    sawLine = sawLine || objects[i]->objectId() == line;
    if (i > 0) {
      // Strictly less, so this rules out an object listed twice as well as a wrong order.
      EXPECT_LT(static_cast<std::uint64_t>(objects[i - 1]->objectId().handle()),
                static_cast<std::uint64_t>(objects[i]->objectId().handle()));
    }
  }
  // A sorted list could still lack an object; the line added above must be among them.
  EXPECT_TRUE(sawLine);
  EXPECT_EQ(static_cast<std::uint64_t>(objects[0]->objectId().handle()), 1u);
}

// Real drawings: every layout of the file is drawn into a file of its own
// that an XML reader accepts, and every object into a DXF file of its own.
class DrawnLayoutFiles : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DrawnLayoutFiles, EveryLayoutGivesAParseableFileAndEveryObjectADxfFile) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  // Left without default contents, so that the layouts come from the drawing that is read and not
  // from a new database.
  QVDbDatabase db(false, false);
  ASSERT_EQ(qvtest::readDrawing(db, drawing), QVDB::eOk);

  std::set<std::string> expected;
  QVDbDictionary* layouts = nullptr;
  ASSERT_EQ(implOf(db)->getLayoutDictionary(layouts, QVDB::kForRead, false, nullptr), QVDB::eOk);
  ASSERT_NE(layouts, nullptr);
  // The iterator is the caller's to delete, hence the unique_ptr.
  std::unique_ptr<QVDbDictionaryIterator> it(layouts->newIterator());
  for (; !it->done(); it->next()) {
    // Opened untyped and then cast, because a file may list other objects among its layouts. Such
    // entries, and layouts whose block cannot be opened, must give no drawing file and so are not
    // expected.
    auto* layout = dynamic_cast<QVDbLayout*>(it->objectId().openObject(QVDB::kForRead));
    if (layout == nullptr || layout->getBlockTableRecordId().openObject(QVDB::kForRead) == nullptr)
      continue;
    expected.insert(narrow(layout->getLayoutName().c_str()) + "_0x" + hex(layout->getBlockTableRecordId()) + ".xml");
  }
  // Without this, a drawing in which no layout was found would pass by matching an empty folder.
  ASSERT_FALSE(expected.empty());

  qvtest::TempDir folder;
  {
    // The inner block ends the dump before its files are read. The database outlives it, so it is
    // detached first.
    QVDwgXmlDump dump((folder.wpath() + L"/drawing.dwg").c_str(), true, L".xml_dump");
    db.SetXmlDump(&dump);
    implOf(db)->DrawAllLayouts();
    db.WriteDxfDump();
    db.SetXmlDump(nullptr);
  }
  const fs::path dxf = fs::path(folder.path()) / "drawing.dwg.xml_dump" / "sections" / "AcDbObjects" / "dxf_chunks";
  EXPECT_EQ(filesIn(dxf).size(), db.GetObjects().size());
  const fs::path chunks = fs::path(folder.path()) / "drawing.dwg.xml_dump" / "sections" / "AcDbObjects" / "gi_chunks";
  // Whole sets are compared, so a file too many fails as surely as a missing one.
  EXPECT_EQ(filesIn(chunks), expected);
  for (const std::string& name : filesIn(chunks)) {
    // Well-formedness matters most here, since the names and texts come from real files and not
    // from the test.
    const qvtest::XmllintResult check = qvtest::xmllint((chunks / name).string());
    EXPECT_TRUE(check.accepted) << name << ": " << check.output;
  }
}

// Folder, type and path must all match, so a drawing with the same path in another collection is
// not taken. The names in Chinese need the multi-byte branches of narrow.
bool isLayoutSample(const qvtest::Drawing& d) {
  static const std::set<std::string> paths = {
      "test/test-data/r14/v.dwg",          "test/test-data/sample_2000.dwg",  "test/test-data/2000/Line.dwg",
      "test/test-data/2004/Arc.dwg",       "test/test-data/2007/Line.dwg",    "test/test-data/2010/Line.dwg",
      "test/test-data/2013/Line.dwg",      "test/test-data/2018/Line.dwg",    "test/test-data/2000/PolyLine2D.dwg",
      // Layouts named in Chinese.
      "test/test-data/2013/gh109_1.dwg",
  };
  return d.folder == "libredwg" && d.type == "DWG" && paths.count(d.path) > 0;
}

INSTANTIATE_TEST_SUITE_P(Samples, DrawnLayoutFiles, ::testing::ValuesIn(qvtest::drawingCases(isLayoutSample)),
                         qvtest::DrawingName());

}  // namespace

// Real drawings: the drawing pass of a dump changes nothing a save writes.
// These hold multi-line texts read without their extents or with fields,
// DXF files that do not name their Continuous linetype and dimensions whose
// texts are laid out.
class DumpThenSave : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DumpThenSave, WritesTheSameFilesAsASaveAlone) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  qvtest::TempDir folder;
  // The drawing is read afresh for each pass, so the two saves share no database and the dump is
  // the one thing that differs between them.
  for (const char* tag : {"alone", "dumped"}) {
    QVDbDatabase db(false, false);
    ASSERT_EQ(qvtest::readDrawing(db, drawing), QVDB::eOk);
    if (std::string(tag) == "dumped")
      qvtest::writeDump(db, folder.path());
    // The tag is part of the file name, so both results are still there to compare after the loop.
    const std::string dwg = folder.file(std::string(tag) + ".dwg");
    const std::string dxf = folder.file(std::string(tag) + ".dxf");
    // The path is widened character by character, which keeps it unchanged as long as it is plain
    // ASCII.
    ASSERT_EQ(db.saveAs(std::wstring(dwg.begin(), dwg.end()).c_str(), false, QVDB::kDHL_1032, nullptr), QVDB::eOk);
    ASSERT_EQ(db.dxfOut(std::wstring(dxf.begin(), dxf.end()).c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  }
  // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a mismatch from printing two whole files
  // into the test log.
  EXPECT_TRUE(qvtest::readFile(folder.file("alone.dwg")) == qvtest::readFile(folder.file("dumped.dwg")));
  EXPECT_TRUE(qvtest::readFile(folder.file("alone.dxf")) == qvtest::readFile(folder.file("dumped.dxf")));
}

// Matches by path alone, so both DXF and DWG samples are taken, whereas isLayoutSample accepts DWG
// files of one folder.
bool isDumpSample(const qvtest::Drawing& d) {
  static const std::set<std::string> paths = {
      "examples_dxf/3dface.dxf", "examples_dxf/mtext_columns_R2000.dxf", "examples_dxf/dimension_in_block.dxf",
      "test/test-data/2000/TS1.dxf", "test/test-data/2013/gh109_1.dwg",
      // A text of fields, formatted when it is laid out.
      "examples_dxf/mtext_complex_inline_codes.dxf"};
  return paths.count(d.path) > 0;
}

// A path that drawingCases does not list simply gives no test, so a new sample has to be known
// there as well as named in the set above.
INSTANTIATE_TEST_SUITE_P(Samples, DumpThenSave, ::testing::ValuesIn(qvtest::drawingCases(isDumpSample)),
                         qvtest::DrawingName());
