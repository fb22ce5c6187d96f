// Break lines of views: the visible parts of each break area's boundaries as
// line segments on the sheet, one "U%d" block with one reference per area.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemViewBreakLines.h"
#include "ExpTarvenConverter.h"
#include "support/WrittenBlocks.h"

#include <QvPython.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbLine.h>
#include <tvhost/BreakAreas.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
using exportcore::blockOf;
using exportcore::entitiesOf;
using exportcore::nameOf;
namespace fs = std::filesystem;

// Checks that the export turns a view's break areas into blocks of line segments. The fixture adds
// a scaled, turned and moved view to a drawing; a test sets break areas on it, calls write() to
// export into a new database, and compares the model space entities and the block contents with
// what it expects. Expected segments are given in the view's own coordinates, and onSheet() takes
// them to the sheet. Block numbers come from a global counter, so SetUp() has to zero it before
// names such as U0 can be expected.
struct Segment {
  double x1, y1, x2, y2;
};

class ViewBreakLines : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    counters::macro::value = 0;
    tdoc = newDocument(tvapi::tvDocumentDrawing);
    // Doubled, turned a quarter, moved to (100, 50) on the sheet.
    view = viewsOf(tdoc)->Add();
    view->SetX(100);
    view->SetY(50);
    view->SetScale(2);
    view->SetAngle(90);
    view->Update();
  }
  static Segment onSheet(const Segment& s) {
    // The quarter turn takes (x, y) to (-y, x), then come the factor 2 and the move: (10, -5)
    // turns into (5, 10), doubles to (10, 20) and lands on (110, 70). The numbers repeat those set
    // on the view in SetUp(), so both places must change together.
    return {100 - 2 * s.y1, 50 + 2 * s.x1, 100 - 2 * s.y2, 50 + 2 * s.x2};
  }
  std::vector<OdDbEntityPtr> write() {
    // The old document goes before the drawing whose database it was built on. Both are made anew,
    // so entities of an earlier write() can't be counted again.
    doc.reset();
    drawing.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    doc->WriteItem(drawing->db, space);
    return entitiesOf(space);
  }
  // Returns void because a failed ASSERT_ returns from the function it stands in; it ends this
  // helper, not the calling test. Segments are compared by their place in the list, so order and
  // direction count too.
  static void expectSegments(const std::vector<OdDbEntityPtr>& lines, const std::vector<Segment>& expected) {
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(lines[i]->isKindOf(OdDbLine::desc()));
      OdDbLinePtr line = OdDbLine::cast(lines[i].get());
      const Segment want = onSheet(expected[i]);
      EXPECT_NEAR(line->startPoint().x, want.x1, 1e-5);
      EXPECT_NEAR(line->startPoint().y, want.y1, 1e-5);
      EXPECT_NEAR(line->endPoint().x, want.x2, 1e-5);
      EXPECT_NEAR(line->endPoint().y, want.y2, 1e-5);
    }
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  // Declared before doc, so that doc, destroyed in reverse order, goes first here as well.
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
};

TEST_F(ViewBreakLines, EachAreaIsABlockOfItsVisibleSegmentsOnTheSheetReferencedUnmoved) {
  line(view, 0, 0, 1, 0);
  // Points are a flat list of x and y. A range counts the pieces from 0, its fraction being the
  // place within a piece, so {0, 2} is both pieces of this boundary.
  const tvhost::BreakBoundary left{{10, -5, 10, 5, 12, 10}, {{0, 2}}};
  // On the piece from y = -5 to y = 5, 0.5 is y = 0 and 0.6 is y = 1, which leaves a gap between
  // the two segments.
  const tvhost::BreakBoundary right{{20, -5, 20, 5}, {{0, 0.5}, {0.6, 1}}};
  tvhost::SetBreakAreas(view, {{left}, {right, left}});
  const std::vector<OdDbEntityPtr> entities = write();
  // The view's line, then one reference per area.
  ASSERT_EQ(entities.size(), 3u);
  EXPECT_TRUE(entities[0]->isKindOf(OdDbLine::desc()));
  for (std::size_t i = 1; i < 3; ++i) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities[i].get());
    ASSERT_TRUE(reference);
    // The block already holds sheet coordinates, so the reference must add no move, turn or scale
    // of its own.
    EXPECT_EQ(reference->position(), QVGePoint3d(0, 0, 0));
    EXPECT_EQ(reference->rotation(), 0.0);
    EXPECT_EQ(reference->scaleFactors(), QVGeScale3d(1, 1, 1));
    EXPECT_EQ(nameOf(blockOf(entities[i])), L"U" + std::to_wstring(i - 1));
  }
  expectSegments(entitiesOf(blockOf(entities[1])), {{10, -5, 10, 5}, {10, 5, 12, 10}});
  expectSegments(entitiesOf(blockOf(entities[2])),
                 {{20, -5, 20, 0}, {20, 1, 20, 5}, {10, -5, 10, 5}, {10, 5, 12, 10}});
  // One number per area, not per boundary: the second area has two boundaries.
  EXPECT_EQ(counters::macro::value, 2u);
}

TEST_F(ViewBreakLines, PiecesThatAreNoLineGiveNoSegments) {
  // In the first case 1.5 lies half way along the second piece, from x = 0 to 5, hence 2.5. The
  // two close points are about 7e-7 apart and the piece between them drops out; whichever of them
  // the next segment starts from, the 1e-5 margin in expectSegments() accepts it as (0, 10). The
  // range {1, 0} gives the segment in the boundary's own direction.
  const struct {
    const char* name;
    tvhost::BreakBoundary boundary;
    std::vector<Segment> expected;
  } cases[] = {
      {"a part of one piece", {{0, 0, 0, 10, 5, 10}, {{0.5, 1.5}}}, {{0, 5, 0, 10}, {0, 10, 2.5, 10}}},
      {"a point", {{0, 0, 0, 10}, {{0.5, 0.5}}}, {}},
      {"a polyline of one point", {{3, 3}, {{0, 1}}}, {}},
      {"points closer than the tolerance", {{0, 0, 0, 10, 5e-7, 10 + 5e-7, 5, 10}, {{0, 3}}},
       {{0, 0, 0, 10}, {0, 10, 5, 10}}},
      {"a piece run backwards", {{0, 0, 0, 10}, {{1, 0}}}, {{0, 0, 0, 10}}},
  };
  // Without a line the view would count as empty and its break areas would not be written.
  line(view, 0, 0, 1, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tvhost::SetBreakAreas(view, {{c.boundary}});
    const std::vector<OdDbEntityPtr> entities = write();
    // The view's line and one reference in each pass, which also shows that the areas of the pass
    // before were replaced.
    ASSERT_EQ(entities.size(), 2u);
    // An area without segments still has its block.
    expectSegments(entitiesOf(blockOf(entities[1])), c.expected);
  }
}

TEST_F(ViewBreakLines, AnEmptyViewWritesNoBreakLinesAndAViewWithoutAreasNone) {
  tvhost::SetBreakAreas(view, {{{{10, -5, 10, 5}, {{0, 1}}}}});
  EXPECT_TRUE(write().empty());
  line(view, 0, 0, 1, 0);
  tvhost::SetBreakAreas(view, {});
  EXPECT_EQ(write().size(), 1u);
  // Neither write() took a block number, with areas in an empty view or with no areas at all.
  EXPECT_EQ(counters::macro::value, 0u);
}

TEST_F(ViewBreakLines, TheItemWritesNoAttributesAndTakesTheBreakLineStyle) {
  tvhost::SetBreakAreas(view, {{{{10, -5, 10, 5}, {{0, 1}}}}});
  tvapi::ILineSegmentPtr thin = line(view, 0, 0, 1, 0);
  thin->SetStyle(2);
  thin->Update();
  // A line in another style for contrast: if both lines had the same line type, the comparison at
  // the end would prove nothing about the break line.
  line(view, 0, 1, 1, 1);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 3u);
  EXPECT_NE(entities[0]->linetypeId(), entities[1]->linetypeId());
  OdDbBlockTableRecordPtr block = blockOf(entities[2]);
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->hasAttributeDefinitions());
  const std::vector<OdDbEntityPtr> inside = entitiesOf(block);
  ASSERT_EQ(inside.size(), 1u);
  // The host's thin style, as the view's own thin line takes it.
  EXPECT_EQ(inside[0]->linetypeId(), entities[0]->linetypeId());
}

TEST_F(ViewBreakLines, AnOutsideReaderFindsTheBreakLineBlocks) {
  QV_REQUIRE_EZDXF();
  line(view, 0, 0, 1, 0);
  tvhost::SetBreakAreas(view, {{{{10, -5, 10, 5, 12, 10}, {{0, 2}}}}, {{{20, -5, 20, 5}, {{0, 1}}}}});
  // The returned entities aren't needed; the call fills drawing, whose database is saved next.
  write();
  const fs::path out = path("breaks.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace().query('INSERT'):
    print('INSERT', e.dxf.name, '%g %g' % (e.dxf.insert.x, e.dxf.insert.y), [x.dxftype() for x in doc.blocks[e.dxf.name]])
)";
  // Three points give the first block two lines, two points give the second block one.
  const std::vector<std::string> expected = {"errors 0", "INSERT U0 0 0 ['LINE', 'LINE']", "INSERT U1 0 0 ['LINE']"};
  EXPECT_EQ(qvtest::pythonOutput(script, qvtest::quote(out.string())), expected);
}

}  // namespace
