// A save leaves the open drawing as it was, in every form and whatever its
// outcome, on every shared drawing that reads. After a save of any form,
// written or failed, the R2018 DXF file the drawing writes next is the one
// a fresh read writes, byte for byte (the handle seed aside, and the
// handles of what that save makes for its file), and the save names
// nothing as not put back. After those saves and an AC1032 save the drawing
// in memory holds what it holds after the R2018 DXF and AC1032 saves alone:
// the same objects under the same handles with the same XML form and marks,
// the same header, classes, application and summary information. After
// saves that fail (their target is a folder) it holds what it held before.
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAuditInfo.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "QvRecordingXmlFiler.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "support/DrawingSaves.h"
#include "support/DxfFileDifferences.h"
#include "support/DxfLoading.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Form = qvtest::SaveForm;

constexpr auto& kForms = qvtest::kEverySaveForm;
constexpr Form kCurrent{"DWG AC1032", false, 33};
constexpr Form kNext{"DXF R2018", true, 33};
// AC1024 (R2010): the saves of a drawing run in two halves, before it and from it.
constexpr int kAC1024 = 29;

// An R14 save of this drawing is refused before it changes anything: two
// names of one of its tables would become one in R14 form.
bool r14Refused(const qvtest::Drawing& d, const Form& form) {
  return form.version == 21 && d.path == "test/test-data/2013/gh44-error.dwg";
}

using Lines = std::vector<std::string>;

// The drawing in memory as its XML form gives it: the header, the classes,
// the root's sections of which program saved it and of its properties, and
// each object that is not erased, by handle.
struct DrawingForm {
  Lines header;
  Lines classes;
  Lines sections;
  std::map<std::uint64_t, Lines> objects;
};

DrawingForm formOf(QVDbDatabase& db) {
  DrawingForm form;
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  {
    qvtest::RecordingXmlFiler filer;
    impl->WriteXmlHeader(&filer);
    form.header = filer.lines();
  }
  // The classes by number and name. What each counted is the last file
  // pass's: the XML form of an AC1032 drawing's objects counts them anew.
  for (const auto& [number, cls] : impl->classes())
    form.classes.push_back(std::to_string(number) + " " +
                           (cls != nullptr ? Log::wconv(cls->name().c_str()) + " " + Log::wconv(cls->dxfName().c_str())
                                           : std::string("none")));
  {
    qvtest::RecordingXmlFiler filer;
    impl->appInfo().WriteXmlDump(filer);
    impl->summaryInfo().WriteXmlDump(filer);
    form.sections = filer.lines();
  }
  for (QVDbStub* stub : stubsInHandleOrder(impl->handleTree())) {
    const QVDbObjectId id(stub);
    if (id.isErased())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(stub->getObject());
    if (object == nullptr || object->objectId() != id)
      continue;
    qvtest::RecordingXmlFiler filer;
    object->WriteXmlDump(filer);
    Lines lines = filer.lines();
    lines.insert(lines.begin(), object->isA() != nullptr ? Log::wconv(object->isA()->name().c_str()) : "?");
    // The marks the XML form does not show.
    const QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
    lines.push_back(std::string("marks: graphics modified ") +
                    (impl->flag(QVDbObjectImpl::kGraphicsModified) ? "yes" : "no") + ", modified " +
                    (impl->flag(QVDbObjectImpl::kModified) ? "yes" : "no") + ", new " +
                    (impl->flag(QVDbObjectImpl::kNewObject) ? "yes" : "no"));
    form.objects[static_cast<std::uint64_t>(stub->getHandle())] = std::move(lines);
  }
  return form;
}

std::uint64_t nextHandleOf(QVDbDatabase& db) {
  return static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->handleTree()->nextHandle());
}

std::string hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

// The first line that differs, one of a value of the object itself rather
// than its place in the last file written when there is one.
std::string firstDifference(const Lines& expected, const Lines& actual) {
  const auto placed = [](const std::string& line) {
    return line.find(" offset=") != std::string::npos || line.find(" objectDataSize=") != std::string::npos;
  };
  std::string first;
  for (std::size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "(none)";
    const std::string got = i < actual.size() ? actual[i] : "(none)";
    if (want == got)
      continue;
    const std::string text = "\n    expected: " + want.substr(0, 400) + "\n    actual:   " + got.substr(0, 400);
    if (!placed(want))
      return text;
    if (first.empty())
      first = text;
  }
  return first;
}

// What differs between two forms of the drawing, by kind and the first few
// in full; empty when nothing does.
std::string differences(const DrawingForm& expected, const DrawingForm& actual) {
  std::map<std::string, int> kinds;
  std::vector<std::string> shown;
  const auto note = [&](const std::string& kind, const std::string& what) {
    ++kinds[kind];
    if (shown.size() < 6)
      shown.push_back(what);
  };
  if (expected.header != actual.header)
    note("header", "header:" + firstDifference(expected.header, actual.header));
  if (expected.classes != actual.classes)
    note("classes", "classes:" + firstDifference(expected.classes, actual.classes));
  if (expected.sections != actual.sections)
    note("sections", "sections:" + firstDifference(expected.sections, actual.sections));
  for (const auto& [handle, lines] : expected.objects) {
    const auto found = actual.objects.find(handle);
    if (found == actual.objects.end())
      note(lines.front() + " lost", hex(handle) + " " + lines.front() + " lost");
    else if (found->second != lines)
      note(lines.front(), hex(handle) + " " + lines.front() + " differs:" + firstDifference(lines, found->second));
  }
  for (const auto& [handle, lines] : actual.objects)
    if (expected.objects.count(handle) == 0)
      note(lines.front() + " added", hex(handle) + " " + lines.front() + " added");
  std::string text;
  for (const auto& [kind, count] : kinds)
    text += " " + kind + " x" + std::to_string(count);
  for (const std::string& line : shown)
    text += "\n  " + line;
  return text;
}

class LaterSaveXml : public qvtest::UndrawnDrawingSaves {
 protected:
  LaterSaveXml() : UndrawnDrawingSaves("qv_later_save_xml_") {}

  // The shared drawing read into `db`; false (the test skipped) for one
  // the engine does not read.
  bool read(QVDbDatabase& db, const qvtest::Drawing& d) {
    return qvtest::readable(qvtest::readDrawing(db, d));
  }

  std::filesystem::path fileFor(const Form& form, const std::string& name) const {
    return dir / (name + (form.dxf ? ".dxf" : ".dwg"));
  }

  void savesLeaveTheDrawing(bool dxf, bool fromAC1024);
};

std::vector<qvtest::Drawing> everyDrawing() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF"; });
}

// The saves of one kind (DXF or DWG), of the versions before AC1024 or of
// those from it, each leave the drawing as a direct save finds it. A few
// forms a case: all of a large drawing take minutes under the sanitizers.
void LaterSaveXml::savesLeaveTheDrawing(bool dxf, bool fromAC1024) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  // The R2018 DXF file a fresh read writes first, and the drawing after an
  // AC1032 save that follows it: a save of the current version after
  // another such save. What its conversion makes for the file and takes
  // out again (photometric records of lights, say) takes other handles
  // then, and the objects after them other places in the file. Writing
  // the XML form stores the defaults the getters give, which would hide
  // what the saves after it change: each drawing is read anew.
  QVDbDatabase fresh(false, true);
  if (!read(fresh, d))
    GTEST_SKIP() << "not read";
  const std::uint64_t firstMade = nextHandleOf(fresh);
  ASSERT_EQ(qvtest::saveIn(fresh, kNext, fileFor(kNext, "fresh")), QVDB::eOk);
  const std::string firstFile = qvtest::readFile(fileFor(kNext, "fresh").string());
  ASSERT_EQ(qvtest::saveIn(fresh, kCurrent, fileFor(kCurrent, "again")), QVDB::eOk);
  const DrawingForm expected = formOf(fresh);
  ASSERT_FALSE(expected.objects.empty());
  for (const Form& form : kForms) {
    if (form.dxf != dxf || (form.version >= kAC1024) != fromAC1024)
      continue;
    SCOPED_TRACE(form.name);
    QVDbDatabase db(false, true);
    ASSERT_TRUE(read(db, d));
    const bool refused = r14Refused(d, form);
    // Each outcome, written and failed (a name the folder cannot hold: the
    // save converts and writes, and the file cannot take the target's
    // place), and the R2018 DXF file the drawing writes next.
    for (const bool fails : {false, true}) {
      SCOPED_TRACE(fails ? "failed" : "written");
      const std::filesystem::path target =
          fails ? qvtest::unplaceableFile(fileFor(form, "failed").parent_path(), form.dxf ? ".dxf" : ".dwg")
                : fileFor(form, "earlier");
      EXPECT_EQ(qvtest::saveIn(db, form, target),
                refused ? QVDB::eNotImplementedYet : fails ? QVDB::eFileAccessErr : QVDB::eOk);
      EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->saveLosses().notGivenBackSummary(), "") << "not put back as found";
      ASSERT_EQ(qvtest::saveIn(db, kNext, fileFor(kNext, "next")), QVDB::eOk);
      EXPECT_EQ(qvtest::dxfFileDifferences(firstFile, qvtest::readFile(fileFor(kNext, "next").string()), firstMade),
                "");
    }
    ASSERT_EQ(qvtest::saveIn(db, kCurrent, fileFor(kCurrent, "later")), QVDB::eOk);
    EXPECT_EQ(differences(expected, formOf(db)), "");
  }
}

TEST_P(LaterSaveXml, EveryDwgSaveBeforeAC1024LeavesTheDrawingAsADirectSaveFindsIt) {
  savesLeaveTheDrawing(false, false);
}

TEST_P(LaterSaveXml, EveryDwgSaveFromAC1024LeavesTheDrawingAsADirectSaveFindsIt) { savesLeaveTheDrawing(false, true); }

TEST_P(LaterSaveXml, EveryDxfSaveBeforeR2010LeavesTheDrawingAsADirectSaveFindsIt) { savesLeaveTheDrawing(true, false); }

TEST_P(LaterSaveXml, EveryDxfSaveFromR2010LeavesTheDrawingAsADirectSaveFindsIt) { savesLeaveTheDrawing(true, true); }

TEST_P(LaterSaveXml, EveryFailedSaveLeavesTheDrawingAsItWas) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  // The drawing as read, and what the audit a save begins with repairs,
  // which stays repaired: from a read of its own, for writing the XML form
  // stores the defaults the getters give, which would hide what the saves
  // change.
  QVDbDatabase asRead(false, true);
  if (!read(asRead, d))
    GTEST_SKIP() << "not read";
  QVDbAuditInfo audit(&asRead);
  audit.fixErrors(true);
  asRead.audit(&audit);
  const DrawingForm before = formOf(asRead);
  // The saves one after another, the form taken after the last: what one
  // changed the others keep.
  QVDbDatabase db(false, true);
  ASSERT_TRUE(read(db, d));
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    // The save converts and writes, and the file cannot take the target's
    // place.
    const std::filesystem::path target =
        qvtest::unplaceableFile(fileFor(form, "failed").parent_path(), form.dxf ? ".dxf" : ".dwg");
    EXPECT_EQ(qvtest::saveIn(db, form, target), r14Refused(d, form) ? QVDB::eNotImplementedYet : QVDB::eFileAccessErr);
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->saveLosses().notGivenBackSummary(), "") << "not put back as found";
  }
  EXPECT_EQ(differences(before, formOf(db)), "");
  // And a save after them writes what a save of the drawing read writes.
  QVDbDatabase direct(false, true);
  ASSERT_TRUE(read(direct, d));
  ASSERT_EQ(qvtest::saveIn(direct, kCurrent, fileFor(kCurrent, "direct")), QVDB::eOk);
  ASSERT_EQ(qvtest::saveIn(db, kCurrent, fileFor(kCurrent, "after")), QVDB::eOk);
  EXPECT_EQ(differences(formOf(direct), formOf(db)), "");
}

// The handles of the objects whose bodies the data storage holds.
std::vector<std::uint64_t> markedBodies(QVDbDatabase& db) {
  std::vector<std::uint64_t> marked;
  const auto seed = static_cast<std::uint64_t>(db.handseed());
  for (std::uint64_t handle = 1; handle < seed; ++handle) {
    const QVDbObject* object = qvtest::objectOfHandle(db, handle);
    if (object != nullptr && QVDbObjectImpl::getImpl(object)->flag(QVDbObjectImpl::kHasDsData))
      marked.push_back(handle);
  }
  return marked;
}

// A version without data storage takes the bodies inline; the drawing
// keeps them in its data storage, marked as they were, for what it writes
// next.
TEST_P(LaterSaveXml, ABodyKeepsItsDataStorageMark) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  if (!read(db, d))
    GTEST_SKIP() << "not read";
  const std::vector<std::uint64_t> marked = markedBodies(db);
  int n = 0;
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    EXPECT_EQ(qvtest::saveIn(db, form, fileFor(form, "marked" + std::to_string(n++))),
              r14Refused(d, form) ? QVDB::eNotImplementedYet : QVDB::eOk);
    EXPECT_EQ(markedBodies(db), marked);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, LaterSaveXml, ::testing::ValuesIn(everyDrawing()), qvtest::DrawingName());

}  // namespace
