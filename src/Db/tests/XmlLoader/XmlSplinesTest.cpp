// Splines and helices in the XML form: knot, weight, control and fit point
// lists as given whatever the counts, the tolerances, the tangents, the
// helix parameters with the twist bits, the graphics data, and a spline's
// extended data and extension dictionary.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHelix.h>
#include <QV/Db/DbSpline.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeTol.h>

#include "Curves/DbHelixImpl.h"
#include "Curves/DbSplineImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Attributes and children go in as given, without escaping. The single-object tests reach this
// through loadOne, which fixes the handle at 0x30 and the owner at 0x1F.
std::string element(const char* name, std::uint64_t handle, std::uint64_t owner, const std::string& children) {
  return std::string("<") + name + " " + objectAttributes(handle, owner) + ">" + children + "</" + name + ">\n";
}

// Takes the value as text so that a caller can choose its spelling. Small tolerances depend on
// this: std::to_string(1e-08) would give "0.000000", so they are passed as "1e-08".
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

// Coordinates are written with six decimals, which is enough for the whole numbers used in these
// tests.
std::string point(const char* name, double x, double y, double z) {
  return std::string("<") + name + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" z=\"" +
         std::to_string(z) + "\"/>";
}

// The public class and its implementation class are named by the caller, since neither can be
// deduced from the arguments. Null means that the read failed, that nothing has the handle 0x30,
// or that the object is of another class. The pointer leads into an object of db and must not be
// used after db is gone.
template <class T, class TImpl>
TImpl* loadOne(QVDbDatabase& db, const char* name, const std::string& children) {
  if (readXmlText(db, xmlDrawing(element(name, 0x30, 0x1F, children))) != QVDB::eOk)
    return nullptr;
  auto* object = dynamic_cast<T*>(objectAt(db, 0x30));
  return object != nullptr ? TImpl::getImpl(object) : nullptr;
}

std::vector<double> knotsOf(const QVDbSplineImpl& spline) {
  // Held in a local so that data() points into a vector that lives until the copy is made, even if
  // definition() returns its result by value.
  const QVGeKnotVector knots = spline.definition().knots;
  return std::vector<double>(knots.data(), knots.data() + knots.length());
}

TEST(XmlSplines, TheListsAreTheChildrenGivenWhateverTheCounts) {
  // Each case states what the lists must hold after the read, whatever NumKnots and
  // NumControlPoints announce. Empty weights stand for a spline without any.
  struct Case {
    const char* what;
    std::string children;
    int controlPoints;
    std::vector<double> knots;
    std::vector<double> weights;
  };
  auto knots = [](std::vector<double> values) {
    std::string text;
    for (double v : values)
      text += value("Knot", std::to_string(v));
    return text;
  };
  // Each weight directly follows its control point, so the two are paired by order. Weights start
  // at 1.0 and rise by 0.5, so three points get 1.0, 1.5 and 2.0, all exact in a double and fit
  // for comparison with ==.
  auto controls = [](int n, bool weighted) {
    std::string text;
    for (int i = 0; i < n; ++i) {
      text += point("ControlPoint", i, i % 2, 0);
      if (weighted)
        text += value("Weight", std::to_string(1.0 + i * 0.5));
    }
    return text;
  };
  // The knots given always fit the curve: control points plus degree plus one. In the first case
  // that is 4 + 1 + 1 = 6, although 8 are announced. Only the counts are false, so a failure
  // points to the counting and not to an invalid curve.
  const std::vector<Case> cases = {
      {"more knots announced than given", value("Degree", "1") + value("NumKnots", "8") + knots({0, 0, 1, 2, 3, 3}) +
                                              value("NumControlPoints", "4") + controls(4, false),
       4, {0, 0, 1, 2, 3, 3}, {}},
      {"no counts", value("Degree", "1") + knots({0, 0, 1, 1}) + controls(2, false), 2, {0, 0, 1, 1}, {}},
      {"weighted", value("Degree", "2") + value("Rational", "1") + value("NumKnots", "6") + knots({0, 0, 0, 1, 1, 1}) +
                       value("NumControlPoints", "3") + controls(3, true),
       3, {0, 0, 0, 1, 1, 1}, {1.0, 1.5, 2.0}},
      {"counts beyond the input", value("Degree", "1") + value("NumKnots", "4294967295") + knots({0, 0, 1, 1}) +
                                      value("NumControlPoints", "4294967295") + controls(2, false),
       2, {0, 0, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    // All cases use the handle 0x30, so each one reads into a database of its own.
    QVDbDatabase db(false, true);
    QVDbSplineImpl* impl = loadOne<QVDbSpline, QVDbSplineImpl>(db, "QvDbSpline", c.children);
    ASSERT_NE(impl, nullptr) << c.what;
    EXPECT_EQ(impl->numControlPoints(), c.controlPoints) << c.what;
    EXPECT_EQ(knotsOf(*impl), c.knots) << c.what;
    std::vector<double> weights;
    for (int i = 0; i < impl->numWeights(); ++i)
      weights.push_back(impl->weightAt(i));
    EXPECT_EQ(weights, c.weights) << c.what;
  }
}

TEST(XmlSplines, FitDataWithTangentsAndTolerances) {
  QVDbDatabase db(false, true);
  QVDbSplineImpl* impl = loadOne<QVDbSpline, QVDbSplineImpl>(
      db, "QvDbSpline",
      value("Flags", "9") + value("KnotParam", "2") + value("Degree", "3") + value("EqualPoint", "1e-08") +
          value("KnotTol", "1e-06") + point("StartTangent", 1, 0, 0) + value("NumFitPoints", "3") +
          point("FitPoint", 0, 0, 0) + point("FitPoint", 1, 1, 0) + point("FitPoint", 2, 0, 0) +
          value("CtrlTol", "1e-05"));
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->numFitPoints(), 3);
  QVGePoint3d middle;
  ASSERT_TRUE(impl->getFitPointAt(1, middle));
  EXPECT_EQ(middle, QVGePoint3d(1, 1, 0));
  QVGeVector3d start;
  QVGeVector3d end;
  // Each flag starts as the opposite of what is expected, so a getter that left them untouched
  // would fail.
  bool startGiven = false;
  bool endGiven = true;
  impl->getFitTangents(start, end, startGiven, endGiven);
  EXPECT_TRUE(startGiven);
  EXPECT_EQ(start, QVGeVector3d(1, 0, 0));
  EXPECT_FALSE(endGiven);
  EXPECT_EQ(end, QVGeVector3d(0, 0, 0));
  // "KnotTol" after "EqualPoint" sets both tolerances.
  QVGeTol tolerance;
  impl->getFitTolerance(tolerance);
  EXPECT_EQ(tolerance.equalPoint(), 1e-6);
  EXPECT_EQ(impl->splineFlags(), 9u);
  EXPECT_EQ(impl->knotParameterization(), 2u);
  EXPECT_EQ(impl->controlPointTolerance(), 1e-5);
  EXPECT_EQ(impl->degree(), 3);
}

TEST(XmlSplines, ASplineTakesItsExtendedDataExtensionDictionaryAndGraphics) {
  // Written by hand and not with element(), because this spline needs its own attributes: extended
  // data present, and an extension dictionary with the id 0x40. The nested dictionary must carry
  // that same handle and name the spline, 0x30, as its owner. "QUJD" is the base64 form of "ABC".
  const std::string spline =
      "<QvDbSpline handle=\"0x30\" objectFlags=\"0x25008\" ownerId=\"0x1F\" reactorsCount=\"0\" hasDsData=\"0\" "
      "hasXdata=\"1\" noXDictionary=\"0\" xDictId=\"0x40\"><GrDataSize value=\"3\"/><GrData><![CDATA[QUJD]]></GrData>" +
      value("Degree", "1") + value("Knot", "0") + value("Knot", "0") + value("Knot", "1") + value("Knot", "1") +
      point("ControlPoint", 0, 0, 0) + point("ControlPoint", 1, 0, 0) + "<QvDbDictionary " +
      objectAttributes(0x40, 0x30) + "/>" +
      "<XData><XItem><AppId handle=\"0x12\"/><Size value=\"3\"/><Data><![CDATA[QUJD]]></Data></XItem></XData>"
      "</QvDbSpline>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, xmlDrawing(spline)), QVDB::eOk);
  auto* read = dynamic_cast<QVDbSpline*>(objectAt(db, 0x30));
  ASSERT_NE(read, nullptr);
  QVDbSplineImpl* impl = QVDbSplineImpl::getImpl(read);
  const QVDB::BinaryData& graphics = impl->getGraphicData();
  // The graphics bytes are compared after decoding, so the base64 text itself must not be what is
  // stored.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(graphics.data()), graphics.size()), "ABC");
  EXPECT_EQ(impl->numControlPoints(), 2);
  ASSERT_FALSE(read->extensionDictionary().isNull());
  EXPECT_EQ(static_cast<std::uint64_t>(read->extensionDictionary().handle()), 0x40u);
  // Shows that extended data arrived; its contents are not compared.
  EXPECT_TRUE(impl->hasXDataStore());
}

TEST(XmlHelices, TheHelixParametersAndTheTwistBits) {
  struct Case {
    const char* what;
    std::string children;
    double turns;
    bool twist;
    bool geomTwist;
  };
  // A straight line from (1, 0, 0) to (1, 0, 5), which no helix with the radius and height given
  // below would produce. A curve rebuilt from the parameters would therefore show in the control
  // points.
  const std::string nurbs = value("Degree", "1") + value("Knot", "0") + value("Knot", "0") + value("Knot", "1") +
                            value("Knot", "1") + point("ControlPoint", 1, 0, 0) + point("ControlPoint", 1, 0, 5);
  // Supplies the expected defaults, so the cases follow the class if the values of a new helix
  // ever change.
  const QVDbHelixImpl fresh;
  // IsCCW drives two bits: its value sets twist, and its presence sets geomTwist to true whichever
  // value it has. Without the child both keep those of a new helix.
  const std::vector<Case> cases = {
      {"clockwise", nurbs + value("Turns", "3.5") + value("IsCCW", "0"), 3.5, false, true},
      {"counter-clockwise", nurbs + value("IsCCW", "1"), fresh.turns(), true, true},
      {"no twist child", nurbs, fresh.turns(), fresh.twist(), fresh.geomTwist()},
  };
  for (const Case& c : cases) {
    QVDbDatabase db(false, true);
    // The common parameters follow the case's own children, so every case also checks that the
    // spline part and the helix part are read from one flat list of children.
    QVDbHelixImpl* impl = loadOne<QVDbHelix, QVDbHelixImpl>(
        db, "QvDbHelix",
        c.children + value("SubclassMarker", "QvDbHelix") + value("DwgVer", "31") + value("MainReleaseVer", "4") +
            point("AxisBasePoint", 0, 0, 1) + point("StartPoint", 1, 0, 1) + point("Axis", 0, 0, 2) +
            value("Radius", "1.5") + value("TurnHeight", "0.25") + value("Constrain", "2"));
    ASSERT_NE(impl, nullptr) << c.what;
    EXPECT_EQ(impl->turns(), c.turns) << c.what;
    EXPECT_EQ(impl->twist(), c.twist) << c.what;
    EXPECT_EQ(impl->geomTwist(), c.geomTwist) << c.what;
    EXPECT_EQ(impl->version(), 31) << c.what;
    EXPECT_EQ(impl->release(), 4) << c.what;
    EXPECT_EQ(impl->axisPoint(), QVGePoint3d(0, 0, 1)) << c.what;
    EXPECT_EQ(impl->helixStartPoint(), QVGePoint3d(1, 0, 1)) << c.what;
    // The axis has length 2 and must come back so; a normalised one would be (0, 0, 1).
    EXPECT_EQ(impl->axisVector(), QVGeVector3d(0, 0, 2)) << c.what;
    EXPECT_EQ(impl->baseRadius(), 1.5) << c.what;
    EXPECT_EQ(impl->turnHeight(), 0.25) << c.what;
    EXPECT_EQ(impl->constrain(), 2u) << c.what;
    // The curve is the spline children's, not rebuilt from the parameters.
    ASSERT_EQ(impl->numControlPoints(), 2) << c.what;
    EXPECT_EQ(impl->controlPointAt(1), QVGePoint3d(1, 0, 5)) << c.what;
  }
}

TEST(XmlSplines, AZeroTangentIsNoTangentAndTheWritersKnotsToleranceIsTheKnotsOnly) {
  // The writer puts out a tangent a spline does not have as the zero vector;
  // read as given, it would bend the curve's ends.
  const std::string fit = value("Flags", "9") + value("KnotParam", "0") + value("Degree", "3") +
                          value("EqualPoint", "1e-10") + value("KnotsTol", "1e-07") +
                          point("StartTangent", 0, 0, 0) + point("EndTangent", 0, 0, 0) + point("FitPoint", 0, 0, 0) +
                          point("FitPoint", 4, 3, 0) + point("FitPoint", 8, 0, 0) + point("FitPoint", 12, 5, 0);
  QVDbDatabase db(false, true);
  QVDbSplineImpl* impl = loadOne<QVDbSpline, QVDbSplineImpl>(db, "QvDbSpline", fit);
  ASSERT_NE(impl, nullptr);
  QVGeVector3d start;
  QVGeVector3d end;
  // Both flags start as true, so they pass only if the getter clears them.
  bool startGiven = true;
  bool endGiven = true;
  impl->getFitTangents(start, end, startGiven, endGiven);
  EXPECT_FALSE(startGiven);
  EXPECT_FALSE(endGiven);
  // The same fit points without tangents make the same curve.
  QVDbSplineImpl expected;
  QVGePoint3dArray points;
  // These must stay the same four points, in the same order, as in the XML above, or the two
  // curves could not be compared.
  for (const QVGePoint3d& p : {QVGePoint3d(0, 0, 0), QVGePoint3d(4, 3, 0), QVGePoint3d(8, 0, 0), QVGePoint3d(12, 5, 0)})
    points.push_back(p);
  // The call is qualified to reach the base class's setData directly. It passes no control points
  // and no weights, an empty knot vector with the tolerance 1e-7, and zero tangents that are
  // flagged as not given. Both parts of the fit tolerance are 1e-10, matching EqualPoint in the
  // XML.
  expected.QVGeNurbCurve3d::setData(3, QVGePoint3dArray(), QVGeKnotVector(1e-7), QVGeDoubleArray(), points,
                                    QVGeVector3d(), QVGeVector3d(), false, false, false, QVGeTol(1e-10, 1e-10));
  // Asserted and not just expected, because the loop below indexes both curves by this one count.
  ASSERT_EQ(impl->numControlPoints(), expected.numControlPoints());
  for (int i = 0; i < expected.numControlPoints(); ++i)
    EXPECT_TRUE(impl->controlPointAt(i).isEqualTo(expected.controlPointAt(i), QVGeTol(1e-9, 1e-9))) << i;
  // "KnotsTol" is the knots' tolerance, not that of the fit data.
  QVGeTol tolerance;
  impl->getFitTolerance(tolerance);
  // The later 1e-07 must leave 1e-10 in place. The names KnotTol and KnotsTol differ by one letter
  // but act differently: in the earlier fit data test, KnotTol does replace the value of
  // EqualPoint.
  EXPECT_EQ(tolerance.equalPoint(), 1e-10);
}

// Fit data flagged closed give the periodic curve through them, as a file
// read gives it, and keep their points and tolerance; fit data not so
// flagged stay open.
TEST(XmlSplines, FitDataFlaggedClosedGiveAPeriodicCurve) {
  // The two flag values differ in a single bit: 13 is 9 + 4, so the bit of value 4 is what makes
  // the curve periodic.
  struct Case {
    const char* flags;
    bool periodic;
  };
  const std::vector<Case> cases = {{"13", true}, {"9", false}};
  for (const Case& c : cases) {
    // Adds the flags to the message of every failure in this round, so the checks below need no
    // text of their own.
    SCOPED_TRACE(c.flags);
    // The first point is (0, 0, 0) and the last (12, 5, 0), so the curve cannot close by its
    // points alone. Everything but the flags is the same in both cases.
    const std::string fit = value("Flags", c.flags) + value("KnotParam", "0") + value("Degree", "3") +
                            value("EqualPoint", "1e-06") + value("NumFitPoints", "4") + point("FitPoint", 0, 0, 0) +
                            point("FitPoint", 4, 3, 0) + point("FitPoint", 8, 0, 0) + point("FitPoint", 12, 5, 0);
    QVDbDatabase db(false, true);
    QVDbSplineImpl* impl = loadOne<QVDbSpline, QVDbSplineImpl>(db, "QvDbSpline", fit);
    ASSERT_NE(impl, nullptr);
    // Four even when the curve is closed: the return to the start must not show up as a fifth fit
    // point.
    EXPECT_EQ(impl->numFitPoints(), 4);
    QVGeTol tolerance;
    impl->getFitTolerance(tolerance);
    EXPECT_EQ(tolerance.equalPoint(), 1e-6);
    EXPECT_EQ(impl->isPeriodic(), c.periodic);
    EXPECT_EQ(impl->isClosedSpline(), c.periodic);
    // Compares the ends of the computed curve, within 1e-9. With the flag they must meet; without
    // it they must stay apart.
    EXPECT_EQ(impl->startPoint().isEqualTo(impl->endPoint(), QVGeTol(1e-9, 1e-9)), c.periodic);
  }
}

TEST(XmlHelices, AHelixLiesInAPlaneOnlyWhenItsPointsDo) {
  // A cubic with eight knots for four control points, 4 + 3 + 1. The points do not share a plane:
  // the steps from the first to the other three are (-1, 1, 1), (-2, 0, 2) and (-1, -1, 3), and
  // their triple product is 4, where points in one plane would give 0.
  const std::string nurbs = value("Degree", "3") + value("Knot", "0") + value("Knot", "0") + value("Knot", "0") +
                            value("Knot", "0") + value("Knot", "1") + value("Knot", "1") + value("Knot", "1") +
                            value("Knot", "1") + point("ControlPoint", 1, 0, 0) + point("ControlPoint", 0, 1, 1) +
                            point("ControlPoint", -1, 0, 2) + point("ControlPoint", 0, -1, 3);
  QVDbDatabase db(false, true);
  QVDbHelixImpl* impl =
      loadOne<QVDbHelix, QVDbHelixImpl>(db, "QvDbHelix", value("Flags", "0") + nurbs + value("Turns", "1"));
  ASSERT_NE(impl, nullptr);
  EXPECT_FALSE(impl->isPlanar());
}

}  // namespace
