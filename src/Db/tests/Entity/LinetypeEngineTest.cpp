// Linetypes applied by the database's vectorizer: a curve drawn with a
// dashed linetype is recorded as its dashes and the texts of its pattern,
// the pattern fitted to the curve by whole repetitions; continuous,
// by-layer and unknown linetypes, and patterns that cannot be walked, leave
// the curve as it was drawn.
#include <QV/Db/DbBaseVectorizer.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Ge/GePolyline3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Entity/GiLinetypeEngineImpl.h"
#include "SymbolTables/DbLinetypeTableRecordImpl.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "support/BlockDrawing.h"
#include "support/DrawnShapes.h"
#include "support/EntityDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Draws curves with small made-up linetypes and compares the recorded pieces with spans worked out
// by hand. linetype() builds a record from Elements, drawn() puts an entity with that linetype in
// model space and runs it through the shape recorder, and spans() reduces the shapes to intervals
// along x for the table of dash cases. The text table bypasses the vectorizer and drives the
// linetype engine itself, with calcPatLen() before generate(). Other tests cover curve kinds,
// planes, the restored linetype, the computed pattern length and the text basis.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

// The sign of the length tells the kind: above zero a dash, below zero a gap, zero a dot. Without
// a text, linetype() ignores the three fields after it.
struct Element {
  double length;
  const wchar_t* text = nullptr;
  double scale = 0.0;
  double rotation = 0.0;
  unsigned flags = 0;  // besides the text flag: 1 absolute rotation, 8 upright
};

class LinetypeEngineTest : public ::testing::Test {
 protected:
  // A linetype of the elements; a stored length of 0 leaves it to the
  // dashes' sum.
  QVDbObjectId linetype(const std::vector<Element>& elements, double storedLength) {
    // The counter keeps the names apart when a test adds several linetypes: L1, L2 and so on.
    const QVDbObjectId id = drawing.addLinetype((L"L" + std::to_wstring(++m_count)).c_str());
    auto* record = dynamic_cast<QVDbLinetypeTableRecord*>(id.openObject(QVDB::kForWrite));
    record->setNumDashes(static_cast<int>(elements.size()));
    for (unsigned i = 0; i < elements.size(); ++i) {
      const Element& e = elements[i];
      record->setDashLengthAt(static_cast<int>(i), e.length);
      if (e.text != nullptr) {
        record->setTextAt(static_cast<int>(i), e.text);
        record->setShapeScaleAt(static_cast<int>(i), e.scale);
        record->setShapeRotationAt(static_cast<int>(i), e.rotation);
        record->setShapeIsUcsOrientedAt(static_cast<int>(i), (e.flags & 1) != 0);
        record->setShapeIsUprightAt(static_cast<int>(i), (e.flags & 8) != 0);
      }
    }
    // Skipping the setter leaves the record without a valid pattern length, so that drawing has to
    // work it out; TheComputedPatternLengthIsKept relies on this.
    if (storedLength != 0.0)
      record->setPatternLength(storedLength);
    return id;
  }

  // What the entity records when it draws `draw` with the linetype.
  const std::vector<qvtest::DrawnShape>& drawn(const QVDbObjectId& type, double scale,
                                              std::function<void(QVGiWorldGeometry&)> draw) {
    // The pointer owns the entity just until the drawing is done. release() below then leaves it
    // to the database; without that, the next reset would delete an object the database still
    // holds.
    m_entity.reset(new qvtest::BoxEntity);
    QVDbObjectId id;
    drawing.db.addAcDbObject(id, m_entity.get(), drawing.modelSpace);
    m_entity->setLinetype(type, false);
    m_entity->setLinetypeScale(scale, false);
    m_entity->m_draw = [draw = std::move(draw)](QVGiWorldDraw* world) { draw(world->geometry()); };
    m_vectorizer.draw(m_entity.get());
    m_entity.release();
    // The reference is to the recorder's own list, which a later drawing replaces, so look at the
    // shapes before calling again.
    return m_vectorizer.shapes();
  }

  // A straight chain along x from 0 to `length`.
  const std::vector<qvtest::DrawnShape>& drawnLine(const QVDbObjectId& type, double scale, double length) {
    return drawn(type, scale, [length](QVGiWorldGeometry& geometry) {
      const QVGePoint3d points[2] = {QVGePoint3d(0, 0, 0), QVGePoint3d(length, 0, 0)};
      geometry.polyline(2, points, nullptr, -1);
    });
  }

  qvtest::EntityDrawing drawing;
  // Built from the address of drawing.db, so it must be declared after drawing; it is then also
  // destroyed first.
  qvtest::ShapeVectorizer m_vectorizer{&drawing.db};
  std::unique_ptr<qvtest::BoxEntity> m_entity;
  int m_count = 0;
};

// The [from, to] spans along x of the pieces drawn.
std::vector<std::pair<double, double>> spans(const std::vector<qvtest::DrawnShape>& shapes) {
  std::vector<std::pair<double, double>> out;
  for (const qvtest::DrawnShape& shape : shapes)
    if (shape.kind == qvtest::DrawnShape::Polyline && !shape.points.empty())
      out.emplace_back(shape.points.front().x, shape.points.back().x);
  return out;
}

// The dashes are the expected spans in drawing order. The scale is the entity's linetype scale,
// not the final dash scale, which the fit to the curve decides.
struct DashCase {
  const char* name;
  std::vector<Element> pattern;
  double storedLength;
  double curveLength;
  double scale;
  std::vector<std::pair<double, double>> dashes;
};

class DashTable : public LinetypeEngineTest, public ::testing::WithParamInterface<DashCase> {};

TEST_P(DashTable, DashesCoverTheirSpans) {
  const DashCase& c = GetParam();
  const QVDbObjectId type = linetype(c.pattern, c.storedLength);
  const auto got = spans(drawnLine(type, c.scale, c.curveLength));
  ASSERT_EQ(got.size(), c.dashes.size());
  for (unsigned i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, c.dashes[i].first, kTol) << "dash " << i;
    EXPECT_NEAR(got[i].second, c.dashes[i].second, kTol) << "dash " << i;
  }
}

// Just under half of the pattern of 2 used with it: 0.9 / 2 + 0.5 = 0.95 rounds down to no
// repetition.
const double kNineTenths = 0.9;
// One pattern unit in the shorter stored length case: 10 / 1.5 rounds to 7 repetitions, and 10 /
// (7 x 1.5) is about 0.952. The last dash would run to 11 units, about 10.48, and is cut at 10.
const double kTenElevenths = 10.0 / 10.5;

INSTANTIATE_TEST_SUITE_P(
    Patterns, DashTable,
    ::testing::Values(
        DashCase{"FiveRepetitions", {{1}, {-1}}, 2.0, 10.0, 1.0, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}}},
        DashCase{"ScaleThreeStretchesTwo", {{1}, {-1}}, 2.0, 10.0, 3.0, {{0, 2.5}, {5, 7.5}}},
        DashCase{"TwoDashesOnceAreTwiceAtHalfSize", {{1}, {-1}}, 2.0, 2.5, 1.0, {{0, 0.625}, {1.25, 1.875}}},
        DashCase{"ThreeDashesStayOnce", {{1}, {-0.5}, {-0.5}}, 2.0, 2.5, 1.0, {{0, 1.25}}},
        DashCase{"LengthFromTheDashes", {{2}, {-2}}, 0.0, 8.0, 1.0, {{0, 2}, {4, 6}}},
        // The stored length exceeds the dash sum: passes go on to the end.
        DashCase{"LongerStoredLengthRepeatsPasses",
                 {{1}, {-1}},
                 2.5,
                 9.0,
                 1.0,
                 {{0, 0.9}, {1.8, 2.7}, {3.6, 4.5}, {5.4, 6.3}, {7.2, 8.1}}},
        // Shorter: the end comes during the first pass; the last dash is
        // clipped there.
        DashCase{"ShorterStoredLengthClipsTheLastDash",
                 {{1}, {-1}},
                 1.5,
                 10.0,
                 1.0,
                 {{0, kTenElevenths},
                  {2 * kTenElevenths, 3 * kTenElevenths},
                  {4 * kTenElevenths, 5 * kTenElevenths},
                  {6 * kTenElevenths, 7 * kTenElevenths},
                  {8 * kTenElevenths, 9 * kTenElevenths},
                  {10 * kTenElevenths, 10}}},
        DashCase{"DotsDrawNothing", {{1}, {0}, {-1}}, 2.0, 4.0, 1.0, {{0, 1}, {2, 3}}},
        // A curve shorter than half a pattern stays whole.
        DashCase{"ShortCurveIsContinuous", {{1}, {-1}}, 2.0, kNineTenths, 1.0, {{0, kNineTenths}}},
        DashCase{"ShortCurveLongerStoredLengthEnds", {{1}, {-1}}, 2.5, 1.0, 1.0, {{0, 1}}},
        DashCase{"DotsAloneWithALengthEnd", {{0}, {0}}, 1.0, 10.0, 1.0, {{0, 10}}},
        DashCase{"ZeroScaleIsContinuous", {{1}, {-1}}, 2.0, 10.0, 0.0, {{0, 10}}},
        // A damaged pattern's countless dashes draw the curve whole.
        DashCase{"TinyDashesOnALongCurve", {{1e-9}, {-1e-9}}, 0.0, 1e6, 1.0, {{0, 1e6}}}),
    [](const ::testing::TestParamInfo<DashCase>& info) { return info.param.name; });

TEST_F(LinetypeEngineTest, ContinuousAndUndashedLinetypesRecordTheCurve) {
  const QVDbObjectId undashed = linetype({}, 0.0);
  for (const QVDbObjectId& type : {QVDbObjectId(), drawing.continuous, drawing.byLayer, undashed}) {
    const auto& shapes = drawn(type, 1.0, [](QVGiWorldGeometry& geometry) {
      geometry.circle(QVGePoint3d(1, 2, 0), 3.0, QVGeVector3d::kZAxis);
      geometry.circularArc(QVGePoint3d(0, 0, 0), 2.0, QVGeVector3d::kZAxis, QVGeVector3d::kXAxis, kPi / 2,
                           kQVGiArcSimple);
      const QVGePoint3d points[3] = {QVGePoint3d(0, 0, 0), QVGePoint3d(4, 0, 0), QVGePoint3d(4, 4, 0)};
      geometry.polyline(3, points, nullptr, -1);
    });
    ASSERT_EQ(shapes.size(), 3u);
    // The kinds matter: dashes are recorded as polylines, so a circle or an arc that keeps its
    // kind was not cut up.
    EXPECT_EQ(shapes[0].kind, qvtest::DrawnShape::Circle);
    EXPECT_EQ(shapes[1].kind, qvtest::DrawnShape::Arc);
    EXPECT_EQ(shapes[2].kind, qvtest::DrawnShape::Polyline);
    EXPECT_EQ(shapes[2].points.size(), 3u);
  }
}

TEST_F(LinetypeEngineTest, CircleDashesStartAtItsReferenceAxisAndLieOnIt) {
  // Four repetitions of a pattern a quarter of the circle long.
  const double radius = 2.0;
  // The circumference is 4 pi, so a quarter is pi, about 3.14, and the pattern fits four times at
  // dash scale 1: a dash and a gap span 45 degrees each.
  const double quarter = 2 * kPi * radius / 4;
  const QVDbObjectId type = linetype({{quarter / 2}, {-quarter / 2}}, quarter);
  const QVGePoint3d center(1, 1, 0);
  const auto& shapes = drawn(type, 1.0, [&](QVGiWorldGeometry& geometry) {
    geometry.circle(center, radius, QVGeVector3d::kZAxis);
  });
  ASSERT_FALSE(shapes.empty());
  for (const qvtest::DrawnShape& shape : shapes) {
    ASSERT_EQ(shape.kind, qvtest::DrawnShape::Polyline);
    for (const QVGePoint3d& point : shape.points)
      EXPECT_NEAR(point.distanceTo(center), radius, 2e-3);
  }
  // Centre (1, 1) plus radius 2 along the x axis gives (3, 1). The last gap fills the final 45
  // degrees, so the last dash ends at 315 degrees, 2 x cos 45 = root 2 right of and below the
  // centre.
  EXPECT_TRUE(shapes.front().points.front().isEqualTo(QVGePoint3d(3, 1, 0), QVGeTol(1e-6)));
  // Counterclockwise: the last dash ends seven eighths of the way round.
  EXPECT_TRUE(shapes.back().points.back().isEqualTo(QVGePoint3d(1 + std::sqrt(2.0), 1 - std::sqrt(2.0), 0),
                                                    QVGeTol(5e-3)));
}

TEST_F(LinetypeEngineTest, ArcDashesFollowTheSweepWhateverTheArcType) {
  const double radius = 4.0;
  const QVDbObjectId type = linetype({{1}, {-1}}, 2.0);
  const auto& shapes = drawn(type, 1.0, [&](QVGiWorldGeometry& geometry) {
    geometry.circularArc(QVGePoint3d(0, 0, 0), radius, QVGeVector3d::kZAxis, QVGeVector3d::kYAxis, kPi,
                         kQVGiArcSector);
  });
  ASSERT_FALSE(shapes.empty());
  for (const qvtest::DrawnShape& shape : shapes) {
    ASSERT_EQ(shape.kind, qvtest::DrawnShape::Polyline);
    // A sector's straight edges would run to the centre, so the radius check also shows that they
    // are not recorded. The sweep goes from +y through -x to -y, hence no positive x.
    for (const QVGePoint3d& point : shape.points) {
      EXPECT_NEAR(point.distanceTo(QVGePoint3d::kOrigin), radius, 2e-3);
      EXPECT_LE(point.x, 1e-9);
    }
  }
  EXPECT_TRUE(shapes.front().points.front().isEqualTo(QVGePoint3d(0, 4, 0), QVGeTol(1e-6)));
}

TEST_F(LinetypeEngineTest, PatternRestartsOnEverySegmentOfALightweightPolyline) {
  const QVDbObjectId type = linetype({{1}, {-1}}, 2.0);
  // The segments are 4 and 6 long, which gives 2 and 3 repetitions at dash scale 1 and so 5
  // dashes; the third starts at the corner (4, 0).
  const auto& shapes = drawn(type, 1.0, [](QVGiWorldGeometry& geometry) {
    QVDbPolyline polyline;
    polyline.addVertexAt(0, QVGePoint2d(0, 0));
    polyline.addVertexAt(1, QVGePoint2d(4, 0));
    polyline.addVertexAt(2, QVGePoint2d(4, 6));
    geometry.pline(polyline, 0, 0);
  });
  std::vector<std::pair<QVGePoint3d, QVGePoint3d>> ends;
  for (const qvtest::DrawnShape& shape : shapes)
    ends.emplace_back(shape.points.front(), shape.points.back());
  const std::vector<std::pair<QVGePoint3d, QVGePoint3d>> expected = {
      {{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {3, 0, 0}}, {{4, 0, 0}, {4, 1, 0}},
      {{4, 2, 0}, {4, 3, 0}}, {{4, 4, 0}, {4, 5, 0}}};
  ASSERT_EQ(ends.size(), expected.size());
  for (unsigned i = 0; i < ends.size(); ++i) {
    EXPECT_TRUE(ends[i].first.isEqualTo(expected[i].first)) << i;
    EXPECT_TRUE(ends[i].second.isEqualTo(expected[i].second)) << i;
  }
}

TEST_F(LinetypeEngineTest, DashesInAnotherPlaneStayOnTheCurve) {
  const QVDbObjectId type = linetype({{1}, {-1}}, 2.0);
  // The curve runs along y in the plane x = 5, whose normal is x. The pieces come back in world
  // coordinates: the second of 5 dashes spans y from 2 to 3 with x and z unchanged.
  const QVGeVector3d normal(1, 0, 0);
  const auto& shapes = drawn(type, 1.0, [&](QVGiWorldGeometry& geometry) {
    const QVGePoint3d points[2] = {QVGePoint3d(5, 0, 1), QVGePoint3d(5, 10, 1)};
    geometry.polyline(2, points, &normal, -1);
  });
  ASSERT_EQ(shapes.size(), 5u);
  EXPECT_TRUE(shapes[1].points.front().isEqualTo(QVGePoint3d(5, 2, 1), QVGeTol(1e-9)));
  EXPECT_TRUE(shapes[1].points.back().isEqualTo(QVGePoint3d(5, 3, 1), QVGeTol(1e-9)));
}

TEST_F(LinetypeEngineTest, TheLinetypeIsBackAfterThePieces) {
  const QVDbObjectId type = linetype({{1}, {-1}}, 2.0);
  QVDbObjectId after;
  drawn(type, 1.0, [&](QVGiWorldGeometry& geometry) {
    // The geometry handed to the entity must be the vectorizer itself; the reference cast throws
    // otherwise.
    auto& vectorizer = dynamic_cast<QVDbBaseVectorizer&>(geometry);
    const QVGePoint3d points[2] = {QVGePoint3d(0, 0, 0), QVGePoint3d(4, 0, 0)};
    const bool dashed = vectorizer.applyLinetype(
        [&](QVGePoint3dArray& out) {
          out.push_back(points[0]);
          out.push_back(points[1]);
        },
        QVGeVector3d::kZAxis);
    EXPECT_TRUE(dashed);
    after = vectorizer.traitsData().lineType();
  });
  EXPECT_EQ(after, type);
}

TEST_F(LinetypeEngineTest, TheComputedPatternLengthIsKept) {
  const QVDbObjectId type = linetype({{1.5}, {-0.5}}, 0.0);
  auto* record = dynamic_cast<QVDbLinetypeTableRecord*>(type.openObject());
  QVDbLinetypeTableRecordImpl* impl = QVDbLinetypeTableRecordImpl::getImpl(record);
  // Must be read before the drawing below, which computes 1.5 + 0.5 = 2 and sets the flag on the
  // record.
  EXPECT_EQ(impl->linetypeFlags() & QVDbLinetypeTableRecordImpl::kPatternLengthValid, 0u);
  drawnLine(type, 1.0, 10.0);
  EXPECT_NE(impl->linetypeFlags() & QVDbLinetypeTableRecordImpl::kPatternLengthValid, 0u);
  EXPECT_DOUBLE_EQ(record->patternLength(), 2.0);
}

TEST(ExplodeVectorizer, AnnouncesTheExplodeRegeneration) {
  QVDbBaseVectorizer plain;
  QVDbBaseVectorizerForExplode explode;
  EXPECT_EQ(plain.regenType(), kQVGiStandardDisplay);
  EXPECT_EQ(explode.regenType(), kQVGiForExplode);
  EXPECT_TRUE(explode.viewportObjectId().isNull());
}

// ------------------------------------------------------------ texts

struct TextCase {
  const char* name;
  Element element;
  bool backwardStyle;
  double rotation;  // expected, for a curve along +y
};

class TextTable : public LinetypeEngineTest, public ::testing::WithParamInterface<TextCase> {};

// The texts of a pattern (dash 1, then a gap that carries the text) on a
// chain along +y of length 8 with dash scale 2 (a pattern of 2 at scale 1
// repeated twice): each text is a TEXT of height scale x 2.
TEST_P(TextTable, TextsBecomeSingleLineTexts) {
  const TextCase& c = GetParam();
  const QVDbObjectId style = drawing.addStyle(L"LT");
  // A size unlike the expected 0.2 x 2 = 0.4 shows that the text's height comes from the element's
  // scale and not from the style.
  drawing.style(style)->setTextSize(5.0);
  if (c.backwardStyle)
    QVDbTextStyleTableRecordImpl::getImpl(drawing.style(style))->setBackward(true);
  const QVDbObjectId type = linetype({{1}, c.element}, 2.0);
  auto* record = dynamic_cast<QVDbLinetypeTableRecord*>(type.openObject(QVDB::kForWrite));
  record->setShapeStyleAt(1, style);
  // Multiplied by the dash scale 2 this becomes 0.5 along and 1 to the left. Left of +y is -x, and
  // the gaps end at 4 and 8, so the texts stand at (-1, 4.5) and (-1, 8.5), the second beyond the
  // curve's end.
  record->setShapeOffsetAt(1, QVGeVector2d(0.25, 0.5));

  const QVGePoint3d points[2] = {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 8, 0)};
  const QVGePolyline3d curve(2, points);
  QVGiLinetypeEngineImpl engine(QVDbLinetypeTableRecordImpl::getImpl(record), &curve);
  // Fits the pattern before generate() walks it: 8 / (2 x 2) gives 2 repetitions, each 4 long, so
  // a pattern unit becomes 2.
  ASSERT_TRUE(engine.calcPatLen(2.0));
  EXPECT_EQ(engine.repetitions(), 2);
  EXPECT_DOUBLE_EQ(engine.dashScale(), 2.0);
  QVArray<QVRxObject*> pieces;
  engine.generate(QVGeVector3d::kZAxis, pieces);
  // The generated objects belong to the caller; these owners free them even when an assertion
  // leaves the test early.
  std::vector<std::unique_ptr<QVRxObject>> owned(pieces.begin(), pieces.end());

  std::vector<QVDbText*> texts;
  for (const auto& piece : owned)
    if (auto* text = dynamic_cast<QVDbText*>(piece.get()))
      texts.push_back(text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(owned.size(), 4u);
  for (unsigned i = 0; i < texts.size(); ++i) {
    QVDbText* text = texts[i];
    EXPECT_EQ(text->textString(), QVDB::String(L"GAS"));
    EXPECT_DOUBLE_EQ(text->height(), std::fabs(c.element.scale) * 2.0);
    EXPECT_EQ(text->textStyle(), style);
    // Compared modulo a full turn, so that -pi / 2 and 3 pi / 2 count as equal.
    EXPECT_NEAR(std::remainder(text->rotation() - c.rotation, 2 * kPi), 0.0, 1e-9);
    // After the gap, offset 0.5 along the curve and 1 to its left.
    EXPECT_TRUE(text->position().isEqualTo(QVGePoint3d(-1.0, 4.0 * (i + 1) + 0.5, 0.0), QVGeTol(1e-9)));
    EXPECT_TRUE(text->normal().isEqualTo(QVGeVector3d::kZAxis));
  }
}

// The curve's own direction is pi / 2. A relative rotation is added to it, an absolute one
// replaces it, upright text drops the rotation, and a backward style or a negative scale adds half
// a turn: pi / 2 + pi = 3 pi / 2.
INSTANTIATE_TEST_SUITE_P(
    Elements, TextTable,
    ::testing::Values(TextCase{"AlongTheCurve", {-1, L"GAS", 0.2}, false, kPi / 2},
                      TextCase{"Rotated", {-1, L"GAS", 0.2, 0.5}, false, kPi / 2 + 0.5},
                      TextCase{"AbsoluteRotation", {-1, L"GAS", 0.2, 0.5, 1}, false, 0.5},
                      TextCase{"UprightIgnoresTheRotation", {-1, L"GAS", 0.2, 0.5, 8}, false, kPi / 2},
                      TextCase{"BackwardStyleTurnsRound", {-1, L"GAS", 0.2}, true, 3 * kPi / 2},
                      TextCase{"NegativeScaleTurnsRound", {-1, L"GAS", -0.2}, false, 3 * kPi / 2}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST_F(LinetypeEngineTest, TextsAreRecordedAtTheirHeightAndShapesNot) {
  // The pattern is 4 long and fits twice into 8 at dash scale 1, so the text keeps its height of
  // 0.3.
  const QVDbObjectId type = linetype({{1}, {-1, L"HW", 0.3}, {1}, {-1}}, 4.0);
  auto* record = dynamic_cast<QVDbLinetypeTableRecord*>(type.openObject(QVDB::kForWrite));
  // The third element carries a shape instead.
  record->setShapeNumberAt(3, 131);
  record->setShapeScaleAt(3, 1.0);
  const auto& shapes = drawnLine(type, 1.0, 8.0);
  std::vector<const qvtest::DrawnShape*> texts;
  for (const qvtest::DrawnShape& shape : shapes)
    if (shape.kind == qvtest::DrawnShape::Text)
      texts.push_back(&shape);
  ASSERT_EQ(texts.size(), 2u);
  // Four dashes and two texts; the shape at index 3 adds nothing.
  EXPECT_EQ(shapes.size(), 6u);
  for (const qvtest::DrawnShape* text : texts) {
    EXPECT_EQ(text->message, L"HW");
    EXPECT_DOUBLE_EQ(text->textSize, 0.3);
    EXPECT_TRUE(text->direction.isEqualTo(QVGeVector3d::kXAxis, QVGeTol(1e-9)));
  }
  // With no offset set, a text stands where its gap ends: 1 + 1 = 2, and 4 further on in the
  // second repetition.
  EXPECT_NEAR(texts[0]->position.x, 2.0, 1e-9);
  EXPECT_NEAR(texts[1]->position.x, 6.0, 1e-9);
}

TEST(TextBasis, TakesTheStylesSizeForFontsAndClearsItsFlags) {
  QVGiTextStyle style;
  style.setTextSize(2.0);
  style.setXScale(0.5);
  style.setObliquingAngle(0.2);
  style.setUpsideDown(true);
  QVGeVector3d x;
  QVGeVector3d y;
  // Normal z crossed with (0, 3, 0) points to -x; the expected y points to +x because the style is
  // upside down. The flag is worked into the axes and cleared in the returned style.
  const QVGiTextStyle basis = formTextBasis(style, x, y, QVGeVector3d(0, 3, 0), 1.5, QVGeVector3d::kZAxis);
  EXPECT_DOUBLE_EQ(basis.textSize(), 1.0);
  EXPECT_DOUBLE_EQ(basis.xScale(), 1.0);
  EXPECT_DOUBLE_EQ(basis.obliquingAngle(), 0.0);
  EXPECT_FALSE(basis.isUpsideDown());
  EXPECT_TRUE(x.isEqualTo(QVGeVector3d(0, 3, 0)));
  EXPECT_TRUE(y.isEqualTo(QVGeVector3d(3, 0, 0)));

  formTextBasis(QVGiTextStyle(), x, y, QVGeVector3d(1, 0, 0), 0.0, QVGeVector3d(1, 0, 0));
  // No scale is 1; an axis along the normal takes a perpendicular.
  EXPECT_TRUE(x.isEqualTo(QVGeVector3d(1, 0, 0)));
  // Which perpendicular is chosen is left open, so just its length and its right angle to x are
  // checked.
  EXPECT_NEAR(y.length(), 1.0, 1e-12);
  EXPECT_NEAR(y.dotProduct(x), 0.0, 1e-12);
}

}  // namespace
