/*
 * Checks the legacy naming of curves: hashing two references into a key, numbering the entries
 * that share one, storing and finding them, and ordering curves by their geometry. The NamedCurves
 * fixture makes references to fake model objects, from which its tests build keys and arrays;
 * after the body it drops the objects and compares the live counts with those at the start.
 * Expected hashes are rebuilt through words rather than taken from the key under test. The index
 * search and the curve order need no model and run without that fixture.
 */
#include "LegacyStream.h"
#include "LegacyTestSupport.h"
#include "NamedCurves.h"

#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/RefByName.h>

#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <gtest/gtest.h>

namespace {

using namespace legacytest;

// Lays the values out low byte first whatever the machine, so {1, 2} hashes the bytes 01 00 00 00
// 02 00 00 00.
uint32_t words(std::initializer_list<uint32_t> values) {
  std::vector<unsigned char> bytes;
  for (uint32_t v : values)
    for (int s = 0; s < 32; s += 8)
      bytes.push_back(static_cast<unsigned char>(v >> s));
  return legacy::HashNameBytes(bytes.data(), bytes.size(), legacy::kNameHashSeed);
}

GkLineSegment3D* segment(double y) { return new GkLineSegment3D(GkCartPoint3D(0, y, 0), GkCartPoint3D(1, y, 0)); }

class NamedCurves : public ::testing::Test {
 protected:
  // The objects held here must go before the counts are compared; references local to a test body
  // are already destroyed by then.
  void TearDown() override {
    objects.clear();
    live.ExpectBack();
  }
  // The name is the pair {id, 7}, so a test expects words({id, 7}) as its hash. The fixture holds
  // a counted pointer to the object until TearDown.
  RefByName ref(uint32_t id, const IfComponent* holding, std::vector<uint32_t> path = {1}) {
    objects.push_back(FakeModelObject::Make(id));
    return RefByName(CompTrObject<IfSomething>(objects.back().get(), holding), GkName({id, 7}), GkPath(std::move(path)));
  }
  // Constructed before a test makes its first object, so it records the counts to come back to.
  LiveCounts live;
  IfComponent own{1};
  std::vector<CountedPtr<FakeModelObject>> objects;
};

TEST_F(NamedCurves, KeysHashBothReferencesInOrder) {
  const RefByName a = ref(11, &own, {1, 2});
  const RefByName b = ref(12, &own, {3});
  const BaseNamedDeprecated ab(a, b);
  const uint32_t nameA = words({11, 7}), nameB = words({12, 7});
  const uint32_t pathA = words({1, 2}), pathB = words({3});
  // The second key covers reference b alone. The main key hashes both names together, then both
  // paths, then the two results, which is why swapping a and b gives a different key.
  EXPECT_EQ(ab.secondKey, words({nameB, pathB}));
  EXPECT_EQ(ab.key, words({words({nameA, nameB}), words({pathA, pathB})}));
  EXPECT_EQ(ab.cutIndex, BaseNamedDeprecated::kNone);
  EXPECT_EQ(BaseNamedDeprecated(a, b), ab);
  EXPECT_NE(BaseNamedDeprecated(b, a), ab);
  EXPECT_EQ(a.GetId().CachedHash(), nameA) << "the name keeps its hash";

  // One reference without an object is enough to leave the whole key at its defaults, although a
  // is resolved.
  const RefByName unresolved(CompTrObject<IfSomething>(), GkName(1u), GkPath({1}));
  const BaseNamedDeprecated none(a, unresolved);
  EXPECT_EQ(none, BaseNamedDeprecated());
  EXPECT_EQ(none.secondKey, BaseNamedDeprecated::kNone);
}

TEST_F(NamedCurves, KeysStoreKeyAndOrdinalOnly) {
  BaseNamedDeprecated k;
  k.key = 5;
  k.cutIndex = 2;
  k.secondKey = 9;
  std::vector<unsigned char> bytes;
  {
    writer out(bytes, versions(0x12000000));
    out << k;
  }
  // The key and the ordinal take four bytes each. The second key 9 is not written, and since the
  // key read back still equals k, the comparison does not look at it.
  EXPECT_EQ(bytes.size(), 8u);
  reader in(bytes, versions(0x12000000));
  BaseNamedDeprecated back;
  in >> back;
  EXPECT_EQ(back, k);
  EXPECT_EQ(back.secondKey, BaseNamedDeprecated::kNone);

  std::vector<unsigned char> narrow;
  // With kMath16 the write refuses as a whole: it sets fieldbit and leaves no partial bytes
  // behind.
  writer out16(narrow, versions(0x12000000, kMath16));
  out16 << k;
  EXPECT_TRUE(narrow.empty());
  EXPECT_EQ(out16.rdstate(), io::fieldbit);
}

TEST_F(NamedCurves, CutNamesNumbersNamesakesOnce) {
  CurveArrayDeprecated array;
  const RefByName a = ref(1, &own), b = ref(2, &own), c = ref(3, &own);
  for (int i = 0; i < 3; ++i)
    array.Add(new Curve3DNamedDeprecated(*segment(i), a, b));
  // The empty entry takes slot 3, so the next curve sits at index 4 and the numbering has to step
  // over the gap.
  array.Add(nullptr);
  array.Add(new Curve3DNamedDeprecated(*segment(5), a, c));
  // The second round must give the same ordinals: the first of the three namesakes keeps kNone,
  // the others get 1 and 2, and the entry with a key of its own stays unnumbered.
  for (int round = 0; round < 2; ++round) {
    array.CutNames();
    EXPECT_EQ(array[0]->cutIndex, BaseNamedDeprecated::kNone);
    EXPECT_EQ(array[1]->cutIndex, 1u);
    EXPECT_EQ(array[2]->cutIndex, 2u);
    EXPECT_EQ(array[4]->cutIndex, BaseNamedDeprecated::kNone);
  }
  RPArray<Curve3DNamedDeprecated> same;
  array.Find(same, array[0]->key);
  EXPECT_EQ(same.Count(), 3u);
  EXPECT_EQ(array.Find(*array[1]), array[1]);
  // FindPair looks at the second reference and the ordinal only.
  Curve3DNamedDeprecated other(*segment(9), c, b);
  // The entry (c, b) has another main key than array[0] but shares b and the ordinal kNone with
  // it. array[4] has that ordinal too, yet its second reference is c.
  EXPECT_EQ(array.FindPair(other), array[0]);
}

TEST_F(NamedCurves, SynhronizeKeepsTheMatchesInTheGivenOrder) {
  CurveArrayDeprecated array;
  const RefByName a = ref(1, &own), b = ref(2, &own);
  for (int i = 0; i < 3; ++i)
    array.Add(new Curve3DNamedDeprecated(*segment(i), a, b));
  array.CutNames();
  // These are new segments, so entries are matched by shape and not by address. y = 7 matches
  // nothing and the entry at y = 1 is not asked for, which leaves the ordinals 2 and kNone, in the
  // order given.
  IFC_Array<GkCurve3D> given;
  given.Add(segment(2));
  given.Add(segment(7));
  given.Add(segment(0));
  array.Synhronize(given);
  ASSERT_EQ(array.Count(), 2u);
  EXPECT_EQ(array[0]->cutIndex, 2u);
  EXPECT_EQ(array[1]->cutIndex, BaseNamedDeprecated::kNone);
  array.Delete(*given[2]);
  EXPECT_EQ(array.Count(), 1u);
  array.Synhronize(IFC_Array<GkCurve3D>());
  EXPECT_EQ(array.Count(), 0u);
}

TEST_F(NamedCurves, ArraysReadBackAndStopAtADamagedCount) {
  CurveArrayDeprecated array;
  const RefByName a = ref(1, &own), b = ref(2, &own);
  array.Add(new Curve3DNamedDeprecated(*segment(0), a, b));
  array.Add(new Curve3DNamedDeprecated(*segment(1), b, a));
  std::vector<unsigned char> bytes;
  {
    writer out(bytes, versions(0x12000000, kMath32));
    array.Write(out);
  }
  reader in(bytes, versions(0x12000000, kMath32));
  CurveArrayDeprecated back;
  back.Read(in);
  ASSERT_EQ(back.Count(), 2u);
  EXPECT_EQ(*back[1], *array[1]);
  ASSERT_NE(back[1]->curve, nullptr);
  EXPECT_NEAR(back[1]->curve->StartPoint().y, 1, 1e-12);

  // The count claims four billion entries.
  bytes[0] = bytes[1] = bytes[2] = 0xFF;
  bytes[3] = 0xFE;
  reader damaged(bytes, versions(0x12000000, kMath32));
  CurveArrayDeprecated few;
  few.Read(damaged);
  // Only two entries follow the count, so the read has to end with the data and not run on to the
  // number claimed.
  EXPECT_LE(few.Count(), 3u);
}

TEST_F(NamedCurves, KeySetsReadBoundedByTheTape) {
  SSArray<BaseNamedDeprecated> keys;
  for (uint32_t k : {3u, 1u, 2u}) {
    BaseNamedDeprecated key;
    key.key = k;
    keys.Add(key);
  }
  std::vector<unsigned char> bytes;
  {
    writer out(bytes, versions(0x12000000));
    legacy::WriteNameKeySet(out, keys);
  }
  reader in(bytes, versions(0x12000000));
  SSArray<BaseNamedDeprecated> back;
  legacy::ReadNameKeySet(in, back);
  EXPECT_EQ(back, keys);

  // The count takes eight bytes under kMath64, low byte first, so 0x40 in byte 5 adds 0x40 * 2^40
  // = 2^46. The read must flag this and leave the set empty.
  std::vector<unsigned char> damaged = bytes;
  damaged[5] = 0x40;  // a count near 2^46
  reader bad(damaged, versions(0x12000000));
  SSArray<BaseNamedDeprecated> none;
  legacy::ReadNameKeySet(bad, none);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_NE(bad.rdstate() & io::fieldbit, 0u);
}

class KeyIndex : public ::testing::TestWithParam<std::size_t> {};

TEST_P(KeyIndex, FindsEveryElementAndNoOther) {
  SSArray<BaseNamedDeprecated> keys;
  // Keys go up in steps of 10, so the absent key 5 falls between the first two elements, or past
  // the only one.
  for (std::size_t i = 0; i < GetParam(); ++i) {
    BaseNamedDeprecated key;
    key.key = uint32_t(10 * i);
    key.cutIndex = uint32_t(i % 2);
    keys.Add(key);
  }
  for (std::size_t i = 0; i < keys.Count(); ++i)
    EXPECT_EQ(legacy::FindIndex(keys, keys[i]), std::ptrdiff_t(i)) << i;
  // The key of a middle element with an ordinal that no element has: a match on the key alone must
  // not count as found.
  BaseNamedDeprecated other = keys[GetParam() / 2];
  other.cutIndex = 7;
  EXPECT_EQ(legacy::FindIndex(keys, other), -1);
  BaseNamedDeprecated absent;
  absent.key = 5;
  EXPECT_EQ(legacy::FindIndex(keys, absent), -1);
}

// 11 scan linearly, 12 and more search by halves.
INSTANTIATE_TEST_SUITE_P(Sizes, KeyIndex, ::testing::Values(1, 2, 11, 12, 13, 40));

TEST(LegacyCurveOrder, SortsByMiddleThenStartThenEndWithinTheRegion) {
  std::vector<std::unique_ptr<GkCurve3D>> owned;
  const auto make = [&](GkCartPoint3D a, GkCartPoint3D b) {
    owned.emplace_back(new GkLineSegment3D(a, b));
    return owned.back().get();
  };
  // The middles are (3, 0, 0) for right and (1, 0, 0) for left and sameMiddleLaterStart, whose
  // starts x = 0 and x = 1 then decide. withinRegion is off by 1e-7 only, which counts as equal.
  GkCurve3D* right = make({2, 0, 0}, {4, 0, 0});
  GkCurve3D* left = make({0, 0, 0}, {2, 0, 0});
  GkCurve3D* sameMiddleLaterStart = make({1, -1, 0}, {1, 1, 0});
  GkCurve3D* withinRegion = make({0, 0, 1e-7}, {2, 0, 1e-7});
  EXPECT_EQ(legacy::CompareLegacyCurves(*left, *withinRegion), 0);
  EXPECT_LT(legacy::CompareLegacyCurves(*left, *right), 0);
  EXPECT_GT(legacy::CompareLegacyCurves(*sameMiddleLaterStart, *left), 0);
  RPArray<GkCurve3D> curves;
  for (GkCurve3D* c : {right, withinRegion, sameMiddleLaterStart, left})
    curves.Add(c);
  legacy::SortLegacyCurves(curves);
  // Equal curves keep their order.
  EXPECT_EQ(curves[0], withinRegion);
  EXPECT_EQ(curves[1], left);
  EXPECT_EQ(curves[2], sameMiddleLaterStart);
  EXPECT_EQ(curves[3], right);
}

}  // namespace
