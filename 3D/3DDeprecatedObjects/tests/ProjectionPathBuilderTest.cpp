/*
 * Checks the builder that pairs the curves of two sets of sketch references and turns what the
 * kernel finds for each pair into named contours. The sets are filled either through AddOne and
 * AddTwo, which apply the selection rules, or directly through GetOne and GetTwo when only the
 * result matters. Rebuild then calls a test double in place of the kernel; it records each call
 * and gives the answer the test stored for that pair of curve numbers. From those answers come the
 * names, the joined contours, the error code and the keys of removed segments.
 */
#include "ProjectionPathBuilderDeprecated.h"
#include "SketchTestSupport.h"

#include <tarven3d/core/RefByName.h>

#include <gtest/gtest.h>

namespace {

using namespace legacytest;
using Ref = CompTrObject<IfSomething>;

// Supplies a builder and a world of fake sketches. Both are released by hand in TearDown, because
// members outlive that call and would still be counted as live.
class ProjectionPathBuilder : public ::testing::Test {
 protected:
  void TearDown() override {
    builder.reset();
    world.reset();
    live.ExpectBack();
  }
  Ref ref(IfSomething* object) { return Ref(object, &own); }
  // Each call makes a new sketch, even on the same plane. The front and side planes both pass
  // through the origin with normals along z and y, so they cross.
  SketchWorld::Sketch& front() { return world->sketch(GkCartPoint3D(0, 0, 0), GkVector3D(0, 0, 1)); }
  SketchWorld::Sketch& side() { return world->sketch(GkCartPoint3D(0, 0, 0), GkVector3D(0, 1, 0)); }

  // Declared first so that the counts are taken before the world and the builder exist.
  LiveCounts live;
  IfComponent own{1};
  std::unique_ptr<SketchWorld> world = std::make_unique<SketchWorld>();
  std::unique_ptr<ProjectionPathBuilderDeprecated> builder = std::make_unique<ProjectionPathBuilderDeprecated>();
};

TEST_F(ProjectionPathBuilder, AWholeSketchReplacesItsChosenCurves) {
  SketchWorld::Sketch& s = front();
  SketchWorld::Sketch& other = front();
  FakeModelObject* c1 = world->curve(s, 1);
  FakeModelObject* c2 = world->curve(s, 2);
  // The answers are 0 for added, 1 for removed because it was already there, and 2 for refused
  // with the set unchanged.
  EXPECT_EQ(builder->AddOne(ref(c1)), 0);
  EXPECT_EQ(builder->AddOne(ref(c2)), 0);
  EXPECT_EQ(builder->AddOne(ref(c2)), 1) << "a second add removes the curve";
  EXPECT_EQ(builder->AddOne(ref(world->curve(other, 3))), 2) << "a curve of another sketch";
  EXPECT_EQ(builder->AddOne(ref(other.object)), 2) << "another whole sketch";
  // Only c1 is left in the set at this point. The whole sketch takes its place, so the count stays
  // at 1.
  EXPECT_EQ(builder->AddOne(ref(s.object)), 0);
  ASSERT_EQ(builder->GetOne().Count(), 1u);
  EXPECT_EQ(builder->GetOne().GetObjectTrans(0).object.get(), s.object);
  EXPECT_EQ(builder->AddOne(ref(c1)), 2) << "no curve beside a whole sketch";
  EXPECT_EQ(builder->AddOne(ref(other.object)), 2);
  EXPECT_EQ(builder->AddOne(ref(s.object)), 1);
  EXPECT_EQ(builder->GetOne().Count(), 0u);
}

TEST_F(ProjectionPathBuilder, TheTwoSetsTakeDifferentSketchesOnCrossingPlanes) {
  SketchWorld::Sketch& s = front();
  // The normal points the opposite way and the plane lies 5 higher, yet it still counts as
  // parallel to the front plane.
  SketchWorld::Sketch& parallel = world->sketch(GkCartPoint3D(0, 0, 5), GkVector3D(0, 0, -1));
  SketchWorld::Sketch& crossing = side();
  // Set two is filled first, so the refusals that follow for set one come from comparing the two
  // sets.
  EXPECT_EQ(builder->AddTwo(ref(world->curve(s, 1))), 0);
  EXPECT_EQ(builder->AddOne(ref(world->curve(s, 2))), 2) << "a curve of set two's sketch";
  EXPECT_EQ(builder->AddOne(ref(s.object)), 2) << "set two's sketch itself";
  EXPECT_EQ(builder->AddOne(ref(world->curve(parallel, 3))), 2) << "a plane parallel to set two's";
  EXPECT_EQ(builder->AddOne(ref(parallel.object)), 2);
  EXPECT_EQ(builder->AddOne(ref(world->curve(crossing, 4))), 0);
  // Curves 5 and 6 belong to the sketch already accepted into set one, so only their components
  // can be the reason for the refusal.
  EXPECT_EQ(builder->SuitableOne(Ref(world->curve(crossing, 5), nullptr)), 2) << "no component";
  IfComponent other{2};
  EXPECT_EQ(builder->SuitableOne(Ref(world->curve(crossing, 6), &own, &other)), 2) << "not of its own component";
  EXPECT_EQ(builder->AddOne(ref(world->make())), 2);
  EXPECT_EQ(builder->AddOne(Ref()), 2);
}

TEST_F(ProjectionPathBuilder, WholeSketchesExpandInContourAndSegmentOrder) {
  SketchWorld::Sketch& s = front();
  // The second argument is the number of the first segment and the third the number of segments:
  // 10 to 12 here, then 20 to 23.
  world->contour(s, 10, 3);
  world->contour(s, 20, 4);
  builder->GetOne().Add(ref(s.object));
  SketchWorld::Sketch& t = side();
  builder->GetTwo().Add(ref(world->curve(t, 1)));
  uint32_t error = 0;
  // No answers are stored, so each of the 7 × 1 pairs is tried and gives nothing. The recorded
  // calls then show the order in which the sketch was expanded.
  builder->Rebuild(error, versions(0x12000000));
  EXPECT_EQ(error, 3u) << "no pair gave a curve";
  EXPECT_FALSE(builder->IsReady());
  std::vector<int> order;
  for (const auto& call : CurveByTwoProjectionsDouble::Calls()) {
    order.push_back(SketchWorld::number(*call.curveOne));
    EXPECT_EQ(SketchWorld::number(*call.curveTwo), 1);
    EXPECT_NEAR(call.placementOne.GetAxisZ().z, 1, 1e-12);
    EXPECT_NEAR(call.placementTwo.GetAxisZ().y, 1, 1e-12);
  }
  EXPECT_EQ(order, (std::vector<int>{10, 11, 12, 20, 21, 22, 23}));
}

TEST_F(ProjectionPathBuilder, RepeatedCurvesAreNamedAfterTheFirstPairAndSetTwoLeads) {
  SketchWorld::Sketch& s = front();
  SketchWorld::Sketch& t = side();
  builder->GetOne().Add(ref(world->curve(s, 1)));
  builder->GetOne().Add(ref(world->curve(s, 2)));
  builder->GetTwo().Add(ref(world->curve(t, 5)));
  world->answers[{1, 5}] = {0, {space(0, 0, 1, 0)}};
  // The first curve is the one from the pair above run backwards and counts as a repeat. Of three
  // curves two are kept, and the repeated one keeps the name of the pair 1 and 5.
  world->answers[{2, 5}] = {0, {space(1, 0, 0, 0), space(3, 3, 4, 3)}};
  // Starts nonzero to show that a successful Rebuild writes 0.
  uint32_t error = 9;
  const IFC_Array<GkContour3D>& path = builder->Rebuild(error, versions(0x12000000));
  EXPECT_EQ(error, 0u);
  EXPECT_TRUE(builder->IsReady());
  ASSERT_EQ(builder->GetNames().Count(), 2u);
  EXPECT_EQ(path.Count(), 2u);
  // The key depends on the order of its sources, and the reference from set two goes first.
  const BaseNamedDeprecated first(builder->GetTwo()[0], builder->GetOne()[0]);
  const BaseNamedDeprecated swapped(builder->GetOne()[0], builder->GetTwo()[0]);
  EXPECT_EQ(builder->GetNames()[0]->key, first.key);
  EXPECT_NE(first.key, swapped.key) << "swapping the sets changes every key";
  EXPECT_EQ(builder->GetNames()[1]->key, BaseNamedDeprecated(builder->GetTwo()[0], builder->GetOne()[1]).key);
}

TEST_F(ProjectionPathBuilder, AContourResultIsTakenBySegments) {
  SketchWorld::Sketch& s = front();
  SketchWorld::Sketch& t = side();
  builder->GetOne().Add(ref(world->curve(s, 1)));
  builder->GetOne().Add(ref(world->curve(s, 2)));
  builder->GetTwo().Add(ref(world->curve(t, 5)));
  auto chain = std::make_shared<GkContour3D>();
  chain->AddSegment(space(0, 0, 1, 0)->Duplicate());
  chain->AddSegment(space(1, 0, 1, 1)->Duplicate());
  auto single = std::make_shared<GkContour3D>();
  single->AddSegment(space(5, 5, 6, 5)->Duplicate());
  // The chain gives two named segments and the single contour one. The second pair only repeats
  // the single one, so the total stays at 3.
  world->answers[{1, 5}] = {0, {chain, single}};
  // A repeat is recognised against the whole contour: only a contour of one
  // segment can match a named segment.
  world->answers[{2, 5}] = {0, {single}};
  uint32_t error = 0;
  const IFC_Array<GkContour3D>& path = builder->Rebuild(error, versions(0x12000000));
  ASSERT_EQ(builder->GetNames().Count(), 3u) << "two segments of the chain, the single one once";
  ASSERT_EQ(path.Count(), 2u);
  EXPECT_EQ(path[0]->GetSegmentsCount() + path[1]->GetSegmentsCount(), 3u);
}

TEST_F(ProjectionPathBuilder, CurvesAreSortedWhateverTheVersion) {
  SketchWorld::Sketch& s = front();
  SketchWorld::Sketch& t = side();
  builder->GetOne().Add(ref(world->curve(s, 1)));
  builder->GetTwo().Add(ref(world->curve(t, 5)));
  // The double answers with the curve at x = 10 first. After sorting, the one starting at x = 0
  // leads both in the path and in the names.
  world->answers[{1, 5}] = {0, {space(10, 0, 11, 0), space(0, 5, 1, 5)}};
  uint32_t error = 0;
  const IFC_Array<GkContour3D>& path = builder->Rebuild(error, versions(0x19000000));
  ASSERT_EQ(path.Count(), 2u);
  EXPECT_DOUBLE_EQ(path[0]->StartPoint().x, 0);
  EXPECT_DOUBLE_EQ(builder->GetNames()[0]->curve->StartPoint().x, 0);
  // Both curves come from the same pair and so share a key; the ordinal tells them apart, 0 for
  // the first and 1 for the second.
  EXPECT_EQ(builder->GetNames()[1]->cutIndex, 1u) << "namesakes get ordinals";
}

// What Rebuild answers for what the kernel answered.
struct KernelCase {
  int code;
  bool withCurve;
  uint32_t error;
};

class ProjectionPathBuilderKernel : public ProjectionPathBuilder, public ::testing::WithParamInterface<KernelCase> {};

TEST_P(ProjectionPathBuilderKernel, PassesOnTheKernelsFailureWhenNothingCameOut) {
  SketchWorld::Sketch& s = front();
  SketchWorld::Sketch& t = side();
  builder->GetOne().Add(ref(world->curve(s, 1)));
  builder->GetOne().Add(ref(world->curve(s, 2)));
  builder->GetTwo().Add(ref(world->curve(t, 5)));
  world->answers[{1, 5}] = {GetParam().code, {}};
  if (GetParam().withCurve)
    world->answers[{2, 5}] = {0, {space(0, 0, 1, 0)}};
  // None of the expected errors is 77, so the test fails if Rebuild leaves the value alone.
  uint32_t error = 77;
  builder->Rebuild(error, versions(0x12000000));
  EXPECT_EQ(error, GetParam().error);
}

// With no curve at all, 125 becomes error 1, 124 becomes 2, and both 0 and 7 become 3. One curve
// from the other pair is enough to turn the failure 125 into 0.
INSTANTIATE_TEST_SUITE_P(Codes, ProjectionPathBuilderKernel,
                         ::testing::Values(KernelCase{0, false, 3}, KernelCase{125, false, 1},
                                           KernelCase{124, false, 2}, KernelCase{7, false, 3},
                                           KernelCase{125, true, 0}));

TEST_F(ProjectionPathBuilder, EmptySetsAreError5) {
  SketchWorld::Sketch& s = front();
  builder->GetOne().Add(ref(world->curve(s, 1)));
  uint32_t error = 0;
  EXPECT_EQ(builder->Rebuild(error, versions(0x12000000)).Count(), 0u);
  EXPECT_EQ(error, 5u);
  EXPECT_FALSE(builder->IsReady());
  // Set two now has a reference, but it expands to no curves. That counts as empty, and the kernel
  // is not called.
  builder->GetTwo().Add(ref(side().object));  // a sketch without contours
  builder->Rebuild(error, versions(0x12000000));
  EXPECT_EQ(error, 5u);
  EXPECT_TRUE(CurveByTwoProjectionsDouble::Calls().empty());
}

TEST_F(ProjectionPathBuilder, PlacementsAreSeenFromTheContext) {
  IfComponent holding{2};
  holding.SetOwnComponent(&own);
  GkMatrix3D shift;
  shift.Move(0, 0, 7);
  // The shift places the component 7 higher within the holding one. The first curve is referenced
  // through both, so its sketch origin moves from z = 0 to 7, while the second curve's stays at 0.
  own.SetMatrix(&holding, shift);
  SketchWorld::Sketch& s = front();
  SketchWorld::Sketch& t = side();
  builder->GetOne().Add(Ref(world->curve(s, 1), &holding, &own));
  builder->GetTwo().Add(ref(world->curve(t, 5)));
  uint32_t error = 0;
  builder->Rebuild(error, versions(0x12000000));
  ASSERT_EQ(CurveByTwoProjectionsDouble::Calls().size(), 1u);
  EXPECT_DOUBLE_EQ(CurveByTwoProjectionsDouble::Calls()[0].placementOne.GetOrigin().z, 7);
  EXPECT_DOUBLE_EQ(CurveByTwoProjectionsDouble::Calls()[0].placementTwo.GetOrigin().z, 0);
}

TEST_F(ProjectionPathBuilder, RemovedKeysWorkAsInTheFacesBuilder) {
  SketchWorld::Sketch& s = front();
  SketchWorld::Sketch& t = side();
  builder->GetOne().Add(ref(world->curve(s, 1)));
  builder->GetTwo().Add(ref(world->curve(t, 5)));
  // The first two segments meet at (1, 0) and join into one contour, and the third stands apart:
  // three names, two contours.
  world->answers[{1, 5}] = {0, {space(0, 0, 1, 0), space(1, 0, 2, 0), space(0, 5, 1, 5)}};
  uint32_t error = 0;
  ASSERT_EQ(builder->Rebuild(error, versions(0x12000000)).Count(), 2u);
  builder->SetDeleted(0, true);
  EXPECT_TRUE(builder->IsDeleted(0));
  EXPECT_FALSE(builder->IsDeleted(1));
  // Removing a contour stores a key for each of its segments, so the joined contour 0 accounts for
  // two.
  EXPECT_EQ(builder->GetDeleted().Count(), 2u);
  builder->Clear();
  EXPECT_FALSE(builder->IsReady());
  EXPECT_EQ(builder->GetNames().Count(), 0u);
  EXPECT_EQ(builder->GetDeleted().Count(), 0u) << "keys naming no current curve are dropped";
}

}  // namespace
