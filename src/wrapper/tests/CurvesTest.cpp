// The facade's curves and polylines: the class tree callers see, statuses
// converted, required or handed on, spline fit data in both directions,
// polyline vertices and the vertex iterators.
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/Db2dVertex.h>
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDb2dPolyline.h>
#include <QV/Wrapper/OdDb2dVertex.h>
#include <QV/Wrapper/OdDb3dPolyline.h>
#include <QV/Wrapper/OdDb3dPolylineVertex.h>
#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/OdDbSpline.h>
#include <QV/Wrapper/OdDbVertex.h>
#include <QV/Wrapper/OdDbXline.h>
#include <QV/Wrapper/OdGeNurbCurve3d.h>
#include <QV/Wrapper/WrapHelper.h>

#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using qvtest::facadeError;

static_assert(!std::is_base_of_v<OdDbCurve, OdDb2dPolyline>, "a 2D polyline is no curve of the facade");
static_assert(std::is_base_of_v<OdDbCurve, OdDb3dPolyline>);

// An engine curve whose start and end answer a chosen status.
class StatusCurve : public QVDbCurve {
 public:
  explicit StatusCurve(QVDB::ErrorStatus status) : m_status(status) {}
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override {
    point = QVGePoint3d(1, 2, 3);
    return m_status;
  }
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override {
    point = QVGePoint3d(4, 5, 6);
    return m_status;
  }

 private:
  QVDB::ErrorStatus m_status;
};

class Curves : public qvtest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
  }
};

TEST_F(Curves, StartAndEndStatusesConverted) {
  struct Case {
    QVDB::ErrorStatus engine;
    OdResult facade;
  };
  const std::vector<Case> cases = {{QVDB::eOk, eOk},
                                   {QVDB::eNotApplicable, eNotApplicable},
                                   {QVDB::eFileNotFound, eFileNotFound},
                                   {QVDB::eDegenerateGeometry, eDegenerateGeometry}};
  for (const Case& c : cases) {
    StatusCurve engine(c.engine);
    OdDbCurve curve(&engine);
    QVGePoint3d point;
    EXPECT_EQ(curve.getStartPoint(point), c.facade) << c.engine;
    EXPECT_EQ(point, QVGePoint3d(1, 2, 3));
    EXPECT_EQ(curve.getEndPoint(point), c.facade) << c.engine;
    EXPECT_EQ(point, QVGePoint3d(4, 5, 6));
  }
  StatusCurve outside(QVDB::eInvalidInput);
  OdDbCurve curve(&outside);
  QVGePoint3d point;
  EXPECT_EQ(facadeError([&] { curve.getStartPoint(point); }), QVWrapperMessages::kNotImplYet);
}

TEST_F(Curves, LinesThroughTheFacade) {
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(line->setStartPoint(QVGePoint3d(1, 0, 0)), 0);
  EXPECT_EQ(line->setEndPoint(QVGePoint3d(1, 4, 0)), 0);
  QVGePoint3d start;
  EXPECT_EQ(line->getStartPoint(start), eOk);
  EXPECT_EQ(start, QVGePoint3d(1, 0, 0));
  EXPECT_EQ(line->endPoint(), QVGePoint3d(1, 4, 0));
  EXPECT_EQ(line->normal(), QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(line->isPlanar());
  EXPECT_FALSE(line->isClosed());
  delete line->engineObject();
}

TEST_F(Curves, ArcsCirclesAndEllipses) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(QVGePoint3d(1, 1, 0));
  arc->setRadius(2);
  arc->setStartAngle(0);
  arc->setEndAngle(M_PI / 2);
  double end = 0;
  EXPECT_EQ(arc->getEndParam(end), eOk);
  EXPECT_NEAR(end, M_PI / 2, 1e-12);
  double dist = 0;
  EXPECT_EQ(arc->getDistAtParam(M_PI / 4, dist), eOk);
  EXPECT_NEAR(dist, 2 * M_PI / 4, 1e-12);
  EXPECT_TRUE(arc->getEcs().isEqualTo(QVGeMatrix3d::kIdentity));
  QVGePoint3d point;
  arc->getEndPoint(point);
  EXPECT_NEAR(point.x, 1, 1e-12);
  EXPECT_NEAR(point.y, 3, 1e-12);

  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(QVGePoint3d(0, 0, 5));
  circle->setRadius(3);
  EXPECT_EQ(circle->radius(), 3);
  EXPECT_TRUE(circle->isClosed());

  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  EXPECT_EQ(ellipse->set(QVGePoint3d(0, 0, 0), QVGeVector3d(0, 0, 1), QVGeVector3d(4, 0, 0), 0.5), 0);
  EXPECT_TRUE(ellipse->isClosed());
  EXPECT_EQ(ellipse->setEndParam(M_PI), eOk);
  EXPECT_FALSE(ellipse->isClosed());
  double startParam = -1;
  EXPECT_EQ(ellipse->getStartParam(startParam), eOk);
  EXPECT_EQ(startParam, 0);
  EXPECT_NEAR(ellipse->minorAxis().length(), 2, 1e-12);
  for (OdDbEntity* made : std::vector<OdDbEntity*>{arc, circle, ellipse})
    delete made->engineObject();
}

TEST_F(Curves, SplineFitDataBothWays) {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  QVGePoint3dArray fit;
  for (int i = 0; i < 4; ++i)
    fit.push_back(QVGePoint3d(i, i * i, 0));
  EXPECT_EQ(spline->setFitData(fit, 3, 0.5, QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0), QVGe::kChordParam), 0);
  EXPECT_TRUE(spline->hasFitData());
  // What the engine took: the degree and tolerance after the tangents.
  auto* engine = dynamic_cast<QVDbSpline*>(spline->engineObject());
  QVGePoint3dArray points;
  int degree = 0;
  double tolerance = 0;
  bool tangents = false;
  QVGeVector3d startTangent;
  QVGeVector3d endTangent;
  ASSERT_EQ(engine->getFitData(points, degree, tolerance, tangents, startTangent, endTangent), QVDB::eOk);
  EXPECT_EQ(degree, 3);
  EXPECT_EQ(tolerance, 0.5);
  EXPECT_EQ(startTangent, QVGeVector3d(1, 0, 0));

  // The facade hands back the engine's tolerance, not the one passed in.
  double asked = 99;
  QVGe::GeKnotParameterization knots = QVGe::kUndefinedParam;
  points.resize(0);
  EXPECT_EQ(spline->getFitData(points, degree, asked, tangents, startTangent, endTangent, knots), eOk);
  EXPECT_EQ(asked, 0.5);
  EXPECT_EQ(points.size(), 4u);
  EXPECT_EQ(endTangent, QVGeVector3d(0, 1, 0));
  delete engine;

  // A spline of control points has no fit data: the engine's status lies
  // outside the conversion table.
  OdDbSplinePtr controls = OdDbSpline::createObject();
  QVGePoint3dArray cps;
  for (int i = 0; i < 4; ++i)
    cps.push_back(QVGePoint3d(i, 1 - i, 0));
  QVGeDoubleArray knotValues;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
    knotValues.push_back(k);
  controls->setNurbsData(3, false, false, false, cps, knotValues, QVGeDoubleArray(), 1e-10, 1e-10);
  try {
    controls->getFitData(points, degree, asked, tangents, startTangent, endTangent, knots);
    ADD_FAILURE() << "fit data";
  } catch (const OdError& error) {
    EXPECT_STREQ(error.what(), QVWrapperMessages::kNotImplYet);
    EXPECT_EQ(static_cast<int>(error.code()), static_cast<int>(QVDB::eGeneralModelingFailure));
  }
  delete controls->engineObject();
}

TEST_F(Curves, SplineNurbsDataRequiredAndIgnored) {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  QVGePoint3dArray cps;
  for (int i = 0; i < 4; ++i)
    cps.push_back(QVGePoint3d(i, 2 * i, 0));
  QVGeDoubleArray knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
    knots.push_back(k);
  spline->setNurbsData(3, false, false, false, cps, knots, QVGeDoubleArray(), 1e-10, 1e-10);
  // Counts that do not fit: refused and unreported, the spline unchanged.
  QVGeDoubleArray tooFew;
  tooFew.push_back(0.0);
  spline->setNurbsData(3, false, false, false, cps, tooFew, QVGeDoubleArray(), 1e-10, 1e-10);

  int degree = 0;
  bool rational = true;
  bool closed = true;
  bool periodic = true;
  QVGePoint3dArray points;
  QVGeDoubleArray readKnots;
  QVGeDoubleArray weights;
  double pointTolerance = 0;
  double knotTolerance = 0;
  EXPECT_EQ(spline->getNurbsData(degree, rational, closed, periodic, points, readKnots, weights, pointTolerance,
                                 knotTolerance),
            eOk);
  EXPECT_EQ(degree, 3);
  EXPECT_FALSE(rational);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[3], QVGePoint3d(3, 6, 0));
  EXPECT_EQ(readKnots.size(), 8u);
  delete spline->engineObject();
}

TEST_F(Curves, LightweightPolylineVertices) {
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  EXPECT_EQ(pline->addVertexAt(0, QVGePoint2d(0, 0), 0.0, 0.5, 0.5), 0);
  EXPECT_EQ(pline->addVertexAt(1, QVGePoint2d(4, 0), 1.0), 0);
  EXPECT_EQ(pline->addVertexAt(2, QVGePoint2d(4, 4)), 0);
  EXPECT_EQ(pline->numVerts(), 3u);
  EXPECT_EQ(pline->getBulgeAt(1), 1.0);
  EXPECT_EQ(pline->segType(0), QVDbPolyline::kLine);
  EXPECT_EQ(pline->segType(1), QVDbPolyline::kArc);
  EXPECT_FALSE(pline->isOnlyLines());
  QVGeCircArc3d arc;
  EXPECT_EQ(pline->getArcSegAt(1, arc), 0);
  EXPECT_NEAR(arc.radius(), 2, 1e-12);
  QVGePoint3d third;
  EXPECT_EQ(pline->getPointAt(2, third), 0);
  EXPECT_EQ(third, QVGePoint3d(4, 4, 0));
  double startWidth = 0;
  double endWidth = 0;
  EXPECT_EQ(pline->getWidthsAt(0, startWidth, endWidth), 0);
  EXPECT_EQ(startWidth, 0.5);
  // The stored constant width, whatever the segment widths say.
  EXPECT_EQ(pline->getConstantWidth(), 0.0);
  EXPECT_EQ(pline->setConstantWidth(0.25), 0);
  EXPECT_EQ(pline->getConstantWidth(), 0.25);
  pline->setClosed(true);
  EXPECT_TRUE(pline->isClosed());
  delete pline->engineObject();
}

// Polylines with vertices in a drawing, so that their vertices open by id.
class Polylines : public Curves {
 protected:
  void SetUp() override {
    Curves::SetUp();
    services = std::make_unique<ExHostAppServices>();
    db = services->createDatabase(true, OdDb::kEnglish);
    space = dynamic_cast<QVDbBlockTableRecord*>(
        dynamic_cast<QVDbDatabase*>(db->engineObject())->getModelSpaceId().openObject(QVDB::kForWrite));
  }
  void TearDown() override {
    db->free();
    services.reset();
    Curves::TearDown();
  }

  std::unique_ptr<ExHostAppServices> services;
  OdDbDatabasePtr db;
  QVDbBlockTableRecord* space = nullptr;
};

TEST_F(Polylines, VertexIteratorsOpenTheirVertices) {
  auto* flat = new QVDb2dPolyline;
  space->appendAcDbEntity(flat);
  for (int i = 0; i < 3; ++i)
    flat->appendVertex(new QVDb2dVertex(QVGePoint3d(i, 0, 0), 0, 0, i == 1 ? 0.5 : 0.0, 0, 0));
  auto* spatial = new QVDb3dPolyline;
  space->appendAcDbEntity(spatial);
  for (int i = 0; i < 2; ++i) {
    auto* vertex = new QVDb3dPolylineVertex;
    vertex->setPosition(QVGePoint3d(0, 0, i));
    spatial->appendVertex(vertex);
  }

  OdDb2dPolylinePtr pline2d = OdDb2dPolyline::cast(WrapHelper::ToOd(flat->objectId()).safeOpenObject());
  EXPECT_NE(facadeError([&] { OdDbCurve::cast(pline2d.get()); }), "nothing thrown");
  QVGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  EXPECT_EQ(pline2d->getPlane(plane, planarity), 0);
  EXPECT_EQ(planarity, OdDb::kPlanar);

  OdDbObjectIteratorPtr first = pline2d->vertexIterator();
  OdDbObjectIteratorPtr second = pline2d->vertexIterator();
  ASSERT_NE(first.get(), second.get());
  std::vector<double> bulges;
  for (first->start(); !first->done(); first->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::cast(first->entity());
    ASSERT_FALSE(vertex.isNull());
    bulges.push_back(vertex->bulge());
  }
  EXPECT_EQ(bulges, (std::vector<double>{0.0, 0.5, 0.0}));
  // The second iterator is where it began.
  ASSERT_FALSE(second->done());
  EXPECT_EQ(OdDb2dVertex::cast(second->entity())->position(), QVGePoint3d(0, 0, 0));

  OdDb3dPolylinePtr pline3d = OdDb3dPolyline::cast(WrapHelper::ToOd(spatial->objectId()).safeOpenObject());
  std::vector<double> heights;
  for (OdDbObjectIteratorPtr it = pline3d->vertexIterator(); !it->done(); it->step())
    heights.push_back(OdDb3dPolylineVertex::cast(it->entity())->position().z);
  EXPECT_EQ(heights, (std::vector<double>{0.0, 1.0}));
  EXPECT_FALSE(pline3d->isClosed());
}

TEST_F(Curves, ConstructionLinesAndLooseVertices) {
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(QVGePoint3d(1, 1, 1));
  xline->setUnitDir(QVGeVector3d(0, 2, 0));
  EXPECT_EQ(xline->basePoint(), QVGePoint3d(1, 1, 1));
  EXPECT_EQ(xline->unitDir(), QVGeVector3d(0, 1, 0));
  delete xline->engineObject();

  OdDbVertex vertex;
  EXPECT_NE(dynamic_cast<QVDbVertex*>(vertex.engineObject()), nullptr);
  delete vertex.engineObject();
}

TEST_F(Curves, GeometryClassesNotOffered) {
  OdGeNurbCurve3d curve;
  QVGePoint3dArray points;
  QVGeTol tolerance;
  bool tangents = false;
  QVGeVector3d start;
  QVGeVector3d end;
  QVGe::GeKnotParameterization knots = QVGe::kChordParam;
  int degree = 0;
  bool rational = false;
  bool periodic = false;
  QVGeKnotVector knotVector;
  QVGeDoubleArray weights;
  const std::vector<std::function<void()>> calls = {
      [&] { curve.degree(); },
      [&] { curve.hasFitData(); },
      [&] { curve.getFitData(points, tolerance, tangents, start, end, knots); },
      [&] { curve.getDefinitionData(degree, rational, periodic, knotVector, points, weights); },
  };
  for (const auto& call : calls)
    EXPECT_EQ(facadeError(call), QVWrapperMessages::kNotImplYet);
}

}  // namespace
