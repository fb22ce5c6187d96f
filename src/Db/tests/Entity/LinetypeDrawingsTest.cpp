// The layouts of the shared drawings drawn through the database's
// vectorizer: every line whose own linetype has a pattern is recorded as
// dashes on the line that cover the pattern's share of it, with the
// pattern's texts, or whole when the pattern does not fit it.
#include <QV/Db/DbBaseVectorizer.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Gi/GiMetafile.h>

#include "Database/DatabaseImpl.h"
#include "Entity/GiLinetypeEngineImpl.h"
#include "QvTestData.h"
#include "support/DrawnShapes.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads shared drawings and checks what the vectorizer records for the straight lines of their
// layouts that have a dashed linetype. The test walks the block table, draws a layout block into a
// fresh vectorizer, indexes the recorded entities by handle, then walks the same block again to
// compare a line's shapes with expectedOf(). That function works from the line and its linetype
// record alone and borrows just the step limit kMaxSteps from the engine, so its rounding rules
// must be kept in step with the engine's.
constexpr double kTol = 1e-10;

// What a dashed line must draw, from its pattern alone.
struct Expected {
  bool whole = false;
  // The pattern fills the line exactly: the dashes' share and texts are known.
  bool exact = false;
  double dashLength = 0.0;
  int texts = 0;
};

Expected expectedOf(const QVDbLine* line, const QVDbLinetypeTableRecord* pattern) {
  Expected e;
  const double length = line->startPoint().distanceTo(line->endPoint());
  const int count = pattern->numDashes();
  double sum = 0.0;
  double positive = 0.0;
  int texts = 0;
  for (int i = 0; i < count; ++i) {
    const double d = pattern->dashLengthAt(i);
    sum += std::fabs(d);
    positive += d > 0.0 ? d : 0.0;
    QVDB::String text;
    pattern->textAt(i, text);
    if (!text.isEmpty() && pattern->shapeScaleAt(i) != 0.0)
      ++texts;
  }
  double stored = pattern->patternLength();
  if (!(std::fabs(stored) > kTol))
    stored = sum;
  const double scale = line->linetypeScale();
  // Rounds to the nearest whole count of repetitions: a line of 10 with a pattern of 2 at scale 1
  // gives floor(5.5) = 5. A zero scale makes the quotient infinite or NaN, which isfinite() below
  // turns into a whole line.
  double n = std::floor(length / (stored * scale) + 0.5);
  // A two-element pattern that would fit once is drawn twice at half size: length 2.5 over 2 gives
  // floor(1.75) = 1, which becomes 2.
  if (n == 1.0 && count == 2)
    n = 2.0;
  const bool differs = std::fabs(stored - sum) > kTol;
  // A stored length above the sum of the dashes needs more than one pass through them per
  // repetition: 2.5 over 2 gives 2 passes. The product below is the number of steps held against
  // the limit.
  const double passes = differs && sum > kTol ? std::ceil(stored / sum) : 1.0;
  if (!std::isfinite(n) || n < 1.0 || !(sum > kTol) || n * count * passes > QVGiLinetypeEngineImpl::kMaxSteps) {
    e.whole = true;
    return e;
  }
  e.exact = !differs;
  // The count n cancels out: n repetitions, fitted by length / (n x stored), cover length x
  // positive / stored together. With dash 1, gap 1 and length 10 that is 5.
  e.dashLength = length * positive / stored;
  e.texts = static_cast<int>(n) * texts;
  return e;
}

// The recorded entities by handle, nested ones included.
void byHandle(const QVGiEntity& entity, std::map<std::uint64_t, const QVGiEntity*>& out) {
  // A handle met twice keeps the entity visited last. The map holds plain pointers into the
  // metafile, so the vectorizer must outlive it.
  out[entity.Handle()] = &entity;
  for (const QVGiPrimitiveBase* item : entity.items())
    if (const auto* child = dynamic_cast<const QVGiEntity*>(item))
      byHandle(*child, out);
}

bool onSegment(const QVGePoint3d& p, const QVGePoint3d& a, const QVGePoint3d& b) {
  const double length = a.distanceTo(b);
  // The two distances add up to the segment's length only for points on it; the slack grows with
  // that length to leave room for rounding.
  return std::fabs(p.distanceTo(a) + p.distanceTo(b) - length) <= 1e-7 * (1.0 + length);
}

// Model space and the paper spaces (which R14 files do not bind to layouts).
bool isLayoutBlock(const QVDbBlockTableRecord* record) {
  if (record->isLayout())
    return true;
  std::wstring name = record->getName().c_str();
  for (wchar_t& c : name)
    c = static_cast<wchar_t>(std::towupper(c));
  return name.rfind(L"*MODEL_SPACE", 0) == 0 || name.rfind(L"*PAPER_SPACE", 0) == 0;
}

class LinetypeDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

TEST_P(LinetypeDrawings, LayoutsRecordTheDashesOfTheirLines) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus read = db.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that reads but needs recovery is still checked.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  auto* table = dynamic_cast<QVDbBlockTable*>(QVDbDatabaseImpl::getImpl(&db)->getBlockTableId().openObject());
  ASSERT_NE(table, nullptr);
  QVDbBlockTableIterator* raw = nullptr;
  ASSERT_EQ(table->newIterator(raw), QVDB::eOk);
  std::unique_ptr<QVDbBlockTableIterator> blocks(raw);

  int layouts = 0;
  int dashedLines = 0;
  int wholeLines = 0;
  int pieces = 0;
  int texts = 0;
  for (; !blocks->done(); blocks->step()) {
    QVDbBlockTableRecord* record = nullptr;
    if (blocks->getRecord(record) != QVDB::eOk || record == nullptr || !isLayoutBlock(record))
      continue;
    ++layouts;
    QVGiContextForDb context;
    context.setDatabase(&db);
    QVDbBaseVectorizer vectorizer;
    vectorizer.setContext(&context);
    // Hidden lines must be recorded too, because the loop below requires a recorded entity for a
    // dashed line whatever its visibility or the state of its layer.
    vectorizer.setVectorizerFlags(QVGiBaseVectorizer::kDrawInvisible | QVGiBaseVectorizer::kDrawOffLayers |
                                  QVGiBaseVectorizer::kDrawFrozenLayers);
    vectorizer.draw(record);
    std::map<std::uint64_t, const QVGiEntity*> recorded;
    for (const QVGiEntity* entity : vectorizer.metafile().entities())
      byHandle(*entity, recorded);

    QVDbBlockTableRecordIterator* rawEntities = nullptr;
    ASSERT_EQ(record->newIterator(rawEntities), QVDB::eOk);
    std::unique_ptr<QVDbBlockTableRecordIterator> entities(rawEntities);
    for (; !entities->done(); entities->step()) {
      QVDbEntity* entity = nullptr;
      if (entities->getEntity(entity) != QVDB::eOk)
        continue;
      auto* line = dynamic_cast<QVDbLine*>(entity);
      if (line == nullptr || line->isErased())
        continue;
      const auto* pattern = dynamic_cast<QVDbLinetypeTableRecord*>(line->linetypeId().openObject());
      if (pattern == nullptr || pattern->numDashes() == 0)
        continue;
      const std::uint64_t handle = static_cast<std::uint64_t>(line->objectId().handle());
      SCOPED_TRACE("line " + std::to_string(handle));
      const auto found = recorded.find(handle);
      ASSERT_NE(found, recorded.end());
      const std::vector<qvtest::DrawnShape> shapes = qvtest::ownShapes(*found->second);
      const Expected expected = expectedOf(line, pattern);
      ++dashedLines;
      if (expected.whole) {
        ++wholeLines;
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_TRUE(shapes[0].points.front().isEqualTo(line->startPoint()));
        EXPECT_TRUE(shapes[0].points.back().isEqualTo(line->endPoint()));
        continue;
      }
      double covered = 0.0;
      int lineTexts = 0;
      for (const qvtest::DrawnShape& shape : shapes) {
        if (shape.kind == qvtest::DrawnShape::Text) {
          ++lineTexts;
          continue;
        }
        ASSERT_EQ(shape.kind, qvtest::DrawnShape::Polyline);
        for (const QVGePoint3d& point : shape.points)
          EXPECT_TRUE(onSegment(point, line->startPoint(), line->endPoint()));
        // The pieces are straight here, so the distance between a piece's ends is its length.
        covered += shape.points.front().distanceTo(shape.points.back());
        ++pieces;
      }
      texts += lineTexts;
      const double length = line->startPoint().distanceTo(line->endPoint());
      EXPECT_LE(covered, length * (1.0 + 1e-9) + 1e-9);
      // When the stored length differs from the dash sum, a pass may be cut off at the end of the
      // line, so just the upper bound above is checked.
      if (expected.exact) {
        EXPECT_NEAR(covered, expected.dashLength, 1e-6 * (1.0 + length));
        EXPECT_EQ(lineTexts, expected.texts);
      }
    }
  }
  // The counts of dashed lines are reported but not asserted: a drawing without such lines passes.
  EXPECT_GE(layouts, 1);
  RecordProperty("layouts", layouts);
  RecordProperty("dashed lines", dashedLines);
  RecordProperty("drawn whole", wholeLines);
  RecordProperty("dash pieces", pieces);
  RecordProperty("texts", texts);
}

INSTANTIATE_TEST_SUITE_P(Shared, LinetypeDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace
