// View objects stored in the current view, decompositions drawn plainly or
// as colour fills, and terminators drawn as groups.
#include "LibFunc/LibCECoreFunc.h"
#include "support/BridgeFixture.h"

#include <tvapi/TransferService.h>

#include <tarven/DrawEnvironment.h>
#include <tarven/LtDocEditor2D.h>

#include <gmk/GkArc.h>
#include <gmk/GkLine.h>

#include <fstream>
#include <memory>

namespace {

using bridgetest::BridgeTest;
using namespace tvapi;

// Counts the view objects of a test alive.
int& alive() {
  static int count = 0;
  return count;
}

// Counts in the constructor and destructor, so a leaked object leaves the count above zero and a
// doubly deleted one may push it below.
class CountedCurve : public TaCurve {
 public:
  CountedCurve(GkCurve* curve, MdeObjectType type) : TaCurve(curve, WsStyleId(1), type) { ++alive(); }
  ~CountedCurve() override { --alive(); }
};

// Returns an object owned by the caller, who passes it to a storing call or an array, or deletes
// it.
MdViewObj* line(double x1, double y1, double x2, double y2) {
  return new CountedCurve(new GkLineSegment(GkCartPoint(x1, y1), GkCartPoint(x2, y2)), ot_lineSeg);
}
MdViewObj* circle(double r) { return new CountedCurve(new GkArc(GkCartPoint(0, 0), r), ot_circle); }
// An object without a curve: it exists and is counted, but has no geometry to store.
MdViewObj* empty() { return new CountedCurve(nullptr, ot_lineSeg); }

class ViewObjectsTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    alive() = 0;
  }
  void TearDown() override {
    // open() ties this global to a view editor of the test's document. It is cleared so that the
    // next test does not draw through a document that is gone.
    DE::mtr = DE::DrawEnvironment();
    BridgeTest::TearDown();
  }
  // The order matters: the document is made, Init makes it current, and only then can the current
  // editor be asked for the view that DE::mtr draws into.
  ITarvenDocumentPtr open() {
    ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
    disp().Init();
    view_ = IDrawingContainerPtr(ITarvenDocument2DPtr(drawing)->GetViewsAndLayersManager()->GetViews()->GetActiveView());
    DE::mtr.Init(CECore::GetCurrentGrEditor()->GetViewEditor(0));
    return drawing;
  }
  // The document's records of a type, from its dump.
  std::size_t count(const ITarvenDocumentPtr& doc, const std::string& type) {
    EXPECT_TRUE(doc->SaveAs(wpath("dump.frw")));
    std::ifstream in(path("dump.frw"));
    std::size_t n = 0;
    // The blanks around the type keep a longer name from matching: "Curve" is not found in
    // "CurveStyle". A line counts once at most.
    for (std::string l; std::getline(in, l);)
      n += l.find(" " + type + " ") != std::string::npos;
    return n;
  }
  // The drawing curves stored: segments and circles as such, others as curves.
  std::size_t curves(const ITarvenDocumentPtr& doc) {
    return count(doc, "Curve") + count(doc, "LineSegment") + count(doc, "Circle");
  }
  // The dump's first line of a record of the type.
  std::string dumpLine(const ITarvenDocumentPtr& doc, const std::string& type) {
    EXPECT_TRUE(doc->SaveAs(wpath("dump.frw")));
    std::ifstream in(path("dump.frw"));
    for (std::string l; std::getline(in, l);)
      if (l.find(" " + type + " ") != std::string::npos)
        return l;
    // An empty result makes the callers' searches for a field fail, so a missing record is
    // noticed.
    return "";
  }
  // Set by open() and belongs to the document opened last.
  IDrawingContainerPtr view_;
};

// A horizontal dimension between (1,2) and (11,2) with its line offset by 5 in y. The text base
// and m_pl1 are left to the caller.
LDimProp linear(tvDimensionBaseEnum base, bool pl1) {
  LDimProp p;
  p.m_x1 = 1;
  p.m_y1 = 2;
  p.m_x2 = 11;
  p.m_y2 = 2;
  p.m_dx = 0;
  p.m_dy = 5;
  p.m_basePoint = 1;
  p.m_ps = LDimProp::ld_horizontal;
  p.m_dimDrProp.m_textBase = base;
  p.m_dimDrProp.m_pl1 = pl1;
  return p;
}

TEST_F(ViewObjectsTest, ALinearDimensionIsPlacedByItsTextBase) {
  // For tvDimCommonBase the flag decides the place code, 24 with true and 16 with false, while
  // tvDimFirstCommonBase gives 24 with false. The number 7 ends like tvDimBaseCenter, with code 0
  // and no common base.
  const struct {
    int base;
    bool pl1;
    const char* placement;
    const char* common;
  } cases[] = {{tvDimCommonBase, true, "placeCode=24", "commonBase=1"},
               {tvDimCommonBase, false, "placeCode=16", "commonBase=1"},
               {tvDimBaseP1, true, "placeCode=8", "commonBase=0"},
               {tvDimBaseP2, true, "placeCode=16", "commonBase=0"},
               {tvDimFirstCommonBase, false, "placeCode=24", "commonBase=1"},
               {tvDimBaseCenter, true, "placeCode=0", "commonBase=0"},
               {7, true, "placeCode=0", "commonBase=0"}};
  for (const auto& k : cases) {
    // Puts both inputs into one number for the failure message: base 7 with true reads 71.
    SCOPED_TRACE(k.base * 10 + k.pl1);
    ITarvenDocumentPtr doc = open();
    IDrawingObjectPtr made = LibCECoreFunc::AddRotatedLDim(linear(tvDimensionBaseEnum(k.base), k.pl1));
    ASSERT_TRUE(made);
    ILineDimensionPtr dimension{made};
    ASSERT_TRUE(dimension);
    EXPECT_EQ(dimension->GetX1(), 1);
    EXPECT_EQ(dimension->GetX2(), 11);
    const std::string record = dumpLine(doc, "LineDimension");
    EXPECT_NE(record.find(k.placement), std::string::npos) << record;
    EXPECT_NE(record.find(k.common), std::string::npos) << record;
    // Closes the document before the next pass opens its own.
    doc->Close(tdDoNotSaveChanges);
  }
}

TEST_F(ViewObjectsTest, ALinearDimensionKeepsWhatPlacesItsLineAndText) {
  ITarvenDocumentPtr doc = open();
  LDimProp p = linear(tvDimBaseCenter, true);
  p.m_dimDrProp.m_textPos = 2;
  p.m_dimDrProp.m_shelfDir = tvLSRight;
  ASSERT_TRUE(LibCECoreFunc::AddRotatedLDim(p));
  const std::string record = dumpLine(doc, "LineDimension");
  // The text position of 2 and the shelf to the right must come out as textPos=2, withShelf=1 and
  // manualText=1.
  for (const char* expected : {"dy=5", "basePoint=1", "coreOrientation=1", "textPos=2", "withShelf=1",
                               "manualText=1"})
    EXPECT_NE(record.find(expected), std::string::npos) << expected << " in " << record;
  // Without a text position and shelf a dimension is still made. The first one remains, so the
  // count is 2.
  p.m_dimDrProp.m_textPos = 0;
  p.m_dimDrProp.m_shelfDir = tvLSNone;
  ASSERT_TRUE(LibCECoreFunc::AddRotatedLDim(p));
  EXPECT_EQ(count(doc, "LineDimension"), 2u);
}

TEST_F(ViewObjectsTest, NoLinearDimensionWithoutADocument) {
  EXPECT_FALSE(LibCECoreFunc::AddRotatedLDim(linear(tvDimBaseCenter, true)));
}

TEST_F(ViewObjectsTest, AViewObjectIsStoredOnlyWithADocument) {
  // When storing is refused the object stays with the caller. The count of 1 shows it was not
  // deleted, so the unique_ptr has to free it.
  std::unique_ptr<MdViewObj> kept(line(0, 0, 1, 0));
  EXPECT_FALSE(LibCECoreFunc::AddViewObj(*kept));
  EXPECT_EQ(alive(), 1);
  kept.reset();

  ITarvenDocumentPtr doc = open();
  // On success the object is taken over, so nothing here deletes it.
  ITarvenAPIObjectPtr stored = LibCECoreFunc::AddViewObj(*line(0, 0, 5, 0));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(IDrawingObjectPtr(stored));
  EXPECT_EQ(curves(doc), 1u);
}

TEST_F(ViewObjectsTest, AnObjectMadeWhileAMacroIsEditedIsReachedThroughItsDescriptor) {
  ITarvenDocumentPtr doc = open();
  IMacroObjectPtr macro = view_->GetMacroObjects()->Add(false);
  macro->Update();
  LtDescriptor* edited = LibCECoreFunc::GetObjectDescriptor(IAPIObjectPtr(macro));
  ASSERT_NE(edited, nullptr);
  // Puts the macro under edit by hand: its descriptor is marked as an open macro and added to the
  // edit environment.
  edited->SetLibObjType(objOpenMacro);
  CECore::GetCurDocEnv().GetEnv2D().AddObject(edited);
  ITarvenAPIObjectPtr stored = LibCECoreFunc::AddViewObj(*line(0, 0, 5, 0));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(IDrawingObjectPtr(stored));
  // Tarven's transfer service does not know it while the edit lasts.
  tvapi::ITransferService* transfer = GetTransferService();
  const int ref = transfer->GetReference(IAPIObjectPtr(stored));
  const int docRef = transfer->GetReference(IAPIObjectPtr(doc));
  // The service gives null for this reference during the edit, yet AddViewObj returned an
  // interface, so the result cannot depend on this lookup.
  EXPECT_FALSE(transfer->GetObject(ref, docRef));
  CECore::GetCurDocEnv().GetEnv2D().RemoveObject(edited);
  // Once the edit ends the same two references lead to the same object. Both sides are converted
  // to one interface type so that the raw pointers can be compared.
  EXPECT_EQ(tvapi::IAPIObjectPtr(transfer->GetObject(ref, docRef)).get(), tvapi::IAPIObjectPtr(stored).get());
  EXPECT_EQ(curves(doc), 1u);
}

TEST_F(ViewObjectsTest, ACurveOfNoLengthLeavesNothing) {
  ITarvenDocumentPtr doc = open();
  GkLineSegment* point = new GkLineSegment(GkCartPoint(1, 1), GkCartPoint(1, 1));
  // Start and end are both (1,1), so the length is 0: null comes back and the document gains no
  // curve.
  EXPECT_FALSE(LibCECoreFunc::AddCurveByGkCurve(*point, WsStyleId(1)));
  EXPECT_EQ(curves(doc), 0u);
  GkLineSegment* real = new GkLineSegment(GkCartPoint(0, 0), GkCartPoint(1, 1));
  EXPECT_TRUE(LibCECoreFunc::AddCurveByGkCurve(*real, WsStyleId(2)));
  EXPECT_EQ(curves(doc), 1u);
}

TEST_F(ViewObjectsTest, PlainDecompositionStoresAllButEmptyObjects) {
  ITarvenDocumentPtr doc = open();
  PArray<MdViewObj> arr;
  arr.Add(line(0, 0, 1, 0));
  arr.Add(empty());
  arr.Add(line(1, 0, 1, 1));
  events();
  // The empty object in the middle is reported once as code 10 and does not stop the loop: the
  // line after it is stored too, giving 2 curves out of 3 objects.
  LibCECoreFunc::CreateNewObjs(arr, false);
  EXPECT_EQ(arr.Count(), 0u);
  EXPECT_EQ(events(), bridgetest::Events{"host-error code=10"});
  EXPECT_EQ(curves(doc), 2u);
  // Tarven took the stored ones, the empty one went with the array.
  EXPECT_EQ(alive(), 0);
}

// Holds functions that make the objects rather than the objects, because CreateNewObjs empties the
// array it is given and a case needs fresh ones.
struct FillCase {
  const char* name;
  std::vector<MdViewObj* (*)()> objects;
  std::size_t curves, fills, boundaries;
};

TEST_F(ViewObjectsTest, ColourModeFillsClosedShapesOnly) {
  // Two loose lines enclose nothing and are dropped altogether, while a single line is stored
  // without a fill. A triangle with one empty side still gets its fill from the two remaining
  // sides.
  const FillCase cases[] = {
      {"nothing", {}, 0, 0, 0},
      {"two objects", {[] { return line(0, 0, 1, 0); }, [] { return line(1, 0, 0, 1); }}, 0, 0, 0},
      {"a circle", {[] { return circle(2); }}, 1, 1, 1},
      {"a line", {[] { return line(0, 0, 1, 0); }}, 1, 0, 0},
      {"an empty object", {[] { return empty(); }}, 0, 0, 0},
      // The fill chains its loose sides into one contour.
      {"a triangle",
       {[] { return line(0, 0, 1, 0); }, [] { return line(1, 0, 0, 1); }, [] { return line(0, 1, 0, 0); }},
       3, 1, 1},
      {"a triangle with an empty side",
       {[] { return line(0, 0, 1, 0); }, [] { return empty(); }, [] { return line(0, 1, 0, 0); }},
       2, 1, 1},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Host and dispatcher are reset together, so a case starts without the documents and records
    // of the one before.
    tvhost::Reset();
    disp().Reset();
    ITarvenDocumentPtr doc = open();
    disp().Init();
    PArray<MdViewObj> arr;
    for (auto make : c.objects)
      arr.Add(make());
    LibCECoreFunc::CreateNewObjs(arr, true);
    EXPECT_EQ(arr.Count(), 0u);
    EXPECT_EQ(curves(doc), c.curves);
    EXPECT_EQ(count(doc, "Colouring"), c.fills);
    IColouringsPtr fills = view_->GetColourings();
    // The first fill is fetched only where one is expected. The other cases have been checked by
    // the count of 0 above.
    if (c.fills != 0) {
      IBoundariesObjectPtr fill{fills->GetItem(0)};
      ASSERT_TRUE(fill);
      EXPECT_EQ(fill->GetBoundaryCount(), c.boundaries);
    }
    // Stored or deleted, no view object is left over.
    EXPECT_EQ(alive(), 0);
  }
}

TEST_F(ViewObjectsTest, BoundariesOfAFillAreMarkedForDeletion) {
  ITarvenDocumentPtr doc = open();
  disp().Init();
  PArray<MdViewObj> arr;
  arr.Add(circle(1));
  LibCECoreFunc::CreateNewObjs(arr, true);
  // Deleting the temporary objects takes the boundary; the fill stays, and
  // keeps it.
  disp().DeletTmpObjs();
  EXPECT_EQ(curves(doc), 0u);
  EXPECT_EQ(count(doc, "Colouring"), 1u);
  IColouringPtr fill = view_->GetColourings()->GetItem(0);
  LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(IAPIObjectPtr(fill));
  // A missing descriptor and a core object of another type both end as null here, and the
  // assertion below stops the test before it is used.
  const auto* core = descriptor ? dynamic_cast<const MdHatch*>(descriptor->GetMdViewObj()) : nullptr;
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core->GetBoundaryCount(), 1u);
  // A circle of radius 1 has the area pi. The tolerance accepts about 3.09 to 3.19.
  EXPECT_NEAR(core->GetArea(), M_PI, 0.05);
}

TEST_F(ViewObjectsTest, AFillIsRefusedWhileAnotherObjectIsEdited) {
  ITarvenDocumentPtr doc = open();
  // The error count belongs to the concrete editor class, so the current editor has to be cast to
  // it.
  auto* editor = dynamic_cast<LtDocEditor2D*>(GetCurrentDocEditor2D());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(LibCECoreFunc::Colouring(0));
  EXPECT_EQ(editor->GetErrorCount(), 0);

  ILineSegmentPtr segment = view_->GetLineSegments()->Add();
  segment->Update();
  LtDescriptor* edited = LibCECoreFunc::GetObjectDescriptor(IAPIObjectPtr(segment));
  ASSERT_NE(edited, nullptr);
  // The segment counts as under edit once its descriptor is in the environment. It is no macro,
  // and a fill is refused.
  CECore::GetCurDocEnv().GetEnv2D().AddObject(edited);
  events();
  EXPECT_FALSE(LibCECoreFunc::Colouring(0));
  EXPECT_EQ(editor->GetErrorCount(), 1);
  // The error carries the type number of the edited object, not that of the refused fill.
  EXPECT_EQ(events(), bridgetest::Events{"host-error add-obj=" + std::to_string(int(ot_lineSeg))});
  CECore::GetCurDocEnv().GetEnv2D().RemoveObject(edited);
  // Once an error is counted every later fill is refused, and counted.
  EXPECT_FALSE(LibCECoreFunc::Colouring(0));
  // The edit is over by now, but the count of 1 left from before is enough to refuse the fill and
  // raises it to 2. The single Colouring in the dump is from the first call.
  EXPECT_EQ(editor->GetErrorCount(), 2);
  EXPECT_EQ(count(doc, "Colouring"), 1u);
}

// The outline number leaves out the temporary boundary copies and the second drawing of a single
// open shape. The test adds the latter itself.
struct TermCase {
  int term;
  std::size_t outline, fills;
};

TEST_F(ViewObjectsTest, TerminatorsAreGroupsOfOutlineAndFill) {
  // Runs before a document is opened, so no group can be made and the result is null.
  EXPECT_FALSE(LibCECoreFunc::DecomposeTerminator(51));
  // Kind 73 has two outline objects and no fill. An unknown kind such as 200 still returns a
  // group, which is empty rather than null.
  const TermCase cases[] = {
      {51, 3, 1},
      // The low byte only: 0x100 + 51 draws 51.
      {0x100 + 51, 3, 1},
      {73, 2, 0},
      {53, 1, 0},
      {77, 1, 1},
      {200, 0, 0},
  };
  for (const TermCase& c : cases) {
    SCOPED_TRACE(c.term);
    tvhost::Reset();
    disp().Reset();
    ITarvenDocumentPtr doc = open();
    disp().Init();
    IDrawingGroupPtr group = LibCECoreFunc::DecomposeTerminator(c.term);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->IsTemporary());
    // The boundary copies are temporary objects; without them the group
    // holds the outline (a single open shape drawn twice) and the fill.
    disp().DeletTmpObjs();
    // Kind 53 has one outline object and no fill, so 2 objects are expected. Kind 77 has one of
    // each and gives 1 + 1 = 2, kind 51 gives 3 + 1 = 4.
    const std::size_t open = c.fills == 0 && c.outline == 1 ? 2 : c.outline;
    EXPECT_EQ(group->GetObjects({tvAllObj}).size(), open + c.fills);
    EXPECT_EQ(count(doc, "Colouring"), c.fills);
    // The group editor must be closed again, or later drawing could still end up in the finished
    // group.
    EXPECT_EQ(DE::GetGroupEditor(), nullptr);
  }
}

}  // namespace
