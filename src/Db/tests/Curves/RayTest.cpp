// Rays: a base point and a direction kept as given, the same two fields in
// every DWG version, the DXF groups of the "AcDbRay" subclass, the XML dump,
// and the graphics interface's ray as their drawing.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbRay.h>

#include "Curves/DbRayImpl.h"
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

class RayTest : public ::testing::Test {
 protected:
  QVDbRay* add() {
    auto* ray = new QVDbRay;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, ray, drawing.modelSpace), QVDB::eOk);
    return ray;
  }
  qvtest::EntityDrawing drawing;
};

TEST_F(RayTest, ANewRayStartsAtTheOriginAlongX) {
  QVDbRay ray;
  EXPECT_EQ(ray.basePoint(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(ray.unitDir(), QVGeVector3d(1, 0, 0));
  const QVRxClass* cls = QVDbRay::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbRay");
  EXPECT_EQ(cls->dxfName(), L"RAY");
  EXPECT_EQ(getDwgType(const_cast<QVRxClass*>(cls)), 40);
  EXPECT_EQ(ray.isA(), cls);
  EXPECT_EQ(ray.queryX(cls), &ray);
}

TEST_F(RayTest, TheDirectionIsKeptAsGivenAndDrawnSo) {
  QVDbRay* ray = add();
  ray->setBasePoint(QVGePoint3d(1, 2, 3));
  ray->setUnitDir(QVGeVector3d(0, 2, 0));
  EXPECT_EQ(ray->unitDir().y, 2.0);
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(ray->worldDraw(&recorder.world()));
  ASSERT_EQ(recorder.primitives().size(), 1u);
  const qvtest::Primitive& drawn = recorder.primitives()[0];
  EXPECT_EQ(drawn.kind, "ray");
  EXPECT_EQ(drawn.points, (std::vector<QVGePoint3d>{QVGePoint3d(1, 2, 3), QVGePoint3d(1, 4, 3)}));
  // Both DWG fields and DXF group 11 carry the direction as it is.
  const qvtest::Record record = qvtest::entityRecord(drawing, *ray, 33);
  auto fields = qvtest::kindFields(drawing, record);
  EXPECT_EQ(fields->ReadPoint3d(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(fields->ReadVector3d().y, 2.0);
  EXPECT_EQ(fields->ReadInt32(), qvtest::kRecordSentinel);
  RecordingDxfFiler filer;
  filer.setController(&drawing.controller(33));
  ASSERT_EQ(QVDbRayImpl::getImpl(ray)->dxfOutFields(&filer), QVDB::eOk);
  EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbRay"),
            (Lines{"100 String AcDbRay", "10 Point3d 1,2,3", "11 Vector3d 0,2,0 p16"}));
}

TEST_F(RayTest, AClosednessOrEndOfARayIsNotImplemented) {
  QVDbRay ray;
  QVGePoint3d point;
  EXPECT_EQ(qvtest::thrownText([&] { ray.isClosed(); }), qvtest::notImplementedText("getStartPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { ray.getStartPoint(point); }), qvtest::notImplementedText("getStartPoint"));
  EXPECT_EQ(qvtest::thrownText([&] { ray.getEndPoint(point); }), qvtest::notImplementedText("getEndPoint"));
  EXPECT_FALSE(ray.isPeriodic());
}

TEST_F(RayTest, ARecordWithOnlyTheBasePointKeepsTheDirection) {
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbRay")), dxfTriple(10, "Point3d", 5, 6, 7)});
  filer.setController(&drawing.controller(33));
  QVDbRay ray;
  ASSERT_EQ(QVDbRayImpl::getImpl(&ray)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(ray.basePoint(), QVGePoint3d(5, 6, 7));
  EXPECT_EQ(ray.unitDir(), QVGeVector3d(1, 0, 0));
}

TEST_F(RayTest, XmlDumpNamesThePointAndTheDirection) {
  QVDbRay* ray = add();
  ray->setBasePoint(QVGePoint3d(1, 2, 3));
  qvtest::RecordingXmlFiler filer;
  ray->WriteXmlDump(filer);
  EXPECT_EQ(linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbRay code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbRay code=100", "WritePoint3d Point=1,2,3 code=10",
                   "WriteVector3d UnitVec=1,0,0 code=11"}));
}

}  // namespace
