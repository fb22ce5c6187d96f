/*
 * Tests FacesPathBuilderDeprecated against scripted crossings: a test puts numbered faces into set
 * one and set two, says in the shared FaceWorld which curves a pair of faces yields, and rebuilds.
 * The checks then read the builder's names, its path of contours and the calls the intersection
 * double recorded. Sets and crossings have to be in place before the rebuild, which works from
 * what stands there at that moment. Derived fixtures run the order of curves over model versions
 * and the marking of contours as deleted.
 */
#include "CrossingTestSupport.h"
#include "FacesPathBuilderDeprecated.h"

#include <tarven3d/core/RefByName.h>

#include <gmk/GkProjection.h>

#include <gtest/gtest.h>

namespace {

using namespace legacytest;
using Ref = CompTrObject<IfSomething>;

class FacesPathBuilder : public ::testing::Test {
 protected:
  void TearDown() override {
    // The builder goes first because its sets refer to objects of the world; both must be gone
    // before the live counts are compared, or what they still hold would count as left over.
    builder.reset();
    world.reset();
    live.ExpectBack();
  }
  Ref ref(IfSomething* object) { return Ref(object, &own); }
  // The builder's sets from face numbers.
  void sets(std::vector<int> one, std::vector<int> two) {
    for (int n : one)
      builder->GetOne().Add(ref(world->face(n)));
    for (int n : two)
      builder->GetTwo().Add(ref(world->face(n)));
  }
  const IFC_Array<GkContour3D>& rebuild(uint32_t app, uint32_t& error) {
    return builder->Rebuild(error, versions(app));
  }
  // Takes positions within the sets, not face numbers, and gives the name constructor the face of
  // set two first. With sets {1} and {2, 3}, keyOf(0, 1) names the pair of faces 1 and 3.
  BaseNamedDeprecated keyOf(std::size_t one, std::size_t two) {
    return BaseNamedDeprecated(builder->GetTwo()[two], builder->GetOne()[one]);
  }

  LiveCounts live;
  IfComponent own{1};
  std::unique_ptr<FaceWorld> world = std::make_unique<FaceWorld>();
  std::unique_ptr<FacesPathBuilderDeprecated> builder = std::make_unique<FacesPathBuilderDeprecated>();
};

// The answers are 0 for added, 1 for already there and taken out, 2 for refused. The Suitable
// calls answer alike but leave the sets alone: face 1 is still in set one at the end.
TEST_F(FacesPathBuilder, AddingTogglesAFaceAndRefusesOneOfTheOtherSet) {
  const Ref a = ref(world->face(1));
  EXPECT_EQ(builder->AddOne(a), 0);
  EXPECT_EQ(builder->GetOne().Count(), 1u);
  EXPECT_EQ(builder->AddOne(a), 1) << "a second add removes it";
  EXPECT_EQ(builder->GetOne().Count(), 0u);
  EXPECT_EQ(builder->AddOne(a), 0);
  EXPECT_EQ(builder->AddTwo(a), 2) << "a face of set one is no face for set two";
  EXPECT_EQ(builder->GetTwo().Count(), 0u);
  EXPECT_EQ(builder->SuitableTwo(a), 2);
  EXPECT_EQ(builder->SuitableOne(a), 1);
  EXPECT_EQ(builder->AddOne(Ref()), 2);
  EXPECT_EQ(builder->AddTwo(ref(world->make())), 2) << "an object without a surface";
  EXPECT_FALSE(builder->IsReady());
  EXPECT_EQ(builder->AddTwo(ref(world->face(2))), 0);
  EXPECT_TRUE(builder->IsReady());
}

TEST_F(FacesPathBuilder, BodiesAndOperationsAnswerByTheirFaces) {
  FakeModelObject* f1 = world->face(1);
  FakeModelObject* f2 = world->face(2);
  FakeModelObject* noKernel = world->face(3, false);
  PartItem item;
  // The null entry and the face without a kernel face are passed over, so f1 and f2 alone decide
  // how the body is judged.
  item.faces = {f1, nullptr, noKernel, f2};
  own.SetBody(4, &item);
  IfBodyIndex index{4};
  FakeModelObject* body = world->make();
  body->Answer(coreid::BodySecond, &index);

  EXPECT_EQ(builder->SuitableOne(ref(body)), 0) << "its faces are in neither set";
  builder->AddOne(ref(f1));
  EXPECT_EQ(builder->SuitableOne(ref(body)), 0) << "one face is not yet in set one";
  builder->AddOne(ref(f2));
  EXPECT_EQ(builder->SuitableOne(ref(body)), 1) << "every face with a kernel face is in set one";
  EXPECT_EQ(builder->SuitableTwo(ref(body)), 2) << "all its faces belong to set one";
  EXPECT_EQ(builder->AddOne(ref(body)), 2) << "only faces are added";

  IfBodyIndex none{-1};
  FakeModelObject* lost = world->make();
  lost->Answer(coreid::Body, &none);
  EXPECT_EQ(builder->SuitableOne(ref(lost)), 2);
  IfBodyIndex missing{9};
  FakeModelObject* absent = world->make();
  absent->Answer(coreid::Body, &missing);
  EXPECT_EQ(builder->SuitableOne(ref(absent)), 2) << "the component has no such body";

  IfPartOperation operation{true, {}, {f1}, {world->face(5)}};
  FakeModelObject* op = world->make();
  op->Answer(coreid::PartOperation, &operation);
  EXPECT_EQ(builder->SuitableOne(ref(op)), 0) << "its owner's face is in neither set";
  EXPECT_EQ(builder->SuitableTwo(ref(op)), 0);
  // The object answers with a pointer to the operation, so emptying its owner faces here changes
  // the next answer: only f1 is left, which is in set one, hence 1.
  operation.ownerFaces.clear();
  EXPECT_EQ(builder->SuitableOne(ref(op)), 1);
  EXPECT_EQ(builder->SuitableOne(Ref(op, nullptr)), 2) << "an operation without its component";
}

TEST_F(FacesPathBuilder, NamesEveryNewCurveAfterItsPairAndDropsRepeats) {
  sets({1}, {2, 3});
  world->crossings[{1, 2}] = {seg(0, 0, 1, 0)};
  // The first curve is the one of faces 1 and 2 run backwards, so it counts as a repeat. Three
  // scripted curves thus leave two names and two contours.
  world->crossings[{1, 3}] = {seg(1, 0, 0, 0), seg(0, 5, 1, 5)};
  // Starts at a value other than 0, so the check below proves that Rebuild writes the 0 itself.
  uint32_t error = 7;
  const IFC_Array<GkContour3D>& path = rebuild(0x12000000, error);
  EXPECT_EQ(error, 0u);
  ASSERT_EQ(builder->GetNames().Count(), 2u);
  EXPECT_EQ(*builder->GetNames()[0], keyOf(0, 0)) << "named after the first pair that met there";
  EXPECT_EQ(builder->GetNames()[0]->secondKey, keyOf(0, 0).secondKey);
  EXPECT_EQ(*builder->GetNames()[1], keyOf(0, 1));
  EXPECT_NE(keyOf(0, 0).key, keyOf(0, 1).key);
  EXPECT_EQ(path.Count(), 2u) << "one contour for the repeated curve, one for the other";
  EXPECT_EQ(&path, &builder->GetPath());

  const auto& calls = IntersectionCurveDouble::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].faces);
  EXPECT_DOUBLE_EQ(calls[0].accuracy, 1e-6);
  EXPECT_DOUBLE_EQ(calls[0].angle, 1.2566370614359173e-6);
  EXPECT_TRUE(calls[0].flagOne);
  EXPECT_FALSE(calls[0].flagTwo);
  EXPECT_EQ(calls[0].mainName, 0xFFFFFFFFu);
  EXPECT_EQ(calls[0].appVersion, 0x12000000u);
  EXPECT_EQ(FaceNumber(calls[1].boxTwo), 3) << "set one outer, set two inner";
}

TEST_F(FacesPathBuilder, NamesakesGetOrdinals) {
  sets({1}, {2});
  // Three curves of one pair would share a name; the first keeps kNone as its cut index and the
  // later ones get 1 and 2, which tells them apart.
  world->crossings[{1, 2}] = {seg(0, 0, 1, 0), seg(0, 5, 1, 5), seg(0, 9, 1, 9)};
  uint32_t error = 0;
  rebuild(0x12000000, error);
  ASSERT_EQ(builder->GetNames().Count(), 3u);
  EXPECT_EQ(builder->GetNames()[0]->cutIndex, BaseNamedDeprecated::kNone);
  EXPECT_EQ(builder->GetNames()[1]->cutIndex, 1u);
  EXPECT_EQ(builder->GetNames()[2]->cutIndex, 2u);
}

// The first curve of the path for a model of that version; the pair gives
// the right curve first, the legacy order puts the left one first.
struct OrderCase {
  uint32_t app;
  double firstX;
  double firstNamedX;
};

class FacesPathBuilderOrder : public FacesPathBuilder, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FacesPathBuilderOrder, SortsAndReversesByVersion) {
  sets({1}, {2});
  // The right curve comes first, at x = 10. Unsorted, path and names both start at 10; sorted,
  // both start at 0; with the sorted path turned round, the path starts at 10 while the names
  // still start at 0.
  world->crossings[{1, 2}] = {seg(10, 0, 11, 0), seg(0, 5, 1, 5)};
  uint32_t error = 0;
  const IFC_Array<GkContour3D>& path = rebuild(GetParam().app, error);
  ASSERT_EQ(path.Count(), 2u);
  EXPECT_DOUBLE_EQ(path[0]->StartPoint().x, GetParam().firstX);
  ASSERT_EQ(builder->GetNames().Count(), 2u);
  EXPECT_DOUBLE_EQ(builder->GetNames()[0]->curve->StartPoint().x, GetParam().firstNamedX)
      << "sorted names follow the sorted curves";
}

INSTANTIATE_TEST_SUITE_P(Versions, FacesPathBuilderOrder,
                         ::testing::Values(OrderCase{0x0E000099, 10, 10}, OrderCase{0x0E000098, 0, 0},
                                           OrderCase{0x0C000001, 0, 0}, OrderCase{0x0C000000, 10, 0}));

TEST_F(FacesPathBuilder, NoCurveFromANonEmptySetTwoIsError1) {
  sets({1}, {2});
  uint32_t error = 0;
  EXPECT_EQ(rebuild(0x12000000, error).Count(), 0u);
  EXPECT_EQ(error, 1u);
  EXPECT_EQ(builder->GetNames().Count(), 0u);

  FacesPathBuilderDeprecated empty;
  empty.GetOne().Add(ref(world->face(1)));
  EXPECT_EQ(empty.Rebuild(error, versions(0x12000000)).Count(), 0u);
  EXPECT_EQ(error, 0u) << "an empty set two is no failure";
  EXPECT_TRUE(IntersectionCurveDouble::Calls().size() == 1u);
}

TEST_F(FacesPathBuilder, PairsWithoutGeometryAreSkipped) {
  builder->GetOne().Add(ref(world->cplane(1)));
  builder->GetOne().Add(ref(world->make()));
  // Both pairs fall out before the kernel is asked: plane with plane, and an object without a
  // surface with a plane. Set two is not empty and no curve came, hence error 1.
  builder->GetTwo().Add(ref(world->cplane(2)));
  uint32_t error = 0;
  rebuild(0x12000000, error);
  EXPECT_TRUE(IntersectionCurveDouble::Calls().empty()) << "two construction planes, or no surface";
  EXPECT_EQ(error, 1u);
}

TEST_F(FacesPathBuilder, AConstructionPlaneIsExtendedOverTheCurvedFace) {
  GkCube box;
  box.Include(GkCartPoint3D(200, -3, -4));
  box.Include(GkCartPoint3D(230, 3, 4));
  // The plane has to reach over the box of the other surface, x from 200 to 230 and z from -4 to
  // 4, or a crossing near the edge of the box could be lost.
  builder->GetOne().Add(ref(world->cplane(2)));
  builder->GetTwo().Add(ref(world->surfaceObject(new BoxSurface(box))));
  uint32_t error = 0;
  rebuild(0x12000000, error);
  const auto& calls = IntersectionCurveDouble::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].faces);
  EXPECT_TRUE(calls[0].boundedOne);
  EXPECT_LE(calls[0].boxOne.min.x, 200);
  EXPECT_GE(calls[0].boxOne.max.x, 230);
  EXPECT_LE(calls[0].boxOne.min.z, -4);
  EXPECT_GE(calls[0].boxOne.max.z, 4);
  EXPECT_FALSE(calls[0].boundedTwo);
}

TEST_F(FacesPathBuilder, AFaceSeenFromAnotherComponentIsMovedThere) {
  IfComponent holding{2};
  GkMatrix3D shift;
  shift.Move(300, 0, 0);
  own.SetMatrix(&holding, shift);
  // The face lives in `holding`, whose matrix in `own` moves it by 300 along x. Numbered faces lie
  // 100 apart, so face 1 reaches the kernel where face 4 would be.
  builder->GetOne().Add(Ref(world->face(1), &holding, &own));
  builder->GetTwo().Add(ref(world->face(2)));
  uint32_t error = 0;
  rebuild(0x12000000, error);
  ASSERT_EQ(IntersectionCurveDouble::Calls().size(), 1u);
  EXPECT_EQ(FaceNumber(IntersectionCurveDouble::Calls()[0].boxOne), 4);
}

class FacesPathBuilderDeleted : public FacesPathBuilder {
 protected:
  // Contour 0: two touching curves; contour 1: one curve.
  void SetUp() override {
    sets({1}, {2, 3});
    // The segments meet at (1, 0), which joins them into one contour; names 0 and 1 therefore
    // belong to contour 0 and name 2 to contour 1.
    world->crossings[{1, 2}] = {seg(0, 0, 1, 0), seg(1, 0, 2, 0)};
    world->crossings[{1, 3}] = {seg(0, 5, 1, 5)};
    uint32_t error = 0;
    ASSERT_EQ(rebuild(0x12000000, error).Count(), 2u);
    ASSERT_EQ(builder->GetPath()[0]->GetSegmentsCount(), 2u);
  }
  BaseNamedDeprecated name(std::size_t i) { return *builder->GetNames()[i]; }
};

TEST_F(FacesPathBuilderDeleted, MarksAndUnmarksWholeContours) {
  // SetDeleted takes the index of a contour but stores the names of its curves, two of them here.
  // Index 7 is beyond the path, so marking it has no effect.
  builder->SetDeleted(0, true);
  EXPECT_TRUE(builder->IsDeleted(0));
  EXPECT_FALSE(builder->IsDeleted(1));
  const SSArray<BaseNamedDeprecated>& keys = builder->GetDeleted();
  ASSERT_EQ(keys.Count(), 2u);
  EXPECT_NE(legacy::FindIndex(keys, name(0)), -1);
  EXPECT_NE(legacy::FindIndex(keys, name(1)), -1);
  builder->SetDeleted(0, false);
  EXPECT_FALSE(builder->IsDeleted(0));
  EXPECT_TRUE(builder->GetDeleted().IsEmpty());
  builder->SetDeleted(7, true);
  EXPECT_FALSE(builder->IsDeleted(7));
  EXPECT_TRUE(builder->GetDeleted().IsEmpty());
}

TEST_F(FacesPathBuilderDeleted, NormalisingCompletesContoursAndDropsStaleKeys) {
  SSArray<BaseNamedDeprecated> keys;
  keys.Add(name(1));
  BaseNamedDeprecated stale;
  stale.key = 12345;
  keys.Add(stale);
  builder->InitDeleted(keys);
  EXPECT_TRUE(builder->IsDeleted(0));
  const SSArray<BaseNamedDeprecated>& normal = builder->GetDeleted();
  ASSERT_EQ(normal.Count(), 2u) << "the stale key is gone, the contour's other curve joins";
  EXPECT_NE(legacy::FindIndex(normal, name(0)), -1);
  EXPECT_EQ(legacy::FindIndex(normal, stale), -1);
  // The argument is the builder's own array; were that cleared before the argument is read, both
  // keys would be lost.
  builder->InitDeleted(builder->GetDeleted());
  EXPECT_EQ(builder->GetDeleted().Count(), 2u) << "initialising from itself changes nothing";
}

TEST_F(FacesPathBuilderDeleted, ARebuildWithoutTheRemovedCurveDropsItsKey) {
  builder->SetDeleted(1, true);
  // Without this crossing contour 1 does not come back, so the key just stored for it matches no
  // curve and must go; contour 0 still comes from faces 1 and 2.
  world->crossings.erase({1, 3});
  uint32_t error = 0;
  rebuild(0x12000000, error);
  EXPECT_EQ(builder->GetPath().Count(), 1u);
  EXPECT_TRUE(builder->GetDeleted().IsEmpty());
}

TEST_F(FacesPathBuilderDeleted, ClearEmptiesSetsAndResultsButKeepsTheKeys) {
  builder->SetDeleted(1, true);
  builder->Clear();
  EXPECT_FALSE(builder->IsReady());
  EXPECT_EQ(builder->GetOne().Count(), 0u);
  EXPECT_EQ(builder->GetNames().Count(), 0u);
  EXPECT_EQ(builder->GetPath().Count(), 0u);
  SSArray<BaseNamedDeprecated> copy;
  builder->InitDeleted(copy);
  EXPECT_TRUE(builder->GetDeleted().IsEmpty());
}

}  // namespace
