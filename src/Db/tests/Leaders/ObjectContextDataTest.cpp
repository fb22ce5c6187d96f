// The base of every context data record: defaults, the common beginning of
// its DWG form by filer type, its DXF levels with the version written per
// file version, its dump, the context found through the record's SCALE;
// and the registration of the context classes and interfaces.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbAnnotationScaleCollection.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObjectContextData.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbScale.h>

#include "Leaders/DbObjectContextDataImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/ContextDataDrawing.h"
#include "support/NamedObjects.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// The tests use this to reach m_version, m_inMemory and m_scaleId directly, which brings a record
// into states that setContext and setIsDefault alone do not produce, such as a scale id without a
// context.
QVDbAnnotScaleObjectContextDataImpl* implOf(const QVDbAnnotScaleObjectContextData& data) {
  return QVDbAnnotScaleObjectContextDataImpl::getImpl(&data);
}

// Formats the handle as upper-case hex digits without prefix or leading zeros, so handle 0x1F
// gives "1F" and a null handle "0". A 64-bit value needs at most 16 digits and the terminator,
// which the 24 characters hold.
std::string hex(const QVDbObjectId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle()));
  return text;
}

// The property names of a dump, subclass markers with their value.
std::vector<std::string> dumpNames(const std::vector<std::string>& lines) {
  // One name per line, in the order of the dump, so the result can be compared by position and by
  // count.
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    // The name starts behind the first space. In a line without a space, find returns npos and
    // adding 1 wraps to 0, so the name starts at the beginning of the line.
    const size_t start = line.find(' ') + 1;
    // Cuts at the next '=': "WriteDbHandle Scale=0x1F code=-1" gives "Scale". Without a '=' the
    // length is larger than the rest of the line, and substr then takes that rest.
    std::string name = line.substr(start, line.find('=', start) - start);
    // rfind with position 0 is a prefix test. Both levels write a marker under the same property
    // name, so a marker line is cut at the next space instead and keeps its value, which tells the
    // levels apart.
    if (line.rfind("WriteSubclassMarker", 0) == 0)
      name = line.substr(start, line.find(' ', start) - start);
    names.push_back(name);
  }
  return names;
}

// The base class supplies db with its scales and owner, an object that is no SCALE. GoogleTest
// constructs the fixture anew for each test, so a scale added or erased in one test does not reach
// the next.
class ContextData : public ::testing::Test, protected qvtest::ScaledDrawing {};

// These defaults are relied on further down: a DXF read that meets no version group is expected to
// leave 3, and a read from a file filer to leave the in-memory flag true.
TEST_F(ContextData, ANewRecordHasVersionThreeAndNoScale) {
  QVDbAnnotScaleObjectContextData data;
  EXPECT_EQ(implOf(data)->m_version, 3);
  EXPECT_FALSE(data.isDefaultContextData());
  EXPECT_EQ(data.context(), nullptr);
  EXPECT_TRUE(data.scaleId().isNull());
  EXPECT_TRUE(implOf(data)->m_inMemory);
}

// Filers other than the file filers carry the in-memory flag between the
// default flag and the scale.
TEST_F(ContextData, TheCommonFieldsByFilerType) {
  const struct {
    QVDB::FilerType type;
    // The items expected from the writer, in order. The id and bag filers differ from the file
    // filer by the second Bool alone.
    std::vector<std::string> lines;
  } cases[] = {
      {QVDB::kFileFiler, {"Int16 3", "Bool 1", "HardPointerId " + hex(qvtest::scaleNamed(db, L"1:2"))}},
      {QVDB::kIdFiler, {"Int16 3", "Bool 1", "Bool 0", "HardPointerId " + hex(qvtest::scaleNamed(db, L"1:2"))}},
      {QVDB::kBagFiler, {"Int16 3", "Bool 1", "Bool 0", "HardPointerId " + hex(qvtest::scaleNamed(db, L"1:2"))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    QVDbAnnotScaleObjectContextData written;
    written.setContext(*qvtest::scaleContext(db, L"1:2"));
    written.setIsDefault(true);
    // A new record has this flag set. Clearing it makes the written value differ from the default
    // of the record read below, so the read shows whether the flag came from the filer or was left
    // alone.
    implOf(written)->m_inMemory = false;
    EXPECT_EQ(qvtest::contextLines(written, c.type), c.lines);

    RecordingDwgFiler out(c.type);
    written.dwgOutFields(&out);
    // The items are replayed under the type they were written with, because the type decides
    // whether a second Bool stands before the scale id.
    RecordingDwgFiler in(out.items(), c.type);
    QVDbAnnotScaleObjectContextData read;
    ASSERT_EQ(read.dwgInFields(&in), QVDB::eOk);
    // Nothing left over means that the reader took exactly the items the writer made, in
    // particular the additional flag.
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(read.scaleId(), qvtest::scaleNamed(db, L"1:2"));
    EXPECT_TRUE(read.isDefaultContextData());
    // The file filers leave the flag as it was made.
    EXPECT_EQ(implOf(read)->m_inMemory, c.type == QVDB::kFileFiler);
  }
}

// Later files carry version 4; older ones the record's, at most 3; the
// version written is kept.
TEST_F(ContextData, TheDxfVersionIsClampedAndKept) {
  // Versions 27 and 29 lie on either side of the change. A held 5 goes into file version 25 as 3,
  // a held 2 stays 2 in version 21, and in version 33 a held 1 is raised to 4, so there the held
  // value plays no part.
  const struct {
    int fileVersion;
    short held;
    short written;
  } cases[] = {{27, 3, 3}, {29, 3, 4}, {25, 1, 1}, {25, 5, 3}, {33, 1, 4}, {21, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileVersion);
    QVDbFilerController controller;
    // The filer learns its file version from the controller, so this has to be set before the
    // version is asked for or anything is written.
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.fileVersion));
    RecordingDxfFiler out;
    out.setController(&controller);
    QVDbAnnotScaleObjectContextData data;
    implOf(data)->m_version = c.held;
    // Asking for the version only computes it and the record keeps what it held. This must be
    // checked before dxfOutFields, which stores the result in the record.
    EXPECT_EQ(implOf(data)->getOutVersion(&out), c.written);
    EXPECT_EQ(implOf(data)->m_version, c.held);
    ASSERT_EQ(data.dxfOutFields(&out), QVDB::eOk);
    // The record has no scale here. Its group 340 is written all the same, with a null id, so the
    // sequence of groups does not depend on whether a scale is set.
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"100 String AcDbObjectContextData",
                                                     "70 Int16 " + std::to_string(c.written), "290 Bool 0",
                                                     "100 String AcDbAnnotScaleObjectContextData",
                                                     "340 ObjectId null"}));
    EXPECT_EQ(implOf(data)->m_version, c.written);
    // A DWG save afterwards writes the clamped version.
    EXPECT_EQ(qvtest::contextLines(data).front(), "Int16 " + std::to_string(c.written));
  }
}

TEST_F(ContextData, DxfLevelsAreReadBehindTheirMarkers) {
  const QVDbObjectId half = qvtest::scaleNamed(db, L"1:2");
  // Group 0 starts the next item in a DXF file and so ends the data of the record.
  const DxfItem end = DxfItem::ofText(0, L"ENDSEC");
  const struct {
    const char* name;
    // The first case puts 290 before 70, so the order within the root level is free. In the
    // second, the later 70 wins (7, then 1) and the unknown 999 is passed over. A 70 that stands
    // behind no marker is not read, and the version stays 3.
    std::vector<DxfItem> groups;
    // Missing markers are no error and leave the defaults. A group other than 340 right behind the
    // scale marker is one.
    QVDB::ErrorStatus status;
    short version;
    bool isDefault;
    // Whether the record ends up with the id of the scale 1:2. The last case offers that same id
    // under group 330, where it must not be taken for the scale.
    bool scaleRead;
  } cases[] = {
      {"both levels",
       {DxfItem::ofText(100, L"AcDbObjectContextData"), DxfItem::ofInt(290, 1, "Bool"), DxfItem::ofInt(70, 2, "Int16"),
        DxfItem::ofText(100, L"AcDbAnnotScaleObjectContextData"), DxfItem::ofId(340, half), end},
       QVDB::eOk, 2, true, true},
      {"repeated and unknown groups",
       {DxfItem::ofText(100, L"AcDbObjectContextData"), DxfItem::ofInt(70, 7, "Int16"), DxfItem::ofInt(999, 0, "Int16"),
        DxfItem::ofInt(70, 1, "Int16"), DxfItem::ofText(100, L"AcDbAnnotScaleObjectContextData"),
        DxfItem::ofId(340, half), end},
       QVDB::eOk, 1, false, true},
      {"no root marker",
       {DxfItem::ofText(100, L"AcDbAnnotScaleObjectContextData"), DxfItem::ofId(340, half), end},
       QVDB::eOk, 3, false, true},
      {"no markers", {DxfItem::ofInt(70, 2, "Int16"), end}, QVDB::eOk, 3, false, false},
      {"another group behind the scale marker",
       {DxfItem::ofText(100, L"AcDbAnnotScaleObjectContextData"), DxfItem::ofId(330, half), end},
       QVDB::eBadDxfSequence, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDxfFiler in(c.groups);
    QVDbAnnotScaleObjectContextData read;
    EXPECT_EQ(read.dxfInFields(&in), c.status);
    EXPECT_EQ(implOf(read)->m_version, c.version);
    EXPECT_EQ(read.isDefaultContextData(), c.isDefault);
    EXPECT_EQ(read.scaleId() == half, c.scaleRead);
  }
  // The group that broke the sequence is taken.
  RecordingDxfFiler in({DxfItem::ofText(100, L"AcDbAnnotScaleObjectContextData"), DxfItem::ofId(330, half), end});
  QVDbAnnotScaleObjectContextData read;
  read.dxfInFields(&in);
  // Of the three groups the marker and the 330 are consumed, which leaves the end group.
  EXPECT_EQ(in.remaining(), 1u);
}

// The test goes through the ways a record comes by its context: given by the caller, looked up
// from the scale id, not found, found later, and not to be had at all.
TEST_F(ContextData, TheContextIsFoundThroughTheScaleName) {
  QVDbAnnotationScale* half = qvtest::scaleContext(db, L"1:2");
  ASSERT_NE(half, nullptr);
  QVDbAnnotScaleObjectContextData given;
  given.setContext(*half);
  // Setting the context also sets the id of the SCALE object with the same name, which is what
  // gets saved.
  EXPECT_EQ(given.scaleId(), qvtest::scaleNamed(db, L"1:2"));
  EXPECT_EQ(given.context(), half);

  QVDbAnnotScaleObjectContextData loaded;
  // Sets the id alone, as after reading a file: there is no context yet, and context() has to find
  // one through the name of the SCALE.
  implOf(loaded)->m_scaleId = qvtest::scaleNamed(db, L"1:50");
  EXPECT_EQ(loaded.context(), qvtest::scaleContext(db, L"1:50"));
  double scale = 0.0;
  EXPECT_EQ(loaded.getScale(scale), QVDB::eOk);
  // The ratio is paper units over drawing units, here 1 / 50 = 0.02.
  EXPECT_DOUBLE_EQ(scale, 1.0 / 50);

  // A scale the collection does not know: no context, and the next call
  // looks again; the ratio is the SCALE's all the same.
  auto* foreign = new QVDbScale;
  // This SCALE is added to the database but not to the runtime collection that context() searches,
  // so its object can be opened while its name is still unknown there.
  foreign->setScaleName(L"3:7");
  foreign->setPaperUnits(3);
  foreign->setDrawingUnits(7);
  QVDbObjectId foreignId;
  db.addAcDbObject(foreignId, foreign);
  QVDbAnnotScaleObjectContextData unknown;
  implOf(unknown)->m_scaleId = foreignId;
  EXPECT_EQ(unknown.context(), nullptr);
  EXPECT_EQ(unknown.context(), nullptr);
  EXPECT_EQ(unknown.getScale(scale), QVDB::eOk);
  // 3 paper units over 7 drawing units, read from the SCALE itself, since no context exists that
  // could supply it.
  EXPECT_DOUBLE_EQ(scale, 3.0 / 7);
  EXPECT_EQ(unknown.scaleId(), foreignId);
  // The collection learns the name: the record finds it now.
  QVDbObjectContextCollection* scales = db.objectContextManager()->contextCollection(L"ACDB_ANNOTATIONSCALES");
  // Adds a runtime context made from the SCALE. The cast holds because the collection of this name
  // is the one of annotation scales.
  QVDbAddRuntimeScaleInternal<QVDbAnnotationScale>(
      foreign, static_cast<QVDbAnnotationScaleCollection*>(scales)->impl());
  // This is the same record that failed twice above and nothing on it was reset, so a failed
  // look-up must not be remembered.
  EXPECT_NE(unknown.context(), nullptr);

  // No scale, an erased one, or an object of another class.
  QVDbAnnotScaleObjectContextData none;
  // A value no scale here has, which shows that a failing getScale leaves the output argument
  // untouched.
  scale = 9.0;
  EXPECT_EQ(none.getScale(scale), QVDB::eNullObjectPointer);
  EXPECT_EQ(scale, 9.0);
  QVDbAnnotScaleObjectContextData other;
  implOf(other)->m_scaleId = owner->objectId();
  EXPECT_EQ(other.getScale(scale), QVDB::eNullObjectPointer);
  EXPECT_EQ(other.context(), nullptr);
  // Erased last, since the checks above need the SCALE alive. The record has found its context by
  // now and getScale fails nevertheless: the ratio comes from the SCALE object, not from the
  // context.
  foreign->erase(true);
  EXPECT_EQ(unknown.getScale(scale), QVDB::eNullObjectPointer);
}

TEST_F(ContextData, LoadConversionReplacesTheContext) {
  QVDbAnnotScaleObjectContextData data;
  data.setContext(*qvtest::scaleContext(db, L"1:2"));
  // The context (1:2) and the id (1:50) now disagree. The conversion on load settles this in
  // favour of the id, since the id is what the file holds.
  implOf(data)->m_scaleId = qvtest::scaleNamed(db, L"1:50");
  implOf(data)->convertOnLoad(&data, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_EQ(data.context(), qvtest::scaleContext(db, L"1:50"));
  // A scale id that is no SCALE leaves the context alone.
  implOf(data)->m_scaleId = owner->objectId();
  implOf(data)->convertOnLoad(&data, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_EQ(data.context(), qvtest::scaleContext(db, L"1:50"));
}

TEST_F(ContextData, TheDumpNamesBothLevels) {
  QVDbAnnotScaleObjectContextData data;
  data.setContext(*qvtest::scaleContext(db, L"1:1"));
  qvtest::RecordingXmlFiler whole;
  implOf(data)->WriteXmlDump(whole);
  const std::vector<std::string> names = dumpNames(whole.lines());
  const std::vector<std::string> tail = {"SubclassMarker=QvDbObjectContextData", "Version", "Default",
                                         "SubclassMarker=QvDbAnnotScaleObjectContextData", "Scale"};
  // Guards the iterator arithmetic below: stepping back five from the end of a shorter vector
  // would be undefined.
  ASSERT_GE(names.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(names.end() - 5, names.end()), tail);
  // The scale is dumped as the handle of its SCALE object and not by name, and it is the last
  // line.
  EXPECT_EQ(whole.lines().back(), "WriteDbHandle Scale=0x" + hex(qvtest::scaleNamed(db, L"1:1")) + " code=-1");

  qvtest::RecordingXmlFiler ex;
  implOf(data)->xmlOutContextDataEx(ex);
  const std::vector<std::string> exNames = dumpNames(ex.lines());
  // This variant leaves out the marker of the root level and nothing else. The last four names are
  // the tail without its first, and the total is one less than in the whole dump.
  EXPECT_EQ(std::vector<std::string>(exNames.end() - 4, exNames.end()),
            std::vector<std::string>(tail.begin() + 1, tail.end()));
  EXPECT_EQ(exNames.size(), names.size() - 1);
}

TEST_F(ContextData, TheRootClassMakesNoRecords) {
  // The root class is registered and has a descriptor, but creating through it throws. The tests
  // compare the message text, so its wording is part of what is checked.
  EXPECT_EQ(qvtest::thrownText([] { QVDbObjectContextData::desc()->create(); }),
            "QVDbObjectContextData::pseudoConstructor should be never called!");
  QVDbAnnotScaleObjectContextData data;
  EXPECT_EQ(qvtest::thrownText(
                [&] { implOf(data)->decomposeForSave(&data, QVDB::kDwg, QVDB::kDHL_1032); }),
            "The method or operation 'decomposeForSave' is not implemented.");
  // Creating through the descriptor returns a new object that the caller must delete.
  std::unique_ptr<QVRxObject> made(QVDbAnnotScaleObjectContextData::desc()->create());
  EXPECT_NE(dynamic_cast<QVDbAnnotScaleObjectContextData*>(made.get()), nullptr);
}

// Context data classes are custom classes of version 27; the root hangs
// from the root of all classes, not from the object class.
TEST_F(ContextData, TheClassesAreRegisteredAsCustomClasses) {
  const struct {
    // The class is looked up by this name, then its parent and DXF name are compared. All but the
    // last hang from the root or from the scale level directly; the multi-line attribute data
    // hangs from the text data.
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
  } cases[] = {
      {L"AcDbAnnotScaleObjectContextData", L"AcDbObjectContextData", L"ACDB_ANNOTSCALEOBJECTCONTEXTDATA_CLASS"},
      {L"AcDbFcfObjectContextData", L"AcDbAnnotScaleObjectContextData", L"ACDB_FCFOBJECTCONTEXTDATA_CLASS"},
      {L"AcDbBlkRefObjectContextData", L"AcDbAnnotScaleObjectContextData", L"ACDB_BLKREFOBJECTCONTEXTDATA_CLASS"},
      {L"AcDbLeaderObjectContextData", L"AcDbAnnotScaleObjectContextData", L"ACDB_LEADEROBJECTCONTEXTDATA_CLASS"},
      {L"AcDbMTextObjectContextData", L"AcDbAnnotScaleObjectContextData", L"ACDB_MTEXTOBJECTCONTEXTDATA_CLASS"},
      {L"AcDbTextObjectContextData", L"AcDbAnnotScaleObjectContextData", L"ACDB_TEXTOBJECTCONTEXTDATA_CLASS"},
      {L"AcDbMTextAttributeObjectContextData", L"AcDbTextObjectContextData",
       L"ACDB_MTEXTATTRIBUTEOBJECTCONTEXTDATA_CLASS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QVDB::String(c.name).c_str());
    QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(c.name));
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->myParent(), nullptr);
    EXPECT_EQ(cls->myParent()->name(), QVDB::String(c.parent));
    EXPECT_EQ(cls->dxfName(), QVDB::String(c.dxfName));
    EXPECT_EQ(cls->appName(), QVDB::String(L"ObjectDBX Classes"));
    // Starts at 9 so that the 0 expected below can only have been written by getClassVersion.
    QVDB::MaintenanceReleaseVersion maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(9);
    EXPECT_EQ(cls->getClassVersion(&maintenance), 27);
    EXPECT_EQ(maintenance, 0);
    EXPECT_EQ(cls->proxyFlags(), 1153u);
    std::unique_ptr<QVRxObject> made(cls->create());
    ASSERT_NE(made, nullptr);
    // The object must report the very descriptor it was made from. A class that lacked its own isA
    // would report its parent's here.
    EXPECT_EQ(made->isA(), cls);
  }
  QVRxClass* root = QVDbObjectContextData::desc();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->myParent(), nullptr);
  EXPECT_TRUE(root->dxfName().isEmpty());
  QVDbAnnotScaleObjectContextData data;
  // A record is not a database object, so asking it for that class gives null. Asking for its own
  // root class gives the record itself.
  EXPECT_EQ(data.queryX(QVDbObject::desc()), nullptr);
  EXPECT_EQ(data.queryX(QVDbObjectContextData::desc()), &data);
}

// The context classes are abstract but the manager; start-up registers no
// iterator of a collection.
TEST_F(ContextData, TheContextInterfacesAreAbstract) {
  const struct {
    const wchar_t* name;
    const char* thrown;
  } cases[] = {
      {L"AcDbObjectContextCollection", "QVDbObjectContextCollection::pseudoConstructor should be never called!"},
      {L"AcDbObjectContextInterface", "QVDbObjectContextInterface::pseudoConstructor should be never called!"},
  };
  for (const auto& c : cases) {
    QVRxClass* cls = QVDbCoreModule::classMapDesc(QVDB::String(c.name));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), nullptr);
    EXPECT_EQ(qvtest::thrownText([&] { cls->create(); }), c.thrown);
  }
  // The static descriptor and the one found by name must be the same object, since classes are
  // compared by descriptor pointer.
  EXPECT_EQ(QVDbObjectContextInterface::desc(), QVDbCoreModule::classMapDesc(QVDB::String(L"AcDbObjectContextInterface")));
  std::unique_ptr<QVRxObject> manager(QVDbObjectContextManager::desc()->create());
  EXPECT_NE(dynamic_cast<QVDbObjectContextManager*>(manager.get()), nullptr);
  // This has to run before the iterator base is registered by hand below, or the first name would
  // be found.
  for (const wchar_t* iterator : {L"AcDbObjectContextCollectionIterator", L"QVDbAnnotationScaleCollectionIterator",
                                  L"QVDbAnnotationScaleViewCollectionIterator"})
    EXPECT_FALSE(QVDbCoreModule::isRegistered(QVDB::String(iterator))) << QVDB::String(iterator).c_str();
  // Registered by hand, the iterator base is abstract too.
  QVDbObjectContextCollectionIterator::rxInit();
  EXPECT_EQ(qvtest::thrownText([] { QVDbObjectContextCollectionIterator::desc()->create(); }),
            "QVDbObjectContextCollectionIterator::pseudoConstructor should be never called!");
  // Takes the registration back, because the class map outlives the test and a repeated run in the
  // same process would find the iterator registered above.
  QVDbObjectContextCollectionIterator::rxUninit();
}

}  // namespace
