// Helices: the parameters carried through DWG, DXF and XML as they come, the
// knot move of a file read, and the public accessors left unimplemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbHelix.h>

#include "Curves/DbHelixImpl.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::dxfTriple;
using qvtest::EntityDrawing;
using qvtest::RecordingDxfFiler;

QVDbHelixImpl* implOf(QVDbHelix* helix) { return QVDbHelixImpl::getImpl(helix); }

QVGeDoubleArray doublesOf(const std::vector<double>& values) {
  QVGeDoubleArray result;
  for (double v : values)
    result.push_back(v);
  return result;
}

// getNurbsData hands out the whole spline definition at once, so the other outputs exist only to
// fill its parameters. The result is a plain vector, which can be compared with == and printed by
// the test library.
std::vector<double> knotsOf(const QVDbHelix& helix) {
  int degree = 0;
  bool rational = false;
  bool closed = false;
  bool periodic = false;
  QVGePoint3dArray points;
  QVGeDoubleArray knots;
  QVGeDoubleArray weights;
  double pointTolerance = 0.0;
  double knotTolerance = 0.0;
  helix.getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance, knotTolerance);
  return std::vector<double>(knots.begin(), knots.end());
}

class HelixTest : public ::testing::Test {
 protected:
  // The helix keeps its default values; tests set what they need through the implementation
  // object, since public setters such as setTurns throw.
  QVDbHelix* add() {
    auto* helix = new QVDbHelix;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, helix, drawing.modelSpace), QVDB::eOk);
    return helix;
  }
  EntityDrawing drawing;
};

TEST_F(HelixTest, AHelixIsASplineRegisteredByName) {
  QVRxClass* cls = QVDbHelix::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), QVDB::String(L"AcDbHelix"));
  EXPECT_EQ(cls->dxfName(), QVDB::String(L"HELIX"));
  EXPECT_TRUE(cls->isDerivedFrom(QVDbSpline::desc()));
  QVDbHelix helix;
  EXPECT_EQ(helix.isA(), cls);
  const QVDbHelixImpl* impl = implOf(&helix);
  EXPECT_EQ(impl->axisVector(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(impl->baseRadius(), 1.0);
  EXPECT_TRUE(impl->twist());
  // False is the state of a helix that was not read from a file; the file read test expects true
  // afterwards.
  EXPECT_FALSE(impl->geomTwist());
}

// A file read moves the knots by k (e - s) / e + s; knots that end at 0
// stay, and so do knots read through any other filer.
TEST_F(HelixTest, AFileReadMovesTheKnots) {
  // For knots from 1 to 2, k = 1 gives 1 * (2 - 1) / 2 + 1 = 1.5, while k = 2 gives 2: the end
  // stays in place and the start moves. With a start of 0 the formula returns k itself. An end of
  // 0 would mean dividing by zero, which is why those knots stay.
  struct Case {
    const char* what;
    std::vector<double> knots;
    std::vector<double> read;
  };
  const Case cases[] = {
      {"starting at 0", {0, 0, 1, 1}, {0, 0, 1, 1}},
      {"from 1 to 2", {1, 1, 2, 2}, {1.5, 1.5, 2, 2}},
      {"ending at 0", {-2, -2, 0, 0}, {-2, -2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbHelix* helix = add();
    QVGePoint3dArray points;
    points.push_back(QVGePoint3d(1, 0, 0));
    points.push_back(QVGePoint3d(0, 1, 1));
    // Degree 1 with two points needs 2 + 1 + 1 = 4 knots, the number each case supplies. The
    // weights are empty because the curve is not rational.
    ASSERT_EQ(helix->setNurbsData(1, false, false, false, points, doublesOf(c.knots), QVGeDoubleArray(), 1e-10, 1e-9),
              QVDB::eOk);
    implOf(helix)->onlySetTurns(2.5);
    const qvtest::Record record = qvtest::entityRecord(drawing, *helix, 33);
    auto* back = new QVDbHelix;
    bool whole = false;
    ASSERT_EQ(qvtest::readEntityRecord(drawing, record, *back, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    // An exact comparison of doubles works here because every expected value, 1.5 included, has an
    // exact binary form.
    EXPECT_EQ(knotsOf(*back), c.read);
    EXPECT_EQ(implOf(back)->turns(), 2.5);
    EXPECT_TRUE(implOf(back)->geomTwist());
  }
}

TEST_F(HelixTest, DxfCarriesTheParametersAndSkipsStrangeGroups) {
  QVDbHelix* helix = add();
  QVDbHelixImpl* impl = implOf(helix);
  // Each value differs from the default of a new helix, for instance radius 4 against 1 and a
  // twist of false against true.
  impl->onlySetAxisPoint(QVGePoint3d(1, 2, 3));
  impl->onlySetBaseRadius(4);
  impl->onlySetTwist(false);
  impl->onlySetConstrain(QVDbHelix::kHeight);
  RecordingDxfFiler out;
  out.setController(&drawing.controller(33));
  ASSERT_EQ(impl->dxfOutFields(&out), QVDB::eOk);
  const std::vector<std::string> lines = out.lines();
  const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbHelix");
  ASSERT_NE(marker, lines.end());
  // The distance counts the marker itself, so ten groups follow it. The constraint is the last of
  // them, and kHeight is written as 2.
  EXPECT_EQ(lines.end() - marker, 11);
  EXPECT_EQ(lines.back(), "280 Int8 2");

  struct Case {
    const char* what;
    std::vector<DxfItem> groups;
    double radius;
    bool twist;
  };
  // The spline marker comes first because a helix reads its spline part before its own. Without
  // the helix marker the defaults stay. In the second case the unknown group 77 stands between 40
  // and 290, so a twist of false proves that reading went on after it.
  const Case cases[] = {
      {"no helix marker", {DxfItem::ofText(100, L"AcDbSpline")}, 1.0, true},
      {"a strange group among the helix groups",
       {DxfItem::ofText(100, L"AcDbSpline"), DxfItem::ofText(100, L"AcDbHelix"), DxfItem::ofDouble(40, 7),
        DxfItem::ofInt(77, 5, "Int16"), DxfItem::ofInt(290, 0, "Bool")},
       7.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDxfFiler in(c.groups);
    in.setController(&drawing.controller(33));
    QVDbHelix* back = add();
    ASSERT_EQ(implOf(back)->dxfInFields(&in), QVDB::eOk);
    EXPECT_EQ(implOf(back)->baseRadius(), c.radius);
    EXPECT_EQ(implOf(back)->twist(), c.twist);
    // Neither case gives an axis, so the default must survive the read.
    EXPECT_EQ(implOf(back)->axisVector(), QVGeVector3d(0, 0, 1));
  }
}

TEST_F(HelixTest, XmlEndsWithTheTwistAndTheConstraint) {
  QVDbHelix* helix = add();
  qvtest::RecordingXmlFiler filer;
  helix->WriteXmlDump(filer);
  const std::vector<std::string> lines = filer.lines();
  // This guards the step back from the end below, which would be undefined with fewer than two
  // lines.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"WriteBool IsCCW=1 code=290", "WriteInt8 Constrain=0 code=280"}));
}

TEST_F(HelixTest, ThePublicAccessorsSayNotImplemented) {
  QVDbHelix helix;
  QVGePoint3d point;
  // Each call is paired with the method name its message must contain. The calls are wrapped in
  // lambdas so that they run one at a time inside thrownText and not while the table is built.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"turns", [&] { helix.turns(); }},
      {"getStartPoint", [&] { helix.getStartPoint(point); }},
      {"setTurns", [&] { helix.setTurns(2); }},
      {"createHelix", [&] { helix.createHelix(); }},
      {"reverseCurve", [&] { helix.reverseCurve(); }},
  };
  for (const auto& call : calls)
    EXPECT_EQ(qvtest::thrownText(call.second), qvtest::notImplementedText(call.first));
  // The spline's own end points still answer.
  EXPECT_EQ(implOf(&helix)->getStartPoint(point), QVDB::eOk);
}

}  // namespace
