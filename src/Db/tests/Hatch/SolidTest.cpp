// 2D solids: corners by index, the trace's record under the class SOLID
// with the trace's DXF subclass, and the drawing: the face in every world
// draw, as a trace draws its band, with the box of the corners for extents,
// and the face through the viewport draw.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbSolid.h>

#include "Database/DatabaseImpl.h"
#include "Hatch/DbSolidImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Corners = std::vector<QVGePoint3d>;
using Lines = std::vector<std::string>;

// Reads the four corners in index order through the public getter. The bound is fixed at 4 because
// getPointAt() throws for index 4.
Corners cornersOf(const QVDbSolid& solid) {
  Corners corners(4);
  for (unsigned short i = 0; i < 4; ++i)
    solid.getPointAt(i, corners[i]);
  return corners;
}

// Each test works in its own new drawing. Solids are filled through setPointAt(), while the
// thickness has to go through the implementation, as the public setter throws.
class SolidTest : public ::testing::Test {
 protected:
  // The list must hold at least four corners, since it is indexed from 0 to 3 with no size check.
  // The solid joins model space first and gets its corners after that.
  QVDbSolid* add(const Corners& corners) {
    auto* solid = new QVDbSolid;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, solid, drawing.modelSpace), QVDB::eOk);
    for (unsigned short i = 0; i < 4; ++i)
      EXPECT_EQ(solid->setPointAt(i, corners[i]), QVDB::eOk);
    return solid;
  }
  qvtest::EntityDrawing drawing;
};

// The corners run in zigzag, not around the square: corner 2 lies above corner 0 and corner 3
// above corner 1. The outline is therefore walked as 0, 1, 3, 2.
const Corners kSquare = {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0)};

TEST_F(SolidTest, CornersGoByIndexAndTheRestIsNotImplemented) {
  QVDbSolid* solid = add(kSquare);
  EXPECT_EQ(cornersOf(*solid), kSquare);
  QVGePoint3d point;
  // A bad index is answered in two ways: the getter throws, while the setter returns eInvalidIndex
  // and leaves the four corners as they were.
  EXPECT_EQ(qvtest::thrownText([&] { solid->getPointAt(4, point); }), "InvalidIndex");
  EXPECT_EQ(solid->setPointAt(4, QVGePoint3d(9, 9, 9)), QVDB::eInvalidIndex);
  EXPECT_EQ(cornersOf(*solid), kSquare);
  // The lambdas hold the solid by reference and run in the loop below, while it is still in scope.
  // The names double as the expected text of each exception.
  const struct {
    const char* name;
    std::function<void()> call;
  } notImplemented[] = {
      {"elevation", [&] { solid->elevation(); }},
      {"setElevation", [&] { solid->setElevation(1); }},
      {"normal", [&] { solid->normal(); }},
      {"setNormal", [&] { solid->setNormal(QVGeVector3d()); }},
      {"thickness", [&] { solid->thickness(); }},
      {"setThickness", [&] { solid->setThickness(1); }},
  };
  for (const auto& c : notImplemented)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name)) << c.name;
  QVRxClass* cls = QVDbSolid::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 31);
  EXPECT_EQ(cls->dxfName(), L"SOLID");
  EXPECT_EQ(cls->name(), L"AcDbSolid");
  EXPECT_EQ(cls->xmlName(), L"QvDbSolid");
  // Asked for its own class, the solid answers with itself.
  EXPECT_EQ(solid->queryX(cls), solid);
  // The implementation keeps the corners in the same index order as the public methods.
  EXPECT_EQ(QVDbSolidImpl::getImpl(solid)->points()[3], kSquare[3]);
}

TEST_F(SolidTest, TheRecordIsTheTracesAndReadsBack) {
  // The x and y values are 1 to 8 without repeats, so a swapped or shifted coordinate would be
  // noticed. The points lie on one line, which doesn't matter here, as nothing is drawn. All share
  // the z of 5, which must come back too.
  const Corners stepped = {QVGePoint3d(1, 2, 5), QVGePoint3d(3, 4, 5), QVGePoint3d(5, 6, 5), QVGePoint3d(7, 8, 5)};
  QVDbSolid* solid = add(stepped);
  QVDbSolidImpl::getImpl(solid)->setThickness(1.5);
  for (int version : {22, 27, 33}) {
    SCOPED_TRACE(version);
    // The target starts out as the unit square, so corners that the read failed to set would
    // differ from the expected ones.
    QVDbSolid* back = add(kSquare);
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *solid, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(cornersOf(*back), stepped);
    EXPECT_EQ(QVDbSolidImpl::getImpl(back)->thickness(), 1.5);
  }
}

TEST_F(SolidTest, DxfCarriesTheTraceSubclassBothWays) {
  QVDbSolid* solid = add(kSquare);
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(QVDbSolidImpl::getImpl(solid)->dxfOutFields(&writer), QVDB::eOk);
  // Corners 0 to 3 go to groups 10 to 13 in index order. The whole list is compared, so nothing
  // else may follow the marker.
  EXPECT_EQ(linesFrom(writer.lines(), "100 String AcDbTrace"),
            (Lines{"100 String AcDbTrace", "10 Point3d 0,0,0", "11 Point3d 1,0,0", "12 Point3d 0,1,0",
                   "13 Point3d 1,1,0"}));

  // The unit square moved by 2 in x: each corner differs from what the target holds before the
  // read.
  RecordingDxfFiler reader({DxfItem::ofText(100, QVDB::String(L"AcDbTrace")), dxfTriple(10, "Point3d", 2, 0, 0),
                            dxfTriple(11, "Point3d", 3, 0, 0), dxfTriple(12, "Point3d", 2, 1, 0),
                            dxfTriple(13, "Point3d", 3, 1, 0)});
  reader.setController(&drawing.controller(33));
  QVDbSolid* back = add(kSquare);
  ASSERT_EQ(QVDbSolidImpl::getImpl(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(cornersOf(*back),
            (Corners{QVGePoint3d(2, 0, 0), QVGePoint3d(3, 0, 0), QVGePoint3d(2, 1, 0), QVGePoint3d(3, 1, 0)}));

  // Without the subclass the corners stay.
  RecordingDxfFiler other({DxfItem::ofText(100, QVDB::String(L"AcDbSolid")), dxfTriple(10, "Point3d", 7, 7, 7)});
  other.setController(&drawing.controller(33));
  // A subclass marker of the solid's own name is not an error: the read returns eOk but doesn't
  // take the point (7, 7, 7). Corner 0 keeps the value from the read before, so both reads must
  // use the same solid.
  ASSERT_EQ(QVDbSolidImpl::getImpl(back)->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(cornersOf(*back)[0], QVGePoint3d(2, 0, 0));

  qvtest::RecordingXmlFiler xml;
  solid->WriteXmlDump(xml);
  // The XML dump names the trace as subclass too, although the class itself has the XML name
  // QvDbSolid.
  EXPECT_FALSE(linesFrom(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbTrace code=100").empty());
}

TEST_F(SolidTest, EveryDrawDrawsTheFaceAndTheExtentsPassTheBoxToo) {
  // The face list holds, for each face, its number of corners followed by their indices: 1 + 4 = 5
  // for the square, 1 + 3 = 4 for the triangle, and 2 * (1 + 3) = 8 for the two triangles of the
  // crossing case.
  struct Case {
    const char* what;
    Corners corners;
    std::vector<QVGePoint3d> outline;
    size_t faceListSize;
    // The far corner of the extents box from the origin.
    QVGePoint3d far;
  };
  // In the triangle the fourth corner repeats the first and is dropped. In the crossing case the
  // walk 0, 1, 3, 2 gives (0,0), (1,0), (0,1), (1,1). Its second side and its closing side meet at
  // (0.5, 0.5), which joins the points as a fifth one.
  const Case cases[] = {
      {"square", kSquare, {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(0, 1, 0)}, 5, QVGePoint3d(1, 1, 0)},
      {"triangle",
       {QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0), QVGePoint3d(0, 2, 0), QVGePoint3d(0, 0, 0)},
       {QVGePoint3d(0, 0, 0), QVGePoint3d(2, 0, 0), QVGePoint3d(0, 2, 0)},
       4,
       QVGePoint3d(2, 2, 0)},
      // Sides that cross: two triangles meeting at the crossing.
      {"crossing",
       {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(0, 1, 0)},
       {QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0),
        QVGePoint3d(0.5, 0.5, 0)},
       8,
       QVGePoint3d(1, 1, 0)},
  };
  // Shared by the three draws below, which must all give the same face. The tolerance leaves room
  // for the computed crossing point, and at() throws if the face has too few points.
  const auto expectFace = [](const qvtest::Primitive& face, const Case& c) {
    EXPECT_EQ(face.kind, "shell");
    EXPECT_EQ(face.faces.size(), c.faceListSize);
    for (size_t i = 0; i < c.outline.size(); ++i)
      qvtest::expectNear(face.points.at(i), c.outline[i], 1e-12);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbSolid* solid = add(c.corners);
    // What captures world draws alone gets the face: the world draw answers
    // for itself, and no viewport draw follows.
    qvtest::Recorder world(&drawing.db);
    EXPECT_TRUE(solid->worldDraw(&world.world()));
    ASSERT_EQ(world.primitives().size(), 1u);
    expectFace(world.primitives()[0], c);
    // A second recorder keeps the viewport's primitives apart from those of the world draw, so
    // each count of one stands for one draw.
    qvtest::Recorder display(&drawing.db);
    solid->viewportDraw(&display.viewport());
    ASSERT_EQ(display.primitives().size(), 1u);
    expectFace(display.primitives()[0], c);

    // Under this regen type the world draw adds a second primitive. The face still comes first and
    // the box after it.
    qvtest::Recorder extents(&drawing.db, static_cast<QVGiRegenType>(7));
    EXPECT_TRUE(solid->worldDraw(&extents.world()));
    ASSERT_EQ(extents.primitives().size(), 2u);
    expectFace(extents.primitives()[0], c);
    EXPECT_EQ(extents.primitives()[1].kind, "extents");
    // The box is given by two opposite corners. In all three cases the lower one is the origin,
    // and the crossing point lies inside the box and doesn't widen it.
    EXPECT_EQ(extents.primitives()[1].points, (std::vector<QVGePoint3d>{QVGePoint3d(0, 0, 0), c.far}));
  }
}

}  // namespace
