// The writers of simple Tarven objects: the entities they make, with the
// colour, weight, line type and layer the curve style and settings give.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpPrimaryItemCurve.h"
#include "ExpItems/ExpPrimaryItemFactory.h"
#include "ExpItems/ExpSampleItemCircle.h"
#include "ExpItems/ExpSampleItemFactory.h"
#include "ExpItems/ExpSampleItemLine.h"
#include "ExpItems/ExpSampleItemPoint.h"
#include "ExpItems/ExpSampleItemPolyline.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbArc.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbEllipse.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbPoint.h>
#include <QV/Wrapper/OdDbXline.h>
#include <gmk/Math.h>
#include <tarven/GrSysSymbolsBank.h>
#include <tvhost/Host.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;

// ------------------------------------------------------------ rules as tables

TEST(SampleItemRules, LineWeightIsTheNearestDwgWeightATieGoingToTheHeavier) {
  // Widths are in hundredths of a millimetre. 51 lies 1 from 50 and 2 from 53, so it gives 50; 7
  // lies midway between 5 and 9, 113 midway between 106 and 120, and each takes the heavier.
  // Widths past the last weight stay at 211, while -1 gives -3 and is not raised to 0.
  const struct {
    int width;
    int weight;
  } cases[] = {{0, 0},     {2, 0},     {3, 5},     {7, 9},     {11, 13},   {50, 50},   {51, 50},
               {52, 53},   {56, 53},   {57, 60},   {112, 106}, {113, 120}, {205, 200}, {206, 211},
               {211, 211}, {212, 211}, {300, 211}, {-1, -3}};
  for (const auto& c : cases)
    EXPECT_EQ(ExpSampleItemCurve::NearestLineWeight(c.width), c.weight) << c.width;
}

TEST(SampleItemRules, ACurveStyleNumberGivesTheObjectKind) {
  using L = ExpLACParam;
  // Indexed by the style number itself, so the order of the entries matters: style 1 is a basic
  // line, 3 an axis line, 7 a basic line again. Tests further down that pass a bare style number
  // lean on these rows.
  const L::ObjLAC kinds[] = {L::olc_OtherLine, L::olc_BasicLines, L::olc_ThinLine,   L::olc_AxisLine,
                             L::olc_ThinLine,  L::olc_OtherLine,  L::olc_AuilarLine, L::olc_BasicLines,
                             L::olc_ThinLine,  L::olc_BasicLines, L::olc_BasicLines, L::olc_ThinLine,
                             L::olc_OtherLine};
  // The bound 12 is the last index of the 13 entries above; a style added to the table needs the
  // bound moved with it, or it is not looked at.
  for (int n = 0; n <= 12; ++n)
    EXPECT_EQ(ExpSampleItemCurve::KindOfCurveStyle(n), kinds[n]) << n;
}

TEST(SampleItemRules, ArrowKindsMapToTheArrowBlocks) {
  using S = IStyleContainer;
  // Each row holds the block for an arrow inside the extension lines and the one for an arrow
  // outside. Kinds that look alike from both sides repeat the block; the half arrow, the 90 degree
  // triangle and the bare value 15 give the plain inside arrow on either side.
  const struct {
    tvapi::tvArrowEnum type;
    S::dim_arrow_t inside, outside;
  } cases[] = {{tvapi::tvWithoutArrow, S::none, S::none},
               {tvapi::tvPoint, S::auxdot, S::auxdot},
               {tvapi::tvArrow, S::inside, S::outside},
               {tvapi::tvUpHalfArrow, S::inside, S::inside},
               {tvapi::tvNotch, S::ticktail, S::ticktail},
               // The block of terminator 128, inside the arrow table.
               {tvapi::tvLeftNotch, S::dimNotchTailLeft, S::dimNotchTailLeft},
               {tvapi::tvRightAngle, S::rightangle_inside, S::rightangle_outside},
               {tvapi::tvClosedArrow, S::closed_inside, S::closed_outside},
               {tvapi::tvOpenArrow, S::open_inside, S::open_outside},
               {tvapi::tvDot, S::dot, S::dot},
               {tvapi::tvSmallDot, S::smalldot, S::smalldot},
               {tvapi::tvTriangle90, S::inside, S::inside},
               {tvapi::tvArrowEnum(15), S::inside, S::inside}};
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertArrowType(tvapi::tvDimArrowInside, c.type), c.inside) << c.type;
    // The automatic position counts as inside: when the kind is converted nothing yet says on
    // which side the arrow will stand.
    EXPECT_EQ(ConvertArrowType(tvapi::tvDimArrowAuto, c.type), c.inside) << c.type;
    EXPECT_EQ(ConvertArrowType(tvapi::tvDimArrowOutside, c.type), c.outside) << c.type;
  }
  // Pins the number as well as the name. The rows above compare enumerators, so they would still
  // pass if one inserted earlier in the enumeration shifted this value.
  EXPECT_EQ(S::dimNotchTailLeft, 13);
}

TEST(SampleItemRules, ArcAnglesFollowTheDirectionAndAClosedArcIsAlmostAFullTurn) {
  // The angles go in as degrees and come out as radians; this factor converts the expected values.
  const double d = Math::DEGRAD;
  // The result is always told as a counterclockwise arc, so a clockwise one has its ends swapped:
  // 350 to 10 clockwise comes back as 10 to 350. Equal angles would leave an arc of no length, so
  // the end is set Math::region short of the start, which reads as almost a full turn, whichever
  // the direction.
  const struct {
    double a1, a2;
    bool clockwise;
    double start, end;
  } cases[] = {{350, 10, false, 350 * d, 10 * d},
               {350, 10, true, 10 * d, 350 * d},
               {30, 30, false, 30 * d, 30 * d - Math::region},
               {30, 30, true, 30 * d, 30 * d - Math::region},
               // 360 is 0 for the full-turn test only.
               {360, 0, false, 0, -double(Math::region)},
               {0, 90, false, 0, 90 * d}};
  for (const auto& c : cases) {
    const auto [start, end] = ExpSampleItemArc::Angles(c.a1, c.a2, c.clockwise);
    EXPECT_NEAR(start, c.start, 1e-12) << c.a1 << " " << c.a2 << " " << c.clockwise;
    EXPECT_NEAR(end, c.end, 1e-12) << c.a1 << " " << c.a2 << " " << c.clockwise;
  }
}

// ------------------------------------------------------------ written entities

class SampleItems : public ExportCoreTest {
 protected:
  // The base fixture is set up first, since the document is made through it. The view and the
  // container are two interfaces of one object: what a test adds through the container is what
  // line() and BreakView() find in the view.
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    container = tvapi::IDrawingContainerPtr(view);
  }
  // Writes the document into a new drawing; the entities of its model space.
  std::vector<OdDbEntityPtr> write() {
    // The exporter was built on the database of the drawing, so it goes first and the drawing
    // after it. Both are members, so that the entities returned keep their database until the next
    // write(); callers that write twice hold each result in a scope of its own.
    doc.reset();
    drawing.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    // The document walks all of its views into this one model space, so a test sees whatever it
    // has added so far, and not only the object it added last.
    doc->WriteItem(drawing->db, space);
    std::vector<OdDbEntityPtr> found;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }
  // Style 1 is a basic line by the style table above. A test that is after a colour, a width or
  // another kind passes a style number of its own.
  tvapi::ICirclePtr circle(double x, double y, double r, int style = 1) {
    tvapi::ICirclePtr made = container->GetCircles()->Add();
    made->SetXc(x);
    made->SetYc(y);
    made->SetRadius(r);
    made->SetStyle(style);
    made->Update();
    return made;
  }
  // The centre and the half axes are fixed, as only the parameters matter to the callers. They are
  // radians, unlike the degrees that circular arcs take, and `direction` true runs from t1 to t2.
  tvapi::IEllipseArcPtr ellipseArc(double t1, double t2, bool direction) {
    tvapi::IEllipseArcPtr made = container->GetEllipseArcs()->Add();
    made->SetXc(1);
    made->SetYc(2);
    made->SetA(10);
    made->SetB(5);
    made->SetT1(t1);
    made->SetT2(t2);
    made->SetDirection(direction);
    made->Update();
    return made;
  }
  // A user curve style of that colour and width; its number.
  int userStyle(uint32_t color, double width) {
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    tvapi::ICurveStylePtr style = LibFunc::AddUserCurveStyle();
    // The check is followed by a plain return because ASSERT_TRUE returns void and cannot stand in
    // a function that gives a number.
    EXPECT_TRUE(style);
    if (!style)
      return 0;
    // The name is made from the width alone, so two styles of one width share it; callers tell
    // styles apart by the number returned.
    style->SetName(L"Style " + std::to_wstring(width));
    // The colour has red in its lowest byte: 0x0000FF is pure red, and 0x00336699 is red 0x99,
    // green 0x66 and blue 0x33.
    style->SetColor(color);
    style->SetWidth(width);
    style->Update();
    return style->GetNumber();
  }

  // The order of these members matters. They are destroyed from the last to the first, so the
  // exporter goes before the drawing and the settings it was given. The exporter also sees
  // settings changed after it was built, which some tests use to flip an option on a living
  // document.
  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
};

// The entities are told apart by position alone: line, circle, arc and ellipse are added in that
// order and read back as 0 to 3. Reordering the additions means renumbering the checks.
TEST_F(SampleItems, EachCurveKindBecomesItsEntityInOrderOnItsLayerWithItsLineType) {
  line(view, 0, 0, 10, 5);
  circle(3, 4, 2);
  tvapi::IArcPtr arc = container->GetArcs()->Add();
  arc->SetXc(1);
  arc->SetYc(1);
  arc->SetRadius(5);
  arc->SetAngle1(0);
  arc->SetAngle2(90);
  arc->SetStyle(3);
  arc->Update();
  tvapi::IEllipsePtr ellipse = container->GetEllipses()->Add();
  ellipse->SetXc(7);
  ellipse->SetYc(8);
  ellipse->SetA(5);
  ellipse->SetB(10);
  ellipse->SetAngle(0);
  ellipse->Update();
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 4u);

  OdDbLinePtr written = OdDbLine::cast(entities[0].get());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->startPoint(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(written->endPoint(), QVGePoint3d(10, 5, 0));
  // rfind with position 0 can match only at the start, so this is a test for the prefix; the rest
  // of the name is left open.
  EXPECT_EQ(std::wstring(written->linetype().c_str()).rfind(L"T5LT", 0), 0u) << written->linetype().c_str();

  OdDbCirclePtr round = OdDbCircle::cast(entities[1].get());
  ASSERT_TRUE(round);
  EXPECT_EQ(round->center(), QVGePoint3d(3, 4, 0));
  EXPECT_DOUBLE_EQ(round->radius(), 2);

  OdDbArcPtr bow = OdDbArc::cast(entities[2].get());
  ASSERT_TRUE(bow);
  EXPECT_DOUBLE_EQ(bow->radius(), 5);
  double end = 0;
  bow->getEndParam(end);
  // 90 degrees in the source is pi/2 in the entity, which counts in radians.
  EXPECT_NEAR(end, Math::PI / 2, 1e-12);
  // The axial style has a line type of its own.
  EXPECT_NE(std::wstring(bow->linetype().c_str()), std::wstring(written->linetype().c_str()));

  // B > A: the major axis is B, turned by 90 degrees.
  OdDbEllipsePtr oval = OdDbEllipse::cast(entities[3].get());
  ASSERT_TRUE(oval);
  EXPECT_NEAR(oval->majorAxis().x, 0, 1e-9);
  EXPECT_NEAR(oval->majorAxis().y, 10, 1e-9);
  // The ratio is the shorter half axis over the longer, 5 / 10. Had A stayed the major axis, the
  // ratio would be 2, which an ellipse entity does not take.
  EXPECT_DOUBLE_EQ(oval->radiusRatio(), 0.5);

  // All on the layer of the view's layer 0.
  for (const OdDbEntityPtr& entity : entities)
    EXPECT_EQ(std::wstring(entity->layer().c_str()), std::wstring(entities[0]->layer().c_str()));
}

TEST_F(SampleItems, AnEllipseWithoutASecondAxisKeepsTheSmallestRatio) {
  tvapi::IEllipsePtr ellipse = container->GetEllipses()->Add();
  ellipse->SetA(4);
  ellipse->SetB(0);
  ellipse->SetAngle(30);
  ellipse->Update();
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  OdDbEllipsePtr oval = OdDbEllipse::cast(entities[0].get());
  ASSERT_TRUE(oval);
  // B / A is 0 / 4, and a ratio of 0 is no ellipse to the drawing, so it is raised to 1e-6. The
  // major axis is untouched: length 4 at 30 degrees, so x is 4 * cos 30, about 3.46.
  EXPECT_DOUBLE_EQ(oval->radiusRatio(), 1e-6);
  EXPECT_NEAR(oval->majorAxis().x, 4 * std::cos(30 * Math::DEGRAD), 1e-9);
}

TEST_F(SampleItems, EllipticalArcsKeepTheirParametersAndAFullTurnIsTheWholeEllipse) {
  // With direction false the ends change places, so 0.5 to 2.0 is expected as 2.0 to 0.5. `start`
  // and `end` mean nothing in the row that writes no entity.
  const struct {
    double t1, t2;
    bool direction;
    bool written;
    double start, end;
  } cases[] = {{0.5, 2.0, true, true, 0.5, 2.0},
               {0.5, 2.0, false, true, 2.0, 0.5},
               // Equal: no curve.
               {1.0, 1.0, true, false, 0, 0},
               // A whole turn apart: the closed ellipse.
               {0.0, 2 * Math::PI, true, true, 0, 2 * Math::PI}};
  for (const auto& c : cases) {
    tvapi::IEllipseArcPtr arc = ellipseArc(c.t1, c.t2, c.direction);
    const std::vector<OdDbEntityPtr> entities = write();
    ASSERT_EQ(entities.size(), c.written ? 1u : 0u) << c.t1 << " " << c.t2;
    if (c.written) {
      OdDbEllipsePtr oval = OdDbEllipse::cast(entities[0].get());
      ASSERT_TRUE(oval);
      // Starting from -1, which no row expects, a parameter the entity fails to give shows up as a
      // wrong value.
      double start = -1, end = -1;
      oval->getStartParam(start);
      oval->getEndParam(end);
      EXPECT_NEAR(start, c.start, 1e-9) << c.t1 << " " << c.t2;
      // The engine keeps the end past the start, a turn on where needed.
      EXPECT_NEAR(std::remainder(end - c.end, 2 * Math::PI), 0, 1e-9) << c.t1 << " " << c.t2;
      // For the reversed row the end is not 0.5 but 0.5 + 2 pi, about 6.78, past the start at 2.0.
      // The remainder above accepts that, and this line makes sure the turn was added.
      EXPECT_GT(end, start);
      // Only the row a whole turn apart, 6.28, passes this test; the others span 1.5. It needs a
      // check of its own because the remainder cannot tell a span of nothing from one of a whole
      // turn.
      if (c.t2 - c.t1 > 6) {
        EXPECT_NEAR(end - start, 2 * Math::PI, 1e-9);
      }
    }
    // The source arc is removed after each pass, since write() exports the whole view: left in
    // place, it would be counted with the arc of the next row.
    LibFunc::DeleteObj(tvapi::IAPIObjectPtr(arc));
  }
}

TEST_F(SampleItems, ColourComesFromTheStyleBlackIsForegroundAndByLayerWhenAsked) {
  // Both styles have the same width, so only the colour can make the two circles differ.
  const int red = userStyle(0x0000FF, 0.5);
  const int black = userStyle(0x000000, 0.5);
  circle(0, 0, 1, red);
  circle(0, 0, 2, black);
  {
    // The braces end the life of these entities before the next write() drops the drawing they
    // live in.
    const std::vector<OdDbEntityPtr> entities = write();
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0]->color().colorMethod(), QVCmEntityColor::kByColor);
    EXPECT_EQ(entities[0]->color().red(), 0xFF);
    EXPECT_EQ(entities[0]->color().blue(), 0);
    // The foreground colour, which the engine files as index 7.
    EXPECT_NE(entities[1]->color().colorMethod(), QVCmEntityColor::kByColor);
    EXPECT_EQ(entities[1]->color().colorIndex(), 7);
  }
  // The objects are left as they are; the next write() builds a new exporter, and both the red and
  // the black circle lose their own colour to the layer's.
  settings.GetSettingsDXFDWG().SetColorByLayer(true);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_TRUE(entities[0]->color().isByLayer());
  EXPECT_TRUE(entities[1]->color().isByLayer());
}

TEST_F(SampleItems, AForcedColourWinsOverTheStyleAndByBlockOverByLayer) {
  const int red = userStyle(0x0000FF, 0.5);
  tvapi::ICirclePtr round = circle(0, 0, 1, red);
  settings.GetSettingsDXFDWG().SetColorByLayer(true);
  // Here the writer is built by hand rather than through write(), as the forced colour is an
  // argument of its constructor. The drawing is declared before the document that writes into it,
  // so it outlives the document.
  NewDrawing target;
  ExpDocument document(L"", settings, target.db);
  // The one document fills four roles, each its own argument; the first supplies the styles and
  // the second the layers. ExpColor(true) asks for ByBlock, a number forces that colour, and
  // ExpColor(false) elsewhere in these tests forces none.
  ExpSampleItemCircle byBlock(tvapi::IAPIObjectPtr(round), &document, &document, &document, &document, false,
                              ExpLACParam::olc_End, ExpColor(true));
  OdDbEntityPtr entity(OdDbCircle::createObject().get());
  // The style is red and colour by layer is on, so three sources compete here; the last argument
  // lets the forced one win.
  EXPECT_TRUE(byBlock.SetEntityColor(entity, red, true));
  EXPECT_EQ(entity->color().colorMethod(), QVCmEntityColor::kByBlock);

  // By layer is switched off, so what follows compares the forced green with the red of the style
  // alone.
  settings.GetSettingsDXFDWG().SetColorByLayer(false);
  ExpSampleItemCircle green(tvapi::IAPIObjectPtr(round), &document, &document, &document, &document, false,
                            ExpLACParam::olc_End, ExpColor(0x00FF00));
  EXPECT_TRUE(green.SetEntityColor(entity, red, true));
  EXPECT_EQ(entity->color().green(), 0xFF);
  EXPECT_EQ(entity->color().red(), 0);
  // Not asked to use it: the style's colour.
  EXPECT_TRUE(green.SetEntityColor(entity, red, false));
  EXPECT_EQ(entity->color().red(), 0xFF);
  // The drawing takes the entity and frees it with itself.
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(target.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  EXPECT_TRUE(space->appendOdDbEntity(entity.get()).isValid());
}

TEST_F(SampleItems, LineWeightIsWrittenOnlyWhenAskedFromTheStylesTruncatedWidth) {
  // The width in millimetres is multiplied by 100 and cut, not rounded, before the nearest weight
  // is sought. 0.515 becomes 51 and so 50, where rounding to 52 would give 53. 0.57 * 100 is
  // 56.99... in a double, so it becomes 56 and 53, though 57 would give 60; 1.13 likewise becomes
  // 112 and 106.
  const struct {
    double width;
    int weight;
  } cases[] = {{0.5, 50}, {0.515, 50}, {0.52, 53}, {0.57, 53}, {0.07, 9}, {1.13, 106}, {2.115, 211}, {3.0, 211}};
  // Thicker curves stay circles only when lines are not asked as polylines.
  struct Polylines {
    // The flag is static and shared by all writers, so it is turned off by an object whose
    // destructor turns it on again, even when a failed ASSERT leaves the test early.
    Polylines() { ExpBaseFactory::bExpAsPolyline = false; }
    ~Polylines() { ExpBaseFactory::bExpAsPolyline = true; }
  } asCurves;
  for (const auto& c : cases)
    circle(0, 0, 1, userStyle(0, c.width));
  settings.GetSettingsDXFDWG().SetExportLineWeight(false);
  {
    const std::vector<OdDbEntityPtr> entities = write();
    // One circle must come out for each row, since the loops pair entity i with row i.
    ASSERT_EQ(entities.size(), std::size(cases));
    for (const OdDbEntityPtr& entity : entities)
      EXPECT_EQ(int(entity->lineWeight()), int(OdDb::kLnWtByLayer));
  }
  settings.GetSettingsDXFDWG().SetExportLineWeight(true);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(int(entities[i]->lineWeight()), cases[i].weight) << cases[i].width;
}

TEST_F(SampleItems, TheKindComesFromTheStyleUnlessTheCreatorGaveOne) {
  // Style 7 stands for a basic line in the style table, which is the answer expected when the
  // creator gives no kind.
  tvapi::ICirclePtr round = circle(0, 0, 1, 7);
  NewDrawing target;
  ExpDocument document(L"", settings, target.db);
  // Left null on purpose: BeginWrite settles the kind from the style before anything is put into a
  // space.
  OdDbBlockTableRecordPtr space;
  ExpSampleItemCircle open(tvapi::IAPIObjectPtr(round), &document, &document, &document, &document, false,
                           ExpLACParam::olc_End, ExpColor(false));
  // olc_End stands for "no kind given", so the style decides. The second item is given olc_Point
  // and keeps it, although its circle has the same style.
  EXPECT_TRUE(open.BeginWrite(target.db, space));
  EXPECT_EQ(open.GetObjType(), ExpLACParam::olc_BasicLines);
  ExpSampleItemCircle given(tvapi::IAPIObjectPtr(round), &document, &document, &document, &document, false,
                            ExpLACParam::olc_Point, ExpColor(false));
  EXPECT_TRUE(given.BeginWrite(target.db, space));
  EXPECT_EQ(given.GetObjType(), ExpLACParam::olc_Point);
}

TEST_F(SampleItems, ABrokenViewMovesWhatLiesPastTheBreak) {
  line(view, 5, 0, 10, 0);
  circle(6, 1, 2);
  // The strip from x = 2 to x = 4 is taken out and what lies to its right closes up by 2: the line
  // from 5 to 10 is written from 3 to 8, and the circle's centre goes from 6 to 4. Heights do not
  // change.
  tvhost::BreakView(view, 2, 4);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 2u);
  OdDbLinePtr written = OdDbLine::cast(entities[0].get());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->startPoint(), QVGePoint3d(3, 0, 0));
  EXPECT_EQ(written->endPoint(), QVGePoint3d(8, 0, 0));
  OdDbCirclePtr round = OdDbCircle::cast(entities[1].get());
  ASSERT_TRUE(round);
  EXPECT_EQ(round->center(), QVGePoint3d(4, 1, 0));
}

TEST_F(SampleItems, ACurveWhollyInABreakIsNotWritten) {
  // The line runs from x = 2.5 to 3.5, inside the break from 2 to 4 at both ends. The circle
  // reaches down to x = 4, just the edge of the break, and is still written.
  line(view, 2.5, 0, 3.5, 1);
  circle(6, 1, 2);
  tvhost::BreakView(view, 2, 4);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_TRUE(OdDbCircle::cast(entities[0].get()));
}

TEST_F(SampleItems, AnEndlessLineIsAnXlineAlongItsAngleWithoutLineTypeOrWeight) {
  // Weights are asked for, so the ByLayer weight found below comes from the kind of entity and not
  // from the setting.
  settings.GetSettingsDXFDWG().SetExportLineWeight(true);
  const double angles[] = {30, 210, 90};
  for (double angle : angles) {
    tvapi::ILinePtr line = container->GetLines()->Add();
    line->SetX(1);
    line->SetY(2);
    line->SetAngle(angle);
    // Style 3 gives an arc a line type of its own in an earlier test; here it must leave no trace.
    line->SetStyle(3);
    line->Update();
  }
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 3u);
  std::vector<OdDbXlinePtr> xlines;
  for (const OdDbEntityPtr& entity : entities) {
    xlines.push_back(OdDbXline::cast(entity.get()));
    ASSERT_TRUE(xlines.back());
    EXPECT_EQ(xlines.back()->basePoint(), QVGePoint3d(1, 2, 0));
    EXPECT_EQ(int(entity->lineWeight()), int(OdDb::kLnWtByLayer));
    EXPECT_EQ(std::wstring(entity->linetype().c_str()), L"ByLayer");
  }
  // 30 and 210 degrees are one line.
  EXPECT_NEAR(xlines[0]->unitDir().x, std::cos(30 * Math::DEGRAD), 1e-12);
  EXPECT_NEAR(xlines[0]->unitDir().y, std::sin(30 * Math::DEGRAD), 1e-12);
  // The direction at 210 degrees would be (-0.87, -0.5), yet it is written as (0.87, 0.5), the
  // same as at 30: an endless line has no sense of direction, so opposite angles are brought to
  // one.
  EXPECT_NEAR(xlines[1]->unitDir().x, xlines[0]->unitDir().x, 1e-12);
  EXPECT_NEAR(xlines[1]->unitDir().y, xlines[0]->unitDir().y, 1e-12);
  // Only the size is compared, as up and down are the same vertical line and either may be
  // written.
  EXPECT_NEAR(std::fabs(xlines[2]->unitDir().y), 1, 1e-12);
  EXPECT_NEAR(xlines[2]->unitDir().x, 0, 1e-12);
}

TEST_F(SampleItems, WithoutALineTypeOrALayerNothingIsWritten) {
  tvapi::ICirclePtr round = circle(0, 0, 1);
  NewDrawing target;
  ExpDocument document(L"", settings, target.db);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(target.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  // The first document argument, the source of line types, is null here; in the second item it is
  // the next one, the source of layers. The other roles are filled, so each refusal has a single
  // cause.
  ExpSampleItemCircle noStyles(tvapi::IAPIObjectPtr(round), nullptr, &document, &document, &document, false,
                               ExpLACParam::olc_End, ExpColor(false));
  EXPECT_FALSE(noStyles.WriteItem(target.db, space));
  ExpSampleItemCircle noLayers(tvapi::IAPIObjectPtr(round), &document, nullptr, &document, &document, false,
                               ExpLACParam::olc_End, ExpColor(false));
  EXPECT_FALSE(noLayers.WriteItem(target.db, space));
  // An iterator that is done at once means an empty space: neither refused circle left a half-made
  // entity behind.
  EXPECT_TRUE(space->newIterator()->done());
}

// ------------------------------------------------------------ factories

TEST_F(SampleItems, ThePrimaryFactoryGivesKindsAndDecompositionByObjectType) {
  tvapi::ILineSegmentPtr segment = line(view, 0, 0, 1, 1);
  tvapi::IPointPtr point = container->GetPoints()->Add();
  point->Update();
  tvapi::IColouringPtr fill = container->GetColourings()->Add();
  // `given` is the kind the caller passes, olc_End for none. A point or a fill then gets the kind
  // of its object type, while a segment keeps olc_End, as its type alone does not settle the kind.
  // A kind that was passed wins: a point given olc_Text stays text.
  const struct {
    tvapi::IAPIObjectPtr object;
    ExpLACParam::ObjLAC given, kind;
    bool forced;
  } cases[] = {{tvapi::IAPIObjectPtr(segment), ExpLACParam::olc_End, ExpLACParam::olc_End, false},
               {tvapi::IAPIObjectPtr(point), ExpLACParam::olc_End, ExpLACParam::olc_Point, false},
               {tvapi::IAPIObjectPtr(point), ExpLACParam::olc_Text, ExpLACParam::olc_Text, false},
               {tvapi::IAPIObjectPtr(fill), ExpLACParam::olc_End, ExpLACParam::olc_Hatch, false}};
  for (const auto& c : cases) {
    // The factory returns a bare pointer that the caller owns. The null collaborators will do, as
    // nothing is written here.
    std::unique_ptr<ExpEntityItemBase> item(
        ExpPrimaryItemFactory::CreateInstance(c.object, nullptr, nullptr, nullptr, nullptr, c.given));
    auto* curve = dynamic_cast<ExpPrimaryItemCurve*>(item.get());
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->GetObjType(), c.kind) << int(c.given);
    EXPECT_EQ(curve->GetForceDecompose(), c.forced) << int(c.given);
  }
  // No object gives no item, so callers must be ready for null.
  EXPECT_EQ(ExpPrimaryItemFactory::CreateInstance(nullptr, nullptr, nullptr, nullptr, nullptr, ExpLACParam::olc_End),
            nullptr);
}

TEST_F(SampleItems, TheSampleFactoryMakesTheWriterOfEachCurveKindAndNoneForOthers) {
  // The checks below go by the position in this array. The macro object at 5 is the one kind here
  // that has no simple writer.
  tvapi::IAPIObjectPtr objects[] = {
      tvapi::IAPIObjectPtr(line(view, 0, 0, 1, 1)), tvapi::IAPIObjectPtr(circle(0, 0, 1)),
      tvapi::IAPIObjectPtr(container->GetArcs()->Add()), tvapi::IAPIObjectPtr(container->GetEllipses()->Add()),
      tvapi::IAPIObjectPtr(container->GetEllipseArcs()->Add()),
      tvapi::IAPIObjectPtr(container->GetMacroObjects()->Add(false)),
      tvapi::IAPIObjectPtr(container->GetPoints()->Add())};
  // Each object is offered the same kind, olc_Point. That is what makes the ellipse telling: it
  // drops the kind and reports olc_End, while the circle reports what it was given.
  auto make = [&](const tvapi::IAPIObjectPtr& object) {
    return std::unique_ptr<ExpEntityItemBase>(ExpSampleItemFactory::CreateInstance(
        object, nullptr, nullptr, nullptr, nullptr, false, ExpLACParam::olc_Point, ExpColor(false), 1.0,
        OdDbMText::kTopLeft));
  };
  EXPECT_TRUE(dynamic_cast<ExpSampleItemLineSeg*>(make(objects[0]).get()));
  EXPECT_TRUE(dynamic_cast<ExpSampleItemCircle*>(make(objects[1]).get()));
  EXPECT_TRUE(dynamic_cast<ExpSampleItemArc*>(make(objects[2]).get()));
  // Ellipses decide their kind themselves.
  auto ellipse = make(objects[3]);
  ASSERT_TRUE(dynamic_cast<ExpSampleItemEllipse*>(ellipse.get()));
  EXPECT_EQ(dynamic_cast<ExpSampleItemEllipse*>(ellipse.get())->GetObjType(), ExpLACParam::olc_End);
  EXPECT_TRUE(dynamic_cast<ExpSampleItemEllipseArc*>(make(objects[4]).get()));
  EXPECT_FALSE(make(objects[5]));
  // Points are always of the point kind.
  auto point = make(objects[6]);
  ASSERT_TRUE(dynamic_cast<ExpSampleItemPoint*>(point.get()));
  EXPECT_EQ(dynamic_cast<ExpSampleItemPoint*>(point.get())->GetObjType(), ExpLACParam::olc_Point);
  EXPECT_FALSE(make(nullptr));
  // The circle keeps the caller's kind.
  auto round = make(objects[1]);
  EXPECT_EQ(dynamic_cast<ExpSampleItemCircle*>(round.get())->GetObjType(), ExpLACParam::olc_Point);
}

// ------------------------------------------------------------------- points

class SamplePoints : public SampleItems {
 protected:
  void SetUp() override {
    SampleItems::SetUp();
    // Blocks of points are named U and a running number from this global counter. It is set back
    // for each test so that the first block is U0; write() does not reset it, so a second write in
    // one test goes on counting.
    counters::macro::value = 0;
    // The symbol bank is shared by the whole process, so TearDown sets this pen back to 0. The
    // three bytes differ, so that red and blue changing places would be noticed.
    GetGrSysSymbolsBank().GetSymbol(tvapi::tvPlusPoint)->SetPenColor(0x00336699);
  }
  void TearDown() override {
    GetGrSysSymbolsBank().GetSymbol(tvapi::tvPlusPoint)->SetPenColor(0);
    SampleItems::TearDown();
  }
  tvapi::IPointPtr point(double x, double y, tvapi::tvAnnotationSymbolEnum style) {
    tvapi::IPointPtr made = container->GetPoints()->Add();
    made->SetX(x);
    made->SetY(y);
    made->SetStyle(style);
    made->Update();
    return made;
  }
  // The entities of the drawing's block of that name; none without one.
  std::vector<OdDbEntityPtr> blockEntities(const wchar_t* name) {
    // An empty result means either no such block or a block without entities; a test that needs to
    // know which looks at the block references too. It reads the drawing of the last write(), so
    // one must have been made.
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTablePtr table = OdDbBlockTable::cast(drawing->db->getBlockTableId().safeOpenObject());
    const OdDbObjectId id = table ? table->getAt(OdString(name)) : OdDbObjectId();
    if (!id.isValid())
      return found;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.safeOpenObject());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }
};

TEST_F(SamplePoints, APointIsAPointEntityInItsSymbolsColourUnlessByLayerAndStyleZeroIsNone) {
  struct Case {
    bool colorByLayer;
    bool rgb;
  } cases[] = {{false, true}, {true, false}};
  point(1, 2, tvapi::tvUnknownSymbol);
  point(3, 4, tvapi::tvPlusPoint);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colorByLayer);
    settings.GetSettingsDXFDWG().SetColorByLayer(c.colorByLayer);
    const std::vector<OdDbEntityPtr> entities = write();
    // Two points are in the view and one is written: the point with the unknown symbol, style 0,
    // leaves nothing when points are not exported as blocks.
    ASSERT_EQ(entities.size(), 1u);
    OdDbPointPtr written = OdDbPoint::cast(entities[0].get());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->position(), QVGePoint3d(3, 4, 0));
    if (c.rgb) {
      EXPECT_EQ(written->color().colorMethod(), QVCmEntityColor::kByColor);
      EXPECT_EQ(written->color().red(), 0x99);
      EXPECT_EQ(written->color().green(), 0x66);
      EXPECT_EQ(written->color().blue(), 0x33);
    } else {
      EXPECT_EQ(written->color().colorMethod(), QVCmEntityColor::kByLayer);
    }
    // Without the macro option no block is made at all, not even for the point that is left out.
    EXPECT_TRUE(blockEntities(L"U0").empty());
  }
}

TEST_F(SamplePoints, ByMacroEachPointIsAnOwnBlockOfItsSymbolAroundTheOrigin) {
  settings.GetSettingsDXFDWG().SetExportPointsByMacro(true);
  point(1, 2, tvapi::tvUnknownSymbol);
  point(5, 6, tvapi::tvPlusPoint);
  point(7, 8, tvapi::tvAnnotationSymbolEnum(100));
  point(9, 9, tvapi::tvCirclePoint);
  const std::vector<OdDbEntityPtr> entities = write();
  // Style 100 gives nothing; style 0 an (empty) block of its own.
  ASSERT_EQ(entities.size(), 3u);
  // The skipped style 100 takes no number, so the names run on without a gap and the circle point,
  // fourth in the source, is U2.
  const wchar_t* names[] = {L"U0", L"U1", L"U2"};
  const QVGePoint3d places[] = {QVGePoint3d(1, 2, 0), QVGePoint3d(5, 6, 0), QVGePoint3d(9, 9, 0)};
  for (int i = 0; i < 3; ++i) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities[i].get());
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->position(), places[i]);
    EXPECT_EQ(reference->scaleFactors(), QVGeScale3d(1, 1, 1));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().safeOpenObject());
    EXPECT_EQ(std::wstring(block->getName().c_str()), names[i]);
  }
  EXPECT_EQ(counters::macro::value, 3u);
  // U0 does exist, as the first reference above points to it; it is just empty, since style 0 has
  // no symbol to draw.
  EXPECT_TRUE(blockEntities(L"U0").empty());

  const std::vector<OdDbEntityPtr> plus = blockEntities(L"U1");
  ASSERT_EQ(plus.size(), 2u);
  OdDbLinePtr across = OdDbLine::cast(plus[0].get());
  ASSERT_TRUE(across);
  // The parts are drawn about the origin, from -1 to 1, and not about (5, 6): the place of the
  // point is carried by the reference alone. With both, the symbol would be moved twice.
  EXPECT_EQ(across->startPoint(), QVGePoint3d(-1, 0, 0));
  EXPECT_EQ(across->endPoint(), QVGePoint3d(1, 0, 0));
  // The symbol's pen wins over the parts' own style colour.
  for (const OdDbEntityPtr& part : plus) {
    EXPECT_EQ(part->color().colorMethod(), QVCmEntityColor::kByColor);
    EXPECT_EQ(part->color().red(), 0x99);
    EXPECT_EQ(part->color().blue(), 0x33);
  }

  // A circle symbol: two half arcs about the block's origin.
  const std::vector<OdDbEntityPtr> round = blockEntities(L"U2");
  ASSERT_EQ(round.size(), 2u);
  for (const OdDbEntityPtr& part : round) {
    OdDbArcPtr half = OdDbArc::cast(part.get());
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->center().x, 0, 1e-12);
    EXPECT_NEAR(half->center().y, 0, 1e-12);
    EXPECT_DOUBLE_EQ(half->radius(), 1);
  }
  // The symbol's geometry made for the blocks is gone again.
  EXPECT_EQ(container->GetLineSegments()->GetCount(), 0u);
  EXPECT_EQ(container->GetArcs()->GetCount(), 0u);
}

TEST_F(SamplePoints, ByMacroWithColourByLayerThePartsAreByLayer) {
  settings.GetSettingsDXFDWG().SetExportPointsByMacro(true);
  settings.GetSettingsDXFDWG().SetColorByLayer(true);
  point(5, 6, tvapi::tvXPoint);
  // The reference in model space is of no interest here, only the parts in its block, so the
  // result is dropped.
  write();
  const std::vector<OdDbEntityPtr> cross = blockEntities(L"U0");
  ASSERT_EQ(cross.size(), 2u);
  for (const OdDbEntityPtr& part : cross)
    EXPECT_EQ(part->color().colorMethod(), QVCmEntityColor::kByLayer);
}

// The block of a point lies where its POINT would: past a break both move.
TEST_F(SamplePoints, ABrokenViewMovesThePointAndItsBlockAlike) {
  point(6, 1, tvapi::tvPlusPoint);
  point(1, 1, tvapi::tvPlusPoint);
  // One point lies on each side of the break: the one at 6 moves by 2 to 4, the one at 1 stays.
  tvhost::BreakView(view, 2, 4);
  for (bool byMacro : {false, true}) {
    SCOPED_TRACE(byMacro);
    settings.GetSettingsDXFDWG().SetExportPointsByMacro(byMacro);
    const std::vector<OdDbEntityPtr> entities = write();
    ASSERT_EQ(entities.size(), 2u);
    // One list of places serves both forms, which is the point of the test: changing the setting
    // must not move anything.
    const QVGePoint3d places[] = {QVGePoint3d(4, 1, 0), QVGePoint3d(1, 1, 0)};
    for (int i = 0; i < 2; ++i) {
      if (byMacro) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entities[i].get());
        ASSERT_TRUE(reference);
        EXPECT_EQ(reference->position(), places[i]);
      } else {
        OdDbPointPtr written = OdDbPoint::cast(entities[i].get());
        ASSERT_TRUE(written);
        EXPECT_EQ(written->position(), places[i]);
      }
    }
  }
}

// ---------------------------------------------------------------- polylines

TEST(PolylineRules, TheBulgeOfAnArcVertex) {
  // The bulge is the tangent of a quarter of the sweep, negative when clockwise. 0 to 90 sweeps 90
  // degrees and gives tan 22.5, about 0.414; 350 to 10 passes through 0, sweeps 20 and gives tan
  // 5; a half circle gives tan 45 = 1.
  const struct {
    double a1, a2;
    bool clockwise;
    double bulge;
  } cases[] = {
      {0, 180, false, 1.0},
      {0, 180, true, -1.0},
      {0, 90, false, std::tan(Math::PI / 8)},
      {350, 10, false, std::tan(5 * Math::DEGRAD)},
      {90, 0, true, -std::tan(Math::PI / 8)},
      {10, 350, true, -std::tan(5 * Math::DEGRAD)},
      // Nearly a half circle is made exactly one.
      {0, 180.05, false, 1.0},
      {-90, 90, false, 1.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ExpSampleItemPolyline::Bulge(c.a1, c.a2, c.clockwise), c.bulge, 1e-12)
        << c.a1 << " " << c.a2 << " " << c.clockwise;
  // The loop above allows 1e-12, while this asks for equality: 180.05 degrees would give about
  // 1.0004, and it is replaced by 1 itself rather than brought close to it.
  EXPECT_EQ(ExpSampleItemPolyline::Bulge(0, 180.05, false), 1.0);
}

class PolylineVertices : public SampleItems {
 protected:
  // What is added to the view between openGroup() and Close() becomes part of the group, in the
  // order it was added. Objects made before or after stay out of it.
  tvapi::IDrawingGroupPtr openGroup() {
    tvapi::IDrawingGroupPtr group = tvapi::ITarvenDocument2DPtr(tdoc)->GetDrawingGroups()->Add(true, L"");
    // Open() is called inside the check, so the line does the work as well as testing it and
    // cannot be dropped as a mere check.
    EXPECT_TRUE(group && group->Open());
    return group;
  }
  void arc(double xc, double yc, double r, double a1, double a2, bool clockwise) {
    tvapi::IArcPtr made = container->GetArcs()->Add();
    made->SetXc(xc);
    made->SetYc(yc);
    made->SetRadius(r);
    made->SetAngle1(a1);
    made->SetAngle2(a2);
    // True means clockwise here and ends up as a negative bulge.
    made->SetDirection(clockwise);
    made->Update();
  }
  using Vertex = ExpSampleItemPolyline::Vertex;
  static std::vector<Vertex> verticesOf(const OdDbPolylinePtr& polyline) {
    std::vector<Vertex> found;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
      QVGePoint3d p;
      polyline->getPointAt(i, p);
      // A bulge belongs to the segment that starts at its vertex, so the arc's bulge sits on the
      // vertex where the arc begins.
      found.push_back({p.x, p.y, polyline->getBulgeAt(i)});
    }
    return found;
  }
  static void expectVertices(const std::vector<Vertex>& got, const std::vector<Vertex>& want) {
    // The sizes are settled first because the loop indexes both lists. The ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
      EXPECT_NEAR(got[i].bulge, want[i].bulge, 1e-12) << i;
    }
  }
};

TEST_F(PolylineVertices, FourSegmentsGiveFourVerticesClosedAndFiveOpen) {
  tvapi::IDrawingGroupPtr group = openGroup();
  line(view, 0, 0, 4, 0);
  line(view, 4, 0, 4, 3);
  // An ellipse among the parts leaves no vertex and shifts none.
  container->GetEllipses()->Add()->Update();
  line(view, 4, 3, 0, 3);
  line(view, 0, 3, 0, 0);
  group->Close();
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed);
    std::vector<Vertex> want = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
    // The last segment ends where the first began. A closed polyline draws back to its first
    // vertex by itself, so repeating that point would add a segment of no length; an open one
    // needs it to show the fourth side.
    if (!closed)
      want.push_back({0, 0, 0});
    expectVertices(ExpSampleItemPolyline::VerticesOf(group, closed), want);
  }
}

TEST_F(PolylineVertices, ArcsGiveBulgesAndAnOpenEndAtTheSecondAngle) {
  tvapi::IDrawingGroupPtr group = openGroup();
  line(view, -5, 0, 5, 0);
  arc(0, 0, 5, 0, 180, false);
  group->Close();
  // The line ends at (5, 0), where the half circle begins, so that vertex carries the bulge 1. The
  // last vertex is the arc's end at 180 degrees, (-5, 0), and its bulge is 0 because no segment
  // follows.
  expectVertices(ExpSampleItemPolyline::VerticesOf(group, false), {{-5, 0, 0}, {5, 0, 1}, {-5, 0, 0}});
}

// An arc of equal angles is a full turn: bulge 0 would make it a point.
TEST_F(PolylineVertices, AFullTurnArcIsTwoHalfArcs) {
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    tvapi::IDrawingGroupPtr group = openGroup();
    arc(1, 2, 3, 90, 90, clockwise);
    group->Close();
    for (bool closed : {true, false}) {
      // With centre (1, 2), radius 3 and both angles 90, the turn starts at the top, (1, 5), and
      // is halved at the opposite point, (1, -1). Each half has a bulge of 1 or -1 by direction;
      // the open form adds the start again to end the second half.
      const double b = clockwise ? -1 : 1;
      std::vector<Vertex> want = {{1, 5, b}, {1, -1, b}};
      if (!closed)
        want.push_back({1, 5, 0});
      expectVertices(ExpSampleItemPolyline::VerticesOf(group, closed), want);
    }
    group->Clear(true);
  }
}

TEST_F(PolylineVertices, ThePolylineWidthIsTheStylesWidthOnlyWhenLineWeightsAreAsked) {
  const int style = userStyle(0, 0.5);
  // The line only gives the writer an object to stand for; the width comes from the style number
  // passed to SetEntityLineweight below.
  tvapi::IAPIObjectPtr object(line(view, 0, 0, 1, 0));
  NewDrawing target;
  ExpDocument document(L"", settings, target.db);
  for (bool asked : {true, false}) {
    SCOPED_TRACE(asked);
    // The document is already built at this point; the writer still follows the setting as it is
    // changed here.
    settings.GetSettingsDXFDWG().SetExportLineWeight(asked);
    ExpSampleItemPolyline item(object, &document, &document, &document, &document, false, ExpLACParam::olc_End,
                               ExpColor(false));
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    // A second pointer to the same polyline: the writer takes a general entity, while the width is
    // read back through the polyline.
    OdDbEntityPtr entity(polyline.get());
    const OdDb::LineWeight before = entity->lineWeight();
    EXPECT_TRUE(item.SetEntityLineweight(entity, style));
    EXPECT_DOUBLE_EQ(polyline->getConstantWidth(), asked ? 0.5 : 0.0);
    // The thickness goes into the polyline's constant width, in drawing units and as the style has
    // it, 0.5. The line weight is left alone, so the thickness is not given twice.
    EXPECT_EQ(entity->lineWeight(), before);
    // The drawing takes the entity and frees it with itself.
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(target.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    EXPECT_TRUE(space->appendOdDbEntity(entity.get()).isValid());
  }
}

// The writer's own part, given a decomposition made here.
class GroupWriter : public ExpSampleItemPolyline {
 public:
  using ExpSampleItemPolyline::ExpSampleItemPolyline;
  using ExpSampleItemPolyline::WriteGroup;
};

TEST_F(PolylineVertices, AGroupIsWrittenAsOnePolylineAndAnEmptyOneNotAtAll) {
  // Made before a group is opened, so this line is the writer's source object and no part of
  // either group.
  tvapi::IAPIObjectPtr object(line(view, 0, 0, 1, 0));
  tvapi::IDrawingGroupPtr filled = openGroup();
  line(view, 0, 0, 4, 0);
  // Centre (4, 1), radius 1, from 270 to 90 degrees: it starts at (4, 0), where the line ends, and
  // finishes at (4, 2). The sweep of 180 gives the bulge 1 expected at the second vertex.
  arc(4, 1, 1, 270, 90, false);
  filled->Close();
  tvapi::IDrawingGroupPtr empty = openGroup();
  empty->Close();
  NewDrawing target;
  ExpDocument document(L"", settings, target.db);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(target.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  GroupWriter item(object, &document, &document, &document, &document, false, ExpLACParam::olc_End,
                   ExpColor(false));
  // The empty and the missing group are tried first on the same space as the filled one, so the
  // single entity found at the end also shows that the refused calls added nothing.
  EXPECT_FALSE(item.WriteGroup(target.db, space, empty, 1, false, true));
  EXPECT_FALSE(item.WriteGroup(target.db, space, nullptr, 1, false, true));
  ASSERT_TRUE(item.WriteGroup(target.db, space, filled, 1, false, true));
  // An open curve: the polyline is not closed.
  std::vector<OdDbEntityPtr> found;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    found.push_back(it->entity());
  ASSERT_EQ(found.size(), 1u);
  OdDbPolylinePtr polyline = OdDbPolyline::cast(found[0].get());
  ASSERT_TRUE(polyline);
  EXPECT_FALSE(polyline->isClosed());
  expectVertices(verticesOf(polyline), {{0, 0, 0}, {4, 0, 1}, {4, 2, 0}});
  EXPECT_EQ(std::wstring(polyline->linetype().c_str()).rfind(L"T5LT", 0), 0u);
}

}  // namespace
