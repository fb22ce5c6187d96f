// Dimensions of the two linear kinds: their classes, a new one's values,
// the DWG record of every version (flags byte, arrow flips, the data
// version), the DXF groups written and read (group 12, 70, 73 before 75,
// the kind's section, names the drawing lacks), the XML dump's order and the
// operations that are not implemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbRotatedDimension.h>

#include "Dimensions/DbAlignedDimensionImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/DimensionDrawing.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Half of this prints as 1.5707963267948966, the text the DXF and XML expectations below hold.
constexpr double kPi = 3.14159265358979323846;

// Gives a mutable implementation even for a const dimension, so the tests set and read fields on
// it directly.
QVDbDimensionImpl* implOf(const QVDbDimension* dimension) { return QVDbDimensionImpl::getImpl(dimension); }

// Each test gets its own drawing with one block in it. filled() sets values that mostly differ
// from the defaults and from each other, so a field that is dropped or swapped shows up in the
// DWG, DXF and XML expectations.
class DimensionFilingTest : public ::testing::Test {
 protected:
  // A rotated dimension with a value in every field.
  QVDbRotatedDimension* filled() {
    QVDbRotatedDimension* dim = drawing.addRotated();
    QVDbDimensionImpl* impl = implOf(dim);
    impl->setDefPoint(QVGePoint3d(1, 2, 0));
    // The z of 0.5 becomes the elevation of the dimension's plane: DWG files it as a double of its
    // own after the 2D point.
    dim->setTextPosition(QVGePoint3d(3, 4, 0.5));
    dim->setDimensionText(L"<> mm");
    impl->setTextRotation(0.25);
    impl->setHorizontalRotation(0.125);
    // Three different scales make their order in the record visible.
    impl->setBlockScale(1, 2, 3);
    impl->setBlockRotation(0.5);
    // Attachment point, line spacing style and line spacing factor, which DXF writes as groups 71,
    // 72 and 41.
    impl->setTextSettings(2, 2, 1.5);
    impl->setMeasurement(7.5);
    impl->setFlipArrows(true, true);
    // Only x and y are kept. The z given here is 0, yet DXF group 12 comes out as 5,6,0.5 because
    // it takes the plane's elevation from the text position.
    impl->setDimBlockPosition(QVGePoint3d(5, 6, 0));
    dim->setDimBlockId(block);
    dim->setXLine1Point(QVGePoint3d(0, 0, 0));
    dim->setXLine2Point(QVGePoint3d(3, 4, 0));
    dim->setRotation(kPi / 2);
    return dim;
  }

  // Has to be declared before block, whose initializer uses it: members are initialized in the
  // order of their declaration.
  qvtest::DimensionDrawing drawing;
  // The drawing completes the name with a number, so this first block appears as *D0 in the DXF
  // and XML output.
  QVDbObjectId block = drawing.addBlock(L"*D");
};

// --- classes and a new dimension

TEST_F(DimensionFilingTest, EachKindHasItsClassAndTypeNumber) {
  struct Row {
    QVRxClass* cls;
    unsigned short type;
    const wchar_t* name;
    const wchar_t* xmlName;
    QVRxClass* parent;
  };
  // The base class has a type number of its own, 86, and is the parent of both kinds. All three
  // share the DXF name DIMENSION, so that name alone does not tell them apart.
  const Row rows[] = {
      {QVDbDimension::desc(), 86, L"AcDbDimension", L"QvDbDimension", QVDbEntity::desc()},
      {QVDbRotatedDimension::desc(), 21, L"AcDbRotatedDimension", L"QvDbRotatedDimension", QVDbDimension::desc()},
      {QVDbAlignedDimension::desc(), 22, L"AcDbAlignedDimension", L"QvDbAlignedDimension", QVDbDimension::desc()},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.cls, nullptr);
    SCOPED_TRACE(QVDB::String(row.name).c_str());
    EXPECT_EQ(getDwgType(row.cls), row.type);
    EXPECT_EQ(row.cls->name(), row.name);
    EXPECT_EQ(row.cls->dxfName(), L"DIMENSION");
    EXPECT_EQ(row.cls->xmlName(), row.xmlName);
    EXPECT_EQ(row.cls->myParent(), row.parent);
    // Looking the class up by name has to lead to the same type number as its descriptor. The null
    // check comes first because the next line uses the result.
    ASSERT_NE(dwgClassMapDesc(QVDB::String(row.name)), nullptr);
    EXPECT_EQ(getDwgType(dwgClassMapDesc(QVDB::String(row.name))), row.type);
  }
  // The base class has a descriptor but cannot be created through it: its constructor hook throws,
  // while the two kinds below are created through theirs.
  EXPECT_EQ(qvtest::thrownText([] { QVDbDimension::pseudoConstructor(); }),
            "QVDbDimension::pseudoConstructor should be never called!");
  // create() hands back an object the caller owns, under its root type, hence the smart pointers
  // and the casts.
  std::unique_ptr<QVRxObject> rotated(QVDbRotatedDimension::desc()->create());
  std::unique_ptr<QVRxObject> aligned(QVDbAlignedDimension::desc()->create());
  ASSERT_NE(dynamic_cast<QVDbRotatedDimension*>(rotated.get()), nullptr);
  ASSERT_NE(dynamic_cast<QVDbAlignedDimension*>(aligned.get()), nullptr);
  EXPECT_EQ(implOf(static_cast<QVDbDimension*>(static_cast<QVDbEntity*>(
                       dynamic_cast<QVDbRotatedDimension*>(rotated.get()))))->getDimTypeFlag(),
            0);
  // The type flag, 0 for rotated and 1 for aligned, also forms the low bits of DXF group 70.
  EXPECT_EQ(implOf(dynamic_cast<QVDbAlignedDimension*>(aligned.get()))->getDimTypeFlag(), 1);
}

// These defaults matter to the writers as well: DXF leaves out several fields while they hold
// them.
TEST_F(DimensionFilingTest, ANewDimensionIsSingleReferencedAtTheOriginUnmeasured) {
  QVDbAlignedDimension dim;
  const QVDbDimensionImpl* impl = implOf(&dim);
  EXPECT_TRUE(impl->singleReferenced());
  EXPECT_TRUE(dim.isUsingDefaultTextPosition());
  // getMeasurement returns the stored value, and -1 means that nothing has been measured yet. It
  // has to be checked before measurement() at the end, which computes the value: 0, as all the
  // points lie at the origin.
  EXPECT_EQ(dim.getMeasurement(), -1.0);
  EXPECT_EQ(dim.normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(impl->attachPoint(), 5);
  EXPECT_EQ(impl->lineSpacingStyle(), 1);
  EXPECT_EQ(impl->lineSpacingFactor(), 1.0);
  EXPECT_EQ(dim.xLine1Point(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(dim.dimLinePoint(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(dim.oblique(), 0.0);
  EXPECT_TRUE(dim.dimBlockId().isNull());
  EXPECT_EQ(std::wstring(dim.dimensionText()), L"");
  EXPECT_TRUE(dim.isPlanar());
  // Reading the measurement computes it.
  EXPECT_EQ(dim.measurement(), 0.0);
}

// The name in each row is also what the thrown text is built from, so a row fails both when the
// call does not throw and when it names another operation.
TEST_F(DimensionFilingTest, TheOperationsThatAreNotImplementedSaySo) {
  QVDbRotatedDimension* rotated = drawing.addRotated();
  QVDbAlignedDimension* aligned = drawing.addAligned();
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"setOblique", [&] { rotated->setOblique(0.5); }},
      {"jogSymbolOn", [&] { rotated->jogSymbolOn(); }},
      {"setJogSymbolPosition", [&] { aligned->setJogSymbolPosition(QVGePoint3d()); }},
      {"QVDbRotatedDimension",
       [] { QVDbRotatedDimension dim(0.0, QVGePoint3d(), QVGePoint3d(), QVGePoint3d(), L"", QVDbObjectId()); }},
      {"elevation", [&] { aligned->elevation(); }},
      {"setArrowFirstIsFlipped", [&] { aligned->setArrowFirstIsFlipped(true); }},
      {"setTextRotation", [&] { aligned->setTextRotation(1.0); }},
      {"updateMeasurement", [&] {
         // The qualified call bypasses virtual dispatch, so the base class's own body runs even
         // though the object is an aligned dimension.
         QVDbDimensionImpl* base = implOf(aligned);
         base->QVDbDimensionImpl::updateMeasurement();
       }},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.second), qvtest::notImplementedText(c.first)) << c.first;
  // The rest of the dimension's own operations that are not implemented.
  QVDbDimension* dim = aligned;
  // A null record is enough, as the two calls that take it are expected to throw.
  QVDbDimStyleTableRecord* record = nullptr;
  const std::pair<const char*, std::function<void()>> more[] = {
      {"objectClosed", [&] { dim->objectClosed(dim->objectId()); }},
      {"inspectionFrame", [&] { dim->inspectionFrame(); }},
      {"setInspectionFrame", [&] { dim->setInspectionFrame(1); }},
      {"inspectionLabel", [&] { dim->inspectionLabel(); }},
      {"setInspectionLabel", [&] { dim->setInspectionLabel(L"A"); }},
      {"inspectionRate", [&] { dim->inspectionRate(); }},
      {"setInspectionRate", [&] { dim->setInspectionRate(L"100%"); }},
      {"centerMarkSize", [&] { dim->centerMarkSize(); }},
      {"dimExt1Linetype", [&] { dim->dimExt1Linetype(); }},
      {"setDimExt1Linetype", [&] { dim->setDimExt1Linetype(QVDbObjectId()); }},
      {"dimExt2Linetype", [&] { dim->dimExt2Linetype(); }},
      {"setDimExt2Linetype", [&] { dim->setDimExt2Linetype(QVDbObjectId()); }},
      {"dimLineLinetype", [&] { dim->dimLineLinetype(); }},
      {"setDimLineLinetype", [&] { dim->setDimLineLinetype(QVDbObjectId()); }},
      {"isHorizontalRefTextRotation", [&] { dim->isHorizontalRefTextRotation(); }},
      {"setHorizontalRefTextRotation", [&] { dim->setHorizontalRefTextRotation(true); }},
      {"setAlternatePrefix", [&] { dim->setAlternatePrefix(L"["); }},
      {"setAlternateSuffix", [&] { dim->setAlternateSuffix(L"]"); }},
      {"setAltSuppressLeadingZeros", [&] { dim->setAltSuppressLeadingZeros(true); }},
      {"setAltSuppressTrailingZeros", [&] { dim->setAltSuppressTrailingZeros(true); }},
      {"setAltSuppressZeroFeet", [&] { dim->setAltSuppressZeroFeet(true); }},
      {"setAltSuppressZeroInches", [&] { dim->setAltSuppressZeroInches(true); }},
      {"setAltToleranceSuppressLeadingZeros", [&] { dim->setAltToleranceSuppressLeadingZeros(true); }},
      {"setAltToleranceSuppressTrailingZeros", [&] { dim->setAltToleranceSuppressTrailingZeros(true); }},
      {"setAltToleranceSuppressZeroFeet", [&] { dim->setAltToleranceSuppressZeroFeet(true); }},
      {"setAltToleranceSuppressZeroInches", [&] { dim->setAltToleranceSuppressZeroInches(true); }},
      {"setSuppressAngularLeadingZeros", [&] { dim->setSuppressAngularLeadingZeros(true); }},
      {"setSuppressAngularTrailingZeros", [&] { dim->setSuppressAngularTrailingZeros(true); }},
      {"setSuppressLeadingZeros", [&] { dim->setSuppressLeadingZeros(true); }},
      {"setSuppressTrailingZeros", [&] { dim->setSuppressTrailingZeros(true); }},
      {"setSuppressZeroFeet", [&] { dim->setSuppressZeroFeet(true); }},
      {"setSuppressZeroInches", [&] { dim->setSuppressZeroInches(true); }},
      {"setToleranceSuppressLeadingZeros", [&] { dim->setToleranceSuppressLeadingZeros(true); }},
      {"setToleranceSuppressTrailingZeros", [&] { dim->setToleranceSuppressTrailingZeros(true); }},
      {"setToleranceSuppressZeroFeet", [&] { dim->setToleranceSuppressZeroFeet(true); }},
      {"setToleranceSuppressZeroInches", [&] { dim->setToleranceSuppressZeroInches(true); }},
      {"subDimensionStyle", [&] { dim->subDimensionStyle(); }},
      {"subSetDimensionStyle", [&] { dim->subSetDimensionStyle(QVDbObjectId()); }},
      {"subGetDimstyleData", [&] { dim->subGetDimstyleData(record); }},
      {"subSetDimstyleData", [&] { dim->subSetDimstyleData(record); }},
  };
  // Each row runs even after another fails, since EXPECT does not end the test; the name printed
  // with the failure tells which one it was.
  for (const auto& c : more)
    EXPECT_EQ(qvtest::thrownText(c.second), qvtest::notImplementedText(c.first)) << c.first;
  // The same operation that throws for the rotated kind works for the aligned one. The rotated
  // dimension still has its oblique angle of 0 after the throw.
  EXPECT_EQ(aligned->setOblique(0.5), QVDB::eOk);
  EXPECT_EQ(aligned->oblique(), 0.5);
  EXPECT_EQ(rotated->oblique(), 0.0);
}

// --- DWG

TEST_F(DimensionFilingTest, EveryVersionFilesTheCommonPartAndTheKindsFields) {
  QVDbRotatedDimension* dim = filled();
  // A data version other than the default 0 shows whether it was filed.
  implOf(dim)->setVersion(3);
  // Sets bit 6 of the flags byte. With bit 0 for default-placed text, bit 1 for single-referenced
  // and bit 3, the byte is 0x40 + 0x08 + 0x02 + 0x01 = 0x4B.
  implOf(dim)->setKeptDwgFlag(true);
  // The list has versions on both sides of each change in the layout: 21 and 22 for the text
  // settings, 25 and 27 for the arrow flips, 27 and 29 for the data version.
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::entityRecord(drawing, *dim, version);
    // The fields carry no tags, so the reads below have to follow the filed order and types
    // exactly. One read too many or too few shifts everything after it.
    auto fields = qvtest::kindFields(drawing, record);
    if (version >= 28) {
      EXPECT_EQ(fields->ReadInt8(), 3);
    }
    EXPECT_EQ(fields->ReadR13Extrusion(), QVGeVector3d(0, 0, 1));
    // The text position is filed as a 2D point in the plane, and its z follows as the elevation.
    EXPECT_EQ(fields->ReadPoint2d(), QVGePoint2d(3, 4));
    EXPECT_EQ(fields->ReadDouble(), 0.5);
    // Default-placed text, single-referenced, bit 3 and the kept bit 6.
    EXPECT_EQ(fields->ReadUInt8(), 0x4B);
    EXPECT_EQ(fields->ReadString(), QVDB::String(L"<> mm"));
    // The text rotation, the horizontal rotation, the three block scales and the block rotation,
    // in that order.
    EXPECT_EQ(fields->ReadDouble(), 0.25);
    EXPECT_EQ(fields->ReadDouble(), 0.125);
    EXPECT_EQ(fields->ReadDouble(), 1.0);
    EXPECT_EQ(fields->ReadDouble(), 2.0);
    EXPECT_EQ(fields->ReadDouble(), 3.0);
    EXPECT_EQ(fields->ReadDouble(), 0.5);
    // Version 21 has neither the text settings nor the measurement, so the dimension read back
    // from it is unmeasured.
    if (version >= 22) {
      EXPECT_EQ(fields->ReadInt32(), 2);
      EXPECT_EQ(fields->ReadInt32(), 2);
      EXPECT_EQ(fields->ReadDouble(), 1.5);
      EXPECT_EQ(fields->ReadDouble(), 7.5);
    }
    // Three bits: the inversion bit, then the first and the second arrow flip. DXF has the same
    // three as groups 73, 74 and 75.
    if (version >= 26) {
      EXPECT_FALSE(fields->ReadBool()) << "the inversion bit";
      EXPECT_TRUE(fields->ReadBool());
      EXPECT_TRUE(fields->ReadBool());
    }
    EXPECT_EQ(fields->ReadPoint2d(), QVGePoint2d(5, 6));
    // The style comes before the block. Both are hard pointers, and the kind's own fields start
    // after them.
    EXPECT_EQ(fields->ReadHardPointerId(), drawing.standardDimStyle);
    EXPECT_EQ(fields->ReadHardPointerId(), block);
    // The two extension line points come first and the definition point last, while DXF writes the
    // definition point first, as group 10.
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(0, 0, 0));
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(3, 4, 0));
    EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(1, 2, 0));
    // The oblique angle, then the rotation, which is the last field of the rotated kind.
    EXPECT_EQ(fields->ReadDouble(), 0.0);
    EXPECT_EQ(fields->ReadDouble(), kPi / 2);
    // Finding the sentinel right here shows that the record holds no field beyond those read
    // above.
    EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);

    auto* back = new QVDbRotatedDimension;
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    const QVDbDimensionImpl* read = implOf(back);
    // A version that does not file the data version leaves the new object's 0 in place.
    EXPECT_EQ(read->version(), version >= 28 ? 3 : 0);
    EXPECT_EQ(back->textPosition(), QVGePoint3d(3, 4, 0.5));
    EXPECT_FALSE(read->userTextPositionFlag());
    EXPECT_TRUE(read->singleReferenced());
    EXPECT_TRUE(read->keptDwgFlag());
    EXPECT_EQ(std::wstring(back->dimensionText()), L"<> mm");
    // The measurement falls back to -1, the unmeasured value, when the record has no room for it.
    EXPECT_EQ(read->getMeasurement(), version >= 22 ? 7.5 : -1.0);
    // Both flips were set before writing, so below version 26 they are lost and come back false.
    EXPECT_EQ(read->flipFirstArrow(), version >= 26);
    EXPECT_EQ(read->flipSecondArrow(), version >= 26);
    EXPECT_EQ(read->blockPosition(), QVGePoint2d(5, 6));
    EXPECT_EQ(back->dimBlockId(), block);
    EXPECT_EQ(back->dimensionStyle(), drawing.standardDimStyle);
    EXPECT_EQ(back->xLine2Point(), QVGePoint3d(3, 4, 0));
    EXPECT_EQ(back->dimLinePoint(), QVGePoint3d(1, 2, 0));
    EXPECT_EQ(back->rotation(), kPi / 2);
  }
}

// The counterpart of the 0x4B case above: with bits 0, 1 and 6 clear, bit 3 remains and the byte
// is 0x08.
TEST_F(DimensionFilingTest, AUserPlacedTextOfAnUnsharedBlockWritesOnlyBitThree) {
  QVDbAlignedDimension* dim = drawing.addAligned();
  // Bit 0 stands for default-placed text, so placing the text by the user clears the bit rather
  // than setting one.
  dim->useSetTextPosition();
  implOf(dim)->setSingleReferenced(false);
  implOf(dim)->setOblique(0.75);
  const qvtest::Record record = qvtest::entityRecord(drawing, *dim, 33);
  auto fields = qvtest::kindFields(drawing, record);
  // Four reads step over the data version, the normal, the text point and the elevation to reach
  // the flags byte. The first of them is right only because version 33 files the data version.
  fields->ReadInt8();
  fields->ReadR13Extrusion();
  fields->ReadPoint2d();
  fields->ReadDouble();
  EXPECT_EQ(fields->ReadUInt8(), 0x08);
  auto* back = new QVDbAlignedDimension;
  bool whole = false;
  ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
  EXPECT_TRUE(whole);
  // Reading turns bit 0 round again: a clear bit means that the user placed the text.
  EXPECT_TRUE(implOf(back)->userTextPositionFlag());
  EXPECT_FALSE(back->isUsingDefaultTextPosition());
  EXPECT_FALSE(implOf(back)->singleReferenced());
  EXPECT_EQ(back->oblique(), 0.75);
}

// --- DXF

Lines dxfOut(qvtest::DimensionDrawing& drawing, const QVDbDimension* dim, int version, const char* from) {
  RecordingDxfFiler filer;
  // The controller carries the version to write for, which decides the groups that appear.
  filer.setController(&drawing.controller(version));
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
  // function that returns one.
  EXPECT_EQ(QVDbObjectImpl::getImpl(dim)->dxfOutFields(&filer), QVDB::eOk);
  // The lines before the given marker are dropped, so the expectations start at the dimension's
  // own subclass.
  return linesFrom(filer.lines(), from);
}

TEST_F(DimensionFilingTest, DxfWritesTheCommonGroupsThenTheKindsSections) {
  QVDbRotatedDimension* dim = filled();
  // Group 70 is 32: type 0 plus the single-referenced bit, without 128 as the text is not
  // user-placed. The rotated kind writes its points and its rotation under the aligned subclass
  // marker, and its own marker closes the list with nothing after it. Group 52 is missing because
  // the oblique angle is 0.
  EXPECT_EQ(dxfOut(drawing, dim, 33, "100 String AcDbDimension"),
            (Lines{"100 String AcDbDimension", "280 Int8 0", "2 Name *D0", "10 Point3d 1,2,0", "11 Point3d 3,4,0.5",
                   "12 Point3d 5,6,0.5", "70 Int16 32", "1 String <> mm", "71 Int16 2", "72 Int16 2",
                   "41 Double 1.5", "42 Double 7.5", "73 Int16 0", "74 Int16 1", "75 Int16 1", "54 Angle 0.5",
                   "51 Angle 0.125", "53 Angle 0.25", "3 String Standard", "100 String AcDbAlignedDimension",
                   "13 Point3d 0,0,0", "14 Point3d 3,4,0", "50 Angle 1.5707963267948966",
                   "100 String AcDbRotatedDimension"}));
  // Defaults, an empty text, no block and no block position are left out;
  // AC1018 has no arrow flips, AC1014 no text settings.
  QVDbRotatedDimension* plain = drawing.addRotated();
  // Shared by both versions below. Group 50 is missing because the rotation is 0.
  const Lines tail = {"3 String Standard", "100 String AcDbAlignedDimension", "13 Point3d 0,0,0",
                      "14 Point3d 0,0,0", "100 String AcDbRotatedDimension"};
  // Takes the head by value, so the tail can be appended without touching the caller's list.
  auto with = [&](Lines head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Not all defaults are left out: the attachment point 5 and the measurement -1 are written,
  // while line spacing style 1 and factor 1.0 are not.
  EXPECT_EQ(dxfOut(drawing, plain, 25, "100 String AcDbDimension"),
            with({"100 String AcDbDimension", "10 Point3d 0,0,0", "11 Point3d 0,0,0", "70 Int16 32", "71 Int16 5",
                  "42 Double -1"}));
  // With this bit gone, group 70 would be 0 for the rotated kind, and the group disappears from
  // the next output.
  implOf(plain)->setSingleReferenced(false);
  EXPECT_EQ(dxfOut(drawing, plain, 21, "100 String AcDbDimension"),
            with({"100 String AcDbDimension", "10 Point3d 0,0,0", "11 Point3d 0,0,0"}));
  // The aligned kind always writes its type in group 70.
  QVDbAlignedDimension* aligned = drawing.addAligned();
  // Clears bit 32, so that only the type, 1, is left in group 70.
  implOf(aligned)->setSingleReferenced(false);
  const Lines lines = dxfOut(drawing, aligned, 21, "100 String AcDbDimension");
  // Guards the index below: the marker, group 10 and group 11 come first, which puts group 70 at
  // index 3.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "70 Int16 1");
  // Unlike the rotated kind, the aligned one adds no second subclass marker after its points.
  EXPECT_EQ(lines.back(), "14 Point3d 0,0,0");
}

TEST_F(DimensionFilingTest, DxfReadsTheCommonGroupsAndTheKindsSection) {
  // The groups below name this style BOXED, so finding it also shows that the lookup ignores case.
  const QVDbObjectId boxed = drawing.addDimStyle(L"Boxed");
  const auto common = [&](std::vector<DxfItem> kind) {
    // Group 70 holds 128 for user-placed text and 1 for the type, but not 32. Group 52 comes here
    // with 0.5 and again in the kind's section with 0.25, and the latter is the value expected in
    // the end.
    std::vector<DxfItem> items = {DxfItem::ofText(100, QVDB::String(L"AcDbDimension")),
                                  DxfItem::ofText(2, L"*D0"),
                                  dxfTriple(10, "Point3d", 1, 2, 0),
                                  dxfTriple(11, "Point3d", 3, 4, 0.5),
                                  dxfTriple(12, "Point3d", 5, 6, 0.5),
                                  DxfItem::ofInt(70, 128 + 1, "Int16"),
                                  DxfItem::ofText(1, L"<>"),
                                  DxfItem::ofInt(71, 2, "Int16"),
                                  DxfItem::ofDouble(42, 7.5),
                                  DxfItem::ofInt(73, 1, "Int16"),
                                  DxfItem::ofInt(75, 0, "Int16"),
                                  DxfItem::ofDouble(52, 0.5),
                                  DxfItem::ofText(3, L"BOXED")};
    items.insert(items.end(), kind.begin(), kind.end());
    return items;
  };
  // Both kinds get the same section. The aligned one has no rotation, so for it group 50 has to be
  // read past without stopping the reading of the oblique angle that follows.
  const std::vector<DxfItem> kind = {DxfItem::ofText(100, QVDB::String(L"AcDbAlignedDimension")),
                                     dxfTriple(13, "Point3d", 0, 0, 0), dxfTriple(14, "Point3d", 3, 4, 0),
                                     DxfItem::ofDouble(50, kPi / 2), DxfItem::ofDouble(52, 0.25)};
  for (bool rotated : {false, true}) {
    SCOPED_TRACE(rotated ? "rotated" : "aligned");
    // Reading uses up the items, so each pass needs a filer of its own.
    RecordingDxfFiler filer(common(kind));
    filer.setController(&drawing.controller(33));
    // One branch is cast to the common base because the conditional operator cannot find a common
    // type for pointers to two different derived classes.
    QVDbDimension* dim = rotated ? static_cast<QVDbDimension*>(drawing.addRotated()) : drawing.addAligned();
    ASSERT_EQ(QVDbObjectImpl::getImpl(dim)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_EQ(filer.remaining(), 0u);
    const QVDbDimensionImpl* impl = implOf(dim);
    EXPECT_EQ(dim->dimBlockId(), block);
    EXPECT_EQ(dim->dimensionStyle(), boxed);
    EXPECT_EQ(impl->defPoint(), QVGePoint3d(1, 2, 0));
    EXPECT_EQ(dim->textPosition(), QVGePoint3d(3, 4, 0.5));
    // The z of group 12 is dropped, as the block position is a 2D point in the plane.
    EXPECT_EQ(impl->blockPosition(), QVGePoint2d(5, 6));
    EXPECT_TRUE(impl->userTextPositionFlag());
    EXPECT_FALSE(impl->singleReferenced()) << "group 70 lacks bit 32";
    EXPECT_EQ(impl->getMeasurement(), 7.5);
    EXPECT_FALSE(impl->flipFirstArrow());
    // Group 73 inverts what group 75 says: 73 is 1 and 75 is 0, so the second flip comes out true.
    // Group 74 is absent, and the first flip stays false.
    EXPECT_TRUE(impl->flipSecondArrow()) << "73 came before 75";
    EXPECT_EQ(impl->oblique(), 0.25);
    if (rotated)
      EXPECT_EQ(static_cast<QVDbRotatedDimension*>(dim)->rotation(), kPi / 2);
    else
      EXPECT_EQ(static_cast<QVDbAlignedDimension*>(dim)->xLine2Point(), QVGePoint3d(3, 4, 0));
  }
  // 73 after 75 changes nothing; without group 12 the block sits at the
  // plane's origin.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbDimension")), DxfItem::ofInt(75, 1, "Int16"),
                           DxfItem::ofInt(73, 1, "Int16"), DxfItem::ofInt(70, 32, "Int16")});
  filer.setController(&drawing.controller(33));
  QVDbAlignedDimension* dim = drawing.addAligned();
  ASSERT_EQ(QVDbObjectImpl::getImpl(dim)->dxfInFields(&filer), QVDB::eOk);
  // Here 75 gave true before 73 was read. The inversion applies while 75 is being read and not
  // afterwards, so the flip stays true.
  EXPECT_TRUE(implOf(dim)->flipSecondArrow());
  EXPECT_TRUE(implOf(dim)->singleReferenced());
  EXPECT_EQ(implOf(dim)->blockPosition(), QVGePoint2d(0, 0));
}

TEST_F(DimensionFilingTest, NamesTheDrawingLacksKeepANullBlockAndTheStandardStyle) {
  // Lines logged by earlier tests could otherwise satisfy the checks for the two messages below.
  qvtest::clearLoggedLines();
  const QVDbObjectId boxed = drawing.addDimStyle(L"Boxed");
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbDimension")), DxfItem::ofText(2, L"*D77"),
                           DxfItem::ofText(3, L"Missing"), dxfTriple(10, "Point3d", 1, 2, 0)});
  filer.setController(&drawing.controller(33));
  QVDbAlignedDimension* dim = drawing.addAligned();
  // The dimension starts with a real block and a style other than Standard, so the null id and the
  // Standard style found afterwards have to come from the reading.
  dim->setDimBlockId(block);
  dim->setDimensionStyle(boxed);
  ASSERT_EQ(QVDbObjectImpl::getImpl(dim)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_TRUE(dim->dimBlockId().isNull());
  EXPECT_EQ(dim->dimensionStyle(), drawing.standardDimStyle);
  EXPECT_EQ(implOf(dim)->defPoint(), QVGePoint3d(1, 2, 0)) << "the reading went on";
  // A missing name is reported in the log and not through the status, which stays eOk.
  EXPECT_TRUE(qvtest::logged("core", "\"*D77\", which the drawing lacks"));
  EXPECT_TRUE(qvtest::logged("core", "\"Missing\", which the drawing lacks"));
  // Written back, the null block gives no group 2.
  const Lines lines = dxfOut(drawing, dim, 33, "100 String AcDbDimension");
  // The space after the 2 matters: codes such as 280 start with the same digit but do not match.
  for (const std::string& line : lines)
    EXPECT_NE(line.substr(0, 2), "2 ") << line;
  // Without the subclass nothing is read.
  RecordingDxfFiler other({DxfItem::ofText(100, QVDB::String(L"AcDbOther")), DxfItem::ofText(1, L"A")});
  other.setController(&drawing.controller(33));
  // Even when the expected subclass marker is not there, the status is eOk; the empty text shows
  // that the A after the other marker was not taken.
  ASSERT_EQ(QVDbObjectImpl::getImpl(dim)->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(std::wstring(dim->dimensionText()), L"");
}

// --- XML

TEST_F(DimensionFilingTest, XmlDumpWritesTheCommonPartThenTheKindsInOrder) {
  QVDbRotatedDimension* dim = filled();
  qvtest::RecordingXmlFiler filer;
  dim->WriteXmlDump(filer);
  Lines lines = linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbDimension code=100");
  // The 29 lines listed below and the two handle lines taken out before the comparison. ASSERT,
  // because the indexing that follows needs them.
  ASSERT_EQ(lines.size(), 31u);
  // The ids' handles depend on the drawing.
  EXPECT_EQ(lines[19].substr(0, 22), "WriteDbHandle DimStyle");
  EXPECT_EQ(lines[20].substr(0, 27), "WriteDbHandle BlockRecordId");
  // Removes indexes 19 and 20, the end of the range being exclusive. What is left can be compared
  // whole, order included.
  lines.erase(lines.begin() + 19, lines.begin() + 21);
  // Most fields without a DXF group carry code -1. The zero oblique angle appears once, with code
  // -1, and the definition point twice, in the common part and again in the kind's.
  EXPECT_EQ(lines, (Lines{"WriteSubclassMarker SubclassMarker=QvDbDimension code=100",
                          "WriteInt8 Version=0 code=280",
                          "WriteVector3d Normal=0,0,1 code=-1",
                          "WriteString SymbolTypeName=*D0 code=2",
                          "WritePoint3d DimLineDefPoint=1,2,0 code=10",
                          "WritePoint3d OcsDimTextMidPt=3,4,0.5 code=11",
                          "WritePoint3d DimBlockPosition=5,6,0.5 code=12",
                          "WriteBool SingleReferencedBlock=1 code=-1",
                          "WriteBool XOrd=0 code=-1",
                          "WriteBool UserDefinedTextPosition=0 code=-1",
                          "WriteUInt8 DimTypeFlag=0 code=-1",
                          "WriteString DimText=<> mm code=1",
                          "WriteInt16 AttachPoint=2 code=71",
                          "WriteInt16 LinespacingStyle=2 code=72",
                          "WriteDouble LinespacingFactor=1.5 code=41",
                          "WriteDouble Measurement=7.5 code=42",
                          "WriteBool FlipArrow1=1 code=-1",
                          "WriteBool FlipArrow2=1 code=-1",
                          "WritePoint2d DimCloneInsPt=5,6 code=-1",
                          "WriteDouble OverallRotation=0.5 code=54",
                          "WriteDouble UcsXAngle=0.125 code=51",
                          "WriteDouble TextRot=0.25 code=53",
                          "WriteString DimStyleName=Standard code=3",
                          "WriteSubclassMarker SubclassMarker=QvDbRotatedDimension code=100",
                          "WritePoint3d DefPoint1=0,0,0 code=-1",
                          "WritePoint3d DefPoint2=3,4,0 code=-1",
                          "WritePoint3d DimLineDefPt=1,2,0 code=-1",
                          "WriteDouble Oblique=0 code=-1",
                          "WriteDouble RotAngle=1.5707963267948966 code=-1"}));

  // A plane other than the world's writes both normals; a null block no
  // name, but its id; no block position, only the plane's.
  QVDbAlignedDimension* aligned = drawing.addAligned();
  aligned->setNormal(QVGeVector3d(0, 1, 0));
  // An oblique angle other than 0 is written twice, with code 52 and with code -1, as the checks
  // below show.
  aligned->setOblique(0.5);
  qvtest::RecordingXmlFiler other;
  aligned->WriteXmlDump(other);
  const Lines plain = linesFrom(other.lines(), "WriteSubclassMarker SubclassMarker=QvDbDimension code=100");
  // Looks only for the presence of a line; the order was settled by the full list above.
  const auto has = [&](const std::string& line) { return std::find(plain.begin(), plain.end(), line) != plain.end(); };
  EXPECT_TRUE(has("WriteVector3d Normal=0,1,0 code=-1"));
  EXPECT_TRUE(has("WriteVector3d Normal=0,1,0 code=210"));
  EXPECT_TRUE(has("WriteDouble Oblique=0.5 code=52"));
  EXPECT_TRUE(has("WriteDouble Oblique=0.5 code=-1"));
  EXPECT_TRUE(has("WritePoint2d DimCloneInsPt=0,0 code=-1"));
  EXPECT_TRUE(has("WriteUInt8 DimTypeFlag=1 code=-1"));
  EXPECT_TRUE(has("WriteDbHandle BlockRecordId=0x0 code=-1")) << "the null block's id";
  for (const std::string& line : plain) {
    EXPECT_EQ(line.find("SymbolTypeName"), std::string::npos);
    EXPECT_EQ(line.find("DimBlockPosition"), std::string::npos);
    // The equals sign keeps OcsDimTextMidPt, which is still written, from matching. The empty text
    // itself gives no line.
    EXPECT_EQ(line.find("DimText="), std::string::npos);
  }
}

}  // namespace
