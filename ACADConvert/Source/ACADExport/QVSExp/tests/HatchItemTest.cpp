// Hatches: a user pattern from the Tarven hatch style over the closed
// boundaries, else a block of the curves Tarven decomposes the hatch into.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpSampleItemFactory.h"
#include "ExpItems/ExpSampleItemHatch.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QvLogCapture.h>
#include <QvPython.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>
#include <tvapi/IBoundariesObject.h>
#include <tvhost/Host.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
namespace fs = std::filesystem;

// Builds hatches in a fragment document, writes them one at a time with ExpSampleItemHatch and
// checks whether each became a hatch with a user pattern, a reference to a block of curves, or
// nothing. In the fixture, style makes the line pattern, boundary stores a contour in the view,
// hatch joins the two, and write runs the exporter on that single object into a model space kept
// open for the whole test. square supplies the contours: four sides when closed, otherwise three
// with the side back to the start left out.
GkContour* square(double x, double y, double side, bool closed = true) {
  const GkCartPoint p[] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
  auto* contour = new GkContour();
  for (int i = 0; i < (closed ? 4 : 3); ++i)
    contour->AddSegment(new GkLineSegment(p[i], p[(i + 1) % 4]));
  contour->SetClosed(closed);
  return contour;
}

// The fixed styles are listed together with their scalable neighbours, so a shifted limit shows.
// Large numbers such as 0x4001 scale, and so does -1.
TEST(HatchRules, StylesWhoseDashesScaleWithTheStep) {
  const struct {
    int id;
    bool scalable;
  } cases[] = {{0, false}, {1, false}, {2, false},  {3, true},   {4, false}, {5, false},
               {6, true},  {7, true},  {8, false},  {13, false}, {14, true}, {0x4001, true},
               {-1, true}};
  for (const auto& c : cases)
    EXPECT_EQ(ExpSampleItemHatch::IsScalable(c.id), c.scalable) << c.id;
}

class HatchItems : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    container = tvapi::IDrawingContainerPtr(view);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    drawing = std::make_unique<NewDrawing>();
    document = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    // Blocks of curves are named U and this counter, so the names U0 to U2 below depend on
    // starting from zero.
    counters::macro::value = 0;
  }
  // Released from the inside out: the open model space belongs to the drawing and the ExpDocument
  // was built on its database, so the drawing goes last. Left to the destructors, all of this
  // would happen only after the base class had torn down.
  void TearDown() override {
    space = OdDbBlockTableRecordPtr();
    document.reset();
    drawing.reset();
    ExportCoreTest::TearDown();
  }
  // A user hatch style with one line per entry: strokes, base, angle, offset.
  struct Line {
    // Dash and gap lengths in turn, before the hatch's step multiplies them. Empty means an
    // unbroken line.
    std::vector<double> strokes;
    // The angle is in degrees; base and offset are also multiplied by the step on export.
    double x, y, angle, dx, dy;
  };
  tvapi::IHatchStylePtr style(const std::vector<Line>& lines) {
    tvapi::IHatchStylePtr made = LibFunc::AddUserHatchStyle();
    EXPECT_TRUE(made);
    for (const Line& line : lines) {
      tvapi::ICurveStylePtr curve = made->AddCurveStyle();
      curve->SetKind(1);
      curve->SetStrokes(line.strokes);
      curve->Update();
      // The line refers to its curve style by number only. A number without a style behind it
      // makes the exporter drop the line, as 0x7777 shows further down.
      made->AddLine(curve->GetNumber(), line.x, line.y, line.angle, line.dx, line.dy);
    }
    made->Update();
    return made;
  }
  tvapi::IDrawingObjectPtr boundary(GkCurve* curve) {
    MdViewEditor* editor = CECore::CurrentViewEditor(nullptr, true);
    EXPECT_GT(LtDescrUtils::StoreSimpleObject(editor, new TaCurve(curve, WsStyleId(1))), 0);
    // Storing the curve yields no API object, so the new one is fetched as the last in the
    // container. This relies on the newest object being listed last.
    const std::vector<tvapi::IDrawingObjectPtr> all = container->GetObjects({tvapi::tvAllObj});
    return all.empty() ? nullptr : all.back();
  }
  // The contours become the boundaries in the order given. A width of 0 fills the area; any other
  // width asks for a band, which is exported as a block. The angle is in degrees.
  tvapi::IAPIObjectPtr hatch(int32_t styleNumber, double width, std::vector<GkContour*> contours,
                             double step = 1, double angle = 0) {
    std::vector<tvapi::IDrawingObjectPtr> objects;
    for (GkContour* contour : contours)
      objects.push_back(boundary(contour));
    tvapi::IHatchPtr made = container->GetHatches()->Add();
    tvapi::IHatchParamPtr param{made};
    param->SetStyle(styleNumber);
    // Red is the lowest byte, so 0x0000FF has to come out as a red of 0xFF and not as blue.
    param->SetColor(0x0000FF);
    param->SetStep(step);
    param->SetAngle(angle);
    param->SetWidth(width);
    EXPECT_TRUE(tvapi::IBoundariesObjectPtr(made)->SetBoundaries(objects, false));
    return tvapi::IAPIObjectPtr(made);
  }
  // Gives the writer's own answer: false means the hatch was left out and nothing was added to
  // model space.
  bool write(const tvapi::IAPIObjectPtr& object) {
    ExpSampleItemHatch writer(object, document.get(), document.get(), document.get(), document.get(), false,
                              ExpLACParam::olc_End);
    OdDbDatabasePtr db = drawing->db;
    return writer.WriteItem(db, space);
  }
  std::vector<OdDbEntityPtr> entitiesOf(const OdDbBlockTableRecordPtr& block) const {
    std::vector<OdDbEntityPtr> found;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> document;
  OdDbBlockTableRecordPtr space;
};

TEST_F(HatchItems, PatternLinesFollowTheStepDashesOnlyForScalableStyles) {
  // With a step of 2 the first line's base (1, 2) becomes (2, 4), its offset (0.5, 3) becomes (1,
  // 6), and the strokes 3, 1 and 0, 1 become 6, -2 and 0, -2, gaps being negative.
  tvapi::IHatchStylePtr user = style({{{3, 1, 0, 0, 0, 1}, 1, 2, 1e-12, 0.5, 3}, {{2, 2}, 0, 0, 45, 1, 1}});
  // The number of a user style counts as scalable; otherwise the dashes below would keep their
  // lengths.
  ASSERT_TRUE(ExpSampleItemHatch::IsScalable(user->GetNumber()));
  OdArray<OdHatchPatternLine> lines;
  ExpSampleItemHatch::ConvertPatternLine(user, 2, lines);
  ASSERT_EQ(lines.size(), 2u);
  // Compared exactly: an angle of 1e-12 is taken as 0, not merely as something close to it.
  EXPECT_EQ(lines[0].m_dLineAngle, 0.0);
  EXPECT_EQ(lines[0].m_basePoint, QVGePoint2d(2, 4));
  EXPECT_EQ(lines[0].m_patternOffset, QVGeVector2d(1, 6));
  // The empty pair is left out; a dash of 0 before a gap stays.
  const std::vector<double> dashes(lines[0].m_dashes.begin(), lines[0].m_dashes.end());
  EXPECT_EQ(dashes, (std::vector<double>{6, -2, 0, -2}));
  EXPECT_NEAR(lines[1].m_dLineAngle, 45 * Math::DEGRAD, 1e-15);
  // A line without a curve style of its own is left out.
  tvapi::IHatchStylePtr loose = style({});
  loose->AddLine(0x7777, 0, 0, 0, 1, 1);
  loose->Update();
  OdArray<OdHatchPatternLine> none;
  ExpSampleItemHatch::ConvertPatternLine(loose, 2, none);
  EXPECT_TRUE(none.empty());
}

TEST_F(HatchItems, AHatchOfClosedBoundariesIsAUserPatternHatch) {
  tvapi::IHatchStylePtr user = style({{{3, 1}, 0, 0, 45, 0, 2}});
  ASSERT_TRUE(write(hatch(user->GetNumber(), 0, {square(0, 0, 10), square(20, 0, 5, false)}, 1.5, 30)));
  const std::vector<OdDbEntityPtr> found = entitiesOf(space);
  ASSERT_EQ(found.size(), 1u);
  OdDbHatchPtr written = OdDbHatch::cast(found[0]);
  ASSERT_TRUE(written);
  // The open boundary gives no loop.
  EXPECT_EQ(written->numLoops(), 1);
  EXPECT_FALSE(written->isSolidFill());
  EXPECT_NEAR(written->patternAngle(), 30 * Math::DEGRAD, 1e-12);
  const OdArray<OdHatchPatternLine> lines = written->getPattern();
  ASSERT_EQ(lines.size(), 1u);
  // The style's offset of 2 times the step of 1.5. It is measured across the line itself; turned
  // by the line's 45 degrees it would be about 2.12.
  EXPECT_NEAR(lines[0].m_patternOffset.y, 3, 1e-12);
  const QVCmColor color = written->color();
  EXPECT_EQ(color.red(), 0xFF);
}

// A hatch whose style the document does not hold is left out and said:
// by the drawing's layer it would lie on, and by the pattern it stands for
// when its user data keeps one (an import that found no room for the
// pattern's style), else by its style's number.
TEST_F(HatchItems, AHatchWithoutItsStyleIsNamedByItsLayerAndPattern) {
  tvapi::ILayerPtr walls = view->GetLayers()->Add();
  walls->SetName(L"Walls");
  walls->Update();
  // New objects take the current layer, so this has to come before the hatches are made for the
  // message to name Walls.
  view->SetCurrentLayerNumber(walls->GetNumber());
  // Made again, with the layer: the one before first ends its conversion.
  document.reset();
  document = std::make_unique<ExpDocument>(L"", settings, drawing->db);
  const struct {
    const char* what;
    int32_t style;
    const wchar_t* pattern;  // kept in its user data when given
    const char* why;
  } cases[] = {
      {"its pattern kept", 0, L"P16390", "its pattern \"P16390\" has no hatch style in the document"},
      {"no pattern kept", 777, nullptr, "its hatch style 777 is not in the document"},
  };
  double x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tvapi::IAPIObjectPtr made = hatch(c.style, 0, {square(x, 5, 4)});
    if (c.pattern) {
      // The reason given depends on this name: with it the message names the pattern, without it
      // the style number. It is read back to be sure that it was kept.
      ASSERT_TRUE(LibFunc::SetHatchPatternName(tvapi::ITarvenAPIObjectPtr(made), c.pattern));
      EXPECT_EQ(LibFunc::GetHatchPatternName(tvapi::ITarvenAPIObjectPtr(made)), c.pattern);
    }
    // Lines logged by the case before must not satisfy this one.
    qvtest::clearLoggedLines();
    EXPECT_FALSE(write(made));
    EXPECT_TRUE(entitiesOf(space).empty());
    char said[256];
    // The place is the lower left corner of the boundary: (0, 5) in the first case and (10, 5) in
    // the second.
    std::snprintf(said, sizeof said, "hatch on layer \"Walls\" at (%g, 5): left out, %s", x, c.why);
    EXPECT_TRUE(qvtest::logged("export", said)) << ::testing::PrintToString(qvtest::loggedLines("export"));
    x += 10;
  }
}

TEST_F(HatchItems, BandsStyleTwoAndBoundariesWithoutLoopsBecomeBlocksOfCurves) {
  tvapi::IHatchStylePtr user = style({{{3, 1}, 0, 0, 45, 0, 2}});
  // Each case has a single reason to fall back to a block: a band width, style 2, or no closed
  // boundary to make a loop from.
  const struct {
    const char* name;
    int32_t style;
    double width;
    bool closed;
  } cases[] = {{"band", user->GetNumber(), 2, true},
               {"style 2", 2, 0, true},
               {"open boundary only", user->GetNumber(), 0, false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write(hatch(c.style, c.width, {square(30.0 * n, 0, 10, c.closed)})));
    const std::vector<OdDbEntityPtr> found = entitiesOf(space);
    // The blocks of the earlier cases stay in model space, so the count grows by one each time and
    // the last entity is the one just written.
    ASSERT_EQ(found.size(), std::size_t(n + 1));
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(found.back());
    ASSERT_TRUE(reference);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().safeOpenObject());
    EXPECT_EQ(std::wstring(block->getName().c_str()), L"U" + std::to_wstring(n));
    EXPECT_FALSE(entitiesOf(block).empty());
    ++n;
  }
  // Three blocks used three numbers; none was spent on a hatch without a block.
  EXPECT_EQ(counters::macro::value, 3u);
}

TEST_F(HatchItems, AHatchInABrokenViewThatGivesNoCopyIsABlock) {
  tvapi::IHatchStylePtr user = style({{{3, 1}, 0, 0, 45, 0, 2}});
  tvapi::IAPIObjectPtr object = hatch(user->GetNumber(), 0, {square(0, 0, 10)});
  // The same style and closed square give a pattern hatch in an unbroken view, so the break alone
  // is what turns this one into a block.
  tvhost::BreakView(view, 20, 30);
  ASSERT_TRUE(write(object));
  const std::vector<OdDbEntityPtr> found = entitiesOf(space);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(OdDbBlockReference::cast(found[0]));
}

TEST_F(HatchItems, TheFactoryMakesTheHatchWriter) {
  tvapi::IHatchStylePtr user = style({{{3, 1}, 0, 0, 45, 0, 2}});
  tvapi::IAPIObjectPtr object = hatch(user->GetNumber(), 0, {square(0, 0, 10)});
  // The factory hands over a bare pointer, which the test owns from here on. Nothing is written;
  // only the kind of writer counts.
  std::unique_ptr<ExpEntityItemBase> made(ExpSampleItemFactory::CreateInstance(
      object, document.get(), document.get(), document.get(), document.get(), false, ExpLACParam::olc_End,
      ExpColor(false), 1.0, OdDbMText::kTopLeft));
  auto* writer = dynamic_cast<ExpSampleItemHatch*>(made.get());
  ASSERT_TRUE(writer);
  EXPECT_EQ(writer->GetObjType(), ExpLACParam::olc_Hatch);
}

TEST_F(HatchItems, EzdxfReadsTheUserPatternLines) {
  QV_REQUIRE_EZDXF();
  // A step of 2 makes the first line's strokes 6, -2, 0, -1 and its base (2, 4). The second line
  // has no strokes and must arrive without dashes.
  tvapi::IHatchStylePtr user = style({{{3, 1, 0, 0.5}, 1, 2, 30, 0.5, 3}, {{}, 0, 0, 120, 0, 4}});
  ASSERT_TRUE(write(hatch(user->GetNumber(), 0, {square(0, 0, 10)}, 2, 0)));
  const fs::path out = path("hatches.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.solid_fill, e.dxf.hatch_style, len(e.paths))
    for line in e.pattern.lines:
        print('%g %g %g %g %g' % (line.angle, line.base_point[0], line.base_point[1], line.offset[0], line.offset[1]),
              ' '.join('%g' % d for d in line.dash_length_items))
)";
  const std::vector<std::string> lines = qvtest::pythonOutput(script, qvtest::quote(out.string()));
  // A file holds the offsets turned by their line's angle: (1, 6) by 30
  // degrees and (0, 8) by 120.
  const std::vector<std::string> expected = {"errors 0", "HATCH 0 0 1", "30 2 4 -2.13397 5.69615 6 -2 0 -1",
                                             "120 0 0 -6.9282 -4 "};
  // For (1, 6) turned by 30 degrees, x is 0.86603 - 3 = -2.13397 and y is 0.5 + 5.19615 = 5.69615.
  // The last entry ends in a blank because the script prints its separator even when a line has no
  // dashes.
  EXPECT_EQ(lines, expected);
}

}  // namespace
