// Colour fills: solid and gradient hatches, and wipeouts for fills in the
// background colour, written from colourings stored in a Tarven view.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpSampleItemColorFill.h"
#include "ExpItems/ExpSampleItemFactory.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibCECoreFunc.h"

#include <QV/Db/CmColor.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbHatch.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdResBuf.h>
#include <QvLogCapture.h>
#include <QvPython.h>
#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>
#include <tarven/MdFilling.h>
#include <tarven/SysVars.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
namespace fs = std::filesystem;

// A fill with this as its first or second colour counts as background: it becomes wipeouts, or a
// marked hatch when wipeouts are switched off.
constexpr uint32_t kBackground = ExpSampleItemColorFill::kBackgroundColor;

// The first point is not to be repeated at the end, since the modulo adds the closing edge: four
// points give four segments, the last from point 3 to point 0. The caller gets a bare pointer and
// has to pass it on to an owner.
GkContour* polygon(const std::vector<GkCartPoint>& points) {
  auto* contour = new GkContour();
  for (std::size_t i = 0; i < points.size(); ++i)
    contour->AddSegment(new GkLineSegment(points[i], points[(i + 1) % points.size()]));
  contour->SetClosed(true);
  return contour;
}
// Starts at the lower left corner and runs counterclockwise. The test of sheet coordinates relies
// on this, as it reads the start of the first edge as the lowest corner.
GkContour* square(double x, double y, double side) {
  return polygon({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

class ColorFills : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    container = tvapi::IDrawingContainerPtr(view);
    drawing = std::make_unique<NewDrawing>();
    // Extended data needs its application name registered in the drawing, and the background mark
    // is stored under this name.
    drawing->db->newRegApp(OdString(L"TARVEN"));
    document = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    // The first block of triangles in a test is then numbered 0, whatever ran before.
    counters::wipeout_coloring::value = 0;
  }
  void TearDown() override {
    // The record and the document depend on the drawing's database and are released before it.
    space = OdDbBlockTableRecordPtr();
    document.reset();
    drawing.reset();
    ExportCoreTest::TearDown();
  }
  // A colouring of those colours and boundaries stored in the view; the
  // hatch may be given a gradient first.
  tvapi::IAPIObjectPtr fill(uint32_t color, uint32_t second, std::vector<GkCurve*> boundaries,
                            MdGradientColouringData* gradient = nullptr) {
    // Neither the hatch nor the boundaries are deleted by the tests: the boundaries go into
    // curves, the curves into the hatch, and the hatch into the view.
    auto* hatch = new MdHatch(color);
    hatch->SetSecondColor(second);
    for (GkCurve* boundary : boundaries) {
      auto* curve = new TaCurve(boundary, WsStyleId(1));
      // The hatch keeps a curve it accepts; a refused one still belongs to this code and is
      // deleted here.
      if (!hatch->AddBoundary(curve, true))
        delete curve;
    }
    if (gradient) {
      // GetGradient sets this pointer to the data held in the hatch, so the assignment below
      // changes the hatch itself and not a copy.
      MdGradientColouringData* data = nullptr;
      hatch->GetFilling().GetGradient(data);
      *data = *gradient;
      // Set after the assignment, which would otherwise overwrite the flag with the caller's
      // value.
      data->m_flag = true;
    }
    MdViewEditor* editor = CECore::CurrentViewEditor(nullptr, true);
    EXPECT_GT(LtDescrUtils::StoreSimpleObject(editor, hatch), 0);
    // The new object is taken to be the last in the view. An empty view gives null instead of a
    // call to back on an empty vector.
    const std::vector<tvapi::IDrawingObjectPtr> all = container->GetObjects({tvapi::tvAllObj});
    return all.empty() ? nullptr : tvapi::IAPIObjectPtr(all.back());
  }
  // Makes the writer without running it, for tests that call its methods themselves. The false
  // after the four document arguments makes it an item that is not inner, so its boundaries go
  // through the view.
  std::unique_ptr<ExpSampleItemColorFill> item(const tvapi::IAPIObjectPtr& object) {
    return std::make_unique<ExpSampleItemColorFill>(object, document.get(), document.get(), document.get(),
                                                    document.get(), false, ExpLACParam::olc_End, ExpColor(false));
  }
  bool write(const tvapi::IAPIObjectPtr& object) {
    OdDbDatabasePtr db = drawing->db;
    return item(object)->WriteItem(db, space);
  }
  // Takes the block as a parameter because wipeouts with holes are looked up in a block of their
  // own, not in the space.
  std::vector<OdDbEntityPtr> entitiesOf(const OdDbBlockTableRecordPtr& block) const {
    std::vector<OdDbEntityPtr> found;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }
  std::vector<OdDbEntityPtr> entities() const { return entitiesOf(space); }
  // Returns a reference into the settings the document was built with, so a change made between
  // two writes holds for the next one.
  ExpDXFDWGSettingsBase& params() { return settings.GetSettingsDXFDWG(); }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> document;
  OdDbBlockTableRecordPtr space;
};

// ------------------------------------------------------------ rules as tables

TEST(ColorFillRules, GradientKindsGiveTheirPredefinedNames) {
  // Several kinds share a name: 2, 4 and 5 all give INVSPHERICAL. Kind -1 gives LINEAR, so a
  // negative kind still gets a usable name.
  const struct {
    int type;
    const wchar_t* name;
  } cases[] = {{0, L"LINEAR"},       {1, L"LINEAR"},       {2, L"INVSPHERICAL"}, {3, L"SPHERICAL"},
               {4, L"INVSPHERICAL"}, {5, L"INVSPHERICAL"}, {6, L"INVCYLINDER"},  {7, L"LINEAR"},
               {-1, L"LINEAR"}};
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(ExpSampleItemColorFill::GetGradientType(c.type).c_str()), c.name) << c.type;
}

TEST(ColorFillRules, ConnectionClosesSmallGapsAndRefusesEmptyContours) {
  GkContour empty;
  EXPECT_FALSE(ExpSampleItemColorFill::CheckConnection(empty, 1e-3));
  // One open segment passes, so what is checked is the joints between neighbouring segments, not
  // whether the contour as a whole is closed.
  GkContour single(new GkLineSegment({0, 0}, {1, 0}));
  EXPECT_TRUE(ExpSampleItemColorFill::CheckConnection(single, 1e-3));
  // A gap above the tolerance is closed by moving the later start.
  GkContour gap;
  gap.AddSegment(new GkLineSegment({0, 0}, {1, 0}));
  // The gap is 0.1, from x = 1 to x = 1.1, against a tolerance of 0.001. The second segment's
  // start moves back to x = 1 while the first segment stays as it was.
  gap.AddSegment(new GkLineSegment({1.1, 0}, {1, 1}));
  ASSERT_TRUE(ExpSampleItemColorFill::CheckConnection(gap, 1e-3));
  EXPECT_NEAR(gap.GetSegment(1)->StartPoint().x, 1.0, 1e-12);
}

// ------------------------------------------------------------ hatches

TEST_F(ColorFills, AFillIsASolidHatchOfItsColourWithOneLoopPerBoundary) {
  // Two boundaries, one inside the other, go into a single hatch as two loops instead of making
  // two entities.
  ASSERT_TRUE(write(fill(0x123456, 0x123456, {square(0, 0, 10), square(2, 2, 3)})));
  const std::vector<OdDbEntityPtr> found = entities();
  ASSERT_EQ(found.size(), 1u);
  OdDbHatchPtr hatch = OdDbHatch::cast(found[0]);
  ASSERT_TRUE(hatch);
  EXPECT_TRUE(hatch->isSolidFill());
  EXPECT_FALSE(hatch->isGradient());
  EXPECT_EQ(hatch->numLoops(), 2);
  const QVCmColor color = hatch->color();
  // Red is the low byte of a Tarven colour: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
  EXPECT_EQ(color.red(), 0x56);
  EXPECT_EQ(color.green(), 0x34);
  EXPECT_EQ(color.blue(), 0x12);
  // An ordinary fill carries no mark, so its presence is enough to tell a background fill.
  EXPECT_FALSE(hatch->xData(OdString(L"TARVEN")));
}

TEST_F(ColorFills, ABackgroundFillWithoutWipeoutsTakesTheBackgroundColourAndIsMarked) {
  params().SetExpBckgrColorFillingAsWipeout(false);
  // Colour by layer would hide the background colour, so the writer has to give this hatch its own
  // colour and still leave the setting on, as checked after the write.
  params().SetColorByLayer(true);
  // Here the second colour alone is the background, and that is enough for the whole fill to be
  // treated as one.
  ASSERT_TRUE(write(fill(0x00FF00, kBackground, {square(0, 0, 4)})));
  EXPECT_TRUE(params().GetColorByLayer());
  const std::vector<OdDbEntityPtr> found = entities();
  ASSERT_EQ(found.size(), 1u);
  OdDbHatchPtr hatch = OdDbHatch::cast(found[0]);
  ASSERT_TRUE(hatch);
  const QVCmColor color = hatch->color();
  EXPECT_FALSE(color.isByLayer());
  EXPECT_EQ(color.red(), 0xAA);
  EXPECT_EQ(color.blue(), 0xAA);
  OdResBufPtr xdata = hatch->xData(OdString(L"TARVEN"));
  ASSERT_TRUE(xdata);
  // In DXF extended data, group 1001 holds the application name and group 1000 a string, so the
  // name comes first and the mark follows.
  EXPECT_EQ(xdata->restype(), 1001);
  EXPECT_EQ(std::wstring(xdata->getString().c_str()), L"TARVEN");
  OdResBufPtr marker = xdata->next();
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->restype(), 1000);
  EXPECT_EQ(std::wstring(marker->getString().c_str()), L"BACKGROUND_COLOR");
}

TEST_F(ColorFills, GradientsGetTheirNameAndColoursTheBackgroundBeingTheWorkWindow) {
  // Kind 3 is the one that GetGradientType names SPHERICAL.
  MdGradientColouringData cone(3);
  cone.m_angle = 0.5;
  // In a gradient the background colour is replaced by the colour of the work window, not by the
  // grey a solid background hatch gets. The fill's own colours are plain red, so this does not
  // become a wipeout.
  cone.SetBegColor(kBackground);
  cone.SetEndColor(0x0000FF);
  ASSERT_TRUE(write(fill(0x0000FF, 0x0000FF, {square(0, 0, 4)}, &cone)));
  const std::vector<OdDbEntityPtr> found = entities();
  ASSERT_EQ(found.size(), 1u);
  OdDbHatchPtr hatch = OdDbHatch::cast(found[0]);
  ASSERT_TRUE(hatch);
  EXPECT_TRUE(hatch->isGradient());
  EXPECT_EQ(std::wstring(hatch->gradientName().c_str()), L"SPHERICAL");
  EXPECT_DOUBLE_EQ(hatch->gradientAngle(), 0.5);
  OdArray<QVCmColor> colors;
  QVGeDoubleArray values;
  hatch->getGradientColors(colors, values);
  ASSERT_EQ(colors.size(), 2u);
  // Read from the host at run time, because the window colour is a setting and not a constant.
  const unsigned window = GetWorkWindowColor();
  EXPECT_EQ(colors[0].red(), window & 0xFF);
  EXPECT_EQ(colors[0].blue(), (window >> 16) & 0xFF);
  EXPECT_EQ(colors[1].red(), 0xFF);
  EXPECT_EQ(colors[1].blue(), 0);
  // The two values are the places of the colours along the gradient, from its beginning at 0 to
  // its end at 1.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 1.0);
}

TEST_F(ColorFills, ACircleBoundaryBecomesAPolygonOfStraightEdges) {
  // The boundary is a bare arc and not a contour, so the writer must also cope with a curve that
  // has no segments.
  ASSERT_TRUE(write(fill(0x123456, 0x123456, {new GkArc(GkCartPoint(0, 0), 5)})));
  const std::vector<OdDbEntityPtr> found = entities();
  ASSERT_EQ(found.size(), 1u);
  OdDbHatchPtr hatch = OdDbHatch::cast(found[0]);
  ASSERT_TRUE(hatch);
  ASSERT_EQ(hatch->numLoops(), 1);
  OdArray<QVGeCurve2d*> edges;
  hatch->getLoopAt(0, edges);
  // The exact number of edges is left open; more than eight shows that the circle was really
  // divided.
  EXPECT_GT(edges.size(), 8u);
  for (QVGeCurve2d* edge : edges)
    EXPECT_TRUE(dynamic_cast<QVGeLineSeg2d*>(edge));
}

// What a view's breaks leave nothing of is not shown: neither a hatch of
// nothing nor a wipeout is written, and nothing is said.
TEST_F(ColorFills, InABrokenViewThatLeavesNoCopyNothingIsWritten) {
  tvapi::IAPIObjectPtr solid = fill(0x123456, 0x123456, {square(0, 0, 4)});
  tvapi::IAPIObjectPtr background = fill(kBackground, kBackground, {square(10, 0, 4)});
  // Both fills are stored before the view is broken, so the break applies to objects that already
  // exist.
  tvhost::BreakView(view, 5, 6);
  qvtest::clearLoggedLines();
  // False here means that nothing was written, not that something went wrong, which is why the log
  // has to stay empty.
  EXPECT_FALSE(write(solid));
  EXPECT_FALSE(write(background));
  EXPECT_TRUE(entities().empty());
  EXPECT_TRUE(qvtest::loggedLines("export").empty()) << ::testing::PrintToString(qvtest::loggedLines("export"));
}

// A fill whose every boundary crosses itself is no fill the drawing can
// take: it is left out, as a hatch and as wipeouts, and said with the
// drawing's layer it would lie on and where it is; one with a boundary it
// can take keeps that one.
TEST_F(ColorFills, AFillOfNoBoundaryTheDrawingTakesIsLeftOutWithAWord) {
  // Two of the edges are the diagonals of a square of 4 and cross in its middle: for x = 10 they
  // meet at (12, 2).
  const auto bowTie = [](double x) { return polygon({{x, 0}, {x + 4, 4}, {x + 4, 0}, {x, 4}}); };
  const struct {
    const char* what;
    uint32_t color;
    std::vector<GkCurve*> boundaries;
    bool written;
  } cases[] = {
      {"crossing itself", 0x123456, {bowTie(0)}, false},
      {"crossing itself, in the background colour", kBackground, {bowTie(10)}, false},
      {"one boundary crossing itself beside one that does not", 0x123456, {bowTie(20), square(30, 0, 4)}, true},
  };
  // The boundaries were made with the table, and fill hands them on to a hatch, so a case can be
  // used just once.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tvapi::IAPIObjectPtr made = fill(c.color, c.color, c.boundaries);
    // The cases share one space, so the result is measured against the number of entities already
    // there.
    const std::size_t before = entities().size();
    qvtest::clearLoggedLines();
    EXPECT_EQ(write(made), c.written);
    const std::vector<OdDbEntityPtr> found = entities();
    if (!c.written) {
      EXPECT_EQ(found.size(), before);
      // The message gives the lower left corner of the fill's extent. It is asked from the host,
      // so the expected text follows the object as stored.
      const GkRect extent = LibCECoreFunc::GetObjGabaritRect(made);
      char said[256];
      std::snprintf(said, sizeof said,
                    "colour fill on layer \"0\" at (%g, %g): left out, its boundary is open or crosses itself",
                    extent.left, extent.bottom);
      EXPECT_TRUE(qvtest::logged("export", said)) << ::testing::PrintToString(qvtest::loggedLines("export"));
      continue;
    }
    ASSERT_EQ(found.size(), before + 1);
    OdDbHatchPtr hatch = OdDbHatch::cast(found.back());
    ASSERT_TRUE(hatch);
    // Two boundaries went in and one loop came out: the crossing one is dropped without a message,
    // as the fill itself is still drawn.
    EXPECT_EQ(hatch->numLoops(), 1);
    EXPECT_TRUE(qvtest::loggedLines("export").empty());
  }
}

TEST_F(ColorFills, BoundariesGoToTheSheetThroughTheViewUnlessTheItemIsInner) {
  // Doubling the scale sets view and sheet coordinates apart, so the two ways of writing give
  // different numbers.
  view->SetScale(2);
  view->Update();
  tvapi::IAPIObjectPtr object = fill(0x123456, 0x123456, {square(1, 1, 4)});
  for (bool inner : {false, true}) {
    ExpSampleItemColorFill writer(object, document.get(), document.get(), document.get(), document.get(), inner,
                                  ExpLACParam::olc_End, ExpColor(false));
    OdDbDatabasePtr db = drawing->db;
    ASSERT_TRUE(writer.WriteItem(db, space));
  }
  const std::vector<OdDbEntityPtr> found = entities();
  ASSERT_EQ(found.size(), 2u);
  // The corner (1, 1) becomes (2, 2) on the sheet at scale 2; the inner item leaves it at (1, 1).
  const double lowest[] = {2, 1};
  for (std::size_t i = 0; i < 2; ++i) {
    OdDbHatchPtr hatch = OdDbHatch::cast(found[i]);
    ASSERT_TRUE(hatch);
    OdArray<QVGeCurve2d*> edges;
    hatch->getLoopAt(0, edges);
    ASSERT_EQ(edges.size(), 4u);
    auto* first = dynamic_cast<QVGeLineSeg2d*>(edges[0]);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->startPoint().x, lowest[i], 1e-9) << i;
    EXPECT_NEAR(first->startPoint().y, lowest[i], 1e-9) << i;
  }
}

// ------------------------------------------------------------ wipeouts

TEST_F(ColorFills, ABackgroundFillWithoutHolesIsOneWipeoutInTheOuterBlock) {
  ASSERT_TRUE(write(fill(kBackground, kBackground, {square(0, 0, 4)})));
  const std::vector<OdDbEntityPtr> found = entities();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0]->isKindOf(OdDbWipeout::desc()));
  // A fill in one piece needs no block, so it takes no number either.
  EXPECT_EQ(counters::wipeout_coloring::value, 0u);
}

TEST_F(ColorFills, ABackgroundFillWithAHoleIsABlockOfTriangles) {
  // Here the first colour alone is the background, the reverse of the marked hatch above. The hole
  // runs from 3 to 7 within the square from 0 to 10.
  ASSERT_TRUE(write(fill(kBackground, 0, {square(0, 0, 10), square(3, 3, 4)})));
  const std::vector<OdDbEntityPtr> found = entities();
  ASSERT_EQ(found.size(), 1u);
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(found[0]);
  ASSERT_TRUE(reference);
  // The reference stands at the origin, so the triangles in the block keep the coordinates of the
  // fill.
  EXPECT_EQ(reference->position(), QVGePoint3d(0, 0, 0));
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().safeOpenObject());
  EXPECT_EQ(std::wstring(block->getName().c_str()), L"WIPEOUTCOLORING0");
  const std::vector<OdDbEntityPtr> triangles = entitiesOf(block);
  // A polygon with one hole and eight corners splits into 8 + 2 - 2 = 8 triangles; more are
  // accepted, as the way of dividing is not fixed.
  EXPECT_GE(triangles.size(), 8u);
  for (const OdDbEntityPtr& entity : triangles)
    EXPECT_TRUE(entity->isKindOf(OdDbWipeout::desc()));
  EXPECT_EQ(counters::wipeout_coloring::value, 1u);
}

TEST_F(ColorFills, CoincidingBoundariesCancelOut) {
  GkContour* reversed = square(0, 0, 4);
  // The second square covers the same area in the opposite direction. Nothing is left to cover, so
  // the write answers false and adds no entity.
  reversed->Inverse();
  EXPECT_FALSE(write(fill(kBackground, kBackground, {square(0, 0, 4), reversed})));
  EXPECT_TRUE(entities().empty());
}

TEST_F(ColorFills, AWipeoutNeedsFourPointsInAPlaneAndAnswersFalseWhenItGetsNone) {
  // The stored fill serves just to construct the writer; the points of the wipeouts are passed in
  // directly below.
  tvapi::IAPIObjectPtr object = fill(kBackground, kBackground, {square(0, 0, 4)});
  std::unique_ptr<ExpSampleItemColorFill> writer = item(object);
  OdDbDatabasePtr db = drawing->db;
  QVGePoint3dArray three;
  // Gives (0, 0), (1, 1) and back to (0, 0), which is one point short of the smallest closed
  // outline.
  for (double x : {0.0, 1.0, 0.0})
    three.push_back(QVGePoint3d(x, x, 0));
  EXPECT_FALSE(writer->CreateAndWriteWipeout(db, space, three));
  // Four points on one line span no plane.
  QVGePoint3dArray line;
  for (double x : {0.0, 1.0, 2.0, 0.0})
    line.push_back(QVGePoint3d(x, x, 0));
  EXPECT_FALSE(writer->CreateAndWriteWipeout(db, space, line));
  EXPECT_TRUE(entities().empty());
  // The outline repeats its first point at the end, so a triangle is four points, the fewest that
  // are accepted.
  QVGePoint3dArray triangle;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {0.0, 0.0}})
    triangle.push_back(QVGePoint3d(x, y, 0));
  EXPECT_TRUE(writer->CreateAndWriteWipeout(db, space, triangle));
  EXPECT_EQ(entities().size(), 1u);
}

TEST_F(ColorFills, TheFactoryMakesTheFillWriterTakingTheHatchKind) {
  tvapi::IAPIObjectPtr object = fill(0x123456, 0x123456, {square(0, 0, 4)});
  // The factory is asked for olc_End, yet the writer reports olc_Hatch as soon as it is made,
  // before anything is written.
  std::unique_ptr<ExpEntityItemBase> made(ExpSampleItemFactory::CreateInstance(
      object, document.get(), document.get(), document.get(), document.get(), false, ExpLACParam::olc_End,
      ExpColor(false), 1.0, OdDbMText::kTopLeft));
  auto* writer = dynamic_cast<ExpSampleItemColorFill*>(made.get());
  ASSERT_TRUE(writer);
  EXPECT_EQ(writer->GetObjType(), ExpLACParam::olc_Hatch);
}

TEST_F(ColorFills, TheDocumentWalkWritesAFillThroughItsPrimaryItem) {
  // The returned object is not used: the document has to find the fill in the view by itself.
  fill(0x123456, 0x123456, {square(0, 0, 4)});
  OdDbDatabasePtr db = drawing->db;
  document->WriteItem(db, space);
  const std::vector<OdDbEntityPtr> found = entities();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(OdDbHatch::cast(found[0]));
}

// ------------------------------------------------------------ outside check

TEST_F(ColorFills, EzdxfReadsHatchesGradientsMarksAndWipeouts) {
  QV_REQUIRE_EZDXF();
  MdGradientColouringData cylinder(6);
  cylinder.SetBegColor(0x0000FF);
  cylinder.SetEndColor(0x00FF00);
  // Five fills follow, one for each way of writing. The order counts, as the expected lines are
  // compared in the order of the model space.
  ASSERT_TRUE(write(fill(0x123456, 0x123456, {square(0, 0, 4)})));
  ASSERT_TRUE(write(fill(0x123456, 0x123456, {square(10, 0, 4)}, &cylinder)));
  ASSERT_TRUE(write(fill(kBackground, kBackground, {square(20, 0, 4)})));
  ASSERT_TRUE(write(fill(kBackground, kBackground, {square(30, 0, 10), square(33, 3, 4)})));
  // Switched off after the first four fills, so the last one alone becomes a marked hatch.
  params().SetExpBckgrColorFillingAsWipeout(false);
  ASSERT_TRUE(write(fill(kBackground, kBackground, {square(50, 0, 4)})));
  const fs::path out = path("fills.dxf");
  drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
  // The script prints one line per entity, with a dash where a hatch has no colour, gradient or
  // mark. For the block it checks that each wipeout has a path of four points, a triangle with its
  // first point repeated.
  const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace():
    if e.dxftype() == 'HATCH':
        g = e.gradient
        xd = ['TARVEN'] + [str(v) for _, v in e.get_xdata('TARVEN')] if e.has_xdata('TARVEN') else ['-']
        print('HATCH', e.dxf.solid_fill, e.dxf.pattern_name, '%06x' % (e.rgb[0] << 16 | e.rgb[1] << 8 | e.rgb[2]) if e.rgb else '-',
              g.name if g else '-', ' '.join(xd), len(e.paths))
    elif e.dxftype() == 'INSERT':
        inner = doc.blocks[e.dxf.name]
        print('INSERT', e.dxf.name, '%g %g' % (e.dxf.insert.x, e.dxf.insert.y),
              set(x.dxftype() for x in inner), all(len(x.boundary_path) == 4 for x in inner))
    else:
        print(e.dxftype(), len(e.boundary_path))
)";
  const std::vector<std::string> lines = qvtest::pythonOutput(script, qvtest::quote(out.string()));
  // The colour is printed red first, so 0x123456 reads 563412. The block is number 0 although a
  // wipeout was written before it, because that one had no hole and took no number.
  const std::vector<std::string> expected = {"errors 0",
                                             "HATCH 1 SOLID 563412 - - 1",
                                             "HATCH 1 SOLID - INVCYLINDER - 1",
                                             "WIPEOUT 8",
                                             "INSERT WIPEOUTCOLORING0 0 0 {'WIPEOUT'} True",
                                             "HATCH 1 SOLID aaaaaa - TARVEN BACKGROUND_COLOR 1"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
