/*
 * Checks the copy object of the legacy projection curve: how it identifies itself, the name and
 * versions it is stored under, its stream record, and what happens while a copy is made. The
 * fixture supplies a source curve, CreateAnyCopy turns it into a copy, and the tests then read the
 * copy's state or the core's call log. That log is shared by all objects, so a test notes its size
 * before the step it examines and looks only at what follows. Objects have to be released within
 * the test body, because the live counts are compared right after it.
 */
#include "AnyCopyDeprecated.h"
#include "LegacyRegistration.h"
#include "LegacyTestSupport.h"

#include <tarven3d/core/FakeModel.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace legacytest;
using Copy = AnyCopyBase_ProjectionCurveDeprecated;

// The calls the copy routine made on one object, without the address.
std::vector<std::string> callsOn(const void* object, std::size_t from) {
  // A log entry ends in a blank and the object's tag, so "Choose 0" followed by that ending comes
  // back as "Choose 0". The blank keeps a tag from matching the tail of a longer one. The length
  // test has to come before the comparison, because the unsigned subtraction would wrap on a
  // shorter entry.
  const std::string tag = " " + CoreObjectTag(object);
  std::vector<std::string> calls;
  const auto& log = CoreCallLog();
  for (std::size_t i = from; i < log.size(); ++i)
    if (log[i].size() > tag.size() && log[i].compare(log[i].size() - tag.size(), tag.size(), tag) == 0)
      calls.push_back(log[i].substr(0, log[i].size() - tag.size()));
  return calls;
}

class CopyObject : public ::testing::Test {
 protected:
  LiveCounts live;
  // Runs after the test's local pointers are gone and before the fixture's own members are
  // destroyed.
  void TearDown() override { live.ExpectBack(); }

  // Gives the curve a name id, a projection type and an excluded contour that the tests can
  // recognise in a copy or after a round trip.
  CountedPtr<ProjectionCurveDeprecated> source() {
    CountedPtr<ProjectionCurveDeprecated> curve(new ProjectionCurveDeprecated(nullptr));
    curve->SetNameIds({5});
    curve->SetProjectionType(pct_ByDirection);
    curve->SetExcludedContours(SArray<unsigned int>{3});
    return curve;
  }
};

TEST_F(CopyObject, IdentifiesItselfAsADeprecatedObjectCopy) {
  Copy copy;
  EXPECT_EQ(copy.GetObjType(), 221);
  EXPECT_TRUE(copy.IsDeprecatedObjectCopy());
  short first = 0, second = 0, copyFirst = 0, copySecond = 0;
  copy.GetBmpKeys(first, second);
  // The qualified call bypasses the override, so the copy's keys are compared with those of its
  // ObjectCopy base.
  copy.ObjectCopy::GetBmpKeys(copyFirst, copySecond);
  EXPECT_EQ(first, copyFirst);
  EXPECT_EQ(second, copySecond);
  EXPECT_NE(copy.QueryInterfaceCast(IfPartObjectCopy::kId), nullptr);
  EXPECT_NE(copy.QueryInterfaceCast(IfProjectionCurveDeprecated::kId), nullptr);
  EXPECT_EQ(copy.QueryInterfaceCast(2172), nullptr);
}

// The stored name lacks the "Deprecated" of the class name, whichever of the versions is asked
// for.
TEST_F(CopyObject, DeclaresTheOldCopyNameAtEveryVersion) {
  Copy copy;
  for (uint32_t app : {0x0E00100Au, 0x11000001u, 0x11000002u, 0x19000018u}) {
    EXPECT_EQ(copy.GetPureName(versions(app)), "AnyCopyBase_ProjectionCurve") << std::hex << app;
    const ClassDescriptor descriptor = copy.GetClassDescriptor(versions(app));
    EXPECT_EQ(descriptor.Name(), "AnyCopyBase_ProjectionCurve");
    EXPECT_EQ(descriptor.Application(), legacy::LegacyClassId());
  }
}

// 0x0E001009 is one below the version the next test writes successfully. The refusal must come
// before the first byte, so not even the curve's part may be in the buffer.
TEST_F(CopyObject, TooOldAStreamGetsNothing) {
  Copy copy;
  std::vector<unsigned char> bytes;
  writer out(bytes, versions(0x0E001009));
  Copy::Write(out, &copy);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(out.rdstate(), io::versionbit);
}

TEST_F(CopyObject, StoresTheCurveRecordThenTheCopyRecord) {
  auto curve = source();
  IfComponent component(3);
  CountedPtr<IfPartObjectCopy> made = curve->CreateAnyCopy(component);
  ASSERT_TRUE(made);
  const auto* copy = dynamic_cast<const Copy*>(made.get());
  ASSERT_NE(copy, nullptr);

  std::vector<unsigned char> curveOnly, both;
  {
    writer out(curveOnly, versions(0x0E00100A));
    // The curve's writer, given the copy, produces the curve part alone, which then serves as the
    // expected beginning of the full record.
    ProjectionCurveDeprecated::Write(out, copy);
  }
  {
    writer out(both, versions(0x0E00100A));
    Copy::Write(out, copy);
    EXPECT_TRUE(out.good());
  }
  // Has to stop the test on failure: the comparison below reads as many bytes from the second
  // buffer as the first one holds.
  ASSERT_GT(both.size(), curveOnly.size());
  EXPECT_TRUE(std::equal(curveOnly.begin(), curveOnly.end(), both.begin()));

  RoundTrip trip = roundTrip(*copy, versions(0x0E00100A));
  auto* back = dynamic_cast<Copy*>(trip.back.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(trip.readState, 0u);
  EXPECT_EQ(back->GetProjectionType(), pct_ByDirection);
  EXPECT_EQ(back->GetExcludedContours(), (SArray<unsigned int>{3}));
  EXPECT_EQ(back->GetNameIds(), std::vector<uint32_t>{5});
}

TEST_F(CopyObject, CreateAnyCopyFlushesForgetsUnchoosesThenSetsTheSource) {
  struct Case {
    bool chosen;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {false, {"FlushPermanentDimensions", "ForgetVariables", "IsChoosen", "SetObjectCopySource"}},
      {true, {"FlushPermanentDimensions", "ForgetVariables", "IsChoosen", "Choose 0", "SetObjectCopySource"}},
  };
  for (const Case& c : cases) {
    auto curve = source();
    IfComponent target(4);
    // With the source chosen in the target, the copy answers IsChoosen with true and must be
    // unchosen, which adds the "Choose 0" call.
    if (c.chosen)
      curve->Choose(target, ChooseIndex3D{0}, true);
    IfComponent errorPlace(9);
    // Puts an error on the source, so that an empty error list on the copy shows something was
    // really cleared.
    curve->SetObjectErrorCode(errorPlace, 0xFFFFFFFF, ErrorCode{109, 1, L"", {}});
    const std::size_t from = CoreCallLog().size();
    CountedPtr<IfPartObjectCopy> made = curve->CreateAnyCopy(target);
    auto* copy = dynamic_cast<Copy*>(made.get());
    ASSERT_NE(copy, nullptr);
    // Calls are logged under the address of the base they were made on, so both bases are asked.
    // The joined list puts PartObject's calls first; it shows the order within each base, not
    // between the two.
    std::vector<std::string> calls = callsOn(static_cast<PartObject*>(copy), from);
    const std::vector<std::string> objectCopyCalls = callsOn(static_cast<ObjectCopy*>(copy), from);
    calls.insert(calls.end(), objectCopyCalls.begin(), objectCopyCalls.end());
    // The constructor clears the copied errors first.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "ClearObjectError");
    calls.erase(calls.begin());
    EXPECT_EQ(calls, c.calls) << "chosen " << c.chosen;
    EXPECT_TRUE(copy->RecordedErrors().empty());
    EXPECT_FALSE(copy->IsChosenIn(&target));
    // Both sides are compared as the interface for id 0, as a pointer to the curve's own class may
    // have another value.
    EXPECT_EQ(made->GetObjectCopySource().object.get(), curve->QueryInterfaceCast(0));
    EXPECT_EQ(made->GetObjectCopySource().holding, &target);
    EXPECT_EQ(copy->GetProjectionType(), pct_ByDirection);
  }
}

TEST_F(CopyObject, ACopyOfACopyHasTheFirstCopyAsItsSource) {
  auto curve = source();
  IfComponent first(1), second(2);
  CountedPtr<IfPartObjectCopy> copy = curve->CreateAnyCopy(first);
  auto* firstCopy = dynamic_cast<Copy*>(copy.get());
  ASSERT_NE(firstCopy, nullptr);
  CountedPtr<IfPartObjectCopy> again = firstCopy->CreateAnyCopy(second);
  ASSERT_NE(dynamic_cast<Copy*>(again.get()), nullptr);
  // The source is the object copied directly, not the curve at the start of the chain, and the
  // holding component is the new target.
  EXPECT_EQ(again->GetObjectCopySource().object.get(), firstCopy->QueryInterfaceCast(0));
  EXPECT_EQ(again->GetObjectCopySource().holding, &second);
}

TEST_F(CopyObject, DuplicateKeepsTheSourceAndRunsNothingElse) {
  auto curve = source();
  IfComponent component(1);
  CountedPtr<IfPartObjectCopy> made = curve->CreateAnyCopy(component);
  auto* copy = dynamic_cast<Copy*>(made.get());
  ASSERT_NE(copy, nullptr);
  const std::size_t from = CoreCallLog().size();
  CountedPtr<Copy> duplicate(static_cast<Copy*>(copy->Duplicate()));
  // The whole log must stand still, not just the entries of one object. Duplicate therefore
  // differs from CreateAnyCopy, which logs calls and sets a new source.
  EXPECT_EQ(CoreCallLog().size(), from);
  EXPECT_EQ(duplicate->GetObjectCopySource().object.get(), copy->GetObjectCopySource().object.get());
  EXPECT_EQ(duplicate->GetObjectCopySource().holding, &component);
}

}  // namespace
