/*
 * Fills grid models from scripted documents and checks the tree of positions that comes out: the
 * top position, its child positions, and their grids, names, matrices and displacements. A test
 * adds parts with AddPart, links them through subComponents, names one with SetTopComponent, and
 * only then fills. The inputs that are not in the document (scale, shift, draw quality, grey
 * scale) are global state, so they must be set before the fill and put back afterwards. Several
 * tests fill the fixture's own model; those that run through a table of cases build a new document
 * and model for each row, so that no rebuild count or position carries over.
 */
#include "Utils/Convert/GridModel.h"
#include "Utils/PdfInitStruct.h"

#include "support/ModelFixture.h"

#include <gmk/GkVisual.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace modeltest;

namespace {

class GridModelTest : public ::testing::Test {
 protected:
  // Scale 1 and a zero shift leave placements and displacements in the document's own numbers, so
  // a part moved by 5 can be checked against 5. Draw quality 0 gives the finest sag the tests
  // expect, 0.001. The layout-hiding flag is not among the values reset here; tests that turn it
  // on clear it themselves.
  void SetUp() override {
    grid_model_t::scale_ = 1.0;
    grid_model_t::shift_ = GkCartPoint3D();
    PdfExportUtils::Data::PdfInitStruct::GetData().drawQuality = 0;
    PdfExportUtils::Data::PdfInitStruct::GetData().grayScale = false;
  }
  void TearDown() override {
    grid_model_t::scale_ = 1.0;
    grid_model_t::shift_ = GkCartPoint3D();
    PdfExportUtils::Data::PdfInitStruct::GetData().grayScale = false;
  }

  // The model's top position (the document's top component).
  GridPos& Fill() {
    // Cleaned first, so that the size check below counts this fill alone. The reference returned
    // points into the model: do not keep it across another Fill().
    model.clean();
    EXPECT_TRUE(FillGridModelByDocument(doc, model));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. An empty model is therefore reported, but the next line still dereferences
    // front().
    EXPECT_EQ(model.grid_model_.size(), 1u);
    return *model.grid_model_.front();
  }

  D3ModelDocument doc;
  grid_model_t model;
};

TEST_F(GridModelTest, NoTopComponentGivesAnEmptyModel) {
  // Adding a part does not make it the top component. Without SetTopComponent the fill still
  // succeeds, leaves no position at all and rebuilds nothing.
  AddPart(doc, L"loose", {TriangleFace(L"f")});
  D3Document plain(true);
  const D3Document* documents[] = {&doc, &plain};
  for (const D3Document* document : documents) {
    model.clean();
    EXPECT_TRUE(FillGridModelByDocument(*document, model));
    EXPECT_TRUE(model.grid_model_.empty());
  }
  EXPECT_EQ(doc.rebuildCount, 0);
}

// The export asks any model document for its top component and the
// hide-layout flag: a document of the host's that is not the scripted one
// gives its model all the same.
TEST_F(GridModelTest, TheModelComesFromTheDocumentsTopComponent) {
  Component3D& top = AddPart(doc, L"asm", {TriangleFace(L"f1")});
  Component3D& layout = AddPart(doc, L"layout", {TriangleFace(L"f2")});
  layout.layoutGeometry = true;
  top.subComponents = {&layout};
  D3Document host(true);
  host.SetTopComponent(&top, L"asm");
  host.SetDisplayFlag(hideAllLayoutGeom, true);
  EXPECT_TRUE(FillGridModelByDocument(host, model));
  ASSERT_EQ(model.grid_model_.size(), 1u);
  GridPos& root = *model.grid_model_.front();
  EXPECT_EQ(root.getName(), L"asm");
  EXPECT_EQ(root.getOwnGridCount(), 1u);
  ASSERT_EQ(root.primitiveCount(), 1u);
  // The hidden layout part keeps its place in the tree and loses only its grids.
  EXPECT_EQ(root.getGridPos(0)->getOwnGridCount(), 0u);
  EXPECT_TRUE(grid_model_t::hideLayoutGeom_);
  // The rebuild is counted by the document the parts were added to, although the fill was asked of
  // the other one.
  EXPECT_EQ(doc.rebuildCount, 1);
  grid_model_t::hideLayoutGeom_ = false;
}

TEST_F(GridModelTest, SkippedAndInvisibleComponentsGoWithTheirChildren) {
  struct Case {
    const char* what;
    // True drops the component, the opposite sense to `visible` below.
    bool skip;
    bool visible;
    std::size_t positions;
  } cases[] = {{"shown", false, true, 1}, {"skip test true", true, true, 0}, {"invisible", false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    D3ModelDocument document;
    Component3D& top = AddPart(document, L"top", {});
    Component3D& sub = AddPart(document, L"sub", {TriangleFace(L"f")});
    // This part is neither skipped nor invisible itself, so when it is missing from the tree, that
    // is because the walk stopped at its parent.
    Component3D& subsub = AddPart(document, L"subsub", {TriangleFace(L"g")});
    sub.subComponents = {&subsub};
    sub.skip = c.skip;
    sub.visible = c.visible;
    top.subComponents = {&sub};
    document.SetTopComponent(&top);
    grid_model_t m;
    FillGridModelByDocument(document, m);
    ASSERT_EQ(m.grid_model_.size(), 1u);
    GridPos& root = *m.grid_model_.front();
    ASSERT_EQ(root.primitiveCount(), c.positions);
    if (c.positions) {
      GridPos& child = *root.getGridPos(0);
      EXPECT_EQ(child.getOwnGridCount(), 1u);
      EXPECT_EQ(child.primitiveCount(), 1u);
    }
    EXPECT_EQ(document.rebuildCount, 1);
  }
}

// A face with a colour of its own leaves the component's position for a child position. The child
// repeats the component's matrix, so the face stays where it was.
TEST_F(GridModelTest, ColouredFacesBecomeChildPositionsWithTheComponentsMatrix) {
  Face3D plain = TriangleFace(L"plain");
  Face3D red = TriangleFace(L"red", 2);
  // The colour holds red in its low byte. The six numbers are percentages: 60 ends up as the
  // diffuse alpha, 80 as the specular, 100 as the opacity and 0 as the emissive, while the ambient
  // alpha and the shininess both come from a 40.
  red.color = FaceColour(0x0000FF, {40, 60, 80, 40, 100, 0});
  red.visualName = L"Steel";
  Component3D& top = AddPart(doc, L"part", {plain, red});
  top.placement = Moved(5, 6, 7);
  doc.SetTopComponent(&top);
  GridPos& root = Fill();
  ASSERT_EQ(root.getOwnGridCount(), 1u);
  ASSERT_EQ(root.primitiveCount(), 1u);
  GridPos& split = *root.getGridPos(0);
  EXPECT_EQ(split.getMatrix(), root.getMatrix());
  // Row 3 of the matrix holds the translation.
  EXPECT_DOUBLE_EQ(split.getMatrix().Get(3, 0), 5);
  ASSERT_EQ(split.getOwnGridCount(), 1u);
  const GkGrid& grid = *split.getOwnGrid(0);
  // The 2 is the one given to TriangleFace: grid points stay in the part's own coordinates, and
  // the move by (5, 6, 7) is in the matrix alone.
  EXPECT_DOUBLE_EQ(grid.GetPoint(1).x, 2);
  // Called with just a type, this gives the attribute of that type, or null where the grid has
  // none. The cast relies on the type asked for matching the class.
  auto* visual = static_cast<GkVisual*>(grid.Attributes().SetSimpleAttribute(at_Visual));
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->diffuse.red, 0xFF);
  EXPECT_EQ(visual->diffuse.blue, 0);
  EXPECT_EQ(visual->ambient.alpha, 102);   // 40 x 2.55
  EXPECT_EQ(visual->diffuse.alpha, 153);   // 60 x 2.55
  EXPECT_EQ(visual->specular.alpha, 204);  // 80 x 2.55
  EXPECT_EQ(visual->emissive.alpha, 0);
  EXPECT_EQ(visual->shininess, 52);        // 40 x 1.27 = 50.8 -> 51, plus 1
  EXPECT_EQ(visual->opacity, 255);
  auto* name = static_cast<GkStringAttribute*>(grid.Attributes().SetSimpleAttribute(at_String));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Prompt(), L"VISUAL_NAME");
  EXPECT_EQ(name->Value(), L"Steel");
  // The uncoloured face has no visual name; its unset properties (255 %)
  // saturate its alpha bytes instead of wrapping round.
  EXPECT_EQ(root.getOwnGrid(0)->Attributes().SetSimpleAttribute(at_String), nullptr);
  auto* unset = static_cast<GkVisual*>(root.getOwnGrid(0)->Attributes().SetSimpleAttribute(at_Visual));
  ASSERT_NE(unset, nullptr);
  // 255 x 2.55 is about 650, which cut down to a byte would be 138.
  EXPECT_EQ(unset->ambient.alpha, 255);
  EXPECT_EQ(unset->opacity, 255);
  // Shininess stops at 128, which is also what 100 % gives: 127 plus 1.
  EXPECT_EQ(unset->shininess, 128);
}

TEST_F(GridModelTest, InvisibleFacesAndHiddenBodiesAreNotTessellated) {
  Face3D hidden = TriangleFace(L"hidden");
  hidden.visible = false;
  Face3D failing = TriangleFace(L"failing");
  // A face whose mesh fails is left out without failing the fill: Fill() still expects true.
  failing.meshFails = true;
  Component3D& top = AddPart(doc, L"part", {TriangleFace(L"a"), hidden, failing});
  Shell3D off;
  off.id = 2;
  off.shown = false;
  off.faces = {TriangleFace(L"b")};
  top.solid.shells.push_back(off);
  doc.SetTopComponent(&top);
  GridPos& root = Fill();
  // Of the four faces only "a" is left: one is invisible, one fails to mesh and one lies in a
  // shell that is not shown.
  EXPECT_EQ(root.getOwnGridCount(), 1u);
  EXPECT_EQ(root.primitiveCount(), 0u);
}

TEST_F(GridModelTest, ColoursComeFromTheSecondDetailSolidWhereItHoldsTheShell) {
  Component3D& top = AddPart(doc, L"part", {TriangleFace(L"f")});
  DetailSolid result;
  Shell3D shell;
  // The shell is looked for in the second solid, so the id has to be that of the part's own shell.
  shell.id = 1;
  shell.faces = {TriangleFace(L"f")};
  // Coloured before push_back, which stores a copy. The part's own face has no colour, so the
  // child position expected below can only come from this one.
  shell.faces[0].color = FaceColour(0x00FF00);
  result.shells.push_back(shell);
  top.resultSolid = result;
  doc.SetTopComponent(&top);
  GridPos& root = Fill();
  EXPECT_EQ(root.getOwnGridCount(), 0u);
  ASSERT_EQ(root.primitiveCount(), 1u);
}

TEST_F(GridModelTest, GreyScaleTurnsTheFaceColourGrey) {
  PdfExportUtils::Data::PdfInitStruct::GetData().grayScale = true;
  Face3D red = TriangleFace(L"red");
  red.color = FaceColour(0x0000FF);
  Component3D& top = AddPart(doc, L"part", {red});
  doc.SetTopComponent(&top);
  GridPos& root = Fill();
  ASSERT_EQ(root.primitiveCount(), 1u);
  auto* visual =
      static_cast<GkVisual*>(root.getGridPos(0)->getOwnGrid(0)->Attributes().SetSimpleAttribute(at_Visual));
  ASSERT_NE(visual, nullptr);
  // A weighted grey, not the mean: 0.299 x 255 = 76.2 gives 76, where the mean of (255, 0, 0)
  // would be 85.
  EXPECT_EQ(visual->diffuse.red, 76);
  EXPECT_EQ(visual->diffuse.green, 76);
  EXPECT_EQ(visual->diffuse.blue, 76);
}

TEST_F(GridModelTest, FaceNameHashNamesTheGridAndIsCached) {
  Face3D face = TriangleFace(L"Face1");
  const int32_t hash = GridModel::FaceNameHash(face);
  EXPECT_EQ(face.cachedHash, hash);
  Face3D same = TriangleFace(L"Face1");
  Face3D other = TriangleFace(L"Face2");
  EXPECT_EQ(GridModel::FaceNameHash(same), hash);
  EXPECT_NE(GridModel::FaceNameHash(other), hash);
  // A face with a cached -4 names its grid -5.
  Face3D reserved = TriangleFace(L"x");
  // A cached value is taken in place of hashing the name, so this stands in for a name that hashes
  // to -4.
  reserved.cachedHash = -4;
  Component3D& top = AddPart(doc, L"part", {face, reserved});
  doc.SetTopComponent(&top);
  GridPos& root = Fill();
  ASSERT_EQ(root.getOwnGridCount(), 2u);
  EXPECT_EQ(root.getOwnGrid(0)->GetName(), std::vector<int32_t>{hash});
  EXPECT_EQ(root.getOwnGrid(1)->GetName(), std::vector<int32_t>{-5});
}

TEST_F(GridModelTest, LabelRules) {
  struct Case {
    // Bits, tried in the order 1, 8, 4: 1 gives the name alone, 8 the name and then the
    // designation, 4 the designation and then the name. So 9 acts as 1, and 12 as 8. The blank is
    // put in only when both parts have text, and no bit set gives an empty label.
    int flags;
    const wchar_t* name;
    const wchar_t* designation;
    const wchar_t* label;
  } cases[] = {
      {1, L"Shaft", L"AB.01", L"Shaft"},
      {8, L"Shaft", L"AB.01", L"Shaft AB.01"},
      {8, L"Shaft", L"", L"Shaft"},
      {4, L"Shaft", L"AB.01", L"AB.01 Shaft"},
      {4, L"", L"AB.01", L"AB.01"},
      {4, L"Shaft", L"", L"Shaft"},
      {9, L"Shaft", L"AB.01", L"Shaft"},
      {12, L"Shaft", L"AB.01", L"Shaft AB.01"},
      {0, L"Shaft", L"AB.01", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(GridModel::MakeLabel(c.flags, c.name, c.designation), c.label);
  }
}

TEST_F(GridModelTest, AssembliesAndInstancesFollowTheRulesOtherComponentsShowTheirName) {
  struct Case {
    ComponentKind kind;
    const wchar_t* label;
  } cases[] = {{ComponentKind::Assembly, L"AB.01 Unit"},
               {ComponentKind::Instance, L"AB.01 Unit"},
               {ComponentKind::Other, L"Unit"}};
  for (const Case& c : cases) {
    D3ModelDocument document;
    // With flag 4 the marking comes before the name, which tells a label made by the rules from a
    // bare name.
    document.labelFlags = 4;
    Component3D& top = AddPart(document, L"Unit", {}, c.kind);
    top.marking = L"AB.01";
    document.SetTopComponent(&top);
    grid_model_t m;
    FillGridModelByDocument(document, m);
    ASSERT_EQ(m.grid_model_.size(), 1u);
    EXPECT_EQ(m.grid_model_.front()->getName(), c.label);
  }
}

TEST_F(GridModelTest, TessellationPrecisionFollowsTheDrawQuality) {
  struct Case {
    int quality;
    // The sag grows as 0.001 x exp(0.07 x quality): 50 gives exp(3.5), and 100 gives 0.001 x
    // exp(7) = 1.0966.
    double sag;
  } cases[] = {{0, 0.001}, {50, 0.001 * std::exp(3.5)}, {100, 1.0966331584}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    PdfExportUtils::Data::PdfInitStruct::GetData().drawQuality = c.quality;
    D3ModelDocument document;
    Component3D& top = AddPart(document, L"p", {TriangleFace(L"f")});
    document.SetTopComponent(&top);
    grid_model_t m;
    FillGridModelByDocument(document, m);
    // The face records the steps it was last tessellated with; no value here means that the fill
    // never reached it.
    const auto& steps = top.solid.shells[0].faces[0].lastSteps;
    ASSERT_TRUE(steps.has_value());
    EXPECT_NEAR(steps->sag, c.sag, 1e-9);
    // These six do not depend on the quality.
    const double fixed[6] = {0.0, 1.0, 0.3, 30.0, 90.0, 0.69};
    for (int i = 0; i < 6; ++i)
      EXPECT_DOUBLE_EQ(steps->values[i], fixed[i]);
  }
}

TEST_F(GridModelTest, DismantleStepsAccumulateIntoTheDisplacement) {
  struct Case {
    const char* what;
    bool relation;
    // The negated sum of the part's steps: (10, 0, 0) and (0, 5, 0) give (-10, -5, 0). A quarter
    // turn takes (x, y) to (-y, x), which makes that (5, -10, 0).
    GkCartPoint3D dis;
  } cases[] = {{"owner's frame", false, {-10, -5, 0}},
               // A relation turning x into y carries both steps with it.
               {"through the relation", true, {5, -10, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    D3ModelDocument document;
    Component3D& top = AddPart(document, L"asm", {}, ComponentKind::Assembly);
    Component3D& sub = AddPart(document, L"part", {TriangleFace(L"f")});
    Component3D& other = AddPart(document, L"other", {TriangleFace(L"g")});
    top.subComponents = {&sub, &other};
    // The third step names the assembly itself, and neither child's expected displacement contains
    // it.
    top.dismantle = std::vector<DismantleStep>{{{10, 0, 0}, {&sub}}, {{0, 5, 0}, {&sub}}, {{7, 7, 7}, {&top}}};
    if (c.relation) {
      GkMatrix3D turn;
      turn.Rotate(2, M_PI / 2);
      top.relations[&sub] = turn;
    }
    document.SetTopComponent(&top);
    grid_model_t m;
    FillGridModelByDocument(document, m);
    GridPos& root = *m.grid_model_.front();
    ASSERT_EQ(root.primitiveCount(), 2u);
    const GkCartPoint3D d = root.getGridPos(0)->getDis();
    EXPECT_NEAR(d.x, c.dis.x, 1e-9);
    EXPECT_NEAR(d.y, c.dis.y, 1e-9);
    EXPECT_NEAR(d.z, c.dis.z, 1e-9);
    // No step names the second part, so it stays in place.
    EXPECT_TRUE(root.getGridPos(1)->getDis().IsEqual(GkCartPoint3D(), 1e-12));
  }
}

TEST_F(GridModelTest, MatrixAndDisplacementAreMovedAndScaledIntoTheScene) {
  grid_model_t::scale_ = 0.1;
  grid_model_t::shift_ = GkCartPoint3D(-100, 0, 0);
  Component3D& top = AddPart(doc, L"asm", {});
  Component3D& sub = AddPart(doc, L"part", {TriangleFace(L"f")});
  sub.placement = Moved(200, 10, 0);
  top.subComponents = {&sub};
  // Steps are negated, so -20 counts as +20 in the displacement below.
  top.dismantle = std::vector<DismantleStep>{{{-20, 0, 0}, {&sub}}};
  doc.SetTopComponent(&top);
  GridPos& root = Fill();
  GridPos& child = *root.getGridPos(0);
  EXPECT_NEAR(child.getMatrix().Get(3, 0), 10, 1e-12);  // (200 - 100) x 0.1
  EXPECT_NEAR(child.getMatrix().Get(3, 1), 1, 1e-12);
  EXPECT_NEAR(child.getMatrix().Get(0, 0), 0.1, 1e-12);
  // The displacement gets the shift as well as the scale, which makes -8.
  EXPECT_NEAR(child.getDis().x, (20 - 100) * 0.1, 1e-12);
  // No displacement of its own: the shift as scaled.
  EXPECT_NEAR(root.getDis().x, -10, 1e-12);
}

TEST_F(GridModelTest, HiddenLayoutGeometryKeepsItsSubComponents) {
  struct Case {
    bool hide;
    std::size_t grids;
    // Two children are the part and the sketch. Hiding takes away the layout's own grids and its
    // layout sub-components, which leaves one.
    std::size_t children;
  } cases[] = {{false, 1, 2}, {true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hide);
    D3ModelDocument document;
    document.SetDisplayFlag(hideAllLayoutGeom, c.hide);
    Component3D& top = AddPart(document, L"layout", {TriangleFace(L"f")});
    top.layoutGeometry = true;
    Component3D& sub = AddPart(document, L"part", {TriangleFace(L"g")});
    Component3D& sketch = AddPart(document, L"sketch", {TriangleFace(L"h")});
    top.subComponents = {&sub};
    top.layoutSubComponents = {&sketch};
    document.SetTopComponent(&top);
    grid_model_t m;
    FillGridModelByDocument(document, m);
    GridPos& root = *m.grid_model_.front();
    EXPECT_EQ(root.getOwnGridCount(), c.grids);
    EXPECT_EQ(root.primitiveCount(), c.children);
    // The fill sets this static from the document's display flag, so it keeps the last document's
    // value.
    EXPECT_EQ(grid_model_t::hideLayoutGeom_, c.hide);
  }
  grid_model_t::hideLayoutGeom_ = false;
}

TEST_F(GridModelTest, TheDocumentsInstancesAreAddedUnderTheTopPosition) {
  Component3D& top = AddPart(doc, L"asm", {});
  Component3D& instance = AddPart(doc, L"inst", {TriangleFace(L"f")});
  doc.SetTopComponent(&top);
  // The top component has no sub-components here, so the one child must come from this separate
  // list.
  doc.instances = std::vector<Component3D*>{&instance};
  GridPos& root = Fill();
  ASSERT_EQ(root.primitiveCount(), 1u);
  EXPECT_EQ(root.getGridPos(0)->getName(), L"inst");
}

}  // namespace
