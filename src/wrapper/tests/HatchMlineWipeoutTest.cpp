// The facade's hatches, pattern manager, multilines and wipeouts: patterns
// handed out as a pattern file states them and taken back the same way, the
// manager's keys and its use of the working database, loops as curves or
// as polylines, whole copies, gradient colours, and a wipeout's boundary
// turned into an image on its plane.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMline.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbWipeout.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeLine2d.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Gi/GiHatchPattern.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbMline.h>
#include <QV/Wrapper/OdDbMlineStyle.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdDbWipeoutVariables.h>
#include <QV/Wrapper/OdHatchPatternManager.h>
#include <QV/Wrapper/WrapHelper.h>

#include "QvTestData.h"
#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::facadeError;

constexpr double kTol = 1e-9;
// Angles in these tests are in radians: 30 degrees is about 0.5236.
const double kThirty = M_PI / 6;

// A pool, a converter's host services and a working database for the
// engine's pattern libraries.
class Hatches : public qvtest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    // Set up from the bottom: the pool first, then the services, then the database they are given
    // to work with. TearDown undoes this in reverse.
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
    db = std::make_unique<QVDbDatabase>(true);
    services->engineServices()->setWorkingDatabase(db.get());
  }
  void TearDown() override {
    // The services let go of the working database before it is destroyed, so they never hold a
    // dangling pointer. The null check covers a SetUp that stopped before making them.
    if (services != nullptr)
      services->engineServices()->setWorkingDatabase(nullptr);
    db.reset();
    services.reset();
    PoolTest::TearDown();
  }

  // A hatch made through the facade, freed with the test.
  OdDbHatch* newHatch() {
    OdDbHatchPtr made = OdDbHatch::createObject();
    // The test takes ownership of the engine object alone. The wrapper stays in the pool, which is
    // why its raw pointer can be returned although the smart pointer ends here.
    owned.emplace_back(made->engineObject());
    return made.get();
  }
  static QVDbHatch* engineOf(OdDbHatch* hatch) { return dynamic_cast<QVDbHatch*>(hatch->engineObject()); }

  // Scale and angle go in before the pattern, so that the engine places the lines with them. The
  // definition list is empty, which leaves the engine to find the lines by name. A failed ASSERT
  // leaves just this helper; the calling test goes on.
  static void setPredefined(OdDbHatch* hatch, const wchar_t* name, double scale, double angle) {
    QVDbHatch* engine = engineOf(hatch);
    ASSERT_EQ(engine->setPatternScale(scale), QVDB::eOk);
    ASSERT_EQ(engine->setPatternAngle(angle), QVDB::eOk);
    ASSERT_EQ(engine->setPattern(QVDbHatch::kPatternPredefined, name,
                                 QVGiHatchPattern(QVArray<QVGiHatchPatternDefinition>())),
              QVDB::eOk);
  }

  // The engine's own lines: placed with the hatch's angle and scale.
  static OdArray<OdHatchPatternLine> engineLines(OdDbHatch* hatch) {
    OdArray<OdHatchPatternLine> lines;
    QVDbHatch* engine = engineOf(hatch);
    for (int i = 0; i < engine->numPatternDefinitions(); ++i) {
      OdHatchPatternLine line;
      double bx = 0, by = 0, ox = 0, oy = 0;
      engine->getPatternDefinitionAt(i, line.m_dLineAngle, bx, by, ox, oy, line.m_dashes);
      line.m_basePoint.set(bx, by);
      line.m_patternOffset.set(ox, oy);
      lines.push_back(line);
    }
    return lines;
  }

  std::unique_ptr<ExHostAppServices> services;
  std::unique_ptr<QVDbDatabase> db;
  // Engine objects that belong to no database. They are released with the fixture itself, after
  // TearDown has run.
  std::vector<std::unique_ptr<QVRxObject>> owned;
};

// The sizes are asserted before the elements are read, which keeps the indexes in range. Angles
// are compared as they stand, without taking off full turns: 0 and 2 pi would count as different.
void expectSameLines(const OdArray<OdHatchPatternLine>& a, const OdArray<OdHatchPatternLine>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (unsigned i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(a[i].m_dLineAngle, b[i].m_dLineAngle, kTol);
    EXPECT_NEAR(a[i].m_basePoint.x, b[i].m_basePoint.x, kTol);
    EXPECT_NEAR(a[i].m_basePoint.y, b[i].m_basePoint.y, kTol);
    EXPECT_NEAR(a[i].m_patternOffset.x, b[i].m_patternOffset.x, kTol);
    EXPECT_NEAR(a[i].m_patternOffset.y, b[i].m_patternOffset.y, kTol);
    ASSERT_EQ(a[i].m_dashes.size(), b[i].m_dashes.size());
    for (unsigned j = 0; j < a[i].m_dashes.size(); ++j)
      EXPECT_NEAR(a[i].m_dashes[j], b[i].m_dashes[j], kTol);
  }
}

// The first line has an offset with both parts set, so a wrong turn of its frame shows, and a dash
// followed by a gap (the negative length). The second is continuous.
OdArray<OdHatchPatternLine> twoLines() {
  OdArray<OdHatchPatternLine> lines;
  OdHatchPatternLine line;
  line.m_dLineAngle = 0.25;
  line.m_basePoint.set(0.5, -1);
  line.m_patternOffset.set(0.3, 2);
  line.m_dashes.push_back(1.5);
  line.m_dashes.push_back(-0.5);
  lines.push_back(line);
  line.m_dLineAngle = 1.75;
  line.m_basePoint.set(0, 0);
  line.m_patternOffset.set(0, 1);
  // The line object is reused, so the dashes of the first line have to be cleared before the
  // second is stored.
  line.m_dashes.resize(0);
  lines.push_back(line);
  return lines;
}

// The hatch's angle and scale come off again: a pattern placed at scale 2
// and 30 degrees reads as the same pattern at scale 1 and 0 degrees.
TEST_F(Hatches, PatternReadsAsThePatternFileStatesIt) {
  for (const wchar_t* name : {L"ANGLE", L"ANSI31", L"BRICK", L"HEX"}) {
    SCOPED_TRACE(std::wstring(name).size());
    OdDbHatch* plain = newHatch();
    setPredefined(plain, name, 1, 0);
    OdDbHatch* placed = newHatch();
    setPredefined(placed, name, 2, kThirty);
    const OdArray<OdHatchPatternLine> file = plain->getPattern();
    ASSERT_FALSE(file.isEmpty());
    expectSameLines(placed->getPattern(), file);

    // Against the engine's placed lines: halved, turned back by 30 degrees,
    // offsets along each line.
    const OdArray<OdHatchPatternLine> raw = engineLines(placed);
    const OdArray<OdHatchPatternLine> read = placed->getPattern();
    ASSERT_EQ(raw.size(), read.size());
    for (unsigned i = 0; i < raw.size(); ++i) {
      // ANSI31, for example, is one line at 45 degrees: placed with the hatch's 30 degrees the
      // engine holds it at 75, and getPattern has to give 45 again.
      EXPECT_NEAR(read[i].m_dLineAngle, raw[i].m_dLineAngle - kThirty, kTol);
      QVGePoint2d base = raw[i].m_basePoint;
      // The base point is turned back by the hatch's angle alone, because the file states it in
      // the pattern's axes and not along the line.
      base.rotateBy(-kThirty);
      EXPECT_NEAR(read[i].m_basePoint.x, base.x / 2, kTol);
      EXPECT_NEAR(read[i].m_basePoint.y, base.y / 2, kTol);
      QVGeVector2d offset = raw[i].m_patternOffset;
      // The offset is turned back by the whole placed angle, the line's own plus the hatch's. For
      // the ANSI31 line that is 75 degrees, after which an offset square to the line lies on the y
      // axis.
      offset.rotateBy(-raw[i].m_dLineAngle);
      EXPECT_NEAR(read[i].m_patternOffset.x, offset.x / 2, kTol);
      EXPECT_NEAR(read[i].m_patternOffset.y, offset.y / 2, kTol);
      for (unsigned j = 0; j < raw[i].m_dashes.size(); ++j)
        EXPECT_NEAR(read[i].m_dashes[j], raw[i].m_dashes[j] / 2, kTol);
    }
  }
}

// At scale 1 and angle 0 there is nothing to undo on angles, base points or dashes. The offset
// still changes, from the hatch's axes to the line's own: for a line at 45 degrees, (-a, a) reads
// as (0, a times the root of 2).
TEST_F(Hatches, UnitPatternChangesOnlyItsOffsetsFrame) {
  OdDbHatch* hatch = newHatch();
  setPredefined(hatch, L"ANSI31", 1, 0);
  const OdArray<OdHatchPatternLine> raw = engineLines(hatch);
  OdArray<OdHatchPatternLine> expected = raw;
  for (OdHatchPatternLine& line : expected)
    line.m_patternOffset.rotateBy(-line.m_dLineAngle);
  expectSameLines(hatch->getPattern(), expected);
}

// What setPattern takes in the file's form, getPattern gives back.
TEST_F(Hatches, LinesTakenAndGivenBackAtAnyAngleAndScale) {
  struct Case {
    double angle;
    double scale;
  };
  // The cases cover no change, a turn with enlargement, and a turn the other way with reduction,
  // so a wrong sign or a product in place of a quotient shows. The negative angle has to come back
  // as -1.2, not as its equal within one turn, about 5.083.
  for (const Case& c : {Case{0, 1}, Case{kThirty, 2}, Case{-1.2, 0.5}}) {
    SCOPED_TRACE(c.scale);
    OdDbHatch* hatch = newHatch();
    hatch->setPattern(OdDbHatch::kCustomDefined, L"MINE", c.angle, c.scale, twoLines(), QVGePoint2d(0, 0));
    EXPECT_EQ(hatch->patternType(), OdDbHatch::kCustomDefined);
    EXPECT_NEAR(hatch->patternAngle(), c.angle, kTol);
    EXPECT_NEAR(hatch->patternScale(), c.scale, kTol);
    expectSameLines(hatch->getPattern(), twoLines());
  }
}

// The lines decide the type, not the argument: two lines turn kUserDefined into kCustomDefined, an
// empty array leaves it alone. CloneIsAWholeCopyOfItsOwn counts on the same change.
TEST_F(Hatches, UserDefinedWithLinesBecomesCustom) {
  OdDbHatch* withLines = newHatch();
  withLines->setPattern(OdDbHatch::kUserDefined, L"_USER", 0, 1, twoLines(), QVGePoint2d(0, 0));
  EXPECT_EQ(withLines->patternType(), OdDbHatch::kCustomDefined);
  OdDbHatch* without = newHatch();
  without->setPattern(OdDbHatch::kUserDefined, L"_USER", 0, 1, OdArray<OdHatchPatternLine>(), QVGePoint2d(0, 0));
  EXPECT_EQ(without->patternType(), OdDbHatch::kUserDefined);
}

TEST_F(Hatches, PatternByNameThroughTheProcessManager) {
  QVDbDatabase drawing(true);
  // Once appended, the hatch belongs to the drawing. It is therefore not put into owned, and the
  // wrapper below is a plain local around it.
  auto* engine = new QVDbHatch;
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(drawing.getModelSpaceId().openObject(QVDB::kForWrite));
  ASSERT_NE(space, nullptr);
  ASSERT_EQ(space->appendAcDbEntity(engine), QVDB::eOk);
  space->close();
  OdDbHatch hatch(engine);
  // The process-wide manager knows a pattern of that name: its lines win.
  OdDbHostAppServices plain(drawing.appServices());
  plain.patternManager()->appendPattern(OdDbHatch::kCustomDefined, L"OURS", twoLines());
  hatch.setPattern(OdDbHatch::kCustomDefined, L"OURS");
  EXPECT_EQ(std::wstring(hatch.patternName().c_str()), L"OURS");
  expectSameLines(hatch.getPattern(), twoLines());
  // A name it does not hold is left to the engine's libraries.
  hatch.setPattern(OdDbHatch::kPreDefined, L"ANSI31");
  EXPECT_EQ(hatch.patternType(), OdDbHatch::kPreDefined);
  // One line, where the pattern set before had two, shows that the old lines were replaced.
  EXPECT_EQ(hatch.getPattern().size(), 1u);

  // This hatch is in no database, and the short form of setPattern refuses it for that. The long
  // form, which is handed the angle, scale and lines, works on such hatches in the other tests.
  OdDbHatch* loose = newHatch();
  EXPECT_EQ(facadeError([&] { loose->setPattern(OdDbHatch::kPreDefined, L"ANSI31"); }),
            QVWrapperMessages::kNullArgument);
}

TEST_F(Hatches, ManagerRefusesOtherTypesAndUnknownNames) {
  OdHatchPatternManager manager;
  OdArray<OdHatchPatternLine> lines = twoLines();
  // The type is checked before the name: ANSI31 would be found as a predefined pattern. The output
  // array must be left as it was, still with its two lines.
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kUserDefined, L"ANSI31", OdDb::kMetric, lines), eInvalidInput);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kPreDefined, L"NO_SUCH_PATTERN", OdDb::kMetric, lines),
            eHatchInvalidPatternName);
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kCustomDefined, L"NO_SUCH_FILE", OdDb::kEnglish, lines),
            eHatchInvalidPatternName);
  // The two methods refuse a wrong type differently: retrievePattern returns eInvalidInput, while
  // appendPattern throws.
  EXPECT_EQ(facadeError([&] { manager.appendPattern(OdDbHatch::kUserDefined, L"X", twoLines()); }),
            QVWrapperMessages::kInvalidHatchPatternType);
}

TEST_F(Hatches, ManagerKeysNameTheMeasurementOfPredefinedPatterns) {
  OdHatchPatternManager manager;
  manager.appendPattern(OdDbHatch::kPreDefined, L"ANSI31", twoLines(), OdDb::kMetric);
  // Found in the cache: the working database is not needed.
  services->engineServices()->setWorkingDatabase(nullptr);
  OdArray<OdHatchPatternLine> lines;
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kPreDefined, L"ANSI31", OdDb::kMetric, lines), eOk);
  expectSameLines(lines, twoLines());
  // Case matters.
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kPreDefined, L"ansi31", OdDb::kMetric, lines),
            eHatchInvalidPatternName);
  // The lower-case lookup ran without a working database, so the miss could not be answered from
  // the engine's libraries. From here on the engine can be asked again.
  services->engineServices()->setWorkingDatabase(db.get());

  // Kept for the imperial library, the name is not found for the metric
  // one: the engine answers with its own ANSI31.
  OdHatchPatternManager other;
  other.appendPattern(OdDbHatch::kPreDefined, L"ANSI31", twoLines(), OdDb::kEnglish);
  // Emptied first, so that the single line read next must come from this retrieval. Its count and
  // its angle of 45 degrees set it apart from twoLines(), which has two lines, the first at 0.25.
  lines.resize(0);
  EXPECT_EQ(other.retrievePattern(OdDbHatch::kPreDefined, L"ANSI31", OdDb::kMetric, lines), eOk);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].m_dLineAngle, M_PI / 4, kTol);
  EXPECT_EQ(other.retrievePattern(OdDbHatch::kPreDefined, L"ANSI31", OdDb::kEnglish, lines), eOk);
  expectSameLines(lines, twoLines());
}

TEST_F(Hatches, ManagerKeepsTheFirstLinesOfAKey) {
  OdHatchPatternManager manager;
  manager.appendPattern(OdDbHatch::kCustomDefined, L"MINE", twoLines());
  OdArray<OdHatchPatternLine> other;
  other.push_back(OdHatchPatternLine());
  // A custom pattern's key leaves the measurement out: this append meets the entry made before and
  // changes nothing, and the lookup with kEnglish gets the first two lines and not the single one
  // given here.
  manager.appendPattern(OdDbHatch::kCustomDefined, L"MINE", other, OdDb::kMetric);
  OdArray<OdHatchPatternLine> lines;
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kCustomDefined, L"MINE", OdDb::kEnglish, lines), eOk);
  expectSameLines(lines, twoLines());
}

// The measurement is converted only when the engine is asked.
TEST_F(Hatches, ManagerMeasurementCheckedOnlyOnACacheMiss) {
  OdHatchPatternManager manager;
  manager.appendPattern(OdDbHatch::kCustomDefined, L"MINE", twoLines());
  // A value that matches no enumerator. MINE is answered from the cache and the value is never
  // looked at; OTHER misses, and converting the value for the engine throws.
  const auto five = static_cast<OdDb::MeasurementValue>(5);
  OdArray<OdHatchPatternLine> lines;
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kCustomDefined, L"MINE", five, lines), eOk);
  EXPECT_EQ(facadeError([&] { manager.retrievePattern(OdDbHatch::kCustomDefined, L"OTHER", five, lines); }),
            QVWrapperMessages::kCannotFindEnum);
}

TEST_F(Hatches, ManagerPutsTheWorkingMeasurementBack) {
  OdHatchPatternManager manager;
  db->setMeasurement(QVDB::kEnglish);
  OdArray<OdHatchPatternLine> metric;
  // The request differs from the database's own setting, so the manager has to switch the
  // measurement for the engine's lookup and then restore it.
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kPreDefined, L"ANGLE", OdDb::kMetric, metric), eOk);
  EXPECT_EQ(db->getMEASUREMENT(), QVDB::kEnglish);
  OdArray<OdHatchPatternLine> imperial;
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kPreDefined, L"ANGLE", OdDb::kEnglish, imperial), eOk);
  // The metric library holds the imperial lengths times 25.4.
  ASSERT_EQ(metric.size(), imperial.size());
  ASSERT_FALSE(metric.isEmpty());
  // 25.4 is the number of millimetres in an inch: an imperial dash of 0.2 would read as 5.08 in
  // the metric library.
  EXPECT_NEAR(metric[0].m_dashes[0], imperial[0].m_dashes[0] * 25.4, 1e-6);
  db->setMeasurement(QVDB::kMetric);
  // The failing path has to restore the setting too: metric is asked to become English for a name
  // that is not found, and must be metric afterwards.
  EXPECT_EQ(manager.retrievePattern(OdDbHatch::kPreDefined, L"NO_SUCH_PATTERN", OdDb::kEnglish, metric),
            eHatchInvalidPatternName);
  EXPECT_EQ(db->getMEASUREMENT(), QVDB::kMetric);
}

// A square of two lines and two arcs.
OdArray<QVGeCurve2d*> edgeLoop() {
  OdArray<QVGeCurve2d*> edges;
  edges.push_back(new QVGeLineSeg2d(QVGePoint2d(0, 0), QVGePoint2d(4, 0)));
  edges.push_back(new QVGeCircArc2d(QVGePoint2d(4, 0), QVGePoint2d(4, 4), 0.5, false));
  edges.push_back(new QVGeLineSeg2d(QVGePoint2d(4, 4), QVGePoint2d(0, 4)));
  edges.push_back(new QVGeCircArc2d(QVGePoint2d(0, 4), QVGePoint2d(0, 0), 0.5, false));
  return edges;
}

TEST_F(Hatches, EdgeLoopsAsCurvesInTheHatchsOrder) {
  OdDbHatch* hatch = newHatch();
  OdArray<QVGeCurve2d*> edges = edgeLoop();
  hatch->appendLoop(1, edges);
  ASSERT_EQ(hatch->numLoops(), 1);
  OdArray<QVGeCurve2d*> read;
  // A stale entry shows whether getLoopAt replaces the array or adds to it: four entries are
  // expected, not five.
  read.push_back(nullptr);
  hatch->getLoopAt(0, read);
  ASSERT_EQ(read.size(), 4u);
  for (unsigned i = 0; i < 4; ++i)
    EXPECT_EQ(read[i]->type(), edges[i]->type()) << i;
  EXPECT_EQ(read[0]->type(), QVGe::kLineSeg2d);
  EXPECT_EQ(read[1]->type(), QVGe::kCircArc2d);

  // Past the last loop: nothing.
  hatch->getLoopAt(3, read);
  EXPECT_TRUE(read.isEmpty());
  QVGePoint2dArray vertices;
  QVGeDoubleArray bulges;
  // The overload for vertices and bulges throws the same error for a loop made of edges and for an
  // index past the end, whereas the curve overload just empties its array past the end.
  EXPECT_EQ(facadeError([&] { hatch->getLoopAt(0, vertices, bulges); }), QVWrapperMessages::kThinkRequired);
  EXPECT_EQ(facadeError([&] { hatch->getLoopAt(5, vertices, bulges); }), QVWrapperMessages::kThinkRequired);
}

TEST_F(Hatches, EdgeOfAnotherKindRefusedAfterTheOnesBefore) {
  OdDbHatch* hatch = newHatch();
  OdArray<QVGeCurve2d*> edges;
  edges.push_back(new QVGeLineSeg2d(QVGePoint2d(0, 0), QVGePoint2d(4, 0)));
  // An unbounded line is accepted by appendLoop and refused when the loop is read. The segment
  // before it has been stored by then, so the array is left with one entry.
  edges.push_back(new QVGeLine2d(QVGePoint2d(4, 0), QVGeVector2d(0, 1)));
  hatch->appendLoop(1, edges);
  OdArray<QVGeCurve2d*> read;
  EXPECT_EQ(facadeError([&] { hatch->getLoopAt(0, read); }), QVWrapperMessages::kUnsupportedLoopEdge);
  EXPECT_EQ(read.size(), 1u);
}

// The engine leaves the bound to its caller; the facade checks it.
TEST_F(Hatches, SeedPointPastTheLastRefused) {
  OdDbHatch* hatch = newHatch();
  // A new hatch has no seed points, so index 0 is already past the end.
  ASSERT_EQ(hatch->numSeedPoints(), 0);
  EXPECT_EQ(facadeError([&] { hatch->getSeedPointAt(0); }), QVWrapperMessages::kInvalidInput);
}

TEST_F(Hatches, PolylineLoopTypeRefusedOnAppend) {
  OdDbHatch* hatch = newHatch();
  OdArray<QVGeCurve2d*> edges = edgeLoop();
  // The error is caught by hand because its code is checked here, where facadeError compares
  // messages.
  try {
    hatch->appendLoop(2, edges);
    ADD_FAILURE() << "a polyline loop of curves taken";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eInvalidInput);
  }
  // The refusal must come before anything is added. The hatch then holds none of the curves, and
  // the loop below can delete them.
  EXPECT_EQ(hatch->numLoops(), 0);
  for (QVGeCurve2d* edge : edges)
    delete edge;
}

TEST_F(Hatches, GradientColoursCopiedAndEmptiedWithoutThem) {
  OdDbHatch* plain = newHatch();
  // Both arrays start with an entry, so finding them empty shows that the call cleared them and
  // did not merely return early.
  OdArray<QVCmColor> colors;
  colors.push_back(QVCmColor());
  QVGeDoubleArray values;
  values.push_back(0.5);
  plain->getGradientColors(colors, values);
  EXPECT_TRUE(colors.isEmpty());
  EXPECT_TRUE(values.isEmpty());

  OdDbHatch* gradient = newHatch();
  // These setters report success as 0. The hatch is made a gradient object before it is given
  // colours and a gradient name.
  ASSERT_EQ(gradient->setHatchObjectType(OdDbHatch::kGradientObject), 0);
  EXPECT_TRUE(gradient->isGradient());
  EXPECT_FALSE(gradient->isHatch());
  QVCmColor two[2];
  two[0].setRGB(255, 0, 0);
  two[1].setRGB(0, 0, 255);
  const double at[2] = {0.0, 1.0};
  ASSERT_EQ(gradient->setGradientColors(2, two, at), 0);
  EXPECT_EQ(gradient->setGradient(OdDbHatch::kPreDefinedGradient, L"CYLINDER"), 0);
  EXPECT_EQ(std::wstring(gradient->gradientName().c_str()), L"CYLINDER");
  gradient->getGradientColors(colors, values);
  ASSERT_EQ(colors.size(), 2u);
  ASSERT_EQ(values.size(), 2u);
  // The second colour is blue and the first has no blue in it, so 255 here shows that the order
  // was kept.
  EXPECT_EQ(colors[1].blue(), 255);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 1.0);
}

// A clone is a whole hatch of its own: loops, pattern, gradient and
// properties copied, and what changes on it stays off the original.
TEST_F(Hatches, CloneIsAWholeCopyOfItsOwn) {
  OdDbHatch* original = newHatch();
  OdArray<QVGeCurve2d*> edges = edgeLoop();
  original->appendLoop(1, edges);
  original->setPattern(OdDbHatch::kUserDefined, L"_USER", kThirty, 2, twoLines(), QVGePoint2d(1, 1));
  original->setColor(QVCmColor(QVCmEntityColor(QVCmEntityColor::kByBlock)));
  original->setElevation(3);

  OdDbHatchPtr copy = OdDbHatch::cast(original->clone().get());
  // The clone's engine object is in no database, so the test has to own it just like the hatches
  // from newHatch.
  owned.emplace_back(copy->engineObject());
  ASSERT_NE(copy->engineObject(), original->engineObject());
  EXPECT_EQ(copy->numLoops(), 1);
  OdArray<QVGeCurve2d*> copied;
  copy->getLoopAt(0, copied);
  ASSERT_EQ(copied.size(), 4u);
  // The original still holds the curves in edges; a different address means that the clone has
  // curves of its own.
  EXPECT_NE(copied[0], edges[0]);
  EXPECT_EQ(copy->patternType(), OdDbHatch::kCustomDefined);
  expectSameLines(copy->getPattern(), original->getPattern());
  EXPECT_NEAR(copy->patternScale(), 2, kTol);
  EXPECT_TRUE(copy->color().isByBlock());
  EXPECT_EQ(copy->elevation(), 3);

  // Changes are made to the copy after the comparison, then the original is read again: one loop
  // and elevation 3 show that nothing is shared.
  copy->setElevation(7);
  OdArray<QVGeCurve2d*> more = edgeLoop();
  copy->appendLoop(1, more);
  EXPECT_EQ(original->numLoops(), 1);
  EXPECT_EQ(original->elevation(), 3);
}

TEST_F(Hatches, WipeoutVariablesAreNotReached) {
  OdDbDatabasePtr drawing = services->createDatabase(true, OdDb::kMetric);
  // Opening the variables gives a null pointer and no error, while the methods of an object made
  // directly throw.
  EXPECT_TRUE(OdDbWipeoutVariables::openWipeoutVariables(drawing.get(), OdDb::kForRead).isNull());
  OdDbWipeoutVariables variables;
  EXPECT_EQ(facadeError([&] { variables.showFrame(); }), QVWrapperMessages::kNotImplYet);
  EXPECT_EQ(facadeError([&] { variables.setShowFrame(true, true); }), QVWrapperMessages::kNotImplYet);
  drawing->free();
}

// A wipeout's boundary: the image is the square over the points' extents in
// their plane, the clip points the boundary in pixel space.
TEST_F(Hatches, WipeoutBoundaryBecomesASquareImageOnItsPlane) {
  struct Case {
    const char* name;
    std::vector<QVGePoint3d> points;
    double side;
  };
  // Cosine and sine of 45 degrees. Steps of 2r in both y and z make an edge of length 2 on a plane
  // tilted by 45 degrees, so the second boundary is 6 by 2 and its image takes the longer side, 6.
  // The first is 3 by 3.
  const double r = std::sqrt(0.5);
  const std::vector<Case> cases = {
      {"square at z 5", {{1, 1, 5}, {4, 1, 5}, {4, 4, 5}, {1, 4, 5}, {1, 1, 5}}, 3},
      {"oblong, tilted, off the origin",
       {{10, 10, 10}, {16, 10, 10}, {16, 10 + 2 * r, 10 + 2 * r}, {10, 10 + 2 * r, 10 + 2 * r}},
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
    owned.emplace_back(wipeout->engineObject());
    QVGePoint3dArray points;
    for (const QVGePoint3d& p : c.points)
      points.push_back(p);
    wipeout->setBoundary(points);
    auto* engine = dynamic_cast<QVDbWipeout*>(wipeout->engineObject());
    QVGePoint3d origin;
    QVGeVector3d u, v;
    engine->getOrientation(origin, u, v);
    EXPECT_NEAR(u.length(), c.side, kTol);
    EXPECT_NEAR(v.length(), c.side, kTol);
    EXPECT_NEAR(u.dotProduct(v), 0, kTol);
    // The origin is the boundary's corner of smallest plane coordinates.
    for (const QVGePoint3d& p : c.points) {
      EXPECT_GE((p - origin).dotProduct(u), -kTol);
      EXPECT_GE((p - origin).dotProduct(v), -kTol);
      // u and v are not unit vectors: for side 6 their cross product has length 36 and magnifies a
      // point's distance from the plane as much, hence the wider tolerance.
      EXPECT_NEAR((p - origin).dotProduct(u.crossProduct(v)), 0, 1e-6);
    }
    const QVGePoint2dArray& clip = engine->clipBoundary();
    // Points are neither added nor dropped: the square repeats its first point and keeps all five,
    // the open oblong stays at four.
    ASSERT_EQ(clip.size(), points.size());
    QVGeMatrix3d toModel;
    ASSERT_EQ(engine->getPixelToModelTransform(toModel), QVDB::eOk);
    for (unsigned i = 0; i < clip.size(); ++i) {
      // Clip points are in pixels. Carried back through the image's own transform, they have to
      // land on the points given, in the same order.
      QVGePoint3d back(clip[i].x, clip[i].y, 0);
      back.transformBy(toModel);
      EXPECT_TRUE(back.isEqualTo(points[i], QVGeTol(1e-6))) << i;
    }
  }
}

TEST_F(Hatches, WipeoutWithoutAPlaneRefused) {
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  owned.emplace_back(wipeout->engineObject());
  // The points (0,0,0), (1,1,0) and (2,2,0) lie on one line and so fix no plane. An empty boundary
  // is refused with the same message.
  QVGePoint3dArray line;
  for (int i = 0; i < 3; ++i)
    line.push_back(QVGePoint3d(i, i, 0));
  EXPECT_EQ(facadeError([&] { wipeout->setBoundary(line); }), QVWrapperMessages::kNotImplYetCapital);
  EXPECT_EQ(facadeError([&] { wipeout->setBoundary(QVGePoint3dArray()); }), QVWrapperMessages::kNotImplYetCapital);
}

template <class T>
std::vector<T> asVector(const QVArray<T>& values) {
  return std::vector<T>(values.begin(), values.end());
}

// The hatches and multilines of the shared drawings, against the engine.
class PlanarDrawings : public qvtest::PoolTest, public ::testing::WithParamInterface<qvtest::Drawing> {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
  }
  void TearDown() override {
    services.reset();
    PoolTest::TearDown();
  }
  std::unique_ptr<ExHostAppServices> services;
};

TEST_P(PlanarDrawings, LoopsMultilinesAndStylesAgreeWithTheEngine) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  OdDbDatabasePtr db;
  try {
    db = services->readFile(OdString(std::filesystem::path(d.fullPath()).wstring().c_str()));
  } catch (const OdError& error) {
    // A drawing that cannot be read skips the test with the engine's reason and does not count as
    // a failure.
    GTEST_SKIP() << "the engine does not read it: " << error.what();
  }
  services->engineServices()->setWorkingDatabase(dynamic_cast<QVDbDatabase*>(db->engineObject()));
  int seen = 0;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr e = it->entity();
    if (auto* hatch = dynamic_cast<OdDbHatch*>(e.get())) {
      ++seen;
      auto* engine = dynamic_cast<QVDbHatch*>(hatch->engineObject());
      for (int i = 0; i < hatch->numLoops(); ++i) {
        OdArray<QVGeCurve2d*> curves;
        QVGePoint2dArray vertices;
        QVGeDoubleArray bulges;
        // Bit 2 marks a polyline loop. Such a loop empties the curve array and fills the vertices;
        // for a loop of edges the curves are read instead.
        if ((hatch->loopTypeAt(i) & 2) != 0) {
          hatch->getLoopAt(i, curves);
          EXPECT_TRUE(curves.isEmpty()) << i;
          hatch->getLoopAt(i, vertices, bulges);
          EXPECT_FALSE(vertices.isEmpty()) << i;
        } else {
          int type = 0;
          QVArray<QVGeCurve2d*> theirs;
          QVGeIntArray kinds;
          engine->getLoopAt(i, type, theirs, kinds);
          hatch->getLoopAt(i, curves);
          // The addresses must match: the facade hands out the curves the engine holds and makes
          // no copies, so they are not deleted here.
          EXPECT_EQ(asVector(curves), asVector(theirs)) << i;
        }
      }
      for (int i = 0; i < hatch->numSeedPoints(); ++i)
        EXPECT_EQ(hatch->getSeedPointAt(static_cast<unsigned>(i)), engine->getSeedPointAt(static_cast<unsigned>(i)));
      OdArray<QVCmColor> colors;
      QVGeDoubleArray values;
      hatch->getGradientColors(colors, values);
      EXPECT_EQ(colors.size(), values.size());
      if (!hatch->isGradient()) {
        EXPECT_TRUE(colors.isEmpty());
      }
      // A clone reads as the original does.
      OdDbHatchPtr copy = OdDbHatch::cast(hatch->clone().get());
      // The clone belongs to no database; keep frees its engine object before the walk moves on.
      std::unique_ptr<QVRxObject> keep(copy->engineObject());
      EXPECT_EQ(copy->numLoops(), hatch->numLoops());
      EXPECT_EQ(copy->numSeedPoints(), hatch->numSeedPoints());
      EXPECT_EQ(copy->isGradient(), hatch->isGradient());
      EXPECT_EQ(std::wstring(copy->patternName().c_str()), std::wstring(hatch->patternName().c_str()));
    } else if (auto* mline = dynamic_cast<OdDbMline*>(e.get())) {
      ++seen;
      auto* engine = dynamic_cast<QVDbMline*>(mline->engineObject());
      for (int i = 0; i < mline->numVertices(); ++i) {
        QVMLSegmentArray theirs;
        engine->getParametersAt(i, theirs);
        OdArray<OdMLSegment> ours;
        // The array starts with an entry that must be replaced; were it kept, the sizes would
        // differ by one.
        ours.push_back(OdMLSegment());
        mline->getParametersAt(i, ours);
        ASSERT_EQ(ours.size(), theirs.size());
        for (unsigned j = 0; j < ours.size(); ++j) {
          EXPECT_EQ(asVector(ours[j].m_SegParams), asVector(theirs[j].m_segParams));
          EXPECT_EQ(asVector(ours[j].m_AreaFillParams), asVector(theirs[j].m_areaFillParams));
        }
        EXPECT_EQ(mline->vertexAt(i), engine->vertexAt(i));
      }
      OdDbMlineStylePtr style = OdDbMlineStyle::cast(mline->style().safeOpenObject().get());
      ASSERT_FALSE(style.isNull());
      auto* engineStyle = dynamic_cast<QVDbMlineStyle*>(style->engineObject());
      for (int i = 0; i < style->numElements(); ++i) {
        double offset = 0, theirOffset = 0;
        QVCmColor color, theirColor;
        QVDbObjectId theirType;
        OdDbObjectId type;
        // An id that starts out as kNull has to be filled in just like the default-constructed
        // one; both are compared with the engine's line type below.
        OdDbObjectId null = OdDbObjectId::kNull;
        style->getElementAt(i, offset, color, type);
        style->getElementAt(i, offset, color, null);
        engineStyle->getElementAt(i, theirOffset, theirColor, theirType);
        EXPECT_EQ(offset, theirOffset);
        EXPECT_EQ(static_cast<QVDbObjectId>(type), theirType);
        EXPECT_EQ(static_cast<QVDbObjectId>(null), theirType);
      }
    }
  }
  // Without a hatch or multiline in model space, none of the comparisons above would run and the
  // test would pass without checking anything.
  EXPECT_GT(seen, 0);
  // The services drop the database before it is freed, so that they are not left pointing at it.
  services->engineServices()->setWorkingDatabase(nullptr);
  db->free();
}

INSTANTIATE_TEST_SUITE_P(Shared, PlanarDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           const std::string name = std::filesystem::path(d.path).filename().string();
                           // rfind with position 0 tests for a prefix. It is case-sensitive, so
                           // HatchG.dwg has to be named in full. A drawing added here needs a
                           // hatch or a multiline in its model space, or the count at the end of
                           // the test fails.
                           return name.rfind("hatch", 0) == 0 || name == "HatchG.dwg" || name == "Multiline.dwg" ||
                                  name == "example_2018.dxf";
                         })),
                         qvtest::DrawingName());

}  // namespace
