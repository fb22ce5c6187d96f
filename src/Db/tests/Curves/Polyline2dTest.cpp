// 2D polylines: kind and flags, the DWG record, the DXF groups with and
// without defaults, the widths a DXF read leaves to the defaults, the XML
// dump, and the measures, explode and drawing over the vertices that are not
// spline control vertices, straight and bulged.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>

#include "Curves/Db2dPolylineImpl.h"
#include "Curves/Db2dVertexImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/Polylines.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::linesFrom;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

constexpr double kPi = 3.14159265358979323846;

QVDb2dPolylineImpl* implOf(QVDb2dPolyline* polyline) { return QVDb2dPolylineImpl::getImpl(polyline); }

using V = qvtest::Vertex2d;

// A control vertex placed far from the other points. If a measure, an explode or a drawing took it
// for an ordinary vertex, the result would be off by much more than the tolerances.
const V kControl{50, 50, 0.0, QVDB::kVertex2dSplineControl};

class Polyline2dTest : public ::testing::Test {
 protected:
  QVDb2dPolyline* add(const std::vector<V>& vertices, bool closed = false) {
    return qvtest::add2dPolyline(drawing, vertices, closed);
  }
  // Returns pointers to the live vertices, control vertices included, so tests can change widths
  // through them. An index therefore counts control vertices too, unlike the parameters of the
  // measures.
  std::vector<QVDb2dVertex*> verticesOf(QVDb2dPolyline* polyline) {
    std::vector<QVDb2dVertex*> vertices;
    std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
    for (; !it->done(); it->step())
      vertices.push_back(dynamic_cast<QVDb2dVertex*>(it->entity()));
    return vertices;
  }
  qvtest::EntityDrawing drawing;
};

// --- data

TEST_F(Polyline2dTest, ANewPolylineIsSimpleOpenEmptyAndRegistered) {
  QVDb2dPolyline polyline;
  EXPECT_EQ(polyline.polyType(), QVDB::kPoly2dSimple);
  EXPECT_FALSE(polyline.isClosed());
  EXPECT_TRUE(polyline.isPlanar());
  EXPECT_EQ(polyline.defaultStartWidth(), 0.0);
  EXPECT_EQ(polyline.defaultEndWidth(), 0.0);
  // Preset to a value that constantWidth would not answer here, so the 0 below must have been
  // written by the call.
  double width = -1.0;
  EXPECT_EQ(polyline.constantWidth(width), QVDB::eOk);
  EXPECT_EQ(width, 0.0);
  std::unique_ptr<QVDbObjectIterator> it(polyline.vertexIterator());
  EXPECT_TRUE(it->done());
  QVRxClass* cls = QVDb2dPolyline::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 15);
  EXPECT_EQ(cls->name(), L"AcDb2dPolyline");
  EXPECT_EQ(cls->dxfName(), L"POLYLINE");
  EXPECT_EQ(cls->myParent(), QVDbCurve::desc());
  EXPECT_EQ(polyline.queryX(cls), &polyline);
  // The check wants the 2D vertex class itself: its more general QVDbVertex is refused.
  EXPECT_TRUE(implOf(&polyline)->isValidSubentityClass(QVDb2dVertex::desc()));
  EXPECT_FALSE(implOf(&polyline)->isValidSubentityClass(QVDbVertex::desc()));
}

TEST_F(Polyline2dTest, TheTypeIsSetThroughFlagsAndCurveTypeOnly) {
  struct Case {
    short flagsBefore;
    short fitBefore;
    int type;
    QVDB::ErrorStatus status;
    short flags;
    short fitType;
    QVDB::Poly2dType answered;
  };
  // Bit 2 stands for the curve fit and bit 4 for a spline, while other bits such as 1 and 0x80 are
  // kept: from 3, the quadratic clears 2, sets 4 and gives 5. The curve type changes only when a
  // spline kind is set, so 0x86 made simple becomes 0x80 and keeps its 6.
  const Case cases[] = {
      {1, 0, QVDB::kPoly2dFitCurve, QVDB::eOk, 3, 0, QVDB::kPoly2dFitCurve},
      {3, 0, QVDB::kPoly2dQuadSpline, QVDB::eOk, 5, 5, QVDB::kPoly2dQuadSpline},
      {4, 5, QVDB::kPoly2dCubicSpline, QVDB::eOk, 4, 6, QVDB::kPoly2dCubicSpline},
      {0x86, 6, QVDB::kPoly2dSimple, QVDB::eOk, 0x80, 6, QVDB::kPoly2dSimple},
      {5, 6, 4, QVDB::eInvalidInput, 5, 6, QVDB::kPoly2dCubicSpline},
      {2, 0, -1, QVDB::eInvalidInput, 2, 0, QVDB::kPoly2dFitCurve},
      // Both fit bits: the curve fit wins.
      {6, 5, QVDB::kPoly2dFitCurve, QVDB::eOk, 2, 5, QVDB::kPoly2dFitCurve},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    QVDb2dPolyline* polyline = add({{0, 0}, {1, 0}, {1, 1}});
    implOf(polyline)->setPolyFlags(c.flagsBefore);
    implOf(polyline)->setFitType(c.fitBefore);
    EXPECT_EQ(polyline->setPolyType(static_cast<QVDB::Poly2dType>(c.type)), c.status);
    EXPECT_EQ(implOf(polyline)->polyFlags(), c.flags);
    EXPECT_EQ(implOf(polyline)->fitType(), c.fitType);
    EXPECT_EQ(polyline->polyType(), c.answered);
    // Setting the kind makes no fit vertices and removes none, in contrast to convertToPolyType,
    // which reworks the vertex list.
    EXPECT_EQ(verticesOf(polyline).size(), 3u);
  }
}

TEST_F(Polyline2dTest, TheRestIsNotImplemented) {
  QVDb2dPolyline* polyline = add({{0, 0}, {1, 0}});
  QVDb2dVertex vertex;
  QVDbObjectId id;
  QVDbObject* seqEnd = nullptr;
  QVGePoint3d point;
  double value = 0;
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // The name is part of the expected text, so each entry has to match the method that throws; the
  // two insertVertexAt overloads share one. getStartPoint and getEndPoint throw here on the
  // entity, while the impl object answers them, as a later test shows.
  const Case cases[] = {
      {"insertVertexAt", [&] { polyline->insertVertexAt(nullptr, &vertex); }},
      {"insertVertexAt", [&] { polyline->insertVertexAt(id, QVDbObjectId(), &vertex); }},
      {"isLinetypeGenerationOn", [&] { polyline->isLinetypeGenerationOn(); }},
      {"length", [&] { polyline->length(value); }},
      {"makeClosedIfStartAndEndVertexCoincide", [&] { polyline->makeClosedIfStartAndEndVertexCoincide(1); }},
      {"openSequenceEnd", [&] { polyline->openSequenceEnd(seqEnd, QVDB::kForRead); }},
      {"setConstantWidth", [&] { polyline->setConstantWidth(1); }},
      {"setDefaultEndWidth", [&] { polyline->setDefaultEndWidth(1); }},
      {"setDefaultStartWidth", [&] { polyline->setDefaultStartWidth(1); }},
      {"setLinetypeGenerationOff", [&] { polyline->setLinetypeGenerationOff(); }},
      {"setLinetypeGenerationOn", [&] { polyline->setLinetypeGenerationOn(); }},
      {"getStartPoint", [&] { polyline->getStartPoint(point); }},
      {"getEndPoint", [&] { polyline->getEndPoint(point); }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name)) << c.name;
  // None of the throwing calls may have changed the polyline before it threw.
  EXPECT_EQ(verticesOf(polyline).size(), 2u);
  EXPECT_EQ(polyline->defaultStartWidth(), 0.0);
}

TEST_F(Polyline2dTest, OpeningAVertexCastsOrAnswersNull) {
  QVDb2dPolyline* polyline = add({{3, 4}});
  QVDb2dVertex* vertex = nullptr;
  EXPECT_EQ(polyline->openVertex(vertex, verticesOf(polyline)[0]->objectId(), QVDB::kForRead), QVDB::eOk);
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(vertex->position(), QVGePoint3d(3, 4, 0));
  // The pointer is deliberately not null beforehand, so that the null below must come from
  // openVertex. It is never dereferenced. The polyline's own id opens an object that is not a
  // vertex, which still counts as eOk.
  vertex = reinterpret_cast<QVDb2dVertex*>(polyline);
  EXPECT_EQ(polyline->openVertex(vertex, polyline->objectId(), QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(vertex, nullptr);
}

TEST_F(Polyline2dTest, InsertedVerticesTakeTheDefaultsAndThePolylinesProperties) {
  QVDb2dPolyline* polyline = add({{0, 0}, {2, 0}});
  polyline->setColorIndex(3);
  implOf(polyline)->setDefaultWidths(0.5, 0.75);
  std::vector<QVDb2dVertex*> before = verticesOf(polyline);
  // One width is negative and the other is given, so that the one insertion shows both outcomes.
  auto* one = new QVDb2dVertex(QVGePoint3d(1, 0, 0), -1, 0.25, 0, 0, 0);
  EXPECT_EQ(implOf(polyline)->insertVertexAt(before[0], one), QVDB::eOk);
  std::vector<QVDb2dVertex*> after = verticesOf(polyline);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[1], one);
  // The negative start width gave way to the default 0.5, while the given end width 0.25 stays and
  // is not replaced by 0.75.
  EXPECT_EQ(one->startWidth(), 0.5);
  EXPECT_EQ(one->endWidth(), 0.25);
  // The new vertex had no colour of its own set; it takes colour 3 from the polyline on insertion.
  EXPECT_EQ(one->colorIndex(), 3);

  EXPECT_EQ(qvtest::thrownText([&] { implOf(polyline)->insertVertexAt(before[0], static_cast<QVDbEntity*>(nullptr)); }),
            "SDb2dPolylineImpl::insertVertexAt: eInvalidInput");
  // An empty array is refused like a null entity, not treated as an insertion of nothing.
  QVArray<QVDbEntity*> none;
  EXPECT_EQ(qvtest::thrownText([&] { implOf(polyline)->insertVertexAt(before[0], none); }),
            "QVDb2dPolylineImpl::insertVertexAt: eInvalidInput");
  QVDbLine line;
  QVArray<QVDbEntity*> wrong;
  // The array holds a line, which is not a 2D vertex. The refusal must leave it out of the
  // polyline, since it lives on the stack of this test.
  wrong.push_back(&line);
  EXPECT_EQ(qvtest::thrownText([&] { implOf(polyline)->insertVertexAt(before[0], wrong); }),
            "QVDb2dPolylineImpl::insertVertexAt: eInvalidInput");
  EXPECT_EQ(verticesOf(polyline).size(), 3u);
}

// --- DWG

TEST_F(Polyline2dTest, TheDwgRecordRoundTripsEveryField) {
  for (int version : {21, 23, 24, 27, 31, 33}) {
    SCOPED_TRACE(version);
    QVDb2dPolyline* polyline = add({{1, 2, 0.5}, {3, 4}});
    implOf(polyline)->setPolyFlags(0x85);
    implOf(polyline)->setFitType(6);
    // 1/3 has no exact binary form, so a width that passed through a shorter format on its way
    // would not compare equal.
    implOf(polyline)->setDefaultWidths(0.25, 1.0 / 3.0);
    polyline->setThickness(2.5);
    polyline->setElevation(-7.125);
    polyline->setNormal(QVGeVector3d(0, 0.6, 0.8));
    const qvtest::Record record = qvtest::entityRecord(drawing, *polyline, version);
    // Reads the raw record in the order it is stored: flags, curve type, start width, end width.
    // Checking it apart from the read back catches a writer and a reader that both swap two
    // fields.
    auto fields = qvtest::kindFields(drawing, record);
    EXPECT_EQ(fields->ReadInt16(), 0x85);
    EXPECT_EQ(fields->ReadInt16(), 6);
    EXPECT_EQ(fields->ReadDouble(), 0.25);
    EXPECT_EQ(fields->ReadDouble(), 1.0 / 3.0);
    // The target starts with default values, so each value found in it afterwards must have come
    // from the record.
    QVDb2dPolyline* back = add({});
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back), QVDB::eOk);
    EXPECT_EQ(implOf(back)->polyFlags(), 0x85);
    EXPECT_EQ(implOf(back)->fitType(), 6);
    EXPECT_EQ(back->defaultStartWidth(), 0.25);
    EXPECT_EQ(back->defaultEndWidth(), 1.0 / 3.0);
    EXPECT_EQ(back->thickness(), 2.5);
    EXPECT_EQ(back->elevation(), -7.125);
    qvtest::expectNear(back->normal(), QVGeVector3d(0, 0.6, 0.8));
  }
}

TEST_F(Polyline2dTest, ADwgNormalOfNoLengthBecomesTheZAxis) {
  QVDb2dPolyline* polyline = add({});
  // The vector is too short to give a direction. Reading puts the Z axis in its place, so the
  // polyline still has a usable plane.
  polyline->setNormal(QVGeVector3d(1e-20, 0, 0));
  QVDb2dPolyline* back = add({});
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *polyline, *back, 33), QVDB::eOk);
  EXPECT_EQ(back->normal(), QVGeVector3d(0, 0, 1));
}

// --- DXF

TEST_F(Polyline2dTest, DxfOutputOmitsDefaultsAndABagGetsEveryGroup) {
  struct Case {
    const char* what;
    QVDB::FilerType filer;
    short flags;
    double start;
    double end;
    double thickness;
    QVGeVector3d normal;
    short fitType;
    Lines expected;
  };
  const QVGeVector3d z(0, 0, 1);
  // Group 66 and the point, whose z is the elevation, are written in each case. A file leaves out
  // values equal to their defaults. The bag gets them, together with the zero groups 71 to 74, but
  // the thickness group 39 is missing there too when the thickness is 0.
  const Case cases[] = {
      {"defaults", QVDB::kFileFiler, 0, 0, 0, 0, z, 0, {"66 Int16 1", "10 Point3d 0,0,4"}},
      {"given",
       QVDB::kFileFiler,
       5,
       0.5,
       1,
       2,
       QVGeVector3d(1, 0, 0),
       5,
       {"66 Int16 1", "10 Point3d 0,0,4", "39 Double 2", "70 Int16 5", "40 Double 0.5", "41 Double 1",
        "210 Vector3d 1,0,0 p16", "75 Int16 5"}},
      {"bag",
       QVDB::kBagFiler,
       0,
       0,
       0,
       0,
       z,
       0,
       {"66 Int16 1", "10 Point3d 0,0,4", "70 Int16 0", "40 Double 0", "41 Double 0", "71 Int16 0", "72 Int16 0",
        "73 Int16 0", "74 Int16 0", "210 Vector3d 0,0,1 p16", "75 Int16 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add({});
    implOf(polyline)->setPolyFlags(c.flags);
    implOf(polyline)->setFitType(c.fitType);
    implOf(polyline)->setDefaultWidths(c.start, c.end);
    polyline->setThickness(c.thickness);
    polyline->setNormal(c.normal);
    polyline->setElevation(4);
    qvtest::expectSubclassGroups(*implOf(polyline), drawing.controller(33), "AcDb2dPolyline", c.expected, c.filer);
  }
}

TEST_F(Polyline2dTest, DxfInputTakesItsGroupsAndHandsTheRestOn) {
  // The list mixes groups of the polyline with 62, the colour, which is not one of its own fields
  // and has to be passed on to the common entity data.
  RecordingDxfFiler filer({DxfItem::ofText(100, QVDB::String(L"AcDb2dPolyline")), DxfItem::ofInt(66, 1, "Int16"),
                           qvtest::dxfTriple(10, "Point3d", 8, 9, 2.5), DxfItem::ofDouble(39, 1.5),
                           DxfItem::ofInt(70, 0x83, "Int16"), DxfItem::ofDouble(40, 0.5), DxfItem::ofDouble(41, 0.75),
                           DxfItem::ofInt(71, 3, "Int16"), DxfItem::ofInt(75, 6, "Int16"),
                           qvtest::dxfTriple(210, "Vector3d", 0, 0, -2), DxfItem::ofInt(62, 2, "Int16")});
  // The filer gets its controller before dxfInFields uses it; the second filer below is prepared
  // the same way.
  filer.setController(&drawing.controller(33));
  QVDb2dPolyline* polyline = add({});
  ASSERT_EQ(implOf(polyline)->dxfInFields(&filer), QVDB::eOk);
  // Nothing may be left unread, so a group that the polyline does not keep must still be consumed.
  EXPECT_EQ(filer.remaining(), 0u);
  EXPECT_EQ(polyline->elevation(), 2.5);
  EXPECT_EQ(polyline->thickness(), 1.5);
  EXPECT_EQ(implOf(polyline)->polyFlags(), 0x83);
  // 0x83 contains bit 0x80, the one that switches linetype generation on.
  EXPECT_TRUE(implOf(polyline)->isLinetypeGenerationOn());
  EXPECT_EQ(polyline->defaultStartWidth(), 0.5);
  EXPECT_EQ(polyline->defaultEndWidth(), 0.75);
  EXPECT_EQ(implOf(polyline)->fitType(), 6);
  // The group held (0, 0, -2); the direction is kept and the length brought to 1.
  EXPECT_EQ(polyline->normal(), QVGeVector3d(0, 0, -1));
  EXPECT_EQ(polyline->colorIndex(), 2);

  // The marker names another class, so the following group 70 must not be taken as this polyline's
  // flags, which stay 0.
  RecordingDxfFiler unmarked({DxfItem::ofText(100, QVDB::String(L"AcDb3dPolyline")), DxfItem::ofInt(70, 1, "Int16")});
  unmarked.setController(&drawing.controller(33));
  QVDb2dPolyline* other = add({});
  ASSERT_EQ(implOf(other)->dxfInFields(&unmarked), QVDB::eOk);
  EXPECT_EQ(implOf(other)->polyFlags(), 0);
}

TEST_F(Polyline2dTest, WidthsAVertexRecordLeftOutBecomeTheDefaults) {
  QVDb2dPolyline* polyline = add({{0, 0}, {1, 0}, {2, 0}});
  implOf(polyline)->setDefaultWidths(0.5, 0.75);
  std::vector<QVDb2dVertex*> vertices = verticesOf(polyline);
  // Start and end are decided separately, and only a negative value counts as left out: {0, -1}
  // becomes {0, 0.75}, because 0 is a width that was given, and {2, 3} stays as it is.
  const double given[][2] = {{-1, -1}, {0, -1}, {2, 3}};
  const double expected[][2] = {{0.5, 0.75}, {0, 0.75}, {2, 3}};
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i]->setStartWidth(given[i][0]);
    vertices[i]->setEndWidth(given[i][1]);
  }
  implOf(polyline)->postProcessVertices();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vertices[i]->startWidth(), expected[i][0]);
    EXPECT_EQ(vertices[i]->endWidth(), expected[i][1]);
  }
}

TEST_F(Polyline2dTest, XmlDumpWritesTheFieldsBeforeTheVertices) {
  QVDb2dPolyline* polyline = add({{1, 1}});
  implOf(polyline)->setPolyFlags(5);
  implOf(polyline)->setFitType(6);
  implOf(polyline)->setDefaultWidths(0.5, 0.25);
  polyline->setThickness(3);
  polyline->setElevation(2);
  qvtest::RecordingXmlFiler filer;
  polyline->WriteXmlDump(filer);
  const Lines lines = linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDb2dPolyline code=100");
  // This has to stop the test on a short dump, since the next statement takes the first eight
  // lines without a check of its own.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8),
            (Lines{"WriteSubclassMarker SubclassMarker=QvDb2dPolyline code=100", "WriteUInt16 PolyFlags=5 code=-1",
                   "WriteInt16 FitType=6 code=-1", "WriteDouble StartWidth=0.5 code=-1",
                   "WriteDouble EndWidth=0.25 code=-1", "WriteThickness Thickness=3 code=39",
                   "WriteDouble Elevation=2 code=-1", "WriteVector3d Normal=0,0,1 code=-1"}));
  // The eight lines above are all fields of the polyline, so a vertex line found in the list must
  // come after them.
  bool vertexDumped = false;
  for (const std::string& line : lines)
    vertexDumped = vertexDumped || line.find("QvDb2dVertex") != std::string::npos;
  EXPECT_TRUE(vertexDumped);
}

// --- measures

TEST_F(Polyline2dTest, PointsAtParametersSkipControlVerticesAndFollowArcs) {
  struct Case {
    const char* what;
    std::vector<V> vertices;
    bool closed;
    double param;
    QVDB::ErrorStatus status;
    QVGePoint3d point;
  };
  // The whole part of a parameter chooses the segment, counted over the vertices that are not
  // control vertices, and the rest is the share of it. In the closed triangle 2.5 is half way from
  // (10,10) back to (0,0), so (5,5). For bulge 1 from (0,0) to (2,0) the centre is (1,0) and the
  // radius 1; a quarter of the way is the angle 225 degrees, hence 1 - sqrt(0.5) and -sqrt(0.5).
  const Case cases[] = {
      {"half way", {{0, 0}, kControl, {10, 0}}, false, 0.5, QVDB::eOk, {5, 0, 5}},
      {"at a vertex", {kControl, {0, 0}, {10, 0}, {10, 10}}, false, 1.0, QVDB::eOk, {10, 0, 5}},
      {"negative", {{0, 0}, {10, 0}}, false, -0.5, QVDB::eInvalidInput, {}},
      {"beyond an open end", {{0, 0}, {10, 0}}, false, 1.5, QVDB::eInvalidInput, {}},
      {"the closing segment", {{0, 0}, {10, 0}, {10, 10}}, true, 2.5, QVDB::eOk, {5, 5, 5}},
      {"back at the start", {{0, 0}, {10, 0}, {10, 10}}, true, 3.0, QVDB::eOk, {0, 0, 5}},
      {"beyond the closing segment", {{0, 0}, {10, 0}, {10, 10}}, true, 3.5, QVDB::eInvalidInput, {}},
      // A half circle counter-clockwise from (0,0) to (2,0) passes below.
      {"half an arc", {{0, 0, 1}, {2, 0}}, false, 0.5, QVDB::eOk, {1, -1, 5}},
      {"a quarter of an arc", {{0, 0, 1}, {2, 0}}, false, 0.25, QVDB::eOk, {1 - std::sqrt(0.5), -std::sqrt(0.5), 5}},
      {"clockwise", {{0, 0, -1}, {2, 0}}, false, 0.5, QVDB::eOk, {1, 1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add(c.vertices, c.closed);
    polyline->setElevation(5);
    QVGePoint3d point(-1, -1, -1);
    EXPECT_EQ(polyline->getPointAtParam(c.param, point), c.status);
    // For a refused parameter just the status is compared; what the point holds then is left open.
    if (c.status == QVDB::eOk)
      qvtest::expectNear(point, c.point, 1e-9);
  }
  QVGePoint3d point;
  // Without vertices even parameter 0 has no point to answer.
  EXPECT_EQ(add({})->getPointAtParam(0, point), QVDB::eInvalidInput);
}

TEST_F(Polyline2dTest, PointsAtParametersLieInThePlaneOfTheNormal) {
  QVDb2dPolyline* polyline = add({{0, 0}, {10, 0}});
  const QVGeVector3d normal(1, 0, 0);
  polyline->setNormal(normal);
  polyline->setElevation(3);
  QVGePoint3d point;
  ASSERT_EQ(polyline->getPointAtParam(0.5, point), QVDB::eOk);
  // The vertices and the elevation are coordinates in the polyline's own plane. The elevation is
  // measured along the normal, so with the normal (1,0,0) the point lies at x = 3 in the world.
  qvtest::expectNear(point, QVGeMatrix3d::planeToWorld(normal) * QVGePoint3d(5, 0, 3));
  EXPECT_EQ(polyline->vertexPosition(*verticesOf(polyline)[1]), QVGeMatrix3d::planeToWorld(normal) * QVGePoint3d(10, 0, 3));
  QVGePlane plane;
  // Preset to the opposite answer, so that kPlanar below must have been set by getPlane.
  QVDB::Planarity planarity = QVDB::kNonPlanar;
  EXPECT_EQ(polyline->getPlane(plane, planarity), QVDB::eOk);
  EXPECT_EQ(planarity, QVDB::kPlanar);
  EXPECT_TRUE(plane.isOn(point));
}

TEST_F(Polyline2dTest, DistancesAtParameters) {
  struct Case {
    const char* what;
    std::vector<V> vertices;
    bool closed;
    double param;
    QVDB::ErrorStatus status;
    double dist;
  };
  const std::vector<V> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The distance is written on refusal as well. Beyond the open end it is the full length 20;
  // beyond the closed square it is 3, the three sides before the closing one. A negative parameter
  // or a polyline of control vertices gives 0. A bulge of 1 over a chord of 2 is a half circle of
  // radius 1 and so pi long.
  const Case cases[] = {
      {"along an open polyline", {{0, 0}, kControl, {10, 0}, {10, 10}}, false, 1.5, QVDB::eOk, 15},
      {"at the open end", {{0, 0}, {10, 0}, {10, 10}}, false, 2.0, QVDB::eOk, 20},
      {"beyond the open end", {{0, 0}, {10, 0}, {10, 10}}, false, 2.5, QVDB::eInvalidInput, 20},
      {"round a closed square", square, true, 4.0, QVDB::eOk, 4},
      {"beyond a closed square", square, true, 4.5, QVDB::eInvalidInput, 3},
      {"a half circle", {{0, 0, 1}, {2, 0}}, false, 1.0, QVDB::eOk, kPi},
      {"half a half circle", {{0, 0, 1}, {2, 0}}, false, 0.5, QVDB::eOk, kPi / 2},
      {"negative", {{0, 0}, {1, 0}}, false, -1, QVDB::eInvalidInput, 0},
      {"only control vertices", {kControl, kControl}, false, 0.5, QVDB::eDegenerateGeometry, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add(c.vertices, c.closed);
    // Starts at -1, which no row expects, so a call that left the distance unwritten would fail in
    // each case.
    double dist = -1;
    EXPECT_EQ(polyline->getDistAtParam(c.param, dist), c.status);
    EXPECT_NEAR(dist, c.dist, 1e-9);
  }
}

TEST_F(Polyline2dTest, AreasOfStraightAndBulgedOutlines) {
  struct Case {
    const char* what;
    std::vector<V> vertices;
    bool closed;
    QVDB::ErrorStatus status;
    double area;
  };
  // The area is positive whichever way the outline turns. An open outline is closed by its chord:
  // legs of 2 and 2 give 2. A bulge of 1 on a side of 2 adds a half disc of radius 1, that is pi /
  // 2, so two of them back to back make pi and the square with one makes 4 + pi / 2.
  const Case cases[] = {
      {"a square", {{0, 0}, {2, 0}, kControl, {2, 2}, {0, 2}}, true, QVDB::eOk, 4},
      {"an open triangle closes by its chord", {{0, 0}, {2, 0}, {2, 2}}, false, QVDB::eOk, 2},
      {"a clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true, QVDB::eOk, 4},
      {"two half discs", {{0, 0, 1}, {2, 0, 1}}, true, QVDB::eOk, kPi},
      {"a square with an outward half disc", {{0, 0}, {2, 0}, {2, 2}, {0, 2, 1}}, true, QVDB::eOk,
       4 + kPi / 2},
      {"only control vertices", {kControl}, true, QVDB::eDegenerateGeometry, -1},
      {"no vertices", {}, true, QVDB::eDegenerateGeometry, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add(c.vertices, c.closed);
    // On failure the area is left as it was, unlike the distance of getDistAtParam; the rows
    // without drawn vertices therefore expect this -1.
    double area = -1;
    EXPECT_EQ(polyline->getArea(area), c.status);
    EXPECT_NEAR(area, c.area, 1e-9);
  }
}

TEST_F(Polyline2dTest, StartAndEndPointsOfTheDrawnVertices) {
  struct Case {
    const char* what;
    std::vector<V> vertices;
    bool closed;
    QVDB::ErrorStatus status;
    QVGePoint3d start;
    QVGePoint3d end;
  };
  // Control vertices before and after the drawn ones are passed over, so the open case ends at
  // (3,4) and not at (50,50). A closed polyline ends where it starts.
  const Case cases[] = {
      {"open", {kControl, {1, 2}, {3, 4}, kControl}, false, QVDB::eOk, {1, 2, 0}, {3, 4, 0}},
      {"closed", {{1, 2}, {3, 4}}, true, QVDB::eOk, {1, 2, 0}, {1, 2, 0}},
      {"none", {kControl}, false, QVDB::eDegenerateGeometry, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add(c.vertices, c.closed);
    QVGePoint3d start(-1, -1, -1);
    QVGePoint3d end(-1, -1, -1);
    // The calls go to the impl object, because the entity's own methods of the same name throw as
    // not implemented.
    EXPECT_EQ(implOf(polyline)->getStartPoint(start), c.status);
    EXPECT_EQ(implOf(polyline)->getEndPoint(end), c.status);
    if (c.status == QVDB::eOk) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(end, c.end);
    }
  }
}

// --- explode and drawing

TEST_F(Polyline2dTest, ExplodeMakesLinesAndArcsOfTheDrawnSegments) {
  struct Case {
    const char* what;
    std::vector<V> vertices;
    bool closed;
    QVDB::ErrorStatus status;
    Lines pieces;
  };
  // A bulge of 5e-7 still gives a line. An arc's angles run counter-clockwise, so the half circle
  // below goes from pi to 0, and the clockwise one is made by swapping the angles to 0..pi instead
  // of turning the normal. A single vertex gives a line of no length rather than an error.
  const Case cases[] = {
      {"open with a control vertex", {{0, 0}, kControl, {2, 0}, {2, 2}}, false, QVDB::eOk,
       {"line 0,0,4 2,0,4", "line 2,0,4 2,2,4"}},
      {"closed", {{0, 0}, {2, 0}, {2, 2}}, true, QVDB::eOk,
       {"line 0,0,4 2,0,4", "line 2,0,4 2,2,4", "line 2,2,4 0,0,4"}},
      {"a tiny bulge is straight", {{0, 0, 5e-7}, {2, 0}}, false, QVDB::eOk, {"line 0,0,4 2,0,4"}},
      {"a half circle", {{0, 0, 1}, {2, 0}}, false, QVDB::eOk, {"arc 1,0,4 r1 3.14159..0"}},
      {"clockwise", {{0, 0, -1}, {2, 0}}, false, QVDB::eOk, {"arc 1,0,4 r1 0..3.14159"}},
      {"a single vertex", {{3, 3}}, false, QVDB::eOk, {"line 3,3,4 3,3,4"}},
      {"only control vertices", {kControl, kControl}, false, QVDB::eDegenerateGeometry, {}},
      {"empty", {}, true, QVDB::eDegenerateGeometry, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add(c.vertices, c.closed);
    polyline->setElevation(4);
    polyline->setThickness(1.5);
    polyline->setColorIndex(5);
    // The pieces belong to the caller, who has to delete each one; that is why the loop describes
    // a piece before it deletes it.
    QVArray<QVRxObject*> pieces;
    EXPECT_EQ(polyline->explode(pieces), c.status);
    Lines described;
    for (QVRxObject* piece : pieces) {
      described.push_back(qvtest::describePiece(piece));
      const auto* entity = dynamic_cast<const QVDbEntity*>(piece);
      ASSERT_NE(entity, nullptr);
      EXPECT_EQ(entity->colorIndex(), 5);
      // Read through the common entity impl, so the same check serves lines and arcs.
      EXPECT_EQ(QVDbEntityImpl::getImpl(entity)->thickness(), 1.5);
      delete piece;
    }
    EXPECT_EQ(described, c.pieces);
  }
  QVArray<QVRxObject*> pieces;
  // The other side of the limit between line and arc: 2e-6 bends, where 5e-7 in the table above
  // did not.
  ASSERT_EQ(add({{0, 0, 2e-6}, {2, 0}})->explode(pieces), QVDB::eOk);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NE(dynamic_cast<QVDbArc*>(pieces[0]), nullptr) << "a bulge of 2e-6 is an arc";
  delete pieces[0];
}

TEST_F(Polyline2dTest, ExplodedPiecesLieInThePlaneOfTheNormal) {
  // The second segment has a bulge of 1 from (2,0) to (4,0), a half circle around (3,0). With the
  // elevation 2 its centre in the plane is (3,0,2).
  QVDb2dPolyline* polyline = add({{0, 0}, {2, 0, 1}, {4, 0}});
  const QVGeVector3d normal(0, -1, 0);
  polyline->setNormal(normal);
  polyline->setElevation(2);
  QVArray<QVRxObject*> pieces;
  ASSERT_EQ(polyline->explode(pieces), QVDB::eOk);
  ASSERT_EQ(pieces.size(), 2u);
  const QVGeMatrix3d toWorld = QVGeMatrix3d::planeToWorld(normal);
  auto* line = dynamic_cast<QVDbLine*>(pieces[0]);
  auto* arc = dynamic_cast<QVDbArc*>(pieces[1]);
  ASSERT_NE(line, nullptr);
  ASSERT_NE(arc, nullptr);
  // The end point is moved into the world by the matrix of the normal, as is the arc's centre
  // below; both pieces also keep the polyline's normal, without which the arc would lie in another
  // plane.
  qvtest::expectNear(line->endPoint(), toWorld * QVGePoint3d(2, 0, 2));
  EXPECT_EQ(line->normal(), normal);
  EXPECT_EQ(arc->normal(), normal);
  qvtest::expectNear(arc->center(), toWorld * QVGePoint3d(3, 0, 2));
  for (QVRxObject* piece : pieces)
    delete piece;
}

TEST_F(Polyline2dTest, DrawingIsThatOfTheLightweightPolylineOfTheDrawnVertices) {
  QVDb2dPolyline* polyline = add({{0, 0}, kControl, {2, 0, 0.5}, {2, 2}}, true);
  std::vector<QVDb2dVertex*> vertices = verticesOf(polyline);
  // Index 0 is the first drawn vertex; index 1 would be the control vertex, whose widths do not
  // matter for the drawing.
  vertices[0]->setStartWidth(0.25);
  vertices[0]->setEndWidth(0.5);
  qvtest::Recorder drawn(&drawing.db);
  EXPECT_TRUE(polyline->worldDraw(&drawn.world()));

  // The same outline built without the control vertex, the first vertex carrying the widths 0.25
  // and 0.5. The drawing of the 2D polyline must not differ from it by a single point.
  std::unique_ptr<QVDbPolyline> expected =
      qvtest::polylineOf({{0, 0, 0, 0.25, 0.5}, {2, 0, 0.5}, {2, 2}}, true);
  qvtest::Recorder reference(&drawing.db);
  expected->worldDraw(&reference.world());
  // Two empty drawings would be equal too, so the reference must hold something before the
  // comparison means anything. The equal sizes are then needed for the shared index.
  ASSERT_FALSE(reference.primitives().empty());
  ASSERT_EQ(drawn.primitives().size(), reference.primitives().size());
  for (std::size_t i = 0; i < drawn.primitives().size(); ++i) {
    EXPECT_EQ(drawn.primitives()[i].kind, reference.primitives()[i].kind);
    EXPECT_EQ(drawn.primitives()[i].points, reference.primitives()[i].points);
  }
}

TEST_F(Polyline2dTest, TransformationLeavesTheVerticesWhereTheyAre) {
  struct Case {
    const char* what;
    QVGeMatrix3d matrix;
    QVDB::ErrorStatus status;
  };
  // Even a plain rotation is not applied but answered with eNotApplicable; a scaling that differs
  // by axis has a status of its own.
  const Case cases[] = {
      {"rotation", QVGeMatrix3d::rotation(1.0, QVGeVector3d(0, 0, 1), QVGePoint3d(0, 0, 0)), QVDB::eNotApplicable},
      {"non-uniform scaling", QVGeMatrix3d::scaling(QVGeScale3d(1, 2, 1)), QVDB::eCannotScaleNonUniformly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add({{1, 1}, {2, 3}});
    EXPECT_EQ(polyline->transformBy(c.matrix), c.status);
    // The stored position is compared exactly, so a transformation that was refused halfway, after
    // moving a vertex, would show here.
    EXPECT_EQ(verticesOf(polyline)[1]->position(), QVGePoint3d(2, 3, 0));
  }
}

TEST_F(Polyline2dTest, ClosingAddsTheSequenceEnd) {
  QVDb2dPolyline* polyline = add({{1, 1}});
  // Appending vertices does not make the SEQEND; it appears when the polyline is closed after
  // being written to, so code that needs its id has to close the polyline first.
  EXPECT_TRUE(implOf(polyline)->seqEndId().isNull());
  polyline->setElevation(1);
  polyline->close();
  EXPECT_FALSE(implOf(polyline)->seqEndId().isNull());
}

}  // namespace
