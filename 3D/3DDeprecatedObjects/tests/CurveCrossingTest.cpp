/*
 * Checks how a crossing behaves as a stored model object: its creation, the interfaces it answers,
 * copying, its references to faces, its rebuild and its record at different versions. Most tests
 * start from crossing(), which is empty, or from filled(), which has been built once and then
 * given two removed keys. The storage tests send an object through roundTrip and compare what
 * comes back, with version tables placed on both sides of each threshold. Calls into the core are
 * checked through logs, where the order of entries matters.
 */
#include "AnyCopyDeprecated.h"
#include "CrossingTestSupport.h"
#include "CurveCrossingDeprecated.h"
#include "LegacyRegistration.h"
#include "LegacyStream.h"

#include <tarven3d/core/RefByName.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkProjection.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace legacytest;
using Ref = CompTrObject<IfSomething>;

class CurveCrossing : public ::testing::Test {
 protected:
  void TearDown() override {
    // Each test holds its crossings in local variables, which are gone before teardown runs. Only
    // the world is left to drop before the counts are compared.
    world.reset();
    live.ExpectBack();
  }
  CountedPtr<CurveCrossingDeprecated> crossing() {
    return CountedPtr<CurveCrossingDeprecated>(new CurveCrossingDeprecated(&names));
  }
  // A crossing with one face in each set, three named curves and two removed keys.
  CountedPtr<CurveCrossingDeprecated> filled() {
    auto c = crossing();
    c->GetOne().Add(Ref(world->face(1), &own));
    c->GetTwo().Add(Ref(world->face(2), &own));
    // One pair of faces gives all three curves, so their names differ by ordinal only. The gaps in
    // y keep them apart as three contours.
    world->crossings[{1, 2}] = {seg(0, 0, 1, 0), seg(0, 5, 1, 5), seg(0, 9, 1, 9)};
    GkCurve3D* made = c->MakeCurve(own);
    c->SetMathCurve(made);
    legacy::ReleaseItem(made);
    SSArray<BaseNamedDeprecated> keys;
    // The keys are set after the curve was made, so the object still holds all three contours.
    // Only a later rebuild leaves out the first and the last and keeps the one at y 5.
    for (std::size_t i : {0u, 2u})
      keys.Add(*c->GetCurveArrayNames()[i]);
    c->InitDeleted(keys);
    return c;
  }

  LiveCounts live;
  IfUniqueName names{40};
  IfComponent own{1};
  std::unique_ptr<FaceWorld> world = std::make_unique<FaceWorld>();
};

TEST_F(CurveCrossing, TheFactoryMakesACrossingForItsTypeOnly) {
  std::unique_ptr<IfCurveCrossingBaseDeprecated> made = CurveCrossingBaseDeprecated::Create(&names, 310);
  // The type handed to the factory is not the one the object reports: 310 creates an object whose
  // type is 139, while 139 itself creates nothing.
  ASSERT_TRUE(made);
  auto* object = dynamic_cast<CurveCrossingDeprecated*>(made.get());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetObjType(), 139);
  EXPECT_EQ(object->GetNameIds(), std::vector<uint32_t>{40});
  EXPECT_FALSE(CurveCrossingBaseDeprecated::Create(&names, 139));
  EXPECT_FALSE(CurveCrossingBaseDeprecated::Create(&names, 0));
}

TEST_F(CurveCrossing, IdentifiesItselfToTheHost) {
  auto c = crossing();
  // The start values differ from the expected ones, so the test notices if either argument is left
  // unwritten.
  short first = 0, second = 1;
  c->GetBmpKeys(first, second);
  EXPECT_EQ(first, 12886);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(c->GetErrorTextId(109), 14067u);
  // Code 25 maps to 14000 + 25, but code 109 does not follow that sum and has a text id of its
  // own.
  EXPECT_EQ(c->GetErrorTextId(25), 14025u);
  EXPECT_EQ(c->GetPureName(versions(0x12000000)), "CurveCrossing");
  EXPECT_EQ(c->GetClassDescriptor(versions(0x12000000)).Application(), legacy::LegacyClassId());
  EXPECT_TRUE(c->IsSuitableSrc());
  EXPECT_FALSE(c->IsNeedSaveAsUnhistored(0));
  EXPECT_FALSE(c->IsNeedSaveAsUnhistored(1));
  EXPECT_FALSE(c->CanChangeFollow());
  EXPECT_FALSE(c->Transform(GkMatrix3D()));
  // The casts matter because each base class may sit at its own address inside the object. A cast
  // that returned the wrong base would fail here.
  EXPECT_EQ(c->QueryInterfaceCast(2195), static_cast<IfCurveCrossingBaseDeprecated*>(c.get()));
  EXPECT_EQ(c->QueryInterfaceCast(2320), static_cast<IfMakePairsDeprecated*>(c.get()));
  EXPECT_EQ(c->QueryInterfaceCast(2380), static_cast<IfMultiCurves*>(c.get()));
  EXPECT_EQ(c->QueryInterfaceCast(2172), nullptr) << "refused although the curve base answers it";
  // The qualified call goes past the override to the curve base, which shows that the refusal
  // above is the crossing's own decision.
  EXPECT_NE(c->CCurve3D::QueryInterfaceCast(2172), nullptr);
  EXPECT_EQ(c->QueryInterfaceCast(2099), static_cast<RefContainersOwner*>(c.get()));
  EXPECT_NE(c->QueryInterfaceCast(2013), nullptr);
  FDPArray<AbsReferenceContainer> containers;
  c->GetRefContainers(containers);
  // The order is fixed as well: set one comes before set two.
  ASSERT_EQ(containers.Count(), 2u);
  EXPECT_EQ(containers[0], &c->GetOne());
  EXPECT_EQ(containers[1], &c->GetTwo());
}

TEST_F(CurveCrossing, ADuplicateSharesTheNamedCurvesAndKeepsTheKeys) {
  auto c = filled();
  ASSERT_EQ(c->GetCurveArrayNames().Count(), 3u);
  // The count is read before the copy is made. One duplicate raises it by exactly one, which shows
  // that the entry shares the curve instead of cloning it.
  const uint32_t uses = c->GetCurveArrayNames()[1]->curve->GetUseCount();
  CountedPtr<CurveCrossingDeprecated> copy(static_cast<CurveCrossingDeprecated*>(c->Duplicate()));
  ASSERT_EQ(copy->GetCurveArrayNames().Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(copy->GetCurveArrayNames()[i]->curve, c->GetCurveArrayNames()[i]->curve);
    // Converting to the base type compares the naming fields and leaves out the curve pointer,
    // which the line above has checked.
    EXPECT_EQ(BaseNamedDeprecated(*copy->GetCurveArrayNames()[i]), BaseNamedDeprecated(*c->GetCurveArrayNames()[i]));
  }
  EXPECT_EQ(c->GetCurveArrayNames()[1]->curve->GetUseCount(), uses + 1);
  EXPECT_EQ(copy->GetDeleted(), c->GetDeleted());
  EXPECT_EQ(copy->GetOne().Count(), 1u);
}

TEST_F(CurveCrossing, AssignTakesEverythingFromACrossingOnlyTheCurveFromOthers) {
  auto source = filled();
  // A new crossing has the sense set to true, so false is the value that shows it was carried
  // over.
  source->SetSameSense(false);
  auto target = crossing();
  target->Assign(*source);
  EXPECT_EQ(target->GetCurveArrayNames().Count(), 3u);
  EXPECT_EQ(target->GetDeleted().Count(), 2u);
  EXPECT_EQ(target->GetOne().Count(), 1u);
  EXPECT_EQ(target->GetTwo().Count(), 1u);
  EXPECT_FALSE(target->IsSameSense());

  CountedPtr<ProjectionCurveDeprecated> other(new ProjectionCurveDeprecated(nullptr));
  // The source is not a crossing, so it has no names or removed keys to give. The target keeps its
  // own lists, and only its sense goes back to true.
  source->Assign(*other);
  EXPECT_TRUE(source->IsSameSense()) << "the curve part is assigned";
  EXPECT_EQ(source->GetCurveArrayNames().Count(), 3u);
  EXPECT_EQ(source->GetDeleted().Count(), 2u);
}

TEST_F(CurveCrossing, InitReplacesTheSetsAndForgetsTheCurvesNotTheKeys) {
  auto c = filled();
  ReferenceContainer a, b;
  a.Add(Ref(world->face(3), &own));
  a.Add(Ref(world->face(4), &own));
  // The empty second container replaces the old set too, so set two ends with no faces instead of
  // keeping its one.
  c->Init(a, b);
  EXPECT_EQ(c->GetOne().Count(), 2u);
  EXPECT_EQ(c->GetTwo().Count(), 0u);
  EXPECT_EQ(c->GetCurveArrayNames().Count(), 0u);
  EXPECT_EQ(c->GetDeleted().Count(), 2u);
  // The array passed in is the object's own. Emptying the target before copying would lose both
  // keys, so the call must cope with being given itself.
  c->InitDeleted(c->GetDeleted());
  EXPECT_EQ(c->GetDeleted().Count(), 2u);
}

TEST_F(CurveCrossing, RestoringTurnsSearchType1Into0ForEveryParty) {
  auto c = crossing();
  c->GetOne().Add(Ref(world->face(1), &own));
  PartRebuildResult result;
  EXPECT_TRUE(c->RestoreReferences(result, GeomSearchType(1), CERst(1)));
  // The first number is the search type, changed from 1 to 0 for the base and for both containers.
  // The second is passed on as it came.
  EXPECT_EQ(result.calls, (std::vector<std::string>{"restore base 0 1", "restore container 0 1", "restore container 0 1"}));
  // Replacing the object by null leaves the reference in set one without a target, so the next
  // restore has something that fails.
  ChangeReferencesData change{c->GetOne().GetObjectTrans(0).object.get(), nullptr};
  EXPECT_TRUE(c->ChangeReferences(change));
  result.calls.clear();
  EXPECT_FALSE(c->RestoreReferences(result, GeomSearchType(0), CERst(0))) << "set one lost its object";
  // The failure in set one must not cut the sequence short. Joining the three calls with a
  // short-circuit operator would leave set two unrestored.
  EXPECT_EQ(result.calls.size(), 3u) << "all three run";
}

TEST_F(CurveCrossing, AParentFoundInSetOneAsksNoFurther) {
  auto c = crossing();
  FakeModelObject* face = world->face(1);
  c->GetOne().Add(Ref(face, &own));
  // The log already holds earlier calls, so the test notes its length and looks only at what is
  // added.
  const std::size_t from = CoreCallLog().size();
  EXPECT_TRUE(c->IsThisParent(ERelationType::Any, Ref(face, &own)));
  EXPECT_EQ(CoreCallLog().size(), from + 1);
  EXPECT_FALSE(c->IsThisParent(ERelationType::Any, Ref(world->face(2), &own)));
  // The extra 1 skips the entry left by the first question. What remains belongs to the second:
  // set one, set two and then the part object base, as neither set holds the face.
  const std::vector<std::string> asked(CoreCallLog().begin() + std::ptrdiff_t(from) + 1, CoreCallLog().end());
  EXPECT_EQ(asked, (std::vector<std::string>{"IsThisParent " + CoreObjectTag(&c->GetOne()),
                                             "IsThisParent " + CoreObjectTag(&c->GetTwo()),
                                             "PartObject::IsThisParent " + CoreObjectTag(c.get())}));
}

TEST_F(CurveCrossing, ClearingReferencesClearsBothSets) {
  auto c = crossing();
  c->GetOne().Add(Ref(world->face(1), &own));
  c->GetTwo().Add(Ref(world->face(2), &own));
  c->ClearReferencedObjects(RefClearType::All);
  // Clearing empties the object behind a reference but keeps the reference itself, so position 0
  // can still be read.
  EXPECT_FALSE(c->GetOne().GetObjectTrans(0).object);
  EXPECT_FALSE(c->GetTwo().GetObjectTrans(0).object);
}

TEST_F(CurveCrossing, RebuildRestoresThenBuildsUnderTheRecalculationGuard) {
  auto c = filled();
  PartRebuildResult result;
  result.component = &own;
  result.recalcMethod = 3;
  const std::size_t from = CoreCallLog().size();
  c->Rebuild(result);
  // References are restored before the curve is built, since the build takes its faces from them.
  // The base comes first, then the two containers.
  EXPECT_EQ(result.calls, (std::vector<std::string>{"pre rebuild", "restore base 0 1", "restore container 0 1",
                                                    "restore container 0 1", "internal rebuild", "post rebuild"}));
  std::vector<std::string> guard;
  // A match at position 0 means the entry starts with the word, so other core calls logged during
  // the rebuild do not disturb the comparison.
  for (std::size_t i = from; i < CoreCallLog().size(); ++i)
    if (CoreCallLog()[i].rfind("recalc", 0) == 0)
      guard.push_back(CoreCallLog()[i]);
  // The tag is made from an address, and the guard is given the CurveCrossingBaseDeprecated part
  // of the object. The cast has to go through that type, because the address of another part may
  // differ.
  const std::string tag = CoreObjectTag(static_cast<const void*>(static_cast<const CurveCrossingBaseDeprecated*>(c.get())));
  EXPECT_EQ(guard, (std::vector<std::string>{"recalc on " + tag + " 0 3 1", "recalc off " + tag}));
  const GkContour3D* curve = m3dutil::GetContour(c->GetMathCurve());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetSegmentsCount(), 1u) << "the contours of the first and last curves are removed";
}

// The record at the version thresholds: what is written and read back.
struct RecordCase {
  uint32_t app;
  // False means that no field of the crossing reaches the stream and the writer reports it through
  // versionbit.
  bool stored;
  // Tells whether the removed keys belong to the record at this version; the names are stored
  // either way.
  bool keys;
};

class CurveCrossingRecord : public CurveCrossing, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(CurveCrossingRecord, StoresTheFieldsItsVersionCarries) {
  auto c = filled();
  // The writer can also raise versionbit because of the shape of the math curve, which
  // CurveCrossingShape covers. Without a curve, the state speaks for the record fields alone.
  c->SetMathCurve(nullptr);
  // These ids differ from the 40 that the constructor took from names, so finding them again shows
  // that they were read from the record.
  c->SetNameIds({7, 8});
  RoundTrip trip = roundTrip(*c, versions(GetParam().app));
  if (!GetParam().stored) {
    EXPECT_EQ(trip.writeState & io::versionbit, io::versionbit);
    auto* empty = dynamic_cast<CurveCrossingDeprecated*>(trip.back.get());
    // Either no object or an empty crossing is accepted here; what must not appear is a reference
    // or a name.
    EXPECT_TRUE(!empty || (empty->GetOne().Count() == 0 && empty->GetCurveArrayNames().Count() == 0))
        << "no field is stored";
    return;
  }
  EXPECT_EQ(trip.writeState, 0u);
  EXPECT_EQ(trip.readState, 0u);
  auto* back = dynamic_cast<CurveCrossingDeprecated*>(trip.back.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetNameIds(), (std::vector<uint32_t>{7, 8}));
  EXPECT_EQ(back->GetOne().Count(), 1u);
  EXPECT_EQ(back->GetOne().Key(0), c->GetOne().Key(0));
  EXPECT_EQ(back->GetTwo().Key(0), c->GetTwo().Key(0));
  ASSERT_EQ(back->GetCurveArrayNames().Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(BaseNamedDeprecated(*back->GetCurveArrayNames()[i]), BaseNamedDeprecated(*c->GetCurveArrayNames()[i]));
    ASSERT_NE(back->GetCurveArrayNames()[i]->curve, nullptr);
    // Reading creates new curve objects, so they are compared by geometry within a tolerance and
    // not by pointer as in a duplicate.
    EXPECT_TRUE(IsSameCurve(*back->GetCurveArrayNames()[i]->curve, *c->GetCurveArrayNames()[i]->curve, 1e-12));
  }
  EXPECT_EQ(back->GetDeleted().Count(), GetParam().keys ? 2u : 0u);
  if (GetParam().keys) {
    EXPECT_EQ(back->GetDeleted(), c->GetDeleted());
  }
}

// Each threshold is tested with the version just below it and the version itself: 0x0B000002 is
// the first that stores the record, 0x0C000012 the first that adds the keys.
INSTANTIATE_TEST_SUITE_P(Thresholds, CurveCrossingRecord,
                         ::testing::Values(RecordCase{0x0B000001, false, false}, RecordCase{0x0B000002, true, false},
                                           RecordCase{0x0C000011, true, false}, RecordCase{0x0C000012, true, true},
                                           RecordCase{0x12000000, true, true}));

// Old models hold one contour of plain curves: what the writer warns of.
struct ShapeCase {
  uint32_t app;
  int innerContours;  // -1: a contour of plain curves
  bool keys;
  bool warned;
};

class CurveCrossingShape : public CurveCrossing, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(CurveCrossingShape, WarnsOfResultsAnOldModelCannotHold) {
  auto c = crossing();
  c->GetOne().Add(Ref(world->face(1), &own));
  auto* outer = new GkContour3D;
  if (GetParam().innerContours < 0) {
    outer->AddSegment(seg(0, 0, 1, 0)->Duplicate());
    outer->AddSegment(seg(1, 0, 2, 0)->Duplicate());
  }
  // Contours are 3 apart in y, so they cannot join. With 0 or -1 the loop does not run, which
  // leaves an empty outer contour or the plain curves added above.
  for (int i = 0; i < GetParam().innerContours; ++i) {
    auto* inner = new GkContour3D;
    inner->AddSegment(seg(0, 3.0 * i, 1, 3.0 * i)->Duplicate());
    outer->AddSegment(inner);
  }
  c->SetMathCurve(outer);
  // Nothing was built here, so there are no names to take keys from and two are made up by hand.
  if (GetParam().keys) {
    SSArray<BaseNamedDeprecated> keys;
    BaseNamedDeprecated a, b;
    a.key = 3;
    b.key = 4;
    keys.Add(a);
    keys.Add(b);
    c->InitDeleted(keys);
  }
  const RoundTrip trip = roundTrip(*c, versions(GetParam().app));
  EXPECT_EQ(trip.writeState, GetParam().warned ? uint32_t(io::versionbit) : 0u);
  auto* back = dynamic_cast<CurveCrossingDeprecated*>(trip.back.get());
  ASSERT_NE(back, nullptr) << "the record is written all the same";
  EXPECT_EQ(trip.readState, 0u);
  EXPECT_EQ(back->GetDeleted(), c->GetDeleted()) << "the keys survive the warning";
  EXPECT_EQ(back->GetOne().Count(), 1u);
}

// At 0x0C000022 two inner contours cause the warning by themselves, and a single one does so only
// together with keys. A plain or empty contour passes even with keys. From 0x0C000023 on, two
// contours with keys are written without a warning.
INSTANTIATE_TEST_SUITE_P(Shapes, CurveCrossingShape,
                         ::testing::Values(ShapeCase{0x0C000022, 2, false, true},
                                           ShapeCase{0x0C000022, 1, false, false},
                                           ShapeCase{0x0C000022, 1, true, true},
                                           ShapeCase{0x0C000022, -1, true, false},
                                           ShapeCase{0x0C000022, 0, true, false},
                                           ShapeCase{0x0C000023, 2, true, false}));

TEST_F(CurveCrossing, ADamagedKeyCountEndsTheReadWithoutAHugeAllocation) {
  auto c = crossing();
  std::vector<unsigned char> bytes;
  {
    // 0x0C000011 is the last version whose record has no keys, so the bytes end exactly where a
    // newer reader looks for their count.
    writer out(bytes, versions(0x0C000011));
    out.writeObjectPointer(c.get());
  }
  // The same record at a version that carries keys, followed by a count of
  // 2^40 keys and nothing behind it.
  writer tail(bytes, versions(0x12000000));
  legacy::WriteTapeCount(tail, uint64_t(1) << 40);
  reader in(bytes, versions(0x12000000));
  std::unique_ptr<TapeBase> back(in.readOwnedObject());
  EXPECT_NE(in.rdstate(), 0u);
  // The read may give back no object or a partly filled one. In the second case no key may have
  // been made up from the false count.
  if (auto* read = dynamic_cast<CurveCrossingDeprecated*>(back.get())) {
    EXPECT_TRUE(read->GetDeleted().IsEmpty());
  }
}

TEST_F(CurveCrossing, TheCopyObjectIsStoredUnderTheSubName) {
  auto c = filled();
  IfComponent target{2};
  CountedPtr<IfPartObjectCopy> made = c->CreateAnyCopy(target);
  auto* copy = dynamic_cast<AnyCopyBase_CurveCrossingDeprecated*>(made.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetObjectCopySource().object.get(), static_cast<IfSomething*>(c->QueryInterfaceCast(0)));
  EXPECT_EQ(copy->GetObjType(), 221);
  EXPECT_TRUE(copy->IsDeprecatedObjectCopy());
  EXPECT_EQ(copy->GetCurveArrayNames().Count(), 3u);
  // The stored name ends in Sub at both versions, although the C++ class has a different name.
  for (uint32_t app : {0x11000001u, 0x12000000u})
    EXPECT_EQ(copy->GetPureName(versions(app)), "AnyCopyBase_CurveCrossingSub");
  copy->SetMathCurve(nullptr);
  const RoundTrip trip = roundTrip(*copy, versions(0x12000000));
  auto* back = dynamic_cast<AnyCopyBase_CurveCrossingDeprecated*>(trip.back.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetDeleted(), c->GetDeleted());
  EXPECT_EQ(back->GetCurveArrayNames().Count(), 3u);
  EXPECT_EQ(roundTrip(*copy, versions(0x0E001009)).writeState & io::versionbit, io::versionbit);

  // The number in front is the length of the name, 35 and 28 characters. Both names must lead to
  // the same class, or records stored under one of them could not be read.
  for (const char* name : {"35AnyCopyBase_CurveCrossingDeprecated", "28AnyCopyBase_CurveCrossingSub"}) {
    const TapeClass* cls = TapeClass::Find(pureName(name).c_str(), legacy::LegacyClassId(), true);
    ASSERT_NE(cls, nullptr) << name;
    // Build hands over a new object that nobody else holds, so the test deletes it.
    TapeBase* built = cls->Build();
    EXPECT_NE(dynamic_cast<AnyCopyBase_CurveCrossingDeprecated*>(built), nullptr) << name;
    delete built;
  }
}

}  // namespace
