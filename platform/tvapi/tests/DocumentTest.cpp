// Documents built through the object interface: what they hold, how they are
// saved, opened and closed, and what the host logs of it.
#include "support/HostFixture.h"

#include <tarven/Core2D.h>
#include <tarven/MdGeoContour.h>
#include <tarven/TeFormater.h>
#include <tvapi/TransferService.h>
#include <tvhost/Host.h>

#include <gmk/GkContour.h>
#include <gmk/GkRect.h>

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <set>

namespace {

using tvtest::HostTest;

// A fragment with something of every kind the host models: a second view and
// layer, objects with odd values, a never-updated object and user styles.
tvapi::ITarvenDocumentPtr buildFragment(tvapi::IApplication& app) {
  // The true makes the new document the active one. A document added with false stays inactive, as
  // the log test below shows.
  tvapi::ITarvenDocumentPtr document = app.GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  tvapi::IViewsPtr views = tvapi::ITarvenDocument2DPtr(document)->GetViewsAndLayersManager()->GetViews();
  tvapi::IViewPtr view = views->Add();
  // Quotes, a line break and two characters outside ASCII: a record fills one line of the file and
  // holds its strings in quotes, so a writer that let these through unescaped would split or end
  // the record early. The reload test compares the name character for character.
  view->SetName(L"Section A-A \"cut\"\n\x00e9\x4e2d");
  view->SetScale(0.5);
  view->SetAngle(-30);
  // Small enough that printing with a fixed number of decimals would give 0. The reload test
  // compares it with EXPECT_EQ, so the text in the file has to give back the very same double.
  view->SetX(1e-300);
  view->Update();
  // The view made here has number 1 beside the document's own view 0. Making it active also checks
  // that the file keeps which view is active, since the reload test reaches everything through
  // GetActiveView.
  views->SetActiveView(view);
  tvapi::ILayerPtr layer = view->GetLayers()->Add();
  layer->SetName(L"hidden");
  layer->SetVisible(false);
  layer->SetColor(0x00FF8000);
  layer->Update();
  // New objects go on the view's current layer, so this has to come before the objects below are
  // added. They then land on the hidden layer 1, not on layer 0, and the reload test looks for
  // that number on the line.
  view->SetCurrentLayerNumber(layer->GetNumber());

  tvapi::IDrawingContainerPtr container(view);
  tvapi::ILineSegmentPtr line = container->GetLineSegments()->Add();
  // Coordinates chosen for what a text format may lose: 0.1 and 1/3 have no exact binary form and
  // need 17 significant digits, -0.0 compares equal to a zero that was left unset, and the last
  // one uses up a double's precision on both sides of the point.
  line->SetX1(0.1);
  line->SetY1(-0.0);
  line->SetX2(1.0 / 3);
  line->SetY2(12345678.901234567);
  line->SetStyle(2);
  line->SetParamType(tvapi::tvSheetAllParam);
  line->Update();
  tvapi::IArcPtr arc = container->GetArcs()->Add();
  arc->SetXc(5);
  arc->SetRadius(2.5);
  // From 350 to 10 degrees the arc passes zero, so its first angle is greater than its second.
  // Angles put in ascending order on the way to the file or back would turn this arc into another
  // one.
  arc->SetAngle1(350);
  arc->SetAngle2(10);
  arc->SetDirection(false);
  arc->Update();
  tvapi::ICirclePtr circle = container->GetCircles()->Add();
  // The smallest positive double. A reader or writer that rounds subnormal values to zero would
  // lose the radius altogether.
  circle->SetRadius(std::numeric_limits<double>::denorm_min());
  circle->Update();
  // Made but never updated.
  tvapi::IPointPtr point = container->GetPoints()->Add();
  point->SetX(7);
  point->SetStyle(tvapi::tvAsteriskPoint);

  tvapi::IStylesManagerPtr styles(document);
  // Document styles get numbers of 0x4000 plus a low part that the built-in styles leave free:
  // 0x400B for this curve style and 0x4004 for the text style below. The reload test finds them by
  // these numbers.
  tvapi::ICurveStylePtr curve(styles->GetCurveStyles()->Add());
  curve->SetName(L"dash-dot");
  curve->SetKind(1);
  curve->SetStrokes({6, 1.5, 0.5, 1.5});
  curve->SetWidth(0.35);
  curve->Update();
  tvapi::ITextStylePtr text(styles->GetTextStyles()->Add());
  text->SetName(L"Notes");
  tvapi::ITextFontPtr font = text->GetFont();
  font->SetName(L"DejaVu Sans");
  font->SetHeight(2.5);
  font->SetItalic(true);
  text->Update();
  // Left without an Update, like the point above, so that the save also meets a style in that
  // state.
  tvapi::IHatchStylePtr hatch(styles->GetHatchStyles()->Add());
  hatch->SetAngle(30);
  return document;
}

// Saves, closes, reopens and saves again, then compares the two files as text. The comparison
// covers each value the file holds, while the checks after it show that the values are also right
// and not just equally wrong in both files.
TEST_F(HostTest, ADocumentBuiltThroughTheInterfaceSavesReloadsAndSavesTheSame) {
  tvapi::ITarvenDocumentPtr built = buildFragment(app());
  ASSERT_TRUE(built->SaveAs(wpath("first.frw")));
  const std::string first = read(path("first.frw"));
  // The close is needed for a true reload: Open on the path of a document that is still open hands
  // back that same document, and the file would not be read.
  ASSERT_TRUE(built->Close(tvapi::tdDoNotSaveChanges));

  tvapi::ITarvenDocumentPtr reloaded = app().GetDocuments()->Open(wpath("first.frw"), true, false);
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->GetDocumentType(), tvapi::tvDocumentFragment);
  EXPECT_EQ(reloaded->GetFileName(), wpath("first.frw"));
  ASSERT_TRUE(reloaded->SaveAs(wpath("second.frw")));
  EXPECT_EQ(read(path("second.frw")), first);

  // What was set reads back through the interface.
  tvapi::IViewPtr view = viewsOf(reloaded)->GetActiveView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->GetNumber(), 1);
  EXPECT_EQ(view->GetName(), L"Section A-A \"cut\"\n\x00e9\x4e2d");
  EXPECT_EQ(view->GetX(), 1e-300);
  tvapi::ILineSegmentsPtr lines = tvapi::IDrawingContainerPtr(view)->GetLineSegments();
  ASSERT_EQ(lines->GetCount(), 1u);
  tvapi::ILineSegmentPtr line = lines->GetItem(0);
  EXPECT_EQ(line->GetX2(), 1.0 / 3);
  EXPECT_EQ(line->GetY2(), 12345678.901234567);
  // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign bit is looked at directly.
  EXPECT_TRUE(std::signbit(line->GetY1()));
  EXPECT_EQ(line->GetParamType(), tvapi::tvSheetAllParam);
  EXPECT_EQ(line->GetLayerNumber(), 1);
  tvapi::ICirclePtr circle = tvapi::IDrawingContainerPtr(view)->GetCircles()->GetItem(0);
  EXPECT_EQ(circle->GetRadius(), std::numeric_limits<double>::denorm_min());
  // 0x4000 + 4: the three system text styles hold the low parts 1 to 3. The curve style below is
  // 0x4000 + 11 in the same way, after the application's ten.
  tvapi::ITextStylePtr text(tvapi::IStylesManagerPtr(reloaded)->GetTextStyles()->GetStyle(0x4004));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetName(), L"Notes");
  EXPECT_TRUE(text->GetFont()->GetItalic());
  EXPECT_EQ(tvapi::ICurveStylePtr(tvapi::IStylesManagerPtr(reloaded)->GetCurveStyles()->GetStyle(0x400B))
                ->GetStrokes(),
            (std::vector<double>{6, 1.5, 0.5, 1.5}));
}

// A hatch and a colouring hold their boundaries themselves, as closed
// contours of the curves they are given (loose pieces chained): the objects
// may go, and the boundaries stay through a save and an open in another
// state of the process, handed out as contours.
TEST_F(HostTest, BoundariesAreKeptByTheHatchAndOutliveTheirObjects) {
  tvapi::ITarvenDocumentPtr doc = app().GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  tvapi::IDrawingContainerPtr container{viewsOf(doc)->GetItem(0)};
  tvapi::ICirclePtr circle = container->GetCircles()->Add();
  circle->SetXc(3);
  circle->SetRadius(7);
  circle->Update();
  // A triangle of three loose sides, one of them the wrong way round.
  const double sides[3][4] = {{0, 0, 4, 0}, {0, 3, 4, 0}, {0, 3, 0, 0}};
  // The sides are (0,0)-(4,0), (0,3)-(4,0) and (0,3)-(0,0). Walking round from the origin, the
  // second one is met at its end, so chaining has to turn it round before the contour can close.
  std::vector<tvapi::IDrawingObjectPtr> triangle;
  for (const auto& side : sides) {
    tvapi::ILineSegmentPtr edge = container->GetLineSegments()->Add();
    edge->SetX1(side[0]);
    edge->SetY1(side[1]);
    edge->SetX2(side[2]);
    edge->SetY2(side[3]);
    edge->Update();
    triangle.emplace_back(edge);
  }
  tvapi::IHatchPtr hatch = container->GetHatches()->Add();
  // SetBoundaries replaces what the hatch holds and AddBoundaries appends to it. The hatch thus
  // ends with two contours, the circle first and the triangle second, and the extents expected
  // below are in that order.
  ASSERT_TRUE(tvapi::IBoundariesObjectPtr(hatch)->SetBoundaries({tvapi::IDrawingObjectPtr(circle)}, false));
  ASSERT_TRUE(tvapi::IBoundariesObjectPtr(hatch)->AddBoundaries(triangle, false));
  tvapi::IDrawingObjectPtr(hatch)->Update();
  tvapi::IColouringPtr fill = container->GetColourings()->Add();
  ASSERT_TRUE(tvapi::IBoundariesObjectPtr(fill)->SetBoundaries(triangle, false));
  tvapi::IDrawingObjectPtr(fill)->Update();
  // The circle and the three sides are deleted before the save. Had the hatch and the colouring
  // kept references to them instead of contours of their own, nothing would be left to write as
  // their boundaries.
  std::vector<tvapi::ITarvenAPIObjectPtr> boundaries{tvapi::ITarvenAPIObjectPtr(circle)};
  for (const auto& side : triangle)
    boundaries.emplace_back(side);
  ASSERT_TRUE(tvapi::ITarvenDocument2DPtr(doc)->DeleteObjects(boundaries));
  ASSERT_TRUE(doc->SaveAs(wpath("bounded.frw")));
  ASSERT_TRUE(doc->Close(tvapi::tdDoNotSaveChanges));
  // The extra documents change what the process has handed out by the time the file is read. A
  // file that stored references valid just in the saving session would now lead to something else
  // or to nothing.
  for (int i = 0; i < 3; ++i)
    app().GetDocuments()->Add(tvapi::tvDocumentFragment, false);
  tvapi::ITarvenDocumentPtr again = app().GetDocuments()->Open(wpath("bounded.frw"), false, false);
  ASSERT_TRUE(again);
  tvapi::IDrawingContainerPtr reread{viewsOf(again)->GetItem(0)};
  // Just the hatch and the colouring: the source objects are gone, and the contours the two hold
  // do not count as drawn objects of the view.
  ASSERT_EQ(reread->GetObjects({tvapi::tvAllObj}).size(), 2u);
  const struct {
    const char* what;
    tvapi::IBoundariesObjectPtr owner;
    // Left, bottom, right, top of each boundary in the order given. The circle with centre (3, 0)
    // and radius 7 reaches from 3 - 7 = -4 to 3 + 7 = 10 in x and from -7 to 7 in y; the triangle
    // fills 0 to 4 by 0 to 3.
    std::vector<GkRect> extents;
  } cases[] = {
      {"hatch", tvapi::IBoundariesObjectPtr(reread->GetHatches()->GetItem(0)), {{-4, -7, 10, 7}, {0, 0, 4, 3}}},
      {"colouring", tvapi::IBoundariesObjectPtr(reread->GetColourings()->GetItem(0)), {{0, 0, 4, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.owner);
    EXPECT_EQ(c.owner->GetBoundaryCount(), c.extents.size());
    const std::vector<tvapi::IDrawingObjectPtr> kept = c.owner->GetBoundaries();
    ASSERT_EQ(kept.size(), c.extents.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i]->GetDrawingObjectType(), tvapi::tvDrContour);
      // From the interface object to its geometry in the core: the transfer service gives a
      // reference, the reference a descriptor, and the descriptor the core's object. The cast
      // gives null for an object of another class, and the ASSERT below ends the test before a
      // null is used.
      LtDescriptor* descriptor = LtDescrUtils::GetObjectDescriptor(GetTransferService()->GetReference(kept[i]), nullptr);
      const auto* contour = descriptor ? dynamic_cast<const MdGeoContour*>(descriptor->GetMdViewObj()) : nullptr;
      ASSERT_TRUE(contour && contour->GetContour());
      EXPECT_TRUE(contour->GetContour()->IsClosed());
      GkRect extent;
      contour->GetContour()->GetGabarit(extent);
      EXPECT_NEAR(extent.left, c.extents[i].left, 1e-9);
      EXPECT_NEAR(extent.bottom, c.extents[i].bottom, 1e-9);
      EXPECT_NEAR(extent.right, c.extents[i].right, 1e-9);
      EXPECT_NEAR(extent.top, c.extents[i].top, 1e-9);
    }
  }
}

// The values chosen here are exact in binary, so they can be compared with EXPECT_EQ after the
// reload. The arc's half axes are left as made, and the circle has nothing set at all.
TEST_F(HostTest, EllipsesSaveAndReloadAndEveryDrawnObjectTellsItsKind) {
  tvapi::ITarvenDocumentPtr built = app().GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  tvapi::IViewPtr view = viewsOf(built)->GetItem(0);
  tvapi::IDrawingContainerPtr container{view};
  tvapi::IEllipsePtr ellipse = container->GetEllipses()->Add();
  ellipse->SetXc(1);
  ellipse->SetA(4);
  ellipse->SetB(2);
  ellipse->SetAngle(30);
  ellipse->SetStyle(3);
  ASSERT_TRUE(ellipse->Update());
  tvapi::IEllipseArcPtr arc = container->GetEllipseArcs()->Add();
  arc->SetT1(0.25);
  arc->SetT2(1.5);
  arc->SetDirection(false);
  ASSERT_TRUE(arc->Update());
  tvapi::ICirclePtr circle = container->GetCircles()->Add();
  circle->Update();
  ASSERT_TRUE(built->SaveAs(wpath("ellipses.frw")));
  ASSERT_TRUE(built->Close(tvapi::tdDoNotSaveChanges));
  tvapi::ITarvenDocumentPtr reloaded = app().GetDocuments()->Open(wpath("ellipses.frw"), true, false);
  ASSERT_TRUE(reloaded);
  tvapi::IDrawingContainerPtr again{viewsOf(reloaded)->GetItem(0)};
  ASSERT_EQ(again->GetEllipses()->GetCount(), 1u);
  tvapi::IEllipsePtr e = again->GetEllipses()->GetItem(0);
  EXPECT_EQ(e->GetXc(), 1);
  EXPECT_EQ(e->GetA(), 4);
  EXPECT_EQ(e->GetB(), 2);
  EXPECT_EQ(e->GetAngle(), 30);
  EXPECT_EQ(e->GetStyle(), 3);
  ASSERT_EQ(again->GetEllipseArcs()->GetCount(), 1u);
  tvapi::IEllipseArcPtr a = again->GetEllipseArcs()->GetItem(0);
  EXPECT_EQ(a->GetT1(), 0.25);
  EXPECT_EQ(a->GetT2(), 1.5);
  EXPECT_FALSE(a->GetDirection());
  std::vector<int> kinds;
  // The kinds come back in the order the objects were made, also after a reload, and are not
  // grouped by collection. The same list shows that an ellipse and an ellipse arc report different
  // kinds.
  for (const tvapi::IDrawingObjectPtr& object : again->GetObjects({tvapi::tvAllObj}))
    kinds.push_back(object->GetDrawingObjectType());
  EXPECT_EQ(kinds, (std::vector<int>{tvapi::tvDrEllipse, tvapi::tvDrEllipseArc, tvapi::tvDrCircle}));
}

TEST_F(HostTest, ABrokenViewClosesUpOverItsBreak) {
  tvapi::ITarvenDocumentPtr built = app().GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  tvapi::IViewPtr view = viewsOf(built)->GetItem(0);
  // With a break from 2 to 4 a point before it stays, a point inside it falls on its start, and a
  // point after it moves back by the break's width: 3 shows at 2, and 9 at 9 - (4 - 2) = 7.
  const struct {
    double x, shown;
  } cases[] = {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {9, 7}};
  tvhost::BreakView(view, 2, 4);
  for (const auto& c : cases) {
    double x = c.x, y = 5;
    view->ConvertPointByBreaks(x, y);
    EXPECT_EQ(x, c.shown) << c.x;
    EXPECT_EQ(y, 5);
  }
  EXPECT_EQ(view->GetBreaksScale(), 1.0);
  // A break of no width takes nothing out. It also replaces the break set before: were the one
  // from 2 to 4 still in force, 9 would show at 7.
  tvhost::BreakView(view, 4, 4);
  double x = 9, y = 0;
  view->ConvertPointByBreaks(x, y);
  EXPECT_EQ(x, 9);
}

// The same document is saved under the locale the test starts with and under a German one, whose
// decimal sign is a comma. Reading is checked as well, by opening the second file and saving it
// once more while that locale is set.
TEST_F(HostTest, TheDumpIsTheSameWhateverTheLocale) {
  tvapi::ITarvenDocumentPtr document = buildFragment(app());
  ASSERT_TRUE(document->SaveAs(wpath("c.frw")));
  const std::string inC = read(path("c.frw"));
  // Copied into a string because the pointer setlocale returns may be overwritten by the next call
  // to it.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
  // Until the locale is put back, results are just stored in variables. A failing ASSERT returns
  // from the test at once and would leave the German locale set for the tests that run after it.
  const bool saved = document->SaveAs(wpath("de.frw"));
  document->Close(tvapi::tdDoNotSaveChanges);
  tvapi::ITarvenDocumentPtr reopened = app().GetDocuments()->Open(wpath("de.frw"), false, false);
  // A reader that took a comma as the decimal sign would stop at the point in 0.5 and read 0. The
  // loss would show in this second file, which is why it is compared with the first one too.
  const bool savedAgain = reopened && reopened->SaveAs(wpath("de2.frw"));
  std::setlocale(LC_NUMERIC, before.c_str());
  ASSERT_TRUE(saved);
  ASSERT_TRUE(savedAgain);
  EXPECT_EQ(read(path("de.frw")), inC);
  EXPECT_EQ(read(path("de2.frw")), inC);
}

// Fixes the file format to the letter: a header, one numbered record a line, references to other
// records as # and their number, and the count of records at the end. U marks an object that was
// updated, N one that was not. Coordinates left unset, such as the line's y1, are not written.
TEST_F(HostTest, TheDumpHoldsOneRecordALineAndMarksWhatWasNeverUpdated) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentDrawing);
  tvapi::IViewPtr view = viewsOf(document)->GetActiveView();
  tvapi::IDrawingContainerPtr container(view);
  tvapi::ILineSegmentPtr line = container->GetLineSegments()->Add();
  // Written as 0.10000000000000001, with the 17 significant digits that give back the same double
  // when read.
  line->SetX1(0.1);
  line->SetX2(2);
  line->Update();
  tvapi::IPointPtr point = container->GetPoints()->Add();
  point->SetY(-1.5);
  ASSERT_TRUE(document->SaveAs(wpath("d.cdw")));
  EXPECT_EQ(read(path("d.cdw")),
            "TVDOC 1 drawing\n"
            "1 View U number=0 active=1 currentLayer=0\n"
            "2 Layer U view=#1 number=0\n"
            "3 TextStyle U number=1 name=\"Normal\"\n"
            "4 TextFont U style=#3 name=\"Tarven Sans\" height=3.5\n"
            "5 TextStyle U number=2 name=\"Heading\"\n"
            "6 TextFont U style=#5 name=\"Tarven Sans\" height=5\n"
            "7 TextStyle U number=3 name=\"Small\"\n"
            "8 TextFont U style=#7 name=\"Tarven Sans\" height=2.5\n"
            "9 LineSegment U layer=#2 x1=0.10000000000000001 x2=2\n"
            "10 Point N layer=#2 y=-1.5\n"
            "END 10\n");
}

TEST_F(HostTest, NewDocumentsHoldOneViewWithLayerZeroAndTheSystemTextStyles) {
  struct Case {
    tvapi::DocumentTypeEnum type;
    bool twoD;
  };
  // The parts list is the case without views: viewsOf gives null for it, so the checks on view and
  // layer are passed over, while the text styles are expected there too.
  for (const Case c : {Case{tvapi::tvDocumentDrawing, true}, Case{tvapi::tvDocumentFragment, true},
                       Case{tvapi::tvDocumentPartsList, false}}) {
    SCOPED_TRACE(int(c.type));
    tvapi::ITarvenDocumentPtr document = newDocument(c.type);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetDocumentType(), c.type);
    EXPECT_TRUE(document->GetFileName().empty());
    EXPECT_TRUE(document->IsActive());
    tvapi::IViewsPtr views = viewsOf(document);
    EXPECT_EQ(bool(views), c.twoD);
    if (views) {
      ASSERT_EQ(views->GetCount(), 1u);
      tvapi::IViewPtr view = views->GetActiveView();
      EXPECT_EQ(view->GetNumber(), 0);
      EXPECT_EQ(view->GetScale(), 1);
      EXPECT_EQ(view->GetLayers()->GetCount(), 1u);
      EXPECT_EQ(view->GetCurrentLayerNumber(), 0);
    }
    tvapi::IStylesPtr texts = tvapi::IStylesManagerPtr(document)->GetTextStyles();
    EXPECT_EQ(texts->GetCount(), 3u);
    EXPECT_EQ(tvapi::ITextStylePtr(texts->GetStyle(1))->GetName(), L"Normal");
  }
  // Types the host does not model are refused, and said so.
  events();
  // The call to events() above empties the log of what making the three documents wrote, so the
  // comparison below sees nothing but the refusal. The 4 in its text is the type that was asked
  // for.
  EXPECT_FALSE(app().GetDocuments()->Add(tvapi::tvDocumentPart, true));
  EXPECT_EQ(events(), std::vector<std::string>{"UNIMPLEMENTED IDocuments::Add(4)"});
}

TEST_F(HostTest, LayersAndViewsKeepTheirNumbersUniqueInTheirView) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewsPtr views = viewsOf(document);
  tvapi::IViewPtr first = views->GetActiveView();
  tvapi::IViewPtr second = views->Add();
  EXPECT_EQ(second->GetNumber(), 1);
  // Number 0 belongs to the first view. A refused number leaves the view as it was, and 7 is then
  // taken although the numbers between are free: they have to differ, not to follow each other.
  EXPECT_FALSE(second->SetNumber(0));
  EXPECT_TRUE(second->SetNumber(7));
  // GetView looks up by number, not by place; there are just two views here.
  EXPECT_EQ(views->GetView(7), second);

  tvapi::ILayersPtr layers = first->GetLayers();
  tvapi::ILayerPtr added = layers->Add();
  EXPECT_EQ(added->GetNumber(), 1);
  // Refused: another layer of the view has it; the new layer stays.
  EXPECT_FALSE(added->SetNumber(0));
  EXPECT_EQ(added->GetNumber(), 1);
  EXPECT_EQ(layers->GetCount(), 2u);
  // Layer numbers are per view.
  EXPECT_TRUE(second->GetLayers()->GetItem(0)->SetNumber(1));
  // A layer can be made current only if the view has one of that number, and no layer 5 exists.
  EXPECT_FALSE(first->SetCurrentLayerNumber(5));
  EXPECT_TRUE(first->SetCurrentLayerNumber(1));
  // Renumbering the current layer keeps it current.
  EXPECT_TRUE(added->SetNumber(4));
  // The current layer follows the layer itself, not the number it had. Had the view gone on
  // holding 1, it would now name a layer that no longer exists, and the line added below would
  // have nowhere to go.
  EXPECT_EQ(first->GetCurrentLayerNumber(), 4);
  tvapi::ILineSegmentPtr line = tvapi::IDrawingContainerPtr(first)->GetLineSegments()->Add();
  EXPECT_EQ(line->GetLayerNumber(), 4);
}

TEST_F(HostTest, RemovingALayerTakesItsObjectsAndDeletingAViewAllItHolds) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewsPtr views = viewsOf(document);
  tvapi::IViewPtr view = views->GetActiveView();
  tvapi::ILayersPtr layers = view->GetLayers();
  tvapi::ILayerPtr zero = layers->GetLayer(0);
  // Neither the last nor the current layer goes.
  EXPECT_FALSE(layers->Remove(zero));
  tvapi::ILayerPtr extra = layers->Add();
  view->SetCurrentLayerNumber(extra->GetNumber());
  tvapi::ILineSegmentPtr onExtra = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
  // Refused because this layer is current, although another one would remain. New objects need a
  // current layer to go on.
  EXPECT_FALSE(layers->Remove(extra));
  // Makes the extra layer removable and, at the same time, puts the next line on layer 0, where it
  // has to outlast the removal.
  view->SetCurrentLayerNumber(0);
  tvapi::ILineSegmentPtr onZero = tvapi::IDrawingContainerPtr(view)->GetLineSegments()->Add();
  EXPECT_TRUE(layers->Remove(extra));
  // The pointers held here outlive what they stand for. After a removal IsValid is how a holder
  // learns that the object is gone from its document.
  EXPECT_FALSE(extra->IsValid());
  EXPECT_FALSE(onExtra->IsValid());
  EXPECT_TRUE(onZero->IsValid());
  // A layer of another view is not this collection's.
  tvapi::IViewPtr other = views->Add();
  tvapi::ILayerPtr foreign = other->GetLayers()->Add();
  EXPECT_FALSE(layers->Remove(foreign));

  tvapi::ITarvenDocument2DPtr document2D(document);
  tvapi::ITarvenDocumentPtr elsewhere = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr elsewhereView = viewsOf(elsewhere)->GetActiveView();
  // Null entries are passed over; an object of another document is not deleted.
  EXPECT_FALSE(document2D->DeleteObjects({nullptr, tvapi::ITarvenAPIObjectPtr(elsewhereView)}));
  EXPECT_TRUE(elsewhereView->IsValid());
  // Takes the view with its layers and their objects. The view added above stays, so one view is
  // left but none is active.
  EXPECT_TRUE(document2D->DeleteObjects({tvapi::ITarvenAPIObjectPtr(view)}));
  EXPECT_FALSE(onZero->IsValid());
  EXPECT_FALSE(zero->IsValid());
  EXPECT_EQ(views->GetCount(), 1u);
  // The active view went: no view is active until one is made so.
  EXPECT_FALSE(views->GetActiveView());
}

TEST_F(HostTest, AnObjectMovedToAnotherLayerGoesWithThatLayerAndTheRestKeepTheirOrder) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(document)->GetActiveView();
  tvapi::ILayersPtr layers = view->GetLayers();
  tvapi::ILayerPtr first = layers->Add(), second = layers->Add();
  tvapi::ILineSegmentsPtr segments = tvapi::IDrawingContainerPtr(view)->GetLineSegments();
  // Makes a line on the given layer by switching the view's current layer to it, and leaves it
  // switched. The test therefore sets layer 0 before it removes one of the others, since a current
  // layer is not removed. The y value serves as a mark to tell the lines apart.
  const auto lineOn = [&](const tvapi::ILayerPtr& layer, double y) {
    view->SetCurrentLayerNumber(layer->GetNumber());
    tvapi::ILineSegmentPtr made = segments->Add();
    made->SetY1(y);
    made->Update();
    return made;
  };
  // Declarators of one declaration are worked out from left to right, so the lines are made in the
  // order 1, 2, 3, alternating between the two layers.
  tvapi::ILineSegmentPtr moved = lineOn(first, 1), stays = lineOn(second, 2), goes = lineOn(first, 3);
  lineOn(second, 4);
  EXPECT_TRUE(moved->SetLayerNumber(second->GetNumber()));
  view->SetCurrentLayerNumber(0);
  EXPECT_TRUE(layers->Remove(first));
  EXPECT_FALSE(goes->IsValid());
  EXPECT_TRUE(moved->IsValid());
  // What is made after an erasure follows what stayed.
  lineOn(layers->GetLayer(0), 5);
  std::vector<double> order;
  for (std::size_t i = 0; i < segments->GetCount(); ++i)
    order.push_back(segments->GetItem(i)->GetY1());
  EXPECT_EQ(order, (std::vector<double>{1, 2, 4, 5}));
  view->SetCurrentLayerNumber(0);
  EXPECT_TRUE(layers->Remove(second));
  EXPECT_FALSE(moved->IsValid());
  EXPECT_FALSE(stays->IsValid());
  ASSERT_EQ(segments->GetCount(), 1u);
  EXPECT_EQ(segments->GetItem(0)->GetY1(), 5);
}

TEST_F(HostTest, StyleNumbersOfAKindDifferInTheirFourteenLowBits) {
  tvapi::IStylesManagerPtr appStyles = app().GetStylesManager();
  EXPECT_EQ(appStyles->GetCurveStyles()->GetCount(), 10u);
  EXPECT_EQ(appStyles->GetHatchStyles()->GetCount(), 2u);
  EXPECT_EQ(appStyles->GetTextStyles()->GetCount(), 0u);
  // The application's styles are Tarven's own: none is added, none changed.
  EXPECT_FALSE(appStyles->GetCurveStyles()->Add());
  tvapi::ICurveStylePtr basic(appStyles->GetCurveStyles()->GetStyle(1));
  ASSERT_TRUE(basic);
  basic->SetWidth(9);
  // The setter gives no sign of being refused: the width just stays at 0.5. Update is what reports
  // it, by returning false.
  EXPECT_EQ(basic->GetWidth(), 0.5);
  EXPECT_FALSE(basic->Update());

  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IStylesManagerPtr styles(document);
  std::set<int> low;
  for (int i = 0; i < 3; ++i) {
    tvapi::ICurveStylePtr curve(styles->GetCurveStyles()->Add());
    ASSERT_TRUE(curve);
    EXPECT_GE(curve->GetNumber(), 0x4000);
    // The insert fails if the low part was handed out before, so the set collects the three low
    // parts and checks them for repeats in one step.
    EXPECT_TRUE(low.insert(curve->GetNumber() & 0x3FFF).second);
  }
  // The low parts 1 to 10 are those of the application's curve styles. A document style that took
  // one of them would share its fourteen low bits with a built-in style.
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(low.count(n), 0u) << n;
  tvapi::ITextStylePtr text(styles->GetTextStyles()->Add());
  EXPECT_EQ(text->GetNumber(), 0x4004);
  tvapi::IHatchStylePtr hatch(styles->GetHatchStyles()->Add());
  EXPECT_EQ(hatch->GetNumber(), 0x4003);
  // A document's system text styles are fixed as well.
  tvapi::ITextStylePtr normal(styles->GetTextStyles()->GetStyle(1));
  normal->GetFont()->SetHeight(10);
  EXPECT_EQ(normal->GetFont()->GetHeight(), 3.5);
}

// A document takes styles of a kind until their low bits are used up; each
// answers to its number while others come and go, also once the document
// is saved and read again.
TEST_F(HostTest, AStyleAnswersToItsNumberAsStylesComeAndGo) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IStylesPtr hatches = tvapi::IStylesManagerPtr(document)->GetHatchStyles();
  std::vector<tvapi::IHatchStylePtr> made;
  // Add gives null once no number is left, and that ends the loop. Each style is named after its
  // index, H0, H1 and so on, so that a lookup by number can later be checked against the place it
  // was made in.
  while (tvapi::IHatchStylePtr style{hatches->Add()}) {
    style->SetName(L"H" + std::to_wstring(made.size()));
    style->Update();
    made.push_back(style);
  }
  // The application's two hatch styles hold the low parts 1 and 2.
  ASSERT_EQ(made.size(), 0x3FFFu - 2);
  EXPECT_EQ(made.front()->GetNumber(), 0x4003);
  EXPECT_EQ(made.back()->GetNumber(), 0x7FFF);
  // The first, the middle and the last style, looked up by number while the collection is full.
  for (std::size_t at : {std::size_t(0), made.size() / 2, made.size() - 1}) {
    tvapi::IHatchStylePtr found{hatches->GetStyle(made[at]->GetNumber())};
    ASSERT_TRUE(found) << at;
    EXPECT_EQ(found->GetName(), L"H" + std::to_wstring(at));
  }
  EXPECT_FALSE(hatches->GetStyle(0));
  // 0x8003 has the same fourteen low bits as 0x4003, which exists. A lookup has to compare the
  // whole number, not its low part.
  EXPECT_FALSE(hatches->GetStyle(0x8000 | 3));

  // One in the middle goes: its number answers no more, none is free.
  const int32_t middle = made[made.size() / 2]->GetNumber();
  // Leaves a gap in the middle of the numbers. Add still fails afterwards, so a new number comes
  // after the highest one in use and gaps are not filled again.
  EXPECT_TRUE(tvapi::ITarvenDocument2DPtr(document)->DeleteObjects({tvapi::ITarvenAPIObjectPtr(made[made.size() / 2])}));
  EXPECT_FALSE(hatches->GetStyle(middle));
  EXPECT_FALSE(hatches->Add());
  // The newest goes: a new one takes its number.
  EXPECT_TRUE(tvapi::ITarvenDocument2DPtr(document)->DeleteObjects({tvapi::ITarvenAPIObjectPtr(made.back())}));
  // With 0x7FFF gone the highest number in use is 0x7FFE, so there is room for one more at the
  // end, and the new style gets 0x7FFF.
  tvapi::IHatchStylePtr again{hatches->Add()};
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetNumber(), 0x7FFF);
  again->SetName(L"again");
  again->Update();
  EXPECT_EQ(tvapi::IHatchStylePtr(hatches->GetStyle(0x7FFF))->GetName(), L"again");

  ASSERT_TRUE(document->SaveAs(wpath("styles.frw")));
  ASSERT_TRUE(document->Close(tvapi::tdDoNotSaveChanges));
  tvapi::ITarvenDocumentPtr read = app().GetDocuments()->Open(wpath("styles.frw"), false, false);
  ASSERT_TRUE(read);
  tvapi::IStylesPtr readHatches = tvapi::IStylesManagerPtr(read)->GetHatchStyles();
  EXPECT_EQ(tvapi::IHatchStylePtr(readHatches->GetStyle(0x7FFF))->GetName(), L"again");
  EXPECT_EQ(tvapi::IHatchStylePtr(readHatches->GetStyle(0x4003))->GetName(), L"H0");
  // The gap is still a gap after the reload, and Add still fails: reading restores the numbers as
  // they were saved and does not number the styles afresh.
  EXPECT_FALSE(readHatches->GetStyle(middle));
  EXPECT_FALSE(readHatches->Add());
}

// Runs two documents through the calls that change their state and reads the log just once, at the
// end, so the expected list also shows which calls leave no line in it.
TEST_F(HostTest, OpeningSavingAndClosingAreLoggedWithTheActiveDocument) {
  tvapi::IDocumentsPtr documents = app().GetDocuments();
  tvapi::ITarvenDocumentPtr hidden = documents->Add(tvapi::tvDocumentFragment, false);
  tvapi::ITarvenDocumentPtr shown = documents->Add(tvapi::tvDocumentDrawing, true);
  EXPECT_FALSE(hidden->IsActive());
  EXPECT_TRUE(hidden->SaveAs(wpath("h.frw")));
  EXPECT_EQ(documents->Find(wpath("h.frw")), hidden);
  // The file belongs to a document that is already open, so Open returns that document and logs no
  // opening. Together with the Activate that follows, it accounts for a single activation in the
  // log.
  EXPECT_EQ(documents->Open(wpath("h.frw"), true, false), hidden);
  EXPECT_TRUE(hidden->Activate());
  EXPECT_TRUE(app().SetActiveDocument(nullptr));
  // This document was not saved before and so has no path. Both Save and a Close that is to save
  // fail, write nothing to the log and leave the document open for the calls below.
  EXPECT_FALSE(shown->Save());
  EXPECT_FALSE(shown->Close(tvapi::tdSaveChanges));
  // There is no user to ask, so the host turns this way of closing down and logs it as
  // unimplemented.
  EXPECT_FALSE(shown->Close(tvapi::tdPromptToSaveChanges));
  EXPECT_TRUE(shown->Close(tvapi::tdDoNotSaveChanges));
  // A closed document cannot be made the active one again, even while a pointer to it is still
  // held.
  EXPECT_FALSE(app().SetActiveDocument(shown));
  // Here there is a path, so closing saves first. The log has the save before the close, and the
  // close with saved=1.
  EXPECT_TRUE(hidden->Close(tvapi::tdSaveChanges));
  const std::string h = tvhost::Quote(wpath("h.frw"));
  EXPECT_EQ(events(), (std::vector<std::string>{
                          "document-new doc=1 type=2",
                          "document-new doc=2 type=1",
                          "activate doc=2",
                          "document-save doc=1 path=" + h,
                          "activate doc=1",
                          "activate doc=none",
                          "UNIMPLEMENTED ITarvenDocument::Close(tdPromptToSaveChanges)",
                          "document-close doc=2 saved=0",
                          "document-save doc=1 path=" + h,
                          "document-close doc=1 saved=1",
                      }));
  EXPECT_EQ(documents->GetCount(), 0u);
}

TEST_F(HostTest, AReadOnlyDocumentIsNotSavedUnderItsName) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  ASSERT_TRUE(document->SaveAs(wpath("r.frw")));
  document->Close(tvapi::tdDoNotSaveChanges);
  tvapi::ITarvenDocumentPtr opened = app().GetDocuments()->Open(wpath("r.frw"), false, true);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->GetReadOnly());
  EXPECT_FALSE(opened->Save());
  EXPECT_TRUE(opened->SaveAs(wpath("copy.frw")));
  // Saving under another name ends the read-only state: from then on the document belongs to the
  // copy, not to the file it was opened from.
  EXPECT_FALSE(opened->GetReadOnly());
}

// Two ways for a save to fail: a folder that does not exist, and one that takes no new files. In
// the first case the document must not take on the path either, and stays without a name.
TEST_F(HostTest, AFailedSaveLeavesTheFileThatWasThere) {
  write(path("kept.frw"), "what was there\n");
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  EXPECT_FALSE(document->SaveAs(wpath("no-such-folder/x.frw")));
  EXPECT_TRUE(document->GetFileName().empty());
  ::chmod(path("").c_str(), 0500);
  // Mode 0500 stops new entries in the folder but not writing into a file already there. That the
  // save is expected to fail here means it first makes a new file beside the old one, which is
  // what keeps the old content whole. The result is kept until the folder's mode is back.
  const bool saved = document->SaveAs(wpath("kept.frw"));
  ::chmod(path("").c_str(), 0700);
  // Permission bits do not hold root back, so for root the save may succeed and there is nothing
  // to check.
  if (::geteuid() != 0) {
    EXPECT_FALSE(saved);
    EXPECT_EQ(read(path("kept.frw")), "what was there\n");
  }
}

TEST_F(HostTest, OnlyPointsAreDecomposedIntoTheirSymbol) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  events();
  // A null object gives no group and one line in the log. As the log was emptied just before, that
  // line is the whole of it.
  EXPECT_FALSE(tvapi::ITarvenDocument2DPtr(document)->DecomposeObject(nullptr, 0, 0, 0));
  EXPECT_EQ(events(), std::vector<std::string>{"UNIMPLEMENTED ITarvenDocument2D::DecomposeObject"});

  tvapi::IDrawingContainerPtr container{viewsOf(document)->GetItem(0)};
  tvapi::IPointPtr point = container->GetPoints()->Add();
  point->SetX(3);
  point->SetY(4);
  point->SetStyle(tvapi::tvSquarePoint);
  point->Update();
  tvapi::IDrawingGroupPtr group =
      tvapi::ITarvenDocument2DPtr(document)->DecomposeObject(tvapi::IAPIObjectPtr(point), 2, 0, 0);
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->IsTemporary());
  const std::vector<tvapi::IDrawingObjectPtr> parts = group->GetObjects({tvapi::tvAllObj});
  // The square comes as four separate segments. The first starts 1 to the left of and 1 below the
  // point at (3, 4), which is (2, 3).
  ASSERT_EQ(parts.size(), 4u);
  tvapi::ILineSegmentPtr first{parts[0]};
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->GetX1(), 2);
  EXPECT_DOUBLE_EQ(first->GetY1(), 3);
  // The group is closed: what is made later stays out of it.
  container->GetLineSegments()->Add()->Update();
  EXPECT_EQ(group->GetObjects({tvapi::tvAllObj}).size(), 4u);
  // Clearing with true deletes the four segments from the document as well. Of the five lines the
  // view held, the one made after the group was closed is left.
  EXPECT_TRUE(group->Clear(true));
  EXPECT_EQ(container->GetLineSegments()->GetCount(), 1u);
}

// An object made goes into the newest of the open groups, however many
// groups were opened and closed before it (an import makes one a block
// reference), also in a document read back with a group open.
TEST_F(HostTest, ObjectsMadeJoinTheNewestOpenGroup) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IDrawingGroupsPtr groups = tvapi::ITarvenDocument2DPtr(document)->GetDrawingGroups();
  tvapi::IDrawingContainerPtr container{viewsOf(document)->GetItem(0)};
  const auto addLine = [&container] { container->GetLineSegments()->Add()->Update(); };
  const auto count = [](const tvapi::IDrawingGroupPtr& group) { return group->GetObjects({tvapi::tvAllObj}).size(); };
  // Both groups are made before either is opened, and a group just made is not open yet. The first
  // line added below therefore joins neither of them.
  tvapi::IDrawingGroupPtr older = groups->Add(true, L"older");
  tvapi::IDrawingGroupPtr newer = groups->Add(true, L"newer");
  addLine();
  ASSERT_TRUE(newer->Open());
  addLine();
  // The older group is opened last, and still the next line goes to the newer one: what counts is
  // when a group was made, not when it was opened. So newer holds the two lines made since it was
  // opened, and older none.
  ASSERT_TRUE(older->Open());
  addLine();
  EXPECT_EQ(count(older), 0u);
  EXPECT_EQ(count(newer), 2u);
  ASSERT_TRUE(newer->Close());
  // The older group stays open all through the loop. Each passing group is newer and takes the one
  // line made while it is open; once the last is closed, the next line falls back to older.
  for (int i = 0; i < 100; ++i) {
    tvapi::IDrawingGroupPtr passing = groups->Add(true, L"passing");
    ASSERT_TRUE(passing->Open());
    addLine();
    EXPECT_EQ(count(passing), 1u);
    ASSERT_TRUE(passing->Close());
  }
  addLine();
  EXPECT_EQ(count(older), 1u);
  EXPECT_EQ(count(newer), 2u);

  ASSERT_TRUE(document->SaveAs(wpath("open-group.frw")));
  // Closed just in memory, after the save. The file still has the group open, which is what the
  // second half of the test relies on.
  ASSERT_TRUE(older->Close());
  addLine();
  EXPECT_EQ(count(older), 1u);
  document->Close(tvapi::tdDoNotSaveChanges);
  tvapi::ITarvenDocumentPtr reread = app().GetDocuments()->Open(wpath("open-group.frw"), true, false);
  ASSERT_TRUE(reread);
  tvapi::IDrawingGroupPtr kept = tvapi::ITarvenDocument2DPtr(reread)->GetDrawingGroups()->FindByName(L"older");
  ASSERT_TRUE(kept);
  tvapi::IDrawingContainerPtr(viewsOf(reread)->GetItem(0))->GetLineSegments()->Add()->Update();
  // One line came with the file and one was made after the reading, so the group was still open
  // when it was read back.
  EXPECT_EQ(count(kept), 2u);
}

TEST_F(HostTest, ATextIsDecomposedIntoOneTextPerLine) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(document)->GetItem(0);
  tvapi::ILayerPtr other = view->GetLayers()->Add();
  tvapi::IDrawingTextPtr text = tvapi::IDrawingContainerPtr(view)->GetDrawingTexts()->Add();
  // A layer other than the current one, so that the pieces have to take theirs from the text. The
  // text's style 2 and the lines' style 3 differ for a like reason: a mix-up of the two would
  // show.
  text->SetLayerNumber(other->GetNumber());
  text->SetX(10);
  text->SetY(20);
  text->SetAngle(90);
  text->SetAllocation(tvapi::tvAlRight);
  tvapi::ITextPtr(text)->SetTextStyle(2);
  const double heights[] = {2, 4};
  for (double height : heights) {
    tvapi::ITextLinePtr line = tvapi::ITextPtr(text)->AddLine(tvapi::tvTLNormalText);
    line->SetTextStyle(3);
    tvapi::ITextItemPtr item = line->AddItem();
    item->SetType(tvapi::tvTItNumerator);
    item->SetChars(L"h" + std::to_wstring(int(height)));
    tvapi::ITextFontPtr font{item};
    font->SetHeight(height);
    font->SetBold(true);
    item->Update();
  }
  text->Update();
  tvapi::IDrawingGroupPtr group =
      tvapi::ITarvenDocument2DPtr(document)->DecomposeObject(tvapi::IAPIObjectPtr(text), 5, 0, 0);
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->IsTemporary());
  const std::vector<tvapi::IDrawingObjectPtr> parts = group->GetObjects({tvapi::tvAllObj});
  ASSERT_EQ(parts.size(), 2u);
  for (std::size_t n = 0; n < parts.size(); ++n) {
    tvapi::IDrawingTextPtr piece{parts[n]};
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->GetLayerNumber(), other->GetNumber());
    EXPECT_DOUBLE_EQ(piece->GetAngle(), 90);
    EXPECT_EQ(piece->GetAllocation(), tvapi::tvAlRight);
    EXPECT_EQ(tvapi::ITextPtr(piece)->GetTextStyle(), 2);
    ASSERT_EQ(tvapi::ITextPtr(piece)->GetLinesCount(), 1u);
    tvapi::ITextLinePtr line = tvapi::ITextPtr(piece)->GetLine(0);
    EXPECT_EQ(line->GetTextStyle(), 3);
    ASSERT_EQ(line->GetItemCount(), 1u);
    EXPECT_EQ(line->GetItem(0)->GetType(), tvapi::tvTItNumerator);
    EXPECT_EQ(line->GetItem(0)->GetChars(), L"h" + std::to_wstring(int(heights[n])));
    EXPECT_DOUBLE_EQ(tvapi::ITextFontPtr(line->GetItem(0))->GetHeight(), heights[n]);
    EXPECT_TRUE(tvapi::ITextFontPtr(line->GetItem(0))->GetBold());
  }
  // The second line lies 1.5 of its tallest item below the first, across
  // the text's direction.
  EXPECT_NEAR(tvapi::IDrawingTextPtr(parts[0])->GetX(), 10, 1e-12);
  // The text reads upwards at 90 degrees, so below its first line means towards greater x: 10 +
  // 1.5 * 4 = 16, with y still 20. The height that counts is the second line's own 4, not the
  // first line's 2.
  EXPECT_NEAR(tvapi::IDrawingTextPtr(parts[1])->GetX(), 16, 1e-12);
  EXPECT_NEAR(tvapi::IDrawingTextPtr(parts[1])->GetY(), 20, 1e-12);
}

// Broken down, a line of its own alignment stands so within the text's
// frame, which the text's point starts, halves or ends by its placement (as
// wide as its widest line when it has no width of its own): each piece is
// placed by the line's alignment at the frame's left, middle or right. A
// line of no alignment of its own, or a justified one, stands by the text's
// placement at its point.
TEST_F(HostTest, ATextsLinesStandByTheirOwnAlignmentWithinItsFrame) {
  const struct {
    const char* name;
    int allocation, align;
    double width, angle;
    // The placement each piece is expected to have. It may differ from the text's own, since a
    // piece stands by its line's alignment.
    int placed;
    double along;  // the piece's point from the text's, along its direction
    bool mirrored = false;
  } cases[] = {
      {"right in a left text", tvapi::tvAlLeft, tvapi::tvAlignRight, 40, 0, tvapi::tvAlRight, 40},
      {"centred in a left text", tvapi::tvAlLeft, tvapi::tvAlignCenter, 40, 0, tvapi::tvAlCentre, 20},
      {"left in a right text", tvapi::tvAlRight, tvapi::tvAlignLeft, 50, 0, tvapi::tvAlLeft, -50},
      {"right in a centred text", tvapi::tvAlCentre, tvapi::tvAlignRight, 40, 0, tvapi::tvAlRight, 20},
      {"centred in a right text", tvapi::tvAlRight, tvapi::tvAlignCenter, 50, 0, tvapi::tvAlCentre, -25},
      {"right in a turned left text", tvapi::tvAlLeft, tvapi::tvAlignRight, 40, 30, tvapi::tvAlRight, 40},
      {"as the text", tvapi::tvAlRight, tvapi::tvAlignRight, 40, 0, tvapi::tvAlRight, 0},
      {"of no alignment", tvapi::tvAlLeft, tvapi::tvAlignDefault, 40, 0, tvapi::tvAlLeft, 0},
      {"justified", tvapi::tvAlCentre, tvapi::tvAlignAllWidth, 40, 0, tvapi::tvAlCentre, 0},
      // Mirrored about its vertical, a right text's left line stands at its
      // point, its right line at the far end.
      {"left in a mirrored right text", tvapi::tvAlRight, tvapi::tvAlignLeft, 40, 0, tvapi::tvAlRight, 0, true},
      {"right in a mirrored right text", tvapi::tvAlRight, tvapi::tvAlignRight, 40, 0, tvapi::tvAlLeft, -40, true},
      // The wider line's six characters are 0.6 of their height 2 wide each.
      {"right without a width", tvapi::tvAlLeft, tvapi::tvAlignRight, 0, 0, tvapi::tvAlRight, 7.2},
  };
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IViewPtr view = viewsOf(document)->GetItem(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one view and the earlier texts stay in it. The group holds just the pieces
    // of the text handed to DecomposeObject, so they do not disturb the count of two.
    tvapi::IDrawingTextPtr text = tvapi::IDrawingContainerPtr(view)->GetDrawingTexts()->Add();
    text->SetX(10);
    text->SetY(20);
    text->SetAngle(c.angle);
    text->SetAllocation(c.allocation);
    text->SetWidth(c.width);
    if (c.mirrored)
      tvhost::SetTextMirrored(text, true);
    // A wide line and a narrow one of the same alignment. Both are expected at the same distance
    // along the text, which shows that the frame places them and not their own width; in the case
    // without a width the single M also stands at 7.2.
    for (const wchar_t* chars : {L"MMMMMM", L"M"}) {
      tvapi::ITextLinePtr line = tvapi::ITextPtr(text)->AddLine(tvapi::tvTLNormalText);
      line->SetAlign(c.align);
      tvapi::ITextItemPtr item = line->AddItem();
      item->SetChars(chars);
      tvapi::ITextFontPtr(item)->SetHeight(2);
      item->Update();
    }
    text->Update();
    tvapi::IDrawingGroupPtr group =
        tvapi::ITarvenDocument2DPtr(document)->DecomposeObject(tvapi::IAPIObjectPtr(text), 5, 0, 0);
    ASSERT_TRUE(group);
    const std::vector<tvapi::IDrawingObjectPtr> parts = group->GetObjects({tvapi::tvAllObj});
    ASSERT_EQ(parts.size(), 2u);
    const double a = c.angle * 3.14159265358979323846 / 180;
    // The second line 1.5 of its height below the first, across the text.
    const double below[] = {0, 3};
    for (std::size_t n = 0; n < parts.size(); ++n) {
      tvapi::IDrawingTextPtr piece{parts[n]};
      ASSERT_TRUE(piece);
      EXPECT_EQ(piece->GetAllocation(), c.placed) << n;
      // Along the text is (cos a, sin a) and below it (sin a, -cos a). For the turned case, 30
      // degrees and 40 along, the first piece stands at (10 + 34.641, 20 + 20) = (44.641, 40) and
      // the second, 3 below it, at (46.141, 37.402).
      EXPECT_NEAR(piece->GetX(), 10 + c.along * std::cos(a) + below[n] * std::sin(a), 1e-9) << n;
      EXPECT_NEAR(piece->GetY(), 20 + c.along * std::sin(a) - below[n] * std::cos(a), 1e-9) << n;
    }
  }
}

TEST_F(HostTest, AMirroredTextAndItsLineStylesAreSavedWithTheDocument) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentFragment);
  tvapi::IDrawingTextPtr text =
      tvapi::IDrawingContainerPtr(viewsOf(document)->GetItem(0))->GetDrawingTexts()->Add();
  tvapi::ITextPtr(text)->AddLine(tvapi::tvTLNormalText)->SetTextStyle(7);
  tvhost::SetTextMirrored(text, true);
  text->Update();
  ASSERT_TRUE(document->SaveAs(wpath("mirrored.frw")));
  document->Close(tvapi::tdDoNotSaveChanges);
  tvapi::ITarvenDocumentPtr opened = app().GetDocuments()->Open(wpath("mirrored.frw"), false, false);
  ASSERT_TRUE(opened);
  tvapi::IDrawingTextPtr read = tvapi::IDrawingContainerPtr(viewsOf(opened)->GetItem(0))->GetDrawingTexts()->GetItem(0);
  ASSERT_TRUE(read);
  EXPECT_EQ(tvapi::ITextPtr(read)->GetLine(0)->GetTextStyle(), 7);
  // The mirrored state is read from the core's text object, reached through the text's reference
  // and descriptor. Seeing it set there shows that it came back from the file and reached the
  // core.
  LtDescriptor* descriptor =
      LtDescrUtils::GetObjectDescriptor(GetTransferService()->GetReference(tvapi::IAPIObjectPtr(read)), nullptr);
  ASSERT_TRUE(descriptor);
  const auto* view = dynamic_cast<const TaText*>(descriptor->GetMdViewObj());
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->IsMirrored());
}

}  // namespace

namespace {

// Objects of different kinds and layers are made by turns, with a point in another view between
// them. The list has to follow the order of making across collections and layers and leave the
// other view's point out. None of them was updated, and they count all the same.
TEST_F(HostTest, AViewGivesAllItsDrawnObjectsInTheOrderMade) {
  tvapi::ITarvenDocumentPtr document = newDocument(tvapi::tvDocumentDrawing);
  tvapi::IViewsPtr views = viewsOf(document);
  tvapi::IViewPtr first = views->GetActiveView();
  tvapi::IViewPtr second = views->Add();
  tvapi::IDrawingContainerPtr container{first};
  tvapi::ILineSegmentPtr segment = container->GetLineSegments()->Add();
  tvapi::IPointPtr inSecond = tvapi::IDrawingContainerPtr(second)->GetPoints()->Add();
  tvapi::ICirclePtr circle = container->GetCircles()->Add();
  tvapi::ILayerPtr other = first->GetLayers()->Add();
  first->SetCurrentLayerNumber(other->GetNumber());
  tvapi::IPointPtr onOther = container->GetPoints()->Add();
  const std::vector<tvapi::IDrawingObjectPtr> all = container->GetObjects({tvapi::tvAllObj});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], segment);
  EXPECT_EQ(all[1], circle);
  EXPECT_EQ(all[2], onOther);
  EXPECT_EQ(first->GetObjectsCount(), 3);
  EXPECT_EQ(second->GetObjectsCount(), 1);
  EXPECT_TRUE(container->GetObjects({1}).empty());
  // Deleting a layer takes its objects out of the view.
  first->SetCurrentLayerNumber(0);
  // The layer had to stop being current before it could be removed. The point on it goes with it,
  // which leaves the segment and the circle.
  EXPECT_TRUE(first->GetLayers()->Remove(other));
  EXPECT_EQ(first->GetObjectsCount(), 2);
}

}  // namespace

// The boundaries a hatch or colouring hands out are boundaries to give it
// again: set anew they replace themselves, added they double.
TEST_F(HostTest, BoundariesHandedOutCanBeGivenBack) {
  tvapi::ITarvenDocumentPtr doc = app().GetDocuments()->Add(tvapi::tvDocumentFragment, true);
  tvapi::IDrawingContainerPtr container{viewsOf(doc)->GetItem(0)};
  tvapi::ICirclePtr circle = container->GetCircles()->Add();
  circle->SetRadius(7);
  circle->Update();
  const struct {
    const char* what;
    tvapi::IBoundariesObjectPtr owner;
  } cases[] = {
      {"hatch", tvapi::IBoundariesObjectPtr(container->GetHatches()->Add())},
      {"colouring", tvapi::IBoundariesObjectPtr(container->GetColourings()->Add())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.owner);
    ASSERT_TRUE(c.owner->SetBoundaries({tvapi::IDrawingObjectPtr(circle)}, false));
    // GetBoundaries gives the contours the object holds itself, and these are added to it once
    // more: from one boundary to two.
    ASSERT_TRUE(c.owner->AddBoundaries(c.owner->GetBoundaries(), false));
    EXPECT_EQ(c.owner->GetBoundaryCount(), 2u);
    // The boundaries given are the very ones being replaced. Their curves have to be taken over
    // before the old contours go, or the object would end up with fewer than two or with empty
    // ones; the check of the extents below covers the latter.
    ASSERT_TRUE(c.owner->SetBoundaries(c.owner->GetBoundaries(), false));
    EXPECT_EQ(c.owner->GetBoundaryCount(), 2u);
    const std::vector<tvapi::IDrawingObjectPtr> kept = c.owner->GetBoundaries();
    ASSERT_EQ(kept.size(), 2u);
    for (const tvapi::IDrawingObjectPtr& boundary : kept) {
      LtDescriptor* descriptor = LtDescrUtils::GetObjectDescriptor(GetTransferService()->GetReference(boundary), nullptr);
      const auto* contour = descriptor ? dynamic_cast<const MdGeoContour*>(descriptor->GetMdViewObj()) : nullptr;
      ASSERT_TRUE(contour && contour->GetContour());
      GkRect extent;
      contour->GetContour()->GetGabarit(extent);
      // The width of the circle of radius 7, expected of both contours after they were handed out
      // and given back twice.
      EXPECT_NEAR(extent.right - extent.left, 14, 1e-9);
    }
  }
}
