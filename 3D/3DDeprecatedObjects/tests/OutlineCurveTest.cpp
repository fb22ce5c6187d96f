/*
 * Tests an outline curve that takes model faces as sources, computes their silhouettes along a
 * view direction and gives contours that can be excluded by index. The fixture makes fake model
 * objects and scripts a silhouette for each source through SilhouetteDouble, which also records
 * the calls, so a test can count computations and see the team of threads. A typical test adds
 * sources, calls BuildContours, sets exclusions, then reads the contours or calls MakeCurve. The
 * script, the recorded calls and the threading switch of Math are global state, which the fixture
 * resets around every test.
 */
#include "AnyCopyDeprecated.h"
#include "LegacyTestSupport.h"
#include "LegacyStream.h"
#include "OutLineCurveDeprecated.h"

#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/Sources.h>

#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <gtest/gtest.h>
#include <omp.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace legacytest;
using Ref = CompTrObject<IfSomething>;

// Both ends get the same z, so the piece lies in the plane of the source it is scripted for.
std::shared_ptr<const GkCurve3D> seg(double x0, double y0, double x1, double y1, double z) {
  return std::make_shared<GkLineSegment3D>(GkCartPoint3D(x0, y0, z), GkCartPoint3D(x1, y1, z));
}

// Owns everything the fake objects point to, because the objects answer with raw pointers into
// `faces` and `surfaces`. Curves made inside a test are gone before TearDown runs, so the live
// counts are compared when nothing of the test is left.
class OutlineCurve : public ::testing::Test {
 protected:
  void SetUp() override {
    SilhouetteDouble::Reset();
    Math::SetMultithreaded(false);
  }
  void TearDown() override {
    SilhouetteDouble::Reset();
    Math::SetMultithreaded(false);
    // The objects go first, since their answers lead to the faces and through these to the
    // surfaces released below.
    objects.clear();
    for (GkSurface* s : surfaces)
      s->Release();
    // The comparison has to come last: a surface or object still held by the fixture would count
    // as a leak.
    live.ExpectBack();
  }

  // A source face on a square plane at height z whose silhouette is `curves`.
  FakeModelObject* source(double z, std::vector<std::shared_ptr<const GkCurve3D>> curves) {
    // The plane is bounded to the square from (0, 0) to (10, 10), whose middle (5, 5, z) is the
    // key of the scripted silhouette.
    auto* plane = new GkPlane(GkPlacement3D(GkCartPoint3D(0, 0, z), GkVector3D(0, 0, 1)));
    GkCube box;
    box.Include(GkCartPoint3D(0, 0, z));
    box.Include(GkCartPoint3D(10, 10, z));
    plane->IncludeCube(box);
    // This is the fixture's own reference, given back by the loop in TearDown.
    plane->AddRef();
    surfaces.push_back(plane);
    // `faces` is a deque because push_back leaves the addresses of its elements valid; in a vector
    // the pointers given to earlier objects could dangle after growth.
    faces.push_back(IfSurfaceFace{plane});
    objects.push_back(FakeModelObject::Make(700 + uint32_t(objects.size())));
    objects.back()->Answer(coreid::SurfaceFace, &faces.back());
    // The script is found by the point (5, 5, z), so two sources in one test need different
    // heights to keep their silhouettes apart.
    SilhouetteDouble::SetCurves(GkCartPoint3D(5, 5, z), std::move(curves));
    return objects.back().get();
  }
  CountedPtr<OutLineCurveDeprecated> outline() {
    return CountedPtr<OutLineCurveDeprecated>(new OutLineCurveDeprecated(nullptr));
  }
  // Four separate pieces: four contours.
  std::vector<std::shared_ptr<const GkCurve3D>> four(double z) {
    // Contour i lies at y = 2 * i, which lets a test tell from a start point which contour it got:
    // y = 6 is contour 3.
    return {seg(0, 0, 1, 0, z), seg(0, 2, 1, 2, z), seg(0, 4, 1, 4, z), seg(0, 6, 1, 6, z)};
  }

  // Declared first, so it is constructed before the other members of the fixture.
  LiveCounts live;
  IfComponent own{1};
  std::vector<CountedPtr<FakeModelObject>> objects;
  std::vector<GkSurface*> surfaces;
  std::deque<IfSurfaceFace> faces;
};

// A new curve already has a direction, yet it is not ready for creation, because it has neither
// sources nor contours.
TEST_F(OutlineCurve, StartsWithAScreenDirectionAndNothingElse) {
  auto curve = outline();
  EXPECT_NE(dynamic_cast<const CVector3DParamScreen*>(curve->GetViewDirection()), nullptr);
  EXPECT_EQ(curve->GetSourcesCount(), 0u);
  EXPECT_FALSE(curve->IsReadyForCreate());
  EXPECT_TRUE(curve->GetExcludedContours().IsEmpty());
  EXPECT_EQ(curve->GetObjType(), 188);
  short first = 0, second = 1;
  curve->GetBmpKeys(first, second);
  EXPECT_EQ(first, 824);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(curve->GetErrorTextId(109), 14067u);
  EXPECT_EQ(curve->QueryInterfaceCast(2240), static_cast<IfOutLineCurveDeprecated*>(curve.get()));
  EXPECT_EQ(curve->QueryInterfaceCast(2172), nullptr);
  EXPECT_NE(curve->QueryInterfaceCast(2380), nullptr);
  EXPECT_EQ(curve->GetPureName(versions(0x12000000)), "OutLineCurve");
  EXPECT_EQ(curve->GetSource(0).object.get(), nullptr);
}

// One call serves for adding and removing: the same reference given again is taken out. The return
// value says whether the reference was accepted, `added` which of the two happened, so a removal
// returns true with `added` false.
TEST_F(OutlineCurve, AddsAndDeletesSources) {
  auto curve = outline();
  FakeModelObject* face = source(0, {});
  FakeModelObject* plane = source(1, {});
  // The object now answers both as a surface face and as a construction plane, and the second
  // answer is what rules it out.
  plane->Answer(coreid::CPlane, &own);
  bool added = false;
  EXPECT_TRUE(curve->AddOrDeleteSource(Ref(face, &own), added));
  EXPECT_TRUE(added);
  EXPECT_TRUE(curve->AddOrDeleteSource(Ref(face, &own), added));
  EXPECT_FALSE(added);
  EXPECT_EQ(curve->GetSourcesCount(), 0u);
  EXPECT_FALSE(curve->AddOrDeleteSource(Ref(plane, &own), added)) << "a construction plane is no source";
  EXPECT_FALSE(curve->AddOrDeleteSource(Ref(face, nullptr), added)) << "no component";
  EXPECT_FALSE(added);
}

// Sources 1 and 3 of four lose their objects. Two gaps that are not adjacent show that removing
// one entry does not make the loop miss or shift another: 0 and 2 remain, in that order.
TEST_F(OutlineCurve, DeletesTheSourcesThatLostTheirObjects) {
  auto curve = outline();
  std::vector<FakeModelObject*> sources;
  for (int i = 0; i < 4; ++i) {
    sources.push_back(source(i, {}));
    bool added = false;
    curve->AddOrDeleteSource(Ref(sources.back(), &own), added);
  }
  for (int lost : {1, 3}) {
    // Replacing an object by null models its loss.
    ChangeReferencesData change{sources[std::size_t(lost)], nullptr};
    curve->ChangeReferences(change);
  }
  curve->DeleteLostSources();
  ASSERT_EQ(curve->GetSourcesCount(), 2u);
  EXPECT_EQ(curve->GetSource(0).object.get(), sources[0]);
  EXPECT_EQ(curve->GetSource(1).object.get(), sources[2]);
}

// The curve holds a copy of a direction set from outside, so the caller's parameter may live on
// the stack, as `fixed` does here.
TEST_F(OutlineCurve, KeepsItsOwnCopyOfTheDirection) {
  auto curve = outline();
  const CVector3DParamBase* held = curve->GetViewDirection();
  // Passing the held parameter back must leave it in place; deleting it before copying would read
  // freed memory.
  curve->SetVectorParam(held, nullptr);
  EXPECT_EQ(curve->GetViewDirection(), held);
  // Null is ignored and does not clear the direction.
  curve->SetVectorParam(nullptr, nullptr);
  EXPECT_EQ(curve->GetViewDirection(), held);
  CVector3DParamFixed fixed(GkVector3D(1, 0, 0));
  curve->SetVectorParam(&fixed, nullptr);
  EXPECT_NE(curve->GetViewDirection(), &fixed);
  EXPECT_NE(dynamic_cast<const CVector3DParamFixed*>(curve->GetViewDirection()), nullptr);
}

// One stored list and what reading makes of it. `entries` is the largest accepted index plus one,
// and `refused` tells whether the stream must carry the field error.
struct OutlineRecordCase {
  const char* name;
  std::vector<uint32_t> stored;  // the excluded list as stored
  std::size_t entries;
  SArray<unsigned int> excluded;
  bool refused;
};

class OutlineRecord : public OutlineCurve, public ::testing::WithParamInterface<OutlineRecordCase> {};

// The stored list gives placeholders up to its largest index, whatever its
// order; indices beyond the cap are refused.
TEST_P(OutlineRecord, ReadsPlaceholdersForTheExcludedIndices) {
  const OutlineRecordCase& c = GetParam();
  auto curve = outline();
  const VersionContainer v = versions(0x0D00002A);
  std::vector<unsigned char> bytes;
  {
    // The record is written piece by piece instead of through the class, because only so can the
    // list be unsorted or hold a damaged index. The order of the pieces has to match what Read
    // expects: base curve, references, direction, excluded list.
    writer out(bytes, v);
    CCurve3D::Write(out, curve.get());
    // With no sources stored, readiness after reading can come from the placeholders alone.
    AbsReferenceContainer none;
    out << none;
    out.writeObjectPointer(curve->GetViewDirection());
    SArray<unsigned int> stored;
    for (uint32_t value : c.stored)
      stored.Add(value);
    legacy::WriteUIntArray(out, stored);
  }
  reader in(bytes, v);
  auto back = CountedPtr<OutLineCurveDeprecated>(new OutLineCurveDeprecated(TapeInit{}));
  OutLineCurveDeprecated::Read(in, back.get());
  EXPECT_EQ(back->GetContours().size(), c.entries);
  EXPECT_EQ(back->GetExcludedContours(), c.excluded);
  // The other bits of the state are masked out, so the case tests for the field error only.
  EXPECT_EQ((in.rdstate() & io::fieldbit) != 0, c.refused);
  EXPECT_EQ(back->IsReadyForCreate(), c.entries != 0);
}

// The list {4, 1} gives entries 0 to 4, five in all, with 1 and 4 flagged and reported in
// ascending order. In the damaged case index 2 still gives three entries, while 0xFFFFFFFF is
// refused instead of leading to a huge allocation.
INSTANTIATE_TEST_SUITE_P(
    Lists, OutlineRecord,
    ::testing::Values(OutlineRecordCase{"sorted", {1, 4}, 5, {1, 4}, false},
                      OutlineRecordCase{"unsorted", {4, 1}, 5, {1, 4}, false},
                      OutlineRecordCase{"empty", {}, 0, {}, false},
                      OutlineRecordCase{"damaged_index", {2, 0xFFFFFFFF}, 3, {2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The two versions are neighbours: 0x0D000029 is the last that cannot store this object,
// 0x0D00002A the first that can.
TEST_F(OutlineCurve, WritesFromTheFirstStoredVersionOn) {
  auto curve = outline();
  curve->SetNameIds({3});
  bool added = false;
  curve->AddOrDeleteSource(Ref(source(0, {}), &own), added);
  std::vector<unsigned char> old;
  writer tooOld(old, versions(0x0D000029));
  OutLineCurveDeprecated::Write(tooOld, curve.get());
  // A refused write must leave no bytes behind, since a partial record would shift everything read
  // after it.
  EXPECT_TRUE(old.empty());
  EXPECT_EQ(tooOld.rdstate(), io::versionbit);

  RoundTrip trip = roundTrip(*curve, versions(0x0D00002A));
  auto* back = dynamic_cast<OutLineCurveDeprecated*>(trip.back.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(trip.readState, 0u);
  EXPECT_EQ(back->GetSourcesCount(), 1u);
  EXPECT_NE(dynamic_cast<const CVector3DParamScreen*>(back->GetViewDirection()), nullptr);
  EXPECT_EQ(back->GetNameIds(), std::vector<uint32_t>{3});
}

// An object built for reading has no direction until its record is read. Every call here has to
// cope with the null pointer, including those that pass through the references of the direction.
TEST_F(OutlineCurve, WithoutADirectionNothingIsComputedOrConsulted) {
  CountedPtr<OutLineCurveDeprecated> curve(new OutLineCurveDeprecated(TapeInit{}));
  bool added = false;
  curve->AddOrDeleteSource(Ref(source(0, four(0)), &own), added);
  EXPECT_EQ(curve->GetViewDirection(), nullptr);
  FDPArray<AbsReferenceContainer> containers;
  curve->GetRefContainers(containers);
  // The container of the sources is handed out even when there is no direction to add one of its
  // own.
  EXPECT_EQ(containers.Count(), 1u);
  curve->ClearReferencedObjects(RefClearType::All);
  WarningsArray warnings;
  curve->WhatsWrong(warnings);
  PartRebuildResult result;
  curve->RestoreReferences(result, GeomSearchType::Default, CERst::Default);
  ChangeReferencesData change;
  curve->ChangeReferences(change);
  EXPECT_FALSE(curve->IsThisParent(ERelationType::Any, Ref()));
  curve->BuildContours();
  EXPECT_TRUE(curve->GetContours().empty());
  // A silhouette is scripted for the source, so a count of zero shows that the missing direction
  // stops the work before any computation.
  EXPECT_EQ(SilhouetteDouble::CallCount(), 0);
  CountedPtr<OutLineCurveDeprecated> copy(static_cast<OutLineCurveDeprecated*>(curve->Duplicate()));
  EXPECT_EQ(copy->GetViewDirection(), nullptr);
  IfComponent where(2);
  EXPECT_EQ(curve->MakeCurve(where), nullptr);
  // One record in all: the BuildContours call above adds none that is still there, and the failure
  // shows when a curve is asked for.
  ASSERT_EQ(curve->RecordedErrors().size(), 1u);
  EXPECT_EQ(curve->RecordedErrors()[0].error.code, 109u);
}

// Two references count as the same source when object and component both agree. With the same
// component the face is computed once; in another component it may lie elsewhere, so it is
// computed twice.
TEST_F(OutlineCurve, RepeatedSourcesAreComputedOnceInTheirComponent) {
  FakeModelObject* face = source(0, {seg(0, 0, 1, 0, 0)});
  IfComponent other(2);
  for (const auto& [components, calls] : {std::make_pair(1, 1L), std::make_pair(2, 2L)}) {
    // Reset puts the call count back to zero for the second round, and the silhouette is then
    // scripted anew.
    SilhouetteDouble::Reset();
    SilhouetteDouble::SetCurves(GkCartPoint3D(5, 5, 0), {seg(0, 0, 1, 0, 0)});
    auto curve = outline();
    bool added = false;
    curve->AddOrDeleteSource(Ref(face, &own), added);
    // A second reference to the same face, as an older model may hold it.
    FDPArray<AbsReferenceContainer> containers;
    curve->GetRefContainers(containers);
    // The reference goes straight into the container, because AddOrDeleteSource would take a
    // repeated one as a request to remove it.
    containers[0]->Add(Ref(face, components == 1 ? &own : &other));
    curve->BuildContours();
    EXPECT_EQ(SilhouetteDouble::CallCount(), calls);
  }
}

// Exclusions are flags on contour numbers and are carried over by number whenever the contours are
// computed again, as MakeCurve does here.
TEST_F(OutlineCurve, KeepsExclusionsByIndexAcrossRebuilds) {
  auto curve = outline();
  bool added = false;
  curve->AddOrDeleteSource(Ref(source(0, four(0)), &own), added);
  curve->BuildContours();
  ASSERT_EQ(curve->GetContours().size(), 4u);
  // Without contours 0 and 2 the result holds numbers 1 and 3, which start at y = 2 and y = 6.
  curve->SetExcludedContours(SArray<unsigned int>{0, 2});
  IfComponent where(2);
  GkCurve3D* made = curve->MakeCurve(where);
  ASSERT_NE(made, nullptr);
  auto* contour = dynamic_cast<GkContour3D*>(made);
  ASSERT_EQ(contour->GetSegmentsCount(), 2u);
  EXPECT_NEAR(contour->GetSegment(0)->StartPoint().y, 2, 1e-12);
  EXPECT_NEAR(contour->GetSegment(1)->StartPoint().y, 6, 1e-12);
  EXPECT_EQ(curve->GetExcludedContours(), (SArray<unsigned int>{0, 2}));
  EXPECT_TRUE(curve->RecordedErrors().empty());
  // MakeCurve hands its reference to the caller, who has to release the curve.
  made->Release();

  // All excluded: an empty contour with its one reference, and error 109.
  curve->SetExcludedContours(SArray<unsigned int>{0, 1, 2, 3});
  // A pointer that is not null is thus no proof of success: here the error is recorded beside a
  // usable, empty curve, whereas a missing direction gives null.
  GkCurve3D* empty = curve->MakeCurve(where);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(dynamic_cast<GkContour3D*>(empty)->GetSegmentsCount(), 0u);
  EXPECT_EQ(empty->GetUseCount(), 1u);
  ASSERT_EQ(curve->RecordedErrors().size(), 1u);
  EXPECT_EQ(curve->RecordedErrors()[0].error.code, 109u);
  empty->Release();

  // Two contours where there were four, contour 3 excluded: none excluded.
  curve->SetExcludedContours(SArray<unsigned int>{3});
  SilhouetteDouble::Reset();
  SilhouetteDouble::SetCurves(GkCartPoint3D(5, 5, 0), {seg(0, 0, 1, 0, 0), seg(0, 2, 1, 2, 0)});
  // The new contours are numbered 0 and 1, so the flag of number 3 finds no partner and is
  // dropped.
  curve->BuildContours();
  EXPECT_EQ(curve->GetContours().size(), 2u);
  EXPECT_TRUE(curve->GetExcludedContours().IsEmpty());
}

// A computation that cannot run must not wipe the user's choice. The old contours stay with their
// flags, so the exclusions return once the direction is defined again.
TEST_F(OutlineCurve, ARebuildWithoutResultKeepsTheExclusions) {
  auto curve = outline();
  bool added = false;
  curve->AddOrDeleteSource(Ref(source(0, four(0)), &own), added);
  curve->BuildContours();
  curve->SetExcludedContours(SArray<unsigned int>{1, 3});
  CVector3DParamEdge undefined;
  curve->SetVectorParam(&undefined, nullptr);
  curve->BuildContours();
  EXPECT_EQ(curve->GetExcludedContours(), (SArray<unsigned int>{1, 3}));
  EXPECT_TRUE(curve->IsReadyForCreate());
  IfComponent where(2);
  // MakeCurve computes afresh and fails, even though the contours kept from before still make the
  // curve ready.
  EXPECT_EQ(curve->MakeCurve(where), nullptr);
  EXPECT_EQ(curve->RecordedErrors().size(), 1u);
  // And they are saved.
  RoundTrip trip = roundTrip(*curve, versions(0x12000000));
  auto* back = dynamic_cast<OutLineCurveDeprecated*>(trip.back.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetExcludedContours(), (SArray<unsigned int>{1, 3}));
}

// After reading there are only placeholders: exclusion 2 gives three entries, 0 to 2. The first
// GetContours replaces them by the four real contours and keeps the flag; the second must find
// them ready.
TEST_F(OutlineCurve, GetContoursComputesOnceAfterReading) {
  auto curve = outline();
  bool added = false;
  curve->AddOrDeleteSource(Ref(source(0, four(0)), &own), added);
  curve->BuildContours();
  curve->SetExcludedContours(SArray<unsigned int>{2});
  RoundTrip trip = roundTrip(*curve, versions(0x12000000));
  auto* back = dynamic_cast<OutLineCurveDeprecated*>(trip.back.get());
  ASSERT_NE(back, nullptr);
  // The read references find their live objects again; the components are
  // the model's business, here the test's.
  FDPArray<AbsReferenceContainer> containers;
  back->GetRefContainers(containers);
  PartRebuildResult result;
  containers[0]->RestoreReferences(result, GeomSearchType::Default, CERst::Default, false);
  // Taken by value, since Reset empties the container it comes from. The object itself stays alive
  // through the fixture.
  const Ref restored = containers[0]->GetObjectTrans(0);
  containers[0]->Reset();
  containers[0]->Add(Ref(restored.object.get(), &own));
  // The original curve has already been computed in this test, so only the difference counts.
  const long before = SilhouetteDouble::CallCount();
  EXPECT_EQ(back->GetContours().size(), 4u);
  EXPECT_EQ(SilhouetteDouble::CallCount(), before + 1);
  back->GetContours();
  EXPECT_EQ(SilhouetteDouble::CallCount(), before + 1);
  EXPECT_EQ(back->GetExcludedContours(), (SArray<unsigned int>{2}));
}

// The copy has contours of its own: equal in number and flags, but with other curve objects behind
// them.
TEST_F(OutlineCurve, DuplicateCopiesTheContoursAndTheirFlags) {
  auto curve = outline();
  bool added = false;
  curve->AddOrDeleteSource(Ref(source(0, {seg(0, 0, 1, 0, 0), seg(0, 2, 1, 2, 0), seg(0, 4, 1, 4, 0)}), &own), added);
  curve->BuildContours();
  curve->SetExcludedContours(SArray<unsigned int>{1});
  CountedPtr<OutLineCurveDeprecated> copy(static_cast<OutLineCurveDeprecated*>(curve->Duplicate()));
  ASSERT_EQ(copy->GetContours().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NE(copy->GetContours()[i].first, curve->GetContours()[i].first);
  EXPECT_EQ(copy->GetExcludedContours(), (SArray<unsigned int>{1}));

  // Assigning a curve of another class keeps everything of the outline.
  ProjectionCurveDeprecated other(nullptr);
  copy->Assign(other);
  EXPECT_EQ(copy->GetContours().size(), 3u);
  EXPECT_EQ(copy->GetSourcesCount(), 1u);
}

// The same sources are computed serially and then by a team. The contour order must follow the
// sources and not the order in which threads finish, because exclusions refer to contours by
// number.
TEST_F(OutlineCurve, ThreadsGiveTheSameContoursInTheSameOrder) {
  auto curve = outline();
  for (int i = 0; i < 3; ++i) {
    bool added = false;
    curve->AddOrDeleteSource(Ref(source(i, {seg(0, 0, 1, 0, i), seg(0, 3, 1, 3, i)}), &own), added);
  }
  curve->BuildContours();
  // Points are kept by value, as the next BuildContours replaces the contours they come from.
  std::vector<GkCartPoint3D> serial;
  for (const auto& entry : curve->GetContours())
    serial.push_back(entry.first->StartPoint());
  for (const auto& call : SilhouetteDouble::Calls())
    EXPECT_EQ(call.teamSize, 1);

  // The thread number is a setting of the OpenMP runtime that outlives the test, so the old value
  // is put back afterwards.
  const int threads = omp_get_max_threads();
  omp_set_num_threads(4);
  Math::SetMultithreaded(true);
  SilhouetteDouble::Reset();
  for (int i = 0; i < 3; ++i)
    SilhouetteDouble::SetCurves(GkCartPoint3D(5, 5, i), {seg(0, 0, 1, 0, i), seg(0, 3, 1, 3, i)});
  curve->BuildContours();
  omp_set_num_threads(threads);
  ASSERT_EQ(curve->GetContours().size(), serial.size());
  for (std::size_t i = 0; i < serial.size(); ++i)
    EXPECT_TRUE(curve->GetContours()[i].first->StartPoint().IsEqual(serial[i], 1e-12)) << i;
  const auto calls = SilhouetteDouble::Calls();
  ASSERT_EQ(calls.size(), 3u);
  // OpenMP may provide fewer threads than asked for, so the test demands more than one and not
  // exactly four.
  for (const auto& call : calls)
    EXPECT_GT(call.teamSize, 1) << "a team computed the silhouettes";
}

// A plane the kernel cannot copy: its failure comes out of the team of threads.
class FailingPlane : public GkPlane {
 public:
  using GkPlane::GkPlane;
  // Computing a silhouette copies the surface of its source, which makes this the place where the
  // failure strikes.
  GkSurface* Duplicate() const override { throw std::runtime_error("the kernel failed"); }
};

struct KernelFailureCase {
  const char* name;
  bool multithreaded;
};

// Runs the same failure with and without a team, as the two take different ways to the caller.
class OutlineKernelFailure : public OutlineCurve, public ::testing::WithParamInterface<KernelFailureCase> {};

// An exception that leaves an OpenMP region ends the program, so it has to be caught in the thread
// and thrown again after the team has joined. The caller then sees the same exception type in both
// cases.
TEST_P(OutlineKernelFailure, ReachesTheCallerWhateverTheThreads) {
  auto curve = outline();
  bool added = false;
  for (int i = 0; i < 3; ++i)
    curve->AddOrDeleteSource(Ref(source(i, four(i)), &own), added);
  // Built by hand because source() makes ordinary planes; height 9 and id 790 stay clear of those
  // given to the three good sources.
  auto* failing = new FailingPlane(GkPlacement3D(GkCartPoint3D(0, 0, 9), GkVector3D(0, 0, 1)));
  failing->AddRef();
  surfaces.push_back(failing);
  faces.push_back(IfSurfaceFace{failing});
  objects.push_back(FakeModelObject::Make(790));
  objects.back()->Answer(coreid::SurfaceFace, &faces.back());
  curve->AddOrDeleteSource(Ref(objects.back().get(), &own), added);

  const int threads = omp_get_max_threads();
  omp_set_num_threads(4);
  Math::SetMultithreaded(GetParam().multithreaded);
  // The macro catches the exception, so the thread number is restored below even in the expected
  // case.
  EXPECT_THROW(curve->BuildContours(), std::runtime_error);
  omp_set_num_threads(threads);
}

INSTANTIATE_TEST_SUITE_P(Table, OutlineKernelFailure,
                         ::testing::Values(KernelFailureCase{"Serial", false}, KernelFailureCase{"Threads", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Threading is switched on, yet a single source is not worth a team: the call runs on thread 0 in
// a team of one.
TEST_F(OutlineCurve, OneSourceRunsOnTheCallingThread) {
  auto curve = outline();
  bool added = false;
  curve->AddOrDeleteSource(Ref(source(0, four(0)), &own), added);
  Math::SetMultithreaded(true);
  curve->BuildContours();
  const auto calls = SilhouetteDouble::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].thread, 0);
  EXPECT_EQ(calls[0].teamSize, 1);
}

// The class is called differently in the code than in stored models. The descriptor must keep the
// stored name without the suffix, or a reader that looks classes up by name would not recognise
// it.
TEST_F(OutlineCurve, TheCopyObjectDeclaresTheOldCopyName) {
  auto curve = outline();
  IfComponent target(3);
  CountedPtr<IfPartObjectCopy> made = curve->CreateAnyCopy(target);
  auto* copy = dynamic_cast<AnyCopyBase_OutLineCurveDeprecated*>(made.get());
  ASSERT_NE(copy, nullptr);
  for (uint32_t app : {0x11000001u, 0x12000000u})
    EXPECT_EQ(copy->GetClassDescriptor(versions(app)).Name(), "AnyCopyBase_OutLineCurve");
  EXPECT_EQ(copy->GetObjType(), 221);
  // Reading back must produce the same class, not just some copy object.
  RoundTrip trip = roundTrip(*copy, versions(0x12000000));
  EXPECT_NE(dynamic_cast<AnyCopyBase_OutLineCurveDeprecated*>(trip.back.get()), nullptr);
}

}  // namespace
