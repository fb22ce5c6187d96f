// The converters' shared geometry: kernel arcs, segments and face contours,
// colourings over solid corners, contours of exploded curves, macros of
// exploded entities and of blocks, block composites of the 3D back end, and
// block names made fit to name files.
#include "ACADRead/FileNaming.h"
#include "ACADRead/ProgressManager.h"
#include "support/ConverterFixture.h"

#include <QV/Db/DbArc.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbCurve.h>
#include <QV/Wrapper/OdDbFace.h>
#include <QV/Wrapper/OdDbLine.h>

#include <tvhost/Host.h>

#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

constexpr double kTol = 1e-9;

void expectPoint(const GkCartPoint3D& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, kTol);
  EXPECT_NEAR(p.y, y, kTol);
  EXPECT_NEAR(p.z, z, kTol);
}

// Adds builders that put one entity or block into the test's drawing. Most return the id, through
// which the tests open the entity as a wrapper and hand it to the shared converter dumper_.
class SharedConversion : public imptest::ConverterTest {
 protected:
  // A face of the corners, with the edges given invisible.
  QVDbObjectId addFace(const QVGePoint3d (&corners)[4], std::initializer_list<unsigned short> invisible = {}) {
    auto* face = new QVDbFace;
    for (unsigned short i = 0; i < 4; ++i)
      face->setVertexAt(i, corners[i]);
    // Edge i runs from corner i to the next one, and edge 3 back to corner 0.
    for (unsigned short edge : invisible)
      face->makeEdgeInvisibleAt(edge);
    return add(face);
  }
  QVDbObjectId addPolyline(const std::vector<QVGePoint2d>& points, const std::vector<double>& bulges) {
    auto* polyline = new QVDbPolyline;
    // The bulge at index i shapes the segment that starts at vertex i. Vertices beyond the end of
    // the list get 0, a straight segment.
    for (unsigned i = 0; i < points.size(); ++i)
      polyline->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0);
    return add(polyline);
  }
  // A block of `lines` lines in model space's drawing, and its record.
  OdDbBlockTableRecord* addBlock(const wchar_t* name, int lines) {
    const QVDbObjectId id = imptest::addBlock(*db_, name);
    imptest::addLines(*id.openObject<QVDbBlockTableRecord>(QVDB::kForWrite), lines);
    OdDbObjectPtr object = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    return dynamic_cast<OdDbBlockTableRecord*>(object.get());
  }
  // An object without a recorded area gives -1, which no expected area equals.
  double colouringArea(const tvapi::IAPIObjectPtr& made) { return tvhost::RecordNumber(made, "area", -1); }
  QVDbObjectId addArc(const QVGePoint3d& center, const QVGeVector3d& normal, double radius, double start,
                      double end) {
    auto* arc = new QVDbArc;
    arc->setCenter(center);
    arc->setNormal(normal);
    arc->setRadius(radius);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    return add(arc);
  }
};

TEST_F(SharedConversion, ArcsRunFromStartToEndAboutTheirNormal) {
  // The centre is (1, 2) and the radius 2. From 0 to 90 degrees the middle lies at 45, at (1 + 2
  // cos 45, 2 + 2 sin 45), which gives the square roots of 2. With the normal pointing down, the
  // arc's own x axis points to -x, so angle 0 is at (-1, 2). In the last case the end angle is
  // smaller than the start: the arc runs from 270 through 0 to 90 degrees, and its middle is (3,
  // 2).
  const struct {
    QVGeVector3d normal;
    double startAngle;
    double endAngle;
    GkCartPoint3D start, middle, end;
  } cases[] = {
      {{0, 0, 1}, 0, Math::PI / 2, {3, 2, 0}, {1 + std::sqrt(2.0), 2 + std::sqrt(2.0), 0}, {1, 4, 0}},
      // About a normal pointing down the arc runs clockwise seen from above.
      {{0, 0, -1}, 0, Math::PI / 2, {-1, 2, 0}, {1 - std::sqrt(2.0), 2 + std::sqrt(2.0), 0}, {1, 4, 0}},
      {{0, 0, 1}, 3 * Math::PI / 2, Math::PI / 2, {1, 0, 0}, {3, 2, 0}, {1, 4, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.normal.z);
    const QVDbObjectId id = addArc(QVGePoint3d(1, 2, 0), k.normal, 2, k.startAngle, k.endAngle);
    std::unique_ptr<GkCurve3D> arc(dumper_.Create3DArc(*dynamic_cast<OdDbArc*>(open(id))));
    ASSERT_TRUE(arc);
    ASSERT_EQ(arc->Type(), st_Arc);
    expectPoint(arc->StartPoint(), k.start.x, k.start.y, k.start.z);
    // The end points alone would also fit the rest of the circle; the middle tells which way the
    // arc runs.
    expectPoint(arc->PointOn((arc->GetTMin() + arc->GetTMax()) / 2), k.middle.x, k.middle.y, k.middle.z);
    expectPoint(arc->EndPoint(), k.end.x, k.end.y, k.end.z);
  }
}

TEST_F(SharedConversion, ArcsOfNoLengthGiveNoCurve) {
  const QVDbObjectId id = addArc(QVGePoint3d(1, 2, 0), QVGeVector3d(0, 0, 1), 0.0, 0, 1);
  EXPECT_EQ(dumper_.Create3DArc(*dynamic_cast<OdDbArc*>(open(id))), nullptr);
  // Here the radius is 1 but one point is given twice, and that too yields no curve.
  EXPECT_EQ(dumper_.Create3DArc(GkCartPoint3D(1, 1, 0), GkCartPoint3D(1, 1, 0), GkCartPoint3D(2, 1, 0),
                                GkVector3D(0, 0, 1), 1),
            nullptr);
}

TEST_F(SharedConversion, ALineBecomesASegmentInItsOwnCoordinates) {
  // The wrapper's matrix is applied when the curve is mapped, not here.
  ACAD_Reading::m_wrapLT.AddMtrWLT(10, 0, 0, 0, 1, 1, 1);
  const QVDbObjectId id = add(new QVDbLine(QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 6)));
  std::unique_ptr<GkCurve3D> segment(dumper_.Create3DLineSeg(OdDbLinePtr(dynamic_cast<OdDbLine*>(open(id)))));
  // The matrix stack is static, so the matrix is taken off before the first assertion that can
  // leave the test; otherwise it would move the geometry of later tests.
  ACAD_Reading::m_wrapLT.DelMtrWLT();
  ASSERT_TRUE(segment);
  EXPECT_EQ(segment->Type(), st_LineSegment);
  expectPoint(segment->StartPoint(), 1, 2, 3);
  expectPoint(segment->EndPoint(), 4, 5, 6);
  // An empty line pointer is answered with null.
  EXPECT_EQ(dumper_.Create3DLineSeg(OdDbLinePtr()), nullptr);
}

// CreateFace walks the four edges, leaves out the hidden ones and those without length, and joins
// the others in one contour. The first points show the order in which it took them.
TEST_F(SharedConversion, AFaceGivesItsVisibleEdgesLongerThanTheTolerance) {
  const struct {
    const char* name;
    QVGePoint3d corners[4];
    std::initializer_list<unsigned short> invisible;
    std::size_t segments;
    // The first point of each segment.
    std::vector<GkCartPoint3D> starts;
  } cases[] = {
      {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}, 4, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
      {"triangle", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}}, {}, 3, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
      // The edges after the hidden one first, so that those shown join.
      {"one edge hidden", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1}, 3, {{1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
      // Two runs, one after the other.
      {"opposite edges hidden", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1, 3}, 2, {{1, 1, 0}, {0, 0, 0}}},
      // An edge of no length parts nothing, hidden or not.
      {"a triangle's hidden edge of no length",
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}},
       {2},
       3,
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
      {"all hidden", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 3}, 0, {}},
      {"a point", {{2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}}, {}, 0, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const QVDbObjectId id = addFace(k.corners, k.invisible);
    std::unique_ptr<GkCurve3D> curve(dumper_.CreateFace(*dynamic_cast<OdDbFace*>(open(id))));
    // A face with no edge to show gives null, not an empty contour.
    if (k.segments == 0) {
      EXPECT_EQ(curve, nullptr);
      continue;
    }
    auto* contour = dynamic_cast<GkContour3D*>(curve.get());
    ASSERT_NE(contour, nullptr);
    ASSERT_EQ(contour->GetSegmentsCount(), k.segments);
    for (std::size_t i = 0; i < k.segments; ++i)
      expectPoint(contour->GetSegment(i)->StartPoint(), k.starts[i].x, k.starts[i].y, k.starts[i].z);
  }
}

TEST_F(SharedConversion, SolidCornersGiveAColouringAcrossTheirPairs) {
  dumper_.m_rgbColor = 0x00123456;
  // The four points are joined in the order 1, 2, 4, 3. Taken as stored, the square would cross
  // itself and its signed halves would cancel out. Equal corners count once: the triangle has 2 *
  // 2 / 2 = 2, and the last case 2 * 1 / 2 = 1.
  const struct {
    const char* name;
    QVGePoint3d corners[4];
    double area;
  } cases[] = {
      // Stored as two pairs across: (1,1) comes before (0,1) round the boundary.
      {"square", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 1},
      {"triangle", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 2, 0}}, 2},
      {"first two equal", {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    tvapi::IAPIObjectPtr made = dumper_.CreateColoring(k.corners[0], k.corners[1], k.corners[2], k.corners[3]);
    ASSERT_TRUE(tvapi::IColouringPtr(made));
    EXPECT_EQ(tvapi::IColouringPtr(made)->GetColor(), 0x00123456u);
    EXPECT_NEAR(colouringArea(made), k.area, 1e-9);
  }
  // The colourings are put into the active view as they are made, one for each case above.
  EXPECT_EQ(activeView()->GetColourings()->GetCount(), 3u);
}

TEST_F(SharedConversion, AColouringFollowsTheWrappersMatrix) {
  ACAD_Reading::m_wrapLT.AddMtrWLT(0, 0, 0, 0, 3, 2, 1);
  // The matrix stretches the unit square to 3 by 2, so the area is 6.
  tvapi::IAPIObjectPtr made = dumper_.CreateColoring({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
  ACAD_Reading::m_wrapLT.DelMtrWLT();
  EXPECT_NEAR(colouringArea(made), 6, 1e-9);
}

TEST_F(SharedConversion, FewerThanThreeDistinctCornersMakeNoColouring) {
  EXPECT_FALSE(dumper_.CreateColoring({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(dumper_.CreateColoring({5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}));
  // The refusal comes before anything is added to the view.
  EXPECT_EQ(activeView()->GetColourings()->GetCount(), 0u);
}

// The curves are mapped by the wrapper's matrix if asked, turned where their far end meets the
// contour, and joined one by one. Null and curves without length are refused and leave the contour
// as it was.
TEST_F(SharedConversion, SpaceCurvesJoinAContourAndCloseIt) {
  GkContour contour;
  EXPECT_FALSE(dumper_.Add3DCurveWithCheckToContour(contour, nullptr, true));
  GkLineSegment3D point({1, 1, 0}, {1, 1, 0});
  EXPECT_FALSE(dumper_.Add3DCurveWithCheckToContour(contour, &point, true));
  // The second segment runs backwards: it is turned to continue the first.
  GkLineSegment3D first({0, 0, 0}, {1, 0, 0}), second({1, 1, 0}, {1, 0, 0}), third({1, 1, 0}, {0, 0, 0});
  ACAD_Reading::m_wrapLT.AddMtrWLT(5, 0, 0, 0, 1, 1, 1);
  EXPECT_TRUE(dumper_.Add3DCurveWithCheckToContour(contour, &first, true));
  EXPECT_TRUE(dumper_.Add3DCurveWithCheckToContour(contour, &second, true));
  EXPECT_FALSE(contour.IsClosed());
  // The third segment ends at (0, 0), where the first one started, and this closes the contour.
  EXPECT_TRUE(dumper_.Add3DCurveWithCheckToContour(contour, &third, true));
  ACAD_Reading::m_wrapLT.DelMtrWLT();
  ASSERT_EQ(contour.GetSegmentsCount(), 3u);
  EXPECT_TRUE(contour.IsClosed());
  EXPECT_NEAR(contour.GetSegment(0)->StartPoint().x, 5, kTol);
  // The second segment was given from (1, 1) to (1, 0). Its end at y = 1 shows that it was turned.
  EXPECT_NEAR(contour.GetSegment(1)->EndPoint().y, 1, kTol);
  // Without the transform the curve stays where it is.
  GkContour plain;
  // The start at 0 also shows that the earlier call with the matrix left the curve passed in as it
  // was, and shifted only what went into the contour.
  EXPECT_TRUE(dumper_.Add3DCurveWithCheckToContour(plain, &first, false));
  EXPECT_NEAR(plain.GetSegment(0)->StartPoint().x, 0, kTol);
}

TEST_F(SharedConversion, PlaneCurvesJoinAContourUnlessDegenerate) {
  GkContour contour;
  EXPECT_FALSE(dumper_.Add2DCurveWithCheckToContour(contour, nullptr));
  GkLineSegment tiny({0, 0}, {1e-6, 0});
  // A length of 1e-6 counts as none. A refused curve stays with the caller, so a local object can
  // be passed here, while the accepted one below is made with new and left to the contour.
  EXPECT_FALSE(dumper_.Add2DCurveWithCheckToContour(contour, &tiny));
  EXPECT_EQ(contour.GetSegmentsCount(), 0u);
  EXPECT_TRUE(dumper_.Add2DCurveWithCheckToContour(contour, new GkLineSegment({0, 0}, {1, 0})));
  EXPECT_EQ(contour.GetSegmentsCount(), 1u);
}

TEST_F(SharedConversion, AnExplodedPolylineGivesAContourOfItsPieces) {
  // A straight segment, a half circle and a segment of no length.
  const QVDbObjectId id = addPolyline({{0, 0}, {2, 0}, {2, 2}, {2, 2}}, {0, 1, 0});
  SArray<int> made;
  std::unique_ptr<GkCurve> curve(
      dumper_.ExplodeAndCreate2DContour(*dynamic_cast<OdDbCurve*>(open(id)), true, &made));
  auto* contour = dynamic_cast<GkContour*>(curve.get());
  ASSERT_NE(contour, nullptr);
  ASSERT_EQ(contour->GetSegmentsCount(), 2u);
  EXPECT_EQ(contour->GetSegment(0)->Type(), pt_LineSegment);
  EXPECT_EQ(contour->GetSegment(1)->Type(), pt_Arc);
  // The list has an entry for each piece that went into the contour, so the piece of no length has
  // none.
  ASSERT_EQ(made.Count(), 2u);
  EXPECT_EQ(made[0], 0);
  EXPECT_EQ(made[1], 1);
  double length = 0;
  ASSERT_TRUE(contour->GetLength(length));
  // The straight piece is 2 long. Bulge 1 over a chord of 2 is a half circle of radius 1, which
  // adds pi.
  EXPECT_NEAR(length, 2 + Math::PI, 1e-6);
}

TEST_F(SharedConversion, ACurveThatDoesNotExplodeGivesNoContour) {
  const QVDbObjectId id = add(new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)));
  // The list of pieces is optional, and null may be passed for it.
  EXPECT_EQ(dumper_.ExplodeAndCreate2DContour(*dynamic_cast<OdDbCurve*>(open(id)), true, nullptr), nullptr);
}

TEST_F(SharedConversion, AnEntityThatDoesNotExplodeIsConvertedByItsOwnConverter) {
  const QVDbObjectId id = add(new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)));
  // Takes away the events of the set-up, so that the count below is that of the conversion alone.
  tvhost::TakeEvents();
  tvapi::IAPIObjectPtr made = dumper_.ExplodeAndCreateMacro(*open(id), false, true, false);
  EXPECT_TRUE(made);
  // One record under the line's own class shows that the entity itself was converted, with no
  // pieces in between.
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 1u);
  EXPECT_EQ(OdDbEntity_Dumper::Records()[0].className, L"AcDbLine");
  // A line is a curve of its own.
  EXPECT_FALSE(tvapi::IMacroObjectPtr(made));
  EXPECT_EQ(countEvents("macro-add"), 0);
}

TEST_F(SharedConversion, AnExplodedEntityBecomesOneMacroOfItsPieces) {
  const QVDbObjectId id = addPolyline({{0, 0}, {2, 0}, {2, 2}}, {});
  tvhost::TakeEvents();
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  tvapi::IAPIObjectPtr made = dumper_.ExplodeAndCreateMacro(*open(id), false, true, false);
  // Each matrix put on the stack for the pieces must come off again, or the entities converted
  // next would be moved by it.
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
  ASSERT_TRUE(tvapi::IMacroObjectPtr(made));
  EXPECT_FALSE(tvapi::IMacroObjectPtr(made)->GetMultiLayer());
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  // The pieces' curves in the one macro of both.
  EXPECT_TRUE(logged("macro-add doc=1 objects=2 answer=1"));
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 1u);
}

TEST_F(SharedConversion, OnlyExplodingLeavesThePiecesApart) {
  const QVDbObjectId id = addPolyline({{0, 0}, {2, 0}, {2, 2}}, {});
  tvhost::TakeEvents();
  // The last argument asks for exploding only. There is no single object to return then, so the
  // result is null although both pieces were converted.
  EXPECT_FALSE(dumper_.ExplodeAndCreateMacro(*open(id), false, true, true));
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  // The pieces' curves, in no macro or group.
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
  EXPECT_EQ(activeView()->GetObjects({tvapi::tvAllObj}).size(), 2u);
  EXPECT_EQ(countEvents("group-open"), 0);
}

TEST_F(SharedConversion, ABlocksEntitiesBecomeOneMacroUnderItsTransform) {
  OdDbBlockTableRecord* block = addBlock(L"B", 3);
  ASSERT_NE(block, nullptr);
  const struct {
    ImportObjType method;
    bool multiLayer;
  } cases[] = {{imp_asMacro, true}, {imp_asMonolayerMacro, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(int(k.method));
    tuning_->SetImportTypeObject(ot_blockObj, k.method);
    // The records are static and add up over conversions: without this the second pass would find
    // 6 instead of 3.
    OdDbEntity_Dumper::ClearRecords();
    tvhost::TakeEvents();
    const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
    tvapi::IAPIObjectPtr made = dumper_.CreateMacroFromBlock(*block, QVGeMatrix3d::translation(QVGeVector3d(7, 0, 0)));
    EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
    ASSERT_TRUE(tvapi::IMacroObjectPtr(made));
    EXPECT_EQ(tvapi::IMacroObjectPtr(made)->GetMultiLayer(), k.multiLayer);
    EXPECT_TRUE(logged("macro-add doc=1 objects=3 answer=1"));
    ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 3u);
    // The matrix keeps its translation in the fourth row, so the 7 at (3, 0) shows that the
    // block's transform was in force for each of its entities.
    for (const ConversionRecord& record : OdDbEntity_Dumper::Records())
      EXPECT_NEAR(record.matrix.Get(3, 0), 7, kTol);
  }
}

TEST_F(SharedConversion, WithoutMacrosABlocksEntitiesStayApart) {
  OdDbBlockTableRecord* block = addBlock(L"B", 2);
  tuning_->SetCreateMacroFlag(false);
  tvhost::TakeEvents();
  // The null result means that no macro was made, not that the conversion failed: both lines are
  // in the view.
  EXPECT_FALSE(dumper_.CreateMacroFromBlock(*block, QVGeMatrix3d()));
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  // The lines' curves, in no macro or group.
  EXPECT_EQ(countEvents("group-open"), 0);
  EXPECT_EQ(activeView()->GetMacroObjects()->GetCount(), 0u);
  EXPECT_EQ(activeView()->GetObjects({tvapi::tvAllObj}).size(), 2u);
}

TEST_F(SharedConversion, ACancelledWalkKeepsWhatWasConverted) {
  OdDbBlockTableRecord* block = addBlock(L"B", 3);
  CProgressManager::CreateProgressManager();
  // The cancel is set before the walk starts, yet one of the three lines is converted: the walk
  // looks at it after an entity, not before the first. The macro is still made from that one line.
  CProgressManager::GetProgressManager()->SetCancel(true);
  tvapi::IAPIObjectPtr made = dumper_.CreateMacroFromBlock(*block, QVGeMatrix3d());
  // The progress manager is reached through static calls and outlives the test; left open, its
  // cancel would cut short the walks of later tests.
  CProgressManager::CloseProgressManager();
  EXPECT_TRUE(made);
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 1u);
}

// The back end opens a composite by name and says whether it already has it. Only a new one is
// filled with the block's entities, but both calls must close theirs with "end", or what follows
// would go into the open composite.
TEST_F(SharedConversion, ABlockGoesToTheBackEndOnceAsAComposite) {
  settings_->SetReadingTo3D(true);
  OdDbBlockTableRecord* block = addBlock(L"Pa/rt:1", 2);
  const QVGeMatrix3d placement = QVGeMatrix3d::translation(QVGeVector3d(1, 2, 3));
  // The mirrored scale of -2 reaches the back end as 2, and the name loses the characters that do
  // not fit a file name.
  dumper_.CreateAssemblyFromBlock(*block, placement, QVGeScale3d(-2, 1, 1), QVGeVector3d(0, 0, 1), Math::PI / 2);
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  for (const ConversionRecord& record : OdDbEntity_Dumper::Records()) {
    EXPECT_TRUE(record.to3D);
    EXPECT_NEAR(record.matrix.Get(3, 2), 3, kTol);
  }
  // Again: the back end has the block, no entity is converted, the
  // composite is still closed.
  dumper_.CreateAssemblyFromBlock(*block, placement, QVGeScale3d(1, 1, 1), QVGeVector3d(0, 0, 1), 0);
  EXPECT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  const std::vector<std::string>& records = Get3DConverter()->Records();
  // The block's two lines are curves of the composite.
  ASSERT_EQ(records.size(), 6u);
  EXPECT_NE(records[0].find(" name=\"Part1\" scales=(2,1,1)"), std::string::npos) << records[0];
  EXPECT_NE(records[0].find(" again=0"), std::string::npos);
  EXPECT_NE(records[1].find("curve3d "), std::string::npos) << records[1];
  EXPECT_NE(records[2].find("curve3d "), std::string::npos) << records[2];
  EXPECT_EQ(records[3], "end");
  EXPECT_NE(records[4].find(" again=1"), std::string::npos);
  EXPECT_EQ(records[5], "end");
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), 0u);
}

// Separators, wildcards, quotes and control characters are dropped while letters of other
// alphabets stay. The check for a name of dots comes after the dropping: "./" first becomes ".",
// which names a folder, and then nothing. Dots in front of other text are kept. The result can be
// empty, and it is cut at kMaxAssemblyNameLength.
TEST(FileNaming, BlockNamesBecomePlainFileNames) {
  const struct {
    std::wstring name;
    std::wstring adapted;
  } cases[] = {
      {L"Part", L"Part"},
      {L"*U12", L"U12"},
      {L"..\\..\\etc/passwd", L"....etcpasswd"},
      {L"C:a<b>c|d\"e?f", L"Cabcdef"},
      {L"tab\there\nnew", L"tabherenew"},
      {L"..", L""},
      {L"./", L""},
      {L"/.", L""},
      {L"", L""},
      {L"\u0411\u043b\u043e\u043a", L"\u0411\u043b\u043e\u043a"},
      {std::wstring(300, L'x'), std::wstring(nsFileNaming::kMaxAssemblyNameLength, L'x')},
  };
  for (const auto& k : cases)
    EXPECT_EQ(nsFileNaming::AdaptAssemblyName(k.name), k.adapted);
}

}  // namespace
