// A model's extents for page output: the assembled model, grown by where
// the exploded view moves its components.
#include "Utils/Convert/PdfPageUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cube starts default-built and is grown by its two corners, so it spans exactly the given
// box. This relies on a default cube holding no extents, which the component without extents in
// the test below uses as well.
GkCube box(double x0, double y0, double z0, double x1, double y1, double z1) {
  GkCube cube;
  cube.Include(GkCartPoint3D{x0, y0, z0});
  cube.Include(GkCartPoint3D{x1, y1, z1});
  return cube;
}

// One step of the exploded view: a single offset shared by the listed components.
struct Move {
  double dx, dy, dz;
  // Which components the step moves: 0 the bolt (0..10 on every axis), 1 a
  // component with no extents.
  std::vector<int> components;
};

// Each step moves a component from its assembled place, and steps do not add up. The bolt spans
// 0..10, so two steps of +100 along x reach 110 and not 210. In z, -25 gives a low edge of -25,
// and +60 gives a top of 10 + 60 = 70.
TEST(ModelExtents, TheExplodedViewGrowsTheAssembledBox) {
  const struct {
    const char* name;
    bool assembly;
    bool exploded;
    std::vector<Move> steps;
    GkCube expected;
  } kCases[] = {
      {"a part keeps its extents", false, false, {}, box(0, 0, 0, 50, 40, 30)},
      {"an assembly without exploded view", true, false, {}, box(0, 0, 0, 50, 40, 30)},
      {"two steps of +100 along x", true, true, {{100, 0, 0, {0}}, {100, 0, 0, {0}}}, box(0, 0, 0, 110, 40, 30)},
      {"a step down and one up", true, true, {{0, 0, -25, {0}}, {0, 0, 60, {0}}}, box(0, 0, -25, 50, 40, 70)},
      {"a component without extents moves nothing", true, true, {{-500, 0, 0, {1}}}, box(0, 0, 0, 50, 40, 30)},
      {"a move inside the model changes nothing", true, true, {{5, 5, 5, {0}}}, box(0, 0, 0, 50, 40, 30)},
  };
  for (const auto& c : kCases) {
    D3Document doc(c.assembly);
    doc.SetGabarit(box(0, 0, 0, 50, 40, 30));
    if (D3Assembly* top = doc.GetTopAssembly()) {
      // The order of this array gives the indices that Move::components uses: 0 has extents, 1 has
      // none.
      const D3Component* parts[] = {&top->AddComponent(box(0, 0, 0, 10, 10, 10)), &top->AddComponent(GkCube())};
      if (c.exploded) {
        DismantleComponentsParameters& dismantle = top->MakeDismantleParameters();
        for (const Move& move : c.steps) {
          DismantleComponentsParameters::Step step{move.dx, move.dy, move.dz, {}};
          for (int i : move.components)
            step.components.push_back(parts[i]);
          dismantle.Steps().push_back(step);
        }
      }
    }
    // The result starts as a box that is not empty, so a value left over from the caller would
    // show: a minimum of -1 would survive wherever 0 is expected.
    GkCube res = box(-1, -1, -1, 1, 1, 1);
    PdfExportUtils::checkAsmCube(doc, res);
    EXPECT_EQ(res.min.x, c.expected.min.x) << c.name;
    EXPECT_EQ(res.min.y, c.expected.min.y) << c.name;
    EXPECT_EQ(res.min.z, c.expected.min.z) << c.name;
    EXPECT_EQ(res.max.x, c.expected.max.x) << c.name;
    EXPECT_EQ(res.max.y, c.expected.max.y) << c.name;
    EXPECT_EQ(res.max.z, c.expected.max.z) << c.name;
  }
}

}  // namespace
