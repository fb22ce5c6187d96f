/*
 * Calls the LibFunc creation helpers and checks both the interface they return and what reaches
 * the document, read from a saved text dump or from the event log. The helpers depend on a current
 * document: after newDocument alone they give null, and disp().Init() makes the drawing current.
 * Tests call events() once to discard what was logged so far and again to compare what a step
 * added. The later tests open groups and macros, where the order of calls decides which container
 * takes an object and whether a group is stored.
 */
#include "support/BridgeFixture.h"

#include "LibFunc/LibCECoreFunc.h"

#include <tarven/Core2D.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using bridgetest::BridgeTest;
using bridgetest::Events;
using namespace tvapi;

class ObjectCreationTest : public BridgeTest {
 protected:
  // The current document's dump as saved.
  std::string dumpOf(ITarvenDocumentPtr document) {
    // The wide and the narrow path must name the same file. A new dump replaces the last one, so a
    // caller comparing two states has to keep the returned string.
    const std::wstring file = wpath("dump.frw");
    EXPECT_TRUE(document->SaveAs(file));
    std::ifstream in(path("dump.frw"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Reduces a helper call to whether it returned an object, so helpers with different return types
// fit in one table.
struct Maker {
  const char* name;
  std::function<bool()> made;
};

// The table runs once without and once with a current document, so an entry must fail in the first
// run and succeed in the second with the same arguments. That is why LocalFragmentDefinition gets
// a name here: an empty one is refused even with a document. LocalFragmentInsertion is expected to
// succeed with a null definition.
const Maker kMakers[] = {
    {"Point", [] { return bool(LibFunc::Point(1, 2, tvCirclePoint)); }},
    {"LineSeg", [] { return bool(LibFunc::LineSeg(0, 0, 1, 1, 1, true)); }},
    {"ArcCR", [] { return bool(LibFunc::ArcCR(0, 0, 0, 90, 1, false)); }},
    {"Arc3Point", [] { return bool(LibFunc::Arc3Point(0, 1, 1, 0, 0, -1)); }},
    {"Colouring", [] { return bool(LibFunc::Colouring(0xFF)); }},
    {"Macro", [] { return bool(LibFunc::Macro(true)); }},
    {"Group", [] { return bool(LibFunc::Group(true)); }},
    {"CreateGroup", [] { return bool(LibFunc::CreateGroup(false)); }},
    {"Text", [] { return bool(LibFunc::Text()); }},
    {"Dimension", [] { return bool(LibFunc::Dimension(LibFunc::et_dAng)); }},
    {"Toleranc", [] { return bool(LibFunc::Toleranc()); }},
    {"Leader", [] { return bool(LibFunc::Leader()); }},
    {"Raster", [] { return bool(LibFunc::Raster(L"/i.png", 0, 0, 0, 1, false, true)); }},
    {"Hatch", [] { return bool(LibFunc::Hatch()); }},
    {"GetCopyObjParam", [] { return bool(LibFunc::GetCopyObjParam()); }},
    {"LocalFragmentDefinition", [] { return bool(LibFunc::LocalFragmentDefinition(L"block")); }},
    {"LocalFragmentInsertion", [] { return bool(LibFunc::LocalFragmentInsertion(nullptr, {})); }},
};

TEST_F(ObjectCreationTest, EveryMakerSkipsWithAnEmptyDocumentStack) {
  newDocument(tvDocumentDrawing);
  // Discards the events of newDocument, so the comparison with an empty list below covers the
  // helpers alone.
  events();
  for (const Maker& m : kMakers)
    EXPECT_FALSE(m.made()) << m.name;
  // CopyObj answers with a list and the matrix calls are judged by their silence in the event log,
  // so they stand outside the table.
  EXPECT_TRUE(LibFunc::CopyObj({}, nullptr).empty());
  LibFunc::CreateMatrix(1, 2, 3, 4, 5);
  LibFunc::DeleteMatrix();
  EXPECT_EQ(events(), Events{});
  // With the document current each of them makes its object.
  disp().Init();
  // Entries run in table order in one document. The group made by the Group entry is not ended
  // before the later entries run.
  for (const Maker& m : kMakers)
    EXPECT_TRUE(m.made()) << m.name;
}

TEST_F(ObjectCreationTest, CurvesAreSetUpAndUpdatedAsAsked) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  disp().Init();
  // The last argument picks the parameter set: false gives tvAllParam, true gives tvSheetAllParam.
  ILineSegmentPtr onView = LibFunc::LineSeg(1, 2, 3, 4, 2, false);
  ILineSegmentPtr onSheet = LibFunc::LineSeg(1, 2, 3, 4, 2, true);
  EXPECT_EQ(onView->GetParamType(), tvAllParam);
  EXPECT_EQ(onSheet->GetParamType(), tvSheetAllParam);
  EXPECT_EQ(onSheet->GetStyle(), 2);
  IArcPtr arc = LibFunc::Arc3Point(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(arc->GetPoints(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  IArcPtr byCentre = LibFunc::ArcCR(1, 2, 30, 60, 5, true);
  // The five inputs differ from one another, so a swapped pair, such as an angle and the radius,
  // breaks the comparison.
  EXPECT_EQ((std::vector<double>{byCentre->GetXc(), byCentre->GetYc(), byCentre->GetAngle1(),
                                 byCentre->GetAngle2(), byCentre->GetRadius()}),
            (std::vector<double>{1, 2, 30, 60, 5}));
  EXPECT_TRUE(byCentre->GetDirection());
  IPointPtr point = LibFunc::Point(7, 8, tvXPoint);
  EXPECT_EQ(point->GetStyle(), tvXPoint);
  // The dump prints the colour in decimal: 0x123456 is the 1193046 looked for below.
  IColouringPtr colouring = LibFunc::Colouring(0x123456);
  EXPECT_EQ(colouring->GetColor(), 0x123456u);
  LibFunc::Raster(L"/pic.png", 1, 2, 45, 3, true, false);
  const std::string dump = dumpOf(drawing);
  // The letter after the type tells an updated object (U) from one still waiting for its Update
  // (N).
  EXPECT_NE(dump.find("LineSegment U layer=#2 param=-2 x1=1 y1=2 x2=3 y2=4 style=2"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find("points=[1,2,3,4,5,6]"), std::string::npos) << dump;
  // A colouring is the caller's to update.
  EXPECT_NE(dump.find("Colouring N layer=#2 color=1193046"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Raster U layer=#2 x=1 y=2 angle=45 flipped=1 scale=3 file=\"/pic.png\" embedded=0"),
            std::string::npos)
      << dump;
}

TEST_F(ObjectCreationTest, DimensionKindsAndLeaders) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  disp().Init();
  // Converting to an interface the object lacks gives a null pointer, so the conversion itself
  // checks the kind.
  EXPECT_TRUE(IAngleDimensionPtr(LibFunc::Dimension(LibFunc::et_dAng)));
  EXPECT_TRUE(ILineDimensionPtr(LibFunc::Dimension(LibFunc::et_dLin)));
  EXPECT_TRUE(IDiametralDimensionPtr(LibFunc::Dimension(LibFunc::et_dDiam)));
  EXPECT_TRUE(IRadialDimensionPtr(LibFunc::Dimension(LibFunc::et_dRad)));
  // A refused kind number must leave nothing half made behind, so the whole dumps before and after
  // are compared rather than one record.
  const std::string before = dumpOf(drawing);
  EXPECT_FALSE(LibFunc::Dimension(LibFunc::EnDimType(4)));
  EXPECT_EQ(dumpOf(drawing), before);
  EXPECT_NE(before.find("AngleDimension N layer=#2 kind=10"), std::string::npos) << before;
  EXPECT_TRUE(LibFunc::Leader());
  EXPECT_NE(dumpOf(drawing).find("Leader N layer=#2 kind=20"), std::string::npos);
}

TEST_F(ObjectCreationTest, GroupsTakeNewObjectsAndMacrosTakeTheGroupsObjects) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  disp().Init();
  IMacroObjectPtr macro = LibFunc::Macro(false);
  EXPECT_FALSE(macro->GetMultiLayer());
  // What is created between Group and EndGroup lands in the group. The text and the first point
  // do, the point made after EndGroup does not, hence the count of 2.
  IDrawingGroupPtr group = LibFunc::Group(true);
  IPointPtr a = LibFunc::Point(0, 0, tvDotPoint);
  IDrawingTextPtr b = LibFunc::Text();
  LibCECoreFunc::EndGroup(group, true);
  IPointPtr outside = LibFunc::Point(1, 1, tvDotPoint);
  EXPECT_EQ(group->GetObjects({tvAllObj}).size(), 2u);
  EXPECT_EQ(LibFunc::FindGroup(group), group);
  IDrawingGroupPtr none;
  EXPECT_FALSE(LibFunc::FindGroup(none));
  events();
  // The macro receives the two objects held by the group, which the log shows as objects=2.
  EXPECT_TRUE(LibFunc::AddObjectToMacro(macro, group));
  // An empty group still reaches the macro.
  IDrawingGroupPtr empty = LibFunc::CreateGroup(true);
  // With false the group is stored as well as closed, so its log has a group-store entry that the
  // call with true lacks.
  LibCECoreFunc::EndGroup(empty, false);
  EXPECT_TRUE(LibFunc::AddObjectToMacro(macro, empty));
  IMacroObjectPtr noMacro;
  // A null macro is refused before anything is logged: the expected list ends with the empty
  // group's entry.
  EXPECT_FALSE(LibFunc::AddObjectToMacro(noMacro, group));
  EXPECT_EQ(events(), (Events{"macro-add doc=1 objects=2 answer=1", "group-open doc=1 name=\"\" temporary=1",
                              "group-close doc=1 name=\"\" temporary=1",
                              "group-store doc=1 name=\"\" temporary=1", "macro-add doc=1 objects=0 answer=1"}));
}

TEST_F(ObjectCreationTest, EndGroupCommitsOnlyOutsideMacros) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  disp().Init();
  IDrawingGroupPtr none;
  // Has no expectation of its own: a null group must simply be tolerated.
  LibCECoreFunc::EndGroup(none, false);
  IDrawingGroupPtr forMacro = LibFunc::Group(true);
  events();
  // True says the group is meant for a macro, so it is closed without being stored.
  LibCECoreFunc::EndGroup(forMacro, true);
  EXPECT_EQ(events(), (Events{"group-close doc=1 name=\"\" temporary=1"}));
  // While a macro is open for editing no group is committed either.
  IMacroObjectPtr macro = LibFunc::Macro(true);
  macro->Update();
  IMacroObjectPtr noMacro;
  EXPECT_FALSE(LibCECoreFunc::OpenMacro(noMacro));
  IPointPtr point = LibFunc::Point(0, 0, tvDotPoint);
  // A point does not convert to a macro interface, so a wrong object could reach OpenMacro only as
  // null, the case refused above.
  IMacroObjectPtr notAMacro = IMacroObjectPtr(point);
  EXPECT_FALSE(notAMacro);
  // The next check means something only while the macro is under edit, so a failure here ends the
  // test.
  ASSERT_TRUE(LibCECoreFunc::OpenMacro(macro));
  IDrawingGroupPtr inMacro = LibFunc::Group(true);
  events();
  // The same false argument stores the group at the end of this test. Here the open macro alone
  // holds the group-store back.
  LibCECoreFunc::EndGroup(inMacro, false);
  EXPECT_EQ(events(), (Events{"group-close doc=1 name=\"\" temporary=1"}));
  // Taking the macro's descriptor out of the edit environment ends the edit, and the next EndGroup
  // logs both group-close and group-store.
  CECore::GetCurDocEnv().GetEnv2D().RemoveObject(LibCECoreFunc::GetObjectDescriptor(IAPIObjectPtr(macro)));
  IDrawingGroupPtr plain = LibFunc::Group(true);
  events();
  LibCECoreFunc::EndGroup(plain, false);
  EXPECT_EQ(events(), (Events{"group-close doc=1 name=\"\" temporary=1",
                              "group-store doc=1 name=\"\" temporary=1"}));
}

TEST_F(ObjectCreationTest, CopiesMatricesAndLocalFragments) {
  ITarvenDocumentPtr drawing = newDocument(tvDocumentDrawing);
  disp().Init();
  ILineSegmentPtr line = LibFunc::LineSeg(0, 0, 5, 0, 1, false);
  ICopyObjectParamPtr params = LibFunc::GetCopyObjParam();
  ASSERT_TRUE(params);
  events();
  const auto copies = LibFunc::CopyObj({ITarvenAPIObjectPtr(line)}, params);
  ASSERT_EQ(copies.size(), 1u);
  // The parameters are passed on untouched and are logged as no shift, angle 0 and scale 1, so the
  // copy's end stays at x = 5.
  EXPECT_EQ(ILineSegmentPtr(copies[0])->GetX2(), 5);
  LibFunc::CreateMatrix(1, 2, 30, 2, 3);
  LibFunc::DeleteMatrix();
  EXPECT_FALSE(LibFunc::LocalFragmentDefinition(L""));
  IInsertionDefinitionPtr definition = LibFunc::LocalFragmentDefinition(L"Block A");
  ASSERT_TRUE(definition);
  EXPECT_EQ(definition->GetInsertionType(), tvTLocalFragment);
  EXPECT_EQ(definition->GetFileName(), L"");
  // The four values are x, y, scale and angle in that order: 2 and 45 come back in the dump as
  // scale=2 and angle=45.
  IInsertionObjectPtr insertion = LibFunc::LocalFragmentInsertion(definition, {10, 20, 2, 45});
  ASSERT_TRUE(insertion);
  EXPECT_EQ(insertion->GetDefinition(), definition);
  // The list must match exactly, so the fragment calls may log nothing. The matrix arguments 1, 2,
  // 30, 2, 3 appear as position, angle and the two scales.
  EXPECT_EQ(events(), (Events{"copy-objects doc=1 listed=1 copied=1 from=(0,0) to=(0,0) angle=0 scale=1",
                              "matrix doc=1 x=1 y=2 angle=30 scaleX=2 scaleY=3", "matrix-end doc=1"}));
  EXPECT_NE(dumpOf(drawing).find("angle=45 mirror=0 scale=2"), std::string::npos);
}

}  // namespace
