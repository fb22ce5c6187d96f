// The common head of every object's DWG, DXF and XML record.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbObject.h>

#include "Objects/DbObjectImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <QvRecordingXmlFiler.h>
#include <QvXmlFiles.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TestObject;

// Turns a throwing call into a text that can be compared. The fixed answer for no exception makes
// a missing throw show up as a plain mismatch. Exceptions not derived from std::exception pass
// through.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Upper-case hexadecimal without prefix or leading zeros, the form in which the recording filers
// print handles: 31 gives 1F. A 64-bit value has at most 16 digits, so 24 bytes hold it with its
// terminator.
std::string hex(std::uint64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
  return buffer;
}

// An object of a database with an owner, a live and an erased reactor, an
// extension dictionary and the data-storage mark.
class CommonHead : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    owner = add();
    liveReactor = add();
    erasedReactor = add();
    // Keeps the object bound to its stub when it is erased. Without this the erase would detach it
    // for good, and it could not serve below as a reactor that is erased but still has an id.
    erasedReactor->m_erasePermanently = false;
    erasedReactor->erase(true);
    dictionary = add();
    object = add(owner->objectId());
    object->addPersistentReactor(liveReactor->objectId());
    // Added second, so the reactor array holds the live one at index 0 and the erased one at index
    // 1. File output is expected to drop the second, copy output to keep both.
    object->addPersistentReactor(erasedReactor->objectId());
    // The dictionary was added before object existed, so its owner has to be set afterwards. The
    // structured XML dump shows this owner in the dictionary's own element.
    dictionary->setOwnerId(object->objectId());
    QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
    impl->setExtensionDictionaryId(dictionary->objectId());
    impl->setFlag(QVDbObjectImpl::kHasDsData, true);
  }

  // The database takes the object over, so no test deletes the result. A failed add is recorded
  // but does not end the test, since an ASSERT cannot be used in a function that returns a value.
  TestObject* add(const QVDbObjectId& ownerId = QVDbObjectId()) {
    auto* o = new TestObject;
    QVDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, o, ownerId), QVDB::eOk);
    return o;
  }
  static std::string handleOf(const QVDbObject* o) { return hex(o->GetDbHandle()); }

  QVDbDatabase db{false, false};
  TestObject* owner = nullptr;
  TestObject* liveReactor = nullptr;
  TestObject* erasedReactor = nullptr;
  TestObject* dictionary = nullptr;
  TestObject* object = nullptr;
};

TEST_F(CommonHead, DwgHeadPerVersionWritesAndReadsBack) {
  // One DWG version, with or without a dictionary, and the items expected after the part that is
  // the same in every case.
  struct Case {
    int version;
    bool withDictionary;
    std::vector<std::string> tail;  // after the owner and the reactors
  };
  const std::string xd = handleOf(dictionary);
  // In the cases below 24 the dictionary id is written even when it is null. From 24 on a Bool
  // goes first, 1 for no dictionary, and the id follows only after a 0. From 30 on one more Bool
  // carries the data-storage mark. So 30 with a dictionary ends in 0, the id and 1, while 31
  // without one ends in 1 and 1.
  const std::vector<Case> cases = {
      {21, true, {"HardOwnershipId " + xd}},
      {23, true, {"HardOwnershipId " + xd}},
      {23, false, {"HardOwnershipId null"}},
      {24, true, {"Bool 0", "HardOwnershipId " + xd}},
      {24, false, {"Bool 1"}},
      {25, true, {"Bool 0", "HardOwnershipId " + xd}},
      {27, false, {"Bool 1"}},
      {29, true, {"Bool 0", "HardOwnershipId " + xd}},
      {30, true, {"Bool 0", "HardOwnershipId " + xd, "Bool 1"}},
      {31, false, {"Bool 1", "Bool 1"}},
      {33, true, {"Bool 0", "HardOwnershipId " + xd, "Bool 1"}},
  };
  for (const Case& c : cases) {
    // One object serves all cases, so the dictionary is set or cleared anew for each of them.
    QVDbObjectImpl::getImpl(object)->setExtensionDictionaryId(c.withDictionary ? dictionary->objectId()
                                                                               : QVDbObjectId());
    QVDbFilerController controller;
    controller.SetDatabase(&db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    RecordingDwgFiler writer;
    writer.setController(&controller);
    EXPECT_EQ(object->dwgOutFields(&writer), QVDB::eOk);
    // The count is 1 although the object has two reactors: a file leaves the erased one out of the
    // count as well as out of the ids, and the two have to agree for the reader.
    std::vector<std::string> expected = {"SoftPointerId " + handleOf(owner), "Int32 1",
                                         "SoftPointerId " + handleOf(liveReactor)};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(writer.lines(), expected) << "version " << c.version;

    // Read into an empty object bound to a stub, as the DWG reader does.
    auto* loaded = new TestObject;
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, loaded), QVDB::eOk);
    // Cleared so that a mark found after the read can come only from the data.
    QVDbObjectImpl::getImpl(loaded)->setFlag(QVDbObjectImpl::kHasDsData, false);
    // The recorded items are played back under the same controller. The version decides how many
    // items the head has, so another version would leave items over or run out of them.
    RecordingDwgFiler reader(writer.items());
    reader.setController(&controller);
    EXPECT_EQ(loaded->dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u) << "version " << c.version;
    EXPECT_EQ(loaded->ownerId(), owner->objectId());
    ASSERT_EQ(loaded->reactors().size(), 1u);
    EXPECT_EQ(loaded->reactors()[0], liveReactor->objectId());
    EXPECT_EQ(loaded->extensionDictionary(), c.withDictionary ? dictionary->objectId() : QVDbObjectId());
    // The cases below 30 do not store the mark, so it is lost on the way although the source
    // object has it.
    EXPECT_EQ(QVDbObjectImpl::getImpl(loaded)->flag(QVDbObjectImpl::kHasDsData), c.version >= 30);
  }
}

TEST_F(CommonHead, AnObjectWithoutIdReadsNoDictionaryAndWritesNoOwner) {
  TestObject loose;
  RecordingDwgFiler writer;
  loose.dwgOutFields(&writer);
  // No controller is set, and the four items have the form of the versions from 30 on: no owner,
  // no reactors, no dictionary, no data-storage mark.
  EXPECT_EQ(writer.lines(), (std::vector<std::string>{"SoftPointerId null", "Int32 0", "Bool 1", "Bool 0"}));

  // A complete head with an owner and a dictionary. It has to be consumed to the last item even
  // where the object cannot keep a value, or whatever reads on would start at the wrong item.
  RecordingDwgFiler reader({DwgItem::ofId(DwgItem::SoftPointerId, owner->objectId()),
                            DwgItem::ofInt(DwgItem::Int32, 0), DwgItem::ofInt(DwgItem::Bool, 0),
                            DwgItem::ofId(DwgItem::HardOwnershipId, dictionary->objectId()),
                            DwgItem::ofInt(DwgItem::Bool, 1)});
  EXPECT_EQ(loose.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_TRUE(QVDbObjectImpl::getImpl(&loose)->objectId().isNull());
  // The owner belongs to the stub, which this object lacks, so the id that was read is dropped
  // without an error. The data-storage mark is a flag of the object itself and is kept.
  EXPECT_TRUE(loose.ownerId().isNull());
  EXPECT_TRUE(QVDbObjectImpl::getImpl(&loose)->flag(QVDbObjectImpl::kHasDsData));
}

TEST_F(CommonHead, CopyUndoAndWblockFilersCannotReadTheHead) {
  for (QVDB::FilerType type : {QVDB::kCopyFiler, QVDB::kUndoFiler, QVDB::kWblockCloneFiler}) {
    // The reader holds no items, so the refusal has to come from the filer type and not from the
    // data.
    RecordingDwgFiler reader(type);
    EXPECT_EQ(thrownText([&] { object->dwgInFields(&reader); }),
              "The method or operation 'dwgInFields' is not implemented.");
  }
  RecordingDwgFiler copy(QVDB::kCopyFiler);
  object->dwgOutFields(&copy);
  // Item 0 is the owner, which puts the reactor count at index 1.
  EXPECT_EQ(copy.lines()[1], "Int32 2");  // every reactor, erased ones too
}

TEST_F(CommonHead, DxfGroupsOfTheHead) {
  RecordingDxfFiler file;
  EXPECT_EQ(object->dxfOutFields(&file), QVDB::eOk);
  // The order is handle, reactors, dictionary, owner. Reactors and owner share group 330, so the
  // 102 groups around the reactors are what tells them apart: a 330 outside the braces is the
  // owner.
  EXPECT_EQ(file.lines(), (std::vector<std::string>{
                              "5 Handle " + handleOf(object), "102 String {ACAD_REACTORS",
                              "330 ObjectId " + handleOf(liveReactor), "102 String }", "102 String {ACAD_XDICTIONARY",
                              "360 ObjectId " + handleOf(dictionary), "102 String }",
                              "330 ObjectId " + handleOf(owner)}));

  RecordingDxfFiler copy(QVDB::kCopyFiler);
  object->dxfOutFields(&copy);
  // Indices 0 to 2 are the handle, the opening 102 and the live reactor. At index 3 a file has the
  // closing 102 already, while a copy goes on with the erased reactor.
  EXPECT_EQ(copy.lines()[3], "330 ObjectId " + handleOf(erasedReactor));

  RecordingDxfFiler plain;
  owner->dxfOutFields(&plain);
  // Without reactors and dictionary their 102 groups are left out altogether, but the owner group
  // is written even for a null id.
  EXPECT_EQ(plain.lines(), (std::vector<std::string>{"5 Handle " + handleOf(owner), "330 ObjectId null"}));

  TestObject loose;
  RecordingDxfFiler none;
  loose.dxfOutFields(&none);
  EXPECT_TRUE(none.items().empty());
}

// Stands in the class tree below the dimension style record, because the group code of the handle
// depends on that descent.
class DimStyleLike : public TestObject {
 public:
  QVRxClass* isA() const override {
    // The lambda runs once, on the first call, and later calls return the same class. The base is
    // looked up by name first and made here only if it is not registered, so an existing
    // registration is reused.
    static QVRxClass* cls = [] {
      QVRxClass* base = dwgClassMapDesc(L"AcDbDimStyleTableRecord");
      if (base == nullptr)
        base = newQVRxClass(L"AcDbDimStyleTableRecord", QVDbObject::desc(), nullptr, 0, 0, 0, L"DIMSTYLE", L"", 0);
      return newQVRxClass(L"QvTestDimStyle", base, nullptr, 0, 0, 0, L"QVTESTDIMSTYLE", L"", 0);
    }();
    return cls;
  }
};

TEST_F(CommonHead, DimensionStylesWriteTheirHandleUnder105) {
  auto* style = new DimStyleLike;
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, style), QVDB::eOk);
  RecordingDxfFiler filer;
  style->dxfOutFields(&filer);
  ASSERT_FALSE(filer.items().empty());
  EXPECT_EQ(filer.lines()[0], "105 Handle " + handleOf(style));
}

TEST_F(CommonHead, DxfHeadIsReadUpToTheSubclassData) {
  // Puts the awkward cases into one head: in the reactor list a null id, a nested brace group, a
  // repeated id and a group 70 that does not belong there. Later a 102 group of another
  // application is opened and not closed, and the 330 after it still has to count as the owner.
  const std::vector<DxfItem> groups = {
      DxfItem::ofInt(5, 0x77, "Handle"),
      DxfItem::ofText(102, L"{ACAD_REACTORS"),
      DxfItem::ofId(330, liveReactor->objectId()),
      DxfItem::ofId(330, QVDbObjectId()),
      DxfItem::ofText(102, L"{NESTED"),
      DxfItem::ofId(330, erasedReactor->objectId()),
      DxfItem::ofText(102, L"}"),
      DxfItem::ofId(330, liveReactor->objectId()),
      DxfItem::ofInt(70, 4, "Int16"),
      DxfItem::ofText(102, L"}"),
      DxfItem::ofText(102, L"{ACAD_XDICTIONARY"),
      DxfItem::ofId(360, dictionary->objectId()),
      DxfItem::ofText(102, L"}"),
      DxfItem::ofText(102, L"{OTHER_APP"),
      DxfItem::ofInt(105, 0x5, "Handle"),
      DxfItem::ofId(330, owner->objectId()),
      DxfItem::ofText(100, L"AcDbSomething"),
  };
  auto* loaded = new TestObject;
  QVDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, loaded), QVDB::eOk);
  loaded->addPersistentReactor(owner->objectId());  // replaced by what is read
  RecordingDxfFiler reader(groups);
  EXPECT_EQ(loaded->dxfInFields(&reader), QVDB::eOk);
  // The group left over is the 100. The head stops in front of it without consuming it, so the
  // reading of the subclass data can start there.
  EXPECT_EQ(reader.remaining(), 1u);
  // Four 330 groups stand in the list. The null one and the repeated one are dropped, the one
  // inside the nested braces counts, and two remain in the order in which they first came. That
  // one of them is erased does not matter on reading.
  ASSERT_EQ(loaded->reactors().size(), 2u);
  EXPECT_EQ(loaded->reactors()[0], liveReactor->objectId());
  EXPECT_EQ(loaded->reactors()[1], erasedReactor->objectId());
  EXPECT_EQ(loaded->extensionDictionary(), dictionary->objectId());
  EXPECT_EQ(loaded->ownerId(), owner->objectId());
}

TEST_F(CommonHead, AnUnclosedControlGroupEndsWithTheSubclassData) {
  RecordingDxfFiler reader({DxfItem::ofText(102, L"{ACAD_REACTORS"), DxfItem::ofId(330, owner->objectId()),
                            DxfItem::ofText(100, L"AcDbNext"), DxfItem::ofInt(70, 1, "Int16")});
  EXPECT_EQ(object->dxfInFields(&reader), QVDB::eOk);
  // Group 100 ends the list although no closing 102 came, and it stays unread together with the 70
  // behind it.
  EXPECT_EQ(reader.remaining(), 2u);
  // The two reactors given by the fixture are replaced by what was read, not added to.
  ASSERT_EQ(object->reactors().size(), 1u);
  EXPECT_EQ(object->reactors()[0], owner->objectId());
}

TEST_F(CommonHead, AnOwnerGroupForAnObjectWithoutIdThrows) {
  TestObject loose;
  RecordingDxfFiler reader({DxfItem::ofId(330, owner->objectId())});
  // The owner is stored in the stub, so without one it cannot be set. The DWG head drops the owner
  // silently in the same situation; the DXF head throws.
  EXPECT_EQ(thrownText([&] { loose.dxfInFields(&reader); }), "eNotInDatabase");
}

TEST_F(CommonHead, WholeObjectDxfIsWrittenOncePerFilePass) {
  RecordingDxfFiler file;
  EXPECT_EQ(object->dxfOut(&file), QVDB::eOk);
  ASSERT_FALSE(file.items().empty());
  // The class's DXF name under group 0 goes ahead of the head that dxfOutFields writes.
  EXPECT_EQ(file.lines()[0], "0 String QVTESTOBJECT");
  const size_t once = file.items().size();
  // The first call left a mark on the object's stub, so this one writes nothing.
  object->dxfOut(&file);
  EXPECT_EQ(file.items().size(), once);
  // Clears bit 0x20 in the stub's flags, the mark of an object already written. The next call then
  // writes the whole object again, which doubles the number of items.
  static_cast<QVDbStub*>(object->objectId())->SetFlags(0, 0x20);
  object->dxfOut(&file);
  EXPECT_EQ(file.items().size(), 2 * once);

  RecordingDxfFiler copy(QVDB::kCopyFiler);
  object->dxfOut(&copy);
  const size_t copied = copy.items().size();
  // The mark is set at this point by the file pass above, but a copy filer does not heed it: both
  // calls write the object in full.
  object->dxfOut(&copy);
  EXPECT_EQ(copy.items().size(), 2 * copied);
}

TEST_F(CommonHead, OldDxfVersionsAreNotImplemented) {
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(16));
  RecordingDxfFiler filer(QVDB::kCopyFiler);
  filer.setController(&controller);
  EXPECT_EQ(thrownText([&] { object->dxfOut(&filer); }), "The method or operation 'dxfOut' is not implemented.");
  // The name goes out before the version is looked at, so one item stays behind in the filer when
  // the exception leaves dxfOut.
  EXPECT_EQ(filer.lines(), std::vector<std::string>{"0 String QVTESTOBJECT"});
  EXPECT_EQ(thrownText([&] { object->dxfIn(&filer); }), "The method or operation 'dxfIn' is not implemented.");

  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(17));
  // Version 17 is accepted where 16 was refused. The groups begin with the head itself: dxfIn does
  // not expect the group 0 that dxfOut writes.
  RecordingDxfFiler reader({DxfItem::ofId(330, owner->objectId())});
  reader.setController(&controller);
  EXPECT_EQ(liveReactor->dxfIn(&reader), QVDB::eOk);
  EXPECT_EQ(liveReactor->ownerId(), owner->objectId());
}

// Builds the attribute lines expected for one object: nine of them, or eight for an empty handle,
// since an object without an id gets no handle line. The prefix names the enclosing child element,
// with a space behind it, and is empty for the object dumped directly.
std::vector<std::string> commonXml(const std::string& prefix, const std::string& handle, std::uint32_t flags,
                                   const std::string& owner, unsigned reactors, bool dsData, bool noDictionary) {
  std::vector<std::string> lines;
  if (!handle.empty())
    lines.push_back(prefix + "WriteDbHandle handle=0x" + handle + " code=-1 inline");
  char flagText[16];
  std::snprintf(flagText, sizeof flagText, "0x%X", flags);
  lines.push_back(prefix + "WriteUInt32Hex objectFlags=" + flagText + " code=-1 inline");
  lines.push_back(prefix + "WriteUInt64Hex offset=0x0 code=-1 inline");
  lines.push_back(prefix + "WriteUInt64Hex objectDataSize=0x0 code=-1 inline");
  lines.push_back(prefix + "WriteUInt64Hex ownerId=0x" + owner + " code=-1 inline");
  lines.push_back(prefix + "WriteUInt32 reactorsCount=" + std::to_string(reactors) + " code=-1 inline");
  lines.push_back(prefix + "WriteBool hasDsData=" + (dsData ? "1" : "0") + " code=-1 inline");
  lines.push_back(prefix + "WriteBool hasXdata=0 code=-1 inline");
  lines.push_back(prefix + "WriteBool noXDictionary=" + (noDictionary ? "1" : "0") + " code=-1 inline");
  return lines;
}

TEST_F(CommonHead, XmlPropertiesOfAnObjectWithoutId) {
  TestObject loose;
  qvtest::RecordingXmlFiler filer;
  loose.WriteXmlDump(filer);
  EXPECT_EQ(filer.lines(), commonXml("", "", 0x25208, "0", 0, false, true));
  EXPECT_TRUE(loose.xmlDumped());
}

// The count is of the object's reactor array; only the reactors on live
// objects are written.
TEST_F(CommonHead, XmlPropertiesInBothForms) {
  qvtest::RecordingXmlFiler flat;
  object->WriteXmlDump(flat);
  // The flags are the 0x25208 of a new object plus 0x20. The reactor count is 2, though the
  // structured form below lists a single ReactorId.
  EXPECT_EQ(flat.lines(), commonXml("", handleOf(object), 0x25228, handleOf(owner), 2, true, false));

  qvtest::RecordingXmlFiler structured;
  structured.m_bStructuredForm = true;
  // The flat dump above has already marked the object as dumped, which does not keep it from being
  // dumped again.
  object->WriteXmlDump(structured);
  std::vector<std::string> expected = commonXml("", handleOf(object), 0x25228, handleOf(owner), 2, true, false);
  expected.push_back("WriteDbHandle ReactorId=0x" + handleOf(liveReactor) + " code=-1");
  expected.push_back("WriteUInt64Hex xDictId=0x" + handleOf(dictionary) + " code=-1 inline");
  // The dictionary is written in place as a child element with its full set of attributes. Its
  // owner is the object around it.
  expected.push_back("child QvTestObject");
  for (const std::string& line :
       commonXml("QvTestObject ", handleOf(dictionary), 0x25208, handleOf(object), 0, false, true))
    expected.push_back(line);
  EXPECT_EQ(structured.lines(), expected);
}

TEST_F(CommonHead, RoundTripDataIsDumpedOnlyWhenAskedFor) {
  QVDB::BinaryData data;
  for (unsigned char b : {0x01, 0xAB})
    data.push_back(b);
  object->setRoundTripData(data);
  qvtest::RecordingXmlFiler off;
  object->WriteXmlDump(off);
  // Nine lines are the bare attributes; the round-trip bytes are there but not mentioned while the
  // option is off.
  EXPECT_EQ(off.lines().size(), 9u);

  // The options outlast this call and govern later dumps too. All dumps that need them are
  // therefore made in one go and the options are turned off again before the first ASSERT, which
  // could otherwise leave the test with them still on.
  qvtest::loadOptions("<config><xmlExport writeRoundtrip=\"true\" writeDefaults=\"false\" "
                      "writeComments=\"false\"/></config>");
  qvtest::RecordingXmlFiler on;
  object->WriteXmlDump(on);
  TestObject emptyData;
  qvtest::RecordingXmlFiler none;
  emptyData.WriteXmlDump(none);
  // The name in the list is a child element that this filer turns down.
  qvtest::RecordingXmlFiler refused({L"RoundTripData"});
  object->WriteXmlDump(refused);
  qvtest::loadOptions("<config><xmlExport writeRoundtrip=\"false\" writeDefaults=\"false\" "
                      "writeComments=\"false\"/></config>");

  // The nine attributes plus three lines for the round-trip data: the child element, its version,
  // and the bytes 01 and AB as hexadecimal.
  ASSERT_EQ(on.lines().size(), 12u);
  EXPECT_EQ(on.lines()[9], "child RoundTripData");
  EXPECT_EQ(on.lines()[10], "RoundTripData WriteUInt16 ver=1 code=-1 inline");
  EXPECT_EQ(on.lines()[11], "RoundTripData WriteBytes =01AB code=-1 inline");
  EXPECT_EQ(none.lines().size(), 8u);  // no id: no handle, no round-trip data
  // The refusal is the last line, so nothing of the content is written once the child is turned
  // down.
  EXPECT_EQ(refused.lines().back(), "refused RoundTripData");
  EXPECT_TRUE(object->xmlDumped());
}

TEST_F(CommonHead, RoundTripBytesAreReplacedTakenOverAndCleared) {
  QVDB::BinaryData data;
  data.push_back(7);
  object->setRoundTripData(data);
  // Hands the object its own array. The byte has to survive, which it would not if the old content
  // were cleared before the new one is copied.
  object->setRoundTripData(object->getCombinedRoundTripData());
  EXPECT_EQ(object->getCombinedRoundTripData().size(), 1u);
  QVDB::BinaryData moved;
  moved.push_back(1);
  moved.push_back(2);
  object->setRoundTripData(std::move(moved));
  // Looking at the moved array is intended: the bytes are taken over and the source is left empty,
  // not merely in some valid state.
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(object->getCombinedRoundTripData().size(), 2u);
  const unsigned capacity = object->getCombinedRoundTripData().capacity();
  object->clearRoundTripData();
  EXPECT_EQ(object->getCombinedRoundTripData().size(), 0u);
  // Clearing drops the bytes but keeps the storage, so later data of the same size needs no new
  // memory.
  EXPECT_EQ(object->getCombinedRoundTripData().capacity(), capacity);
}

}  // namespace
