// Shapes: name and number exclude each other (the later of DXF groups 2 and
// 70 wins), the DWG record with its R13 normal, the DXF groups (a shape
// known only by its number keeps it in group 70 and is written too), the
// world position through the normal's plane, and the XML dump.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbShape.h>

#include "Hatch/DbShapeImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so no shape, style or number carries over from
// one test to the next. The tests set up state through impl() and mostly check it through the
// public QVDbShape methods.
class ShapeTest : public ::testing::Test {
 protected:
  // The check on addAcDbObject is an EXPECT, so a failed add is reported but the pointer is still
  // returned and the test runs on.
  QVDbShape* add() {
    auto* shape = new QVDbShape;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, shape, drawing.modelSpace), QVDB::eOk);
    return shape;
  }
  // Gives the tests the implementation object, whose fields, such as m_position and m_size, they
  // write directly. The public setSize() throws, so a size can't be set through it.
  QVDbShapeImpl* impl(QVDbShape* shape) { return QVDbShapeImpl::getImpl(shape); }
  qvtest::EntityDrawing drawing;
};

TEST_F(ShapeTest, NameAndNumberExcludeEachOther) {
  QVDbShape* shape = add();
  EXPECT_EQ(shape->name(), nullptr);
  EXPECT_EQ(shape->size(), 1.0);
  EXPECT_EQ(shape->widthFactor(), 1.0);
  EXPECT_EQ(impl(shape)->setShapeNumber(7), QVDB::eOk);
  EXPECT_EQ(shape->shapeNumber(), 7);
  // No shape font is read, so a name finds no number.
  EXPECT_EQ(impl(shape)->setName(QVDB::String(L"BOX")), QVDB::eRecordNotInTable);
  // The error status doesn't mean that nothing changed: setName() still stores the name and resets
  // the number from 7 to 0. A caller that takes eRecordNotInTable for a rejected call would lose
  // the number unawares.
  EXPECT_EQ(shape->shapeNumber(), 0);
  EXPECT_EQ(std::wstring(shape->name()), L"BOX");
  // The other direction: setting number 3 drops the stored name, so name() is a null pointer again
  // and not an empty string.
  impl(shape)->setShapeNumber(3);
  EXPECT_EQ(shape->name(), nullptr);
  // Both calls throw instead of returning a status. The thrown text carries the method's name,
  // which ties each exception to its own call.
  EXPECT_EQ(qvtest::thrownText([&] { shape->setSize(2); }), qvtest::notImplementedText("setSize"));
  EXPECT_EQ(qvtest::thrownText([&] { shape->isPlanar(); }), qvtest::notImplementedText("isPlanar"));
  QVRxClass* cls = QVDbShape::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 33);
  EXPECT_EQ(cls->dxfName(), L"SHAPE");
  EXPECT_EQ(cls->xmlName(), L"QvDbShape");
}

TEST_F(ShapeTest, ThePositionIsCarriedThroughTheNormalsPlane) {
  QVDbShape* shape = add();
  // m_position holds coordinates in the plane of the normal, not world ones. For the normal (0, 0,
  // -1) the plane's x axis is (-1, 0, 0) and its y axis (0, 1, 0), so the stored (1, 2, 3) becomes
  // -1 in x, 2 in y and -3 in z.
  impl(shape)->m_position = QVGePoint3d(1, 2, 3);
  impl(shape)->setNormal(QVGeVector3d(0, 0, -1));
  EXPECT_EQ(shape->position(), QVGePoint3d(-1, 2, -3));
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  impl(shape)->setShapeNumber(1);
  ASSERT_EQ(impl(shape)->dxfOutFields(&filer), QVDB::eOk);
  // linesFrom() returns the lines starting with the marker itself, so groups[0] is the marker and
  // groups[1] the first group after it.
  const Lines groups = linesFrom(filer.lines(), "100 String AcDbShape");
  ASSERT_GE(groups.size(), 2u);
  // DXF gets the stored point, not the world position. Writing position() here would turn the
  // point over once more on reading.
  EXPECT_EQ(groups[1], "10 Point3d 1,2,3");
  qvtest::RecordingXmlFiler xml;
  shape->WriteXmlDump(xml);
  const Lines dumped = linesFrom(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbShape code=100");
  ASSERT_GE(dumped.size(), 2u);
  // The XML dump shows the stored point as well, under the name InsertionPoint.
  EXPECT_EQ(dumped[1], "WritePoint3d InsertionPoint=1,2,3 code=-1");
}

TEST_F(ShapeTest, TheDwgRecordKeepsTheNumberAndMakesTheNormalUnit) {
  // Reading divides the normal by its length and keeps its direction: (0, 3, 4) has length 5 and
  // comes back as (0, 0.6, 0.8), while (0, 0, -0.5) comes back as (0, 0, -1) with its sign.
  const struct {
    QVGeVector3d stored;
    QVGeVector3d read;
  } normals[] = {{QVGeVector3d(0, 0, 5), QVGeVector3d(0, 0, 1)},
                 {QVGeVector3d(0, 0, -0.5), QVGeVector3d(0, 0, -1)},
                 {QVGeVector3d(0, 3, 4), QVGeVector3d(0, 0.6, 0.8)}};
  const QVDbObjectId style = drawing.addStyle(L"SHAPES");
  for (const auto& n : normals) {
    QVDbShape* shape = add();
    QVDbShapeImpl* data = impl(shape);
    data->m_position = QVGePoint3d(1, 2, 3);
    // The numbers from here to the thickness all differ, so two fields swapped in the record would
    // show. They are also exact in binary, which lets the checks below compare without a
    // tolerance.
    data->m_size = 2.5;
    data->m_rotation = 0.5;
    data->m_widthFactor = 0.75;
    data->m_oblique = 0.25;
    data->setThickness(4);
    // A negative number proves that the sign survives the record.
    data->setShapeNumber(-7);
    data->m_styleId = style;
    data->setNormal(n.stored);
    for (int version : {22, 33}) {
      SCOPED_TRACE(version);
      // A new target for each version: values left over from the first pass can't make the second
      // one succeed.
      QVDbShape* back = add();
      // Starts as false, so the check below passes only if copyThroughRecord() reports a whole
      // record itself.
      bool whole = false;
      ASSERT_EQ(qvtest::copyThroughRecord(drawing, *shape, *back, version, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
      EXPECT_EQ(impl(back)->m_position, QVGePoint3d(1, 2, 3));
      EXPECT_EQ(back->size(), 2.5);
      EXPECT_EQ(back->rotation(), 0.5);
      EXPECT_EQ(back->widthFactor(), 0.75);
      EXPECT_EQ(back->oblique(), 0.25);
      EXPECT_EQ(back->thickness(), 4.0);
      EXPECT_EQ(back->shapeNumber(), -7);
      EXPECT_EQ(back->styleId(), style);
      EXPECT_EQ(back->name(), nullptr);
      EXPECT_EQ(back->normal(), n.read);
    }
  }
}

TEST_F(ShapeTest, DxfGroupsOfNamedAndNumberedShapes) {
  // A null name marks the case of a shape known by its number. The expected groups are compared as
  // a whole list, so an extra group fails too: the default width factor of 1, for instance, must
  // not add one.
  const struct {
    const char* what;
    const wchar_t* name;
    short number;
    Lines groups;
  } cases[] = {
      {"named default", L"BOX", 0, {"100 String AcDbShape", "10 Point3d 0,0,0", "40 Double 1", "2 String BOX"}},
      {"numbered", nullptr, 12, {"100 String AcDbShape", "10 Point3d 0,0,0", "40 Double 1", "70 Int16 12"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbShape* shape = add();
    if (c.name != nullptr)
      impl(shape)->setName(QVDB::String(c.name));
    else
      impl(shape)->setShapeNumber(c.number);
    RecordingDxfFiler filer;
    filer.setController(&drawing.controller(33));
    // Through the object's DXF output: a shape of a number only is written
    // too, not left out.
    ASSERT_EQ(shape->dxfOut(&filer), QVDB::eOk);
    // dxfOut() writes the whole object, so its output opens with the entity name. The other tests
    // call dxfOutFields() on the implementation.
    EXPECT_EQ(filer.lines().front(), "0 String SHAPE");
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbShape"), c.groups);
  }
  QVDbShape* shape = add();
  // A filer of the bag kind is refused with an exception, not with an error status.
  RecordingDxfFiler bag(QVDB::kBagFiler);
  bag.setController(&drawing.controller(33));
  EXPECT_EQ(qvtest::thrownText([&] { impl(shape)->dxfOutFields(&bag); }),
            qvtest::notImplementedText("dxfOutFields"));
}

TEST_F(ShapeTest, TheLaterOfNameAndNumberWinsInDxf) {
  const struct {
    const char* what;
    std::vector<DxfItem> groups;
    const wchar_t* name;
    short number;
  } cases[] = {
      {"name, then number",
       {DxfItem::ofText(2, QVDB::String(L"BOX")), DxfItem::ofInt(70, 9, "Int16")},
       nullptr,
       9},
      {"number, then name",
       {DxfItem::ofInt(70, 9, "Int16"), DxfItem::ofText(2, QVDB::String(L"BOX"))},
       L"BOX",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // These groups are the same in both cases. The colour, group 62, comes after the AcDbShape
    // marker and must still reach the entity.
    std::vector<DxfItem> items = {DxfItem::ofText(100, QVDB::String(L"AcDbShape")), dxfTriple(10, "Point3d", 1, 2, 3),
                                  DxfItem::ofDouble(40, 2.0), DxfItem::ofDouble(50, 0.5),
                                  DxfItem::ofInt(62, 4, "Int16")};
    // The two competing groups go last, in the order of the case, so the order alone decides the
    // result.
    items.insert(items.end(), c.groups.begin(), c.groups.end());
    RecordingDxfFiler filer(items);
    filer.setController(&drawing.controller(33));
    // Without this, the line logged by the first case could satisfy the log check of the second.
    qvtest::clearLoggedLines();
    QVDbShape* shape = add();
    ASSERT_EQ(impl(shape)->dxfInFields(&filer), QVDB::eOk);
    // No group may be left over, the losing one of the pair included.
    EXPECT_EQ(filer.remaining(), 0u);
    EXPECT_EQ(shape->shapeNumber(), c.number);
    if (c.name == nullptr)
      EXPECT_EQ(shape->name(), nullptr);
    else
      EXPECT_EQ(std::wstring(shape->name()), c.name);
    EXPECT_EQ(impl(shape)->m_position, QVGePoint3d(1, 2, 3));
    EXPECT_EQ(shape->size(), 2.0);
    EXPECT_EQ(shape->rotation(), 0.5);
    EXPECT_EQ(shape->colorIndex(), 4);
    // Both cases contain a name that finds no number, so both log the error, even where the number
    // 9 replaces the name afterwards. The failed name doesn't fail the read, which returns eOk
    // above.
    EXPECT_TRUE(qvtest::logged("core", "error in QVDbShape::setName, audit needed"));
  }
}

TEST_F(ShapeTest, AShapeDrawsOnlyWhatAFileStored) {
  // This shape was just created and nothing was read into it. Its world draw still answers true,
  // so no viewport draw is asked for, and it leaves no primitive behind.
  QVDbShape* shape = add();
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(shape->worldDraw(&recorder.world()));
  EXPECT_TRUE(recorder.primitives().empty());
}

}  // namespace
