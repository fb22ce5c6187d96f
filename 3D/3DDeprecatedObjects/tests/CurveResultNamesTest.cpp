/*
 * Checks the keys given to the pieces of a curve when it is added to a result, and the wire frame
 * made from a projection curve. A segment's key is the hash of its path, the numbers that lead
 * from the outer contour down to it, with excluded numbers passed over. The tests work out the
 * same hash through keyOf, list the expected pieces in order and compare them with the flattened
 * result. The last two tests go through ProjectionCurveDeprecated, which supplies the version and
 * the excluded numbers itself.
 */
#include "CurveResultNames.h"
#include "LegacyStream.h"
#include "LegacyTestSupport.h"
#include "ProjectionCurveDeprecated.h"

#include <tarven3d/core/WireFrame.h>

#include <gmk/GkCurves3D.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace legacytest;

// Each number adds four bytes, lowest first, whatever the byte order of the machine: {2, 1}
// becomes 02 00 00 00 01 00 00 00. An empty list hashes no bytes at all.
uint32_t keyOf(std::initializer_list<uint32_t> components) {
  std::vector<unsigned char> bytes;
  for (uint32_t c : components)
    for (int s = 0; s < 32; s += 8)
      bytes.push_back(static_cast<unsigned char>(c >> s));
  return legacy::HashNameBytes(bytes.data(), bytes.size(), legacy::kNameHashSeed);
}

GkCurve3D* segment(double x0, double x1) { return new GkLineSegment3D(GkCartPoint3D(x0, 0, 0), GkCartPoint3D(x1, 0, 0)); }

// An open chain of n unit segments along x.
GkContour3D* chain(int n) {
  auto* contour = new GkContour3D;
  for (int i = 0; i < n; ++i)
    contour->AddSegment(segment(i, i + 1));
  return contour;
}

struct Piece {
  bool isCurve;
  uint32_t key;
  int subId;  // 0 for none
  // Compared exactly, which works because the tests use small whole coordinates. For a curve this
  // is the x of its start.
  double x;
  bool operator==(const Piece& o) const { return isCurve == o.isCurve && key == o.key && subId == o.subId && x == o.x; }
};

// Lets the test library print readable pieces when two lists differ.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << (p.isCurve ? "curve" : "point") << " key=" << std::hex << p.key << std::dec << " sub=" << p.subId
             << " x=" << p.x;
}

std::vector<Piece> pieces(const CurveResult3D& result) {
  std::vector<Piece> all;
  for (const auto& e : result.Entries())
    all.push_back({e.isCurve, e.key, e.subId ? int(*e.subId) : 0, e.point.x});
  return all;
}

// The pieces of segment i of a chain (open: the last also adds its end).
void expectSegment(std::vector<Piece>& out, uint32_t key, int i, bool withEnd) {
  // The order is part of the check: the start with sub id 1, the end with 2 if there is one, and
  // the curve last.
  out.push_back({false, key, 1, double(i)});
  if (withEnd)
    out.push_back({false, key, 2, double(i + 1)});
  out.push_back({true, key, 0, double(i)});
}

struct NamingCase {
  const char* name;
  uint32_t version;
  // Numbers the count must pass over, not positions of segments to leave out; all segments are
  // still added.
  SArray<unsigned int> skip;
  std::vector<uint32_t> components;
};

class ContourNaming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(ContourNaming, NumbersTheSegmentsPastTheSkippedOnes) {
  const NamingCase& c = GetParam();
  LiveCounts live;
  {
    // The inner block ends before the count check, so the contour and the result are already gone
    // by then.
    std::unique_ptr<GkContour3D> contour(chain(3));
    CurveResult3D result;
    GkIdArr path;
    legacy::AddCurveResultWithNames(contour.get(), c.version, c.skip, result, path, false);
    std::vector<Piece> expected;
    for (int i = 0; i < 3; ++i)
      expectSegment(expected, keyOf({c.components[std::size_t(i)]}), i, i == 2);
    EXPECT_EQ(pieces(result), expected);
    EXPECT_EQ(path.Count(), 0u) << "the caller's path stays as it was";
  }
  live.ExpectBack();
}

// With 1 skipped, three segments get 0, 2 and 3; with 3 and 0 skipped they get 1, 2 and 4, so the
// order of the list does not matter. From 0x1100100C on, the last segment gets 0xFFFFFFFF in place
// of its number, which would have been 3 in the second case.
INSTANTIATE_TEST_SUITE_P(
    Versions, ContourNaming,
    ::testing::Values(NamingCase{"skip_one_old", 0x1100100B, {1}, {0, 2, 3}},
                      NamingCase{"skip_one_marked", 0x1100100C, {1}, {0, 2, 0xFFFFFFFF}},
                      NamingCase{"skip_two_first", 0x1100100B, {0, 1}, {2, 3, 4}},
                      NamingCase{"skip_unsorted", 0x1100100B, {3, 0}, {1, 2, 4}},
                      NamingCase{"no_skip_marked", 0x12000000, {}, {0, 1, 0xFFFFFFFF}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveNaming, AClosedContourAddsNoEndPoint) {
  std::unique_ptr<GkContour3D> contour(chain(2));
  contour->AddSegment(new GkLineSegment3D(GkCartPoint3D(2, 0, 0), GkCartPoint3D(0, 0, 0)));
  ASSERT_TRUE(contour->CheckClosed(1e-9));
  CurveResult3D result;
  legacy::AddCurveResultWithNames(contour.get(), 0x1100100B, {}, result, GkIdArr(), true);
  for (const auto& e : result.Entries())
    EXPECT_NE(e.subId.value_or(0), 2u);
  // Three segments with a start and a curve each make six; an open chain would have a seventh
  // entry for its end.
  EXPECT_EQ(result.Entries().size(), 6u);
}

TEST(CurveNaming, APlainCurveHasTheKeyOfTheEmptyPath) {
  GkLineSegment3D line(GkCartPoint3D(1, 0, 0), GkCartPoint3D(2, 0, 0));
  CurveResult3D result;
  // A curve outside any contour has no number, so the skipped 0 has no effect. It also adds no end
  // piece, although the line is open.
  legacy::AddCurveResultWithNames(&line, 0x12000000, SArray<unsigned int>{0}, result, GkIdArr(), false);
  const uint32_t empty = keyOf({});
  // The other expected keys are worked out with the same hash function as the code under test, so
  // a change to that function would go unnoticed there. This fixed value would catch it.
  EXPECT_EQ(empty, 0x671ec606u);
  EXPECT_EQ(pieces(result), (std::vector<Piece>{{false, empty, 1, 1}, {true, empty, 0, 1}}));
  CurveResult3D none;
  legacy::AddCurveResultWithNames(nullptr, 0x12000000, {}, none, GkIdArr(), true);
  EXPECT_TRUE(none.Entries().empty());
}

TEST(CurveNaming, NestedContoursNameByTheirPosition) {
  auto* inner = chain(2);
  GkContour3D outer;
  outer.AddSegment(segment(-1, 0));
  // The outer contour takes over the inner one, so the test does not delete it.
  outer.AddSegment(inner);
  CurveResult3D result;
  legacy::AddCurveResultWithNames(&outer, 0x1100100B, SArray<unsigned int>{0}, result, GkIdArr(), false);
  // Outer numbers skip 0: 1 and 2; the inner pieces are 0 and 1 below 2.
  std::vector<Piece> expected;
  expected.push_back({false, keyOf({1}), 1, -1});
  expected.push_back({true, keyOf({1}), 0, -1});
  expected.push_back({false, keyOf({2, 0}), 1, 0});
  expected.push_back({true, keyOf({2, 0}), 0, 0});
  expected.push_back({false, keyOf({2, 1}), 1, 1});
  expected.push_back({false, keyOf({2, 1}), 2, 2});
  expected.push_back({true, keyOf({2, 1}), 0, 1});
  EXPECT_EQ(pieces(result), expected);
}

TEST(CurveNaming, ThePathCachesItsKey) {
  GkIdArr path;
  path.Add(7);
  EXPECT_EQ(path.CachedHash(), GkIdArr::kNoHash);
  const uint32_t key = legacy::PathKey(path);
  EXPECT_EQ(key, keyOf({7}));
  EXPECT_EQ(path.CachedHash(), key);
  // Changing the path must drop the stored key, or the next piece would be given the key of the
  // one before.
  path.SetLast(8);
  EXPECT_EQ(path.CachedHash(), GkIdArr::kNoHash);
}

TEST(ProjectionResult, NamesTheMathCurveByTheExcludedContours) {
  CountedPtr<ProjectionCurveDeprecated> curve(new ProjectionCurveDeprecated(nullptr));
  // This version is just below the one that marks the last segment, so the second segment gets the
  // plain number 2.
  VersionContainer v(0x1100100B, kMath64);
  curve->SetVersionContainer(v);
  curve->SetExcludedContours(SArray<unsigned int>{1});
  CurveResult3D empty;
  // Having no curve still counts as success here, whereas a crossing answers false.
  EXPECT_TRUE(curve->AddCurveResultTo(empty));
  EXPECT_TRUE(empty.Entries().empty());

  curve->SetMathCurve(chain(2));
  CurveResult3D result;
  EXPECT_TRUE(curve->AddCurveResultTo(result));
  std::vector<Piece> expected;
  expectSegment(expected, keyOf({0}), 0, false);
  expectSegment(expected, keyOf({2}), 1, true);
  EXPECT_EQ(pieces(result), expected);
}

TEST(ProjectionResult, TheWireFrameCarriesTheCurveAndTheTopologyNames) {
  CountedPtr<ProjectionCurveDeprecated> curve(new ProjectionCurveDeprecated(nullptr));
  std::unique_ptr<WireFrameWrapper> none(curve->GetWireFrame());
  // Without a curve the frame is empty but still exists, so callers can use it without a null
  // check.
  EXPECT_EQ(none->GetWireFrame().EdgeCount(), 0u);

  curve->SetMathCurve(chain(2));
  curve->SetSameSense(false);
  const auto* identity = static_cast<const IfSomething*>(curve->QueryInterfaceCast(0));
  WrapperUtil::SetTopologyNames(identity, {GkName({4, 5})});
  std::unique_ptr<WireFrameWrapper> frame(curve->GetWireFrame());
  // The names are set through a static call and not on the curve, so they are emptied again to
  // keep them out of later tests.
  WrapperUtil::SetTopologyNames(identity, {});
  // The whole contour becomes one edge, even though it has two segments.
  ASSERT_EQ(frame->GetWireFrame().EdgeCount(), 1u);
  const auto& edge = frame->GetWireFrame().GetEdge(0);
  EXPECT_FALSE(edge.sameSense);
  EXPECT_EQ(edge.name, GkName({4, 5}));
  EXPECT_EQ(dynamic_cast<const GkContour3D*>(edge.curve.get())->GetSegmentsCount(), 2u);
}

}  // namespace
