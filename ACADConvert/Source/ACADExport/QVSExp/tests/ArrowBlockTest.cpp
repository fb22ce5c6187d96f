// Dimension arrow blocks: one block per terminator kind, made once per
// conversion, Tarven's drawing turned half a turn with a unit tail, and an
// arrow block for every terminator a dimension can carry.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpArrow.h"
#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpSampleItemCurve.h"
#include "ExpTarvenConverter.h"

#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QvPython.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
namespace fs = std::filesystem;

class ArrowBlocks : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    counters::dimension_arrow::value = 0;
    tdoc = newDocument(tvapi::tvDocumentFragment);
    container = tvapi::IDrawingContainerPtr(viewsOf(tdoc)->GetItem(0));
  }
  void TearDown() override {
    doc.reset();
    drawing.reset();
    ExportCoreTest::TearDown();
  }
  // A new conversion: its drawing, its document, its arrow numbering.
  void convert() {
    doc.reset();
    drawing.reset();
    drawing = std::make_unique<NewDrawing>();
    counters::dimension_arrow::value = 0;
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
  }
  void makeArrows() {
    ExpDocument::CreateDimensionArrowsBlocks(doc.get(), doc.get(), doc.get(), doc.get(), drawing->db);
  }
  std::vector<std::wstring> blockNames() const {
    std::vector<std::wstring> found;
    for (const std::wstring& name : drawing->names<OdDbBlockTable>(drawing->db->getBlockTableId()))
      if (name.rfind(L"TDIMARROW_", 0) == 0)
        found.push_back(name);
    return found;
  }
  static std::vector<OdDbEntityPtr> entitiesOf(const OdDbObjectId& blockId) {
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }
  static std::wstring nameOf(const OdDbObjectId& blockId) {
    return OdDbBlockTableRecord::cast(blockId.safeOpenObject())->getName().c_str();
  }
  static std::vector<std::wstring> expectedNames() {
    std::vector<std::wstring> names;
    for (int n = 0; n < 14; ++n)
      names.push_back(std::wstring(n < 10 ? L"TDIMARROW_0" : L"TDIMARROW_") + std::to_wstring(n));
    return names;
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IDrawingContainerPtr container;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
};

TEST_F(ArrowBlocks, FourteenBlocksOncePerConversionAndAgainInTheNext) {
  convert();
  EXPECT_TRUE(doc->getArrow(IStyleContainer::inside).isNull());
  makeArrows();
  makeArrows();
  EXPECT_EQ(blockNames(), expectedNames());
  EXPECT_EQ(counters::dimension_arrow::value, 14u);
  for (int n = 0; n < 14; ++n)
    EXPECT_EQ(nameOf(doc->getArrow(IStyleContainer::dim_arrow_t(n))), expectedNames()[std::size_t(n)]) << n;
  EXPECT_TRUE(doc->getArrow(IStyleContainer::dim_arrow_t(14)).isNull());
  EXPECT_THROW(doc->getArrow(IStyleContainer::dim_arrow_t(15)), std::out_of_range);
  // The terminators' drawings and the tails leave the user's document (the
  // bridge keeps only the outline copies it made for the fills).
  EXPECT_TRUE(container->GetObjects({tvapi::tvDrColorFill}).empty());
  for (const tvapi::IDrawingObjectPtr& left : container->GetObjects({tvapi::tvDrLineSeg})) {
    tvapi::ILineSegmentPtr segment(left);
    EXPECT_FALSE(segment->GetX2() == -1 && segment->GetY2() == 0);
    // Copies as Tarven drew them, never turned.
    EXPECT_GT(std::max(segment->GetX1(), segment->GetX2()), 0);
  }

  convert();
  makeArrows();
  EXPECT_EQ(blockNames(), expectedNames());
  EXPECT_EQ(nameOf(doc->getArrow(IStyleContainer::smalldot)), L"TDIMARROW_12");
}

// Every terminator a dimension can carry, at every arrow placement, finds a
// block of the arrow table, unknown kinds included.
TEST_F(ArrowBlocks, EveryTerminatorKindHasABlock) {
  convert();
  makeArrows();
  const tvapi::tvDimensionArrowPosEnum positions[] = {tvapi::tvDimArrowInside, tvapi::tvDimArrowOutside,
                                                      tvapi::tvDimArrowAuto};
  for (int kind = -1; kind <= 40; ++kind)
    for (tvapi::tvDimensionArrowPosEnum pos : positions) {
      const IStyleContainer::dim_arrow_t arrow = ConvertArrowType(pos, tvapi::tvArrowEnum(kind));
      OdDbObjectId id;
      ASSERT_NO_THROW(id = doc->getArrow(arrow)) << kind << ' ' << pos;
      EXPECT_TRUE(id.isValid()) << kind << ' ' << pos;
    }
}

struct Segment {
  double x1, y1, x2, y2;
};

// What each kind's block holds: the stand-in terminator 3.5 long, turned
// half a turn, then the tail.
TEST_F(ArrowBlocks, BlocksHoldTheTerminatorTurnedAndTheTail) {
  convert();
  makeArrows();
  const double l = 3.5, h = l / 6;
  const struct {
    IStyleContainer::dim_arrow_t arrow;
    std::vector<Segment> segments;
    double radius;  // of a circle about the tip, 0 for none
  } cases[] = {
      {IStyleContainer::none, {}, l / 6},
      {IStyleContainer::inside, {{0, 0, -l, -h}, {-l, -h, -l, h}, {-l, h, 0, 0}}, 0},
      {IStyleContainer::open_outside, {{0, 0, -l, -h}, {0, 0, -l, h}}, 0},
      {IStyleContainer::rightangle_inside, {{0, 0, -l / 2, -l / 2}, {0, 0, -l / 2, l / 2}}, 0},
      // Tarven draws a one-stroke outline twice.
      {IStyleContainer::dimNotchTailLeft, {{l / 4, l / 4, -l / 4, -l / 4}, {l / 4, l / 4, -l / 4, -l / 4}}, 0},
      {IStyleContainer::smalldot, {}, l / 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.arrow));
    const std::vector<OdDbEntityPtr> entities = entitiesOf(doc->getArrow(c.arrow));
    std::vector<Segment> lines;
    std::vector<double> radii;
    for (const OdDbEntityPtr& entity : entities) {
      EXPECT_TRUE(entity->color().isByBlock());
      if (OdDbLinePtr line = OdDbLine::cast(entity.get()))
        lines.push_back({line->startPoint().x, line->startPoint().y, line->endPoint().x, line->endPoint().y});
      else if (OdDbCirclePtr circle = OdDbCircle::cast(entity.get())) {
        EXPECT_NEAR(circle->center().distanceTo(QVGePoint3d(0, 0, 0)), 0, 1e-9);
        radii.push_back(circle->radius());
      } else if (!OdDbHatch::cast(entity.get())) {
        // A filled terminator carries its fill as a hatch.
        ADD_FAILURE() << "unexpected entity";
      }
    }
    ASSERT_EQ(lines.size(), c.segments.size() + 1);
    for (std::size_t i = 0; i < c.segments.size(); ++i) {
      EXPECT_NEAR(lines[i].x1, c.segments[i].x1, 1e-9) << i;
      EXPECT_NEAR(lines[i].y1, c.segments[i].y1, 1e-9) << i;
      EXPECT_NEAR(lines[i].x2, c.segments[i].x2, 1e-9) << i;
      EXPECT_NEAR(lines[i].y2, c.segments[i].y2, 1e-9) << i;
    }
    const Segment& tail = lines.back();
    EXPECT_NEAR(tail.x1, 0, 1e-12);
    EXPECT_NEAR(tail.y1, 0, 1e-12);
    EXPECT_NEAR(tail.x2, -1, 1e-12);
    EXPECT_NEAR(tail.y2, 0, 1e-12);
    if (c.radius > 0) {
      ASSERT_FALSE(radii.empty());
      EXPECT_NEAR(radii.front(), c.radius, 1e-9);
    } else {
      EXPECT_TRUE(radii.empty());
    }
  }
}

TEST_F(ArrowBlocks, AKindTarvenDrawsNothingForHoldsTheTailAndNoDrawingAnEmptyBlock) {
  convert();
  const std::vector<OdDbEntityPtr> tailOnly =
      entitiesOf(ExpArrow::Create(doc.get(), doc.get(), doc.get(), doc.get(), 200, drawing->db));
  ASSERT_EQ(tailOnly.size(), 1u);
  EXPECT_TRUE(OdDbLine::cast(tailOnly[0].get()));
  // Without a drawing Tarven gives no terminator group: the block stays empty.
  ASSERT_TRUE(tdoc->Close(tvapi::tdDoNotSaveChanges));
  const OdDbObjectId empty = ExpArrow::Create(doc.get(), doc.get(), doc.get(), doc.get(), 101, drawing->db);
  EXPECT_EQ(nameOf(empty), L"TDIMARROW_01");
  EXPECT_TRUE(entitiesOf(empty).empty());
}

// An outside reader finds the blocks, each with its tail along -x.
TEST_F(ArrowBlocks, AnOutsideReaderFindsTheBlocks) {
  convert();
  makeArrows();
  const fs::path out = path("arrows.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1032);
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for b in doc.blocks:
    if b.name.startswith('TDIMARROW_'):
        lines = [e for e in b if e.dxftype() == 'LINE']
        t = lines[-1].dxf
        print(b.name, len(b), '%g %g %g %g' % (t.start.x, t.start.y, t.end.x, t.end.y),
              all(e.dxf.color == 0 for e in b))
)";
  const std::vector<std::string> lines = qvtest::pythonOutput(script, qvtest::quote(out.string()));
  // Filled terminators hold their fill as one more entity, a hatch.
  const int sizes[14] = {3, 5, 5, 3, 3, 5, 5, 3, 3, 3, 3, 3, 3, 3};
  std::vector<std::string> expected = {"errors 0"};
  for (int n = 0; n < 14; ++n)
    expected.push_back((n < 10 ? "TDIMARROW_0" : "TDIMARROW_") + std::to_string(n) + " " +
                       std::to_string(sizes[n]) + " 0 0 -1 0 True");
  EXPECT_EQ(lines, expected);
}

}  // namespace
