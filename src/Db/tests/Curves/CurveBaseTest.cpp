// The curve base and the planar entity base: the registration of the curve
// classes, the curve protocol's defaults, the closedness test of the
// implementation side, and how the normal and the thickness follow a
// transformation.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbArc.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbLine.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeEllipArc3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Logger/Log.h>

#include "Curves/Db2dEntityImpl.h"
#include "Curves/DbCurveImpl.h"
#include "QvLogCapture.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using qvtest::notImplementedText;
using qvtest::thrownText;

// Narrows the wide library strings so that they can be compared with the plain literals of the
// case tables.
std::string text(const QVDB::String& value) { return Log::wconv(value.c_str()); }

// An implementation whose end points are given.
class PointsImpl : public QVDbCurveImpl {
 public:
  // Both end point methods always succeed, so closedness depends on nothing but the two points.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override {
    point = start;
    return QVDB::eOk;
  }
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override {
    point = end;
    return QVDB::eOk;
  }
  // Public, so that a test can fill in the points after the implementation has been handed to its
  // curve.
  QVGePoint3d start;
  QVGePoint3d end;
};

// A curve that keeps every default of the base, on either side.
class BareCurve : public QVDbCurve {
 public:
  BareCurve() = default;
  explicit BareCurve(QVDbObjectImpl* impl) : QVDbCurve(impl) {}
  // These overrides succeed without setting the point. isClosed does not get its points from them:
  // it asks the implementation, which is why a BareCurve without a PointsImpl still throws for
  // getStartPoint.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d&) const override { return QVDB::eOk; }
  QVDB::ErrorStatus getEndPoint(QVGePoint3d&) const override { return QVDB::eOk; }
};

class CurveBase : public ::testing::Test {
 protected:
  // The classes must be registered before a test uses their descriptors. Clearing the log keeps
  // lines of an earlier test from satisfying a check in this one.
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::clearLoggedLines();
  }
};

TEST_F(CurveBase, CurveClassesAreRegisteredUnderTheirNames) {
  struct Case {
    QVRxClass* cls;
    const char* name;
    const char* dxfName;
    const char* xmlName;
    const char* parent;
  };
  // The curve base has no DXF name, as no entity is stored under it. The XML names differ from the
  // class names in their prefix, and the parent column fixes the tree: the four concrete classes
  // hang under the curve, and the curve under the entity.
  const Case cases[] = {
      {QVDbCurve::desc(), "AcDbCurve", "", "QvDbCurve", "AcDbEntity"},
      {QVDbLine::desc(), "AcDbLine", "LINE", "QvDbLine", "AcDbCurve"},
      {QVDbCircle::desc(), "AcDbCircle", "CIRCLE", "QvDbCircle", "AcDbCurve"},
      {QVDbArc::desc(), "AcDbArc", "ARC", "QvDbArc", "AcDbCurve"},
      {QVDbEllipse::desc(), "AcDbEllipse", "ELLIPSE", "QvDbEllipse", "AcDbCurve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.cls, nullptr);
    EXPECT_EQ(text(c.cls->name()), c.name);
    EXPECT_EQ(text(c.cls->dxfName()), c.dxfName);
    EXPECT_EQ(text(c.cls->xmlName()), c.xmlName);
    ASSERT_NE(c.cls->myParent(), nullptr);
    EXPECT_EQ(text(c.cls->myParent()->name()), c.parent);
    // Starts at -1 so that the 0 expected below shows that getClassVersion really wrote the value.
    QVDB::MaintenanceReleaseVersion maintenance = static_cast<QVDB::MaintenanceReleaseVersion>(-1);
    EXPECT_EQ(c.cls->getClassVersion(&maintenance), 19);
    EXPECT_EQ(maintenance, 0);
    EXPECT_EQ(c.cls->proxyFlags(), 0u);
  }
  // The concrete classes are built-in DWG types; the base is known by name.
  struct Type {
    QVRxClass* cls;
    unsigned short type;
  };
  // These numbers are the fixed object types of the DWG format, so they must not change. The
  // lookup from number to class has to give the very same descriptor object, not just one of the
  // same name.
  const Type types[] = {{QVDbArc::desc(), 17}, {QVDbCircle::desc(), 18}, {QVDbLine::desc(), 19},
                        {QVDbEllipse::desc(), 35}};
  for (const Type& t : types) {
    EXPECT_EQ(t.cls, dwgClassMapDesc(t.type));
    EXPECT_EQ(text(t.cls->appName()), "QVDBRx");
  }
  // Zero is the answer for a class without a built-in type number.
  EXPECT_EQ(getDwgType(QVDbCurve::desc()), 0);
}

TEST_F(CurveBase, EachClassMakesItsOwnKindAndTheBaseNone) {
  std::unique_ptr<QVRxObject> line(QVDbLine::desc()->create());
  std::unique_ptr<QVRxObject> circle(QVDbCircle::desc()->create());
  std::unique_ptr<QVRxObject> arc(QVDbArc::desc()->create());
  std::unique_ptr<QVRxObject> ellipse(QVDbEllipse::desc()->create());
  EXPECT_NE(dynamic_cast<QVDbLine*>(line.get()), nullptr);
  EXPECT_NE(dynamic_cast<QVDbCircle*>(circle.get()), nullptr);
  EXPECT_NE(dynamic_cast<QVDbArc*>(arc.get()), nullptr);
  EXPECT_NE(dynamic_cast<QVDbEllipse*>(ellipse.get()), nullptr);
  // The delete would dispose of an object if create returned one; with the expected exception it
  // is never reached.
  EXPECT_EQ(thrownText([] { delete QVDbCurve::desc()->create(); }),
            "QVDbCurve::pseudoConstructor should be never called!");
  std::unique_ptr<QVDbLine> made(QVDbLine::createObject());
  EXPECT_NE(made, nullptr);
}

TEST_F(CurveBase, QueryXAnswersTheCurveForItsOwnClassesAndExtensionsForOthers) {
  // The object itself is the answer for its own class and for the ancestors of that class. A
  // sibling such as the circle gives null.
  QVDbLine line;
  EXPECT_EQ(line.queryX(QVDbLine::desc()), &line);
  EXPECT_EQ(line.queryX(QVDbCurve::desc()), &line);
  EXPECT_EQ(line.queryX(QVDbEntity::desc()), &line);
  EXPECT_EQ(line.queryX(QVDbCircle::desc()), nullptr);
  // A protocol extension registered on the class is what a query for its
  // protocol finds.
  QVDbCircle extension;
  // A circle is registered under the ellipse's descriptor. The query still finds it, so the lookup
  // goes by the registered class and does not check what the extension object really is.
  QVDbLine::desc()->addX(QVDbEllipse::desc(), &extension);
  EXPECT_EQ(line.queryX(QVDbEllipse::desc()), &extension);
  // The descriptor is shared with the other tests, while the extension lives on this test's stack.
  // Without the removal the class would keep a pointer to a destroyed object.
  QVDbLine::desc()->delX(QVDbEllipse::desc());
  EXPECT_EQ(line.queryX(QVDbEllipse::desc()), nullptr);
  EXPECT_EQ(line.isA(), QVDbLine::desc());
}

TEST_F(CurveBase, ClosednessComparesTheEndPointsWithinTheGlobalTolerance) {
  struct Case {
    QVGePoint3d end;
    bool closed;
  };
  // The offsets lie on either side of the tolerance: 5e-11 still counts as closed and 1e-9 no
  // longer does. They are tried in x and in z and with both signs, so a comparison that drops a
  // coordinate or the absolute value would show.
  const Case cases[] = {
      {QVGePoint3d(1.0, 2.0, 3.0), true},
      {QVGePoint3d(1.0 + 5e-11, 2.0, 3.0), true},
      {QVGePoint3d(1.0, 2.0, 3.0 - 5e-11), true},
      {QVGePoint3d(1.0 + 1e-9, 2.0, 3.0), false},
      {QVGePoint3d(-1.0, 2.0, 3.0), false},
  };
  for (const Case& c : cases) {
    // The test keeps a plain pointer to set the points after the curve has taken the
    // implementation, and it does not delete it.
    auto* impl = new PointsImpl;
    BareCurve curve(impl);
    impl->start = QVGePoint3d(1.0, 2.0, 3.0);
    impl->end = c.end;
    EXPECT_EQ(curve.isClosed(), c.closed) << c.end.x << " " << c.end.z;
    EXPECT_FALSE(curve.isPeriodic());
  }
}

TEST_F(CurveBase, ACurveOfDefaultsCannotSayWhetherItIsClosed) {
  BareCurve curve;
  // The closedness test asks for the start point first, so the exception names getStartPoint and
  // the end point is never reached.
  EXPECT_EQ(thrownText([&] { curve.isClosed(); }), notImplementedText("getStartPoint"));
  EXPECT_TRUE(qvtest::logged("dev", "not implemented getStartPoint"));
  EXPECT_FALSE(curve.isPeriodic());
}

TEST_F(CurveBase, TheProtocolOfTheBaseIsNotImplemented) {
  BareCurve curve;
  const QVGePoint3d point;
  const QVGeVector3d vector;
  QVGePoint3d outPoint;
  QVGeVector3d outVector;
  double value = 0.0;
  QVDbCurve* outCurve = nullptr;
  QVDbSpline* spline = nullptr;
  QVArray<QVRxObject*> curves;
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // Overloads appear separately but share one expected name, because the message holds the bare
  // method name. The lambdas write to the locals above by reference; as the calls throw, no curve
  // or spline is handed out that would need deleting.
  const Case cases[] = {
      {"extend", [&] { curve.extend(1.0); }},
      {"extend", [&] { curve.extend(true, point); }},
      {"getArea", [&] { curve.getArea(value); }},
      {"getDistAtParam", [&] { curve.getDistAtParam(0.0, value); }},
      {"getDistAtPoint", [&] { curve.getDistAtPoint(point, value); }},
      {"getEndParam", [&] { curve.getEndParam(value); }},
      {"getFirstDeriv", [&] { curve.getFirstDeriv(0.0, outVector); }},
      {"getFirstDeriv", [&] { curve.getFirstDeriv(point, outVector); }},
      {"getOrthoProjectedCurve", [&] { curve.getOrthoProjectedCurve(QVGePlane(), outCurve); }},
      {"getParamAtDist", [&] { curve.getParamAtDist(0.0, value); }},
      {"getParamAtPoint", [&] { curve.getParamAtPoint(point, value); }},
      {"getPointAtDist", [&] { curve.getPointAtDist(0.0, outPoint); }},
      {"getPointAtParam", [&] { curve.getPointAtParam(0.0, outPoint); }},
      {"getProjectedCurve", [&] { curve.getProjectedCurve(QVGePlane(), vector, outCurve); }},
      {"getOffsetCurves", [&] { curve.getOffsetCurves(1.0, curves); }},
      {"getOffsetCurvesGivenPlaneNormal", [&] { curve.getOffsetCurvesGivenPlaneNormal(vector, 1.0, curves); }},
      {"getSecondDeriv", [&] { curve.getSecondDeriv(0.0, outVector); }},
      {"getSecondDeriv", [&] { curve.getSecondDeriv(point, outVector); }},
      {"getStartParam", [&] { curve.getStartParam(value); }},
      {"reverseCurve", [&] { curve.reverseCurve(); }},
      {"getClosestPointTo", [&] { curve.getClosestPointTo(point, outPoint); }},
      {"getClosestPointTo", [&] { curve.getClosestPointTo(point, vector, outPoint); }},
      {"getSpline", [&] { curve.getSpline(spline); }},
      {"getSplitCurves", [&] { curve.getSplitCurves(QVGeDoubleArray(), curves); }},
      {"getSplitCurves", [&] { curve.getSplitCurves(QVGePoint3dArray(), curves); }},
      {"setFromQVGeCurve", [&] { curve.setFromQVGeCurve(QVGeEllipArc3d()); }},
      {"createFromQVGeCurve", [&] { QVDbCurve::createFromQVGeCurve(QVGeEllipArc3d(), outCurve); }},
  };
  for (const Case& c : cases) {
    // Cleared for each case, since otherwise the line logged by the first extend would also
    // satisfy the check for the second.
    qvtest::clearLoggedLines();
    EXPECT_EQ(thrownText(c.call), notImplementedText(c.name));
    EXPECT_TRUE(qvtest::logged("dev", std::string("not implemented ") + c.name)) << c.name;
  }
}

// --- the planar base

struct PlanarCase {
  const char* what;
  QVGeMatrix3d transform;
  QVGeVector3d normal;
  double thickness;
  QVGeVector3d expectedNormal;
  double expectedThickness;
};

TEST(PlanarBase, NormalAndThicknessFollowTheTransformation) {
  QVGeMatrix3d projection = QVGeMatrix3d::scaling(QVGeScale3d(1.0, 1.0, 0.0));
  // The expected values come from transforming the normal as a direction: its new length
  // multiplies the thickness, and the normal is then brought back to length 1. So (0,0,2) with 1.5
  // gives (0,0,1) and 3. The tilted (0.6,0,0.8) scaled by 3 in x becomes (1.8,0,0.8), about 1.97
  // long. When the projection leaves a length of zero, there is nothing to normalise: the old
  // normal stays and the thickness becomes 0.
  const PlanarCase cases[] = {
      {"uniform scale", QVGeMatrix3d::scaling(2.0), QVGeVector3d(0, 0, 1), 1.5, QVGeVector3d(0, 0, 1), 3.0},
      {"mirror in z", QVGeMatrix3d::scaling(QVGeScale3d(1.0, 1.0, -1.0)), QVGeVector3d(0, 0, 1), 1.5,
       QVGeVector3d(0, 0, -1), 1.5},
      {"projection onto xy", projection, QVGeVector3d(0, 0, 1), 1.5, QVGeVector3d(0, 0, 1), 0.0},
      {"translation", QVGeMatrix3d::translation(QVGeVector3d(5, 6, 7)), QVGeVector3d(0, 0, 1), 1.5,
       QVGeVector3d(0, 0, 1), 1.5},
      {"unnormalised normal", QVGeMatrix3d(), QVGeVector3d(0, 0, 2), 1.5, QVGeVector3d(0, 0, 1), 3.0},
      {"rotation", QVGeMatrix3d::rotation(1.5707963267948966, QVGeVector3d(1, 0, 0)), QVGeVector3d(0, 0, 1), 1.5,
       QVGeVector3d(0, -1, 0), 1.5},
      {"non-uniform scale along a tilted normal", QVGeMatrix3d::scaling(QVGeScale3d(3.0, 1.0, 1.0)),
       QVGeVector3d(0.6, 0, 0.8), 1.0, QVGeVector3d(1.8, 0, 0.8) / QVGeVector3d(1.8, 0, 0.8).length(),
       QVGeVector3d(1.8, 0, 0.8).length()},
  };
  for (const PlanarCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Derives from the planar base to reach its thickness member, which the test has to set and
    // read directly.
    struct Planar : QVDb2dEntityImpl {
      double thickness() const { return m_thickness; }
      void setThickness(double t) { m_thickness = t; }
    } planar;
    EXPECT_EQ(planar.normal(), QVGeVector3d(0, 0, 1));
    EXPECT_EQ(planar.thickness(), 0.0);
    EXPECT_EQ(planar.setNormal(c.normal), QVDB::eOk);
    // Stored as given.
    EXPECT_EQ(planar.normal().z, c.normal.z);
    planar.setThickness(c.thickness);
    // The normal is still of the length given in the case, so this call, and not setNormal, is
    // what normalises it.
    EXPECT_EQ(planar.transformBy(c.transform), QVDB::eOk);
    EXPECT_NEAR(planar.normal().x, c.expectedNormal.x, 1e-12);
    EXPECT_NEAR(planar.normal().y, c.expectedNormal.y, 1e-12);
    EXPECT_NEAR(planar.normal().z, c.expectedNormal.z, 1e-12);
    EXPECT_NEAR(planar.thickness(), c.expectedThickness, 1e-12);
    Planar copy;
    // The copy is compared exactly, without the tolerance used above, because copying involves no
    // arithmetic.
    copy.deepCopy(&planar);
    EXPECT_EQ(copy.normal().x, planar.normal().x);
    EXPECT_EQ(copy.normal().z, planar.normal().z);
    EXPECT_EQ(copy.thickness(), planar.thickness());
  }
}

}  // namespace
