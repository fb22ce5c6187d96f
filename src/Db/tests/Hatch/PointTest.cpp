// Points: their DWG record, DXF groups (all of them for a bag filer, the
// defaults left out otherwise), XML dump, and drawing by PDMODE and the
// regeneration: a bare point, nothing (modes of 2 and up show nothing in a
// display: the world draw leaves them to the viewport draw, which draws
// nothing), or the figure when proxy graphics are saved; the Defpoints
// layer always shows the bare point.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbPoint.h>

#include "Database/DatabaseImpl.h"
#include "Hatch/DbPointImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::linesFrom;
using qvtest::Primitive;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;
using Points = std::vector<QVGePoint3d>;

constexpr auto kExtents = static_cast<QVGiRegenType>(7);

class PointTest : public ::testing::Test {
 protected:
  // The position is set after the point has joined the database. The other fields keep their
  // defaults until a test sets them.
  QVDbPoint* add(const QVGePoint3d& position) {
    auto* point = new QVDbPoint;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, point, drawing.modelSpace), QVDB::eOk);
    point->setPosition(position);
    return point;
  }
  // Mode and size belong to the drawing's header and not to a point, so they apply to all points
  // of the drawing, and a test has to set them before it draws.
  void setMode(short mode, double size) {
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_PDMODE = mode;
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_PDSIZE = size;
  }
  // The world draw's answer, with what it and a following viewport draw
  // drew.
  bool draw(QVDbPoint* point, QVGiRegenType regen, std::vector<Primitive>& drawn) {
    // One recorder serves both draws, so the primitives are those of the two together. The result
    // replaces what the caller's vector held, which lets a test use the same vector again.
    qvtest::Recorder recorder(&drawing.db, regen);
    const bool done = point->worldDraw(&recorder.world());
    if (!done)
      point->viewportDraw(&recorder.viewport());
    drawn = recorder.primitives();
    return done;
  }
  qvtest::EntityDrawing drawing;
};

// setNormal keeps the vector at the length it was given, here 5, whereas reading a normal from DXF
// brings it to length 1.
TEST_F(PointTest, DataAndRegistration) {
  QVDbPoint* point = add(QVGePoint3d(1, 2, 3));
  EXPECT_EQ(point->position(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(point->normal(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(point->setNormal(QVGeVector3d(0, 0, 5)), QVDB::eOk);
  EXPECT_EQ(point->normal(), QVGeVector3d(0, 0, 5));
  EXPECT_TRUE(point->isPlanar());
  QVRxClass* cls = QVDbPoint::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 27);
  EXPECT_EQ(cls->dxfName(), L"POINT");
  EXPECT_EQ(cls->xmlName(), L"QvDbPoint");
  EXPECT_EQ(point->queryX(cls), point);
}

// None of the values written is a default, so a field the reader skipped would show on the new
// point.
TEST_F(PointTest, TheDwgRecordReadsBack) {
  QVDbPoint* point = add(QVGePoint3d(1, 2, 3));
  point->setThickness(2.5);
  point->setEcsRotation(0.75);
  point->setNormal(QVGeVector3d(0, 1, 0));
  for (int version : {22, 25, 33}) {
    SCOPED_TRACE(version);
    QVDbPoint* back = add(QVGePoint3d());
    bool whole = false;
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *point, *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    EXPECT_EQ(back->position(), QVGePoint3d(1, 2, 3));
    EXPECT_EQ(back->thickness(), 2.5);
    EXPECT_EQ(back->ecsRotation(), 0.75);
    EXPECT_EQ(back->normal(), QVGeVector3d(0, 1, 0));
  }
}

// The file filer leaves out a zero thickness, a zero angle and a normal along Z. The bag filer
// gets the normal and the angle even then, but a thickness of 0 stays out of its list too.
TEST_F(PointTest, DxfGroupsByFiler) {
  const struct {
    const char* what;
    QVDB::FilerType filer;
    double thickness;
    double angle;
    Lines groups;
  } cases[] = {
      {"file filer, defaults", QVDB::kFileFiler, 0, 0, {"100 String AcDbPoint", "10 Point3d 1,2,3"}},
      {"file filer, thick and turned",
       QVDB::kFileFiler,
       1.5,
       0.5,
       {"100 String AcDbPoint", "10 Point3d 1,2,3", "39 Double 1.5", "50 Angle 0.5"}},
      {"bag filer, defaults",
       QVDB::kBagFiler,
       0,
       0,
       {"100 String AcDbPoint", "10 Point3d 1,2,3", "210 Vector3d 0,0,1 p16", "50 Angle 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbPoint* point = add(QVGePoint3d(1, 2, 3));
    point->setThickness(c.thickness);
    point->setEcsRotation(c.angle);
    RecordingDxfFiler filer(c.filer);
    // The filer needs its controller before the output starts, as the choice of groups can depend
    // on the version being written.
    filer.setController(&drawing.controller(33));
    ASSERT_EQ(QVDbPointImpl::getImpl(point)->dxfOutFields(&filer), QVDB::eOk);
    EXPECT_EQ(linesFrom(filer.lines(), "100 String AcDbPoint"), c.groups);
  }
}

TEST_F(PointTest, DxfReadingTakesItsGroupsAndHandsOthersToTheEntity) {
  // Group 62 is not one of the point's own; it stands last to show that such a group reaches the
  // entity's reader and sets the colour.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDbPoint")), dxfTriple(10, "Point3d", 4, 5, 6),
                           DxfItem::ofDouble(39, 2.0), DxfItem::ofDouble(50, 1.25),
                           dxfTriple(210, "Vector3d", 0, 0, -4), DxfItem::ofInt(62, 3, "Int16")});
  filer.setController(&drawing.controller(33));
  QVDbPoint* point = add(QVGePoint3d());
  ASSERT_EQ(QVDbPointImpl::getImpl(point)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_EQ(filer.remaining(), 0u);
  EXPECT_EQ(point->position(), QVGePoint3d(4, 5, 6));
  EXPECT_EQ(point->thickness(), 2.0);
  EXPECT_EQ(point->ecsRotation(), 1.25);
  // The file gave 0,0,-4: the length is brought to 1 and the direction is kept.
  EXPECT_EQ(point->normal(), QVGeVector3d(0, 0, -1));
  EXPECT_EQ(point->colorIndex(), 3);

  // Without the subclass the point keeps its own fields.
  RecordingDxfFiler other({DxfItem::ofText(100, QVDB::String(L"AcDbLine")), dxfTriple(10, "Point3d", 9, 9, 9)});
  other.setController(&drawing.controller(33));
  // A foreign marker is no error, so the unchanged position is the sign that nothing was read.
  ASSERT_EQ(QVDbPointImpl::getImpl(point)->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(point->position(), QVGePoint3d(4, 5, 6));

  // A degenerate normal becomes the Z axis.
  RecordingDxfFiler flat({DxfItem::ofText(100, QVDB::String(L"AcDbPoint")), dxfTriple(210, "Vector3d", 0, 0, 0)});
  flat.setController(&drawing.controller(33));
  ASSERT_EQ(QVDbPointImpl::getImpl(point)->dxfInFields(&flat), QVDB::eOk);
  // The normal was 0,0,-1 before this read, so the Z axis was really put in its place and is not
  // just an old value left standing.
  EXPECT_EQ(point->normal(), QVGeVector3d(0, 0, 1));
}

// The code -1 stands with every field but the subclass marker. Thickness and normal are dumped
// although they hold their defaults, unlike in the DXF output of a file filer.
TEST_F(PointTest, XmlDumpWritesItsFieldsWithoutCodes) {
  QVDbPoint* point = add(QVGePoint3d(1, 2, 3));
  point->setEcsRotation(0.5);
  qvtest::RecordingXmlFiler xml;
  point->WriteXmlDump(xml);
  EXPECT_EQ(linesFrom(xml.lines(), "WriteSubclassMarker SubclassMarker=QvDbPoint code=100"),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDbPoint code=100", "WritePoint3d Point=1,2,3 code=-1",
                   "WriteThickness Thickness=0 code=-1", "WriteVector3d Normal=0,0,1 code=-1",
                   "WriteDouble UcsXAngle=0.5 code=-1"}));
}

TEST_F(PointTest, ModesByRegeneration) {
  // answer is what the world draw returns: true means the point is dealt with, even if nothing was
  // drawn, and false hands it on to the viewport draw. Mode 1 gives true with nothing drawn, while
  // mode 3 in a display gives false and still shows nothing.
  const struct {
    const char* what;
    short mode;
    QVGiRegenType regen;
    bool answer;
    bool barePoint;
  } cases[] = {
      {"mode 0 in a display", 0, kQVGiStandardDisplay, true, true},
      {"mode 1 in a display", 1, kQVGiStandardDisplay, true, false},
      {"negative mode in a display", -1, kQVGiStandardDisplay, true, false},
      // Modes of 2 and up show nothing in a display, not even through the
      // viewport draw.
      {"mode 3 in a display", 3, kQVGiStandardDisplay, false, false},
      {"mode 34 for hiding", 34, kQVGiHideOrShadeCommand, false, false},
      {"mode 0 for rendering", 0, kQVGiRenderCommand, true, true},
      {"mode 3 for explode", 3, kQVGiForExplode, true, false},
      {"mode 0 for explode", 0, kQVGiForExplode, true, false},
      {"mode 34 for extents", 34, kExtents, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setMode(c.mode, 1.0);
    QVDbPoint* point = add(QVGePoint3d(1, 2, 3));
    std::vector<Primitive> drawn;
    EXPECT_EQ(draw(point, c.regen, drawn), c.answer);
    // Here the viewport draw has already run if the world draw answered false, so an empty list
    // covers both.
    if (!c.barePoint) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, "polyline");
    // A bare point is drawn as a polyline of no length, with both ends at the position, and has a
    // single marker of -1.
    EXPECT_EQ(drawn[0].points, (Points{QVGePoint3d(1, 2, 3), QVGePoint3d(1, 2, 3)}));
    EXPECT_EQ(drawn[0].markers, (std::vector<long>{-1}));
  }
}

TEST_F(PointTest, APointOnDefpointsIsABarePointWhateverTheMode) {
  const QVDbObjectId defpoints = drawing.addLayer(L"Defpoints");
  // Mode 34 would show nothing in a display or for hiding on another layer, so the dot drawn here
  // is due to the layer.
  setMode(34, 1.0);
  for (QVGiRegenType regen : {kQVGiStandardDisplay, kQVGiHideOrShadeCommand, kQVGiRenderCommand, kExtents}) {
    SCOPED_TRACE(regen);
    QVDbPoint* point = add(QVGePoint3d(1, 2, 3));
    point->setLayer(defpoints);
    std::vector<Primitive> drawn;
    EXPECT_TRUE(draw(point, regen, drawn));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].points, (Points{QVGePoint3d(1, 2, 3), QVGePoint3d(1, 2, 3)}));
  }
  // Saving proxy graphics draws the dot of mode 0.
  QVDbPoint* point = add(QVGePoint3d(1, 2, 3));
  point->setLayer(defpoints);
  std::vector<Primitive> drawn;
  // On another layer, mode 34 gives a circle and a plus in this regeneration; on Defpoints the dot
  // replaces them.
  EXPECT_TRUE(draw(point, kQVGiSaveWorldDrawForProxy, drawn));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].points, (Points{QVGePoint3d(1, 2, 3), QVGePoint3d(1, 2, 3)}));
}

TEST_F(PointTest, FiguresWhenProxyGraphicsAreSaved) {
  // The arms of the cross are as long as the size, measured along the diagonal: for size 1 an end
  // lies at 0.7071, 0.7071, which is at distance 1 from the centre.
  const double k = std::sqrt(2.0) / 2.0;
  // The square reaches half the size to each side, and its first corner is repeated at the end to
  // close it.
  const Points square = {QVGePoint3d(-0.5, -0.5, 0), QVGePoint3d(-0.5, 0.5, 0), QVGePoint3d(0.5, 0.5, 0),
                         QVGePoint3d(0.5, -0.5, 0), QVGePoint3d(-0.5, -0.5, 0)};
  // A circle is recorded by its centre alone, so its radius has a check of its own further down.
  const Points circle = {QVGePoint3d(0, 0, 0)};
  // The mode is a sum of parts: 34 is 32 for the circle plus 2 for the plus sign, and 100 is 64 +
  // 32 + 4 for square, circle and tick. In 69 the 64 gives the square and the remaining 5 nothing.
  // 130 gives square and circle but no plus. The pieces must come in the order listed.
  const struct {
    const char* what;
    short mode;
    double size;
    // Per piece its kind and points; a circle's radius is half the size.
    std::vector<std::pair<std::string, Points>> pieces;
  } cases[] = {
      {"dot", 0, 1.0, {{"polyline", {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0)}}}},
      {"nothing", 1, 1.0, {}},
      {"negative", -3, 1.0, {}},
      {"circle and plus",
       34,
       1.0,
       {{"circle", circle},
        {"polyline", {QVGePoint3d(-1, 0, 0), QVGePoint3d(1, 0, 0)}},
        {"polyline", {QVGePoint3d(0, -1, 0), QVGePoint3d(0, 1, 0)}}}},
      {"cross", 3, 1.0, {{"polyline", {QVGePoint3d(-k, -k, 0), QVGePoint3d(k, k, 0)}},
                         {"polyline", {QVGePoint3d(-k, k, 0), QVGePoint3d(k, -k, 0)}}}},
      {"square, circle and tick",
       100,
       1.0,
       {{"polyline", square}, {"circle", circle}, {"polyline", {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0.5, 0)}}}},
      {"square and circle", 130, 1.0, {{"polyline", square}, {"circle", circle}}},
      {"square and nothing else for a mode of 69", 69, 1.0, {{"polyline", square}}},
      {"no size: the bare point", 34, 0.0, {{"polyline", {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0)}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setMode(c.mode, c.size);
    QVDbPoint* point = add(QVGePoint3d(0, 0, 0));
    std::vector<Primitive> drawn;
    EXPECT_TRUE(draw(point, kQVGiSaveWorldDrawForProxy, drawn));
    // The number must match before the loop runs, because it uses the same index for the expected
    // pieces.
    ASSERT_EQ(drawn.size(), c.pieces.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].kind, c.pieces[i].first) << i;
      ASSERT_EQ(drawn[i].points.size(), c.pieces[i].second.size()) << i;
      for (size_t j = 0; j < drawn[i].points.size(); ++j)
        qvtest::expectNear(drawn[i].points[j], c.pieces[i].second[j], 1e-12);
      if (drawn[i].kind == "circle") {
        EXPECT_EQ(drawn[i].radius, 0.5);
      }
    }
  }
}

// Mode 4 with size 2 is a tick from 0,0 to 0,1. Turned by minus 90 degrees it ends at 1,0, and
// moved to the position 10,20 it ends at 11,20. Turning the other way would end at 9,20.
TEST_F(PointTest, TheFigureIsTurnedByTheNegatedAngleAndPlacedAtThePosition) {
  setMode(4, 2.0);
  QVDbPoint* point = add(QVGePoint3d(10, 20, 0));
  point->setEcsRotation(std::acos(-1.0) / 2.0);
  std::vector<Primitive> drawn;
  EXPECT_TRUE(draw(point, kQVGiSaveWorldDrawForProxy, drawn));
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].points.size(), 2u);
  qvtest::expectNear(drawn[0].points[0], QVGePoint3d(10, 20, 0), 1e-12);
  qvtest::expectNear(drawn[0].points[1], QVGePoint3d(11, 20, 0), 1e-12);

  // A reversed normal mirrors the plane: the position stays where it is.
  point->setNormal(QVGeVector3d(0, 0, -1));
  // The angle goes back to 0, so that the change in the second drawing is due to the normal alone.
  point->setEcsRotation(0.0);
  EXPECT_TRUE(draw(point, kQVGiSaveWorldDrawForProxy, drawn));
  ASSERT_EQ(drawn.size(), 1u);
  qvtest::expectNear(drawn[0].points[0], QVGePoint3d(10, 20, 0), 1e-12);
  // With the normal at 0,0,-1 the X axis of the plane is reversed and its Y axis is not, so the
  // tick still points up and ends at 10,21. If the position were taken as plane coordinates, the
  // tick would start at -10,20.
  qvtest::expectNear(drawn[0].points[1], QVGePoint3d(10, 21, 0), 1e-12);
  qvtest::expectNear(drawn[0].normal, QVGeVector3d(0, 0, -1), 1e-12);
}

}  // namespace
