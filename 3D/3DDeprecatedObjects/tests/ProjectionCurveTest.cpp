/*
 * Checks the deprecated projection curve through its whole life: defaults, interface casts,
 * reference counting, ownership of its vector parameter, copying, and its record in a stream. The
 * curve holds two containers of sources and a duplicate of the parameter given to it, and the
 * projection type decides which operations reach that parameter. The stream tests write a curve at
 * chosen application and math versions, read it back and compare the fields, with cases on both
 * sides of each version threshold. Tests on the common fixture also compare counts of live objects
 * at the end, so a curve or parameter that is not freed fails them.
 */
#include "LegacyRegistration.h"
#include "LegacyTestSupport.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/FakeModel.h>

#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace legacytest;

// The counted pointer holds a reference, so the curve goes when the last such pointer leaves the
// test body.
CountedPtr<ProjectionCurveDeprecated> newCurve() {
  return CountedPtr<ProjectionCurveDeprecated>(new ProjectionCurveDeprecated(nullptr));
}

// Searches the parameter's own log for the method name. How often or in what order it was called
// does not matter.
bool consulted(const CVector3DParamBase* param, const char* call) {
  const auto& calls = param->Calls();
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The live counts are taken when the fixture is built and compared in TearDown. Locals of the test
// body are destroyed before that, so whatever is still counted then has leaked.
class ProjectionCurve : public ::testing::Test {
 protected:
  LiveCounts live;
  void TearDown() override { live.ExpectBack(); }
};

TEST_F(ProjectionCurve, StartsWithTheDefaults) {
  auto curve = newCurve();
  EXPECT_EQ(curve->GetProjectionType(), pct_Nearest);
  EXPECT_TRUE(curve->IsTruncationByBounds());
  EXPECT_EQ(curve->GetDirection(), nullptr);
  EXPECT_EQ(curve->GetSourcesOfFaces().Count(), 0u);
  EXPECT_EQ(curve->GetSourcesOfCurves().Count(), 0u);
  EXPECT_TRUE(curve->GetExcludedContours().IsEmpty());
  EXPECT_EQ(curve->GetObjType(), 192);
  // Both start at -1 so that the expected 32538 and 0 prove that the two outputs were written.
  short first = -1, second = -1;
  curve->GetBmpKeys(first, second);
  EXPECT_EQ(first, 32538);
  EXPECT_EQ(second, 0);
  // Code 109 has a text of the curve's own, while code 5 must give the same text as the PartObject
  // base.
  EXPECT_EQ(curve->GetErrorTextId(109), 14067u);
  EXPECT_EQ(curve->GetErrorTextId(5), curve->PartObject::GetErrorTextId(5));
  EXPECT_TRUE(curve->IsSuitableSrc());
  EXPECT_FALSE(curve->CanChangeFollow());
  EXPECT_EQ(curve->Registrable(), 0);
}

TEST_F(ProjectionCurve, AnswersItsInterfacesAndRefusesTheFollowInterface) {
  auto curve = newCurve();
  const ProjectionCurveDeprecated* p = curve.get();
  // Each expected address comes from a static_cast, because a class with several bases can hold
  // each of them at a different offset. Comparing with the plain object pointer would be wrong for
  // some of them.
  EXPECT_EQ(curve->QueryInterfaceCast(2250), static_cast<const IfProjectionCurveDeprecated*>(p));
  EXPECT_EQ(curve->QueryInterfaceCast(2222), static_cast<const IfCVector3DOwner*>(p));
  EXPECT_EQ(curve->QueryInterfaceCast(2380), static_cast<const IfMultiCurves*>(p));
  EXPECT_EQ(curve->QueryInterfaceCast(2013), static_cast<const IfAnyCurve*>(p));
  EXPECT_EQ(curve->QueryInterfaceCast(2099), static_cast<const RefContainersOwner*>(p));
  EXPECT_EQ(curve->QueryInterfaceCast(2172), nullptr);
  EXPECT_EQ(curve->QueryInterfaceCast(7777), nullptr);
  // The base would offer 2172.
  CCurve3D* base = curve.get();
  // The qualified call bypasses the virtual override. It shows that the null for 2172 above is a
  // refusal by the derived class and not something the base lacks.
  EXPECT_EQ(base->CCurve3D::QueryInterfaceCast(2172) != nullptr, true);
}

TEST_F(ProjectionCurve, CountsReferencesAndSeesWeakReferencesGo) {
  // A raw pointer is used because the test drives the count itself. A new curve starts at 0, so
  // the first AddRef answers 1.
  auto* curve = new ProjectionCurveDeprecated(nullptr);
  EXPECT_EQ(curve->AddRef(), 1u);
  EXPECT_EQ(curve->AddRef(), 2u);
  const WeakSomething weak = curve->GetWeak();
  EXPECT_TRUE(weak.Alive());
  EXPECT_EQ(curve->Release(), 1u);
  EXPECT_TRUE(weak.Alive());
  // The count falls from 1 to 0 and the curve deletes itself. From here only the weak reference
  // may be used, not the raw pointer.
  EXPECT_EQ(curve->Release(), 0u);
  EXPECT_FALSE(weak.Alive());
}

TEST_F(ProjectionCurve, OwnsItsVectorParameter) {
  auto curve = newCurve();
  CVector3DParamFixed given(GkVector3D(0, 0, 1));
  CVector3DParamEdge other;
  // Taken after both local parameters exist, so any rise above it is a duplicate held by the
  // curve.
  const long before = CVector3DParamBase::LiveCount();
  curve->SetVectorParam(&given, nullptr);
  const CVector3DParamBase* held = curve->GetVectorParam(nullptr);
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held, &given) << "a duplicate is held";
  EXPECT_EQ(CVector3DParamBase::LiveCount(), before + 1);
  // The argument is the very object the curve owns. Deleting the old parameter before looking at
  // the new one would leave the curve with a dangling pointer, so this case must be left alone.
  curve->SetVectorParam(held, nullptr);
  EXPECT_EQ(curve->GetVectorParam(nullptr), held) << "the held one set again changes nothing";
  curve->SetVectorParam(&other, nullptr);
  EXPECT_NE(curve->GetVectorParam(nullptr), held);
  EXPECT_NE(dynamic_cast<const CVector3DParamEdge*>(curve->GetVectorParam(nullptr)), nullptr);
  EXPECT_EQ(CVector3DParamBase::LiveCount(), before + 1) << "the old one is deleted";
  // Null is a valid argument: it deletes the held duplicate and brings the count back to the two
  // locals.
  curve->SetVectorParam(nullptr, nullptr);
  EXPECT_EQ(curve->GetDirection(), nullptr);
  EXPECT_EQ(CVector3DParamBase::LiveCount(), before);
}

// A projection type and, for each operation, whether the curve is expected to pass the call on to
// its parameter.
struct ConsultCase {
  int type;
  bool parent;
  bool whatsWrong;
  bool clear;
  bool change;
  bool containers;
  bool restore;
};

class VectorConsultation : public ::testing::TestWithParam<ConsultCase> {};

// Parent tests and restoring ask the parameter for every type but 0; the
// other operations only for type 1.
TEST_P(VectorConsultation, FollowsTheProjectionType) {
  const ConsultCase& c = GetParam();
  auto curve = newCurve();
  CVector3DParamEdge param;
  // The refusal makes the parameter's influence visible in the result: RestoreReferences gives
  // false for types 1 and 2, where the parameter is asked, and true for type 0, where it is not.
  param.SetAnswer(false);
  curve->SetVectorParam(&param, nullptr);
  curve->SetProjectionType(ProjectionCurveTypeDeprecated(c.type));
  // The curve works with its duplicate, so the calls have to be looked up in the held parameter
  // and not in the local one.
  const CVector3DParamBase* held = curve->GetVectorParam(nullptr);

  // This object is in neither container and the parameter answers false, so IsThisParent must be
  // false for every type.
  auto other = FakeModelObject::Make(91);
  EXPECT_FALSE(curve->IsThisParent(ERelationType::Any, CompTrObject<IfSomething>(other.get(), nullptr)));
  WarningsArray warnings;
  curve->WhatsWrong(warnings);
  curve->ClearReferencedObjects(RefClearType::All);
  ChangeReferencesData change;
  curve->ChangeReferences(change);
  FDPArray<AbsReferenceContainer> containers;
  curve->GetRefContainers(containers);
  PartRebuildResult result;
  EXPECT_EQ(curve->RestoreReferences(result, GeomSearchType::Default, CERst::Default), !c.restore);

  EXPECT_EQ(consulted(held, "IsThisParent"), c.parent);
  EXPECT_EQ(consulted(held, "WhatsWrong"), c.whatsWrong);
  EXPECT_EQ(consulted(held, "ClearReferencedObjects"), c.clear);
  EXPECT_EQ(consulted(held, "ChangeReferences"), c.change);
  EXPECT_EQ(consulted(held, "GetRefContainers"), c.containers);
  EXPECT_EQ(consulted(held, "RestoreReferences"), c.restore);
  // The curve's own two containers come first, faces before curves. For type 1 the parameter adds
  // a third, giving 2 + 1 = 3.
  EXPECT_EQ(containers.Count(), c.containers ? 3u : 2u);
  EXPECT_EQ(containers[0], &curve->GetSourcesOfFaces());
  EXPECT_EQ(containers[1], &curve->GetSourcesOfCurves());
}

// Type 2 is the mixed row: the parent test and restoring reach the parameter, while the other four
// operations pass it by and the container count stays at 2.
INSTANTIATE_TEST_SUITE_P(Types, VectorConsultation,
                         ::testing::Values(ConsultCase{0, false, false, false, false, false, false},
                                           ConsultCase{1, true, true, true, true, true, true},
                                           ConsultCase{2, true, false, false, false, false, true}));

TEST_F(ProjectionCurve, FindsParentsInBothContainersAfterTheBase) {
  auto face = FakeModelObject::Make(11);
  auto source = FakeModelObject::Make(12);
  auto stranger = FakeModelObject::Make(13);
  IfComponent component(1);
  // One source goes into each container, so a parent test that looked through only one of them
  // would fail on the other object.
  ReferenceContainer faces, curves;
  faces.Add(CompTrObject<IfSomething>(face.get(), &component));
  curves.Add(CompTrObject<IfSomething>(source.get(), &component));
  auto curve = newCurve();
  curve->Init(faces, curves);
  EXPECT_TRUE(curve->IsThisParent(ERelationType::Any, CompTrObject<IfSomething>(face.get(), &component)));
  EXPECT_TRUE(curve->IsThisParent(ERelationType::Any, CompTrObject<IfSomething>(source.get(), &component)));
  EXPECT_FALSE(curve->IsThisParent(ERelationType::Any, CompTrObject<IfSomething>(stranger.get(), &component)));

  // The first object is the one to replace and the second takes its place. Object 12 sits in the
  // curves container, so entry 0 there becomes object 13 and the call reports true.
  ChangeReferencesData change{source.get(), stranger.get()};
  EXPECT_TRUE(curve->ChangeReferences(change));
  EXPECT_EQ(curve->GetSourcesOfCurves().GetObjectTrans(0).object.get(), stranger.get());
  curve->ResetAllRefObjects();
  EXPECT_EQ(curve->GetSourcesOfFaces().Count(), 0u);
  EXPECT_EQ(curve->GetSourcesOfCurves().Count(), 0u);
}

TEST_F(ProjectionCurve, TransformChangesNothing) {
  auto curve = newCurve();
  curve->SetMathCurve(new GkLineSegment3D(GkCartPoint3D(0, 0, 0), GkCartPoint3D(1, 0, 0)));
  GkMatrix3D move;
  move.Move(GkVector3D(5, 5, 5));
  // The false result goes with an untouched curve: the start point stays at (0, 0, 0) and does not
  // move to (5, 5, 5).
  EXPECT_FALSE(curve->Transform(move));
  EXPECT_TRUE(curve->GetMathCurve()->StartPoint().IsEqual(GkCartPoint3D(0, 0, 0), 1e-12));
}

TEST_F(ProjectionCurve, CopiesAndAssignsEveryField) {
  auto face = FakeModelObject::Make(21);
  IfComponent component(1);
  ReferenceContainer faces, curves;
  faces.Add(CompTrObject<IfSomething>(face.get(), &component));
  auto curve = newCurve();
  curve->Init(faces, curves);
  CVector3DParamFixed param(GkVector3D(1, 0, 0));
  curve->SetVectorParam(&param, nullptr);
  // The type, the truncation flag and the excluded contours are all set to something other than
  // their defaults, so a field left out of the copy would show.
  curve->SetProjectionType(pct_ByDirection);
  curve->SetTruncationByBounds(false);
  curve->SetExcludedContours(SArray<unsigned int>{2, 5});

  CountedPtr<ProjectionCurveDeprecated> copy(static_cast<ProjectionCurveDeprecated*>(curve->Duplicate()));
  auto assigned = newCurve();
  assigned->Assign(*curve);
  // The copy made by Duplicate and the curve filled by Assign must pass the same checks.
  for (const ProjectionCurveDeprecated* other : {copy.get(), assigned.get()}) {
    EXPECT_EQ(other->GetSourcesOfFaces().Count(), 1u);
    EXPECT_EQ(other->GetProjectionType(), pct_ByDirection);
    EXPECT_FALSE(other->IsTruncationByBounds());
    EXPECT_EQ(other->GetExcludedContours(), (SArray<unsigned int>{2, 5}));
    ASSERT_NE(other->GetVectorParam(nullptr), nullptr);
    // Each curve deletes the parameter it holds, so a copy must have a duplicate of its own. A
    // shared pointer would be deleted twice.
    EXPECT_NE(other->GetVectorParam(nullptr), curve->GetVectorParam(nullptr));
  }
  // Self-assignment must not clear the fields before reading them, so the contours 2 and 5 have to
  // survive.
  curve->Assign(*curve);
  EXPECT_EQ(curve->GetExcludedContours(), (SArray<unsigned int>{2, 5}));
  curve->ResetExcludedContours();
  EXPECT_TRUE(curve->GetExcludedContours().IsEmpty());
}

TEST_F(ProjectionCurve, IsStoredUnderItsOldNameWithTheSharedIdentifier) {
  auto curve = newCurve();
  const VersionContainer v = versions(0x12000000);
  EXPECT_EQ(curve->GetPureName(v), "ProjectionCurve");
  const ClassDescriptor descriptor = curve->GetClassDescriptor(v);
  EXPECT_EQ(descriptor.Name(), "ProjectionCurve");
  EXPECT_EQ(descriptor.Application(), legacy::LegacyClassId());
  const GkUuid& id = legacy::LegacyClassId();
  EXPECT_EQ(std::count(std::begin(id.bytes), std::end(id.bytes), 0), 16);
  EXPECT_EQ(id.data, 1u);
}

// A class derived further reports the kernel's own name for its type.
class FurtherProjectionCurve : public ProjectionCurveDeprecated {
 public:
  // TapeBase is a virtual base, so the most derived class has to initialise it itself. The
  // initialiser inside ProjectionCurveDeprecated is ignored for this object.
  FurtherProjectionCurve() : TapeBase(0), ProjectionCurveDeprecated(nullptr) {}
};

TEST_F(ProjectionCurve, AFurtherDerivedClassKeepsTheKernelsName) {
  CountedPtr<FurtherProjectionCurve> curve(new FurtherProjectionCurve);
  const VersionContainer v = versions(0x12000000);
  // The qualified call gives the kernel's answer for the actual type, which the override must pass
  // on unchanged for a class derived further.
  EXPECT_EQ(curve->GetPureName(v), curve->TapeBase::GetPureName(v));
  EXPECT_NE(curve->GetPureName(v), "ProjectionCurve");
}

// The versions to write with, whether the curve has a parameter, and what is expected after
// reading.
struct RecordCase {
  const char* name;
  uint32_t app;
  uint32_t math;
  bool withParam;
  bool expectParam;   // a parameter is read back
  bool expectEdge;    // and it is the default edge parameter
};

class ProjectionRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ProjectionRecord, ReadsBackWhatWasWritten) {
  const RecordCase& c = GetParam();
  // Declared outside the inner block so that the curves, the containers and the round trip are
  // gone before the counts are compared.
  LiveCounts live;
  {
    auto curve = newCurve();
    curve->SetNameIds({77});
    auto face = FakeModelObject::Make(31);
    ReferenceContainer faces, curves;
    faces.Add(CompTrObject<IfSomething>(face.get(), nullptr));
    curve->Init(faces, curves);
    if (c.withParam) {
      CVector3DParamFixed param(GkVector3D(0, 1, 0));
      curve->SetVectorParam(&param, nullptr);
    }
    // These values differ from the defaults, so fields that were carried can be told from fields
    // that were not.
    curve->SetProjectionType(pct_ByDirection);
    curve->SetTruncationByBounds(false);
    curve->SetExcludedContours(SArray<unsigned int>{1, 4});

    RoundTrip trip = roundTrip(*curve, versions(c.app, c.math));
    // This is a plain view of the object; the round trip still owns it until it is released below.
    auto* back = dynamic_cast<ProjectionCurveDeprecated*>(trip.back.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetNameIds(), std::vector<uint32_t>{77});
    ASSERT_EQ(back->GetSourcesOfFaces().Count(), 1u);
    EXPECT_EQ(back->GetSourcesOfFaces().Key(0), 31u);
    EXPECT_FALSE(back->IsTruncationByBounds());
    const CVector3DParamBase* param = back->GetVectorParam(nullptr);
    EXPECT_EQ(param != nullptr, c.expectParam);
    if (param) {
      EXPECT_EQ(dynamic_cast<const CVector3DParamEdge*>(param) != nullptr, c.expectEdge);
    }
    if (IsVersion16bit(c.math)) {
      // The type and the excluded contours cannot be carried; the defaults stay.
      EXPECT_NE(trip.writeState & io::fieldbit, 0u);
      EXPECT_NE(trip.readState & io::fieldbit, 0u);
      EXPECT_EQ(back->GetProjectionType(), pct_Nearest);
      EXPECT_TRUE(back->GetExcludedContours().IsEmpty());
    } else {
      EXPECT_EQ(trip.writeState, 0u);
      EXPECT_EQ(trip.readState, 0u);
      EXPECT_EQ(back->GetProjectionType(), pct_ByDirection);
      EXPECT_EQ(back->GetExcludedContours(), (SArray<unsigned int>{1, 4}));
    }
    // Ownership moves from the round trip to the reference count. AddRef takes the count from 0 to
    // 1 and Release back to 0, which deletes the curve; without the release here two owners would
    // delete it.
    trip.back.release();
    back->AddRef();
    back->Release();
  }
  live.ExpectBack();
}

// Without a parameter, application version 0x19000017 still reads back an edge parameter and
// 0x19000018 reads back null. A real parameter survives on both sides of that border. The math
// version decides separately whether the type and the excluded contours are carried.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ProjectionRecord,
    ::testing::Values(RecordCase{"first_stored", 0x0D00002F, kMath64, false, true, true},
                      RecordCase{"edge_placeholder_last", 0x19000017, kMath64, false, true, true},
                      RecordCase{"no_placeholder", 0x19000018, kMath64, false, false, false},
                      RecordCase{"param_old", 0x19000017, kMath64, true, true, false},
                      RecordCase{"param_new", 0x19000018, kMath64, true, true, false},
                      RecordCase{"math32", 0x12000000, kMath32, true, true, false},
                      RecordCase{"math16", 0x12000000, kMath16, false, true, true},
                      RecordCase{"math16_new", 0x19000018, kMath16, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectionCurve, TooOldAStreamGetsNothing) {
  auto curve = newCurve();
  std::vector<unsigned char> bytes;
  // One below 0x0D00002F, the first version that stores the curve. The writer must report the
  // version and leave no partial record behind.
  writer out(bytes, versions(0x0D00002E));
  ProjectionCurveDeprecated::Write(out, curve.get());
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(out.rdstate(), io::versionbit);
}

TEST_F(ProjectionCurve, SeveralCurvesWithoutParameterEachGetTheirOwnPlaceholder) {
  auto first = newCurve();
  auto second = newCurve();
  // Below 0x19000018, so a curve without a parameter is written with a placeholder.
  const VersionContainer v = versions(0x19000000);
  std::vector<unsigned char> bytes;
  {
    writer out(bytes, v);
    out.writeObjectPointer(first.get());
    out.writeObjectPointer(second.get());
    ASSERT_TRUE(out.good());
  }
  reader in(bytes, v);
  // Objects come back in the order they were written, and each belongs to the caller.
  std::unique_ptr<TapeBase> a(in.readOwnedObject());
  std::unique_ptr<TapeBase> b(in.readOwnedObject());
  EXPECT_TRUE(in.good()) << std::hex << in.rdstate();
  for (TapeBase* object : {a.get(), b.get()}) {
    auto* curve = dynamic_cast<ProjectionCurveDeprecated*>(object);
    ASSERT_NE(curve, nullptr);
    EXPECT_NE(dynamic_cast<const CVector3DParamEdge*>(curve->GetVectorParam(nullptr)), nullptr);
  }
}

TEST_F(ProjectionCurve, AStoredObjectOfAnotherClassIsNoParameter) {
  // A stream with a contour where the parameter belongs.
  auto curve = newCurve();
  // At this version a missing parameter is not replaced by a placeholder, so the null expected
  // below can only come from the rejected object.
  const VersionContainer v = versions(0x19000018);
  std::vector<unsigned char> bytes;
  {
    writer out(bytes, v);
    // The record is built by hand in the order Read takes it: the base part, the two source
    // containers, the parameter object, then the type and the remaining fields.
    CCurve3D::Write(out, curve.get());
    out << curve->GetSourcesOfFaces() << curve->GetSourcesOfCurves();
    GkContour3D contour;
    out.writeObjectPointer(&contour);
    out.writeUInt32(1);
    out.writeBool(true);
    out.writeUInt64(0);
  }
  reader in(bytes, v);
  auto back = newCurve();
  // The curve already has a parameter before reading, so the null afterwards shows that Read drops
  // the old one too.
  CVector3DParamEdge param;
  back->SetVectorParam(&param, nullptr);
  ProjectionCurveDeprecated::Read(in, back.get());
  EXPECT_EQ(back->GetVectorParam(nullptr), nullptr);
  // The type is stored after the foreign object. Getting 1 back as pct_ByDirection shows that the
  // object was consumed whole and the reading position stayed right.
  EXPECT_EQ(back->GetProjectionType(), pct_ByDirection);
}

}  // namespace
