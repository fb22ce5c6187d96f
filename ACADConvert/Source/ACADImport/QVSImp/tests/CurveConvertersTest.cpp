// The converters of points, lines, circles, arcs and ellipses: the curve
// each makes in 2D, what degenerate ones leave, the points hidden by the
// drawing or by a caller, and the back-end objects of a 3D import.
#include "ACADRead/InfoReport.h"
#include "LibFunc/LibCECoreFunc.h"
#include "support/ConverterFixture.h"

#include <QV/Db/DbArc.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeMatrix3d.h>

#include <tarven/Core2D.h>

#include <gmk/GkItem.h>
#include <gmk/Math.h>

#include <cmath>

namespace {

// Tests build an engine entity, put it in the database with add() and run it through convert(). In
// 2D the result is the returned object and one more object in the active view; in 3D nothing is
// returned and the result is read from received(). Point bypass, display mode, report and matrix
// stack outlive a single conversion, so a test that changes them sets them back itself.
class CurveConverters : public imptest::ConverterTest {
 protected:
  // The entity through the reader's dispatch; the wrapper's matrix stack as
  // deep afterwards as before.
  tvapi::IAPIObjectPtr convert(const QVDbObjectId& id, bool transform = true) {
    SLWrapperLT& wrapper = *reader_->GetLibtool();
    // A matrix left on the stack would shift every entity read afterwards, so each conversion
    // checks that the depth is unchanged.
    const std::size_t depth = wrapper.StackDepth();
    OdDbEntity* entity = open(id);
    // This check does not end the function, since a fatal assertion cannot be used where a value
    // is returned. The null case is therefore handled again on the next line.
    EXPECT_NE(entity, nullptr);
    tvapi::IAPIObjectPtr made = entity ? reading_->ReadEntity(*entity, true, transform, false) : nullptr;
    EXPECT_EQ(wrapper.StackDepth(), depth);
    return made;
  }
  // Null when the object has no descriptor that is a curve, so callers assert on the result before
  // using it.
  static const GkCurve* curveOf(const tvapi::IAPIObjectPtr& made) {
    const TaCurve* curve = LtDescrUtils::ToCurve(LibCECoreFunc::GetObjectDescriptor(made), false);
    return curve ? curve->GetCurve() : nullptr;
  }
  // Counts everything in the active view, including what earlier cases made. Only the difference
  // between two counts means something.
  static size_t objectCount() { return activeView()->GetObjects({tvapi::tvAllObj}).size(); }
  static bool near(const GkCartPoint& a, double x, double y) { return std::hypot(a.x - x, a.y - y) < 1e-9; }
  // What the 3D back end received, in order.
  static const std::vector<std::string>& received() { return Get3DConverter()->Records(); }
  // Sets PDMODE in the test's own database: 0 draws a point as a dot, 1 draws nothing. The buffer
  // comes from newRb and is given back with relRb once the value has been set.
  void setPointMode(int mode) {
    resbuf* value = newRb(1070);
    ResBufHelper::setInt16(value, int16_t(mode));
    db_->setSysVar(QVDB::String(L"PDMODE"), value);
    relRb(value);
  }
};

QVDbPoint* pointAt(const QVGePoint3d& at) {
  auto* point = new QVDbPoint;
  point->setPosition(at);
  return point;
}

// Centre (10, 5), half axis 4 along x and ratio 0.5, so half axis 2 along y. Parameter 0 is at
// (14, 5) and pi / 2 at (10, 7); the whole ellipse spans 6 to 14 by 3 to 7.
QVDbEllipse* ellipse(double start, double end) {
  auto* ellipse = new QVDbEllipse;
  EXPECT_EQ(ellipse->set(QVGePoint3d(10, 5, 0), QVGeVector3d(0, 0, 1), QVGeVector3d(4, 0, 0), 0.5, start, end),
            QVDB::eOk);
  return ellipse;
}

QVDbCircle* circleAt(const QVGePoint3d& centre, double radius) {
  auto* circle = new QVDbCircle;
  circle->setCenter(centre);
  EXPECT_EQ(circle->setRadius(radius), QVDB::eOk);
  return circle;
}

// Angles are in radians. Equal start and end angles give the degenerate arc that some tests need.
QVDbArc* arcAt(const QVGePoint3d& centre, double radius, double start, double end) {
  auto* arc = new QVDbArc;
  arc->setCenter(centre);
  EXPECT_EQ(arc->setRadius(radius), QVDB::eOk);
  arc->setStartAngle(start);
  arc->setEndAngle(end);
  return arc;
}

TEST_F(CurveConverters, EachCurveBecomesOneTarvenCurve) {
  const struct {
    const char* name;
    QVDbEntity* entity;
    GkCartPoint start, end;
    // A value that is not positive means the length is not compared, as for the quarter ellipse.
    // The line is 5 long and not longer because its z difference of 3 is dropped in 2D: 3 and 4
    // give 5. The arc is 2 * pi / 2 = pi.
    double length;
  } cases[] = {
      {"line", new QVDbLine(QVGePoint3d(1, 2, 0), QVGePoint3d(4, 6, 3)), {1, 2}, {4, 6}, 5},
      {"circle", circleAt(QVGePoint3d(3, 3, 0), 2), {5, 3}, {5, 3}, 4 * Math::PI},
      {"arc", arcAt(QVGePoint3d(0, 0, 0), 2, 0, Math::PI / 2), {2, 0}, {0, 2}, Math::PI},
      {"quarter ellipse", ellipse(0, Math::PI / 2), {14, 5}, {10, 7}, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const QVDbObjectId id = add(k.entity);
    const size_t before = objectCount();
    tvapi::IAPIObjectPtr made = convert(id);
    ASSERT_TRUE(made);
    // Exactly one new object: a helper object left in the view would show here.
    EXPECT_EQ(objectCount(), before + 1);
    const GkCurve* curve = curveOf(made);
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(near(curve->StartPoint(), k.start.x, k.start.y));
    EXPECT_TRUE(near(curve->EndPoint(), k.end.x, k.end.y));
    double length = 0;
    if (k.length > 0 && curve->GetLength(length)) {
      EXPECT_NEAR(length, k.length, 1e-6);
    }
  }
}

TEST_F(CurveConverters, AFullEllipseIsNotTrimmed) {
  // A parameter range of a full turn has to give a closed curve, not an arc whose ends meet. The
  // box checks that both half axes survived: 10 - 4 and 10 + 4, 5 - 2 and 5 + 2.
  tvapi::IAPIObjectPtr made = convert(add(ellipse(0, Math::PI2)));
  const GkCurve* curve = curveOf(made);
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(curve->IsClosed());
  GkRect box;
  curve->GetGabarit(box);
  EXPECT_NEAR(box.left, 6, 1e-9);
  EXPECT_NEAR(box.right, 14, 1e-9);
  EXPECT_NEAR(box.bottom, 3, 1e-9);
  EXPECT_NEAR(box.top, 7, 1e-9);
}

// Curves are placed through the wrapper's matrix only when asked.
TEST_F(CurveConverters, TheTransformFlagPlacesCurves) {
  SLWrapperLT& wrapper = *reader_->GetLibtool();
  // A shift of 100 along x, without rotation or scaling. The line from the origin then starts at
  // 100 with the flag and stays at 0 without it.
  wrapper.AddMtrWLT(100, 0, 0, 0, 1, 1, 1);
  const QVDbObjectId id = add(new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0)));
  const GkCurve* moved = curveOf(convert(id, true));
  const GkCurve* kept = curveOf(convert(id, false));
  // Taken off before the assertions, because a fatal one leaves the test at once and would skip
  // it.
  wrapper.DelMtrWLT();
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(near(moved->StartPoint(), 100, 0));
  EXPECT_TRUE(near(kept->StartPoint(), 0, 0));
}

TEST_F(CurveConverters, DegenerateCurvesMakeNothingAndOnlyLinesAreReported) {
  settings_->SetShowReport(true);
  CInfoReport* report = CInfoReport::GetInfoDump();
  ASSERT_NE(report, nullptr);
  // The report is one shared object, so entries from elsewhere are removed before the whole
  // content is compared.
  report->Clear();
  const size_t before = objectCount();
  EXPECT_FALSE(convert(add(new QVDbLine(QVGePoint3d(1, 1, 0), QVGePoint3d(1, 1, 0)))));
  EXPECT_FALSE(convert(add(arcAt(QVGePoint3d(0, 0, 0), 2, 1, 1))));
  EXPECT_EQ(objectCount(), before);
  // The full content is compared: one error kind with one line segment counted under it. The arc
  // with equal angles also makes nothing, but must leave no entry.
  const CInfoReport::Errors expected = {{teDegenerateLengthLess0_0001, {{tdoLineSeg, 1}}}};
  EXPECT_EQ(report->GetErrors(), expected);
  report->Clear();
  settings_->SetShowReport(false);
}

TEST_F(CurveConverters, PointsHiddenByTheDrawingOrByTheCallerMakeNothing) {
  const QVDbObjectId id = add(pointAt(QVGePoint3d(3, 4, 0)));
  tvapi::IAPIObjectPtr shown = convert(id);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(tvapi::IPointPtr(shown));
  const size_t before = objectCount();
  // Bypass sets the flag and returns the value it had before, which lets a caller put the earlier
  // state back.
  EXPECT_FALSE(OdDbPoint_Dumper::Bypass(true));
  EXPECT_FALSE(convert(id));
  // Nested, the state before comes back.
  EXPECT_TRUE(OdDbPoint_Dumper::Bypass(true));
  // The flag does not count its callers: after two calls with true, one call with false turns it
  // off, as the next line shows.
  EXPECT_TRUE(OdDbPoint_Dumper::Bypass(false));
  EXPECT_FALSE(OdDbPoint_Dumper::Bypass(false));
  // The bypass is off again here, so the display mode alone has to hide the point.
  setPointMode(1);
  EXPECT_FALSE(convert(id));
  EXPECT_EQ(objectCount(), before);
  setPointMode(0);
  EXPECT_TRUE(convert(id));
}

// A point follows the wrapper's matrix (the block it lies in) even when the
// caller asks for no transform.
TEST_F(CurveConverters, APointIsAlwaysPlacedThroughTheMatrix) {
  SLWrapperLT& wrapper = *reader_->GetLibtool();
  // Scale 2, rotation 90 degrees, then the shift (10, 20): the point (1, 0) becomes (2, 0), then
  // (0, 2), then (10, 22).
  wrapper.AddMtrWLT(10, 20, 0, 90, 2, 2, 2);
  tvapi::IPointPtr point{convert(add(pointAt(QVGePoint3d(1, 0, 0))), false)};
  wrapper.DelMtrWLT();
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->GetX(), 10, 1e-9);
  EXPECT_NEAR(point->GetY(), 22, 1e-9);
}

// The same fixture with the import switched to 3D after the base has set up its settings.
// Conversions then return no object and write records to the back end instead.
class CurveConverters3D : public CurveConverters {
 protected:
  void SetUp() override {
    CurveConverters::SetUp();
    settings_->SetReadingTo3D(true);
  }
};

TEST_F(CurveConverters3D, EachEntityGivesOneBackEndObject) {
  auto* thick = arcAt(QVGePoint3d(0, 0, 0), 2, 0, 1);
  thick->setThickness(5);
  auto* thickLine = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  thickLine->setThickness(3);
  auto* thickPoint = pointAt(QVGePoint3d(1, 2, 3));
  thickPoint->setThickness(4);
  const struct {
    const char* name;
    QVDbEntity* entity;
    // The beginning of the record, with its trailing blank, which keeps "curve " from matching
    // "curve3d ". Curves with a thickness are expected as the first kind, with an extrusion, and
    // those without as the second.
    const char* start;
    // Text to be found anywhere in the record. An empty one is found in any record and so checks
    // nothing.
    const char* part;
  } cases[] = {
      {"flat circle", circleAt(QVGePoint3d(0, 0, 0), 2), "curve3d ", ""},
      {"thick arc", thick, "curve ", "extrusion=(0,0,5)"},
      {"thick line", thickLine, "curve ", "extrusion=(0,0,3)"},
      {"line", new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 1)), "curve3d ", ""},
      {"arc", arcAt(QVGePoint3d(0, 0, 0), 2, 0, 1), "curve3d ", ""},
      {"ellipse", ellipse(0, 1), "curve3d ", ""},
      {"point", thickPoint, "point ", "thickness=(0,0,4)"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Records pile up until reset, and the check for exactly one would fail from the second case
    // on.
    Get3DConverter()->Reset();
    EXPECT_FALSE(convert(add(k.entity)));
    ASSERT_EQ(received().size(), 1u);
    // rfind with position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(received()[0].rfind(k.start, 0), 0u) << received()[0];
    EXPECT_NE(received()[0].find(k.part), std::string::npos) << received()[0];
  }
}

TEST_F(CurveConverters3D, HiddenPointsAndDegenerateArcsInThreeD) {
  setPointMode(1);
  EXPECT_FALSE(OdDbPoint_Dumper::Bypass(true));
  convert(add(pointAt(QVGePoint3d(1, 2, 3))));
  // Switched off before the first assertion, so that a failure cannot leave points bypassed for
  // later tests.
  OdDbPoint_Dumper::Bypass(false);
  // Neither the display mode nor the bypass holds in 3D.
  ASSERT_EQ(received().size(), 1u);
  EXPECT_EQ(received()[0].rfind("point ", 0), 0u);
  // Without this the point's record would still be there and the check for an empty list would
  // fail.
  Get3DConverter()->Reset();
  convert(add(arcAt(QVGePoint3d(0, 0, 0), 2, 1, 1)));
  EXPECT_TRUE(received().empty());
  // A line of no length is nothing, in 3D as in 2D.
  convert(add(new QVDbLine(QVGePoint3d(1, 2, 3), QVGePoint3d(1, 2, 3))));
  EXPECT_TRUE(received().empty());
}

// A circle or an arc scaled unevenly is no circle: the back end gets the
// ellipse it has become, where the scaling puts it.
TEST_F(CurveConverters3D, ACircleOrArcScaledUnevenlyIsItsEllipse) {
  const struct {
    const char* name;
    QVDbEntity* entity;
    // Worked out from the matrix below: the centre (1, 0) is scaled to (2, 0) and shifted to (12,
    // 20); the radius 2 becomes 4 along x and 2 along y. The arc keeps its range of 0 to pi / 2,
    // as the longer axis still points to its start.
    const char* shape;
  } cases[] = {
      {"circle", circleAt(QVGePoint3d(1, 0, 0), 2),
       "centre=(12,20,0) normal=(0,0,1) axis=(1,0,0) radii=4,2 params=0,6.2831853071795862"},
      {"quarter arc", arcAt(QVGePoint3d(1, 0, 0), 2, 0, Math::PI / 2),
       "centre=(12,20,0) normal=(0,0,1) axis=(1,0,0) radii=4,2 params=0,1.5707963267948966"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SLWrapperLT& wrapper = *reader_->GetLibtool();
    // Scales x by 2 and leaves y and z, with the shift (10, 20) on top. Equal factors would keep
    // the circle a circle.
    wrapper.AddMtrWLT(10, 20, 0, 0, 2, 1, 1);
    Get3DConverter()->Reset();
    convert(add(c.entity));
    wrapper.DelMtrWLT();
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].rfind("curve3d kind=303 ", 0), 0u) << received()[0];
    EXPECT_NE(received()[0].find(c.shape), std::string::npos) << received()[0];
  }
}

// What no converter of its own takes, the base draws into the back end,
// without a composite; an entity on a layer that is off or frozen is left
// out of a model, and one by layer on a layer of index 7 gets no colour
// (the back end's then), while its own colour stays.
TEST_F(CurveConverters3D, TheBaseDrawsIntoTheBackEndLeavingHiddenLayersOut) {
  const struct {
    const char* layer;
    bool off;
    bool frozen;
    int layerAci;
    int ownAci;  // 0: by layer
    bool drawn;
    // Null for the layers that are left out, whose cases end before it is read. Index 1 appears as
    // 0x000000FF, with red in the low byte, and 0xFFFFFFFF stands for no colour given.
    const char* colour;  // in the back end's record
  } cases[] = {
      {"Shown", false, false, 1, 0, true, "color=0x000000FF"},
      {"Off", true, false, 1, 0, false, nullptr},
      {"Frozen", false, true, 1, 0, false, nullptr},
      {"Black", false, false, 7, 0, true, "color=0xFFFFFFFF"},
      {"BlackRed", false, false, 7, 1, true, "color=0x000000FF"},
  };
  auto* table = db_->getLayerTableId().openObject<QVDbLayerTable>(QVDB::kForWrite);
  ASSERT_NE(table, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    auto* record = new QVDbLayerTableRecord;
    record->setName(std::wstring(c.layer, c.layer + std::strlen(c.layer)).c_str());
    QVDbObjectId layer;
    // Adding the record is what fills in the layer's id, which the line needs further down.
    ASSERT_EQ(table->add(layer, record), QVDB::eOk);
    record->setIsOff(c.off);
    record->setIsFrozen(c.frozen);
    QVCmColor colour;
    colour.setColorIndex(std::uint16_t(c.layerAci));
    record->setColor(colour);
    auto* line = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 1));
    const QVDbObjectId id = add(line);
    ASSERT_EQ(line->setLayer(layer), QVDB::eOk);
    // With 0 the line is left as created and takes its colour from the layer. In the last case its
    // own index 1 must win over the layer's 7.
    if (c.ownAci != 0) {
      QVCmColor own;
      own.setColorIndex(std::uint16_t(c.ownAci));
      line->setColor(own);
    }
    OdDbEntity* entity = open(id);
    ASSERT_NE(entity, nullptr);
    Get3DConverter()->Reset();
    // The base converter is called directly here, not through convert(), so the stack check is
    // repeated by hand.
    const std::size_t depth = reader_->GetLibtool()->StackDepth();
    // Going through the reader would pick the line's own converter. Calling the base on an
    // ordinary line tests the path used for entities that have none.
    dumper_.SetTo3DModel(*entity, true);
    EXPECT_EQ(reader_->GetLibtool()->StackDepth(), depth);
    if (!c.drawn) {
      // The message is evaluated only when the check fails, so the first record is read only if
      // there is one.
      EXPECT_TRUE(received().empty()) << received()[0];
      continue;
    }
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].rfind("curve3d ", 0), 0u) << received()[0];
    EXPECT_NE(received()[0].find(c.colour), std::string::npos) << received()[0];
  }
  table->close();
}

}  // namespace
