// The named-colour object DBCOLOR: its registration, its DWG form per
// version through the record streams, its DXF groups and XML form, and the
// "DBColXD" extended data that carries it through files up to R2000.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbRegAppTable.h>
#include <QV/Db/ResBuf.h>

#include "support/TestColors.h"
#include "Database/DatabaseImpl.h"
#include "Entity/DbColorImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordStreams.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableDrawing.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

using qvtest::namedColor;

// Hands the stored colour back by value, so a test can compare the whole object, or take color()
// when just the packed method and value matter.
QVCmColor colorOf(const QVDbColor& object) {
  QVCmColor color;
  object.getColor(color);
  return color;
}

// The lines are copied out of the chain before relRb releases it. An object without an ACAD
// section gives no lines, which is how the tests see that the section is gone.
Lines acadData(const QVDbObject& object) {
  resbuf* chain = object.xData(L"ACAD");
  Lines lines = qvtest::describeChain(chain);
  relRb(chain);
  return lines;
}

class DbColorTest : public ::testing::Test {
 protected:
  // The object is added to the drawing's database and stays open, so the returned pointer can be
  // used for the rest of the test. A failed add is reported but does not stop the test, because
  // ASSERT cannot be used in a function that returns a value.
  QVDbColor* add(const QVCmColor& color) {
    auto* object = new QVDbColor;
    object->setColor(color);
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, object), QVDB::eOk);
    return object;
  }
  // Hands out the fixture's one controller, retargeted. A filer that was given it earlier sees the
  // version of the latest call, so ask for it again before each use.
  QVDbFilerController& controllerOf(int version) {
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    return controller;
  }
  // Resets the flag on the object's stub first, so that one test can save the same object several
  // times in a row and have each call convert it.
  void save(QVDbObject* object, int version, QVDB::SaveFileType type = QVDB::kDwg) {
    // Each save pass converts an object once.
    static_cast<QVDbStub*>(object->objectId())->SetFlags(0x20, 0);
    QVDbObjectImpl::getImpl(object)->convertOnSave(object, type, static_cast<QVDB::AcDbDwgVersion>(version));
  }
  void load(QVDbObject* object, int version) {
    QVDbObjectImpl::getImpl(object)->convertOnLoad(object, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
  }
  // Declared ahead of the controller, so it is destroyed after it; the controller holds a pointer
  // to this drawing's database.
  qvtest::TableDrawing drawing;
  QVDbFilerController controller;
};

TEST_F(DbColorTest, RegisteredByNameAsACustomClass) {
  QVRxClass* cls = QVDbColor::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbColor");
  EXPECT_EQ(cls->dxfName(), L"DBCOLOR");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->xmlName(), L"QvDbColor");
  EXPECT_EQ(cls->myParent(), QVDbObject::desc());
  QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
  // getClassVersion answers in two parts: the drawing version as its result and the maintenance
  // release through the pointer.
  EXPECT_EQ(static_cast<int>(cls->getClassVersion(&maintenance)), 23);
  EXPECT_EQ(static_cast<int>(maintenance), 14);
  EXPECT_EQ(getDwgType(cls), 0);
  // This object never enters a database, so the test has to own and delete it.
  std::unique_ptr<QVDbColor> made(QVDbColor::createObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), cls);
  EXPECT_EQ(made->queryX(cls), made.get());
  EXPECT_EQ(colorOf(*made), QVCmColor());
}

TEST_F(DbColorTest, TheColourTravelsInTheFormOfEachVersion) {
  const QVCmColor red = namedColor(0xC2FF0000u, L"RED", L"B1");
  // Written straight after the object's fields and read back after them. If dwgInFields takes more
  // or less than dwgOutFields wrote, the reader stands at the wrong place and this value does not
  // come back.
  constexpr int kSentinel = 0x2BAD;
  for (int version : {21, 23, 25, 27, 29, 33}) {
    SCOPED_TRACE(version);
    QVDbColor* written = add(red);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      // A failed ASSERT here leaves just the lambda. The test then goes on with a record that
      // lacks the sentinel.
      ASSERT_EQ(QVDbObjectImpl::getImpl(written)->dwgOutFields(&s), QVDB::eOk);
      s.WriteInt32(kSentinel);
    });
    QVDbColor read;
    auto s = qvtest::readRecord(record, controllerOf(version));
    ASSERT_EQ(QVDbObjectImpl::getImpl(&read)->dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(s->ReadInt32(), kSentinel);
    // Up to R2000 the record keeps the nearest index only.
    if (version >= 24)
      EXPECT_EQ(colorOf(read), red);
    else
      EXPECT_EQ(colorOf(read).color(), 0xC3000001u);
  }
}

TEST_F(DbColorTest, DxfGroupsFromR2004On) {
  QVDbColor* object = add(namedColor(0xC2FF0000u, L"RED", L"B1"));
  const struct {
    int version;
    Lines tail;
  } cases[] = {
      {25, {"100 String AcDbColor", "62 Int16 1", "420 Int32 16711680", "430 String B1$RED"}},
      {23, {"100 String AcDbColor"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    RecordingDxfFiler filer;
    filer.setController(&controllerOf(c.version));
    ASSERT_EQ(object->dxfOutFields(&filer), QVDB::eOk);
    Lines lines = filer.lines();
    // Drops what the base classes write ahead of the marker. If the marker is missing, the result
    // is an empty list and the comparison fails without reading past the end.
    const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbColor");
    EXPECT_EQ(Lines(marker, lines.end()), c.tail);
  }
}

TEST_F(DbColorTest, DxfReadingForcesATrueColour) {
  const struct {
    const char* label;
    std::vector<DxfItem> items;
    QVCmColor color;
  } cases[] = {
      {"true colour with its key",
       {DxfItem::ofText(100, QVDB::String(L"AcDbColor")), DxfItem::ofInt(62, 1, "Int16"), DxfItem::ofInt(420, 0xFF0000),
        DxfItem::ofText(430, QVDB::String(L"B1$RED"))},
       namedColor(0xC2FF0000u, L"RED", L"B1")},
      // The marker alone: by layer, the names as they were.
      {"marker alone", {DxfItem::ofText(100, QVDB::String(L"AcDbColor"))}, namedColor(0xC0000000u, L"OLD", L"BOOK")},
      // No marker: nothing read.
      {"no marker", {DxfItem::ofInt(62, 3, "Int16")}, namedColor(0xC3000005u, L"OLD", L"BOOK")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QVDbColor object;
    // Each case starts from index 5 with the names OLD and BOOK, so a value left untouched can be
    // told from one that was read or reset.
    object.setColor(namedColor(0xC3000005u, L"OLD", L"BOOK"));
    RecordingDxfFiler filer(c.items);
    filer.setController(&controllerOf(33));
    // Reading succeeds in all three cases: a missing marker leaves the object as it was and is not
    // an error.
    ASSERT_EQ(QVDbObjectImpl::getImpl(&object)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_EQ(colorOf(object), c.color);
  }
}

TEST_F(DbColorTest, XmlDumpsTheMarkerAndTheColour) {
  QVDbColor object;
  // The colour has no book name, so the dump below shows UNNAMED in front of the "$".
  object.setColor(namedColor(0xC2FF0000u, L"RED", nullptr));
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(&object)->WriteXmlDump(filer);
  Lines lines = filer.lines();
  const auto marker = std::find(lines.begin(), lines.end(), "WriteSubclassMarker SubclassMarker=QvDbColor code=100");
  // Has to stop the test on failure, because marker + 1 below would step past the end of the list.
  ASSERT_NE(marker, lines.end());
  EXPECT_EQ(Lines(marker + 1, lines.end()), (Lines{
                                                "child QVDbColor",
                                                "QVDbColor WriteUInt32Hex value=0xC2FF0000 code=-1 inline",
                                                "QVDbColor WriteString colorName=UNNAMED$RED code=-1 inline",
                                                "QVDbColor WriteUInt8Hex method=0xC2 code=-1 inline",
                                                "QVDbColor WriteUInt16Hex index=0x1 code=-1 inline",
                                            }));
}

TEST_F(DbColorTest, OldDwgFilesCarryTheColourAsExtendedData) {
  const QVCmColor red = namedColor(0xC2FF0000u, L"RED", L"B1");
  QVDbColor* object = add(red);
  // Group 1071 is a signed 32-bit number, so 0xC2FF0000, or 3271491584, appears as 3271491584 -
  // 4294967296 = -1023475712.
  const Lines section = {"1001 ACAD", "1000 DBColXD", "1070 1", "1071 -1023475712", "1000 B1$RED"};
  save(object, 33);
  EXPECT_TRUE(acadData(*object).empty());
  save(object, 23);
  EXPECT_EQ(acadData(*object), section);
  // A second save replaces the section; a newer one drops it.
  save(object, 21);
  EXPECT_EQ(acadData(*object), section);
  save(object, 25);
  EXPECT_TRUE(acadData(*object).empty());
  // Puts the section back first, so that the empty result after the DXF save shows a removal and
  // not just that nothing was added.
  save(object, 23);
  save(object, 23, QVDB::kDxf);
  EXPECT_TRUE(acadData(*object).empty());

  // Loading takes the colour back and removes the section, which comes
  // ahead of what the object held before.
  qvtest::ChainBuilder kept;
  kept.app(L"ACAD").text(1000, L"Other").int16(1070, 4);
  object->setXData(kept.chain());
  save(object, 23);
  EXPECT_EQ(acadData(*object), (Lines{"1001 ACAD", "1000 DBColXD", "1070 1", "1071 -1023475712", "1000 B1$RED",
                                      "1000 Other", "1070 4"}));
  // Wipes the colour, so that red after loading can only have come from the extended data.
  object->setColor(QVCmColor());
  load(object, 23);
  EXPECT_EQ(colorOf(*object), red);
  EXPECT_EQ(acadData(*object), (Lines{"1001 ACAD", "1000 Other", "1070 4"}));
}

TEST_F(DbColorTest, DamagedSectionsAreLeftAlone) {
  const struct {
    const char* label;
    // A plain function pointer: the lambdas below capture nothing and each add their groups after
    // the ACAD heading.
    void (*build)(qvtest::ChainBuilder&);
  } cases[] = {
      {"short", [](qvtest::ChainBuilder& b) { b.text(1000, L"DBColXD").int16(1070, 1); }},
      {"mistyped", [](qvtest::ChainBuilder& b) {
         // The second 1070 stands where the 1071 with the packed colour belongs.
         b.text(1000, L"DBColXD").int16(1070, 1).int16(1070, 2).text(1000, L"B$N");
       }},
      {"no method", [](qvtest::ChainBuilder& b) {
         // The types and the count are right here, but the top byte 0xC6 is not a colour method.
         // It is turned down with the same message as the other two.
         b.text(1000, L"DBColXD").int16(1070, 1).int32(1071, static_cast<int>(0xC6000000u)).text(1000, L"B$N");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QVDbColor* object = add(namedColor(0xC3000005u, L"KEEP", nullptr));
    qvtest::ChainBuilder builder;
    builder.app(L"ACAD");
    c.build(builder);
    object->setXData(builder.chain());
    const Lines before = acadData(*object);
    // Clears what earlier cases logged; otherwise their message would satisfy the check at the end
    // of this one.
    qvtest::clearLoggedLines();
    load(object, 23);
    EXPECT_EQ(colorOf(*object), namedColor(0xC3000005u, L"KEEP", nullptr));
    // A section that cannot be read stays on the object, unlike a good one, which loading removes.
    EXPECT_EQ(acadData(*object), before);
    EXPECT_TRUE(qvtest::logged("core", "is short or of the wrong types"));
  }
  // A key without "$" keeps the names.
  QVDbColor* object = add(namedColor(0xC3000005u, L"KEEP", nullptr));
  qvtest::ChainBuilder builder;
  builder.app(L"ACAD").text(1000, L"DBColXD").int16(1070, 1).int32(1071, static_cast<int>(0xC2FF0000u)).text(1000, L"");
  object->setXData(builder.chain());
  load(object, 23);
  // The packed colour is taken even though the key gives no names, so the two parts are restored
  // independently.
  EXPECT_EQ(colorOf(*object), namedColor(0xC2FF0000u, L"KEEP", nullptr));
}

}  // namespace
