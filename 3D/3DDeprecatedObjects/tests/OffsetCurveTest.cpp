/*
 * Checks OffsetCurve3DDeprecated through its public interface: defaults, setters, references,
 * records in old stream versions, copying and the registered factory. Each case starts with a
 * fresh curve and adds fake model objects to it; the fixture's teardown then compares live counts
 * with those taken before the curve existed. The record cases set values that differ from the
 * defaults and send the curve through roundTrip at a chosen version, so a field missing from the
 * record shows up as a default on the object read back. References come back from a stream
 * unresolved, so RestoreReferences has to run before a referenced object can be checked.
 */
#include "AnyCopyDeprecated.h"
#include "LegacyRegistration.h"
#include "LegacyStream.h"
#include "LegacyTestSupport.h"
#include "OffsetCurve3DDeprecated.h"
#include "CurveCrossingDeprecated.h"

#include <tarven3d/core/Registrar.h>

#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/Sources.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

namespace {

using namespace legacytest;
using Ref = CompTrObject<IfSomething>;
using Offset = OffsetCurve3DDeprecated;

// Owns the curve under test and the model objects it refers to. Member order matters: members are
// built in declaration order, so the counts are taken before the curve creates its parameters.
class OffsetCurve : public ::testing::Test {
 protected:
  void TearDown() override {
    // The curve goes first, since its parameters count as live variables and it may still hold
    // references to the model objects. Comparing the counts before both resets would report
    // objects that are merely not released yet.
    curve.reset();
    objects.clear();
    live.ExpectBack();
    EXPECT_EQ(IfParVariable::LiveCount(), variables);
  }
  // A model object stored by its IfRefObject part, answering `extra` too.
  FakeModelObject* object(std::initializer_list<unsigned int> extra = {}) {
    // Ids run from 900 by position: the size is read before the push, so the first object gets 900
    // and the second 901. They stay distinct because the list only grows until teardown.
    objects.push_back(FakeModelObject::Make(900 + uint32_t(objects.size())));
    // The objects made here share one part, so the part's address cannot tell two of them apart;
    // the tests compare the model object pointers instead.
    objects.back()->Answer(coreid::RefObject, &refPart);
    for (unsigned int id : extra)
      objects.back()->Answer(id, &refPart);
    return objects.back().get();
  }
  // Gives null when the stream produced another class or nothing, so callers assert on it first.
  // The trip keeps ownership, and the pointer is valid only while the trip lives.
  Offset* back(RoundTrip& trip) { return dynamic_cast<Offset*>(trip.back.get()); }
  // A model object without its IfRefObject part.
  FakeModelObject* world() {
    objects.push_back(FakeModelObject::Make(900 + uint32_t(objects.size())));
    return objects.back().get();
  }

  LiveCounts live;
  long variables = IfParVariable::LiveCount();
  IfComponent own{1};
  // A shared counter: the fixture's curve takes 20 for itself and 21, 22 and 23 for its three
  // parameters. A second curve or a renaming continues from there.
  IfUniqueName names{20};
  IfRefObject refPart;
  std::vector<CountedPtr<FakeModelObject>> objects;
  CountedPtr<Offset> curve{new Offset(&names)};
};

TEST_F(OffsetCurve, StartsWithItsDefaults) {
  EXPECT_DOUBLE_EQ(curve->GetOffsetDist(), 5.0);
  EXPECT_DOUBLE_EQ(curve->GetOffsetAngle(), 0.0);
  EXPECT_FALSE(curve->IsOnFace());
  EXPECT_EQ(curve->GetOffsetCutMode(), IfOffsetCurve3DDeprecated::ocm_Cut);
  EXPECT_FALSE(curve->GetKeepRadius());
  EXPECT_TRUE(curve->GetDirFromBegin());
  EXPECT_FALSE(curve->GetDirObj().object);
  EXPECT_FALSE(curve->GetAngleDistObj(nullptr).object);
  EXPECT_EQ(curve->GetVectorParam(nullptr), nullptr);
  EXPECT_EQ(curve->OffsetDistParameter().GetCaptionId(), 42007u);
  EXPECT_EQ(curve->OnFaceParameter().GetCaptionId(), 42338u);
  EXPECT_EQ(curve->OnFaceParameter().GetLook(), 2);
  EXPECT_EQ(curve->OffsetAngleParameter().GetCaptionId(), 42339u);
  EXPECT_EQ(curve->GetNameIds(), std::vector<uint32_t>{20});
  EXPECT_EQ(curve->OffsetDistParameter().GetUniqueName(), "v21");
  EXPECT_EQ(curve->OnFaceParameter().GetUniqueName(), "v22");
  EXPECT_EQ(curve->OffsetAngleParameter().GetUniqueName(), "v23");
  // Without a name source the parameters are still created, but with empty names.
  Offset unnamed(nullptr);
  EXPECT_EQ(unnamed.OffsetDistParameter().GetUniqueName(), "");
}

TEST_F(OffsetCurve, IdentifiesItselfToTheHost) {
  EXPECT_EQ(curve->GetObjType(), 148);
  short first = 0, second = 1;
  curve->GetBmpKeys(first, second);
  EXPECT_EQ(first, 20817);
  EXPECT_EQ(second, 0);
  const std::pair<unsigned int, unsigned int> texts[] = {{25, 14076}, {26, 14076}, {80, 14064}, {27, 14027}};
  for (const auto& [code, text] : texts)
    EXPECT_EQ(curve->GetErrorTextId(code), text) << code;
  EXPECT_EQ(curve->GetPureName(versions(0x12000000)), "OffsetCurve3D");
  EXPECT_EQ(curve->GetClassDescriptor(versions(0x12000000)).Application(), legacy::LegacyClassId());
  // The casts matter because each base of a class with several bases can sit at its own address;
  // the answer must be the pointer to the very base that was asked for.
  EXPECT_EQ(curve->QueryInterfaceCast(2205), static_cast<IfOffsetCurve3DDeprecated*>(curve.get()));
  EXPECT_EQ(curve->QueryInterfaceCast(2222), static_cast<IfCVector3DOwner*>(curve.get()));
  // Going through BaseContour3D settles which IfSomething base is meant.
  EXPECT_EQ(curve->QueryInterfaceCast(0), static_cast<IfSomething*>(static_cast<BaseContour3D*>(curve.get())));
  EXPECT_EQ(curve->QueryInterfaceCast(2172), nullptr);
  EXPECT_TRUE(curve->IsSuitableSrc());
  EXPECT_FALSE(curve->CanChangeFollow());
}

TEST_F(OffsetCurve, SettersFollowTheParameterRules) {
  // The difference of 0.00000005 counts as no change, so the parameter is not marked as modified.
  curve->SetOffsetDist(5.0 + 5e-8);
  EXPECT_FALSE(curve->OffsetDistParameter().IsModified()) << "within the length tolerance";
  // An out-of-range value is still stored and marks the parameter as modified. The setter does not
  // clamp or refuse it; callers learn of it through IsInRange.
  curve->SetOffsetDist(2e12);
  EXPECT_TRUE(curve->OffsetDistParameter().IsModified());
  EXPECT_FALSE(curve->OffsetDistParameter().IsInRange());
  // A negative distance is valid.
  curve->SetOffsetDist(-3);
  EXPECT_TRUE(curve->OffsetDistParameter().IsInRange());
  curve->SetOnFace(true);
  EXPECT_TRUE(curve->IsOnFace());
  EXPECT_TRUE(curve->OnFaceParameter().IsModified());
  // ocm_Cut is 1 and ocm_NoCut is 0. The stray value 5 becomes 1, so the toggle must compare with
  // ocm_Cut rather than compute 1 - mode, which would give -4.
  for (const auto& [from, to] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{5, 1}}) {
    curve->SetOffsetCutMode(IfOffsetCurve3DDeprecated::OffsetCurveCutMode(from));
    curve->ToggleOffsetCutMode();
    EXPECT_EQ(curve->GetOffsetCutMode(), to) << from;
  }
}

TEST_F(OffsetCurve, ADirectionObjectAndAVectorParameterExcludeEachOther) {
  FakeModelObject* point = object({coreid::PointObject});
  CVector3DParamFixed vector(GkVector3D(0, 0, 1));
  curve->SetVectorParam(&vector, nullptr);
  ASSERT_NE(curve->GetVectorParam(nullptr), nullptr);
  EXPECT_NE(curve->GetVectorParam(nullptr), &vector) << "a clone is held";
  // Passes the held clone back in. A setter that deleted its old vector before cloning the
  // argument would read freed memory here.
  curve->SetVectorParam(curve->GetVectorParam(nullptr), nullptr);
  EXPECT_NE(curve->GetVectorParam(nullptr), nullptr) << "its own vector again";
  curve->SetDirObj(Ref(point, &own));
  EXPECT_EQ(curve->GetDirObj().object.get(), point);
  EXPECT_EQ(curve->GetVectorParam(nullptr), nullptr);
  curve->SetVectorParam(&vector, nullptr);
  EXPECT_FALSE(curve->GetDirObj().object) << "a vector empties the direction object";
  curve->SetVectorParam(nullptr, nullptr);
  EXPECT_EQ(curve->GetVectorParam(nullptr), nullptr);
  curve->SetDirObj(Ref(point, &own));
  curve->SetVectorParam(nullptr, nullptr);
  EXPECT_TRUE(curve->GetDirObj().object) << "no vector leaves the direction object";
  // Empties the direction object left from above, so that of the next two calls the first stores
  // the point and the second removes it. Without this line the first call would remove it and the
  // second would put it back.
  curve->SetVectorParam(&vector, nullptr);
  curve->SetDirObj(Ref(point, &own));
  curve->SetDirObj(Ref(point, &own));
  EXPECT_FALSE(curve->GetDirObj().object) << "choosing it again removes it";
  curve->SetVectorParam(&vector, nullptr);
  // The reference has no component, and the vector must go even so.
  curve->SetDirObj(Ref(object(), nullptr));
  EXPECT_EQ(curve->GetVectorParam(nullptr), nullptr) << "any new choice drops the vector";
  EXPECT_EQ(curve->GetDirObj().holding, nullptr);
  curve->SetDirObj(Ref(objects.front().get(), &own));
  curve->SetVectorParam(&vector, nullptr);
  curve->SetDirObj(Ref(world(), &own));
  EXPECT_FALSE(curve->GetDirObj().object) << "an object without its IfRefObject part is not stored";
}

TEST_F(OffsetCurve, TheAngleAndDistanceComeFromAPoint) {
  FakeModelObject* point = object({coreid::PointObject});
  // An empty reference is suitable, while a filled one must answer as a point.
  EXPECT_TRUE(curve->IsSuitableAngleDistObj(Ref()));
  EXPECT_TRUE(curve->IsSuitableAngleDistObj(Ref(point, &own)));
  EXPECT_FALSE(curve->IsSuitableAngleDistObj(Ref(object(), &own)));
  // Starts as true so that a write by the getter can be seen: an empty container leaves it alone,
  // a held object sets it to false.
  bool flag = true;
  curve->GetAngleDistObj(&flag);
  EXPECT_TRUE(flag) << "left alone for an empty container";
  curve->SetAngleDistObj(Ref(point, &own));
  EXPECT_EQ(curve->GetAngleDistObj(&flag).object.get(), point);
  EXPECT_FALSE(flag);
  // Choosing the same object again removes it, as with the direction object.
  curve->SetAngleDistObj(Ref(point, &own));
  EXPECT_FALSE(curve->GetAngleDistObj(nullptr).object);
}

TEST_F(OffsetCurve, ReferenceBookkeepingCoversEveryPart) {
  FakeModelObject* dir = object({coreid::PointObject});
  FakeModelObject* angleDist = object({coreid::PointObject});
  curve->SetAngleDistObj(Ref(angleDist, &own));
  curve->SetDirObj(Ref(dir, &own));
  EXPECT_TRUE(curve->IsThisParent(ERelationType::Any, Ref(angleDist, &own)));
  FDPArray<AbsReferenceContainer> containers;
  curve->GetRefContainers(containers);
  EXPECT_EQ(containers.Count(), 3u) << "the path, the direction object, the angle/distance object";
  // Clearing drops the object pointers but must keep what is needed to find the objects again,
  // since the restore below has to bring back the same direction object.
  curve->ClearReferencedObjects(RefClearType::All);
  EXPECT_FALSE(curve->GetDirObj().object);
  PartRebuildResult result;
  EXPECT_TRUE(curve->RestoreReferences(result, GeomSearchType(0), CERst(0)));
  EXPECT_EQ(curve->GetDirObj().object.get(), dir);
  CVector3DParamFixed vector(GkVector3D(1, 0, 0));
  curve->SetVectorParam(&vector, nullptr);
  // The getter returns the curve's own clone as const, and the failing answer has to be set on
  // that clone, not on the local vector.
  const_cast<CVector3DParamBase*>(curve->GetVectorParam(nullptr))->SetAnswer(false);
  // The result is used for a second restore, so the calls logged by the first are dropped before
  // the order is compared.
  result.calls.clear();
  EXPECT_FALSE(curve->RestoreReferences(result, GeomSearchType(0), CERst(0)));
  // A failing part must not cut the sequence short. Setting the vector emptied the direction
  // object, yet its container is still visited, which makes three container entries.
  EXPECT_EQ(result.calls, (std::vector<std::string>{"restore base 0 0", "restore container 0 0", "restore container 0 0",
                                                    "restore container 0 0", "restore vector"}))
      << "the base, the path, both containers and the vector all run";
  // Replaces the angle/distance object with nothing; the true answer means that a container held
  // it.
  ChangeReferencesData change{angleDist, nullptr};
  EXPECT_TRUE(curve->ChangeReferences(change));
  curve->RenameUnique(&names);
  // The first naming used 20 to 23, so the renaming draws from 24 on: the distance moves from v21
  // to v25 and the angle from v23 to v27.
  EXPECT_EQ(curve->OffsetDistParameter().GetUniqueName(), "v25");
  EXPECT_EQ(curve->OffsetAngleParameter().GetUniqueName(), "v27");
}

TEST_F(OffsetCurve, MultiCurveSourcesDecideOldSavesOnly) {
  FakeModelObject* multi = object({2380});
  FakeModelObject* curveToo = object({2380, coreid::AnyCurve});
  curve->GetPathData(false).Refs().Add(Ref(curveToo, &own));
  EXPECT_FALSE(curve->IsRefMultiCurve()) << "a multi-curve that is a curve";
  // One source that is a multi-curve but not a curve is enough, even beside the one that did not
  // count.
  curve->GetPathData(false).Refs().Add(Ref(multi, &own));
  EXPECT_TRUE(curve->IsRefMultiCurve());
  EXPECT_TRUE(curve->IsNeedSaveAsUnhistored(0x17000011));
  EXPECT_TRUE(curve->IsNeedSaveAsUnhistored(0x17000012)) << "the base's answer";
  // The path is emptied first, otherwise the earlier source with a component would still give
  // true.
  curve->GetPathData(false).Refs().Reset();
  curve->GetPathData(false).Refs().Add(Ref(multi, nullptr));
  EXPECT_FALSE(curve->IsRefMultiCurve()) << "without its component";
}

// What the record holds at a version: fields 2 to 8, 9, 10.
struct RecordCase {
  uint32_t app;
  bool fields;
  bool vector;
  bool angleDist;
};

class OffsetCurveRecord : public OffsetCurve, public ::testing::WithParamInterface<RecordCase> {};

// Writes and reads at the same version. The values set here differ from the defaults, so a skipped
// field can be told from a stored one.
TEST_P(OffsetCurveRecord, StoresTheFieldsItsVersionCarries) {
  const RecordCase c = GetParam();
  curve->SetVersionContainer(versions(0x12000000));
  curve->SetDirObj(Ref(object({coreid::PointObject}), &own));
  curve->SetOffsetDist(7.5);
  curve->SetOffsetAngle(30);
  curve->SetOnFace(true);
  curve->SetOffsetCutMode(IfOffsetCurve3DDeprecated::ocm_NoCut);
  curve->SetKeepRadius(true);
  curve->SetDirFromBegin(false);
  curve->SetAngleDistObj(Ref(object({coreid::PointObject}), &own));
  CVector3DParamFixed vector(GkVector3D(0, 1, 0));
  // The vector and the direction object exclude each other: the record of
  // the vector is checked on a copy without the direction object.
  CountedPtr<Offset> withVector(static_cast<Offset*>(curve->Duplicate()));
  withVector->SetVectorParam(&vector, nullptr);

  RoundTrip trip = roundTrip(*curve, versions(c.app));
  EXPECT_EQ(trip.writeState, 0u) << "no vector parameter, no flag";
  Offset* read = back(trip);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(trip.readState, 0u);
  EXPECT_EQ(read->GetNameIds(), curve->GetNameIds());
  // At 0x0C000002 the record has no distance and the constructor's 5.0 remains; from 0x0C000003 on
  // the stored 7.5 is read.
  EXPECT_DOUBLE_EQ(read->GetOffsetDist(), c.fields ? 7.5 : 5.0);
  EXPECT_DOUBLE_EQ(read->GetOffsetAngle(), c.fields ? 30 : 0);
  EXPECT_EQ(read->IsOnFace(), c.fields);
  EXPECT_EQ(read->GetOffsetCutMode(), c.fields ? 0 : 1);
  EXPECT_EQ(read->GetKeepRadius(), c.fields);
  EXPECT_EQ(read->GetDirFromBegin(), !c.fields);
  PartRebuildResult restored;
  // Reading yields only keys; this call looks up the live objects, and without it both object
  // checks below would have nothing to find.
  read->RestoreReferences(restored, GeomSearchType(0), CERst(0));
  EXPECT_EQ(bool(read->GetDirObj().object), c.fields) << "the read key finds the live object";
  EXPECT_EQ(bool(read->GetAngleDistObj(nullptr).object), c.angleDist);
  EXPECT_EQ(read->OffsetDistParameter().GetUniqueName(), c.fields ? "v21" : "");

  RoundTrip vectorTrip = roundTrip(*withVector, versions(c.app));
  // The flag reports a vector that the version cannot hold. At 0x0C000035 the fields are written
  // but the vector is not, so versionbit is set; at 0x0C000002 only the base is written and the
  // state stays 0.
  EXPECT_EQ(vectorTrip.writeState, c.fields && !c.vector ? uint32_t(io::versionbit) : 0u);
  Offset* vectorRead = back(vectorTrip);
  ASSERT_NE(vectorRead, nullptr);
  EXPECT_EQ(vectorRead->GetVectorParam(nullptr) != nullptr, c.vector);
  EXPECT_EQ(vectorTrip.readState, 0u);
}

// The cases straddle each threshold: 0x0C000002 and 03 for the fields, 0x0C000035 and 36 for the
// vector, 0x0E00002D and 2E for the angle/distance object.
INSTANTIATE_TEST_SUITE_P(Thresholds, OffsetCurveRecord,
                         ::testing::Values(RecordCase{0x0C000002, false, false, false},
                                           RecordCase{0x0C000003, true, false, false},
                                           RecordCase{0x0C000035, true, false, false},
                                           RecordCase{0x0C000036, true, true, false},
                                           RecordCase{0x0E00002D, true, true, false},
                                           RecordCase{0x0E00002E, true, true, true}));

TEST_F(OffsetCurve, ABaseOnlyRecordLeavesTheNextObjectAlone) {
  // Two curves in one stream of a version before the fields: the second
  // must read as itself.
  CountedPtr<Offset> second(new Offset(&names));
  // A name id of its own shows that the second object was read from its own bytes and not from the
  // first one's.
  second->SetNameIds({99});
  std::vector<unsigned char> bytes;
  const VersionContainer v = versions(0x0C000002);
  {
    writer out(bytes, v);
    out.writeObjectPointer(curve.get());
    out.writeObjectPointer(second.get());
  }
  reader in(bytes, v);
  // The objects must be read in the order they were written. If the first read took fields that
  // its version lacks, it would eat into the second object's bytes. The caller owns what
  // readOwnedObject returns.
  std::unique_ptr<TapeBase> a(in.readOwnedObject());
  std::unique_ptr<TapeBase> b(in.readOwnedObject());
  EXPECT_EQ(in.rdstate(), 0u);
  auto* first = dynamic_cast<Offset*>(a.get());
  auto* next = dynamic_cast<Offset*>(b.get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetNameIds(), std::vector<uint32_t>{99});
  EXPECT_DOUBLE_EQ(next->GetOffsetDist(), 5.0);
}

TEST_F(OffsetCurve, ASixteenBitStreamHasNoCutMode) {
  curve->SetOffsetCutMode(IfOffsetCurve3DDeprecated::ocm_NoCut);
  curve->SetKeepRadius(true);
  // This version lies past the threshold for the fields, so the missing cut mode is due to the
  // 16-bit stream alone.
  RoundTrip trip = roundTrip(*curve, versions(0x0C000010, kMath16));
  // The loss is flagged while writing; reading then leaves the mode at its default.
  EXPECT_EQ(trip.writeState, uint32_t(io::fieldbit));
  Offset* read = back(trip);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetOffsetCutMode(), IfOffsetCurve3DDeprecated::ocm_Cut) << "the default stays";
  EXPECT_TRUE(read->GetKeepRadius()) << "the fields after it are in place";
  EXPECT_TRUE(read->GetDirFromBegin());
}

// Which stream and object versions give the path its extra-build mark.
struct MarkCase {
  uint32_t object;
  uint32_t stream;
  bool marked;
};

class OffsetCurveMark : public OffsetCurve, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(OffsetCurveMark, MarksPathsOfOneReleaseRange) {
  // The object's own version is set apart from the stream's, because the mark depends on both.
  curve->SetVersionContainer(versions(GetParam().object));
  RoundTrip trip = roundTrip(*curve, versions(GetParam().stream));
  Offset* read = back(trip);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(t3d::path::outdated::IsExtraBuild(read->AttributeContainer()), GetParam().marked);
}

// For an object at 0x18000014 the streams from 0x18000015 to 0x1900004B give the mark, and one
// step outside at either end does not. The last case shows an object version one higher, which
// gets no mark.
INSTANTIATE_TEST_SUITE_P(Window, OffsetCurveMark,
                         ::testing::Values(MarkCase{0x18000014, 0x18000015, true}, MarkCase{0x18000014, 0x1900004B, true},
                                           MarkCase{0x18000014, 0x1900004C, false},
                                           MarkCase{0x18000014, 0x18000014, false},
                                           MarkCase{0x18000015, 0x18000015, false}));

// The on-face parameter's record at versions around the old release that
// stored one more boolean: written and read alike.
class OffsetCurveFlag : public OffsetCurve, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(OffsetCurveFlag, ReadsTheItemsItsVersionWrote) {
  curve->SetOnFace(true);
  // The accessor is const, so the cast is needed to set the information flag on the curve's own
  // parameter.
  const_cast<VarBool&>(curve->OnFaceParameter()).SetAsInformation(true);
  RoundTrip trip = roundTrip(*curve, versions(GetParam()));
  Offset* read = back(trip);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(trip.readState, 0u);
  EXPECT_TRUE(read->IsOnFace());
  EXPECT_TRUE(read->OnFaceParameter().IsInformation());
  EXPECT_EQ(read->OnFaceParameter().GetUniqueName(), "v22");
  EXPECT_EQ(read->OffsetAngleParameter().GetUniqueName(), "v23") << "the fields after it are in place";
  const bool window = GetParam() >= 0x0C00003E && GetParam() <= 0x0C000044;
  // The same curve written just past the window serves as the measure, so only the extra boolean
  // can account for a difference: at 0x0C000040 the record is one byte longer, at 0x0C00003D it
  // has equal length.
  const std::size_t outside = roundTrip(*curve, versions(0x0C000045)).bytes.size();
  EXPECT_EQ(trip.bytes.size(), outside + (window ? 1 : 0)) << "the old release's extra boolean";
}

// Both edges of the window, one version inside it and the nearest version on either side.
INSTANTIATE_TEST_SUITE_P(Versions, OffsetCurveFlag,
                         ::testing::Values(0x0C00003Du, 0x0C00003Eu, 0x0C000040u, 0x0C000044u, 0x0C000045u));

TEST_F(OffsetCurve, CopiesAndAssignsWithItsParameters) {
  CVector3DParamFixed vector(GkVector3D(0, 1, 0));
  curve->SetVectorParam(&vector, nullptr);
  curve->SetOffsetDist(9);
  curve->SetKeepRadius(true);
  CountedPtr<Offset> copy(static_cast<Offset*>(curve->Duplicate()));
  EXPECT_DOUBLE_EQ(copy->GetOffsetDist(), 9);
  EXPECT_TRUE(copy->GetKeepRadius());
  ASSERT_NE(copy->GetVectorParam(nullptr), nullptr);
  // The copy must hold its own clone of the vector; a shared one would tie the lifetimes of the
  // two curves together.
  EXPECT_NE(copy->GetVectorParam(nullptr), curve->GetVectorParam(nullptr));
  EXPECT_EQ(copy->OnFaceParameter().GetLook(), 2);
  CountedPtr<Offset> target(new Offset(nullptr));
  // Gives the target a direction object first, so that the rule of exclusion is seen to hold for
  // assignment as well as for the setter.
  target->SetDirObj(Ref(object({coreid::PointObject}), &own));
  target->Assign(*curve);
  EXPECT_DOUBLE_EQ(target->GetOffsetDist(), 9);
  EXPECT_NE(target->GetVectorParam(nullptr), nullptr);
  EXPECT_FALSE(target->GetDirObj().object) << "the vector taken over empties the direction object";
  CountedPtr<CurveCrossingDeprecated> other(new CurveCrossingDeprecated(nullptr));
  // Sets a value that is neither the default nor the source's 9, so any overwriting by the next
  // assignment would show.
  target->SetOffsetDist(1);
  target->Assign(*other);
  EXPECT_DOUBLE_EQ(target->GetOffsetDist(), 1) << "another class changes only the base part";
}

TEST_F(OffsetCurve, TheFactoryAndTheCopyObject) {
  using Creator = std::unique_ptr<IfOffsetCurve3DDeprecated>(IfUniqueName*);
  // The registration is looked up by interface id and by creator signature together; null means
  // there is no such creator. The id is the one QueryInterfaceCast answers with this interface.
  const auto* create = model::builder::impl::PartObjectRegistrar::Get().Find<Creator>(2205);
  ASSERT_NE(create, nullptr);
  std::unique_ptr<IfOffsetCurve3DDeprecated> made = (*create)(&names);
  ASSERT_NE(dynamic_cast<Offset*>(made.get()), nullptr);
  IfComponent target{2};
  CountedPtr<IfPartObjectCopy> copy = curve->CreateAnyCopy(target);
  auto* offsetCopy = dynamic_cast<AnyCopyBase_OffsetCurve3DDeprecated*>(copy.get());
  ASSERT_NE(offsetCopy, nullptr);
  EXPECT_EQ(offsetCopy->GetObjType(), 221);
  EXPECT_EQ(offsetCopy->GetPureName(versions(0x11000001)), "AnyCopyBase_OffsetCurve3D");
  RoundTrip trip = roundTrip(*offsetCopy, versions(0x12000000));
  EXPECT_NE(dynamic_cast<AnyCopyBase_OffsetCurve3DDeprecated*>(trip.back.get()), nullptr);
  // Writing the copy object at this older version must raise versionbit; the mask ignores any
  // other state bits.
  EXPECT_EQ(roundTrip(*offsetCopy, versions(0x0E001009)).writeState & io::versionbit, io::versionbit);
  // A class derived from the copy object must not pass itself off under its base's name.
  struct Derived : AnyCopyBase_OffsetCurve3DDeprecated {};
  Derived derived;
  EXPECT_NE(derived.GetPureName(versions(0x12000000)), "AnyCopyBase_OffsetCurve3D");
}

}  // namespace
