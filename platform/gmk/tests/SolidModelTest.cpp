// Models with solids and assemblies, as the test seam builds them: moves and
// transformations reach every face at any depth, boxes cover every item,
// items are freed with their model, and the seam's imports answer, report
// and record what a test scripted.
#include <gmk/GkAssembly.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/GkMesh.h>
#include <gmk/GkModel.h>
#include <gmk/GkSolid.h>
#include <gmk/GkVestiges.h>
#include <gmk/GmkExchange.h>
#include <gmk/testing/GmkScript.h>

#include <gtest/gtest.h>

#include <iomanip>
#include <string>
#include <vector>

namespace {

using gmk::testing::Script;

// Builds the least solid that still has the given box: only a bottom and a top face, no sides.
// Each plane carries a flat cube, and the two together span the whole box. For {0, 0, 0} to {1, 2,
// 3} the flats lie at z = 0 and z = 3, both covering x 0..1 and y 0..2. The caller must give the
// solid to a model or an assembly, or hold a reference itself.
GkSolid* boxSolid(const GkCartPoint3D& min, const GkCartPoint3D& max) {
  GkCube box;
  box.Include(min);
  box.Include(max);
  auto* shell = new GkFaceShell;
  for (double z : {min.z, max.z}) {
    auto* plane = new GkPlane(GkPlacement3D(GkCartPoint3D(0, 0, z), GkVector3D(0, 0, 1)));
    GkCube flat = box;
    flat.min.z = flat.max.z = z;
    plane->IncludeCube(flat);
    shell->AddFace(new GkFace(plane, true));
  }
  return new GkSolid(shell, nullptr);
}

void expectBox(const GkCube& box, const GkCartPoint3D& min, const GkCartPoint3D& max) {
  EXPECT_TRUE(box.min.IsEqual(min, 1e-9)) << box.min.x << " " << box.min.y << " " << box.min.z;
  EXPECT_TRUE(box.max.IsEqual(max, 1e-9)) << std::setprecision(17) << box.max.x << " " << box.max.y << " " << box.max.z;
}

// Checks every test for leaks by comparing the count of live items before and after. The locals of
// a test body are destroyed before TearDown runs, so a model on the stack must have freed its
// items by then.
class SolidModel : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops what an earlier test scripted or recorded, so that each test sees only its own calls.
    Script::Reset();
    m_live = GkRefItem::LiveCount();
  }
  void TearDown() override {
    Script::Reset();
    EXPECT_EQ(GkRefItem::LiveCount(), m_live);
  }

 private:
  long m_live = 0;
};

TEST_F(SolidModel, MovesAndScalesReachEverySolidAtAnyDepth) {
  GkModel model(0);
  model.AddItem(boxSolid({0, 0, 0}, {1, 2, 3}));
  auto* outer = new GkAssembly;
  auto* inner = new GkAssembly;
  inner->AddItem(boxSolid({10, 10, 10}, {11, 11, 11}));
  outer->AddItem(inner);
  model.AddItem(outer);
  model.AddItem(new GkLineSegment3D({-5, 0, 0}, {0, 0, 0}));

  GkCube box;
  model.CalculateGabarit(box);
  expectBox(box, {-5, 0, 0}, {11, 11, 11});

  model.Move(GkVector3D(-11, -11, -11), nullptr);
  GkMatrix3D scale;
  scale.Scale(2);
  model.Transform(scale, nullptr);
  GkCube moved;
  model.CalculateGabarit(moved);
  // The first box, {-5, 0, 0} to {11, 11, 11}, moves by -11 to {-16, -11, -11} to {0, 0, 0}, and
  // doubling gives the numbers below.
  expectBox(moved, {-32, -22, -22}, {0, 0, 0});
  GkCube nested;
  inner->CalculateGabarit(nested);
  // The solid two assemblies down went the same way: 10 - 11 = -1, doubled -2, and 11 - 11 = 0.
  expectBox(nested, {-2, -2, -2}, {0, 0, 0});

  // A moved model no longer describes its bytes.
  gmk::GMKExchangeBuffer out;
  EXPECT_EQ(gmk::ExportIntoBuffer(model, gkmefACIS, out, nullptr, nullptr), 1);
  EXPECT_EQ(out.data, nullptr);
}

TEST_F(SolidModel, ItemsComeInOrderAndSolidsGiveTheirFaces) {
  GkModel model(0);
  GkSolid* solid = boxSolid({0, 0, 0}, {1, 1, 1});
  auto* assembly = new GkAssembly;
  model.AddItem(solid);
  model.AddItem(assembly);
  std::vector<const GkItem*> items;
  model.GetItems(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], solid);
  EXPECT_EQ(items[0]->Type(), 505);
  EXPECT_EQ(items[1]->Type(), 507);
  RPArray<GkFace> faces;
  solid->GetFaces(faces);
  EXPECT_EQ(faces.Count(), 2u);
  // A solid without a shell has no faces, no box and no mesh.
  GkSolid bare(nullptr, nullptr);
  RPArray<GkFace> none;
  bare.GetFaces(none);
  EXPECT_TRUE(none.IsEmpty());
  GkCube box;
  bare.CalculateGabarit(box);
  EXPECT_TRUE(box.IsEmpty());
  GkMesh mesh(false, nullptr);
  bare.CalculateMesh(GkStepData(), GkMeshForm(), mesh);
  RPArray<GkPolygon3D> polygons;
  mesh.GetPolygons(polygons);
  EXPECT_TRUE(polygons.IsEmpty());
}

TEST_F(SolidModel, AScriptedImportBuildsReportsAndAnswers) {
  const std::string sat = "400 1 1 0\nbody $-1 $-1 $-1 $-1 #\n";
  gmk::GMKExchangeBuffer in;
  // The buffer takes a non-const pointer and is used in both rounds of the loop, so the string has
  // to outlive them.
  in.data = const_cast<char*>(sat.data());
  in.size = sat.size();
  const struct {
    const char* name;
    int result;
    std::size_t items;
    bool exports;
  } cases[] = {{"read", 0, 1, true}, {"refused", 7, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a reset in each round, the second one would find two recorded imports instead of
    // one.
    Script::Reset();
    gmk::testing::Import import;
    import.result = c.result;
    import.messages = {{static_cast<eMsgType>(3), static_cast<eMsgDetail>(79)}};
    import.build = [](GkModel& model) { model.AddItem(boxSolid({0, 0, 0}, {1, 1, 1})); };
    Script::SetImport(import);
    ConvConvertorProperty3D properties;
    GkModel model(0);
    EXPECT_EQ(gmk::ImportFromBuffer(model, in, gkmefACIS, &properties, nullptr), c.result);
    ASSERT_EQ(properties.Messages().size(), 1u);
    EXPECT_EQ(static_cast<int>(properties.Messages()[0].detail), 79);
    // Both cases script the same build step, so the empty model after result 7 shows that a
    // refused import adds nothing. Its message still arrives.
    EXPECT_EQ(model.ItemCount(), c.items);
    gmk::GMKExchangeBuffer out;
    // An untouched imported model gives back the very bytes it was read from; the refused one has
    // none to give and answers 1.
    EXPECT_EQ(gmk::ExportIntoBuffer(model, gkmefACIS, out, nullptr, nullptr), c.exports ? 0 : 1);
    if (c.exports) {
      EXPECT_EQ(std::string(out.data, out.size), sat);
    }
    // The exported bytes belong to the caller. After a refused export the pointer is null and the
    // delete does nothing.
    delete[] out.data;
    const auto imports = Script::Calls("Import");
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].subject, &model);
    EXPECT_EQ(imports[0].values, std::vector<double>{double(sat.size())});
  }
}

TEST_F(SolidModel, CallsAreRecordedInOrderWithTheirNumbers) {
  // The scripted mesh stands in for a computed one: its single point has nothing to do with the
  // solid's box, so finding it later proves that the script was called.
  Script::SetMesh([](const GkSolid&, GkMesh& mesh) {
    auto* polygon = new GkPolygon3D;
    polygon->AddPoint({1, 2, 3});
    mesh.AddPolygon(polygon);
  });
  GkModel model(0);
  GkSolid* solid = boxSolid({0, 0, 0}, {1, 1, 1});
  model.AddItem(solid);
  GkCube box;
  model.CalculateGabarit(box);
  model.Move(GkVector3D(1, 2, 3), nullptr);
  GkStepData step;
  step.sag = 0.5;
  GkMeshForm form;
  form.flags[1] = true;
  GkMesh mesh(false, nullptr);
  solid->CalculateMesh(step, form, mesh);
  RPArray<GkPolygon3D> polygons;
  mesh.GetPolygons(polygons);
  ASSERT_EQ(polygons.Count(), 1u);
  SArray<GkCartPoint3D> points;
  polygons[0]->GetPoints(points);
  ASSERT_EQ(points.Count(), 1u);
  EXPECT_TRUE(points[0].IsEqual({1, 2, 3}, 0));

  std::vector<std::string> ops;
  for (const auto& call : Script::Calls())
    ops.push_back(call.op);
  // Building the solid, adding it and reading the polygons leave no record. The model's box counts
  // as one call, with none for the solid inside.
  EXPECT_EQ(ops, (std::vector<std::string>{"CalculateGabarit", "Move", "CalculateMesh"}));
  EXPECT_EQ(Script::Calls("Move")[0].values, (std::vector<double>{1, 2, 3}));
  // Step data, form switches, then the faces' wire counts (none: -1).
  const std::vector<double> mesh_values = {1, 0.5, 0, 1e10, 0, 0, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1};
  // The sag of 0.5 is the second value, the switch flags[1] is the lone 1 after the step data, and
  // the four -1 at the end are two for each of the two faces.
  EXPECT_EQ(Script::Calls("CalculateMesh")[0].values, mesh_values);
  EXPECT_EQ(Script::Calls("CalculateMesh")[0].subject, solid);
}

TEST_F(SolidModel, VestigesOwnTheirCurvesAndPlaneCurvesAreSampled) {
  GkSolid* solid = boxSolid({0, 0, 0}, {1, 1, 1});
  // No model owns this solid, so the test holds a reference of its own. It is released after the
  // inner block, once the lump that refers to the solid is gone.
  solid->AddRef();
  {
    GkLump lump(*solid, GkMatrix3D(), 0, 42, true);
    RPArray<GkLump> lumps;
    lumps.Add(&lump);
    // An ASSERT that fails in here leaves only the lambda. The result then has no edges, and the
    // count check after the call stops the test before edges[0] is read.
    Script::SetVestiges([](const GkPlacement3D&, const RPArray<GkLump>& given, GkVEFVestiges& result) {
      ASSERT_EQ(given.Count(), 1u);
      EXPECT_EQ(given[0]->GetName(), 42u);
      auto* edge = new GkCurveVestige;
      edge->AddHidden(new GkLineSegment(GkCartPoint(0, 0), GkCartPoint(3, 4)));
      result.AddEdgeVestige(edge);
    });
    GkVEFVestiges result;
    EXPECT_EQ(GetVestiges(GkPlacement3D(), 0, lumps, GkProjectionsObjects(), result, GkMapVisibilityMode(), 1, true),
              0);
    RPArray<GkCurveVestige> edges;
    result.GetEdgeVestiges(edges);
    ASSERT_EQ(edges.Count(), 1u);
    RPArray<GkCurve> hidden;
    edges[0]->GetHiddenCurves(hidden);
    ASSERT_EQ(hidden.Count(), 1u);
    GkPolygon polygon;
    // A straight segment needs no points between its ends, so the polygon is just (0, 0) and (3,
    // 4), whatever the sag.
    CalculatePolygon(*hidden[0], polygon, 0.01);
    SArray<GkFloatPoint> points;
    polygon.GetPoints(points);
    ASSERT_EQ(points.Count(), 2u);
    EXPECT_EQ(points[1].x, 3.0f);
    EXPECT_EQ(points[1].y, 4.0f);
  }
  solid->Release();
}

}  // namespace
