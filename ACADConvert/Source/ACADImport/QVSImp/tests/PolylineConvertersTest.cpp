// The polyline converters on the sheet and into the 3D back end:
// lightweight polylines with and without widths, 2D polylines, 3D polylines
// that one kernel polyline cannot hold.
#include "ACADRead/Acadstr.h"
#include "ACADRead/ProgressManager.h"
#include "ACADRead/Tuning.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "ImpHostAppServicesWraper.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Wrapper/OdDb2dPolyline.h>
#include <QV/Wrapper/OdDb3dPolyline.h>
#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/WrapHelper.h>

#include <tarven3d/DXFConverter.h>
#include <tvhost/Host.h>

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkPolyCurve.h>

#include <QvTestData.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Polylines are built in an in-memory drawing, opened through the facade and given to the
// converter classes, which either place objects in the active 2D view or leave text records in the
// 3D converter. The tests then look at the kernel curve behind the object, the number of objects
// in the view, or the records. Both ways share state outside the fixture: the active document, the
// dispatcher, the 3D converter and the reader's matrix stack. SetUp prepares these in order and
// TearDown hands them back. A derived class runs the same converters over shared sample files, and
// the last test measures a fill in a saved document.
class PolylineConverters : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    // Init follows the adding of the document. The mirrored arc test repeats the pair in this
    // order for each document it adds.
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    ASSERT_TRUE(CreateInterfaceReadACAD(&reading_, services_));
    reader_ = static_cast<ACAD_Reading*>(reading_);
    ACADIFC_Unknow* made = nullptr;
    ASSERT_TRUE(CreateInterfaceAcadTuning(&made));
    made->QueryInterface(7, reinterpret_cast<void**>(&tuning_));
    made->ExtRelease();
    // Thin curves are the starting treatment; tests that want fills set another before they
    // convert.
    tuning_->SetModifyPolyLineFlag(pl_toLine);
    db_ = imptest::newDrawing();
    // The converter is reached through a global call and collects records, so those of an earlier
    // test would upset the exact counts checked here.
    Get3DConverter()->Reset();
    // The depth is noted instead of assumed to be zero, and TearDown compares against it.
    depth_ = reader_->GetLibtool()->StackDepth();
  }
  void TearDown() override {
    // Every conversion leaves the wrapper's matrices as it found them.
    EXPECT_EQ(reader_->GetLibtool()->StackDepth(), depth_);
    // The drawing goes before the detached vertices, because its 3D polylines still list vertices
    // that detached_ owns.
    db_.reset();
    detached_.clear();
    if (tuning_)
      tuning_->ExtRelease();
    if (reading_)
      reading_->ExtRelease();
    CProgressManager::CloseProgressManager();
    // The dispatcher is reset while the document it was initialised for is still there.
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    ImportTest::TearDown();
  }

  // The entity added to model space, through the facade.
  OdDbObjectPtr add(QVDbEntity* entity) {
    // The entity is appended first and opened again by its id, so a converter gets it from a
    // database, as it would from a file that was read.
    QVDbObjectId id;
    imptest::modelSpace(*db_)->appendAcDbEntity(id, entity);
    return WrapHelper::ToOd(id).openObject(OdDb::kForRead);
  }
  template <class TDumper>
  tvapi::IAPIObjectPtr toSheet(const OdDbObjectPtr& object, TDumper& dumper) {
    // The reader is passed in two roles. Init runs at each conversion, so one dumper can serve
    // several polylines in turn.
    dumper.Init(reader_, tuning_, reader_);
    // The object has to be an entity: the result of the cast is dereferenced directly.
    return dumper.SetToModel(*dynamic_cast<OdDbEntity*>(object.get()), true);
  }
  template <class TDumper>
  void to3D(const OdDbObjectPtr& object, TDumper& dumper) {
    dumper.Init(reader_, tuning_, reader_);
    // Nothing comes back from here; the outcome is read from the 3D converter's records.
    dumper.SetTo3DModel(*dynamic_cast<OdDbEntity*>(object.get()), true);
  }
  // The view's objects, each macro followed by what it holds.
  static std::vector<tvapi::IDrawingObjectPtr> objects() {
    // A macro is counted along with its members, so one that holds two curves adds three entries.
    // It stands directly before them, which the test of long polylines uses to find its runs.
    std::vector<tvapi::IDrawingObjectPtr> all;
    for (const tvapi::IDrawingObjectPtr& object :
         tvapi::IDrawingContainerPtr(LibFunc::GeActiveView())->GetObjects({tvapi::tvAllObj})) {
      all.push_back(object);
      for (const tvapi::IDrawingObjectPtr& member : tvhost::MacroObjects(tvapi::IAPIObjectPtr(object)))
        all.push_back(member);
    }
    return all;
  }
  static const GkCurve* curveOf(const tvapi::IAPIObjectPtr& object) {
    // A null result covers both an object that is no curve and a curve that is empty, so callers
    // need a single check.
    const TaCurve* curve = LtDescrUtils::ToCurve(LibCECoreFunc::GetObjectDescriptor(object), false);
    return curve && !curve->IsEmpty() ? curve->GetCurve() : nullptr;
  }
  // A vertex for a 3D polyline built before it is added to the drawing:
  // the polyline's list holds it then but does not own it, so the test does.
  QVDb3dPolylineVertex* detachedVertex() {
    // The list holds pointers, so its growth moves those and not the vertices, and the addresses
    // given out earlier stay valid.
    detached_.push_back(std::make_unique<QVDb3dPolylineVertex>());
    return detached_.back().get();
  }
  // Points along a line, one unit apart.
  QVDb3dPolyline* long3dPolyline(std::size_t count, bool closed) {
    auto* pl = new QVDb3dPolyline;
    for (std::size_t i = 0; i < count; ++i) {
      QVDb3dPolylineVertex* vertex = detachedVertex();
      // Only x advances evenly; y alternates between 0 and 1, giving (0, 0), (1, 1), (2, 0), (3,
      // 1). No three neighbours lie on one line, so no point is redundant.
      vertex->setPosition(QVGePoint3d(double(i), double(i % 2), 0));
      pl->appendVertex(vertex);
    }
    if (closed)
      pl->makeClosed();
    return pl;
  }
  // Makes straight segments without widths. Callers set bulges and widths afterwards, by vertex
  // index.
  static QVDbPolyline* lwpolyline(std::initializer_list<QVGePoint2d> points, bool closed = false) {
    auto* pl = new QVDbPolyline;
    unsigned i = 0;
    for (const QVGePoint2d& p : points)
      pl->addVertexAt(i++, p);
    pl->setClosed(closed);
    return pl;
  }

  ImpServiceWraper services_;
  ACADIFC_AcadReading* reading_ = nullptr;
  ACAD_Reading* reader_ = nullptr;
  ACADIFC_Tuning* tuning_ = nullptr;
  std::unique_ptr<QVDbDatabase> db_;
  tvapi::ITarvenDocumentPtr document_;
  std::size_t depth_ = 0;
  // Declared after db_, so plain destruction would free the vertices before the drawing that lists
  // them. The explicit order in TearDown prevents that.
  std::vector<std::unique_ptr<QVDb3dPolylineVertex>> detached_;
};

TEST_F(PolylineConverters, PolylinesWithoutWidthsAreOneCurve) {
  const struct {
    const char* name;
    // A function instead of a finished polyline, so that each one is made only when its case runs
    // and goes straight into the drawing.
    QVDbPolyline* (*make)();
    int type;
    bool closed;
  } cases[] = {
      {"two vertices", [] { return lwpolyline({{0, 0}, {5, 0}}); }, pt_LineSegment, false},
      {"closed rectangle", [] { return lwpolyline({{0, 0}, {5, 0}, {5, 3}, {0, 3}}, true); }, pt_Polyline, true},
      {"open three", [] { return lwpolyline({{0, 0}, {5, 0}, {5, 3}}); }, pt_Polyline, false},
      {"single open arc",
       [] {
         QVDbPolyline* pl = lwpolyline({{0, 0}, {4, 0}});
         pl->setBulgeAt(0, 1);
         return pl;
       },
       pt_Arc, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const std::size_t before = objects().size();
    OdDbPolyline_Dumper dumper;
    tvapi::IAPIObjectPtr made = toSheet(add(k.make()), dumper);
    ASSERT_TRUE(made);
    // Exactly one more object: the curve stands by itself, without a macro around it.
    EXPECT_EQ(objects().size(), before + 1);
    const GkCurve* curve = curveOf(made);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->Type(), k.type);
    EXPECT_EQ(curve->IsClosed(), k.closed);
  }
}

TEST_F(PolylineConverters, ASingleArcKeepsItsBulge) {
  QVDbPolyline* pl = lwpolyline({{0, 0}, {4, 0}});
  // A bulge is the tangent of a quarter of the arc's angle: tan(180° / 4) = 1 gives a half circle.
  // Over the chord from (0, 0) to (4, 0) its radius is 2 and its middle point is (2, -2).
  pl->setBulgeAt(0, 1);
  OdDbPolyline_Dumper dumper;
  tvapi::IAPIObjectPtr made = toSheet(add(pl), dumper);
  const GkCurve* curve = curveOf(made);
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->Type(), pt_Arc);
  // The cast is unchecked and rests on the type assertion just before it.
  const auto* arc = static_cast<const GkArc*>(curve);
  // A bulge of 1 is the half circle to the right of the chord's way.
  EXPECT_NEAR(arc->GetRadius(), 2, 1e-9);
  EXPECT_NEAR(arc->PointOn((arc->GetTMin() + arc->GetTMax()) / 2).y, -2, 1e-9);
}

TEST_F(PolylineConverters, WidthsGoThroughTheColouringBuilder) {
  const struct {
    const char* name;
    QVDbPolyline* (*make)();
  } cases[] = {
      {"constant width on lines",
       [] {
         QVDbPolyline* pl = lwpolyline({{0, 0}, {5, 0}, {5, 3}});
         pl->setConstantWidth(0.5);
         return pl;
       }},
      {"arc and line without width",
       [] {
         // No width is set here: the mix of an arc and a line is enough to make a contour, whereas
         // lines alone become a plain polyline and a single arc stays an arc.
         QVDbPolyline* pl = lwpolyline({{0, 0}, {4, 0}, {4, 4}});
         pl->setBulgeAt(0, 0.5);
         return pl;
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    OdDbPolyline_Dumper dumper;
    tvapi::IAPIObjectPtr made = toSheet(add(k.make()), dumper);
    const GkCurve* curve = curveOf(made);
    ASSERT_NE(curve, nullptr);
    // One contour curve for the whole outline: every segment is as wide.
    ASSERT_EQ(curve->Type(), pt_Contour);
    // Three vertices, not closed, make two segments.
    EXPECT_EQ(static_cast<const GkContour*>(curve)->GetSegmentsCount(), 2u);
  }
}

TEST_F(PolylineConverters, ColouredWidePolylinesFillEverySegment) {
  // Replaces the treatment chosen in SetUp, so the width is now filled and the result is a macro
  // instead of a curve.
  tuning_->SetModifyPolyLineFlag(pl_toColoring);
  QVDbPolyline* pl = lwpolyline({{0, 0}, {10, 0}, {10, 10}});
  pl->setConstantWidth(1);
  OdDbPolyline_Dumper dumper;
  tvapi::IMacroObjectPtr macro{toSheet(add(pl), dumper)};
  ASSERT_TRUE(macro);
  // Two segments give two fills. The absolute count will do because each test starts with a
  // document of its own.
  EXPECT_EQ(tvapi::IDrawingContainerPtr(LibFunc::GeActiveView())->GetColourings()->GetCount(), 2u);
}

TEST_F(PolylineConverters, ALightweightPolylineReachesTheBackEndOnItsPlane) {
  QVDbPolyline* pl = lwpolyline({{0, 0}, {4, 0}, {4, 4}});
  // The bulge belongs to the second vertex, so the first segment is straight and the second an
  // arc, and the back end still gets both in one record.
  pl->setBulgeAt(1, 0.5);
  // As inside a block reference placed at (1, 2, 3).
  SLWrapperLT& wrapper = *reader_->GetLibtool();
  wrapper.AddMtrWLT(1, 2, 3, 0, 1, 1, 1);
  OdDbPolyline_Dumper dumper;
  to3D(add(pl), dumper);
  // The matrix has to be on the stack during the conversion and off it afterwards, or the depth
  // check in TearDown fails.
  wrapper.DelMtrWLT();
  const std::vector<std::string>& records = Get3DConverter()->Records();
  ASSERT_FALSE(records.empty());
  const std::string& first = records.front();
  EXPECT_EQ(first.rfind("polyline closed=0 segments=2 ", 0), 0u) << first;
  // The placement shows up in the origin alone; the points are not moved and the axes stay those
  // of the drawing.
  EXPECT_NE(first.find("origin=(1,2,3)"), std::string::npos) << first;
  EXPECT_NE(first.find("extrusion=(0,0,0)"), std::string::npos) << first;
  EXPECT_NE(first.find("x=(1,0,0) y=(0,1,0)"), std::string::npos) << first;
}

TEST_F(PolylineConverters, LongPolylinesAreRunsThatShareTheirJoints) {
  // The counts sit on the edges of a run of 32766 points. Neighbouring runs share a point, so two
  // of them hold 2 * 32766 - 1 = 65531 vertices, and 65532 need a third.
  const struct {
    std::size_t count;
    bool closed;
    std::size_t runs;
  } cases[] = {{40000, false, 2}, {40000, true, 2}, {32766, false, 1}, {32767, false, 2}, {65531, false, 2},
               {65532, false, 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.count) + (k.closed ? " closed" : " open"));
    const std::size_t before = objects().size();
    OdDb3dPolyline_Dumper dumper;
    tvapi::IAPIObjectPtr made = toSheet(add(long3dPolyline(k.count, k.closed)), dumper);
    ASSERT_TRUE(made);
    const std::vector<tvapi::IDrawingObjectPtr> now = objects();
    // A polyline that fits into one run is a bare curve. Only several runs are gathered in a
    // macro, which takes one place before them in the list.
    const std::size_t macro = k.runs > 1 ? 1 : 0;
    ASSERT_EQ(now.size(), before + k.runs + macro);
    std::size_t points = 0;
    GkCartPoint previousEnd;
    for (std::size_t r = 0; r < k.runs; ++r) {
      const GkCurve* curve = curveOf(tvapi::IAPIObjectPtr(now[before + macro + r]));
      ASSERT_NE(curve, nullptr);
      ASSERT_EQ(curve->Type(), pt_Polyline);
      const auto* run = static_cast<const GkPolyline*>(curve);
      EXPECT_LE(run->GetPointsCount(), OdDb3dPolyline_Dumper::kMaxPolylinePoints);
      if (r > 0) {
        // The joint is compared exactly: both runs take the same vertex, so not even a rounding
        // gap is allowed.
        EXPECT_EQ(run->StartPoint(), previousEnd) << r;
      }
      previousEnd = run->EndPoint();
      points += run->GetPointsCount();
    }
    // The shared joints, and the way back to the start of a closed one.
    EXPECT_EQ(points, k.count + (k.runs - 1) + (k.closed && k.runs > 1 ? 1 : 0));
    // Once split, no single run can carry the closed flag, so the last run has to end on the first
    // vertex, (0, 0), itself.
    if (k.closed && k.runs > 1) {
      EXPECT_EQ(previousEnd, GkCartPoint(0, 0));
    }
  }
}

TEST_F(PolylineConverters, AClosed3dPolylineIsOneClosedCurve) {
  OdDb3dPolyline_Dumper dumper;
  tvapi::IAPIObjectPtr made = toSheet(add(long3dPolyline(5, true)), dumper);
  const GkCurve* curve = curveOf(made);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->Type(), pt_Polyline);
  // Unlike the long closed ones, this polyline fits into one run and is closed by the curve's own
  // flag.
  EXPECT_TRUE(curve->IsClosed());
}

TEST_F(PolylineConverters, A3dPolylineReachesTheBackEndAsOneCurve) {
  OdDb3dPolyline_Dumper dumper;
  to3D(add(long3dPolyline(6, false)), dumper);
  const std::vector<std::string>& records = Get3DConverter()->Records();
  // Six vertices give one record, not one for each of the five segments.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rfind("curve3d ", 0), 0u) << records[0];
}


// A 2D polyline through the points, each vertex with its widths and bulge.
struct Vertex2d {
  // Widths and bulge describe the segment that begins at the vertex; those of the last vertex
  // therefore matter only to a closing segment.
  double x, y, startWidth, endWidth, bulge;
  QVDB::Vertex2dType type;
};

// The engine sets no default widths: they stay 0.
QVDb2dPolyline* polyline2d(std::initializer_list<Vertex2d> vertices, bool closed,
                           QVDB::Poly2dType type = QVDB::kPoly2dSimple) {
  auto* pl = new QVDb2dPolyline;
  for (const Vertex2d& v : vertices) {
    auto* vertex = new QVDb2dVertex(QVGePoint3d(v.x, v.y, 0), v.startWidth, v.endWidth, v.bulge, 0, 0);
    vertex->setVertexType(v.type);
    pl->appendVertex(vertex);
  }
  if (closed)
    pl->makeClosed();
  pl->setPolyType(type);
  return pl;
}

constexpr QVDB::Vertex2dType kSimple = QVDB::kVertex2dSimple;
constexpr QVDB::Vertex2dType kControl = QVDB::kVertex2dSplineControl;

TEST_F(PolylineConverters, A2dPolylineTakesItsDefaultWidthsOnly) {
  OdDb2dPolyline_Dumper dumper;
  tvapi::IAPIObjectPtr made =
      toSheet(add(polyline2d({{0, 0, 2, 1, 0, kSimple}, {10, 0, 3, 3, 0, kSimple}, {10, 5, 0, 0, 0, kSimple}}, true)),
              dumper);
  // The vertices' widths differ, the default ones do not: one contour
  // curve of the closed outline, all of it the thinnest line.
  const GkCurve* curve = curveOf(made);
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->Type(), pt_Contour);
  // Three vertices give three segments here because the closing one is a real segment of the
  // contour. The 3D test below expects only two for the same number of vertices.
  EXPECT_EQ(static_cast<const GkContour*>(curve)->GetSegmentsCount(), 3u);
  EXPECT_TRUE(curve->IsClosed());
}

TEST_F(PolylineConverters, A2dPolylineKeepsItsVertexWidthsIn3D) {
  OdDb2dPolyline_Dumper dumper;
  to3D(add(polyline2d({{0, 0, 2, 1, 0, kSimple}, {10, 0, 0.5, 0.5, 1, kSimple}, {10, 5, 3, 3, 1, kSimple}}, true)),
       dumper);
  const std::vector<std::string>& records = Get3DConverter()->Records();
  // One record for the polyline, then one with the widths of each segment. The third vertex's
  // widths of 3 would belong to the closing segment and so appear in no record.
  ASSERT_EQ(records.size(), 3u);
  // The closing segment is the back end's, from the closed flag: the last
  // vertex's bulge makes nothing here.
  EXPECT_EQ(records[0].rfind("polyline closed=1 segments=2 ", 0), 0u) << records[0];
  EXPECT_NE(records[1].find("widths=2,1"), std::string::npos) << records[1];
  EXPECT_NE(records[2].find("widths=0.5,0.5"), std::string::npos) << records[2];
}

TEST_F(PolylineConverters, ASplineFit2dPolylineIsOneNurbsOfItsOrder) {
  const struct {
    const char* name;
    QVDB::Poly2dType type;
    // The order is the degree plus one: 3 + 1 = 4 for the cubic spline and 2 + 1 = 3 for the
    // quadratic one.
    int order;
  } cases[] = {{"cubic", QVDB::kPoly2dCubicSpline, 4}, {"quadratic", QVDB::kPoly2dQuadSpline, 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    OdDb2dPolyline_Dumper dumper;
    tvapi::IAPIObjectPtr made =
        toSheet(add(polyline2d({{0, 0, 0, 0, 0, kControl},
                                {3, 4, 0, 0, 0, kSimple},
                                {5, 5, 0, 0, 0, kControl},
                                {8, 1, 0, 0, 0, kControl},
                                {12, 6, 0, 0, 0, kControl}},
                               false, k.type)),
                dumper);
    const GkCurve* curve = curveOf(made);
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->Type(), pt_Nurbs);
    const auto* nurbs = static_cast<const GkNurbs*>(curve);
    EXPECT_EQ(nurbs->GetOrder(), k.order);
    // The control vertices only.
    EXPECT_EQ(nurbs->GetPointsCount(), 4u);
  }
}

TEST_F(PolylineConverters, A3dSplineWithoutControlVerticesPassesItsFitVertices) {
  auto* pl = new QVDb3dPolyline;
  const QVGePoint3d fit[] = {{0, 0, 0}, {2, 3, 0}, {5, 1, 0}, {9, 4, 0}};
  for (const QVGePoint3d& p : fit) {
    QVDb3dPolylineVertex* vertex = detachedVertex();
    vertex->setPosition(p);
    // With every vertex marked as a fit vertex there is no control polygon to build the spline
    // from, so the curve has to be laid through these points.
    vertex->setVertexType(QVDB::kVertex3dFit);
    pl->appendVertex(vertex);
  }
  pl->setPolyType(QVDB::kPoly3dCubicSpline);
  OdDb3dPolyline_Dumper dumper;
  tvapi::IAPIObjectPtr made = toSheet(add(pl), dumper);
  const GkCurve* curve = curveOf(made);
  ASSERT_NE(curve, nullptr);
  // Only the passage through the points is checked, within 1e-6; the kind of curve is left open.
  for (const QVGePoint3d& p : fit)
    EXPECT_NEAR(curve->DistanceToPoint(GkCartPoint(p.x, p.y)), 0, 1e-6) << p.x;
}

}  // namespace

namespace {

std::vector<qvtest::Drawing> polylineDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    if (d.type != "DWG" && d.type != "DXF")
      return false;
    // The slash and the dot make the first five match a whole file name in any folder, in either
    // format. The last two are looked for as they stand.
    for (const char* name : {"/Polyline.", "/Polygon.", "/PolyLine2D.", "/PolyLine3D.", "/Donut.",
                             "256_lwpolylines_7vertexes.dwg", "six_3dpolylines.dwg"})
      if (d.path.find(name) != std::string::npos)
        return true;
    return false;
  });
}

class PolylineDrawings : public PolylineConverters, public ::testing::WithParamInterface<qvtest::Drawing> {
 protected:
  // Every polyline of model space converted to the sheet by its converter:
  // what each made.
  std::vector<tvapi::IAPIObjectPtr> convertAll(const std::string& file, std::size_t& polylines) {
    // Results are kept even when null, so the caller can assert on each one. The count is added
    // to, not reset, and rises once for every entry in the result.
    std::vector<tvapi::IAPIObjectPtr> made;
    // Held in the fixture so that the drawing outlives this call. The next call replaces it.
    drawing_ = std::make_unique<QVDbDatabase>(false, false);
    // A file that cannot be read fails the test at once and returns nothing, which leaves the
    // count at zero.
    if (drawing_->ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr) != QVDB::eOk) {
      ADD_FAILURE() << "unread";
      return made;
    }
    OdDbPolyline_Dumper lw;
    OdDb2dPolyline_Dumper old2d;
    OdDb3dPolyline_Dumper old3d;
    // Some samples keep their polylines in blocks: every block is walked.
    std::vector<QVDbObjectId> blocks;
    auto* table = drawing_->getBlockTableId().openObject<QVDbBlockTable>(QVDB::kForRead);
    QVDbSymbolTableIterator* rawTable = nullptr;
    if (table)
      table->newIterator(rawTable, true, true);
    // The table hands out a bare iterator, which is owned from here on. It stays null when there
    // is no table, and the loop below then does nothing.
    std::unique_ptr<QVDbSymbolTableIterator> records(rawTable);
    for (; records && !records->done(); records->step()) {
      QVDbObjectId id;
      records->getRecordId(id);
      blocks.push_back(id);
    }
    // Each block is walked once in its own coordinates, however often the drawing refers to it.
    for (const QVDbObjectId& space : blocks) {
    auto* block = space.openObject<QVDbBlockTableRecord>(QVDB::kForRead);
    if (!block)
      continue;
    for (const QVDbObjectId& id : imptest::entityIds(*block)) {
      OdDbObjectPtr object = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
      auto* entity = dynamic_cast<OdDbEntity*>(object.get());
      // Hidden entities are passed over and not counted either.
      if (!entity || entity->visibility() != OdDb::kVisible)
        continue;
      if (dynamic_cast<OdDbPolyline*>(entity))
        made.push_back(toSheet(object, lw));
      else if (dynamic_cast<OdDb2dPolyline*>(entity))
        made.push_back(toSheet(object, old2d));
      else if (dynamic_cast<OdDb3dPolyline*>(entity))
        made.push_back(toSheet(object, old3d));
      else
        continue;
      // Reached only after one of the three converters has run, since other entities have already
      // left through the continue above.
      ++polylines;
    }
    }
    return made;
  }

  std::unique_ptr<QVDbDatabase> drawing_;
};

TEST_P(PolylineDrawings, EveryPolylineBecomesOneObject) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const bool donut = d.path.find("Donut") != std::string::npos;
  // The shared donuts have no width: their line weight, 0.18, is too thin
  // to fill, so they stay thin curves whatever the treatment.
  const struct {
    PLTypeModify treatment;
    std::size_t colourings, hatches;
  } treatments[] = {{pl_toLine, 0, 0}, {pl_toColoring, 0, 0}, {pl_toHatch, 0, 0}};
  for (const auto& t : treatments) {
    // The donuts go through all three treatments; the other samples are converted as lines only.
    if (!donut && t.treatment != pl_toLine)
      continue;
    SCOPED_TRACE(t.treatment);
    tuning_->SetModifyPolyLineFlag(t.treatment);
    tvapi::IDrawingContainerPtr view(LibFunc::GeActiveView());
    // The treatments share one view, so what it already holds is noted and only the difference is
    // compared below.
    const std::size_t colourings = view->GetColourings()->GetCount();
    const std::size_t hatches = view->GetHatches()->GetCount();
    std::size_t polylines = 0;
    const std::vector<tvapi::IAPIObjectPtr> made = convertAll(d.fullPath(), polylines);
    // Guards against a sample without polylines, for which the loop below would pass without
    // checking anything.
    EXPECT_GT(polylines, 0u);
    for (const tvapi::IAPIObjectPtr& object : made) {
      ASSERT_TRUE(object);
      // Without a fill each polyline is a curve of its own.
      if (t.treatment == pl_toLine) {
        EXPECT_NE(curveOf(object), nullptr);
      } else {
        // Under the other two treatments the result is a macro even though the counts below show
        // that no fill was made.
        EXPECT_TRUE(tvapi::IMacroObjectPtr(object));
      }
    }
    EXPECT_EQ(view->GetColourings()->GetCount() - colourings, t.colourings);
    EXPECT_EQ(view->GetHatches()->GetCount() - hatches, t.hatches);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, PolylineDrawings, ::testing::ValuesIn(polylineDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace

namespace {

// The extent of the first colouring a saved document holds: left, bottom,
// right, top.
std::vector<double> firstColouringExtent(const std::string& dump) {
  std::vector<double> extent;
  const std::size_t record = dump.find(" Colouring ");
  // The search starts at the colouring's own record, so the extents of objects saved before it are
  // not picked up. Without a colouring the result stays empty, which the caller's size check
  // catches.
  const std::size_t at = record == std::string::npos ? record : dump.find("extent=[", record);
  if (at == std::string::npos)
    return extent;
  // Skips the 8 characters of the opening text and stops before the bracket:
  // "extent=[-1,0,4.25,2]" gives -1, 0, 4.25 and 2.
  std::stringstream in(dump.substr(at + 8, dump.find(']', at) - at - 8));
  std::string value;
  while (std::getline(in, value, ','))
    extent.push_back(std::stod(value));
  return extent;
}

TEST_F(PolylineConverters, AMirroredArcTapersThePolylineWay) {
  tuning_->SetModifyPolyLineFlag(pl_toColoring);
  const struct {
    const char* name;
    double scaleX;
    // The band's extent along x: one to each side of the start, a quarter
    // beyond the end.
    double left, right;
  } cases[] = {{"as drawn", 1, -1, 4.25}, {"mirrored", -1, -4.25, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets a document of its own, so the first colouring in the saved file is the one
    // made by this case.
    tvapi::ITarvenDocumentPtr drawing = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    // A half circle from (0, 0) to (4, 0), 2 wide at its start, 0.5 at its end.
    auto* pl = new QVDbPolyline;
    pl->addVertexAt(0, QVGePoint2d(0, 0), 1, 2, 0.5);
    pl->addVertexAt(1, QVGePoint2d(4, 0));
    SLWrapperLT& wrapper = *reader_->GetLibtool();
    // Only the x scale changes. At -1 it mirrors the arc and so turns its direction round, while
    // the wide end must stay at the polyline's first vertex.
    wrapper.AddMtrWLT(0, 0, 0, 0, k.scaleX, 1, 1);
    OdDbPolyline_Dumper dumper;
    tvapi::IAPIObjectPtr made = toSheet(add(pl), dumper);
    // Taken off before the assertion, so that a failed conversion does not leave the matrix on the
    // stack as well.
    wrapper.DelMtrWLT();
    ASSERT_TRUE(made);
    const std::wstring file = wpath(std::string("mirror") + (k.scaleX < 0 ? "1" : "0") + ".frw");
    ASSERT_TRUE(drawing->SaveAs(file));
    // The extent is taken from the saved file, so the fill is measured as the document stores it.
    const std::vector<double> extent = firstColouringExtent(readBytes(file));
    ASSERT_EQ(extent.size(), 4u);
    // The sides are sampled: the far end bulges a little beyond the sample.
    EXPECT_NEAR(extent[0], k.left, 0.05);
    EXPECT_NEAR(extent[2], k.right, 0.05);
  }
}

}  // namespace
