/*
 * Checks the LibCECoreFunc calls that deal with undo steps, view and layer numbers, extents,
 * descriptors, recalculation matrices and broken views. Most of them work on the document active
 * in the host, so a test opens one with newDocument first and draws on its active view with
 * line(). Results are compared directly or through events(), which returns the host's log and
 * empties it. Null objects are passed in many places, because each function has its own answer for
 * them.
 */
#include "support/BridgeFixture.h"

#include "LibFunc/LibCECoreFunc.h"

#include <tarven/ApiCore.h>
#include <tarven/Options.h>
#include <tvapi/TransferService.h>

namespace {

using bridgetest::BridgeTest;
using bridgetest::Events;
using namespace tvapi;
namespace core = LibCECoreFunc;

class LibCECoreFuncDescrTest : public BridgeTest {
 protected:
  // A line on the active view of the active 2D document.
  static ILineSegmentPtr line(double x1, double y1, double x2, double y2) {
    // A 2D document must be active before the call: the pointers taken from it are used without a
    // check.
    ITarvenDocument2DPtr document(app().GetActiveDocument());
    IDrawingContainerPtr view{document->GetViewsAndLayersManager()->GetViews()->GetActiveView()};
    ILineSegmentPtr made = view->GetLineSegments()->Add();
    made->SetX1(x1);
    made->SetY1(y1);
    made->SetX2(x2);
    made->SetY2(y2);
    made->Update();
    return made;
  }
  static int undoSteps() { return GetEnvDrawOpt().undoStepCount; }
};

// One run of EnableUndo calls. The count put aside is kept in CECore::m_oldUndoStepCount, where -1
// means that nothing is put aside.
struct UndoCase {
  const char* name;
  int before;
  std::vector<bool> calls;
  int during;  // after all calls but the last
  int after;
  int savedAfter;
  Events log;
};

// In the first row the first call puts 100 aside and sets 0. The second must not put that 0 aside
// as well, or the last call would restore 0 instead of 100. Rows with an empty log must not write
// the option at all.
const UndoCase kUndo[] = {
    {"off twice, on", 100, {false, false, true}, 0, 100, -1,
     {"option undoStepCount=0", "option undoStepCount=100"}},
    {"on with nothing put aside", 100, {true}, 100, 100, -1, {}},
    {"off with 0 steps leaves the option", 0, {false, true}, 0, 0, -1, {}},
    {"off only", 30, {false}, 30, 0, 30, {"option undoStepCount=0"}},
};

TEST_F(LibCECoreFuncDescrTest, EnableUndoPutsOneCountAsideAndRestoresIt) {
  for (const UndoCase& c : kUndo) {
    SCOPED_TRACE(c.name);
    // Each row starts from a fresh host, so that no option value or log line of the row before
    // reaches it.
    tvhost::Reset();
    GetEnvDrawOpt().undoStepCount = c.before;
    events();
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
      // Read just before the last call. In a row with a single call this is still the starting
      // count, for instance 30 in the last row.
      if (i + 1 == c.calls.size()) {
        EXPECT_EQ(undoSteps(), c.during);
      }
      core::EnableUndo(c.calls[i]);
    }
    EXPECT_EQ(undoSteps(), c.after);
    EXPECT_EQ(CECore::m_oldUndoStepCount, c.savedAfter);
    EXPECT_EQ(events(), c.log);
  }
}

TEST_F(LibCECoreFuncDescrTest, TemporaryRegistrationAndDimensionDecimals) {
  // The results fit the state before each call: first true, then the false set a line earlier. A
  // caller can keep the result and hand it back to restore the state.
  EXPECT_TRUE(core::SetRegisterTemporaryObject(false));
  EXPECT_FALSE(core::SetRegisterTemporaryObject(true));
  EXPECT_EQ(events(), (Events{"register-temporary=0", "register-temporary=1"}));
  EXPECT_EQ(core::GetDocDimdecimalsCount(), 2u);
  // Without a document the project's option counts. Once a drawing is active its own option wins,
  // so 4 is returned although the project still says 3.
  GrDocOpt::PrjOpt()->SetInt(GrDocOpt::kDimensionDecimals, 3);
  EXPECT_EQ(core::GetDocDimdecimalsCount(), 3u);
  newDocument(tvDocumentDrawing);
  GrDocOpt::DocOpt()->SetInt(GrDocOpt::kDimensionDecimals, 4);
  EXPECT_EQ(core::GetDocDimdecimalsCount(), 4u);
}

TEST_F(LibCECoreFuncDescrTest, ViewAndLayerNumbersOfObjectsAndOfTheCurrentView) {
  // Null asks for the current view. With no document there is none and the answer is -1; further
  // down, with the second view active, the same call gives 1.
  EXPECT_EQ(core::GetViewNumber(nullptr), -1);
  EXPECT_EQ(core::GetLayerNumber(nullptr), -1);
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  IViewsPtr views = ITarvenDocument2DPtr(drawing)->GetViewsAndLayersManager()->GetViews();
  IViewPtr second = views->Add();
  second->GetLayers()->Add();
  // The view already has layer 0, so the layer just added has number 1. View and layer are both
  // made current before the line is drawn, since the line takes its place from them.
  ASSERT_TRUE(second->SetCurrentLayerNumber(1));
  ASSERT_TRUE(views->SetActiveView(second));
  ILineSegmentPtr onSecond = line(0, 0, 1, 1);
  EXPECT_EQ(core::GetViewNumber(nullptr), 1);
  EXPECT_EQ(core::GetLayerNumber(nullptr), 1);
  EXPECT_EQ(core::GetViewNumber(ITarvenAPIObjectPtr(onSecond)), 1);
  EXPECT_EQ(core::GetLayerNumber(IAPIObjectPtr(onSecond)), 1);
  EXPECT_EQ(core::GetViewNumber(ITarvenAPIObjectPtr(views->GetView(0))), 0);
  EXPECT_EQ(core::GetViewNumber(ITarvenAPIObjectPtr(second->GetLayers()->GetLayer(1))), 1);
  // A document is no object of a view.
  EXPECT_EQ(core::GetViewNumber(ITarvenAPIObjectPtr(drawing)), -1);
}

TEST_F(LibCECoreFuncDescrTest, ExtentsOfObjectsAndDocuments) {
  // No object gives an inverted rectangle, left above right and bottom above top. Uniting it with
  // a real one by minimum and maximum gives the real one unchanged.
  const GkRect empty = core::GetObjGabaritRect(nullptr);
  EXPECT_EQ(empty.left, 1e300);
  EXPECT_EQ(empty.bottom, 1e300);
  EXPECT_EQ(empty.right, -1e300);
  EXPECT_EQ(empty.top, -1e300);
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  ILineSegmentPtr a = line(1, 2, 3, 4);
  // The first line covers x 1 to 3 and y 2 to 4, this one x -5 to 0 and y 0 to 9. Together they
  // give the document's extent of -5, 0, 3, 9.
  line(-5, 0, 0, 9);
  const GkRect own = core::GetObjGabaritRect(IAPIObjectPtr(a));
  EXPECT_EQ((std::vector<double>{own.left, own.bottom, own.right, own.top}),
            (std::vector<double>{1, 2, 3, 4}));
  const GkRect whole = core::GetObjGabaritRect(IAPIObjectPtr(drawing));
  EXPECT_EQ((std::vector<double>{whole.left, whole.bottom, whole.right, whole.top}),
            (std::vector<double>{-5, 0, 3, 9}));
  // Both ends move by the same offset: X1 goes from 1 to 11 and Y2 from 4 to 5. The null object in
  // the next call is ignored.
  core::MoveObj(IAPIObjectPtr(a), 10, 1);
  core::MoveObj(nullptr, 10, 1);
  EXPECT_EQ(a->GetX1(), 11);
  EXPECT_EQ(a->GetY2(), 5);
}

TEST_F(LibCECoreFuncDescrTest, DescriptorsAndObjectsTranslateBothWays) {
  EXPECT_EQ(core::GetObjectDescriptor(nullptr), nullptr);
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  ILineSegmentPtr a = line(0, 0, 1, 0);
  LtDescriptor* descriptor = core::GetObjectDescriptor(IAPIObjectPtr(a));
  ASSERT_NE(descriptor, nullptr);
  EXPECT_EQ(descriptor->GetDescrType(), dtObject2D);
  EXPECT_EQ(core::GetObjectByDescriptor(*descriptor), IAPIObjectPtr(a));
  // Without an open macro nothing comes from the macro's descriptors.
  EXPECT_EQ(core::GetObjecFromMacrotDescriptor(IAPIObjectPtr(a)), nullptr);
  // An open macro is imitated by hand: the descriptor gets the macro type and is put into the
  // current 2D environment. The lookup then returns this very descriptor.
  descriptor->SetLibObjType(objOpenMacro);
  CECore::GetCurDocEnv().GetEnv2D().AddObject(descriptor);
  EXPECT_EQ(core::GetObjecFromMacrotDescriptor(IAPIObjectPtr(a)), descriptor);
  // Taken out again, because the environment is shared state that outlasts the descriptor's use
  // here.
  CECore::GetCurDocEnv().GetEnv2D().RemoveObject(descriptor);
  ITarvenDocumentPtr none;
  // The descriptor is still there, but translating it back needs an active document.
  app().SetActiveDocument(none);
  EXPECT_FALSE(core::GetObjectByDescriptor(*descriptor));
}

TEST_F(LibCECoreFuncDescrTest, RecalculationMatrices) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  IViewPtr view = ITarvenDocument2DPtr(drawing)->GetViewsAndLayersManager()->GetViews()->GetActiveView();
  // Offset and scale make the view's sheet matrix differ from the identity, so the cases below can
  // be told apart.
  view->SetX(100);
  view->SetY(50);
  view->SetScale(2);
  view->Update();
  ILineSegmentPtr a = line(0, 0, 1, 0);
  LtDescriptor* descriptor = core::GetObjectDescriptor(IAPIObjectPtr(a));
  ASSERT_NE(descriptor, nullptr);
  GkMatrix m;
  // The matrix comes in already moved, which shows that the function replaces its content. Left
  // alone, the two offsets would add up to 14 instead of 0.
  m.Move(7, 7);
  core::GetRecalculationMatrix(*descriptor, tvAllParam, m);
  EXPECT_EQ(m.Get(0, 2) + m.Get(1, 2), 0);
  core::GetRecalculationMatrix(*descriptor, tvSheetAllParam, m);
  GkMatrix sheet;
  descriptor->GetView()->GetDocView()->GeomToSheet(sheet);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(m.Get(r, c), sheet.Get(r, c));
  EXPECT_EQ(sheet.Get(0, 0), 2);
  // The matrix still has the scale 2 of the step before, so a 1 here shows that another parameter
  // type resets it too.
  core::GetRecalculationMatrix(*descriptor, tvDrawingObjectParamTypeEnum(0), m);
  EXPECT_EQ(m.Get(0, 0), 1);
  EXPECT_EQ(m.Get(0, 2), 0);
}

// Without a document nothing reaches the host. With a drawing even null groups are passed on, and
// the log shows them as 0.
TEST_F(LibCECoreFuncDescrTest, ClearRegionHandsBothGroupsToTheCore) {
  IDrawingGroupPtr clear, region;
  core::ClearRegion(clear, region, true);
  EXPECT_EQ(events(), Events{});
  newDocument(tvDocumentDrawing);
  events();
  core::ClearRegion(clear, region, false);
  EXPECT_EQ(events(), (Events{"clear-region doc=1 region=0 clear=0 inside=0"}));
}

}  // namespace

namespace {

// A line from x1 to x2 and whether the host keeps separate parts for it. From 0 to 30 leaves 0 to
// 10 and 20 to 30; from 0 to 15 leaves 0 to 10. From 12 to 18 leaves no piece, which counts as not
// cut.
struct BreakCase {
  const char* name;
  double x1, x2;
  bool cut;
};

// The view is broken between x = 10 and x = 20.
const BreakCase kBreaks[] = {
    {"outside the break: one piece, itself", 0, 5, false},
    {"across the break: two pieces", 0, 30, true},
    {"one end in the break: one shorter piece", 0, 15, true},
    {"inside the break: no piece", 12, 18, false},
};

TEST_F(LibCECoreFuncDescrTest, BrokenViewsCutCurves) {
  EXPECT_FALSE(core::IsVisibleOrHiddenArraysInObject(nullptr));
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  IViewPtr view = ITarvenDocument2DPtr(drawing)->GetViewsAndLayersManager()->GetViews()->GetActiveView();
  ILineSegmentPtr plain = line(0, 0, 30, 0);
  // An unbroken view: the host keeps no visible or hidden parts.
  EXPECT_FALSE(core::IsVisibleOrHiddenArraysInObject(IAPIObjectPtr(plain)));
  // The break has to be in place before the lines of the table are drawn, as each is asked right
  // after its creation.
  tvhost::BreakView(view, 10, 20);
  for (const BreakCase& c : kBreaks)
    EXPECT_EQ(core::IsVisibleOrHiddenArraysInObject(IAPIObjectPtr(line(c.x1, 1, c.x2, 1))), c.cut)
        << c.name;
  // Only curves are cut.
  EXPECT_FALSE(core::IsVisibleOrHiddenArraysInObject(IAPIObjectPtr(view)));
}

}  // namespace
