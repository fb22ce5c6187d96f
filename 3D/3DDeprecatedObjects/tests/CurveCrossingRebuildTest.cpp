/*
 * Rebuilds a crossing against a FaceWorld, whose crossings map gives the curves that two numbered
 * faces share, and checks the contours, names, error codes and pairs that result. A test calls
 * make() to fill the names, remove() to turn some of them into removed keys, and make() again to
 * see those keys take effect. CrossingNames reads the ids given to the pieces of the curve, and
 * CrossingPairs ties the topology of one crossing to that of a second. Teardown compares live
 * object counts, so references must be dropped first.
 */
#include "CrossingTestSupport.h"
#include "CurveCrossingDeprecated.h"
#include "LegacyStream.h"

#include <tarven3d/core/RefByName.h>
#include <tarven3d/core/WireFrame.h>

#include <gmk/GkProjection.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

using namespace legacytest;
using Ref = CompTrObject<IfSomething>;

class CrossingRebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    c->GetOne().Add(Ref(world->face(1), &own));
    for (int n : {2, 3, 4})
      c->GetTwo().Add(Ref(world->face(n), &own));
    // Three separate open curves, one from each face of set two.
    world->crossings[{1, 2}] = {seg(0, 0, 1, 0)};
    world->crossings[{1, 3}] = {seg(0, 5, 1, 5)};
    world->crossings[{1, 4}] = {seg(0, 9, 1, 9)};
  }
  void TearDown() override {
    // The crossing refers to faces of the world, so it goes first. Both must be gone before the
    // counts are compared, or what they hold would still be counted.
    c.reset();
    world.reset();
    live.ExpectBack();
  }
  // MakeCurve, its result held by the object as a rebuild would.
  const GkContour3D* make() {
    // The object keeps its own hold on the curve, so the one returned by MakeCurve is released
    // here. A failed rebuild gives null, which passes through all these steps and comes back as
    // null.
    GkCurve3D* made = c->MakeCurve(own);
    c->SetMathCurve(made);
    legacy::ReleaseItem(made);
    return m3dutil::GetContour(c->GetMathCurve());
  }
  // The entries are positions in the current name list, so make() must have run before. Only the
  // BaseNamedDeprecated part of an entry is kept as its key, and the curve held by the object
  // stays as it is until the next make().
  void remove(std::initializer_list<std::size_t> entries) {
    SSArray<BaseNamedDeprecated> keys;
    for (std::size_t i : entries)
      keys.Add(*c->GetCurveArrayNames()[i]);
    c->InitDeleted(keys);
  }
  std::vector<unsigned int> errors() const {
    std::vector<unsigned int> codes;
    // The list grows over all rebuilds of the object: two failures in one test give two codes.
    for (const auto& recorded : c->RecordedErrors()) {
      codes.push_back(recorded.error.code);
      EXPECT_EQ(recorded.index, 0xFFFFFFFFu);
      EXPECT_EQ(recorded.error.warningType, 1);
      EXPECT_EQ(recorded.component, &own);
    }
    return codes;
  }

  LiveCounts live;
  IfComponent own{1};
  std::unique_ptr<FaceWorld> world = std::make_unique<FaceWorld>();
  CountedPtr<CurveCrossingDeprecated> c{new CurveCrossingDeprecated(nullptr)};
};

TEST_F(CrossingRebuild, JoinsTheContoursLeftAfterRemovals) {
  const GkContour3D* curve = make();
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetSegmentsCount(), 3u);
  ASSERT_EQ(c->GetCurveArrayNames().Count(), 3u);
  remove({1});
  curve = make();
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->GetSegmentsCount(), 2u);
  EXPECT_NE(m3dutil::GetContour(curve->GetSegment(0)), nullptr) << "each segment is a contour of the path";
  // Without the curve at y 5, the one at y 9 moves up from position 2 to position 1.
  EXPECT_DOUBLE_EQ(curve->GetSegment(1)->StartPoint().y, 9);
  EXPECT_EQ(c->GetCurveArrayNames().Count(), 3u) << "the removed curve keeps its name";
  std::unique_ptr<WireFrameWrapper> frame(c->GetWireFrame());
  EXPECT_EQ(frame->GetWireFrame().EdgeCount(), 2u);
  EXPECT_TRUE(errors().empty());
}

TEST_F(CrossingRebuild, AContourIsRemovedAsAWholeByAnyOfItsCurves) {
  // This segment starts at (1, 0), where the curve from face 2 ends. Three curves now form two
  // contours, yet the names still count curves. Removing entry 1 takes the whole first contour,
  // which leaves one segment, while the wire frame goes by curve and keeps 3 - 1 = 2 edges.
  world->crossings[{1, 3}] = {seg(1, 0, 2, 0)};  // joins the first curve
  make();
  ASSERT_EQ(c->GetCurveArrayNames().Count(), 3u);
  remove({1});
  const GkContour3D* curve = make();
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetSegmentsCount(), 1u);
  std::unique_ptr<WireFrameWrapper> frame(c->GetWireFrame());
  EXPECT_EQ(frame->GetWireFrame().EdgeCount(), 2u) << "the wire frame leaves out only the removed curve";
}

TEST_F(CrossingRebuild, AKeyNamingNoCurveRemovesNothing) {
  SSArray<BaseNamedDeprecated> keys;
  BaseNamedDeprecated stale;
  stale.key = 99;
  keys.Add(stale);
  c->InitDeleted(keys);
  const GkContour3D* curve = make();
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetSegmentsCount(), 3u);
}

TEST_F(CrossingRebuild, EveryContourRemovedIsError109) {
  make();
  remove({0, 1, 2});
  EXPECT_EQ(make(), nullptr);
  EXPECT_EQ(errors(), std::vector<unsigned int>{109});
  // The names outlive the failure, so the removed keys still have entries to refer to.
  EXPECT_EQ(c->GetCurveArrayNames().Count(), 3u);
  EXPECT_EQ(c->GetErrorTextId(109), 14067u);
}

TEST_F(CrossingRebuild, NoCrossingIsError25) {
  world->crossings.clear();
  EXPECT_EQ(make(), nullptr);
  EXPECT_EQ(errors(), std::vector<unsigned int>{25});
  // Code 25 comes after the faces were intersected without a result, and it empties the names.
  // Code 94 in the next test comes earlier and leaves them alone.
  EXPECT_EQ(c->GetCurveArrayNames().Count(), 0u);
}

TEST_F(CrossingRebuild, ASetWithoutUsableFacesIsError94AndKeepsTheNames) {
  make();
  ASSERT_EQ(c->GetCurveArrayNames().Count(), 3u);
  c->GetOne().Reset();
  c->GetOne().Add(Ref(world->face(5, false), &own));
  EXPECT_EQ(make(), nullptr) << "a part face without its kernel face is left out";
  EXPECT_EQ(errors(), std::vector<unsigned int>{94});
  EXPECT_EQ(c->GetCurveArrayNames().Count(), 3u);
  c->GetOne().Reset();
  c->GetOne().Add(Ref(world->face(1), &own));
  c->GetTwo().Reset();
  EXPECT_EQ(make(), nullptr);
  EXPECT_EQ(errors(), (std::vector<unsigned int>{94, 94}));
  // The three calls are the pairs 1-2, 1-3 and 1-4 of the first make(). Both failing rebuilds
  // stopped before intersecting anything.
  EXPECT_TRUE(IntersectionCurveDouble::Calls().size() == 3u) << "only the first rebuild intersected";
}

TEST_F(CrossingRebuild, UnresolvedReferencesAreTakenAndKeepTheirKeys) {
  make();
  // The key is copied because the rebuild that fails with 25 empties the name list, and the entry
  // cannot be relied on after that.
  const uint32_t key = c->GetCurveArrayNames()[0]->key;
  // An unresolved face still goes to the builder: it meets nothing, but the
  // others are named as before.
  c->GetOne().ClearObjects(RefClearType::All);
  EXPECT_EQ(make(), nullptr);
  EXPECT_EQ(errors(), std::vector<unsigned int>{25});
  PartRebuildResult result;
  c->RestoreReferences(result, GeomSearchType(0), CERst(0));
  make();
  ASSERT_EQ(c->GetCurveArrayNames().Count(), 3u);
  EXPECT_EQ(c->GetCurveArrayNames()[0]->key, key);
}

// The ids of a math curve's pieces.
class CrossingNames : public CrossingRebuild {
 protected:
  static uint32_t pair(uint32_t a, uint32_t b) { return legacy::NamePair(a, b); }
};

TEST_F(CrossingNames, OpenChainsNameTheirEndsByOrdinal) {
  // All four curves come from the same two faces, so the faces alone cannot tell them apart. The
  // ordinal in cutIndex does: the first curve has none and the fourth has 3.
  world->crossings[{1, 2}] = {seg(0, 0, 1, 0), seg(0, 3, 1, 3), seg(0, 6, 1, 6), seg(0, 7, 1, 7)};
  world->crossings[{1, 3}].clear();
  world->crossings[{1, 4}].clear();
  make();
  ASSERT_EQ(c->GetCurveArrayNames().Count(), 4u);
  const Curve3DNamedDeprecated& first = *c->GetCurveArrayNames()[0];
  const Curve3DNamedDeprecated& fourth = *c->GetCurveArrayNames()[3];
  ASSERT_EQ(first.cutIndex, BaseNamedDeprecated::kNone);
  ASSERT_EQ(fourth.cutIndex, 3u);
  CurveResult3D result;
  EXPECT_TRUE(c->AddCurveResultTo(result));
  const auto& e = result.Entries();
  ASSERT_EQ(e.size(), 12u) << "per contour: the edge, its start and its end";
  EXPECT_TRUE(e[0].isCurve);
  EXPECT_EQ(e[0].key, first.key);
  EXPECT_FALSE(e[0].subId.has_value());
  EXPECT_EQ(e[1].key, pair(first.key, 1));
  EXPECT_EQ(e[2].key, pair(first.key, 2));
  EXPECT_DOUBLE_EQ(e[2].point.x, 1);
  // With three entries per contour, the fourth contour starts at entry 9.
  EXPECT_EQ(e[9].key, fourth.key);
  EXPECT_EQ(e[9].subId, 3u);
  EXPECT_EQ(e[10].key, pair(fourth.key, 1));
  EXPECT_EQ(e[10].subId, 3u);
  // The end of a chain is paired with 2 plus its ordinal: 2 for the first chain, 3 + 2 = 5 for the
  // fourth. Unlike the edge and the start, it carries no subId.
  EXPECT_EQ(e[11].key, pair(fourth.key, 5));
  EXPECT_FALSE(e[11].subId.has_value());

  // The older form: one contour of plain curves.
  auto* plain = new GkContour3D;
  plain->AddSegment(seg(0, 0, 1, 0)->Duplicate());
  plain->AddSegment(seg(0, 7, 1, 7)->Duplicate());
  // The segments are duplicates, and the one at y 7 sits at position 1 here although its name is
  // entry 3. It must therefore be matched by its shape, not by pointer or position. Two edges, two
  // starts and one final end make the five entries.
  c->SetMathCurve(plain);
  CurveResult3D old;
  EXPECT_TRUE(c->AddCurveResultTo(old));
  const auto& o = old.Entries();
  ASSERT_EQ(o.size(), 5u);
  EXPECT_EQ(o[2].key, fourth.key);
  EXPECT_EQ(o[4].key, pair(fourth.key, 2)) << "the older form ends with 2 whatever the ordinal";
  EXPECT_DOUBLE_EQ(o[4].point.x, 1);
}

TEST_F(CrossingNames, AClosedCurveHasNoEndVertex) {
  auto circle = std::make_shared<GkArc3D>(GkPlacement3D(GkCartPoint3D(0.5, 0.5, 0), GkVector3D(0, 0, 1)), 0.5, 0.5, 2 * M_PI);
  world->crossings[{1, 2}] = {circle};
  world->crossings[{1, 3}].clear();
  world->crossings[{1, 4}].clear();
  const GkContour3D* curve = make();
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->GetSegmentsCount(), 1u);
  ASSERT_TRUE(curve->GetSegment(0)->IsClosed());
  CurveResult3D result;
  EXPECT_TRUE(c->AddCurveResultTo(result));
  ASSERT_EQ(result.Entries().size(), 2u);
  EXPECT_TRUE(result.Entries()[0].isCurve);
  EXPECT_FALSE(result.Entries()[1].isCurve);
}

TEST_F(CrossingNames, ACurveThatIsNoContourAddsNothing) {
  c->SetMathCurve(seg(0, 0, 1, 0)->Duplicate());
  CurveResult3D result;
  EXPECT_FALSE(c->AddCurveResultTo(result));
  EXPECT_TRUE(result.Entries().empty());
  c->SetMathCurve(nullptr);
  EXPECT_FALSE(c->AddCurveResultTo(result));
}

// Two crossings over the same faces; the other is the rebuild's model.
// Counterparts are found by the second reference (set one's face) and the
// ordinal, so each curve here comes from its own face of set one.
class CrossingPairs : public CrossingRebuild {
 protected:
  void SetUp() override {
    CrossingRebuild::SetUp();
    // Both sets are copied before they are swapped, because Init replaces the very containers they
    // come from. Set one now holds faces 2, 3 and 4, so the map keys below are turned round as
    // well.
    const ReferenceContainer one = c->GetTwo(), two = c->GetOne();
    c->Init(one, two);
    world->crossings = {{{2, 1}, {seg(0, 0, 1, 0)}}, {{3, 1}, {seg(0, 5, 1, 5)}}, {{4, 1}, {seg(0, 9, 1, 9)}}};
    other->GetOne().Init(c->GetOne());
    other->GetTwo().Init(c->GetTwo());
    make();
    GkCurve3D* made = other->MakeCurve(own);
    // Only the names of the other crossing are needed, and they keep hold of their curves, so the
    // joined curve can go at once.
    legacy::ReleaseItem(made);
    topology(*c, mine, 100);
    topology(*other, theirs, 200);
    // Main name 7 selects the second entry below, the other crossing. The entry named 3 is a plain
    // model object that serves as a wrong match.
    c->SetNameIds({7});
    c->SetNamePairs(&pairs);
    result.entries.push_back({{3}, CountedPtr<IfSomething>(world->make())});
    result.entries.push_back({{7}, CountedPtr<IfSomething>(static_cast<IfSomething*>(other->QueryInterfaceCast(0)))});
  }
  void TearDown() override {
    // The entries hold references to the other crossing and to an object of the world, so they go
    // before the base teardown counts what is left.
    result.entries.clear();
    other.reset();
    CrossingRebuild::TearDown();
  }
  struct Topology {
    // The model objects keep pointers to these elements. A deque leaves its elements in place when
    // it grows at the end, which a vector would not.
    std::deque<FakeAnyCurve> curves;
    std::deque<IfRefObject> names;
    std::deque<IfPointObject> points;
    std::vector<IfSomething*> edges;
    std::vector<IfSomething*> vertices;
  };
  // An edge per named curve and a vertex per end, named base + i.
  void topology(CurveCrossingDeprecated& crossing, Topology& t, uint32_t base) {
    // Each curve uses up three names, for its edge, its start and its end. From base 100 the first
    // curve gets 100 to 102 and the second 103 to 105.
    uint32_t n = base;
    for (const Curve3DNamedDeprecated* entry : crossing.GetCurveArrayNames()) {
      FakeModelObject* edge = world->make();
      t.curves.emplace_back(entry->curve);
      edge->Answer(coreid::AnyCurve, static_cast<IfAnyCurve*>(&t.curves.back()));
      t.names.push_back(IfRefObject{GkName(n++), 0, {}});
      edge->Answer(coreid::RefObject, &t.names.back());
      t.edges.push_back(edge);
      for (double at : {entry->curve->GetTMin(), entry->curve->GetTMax()}) {
        FakeModelObject* vertex = world->make();
        t.points.push_back(IfPointObject{entry->curve->PointOn(at)});
        vertex->Answer(coreid::PointObject, &t.points.back());
        t.names.push_back(IfRefObject{GkName(n++), 0, {}});
        vertex->Answer(coreid::RefObject, &t.names.back());
        t.vertices.push_back(vertex);
      }
    }
    // The crossing gets pointers to the lists, not copies, so a test that shortens a list changes
    // what the crossing sees.
    crossing.Topology().edges = &t.edges;
    crossing.Topology().vertexes = &t.vertices;
  }

  CountedPtr<CurveCrossingDeprecated> other{new CurveCrossingDeprecated(nullptr)};
  Topology mine, theirs;
  GkNamePairSet pairs;
  PartRebuildResult result;
};

TEST_F(CrossingPairs, TiesEdgesAndEndsToTheOtherCrossings) {
  c->MakePairs(result);
  ASSERT_EQ(pairs.Count(), 9u) << "an edge and two vertices for each of three curves";
  EXPECT_TRUE(pairs.IsSorted());
  std::vector<std::pair<uint32_t, uint32_t>> got;
  for (std::size_t i = 0; i < pairs.Count(); ++i) {
    got.emplace_back(pairs[i].first.GetMainName(), pairs[i].second.GetMainName());
    EXPECT_EQ(pairs[i].kind, -1);
  }
  // The name from the other crossing stands first in a pair and the own name second. Only
  // membership is checked, since the set keeps an order of its own.
  for (uint32_t i = 0; i < 9; ++i)
    EXPECT_NE(std::find(got.begin(), got.end(), std::make_pair(200 + i, 100 + i)), got.end()) << i;
  c->MakePairs(result);
  EXPECT_EQ(pairs.Count(), 9u) << "pairs already held are refused";
}

TEST_F(CrossingPairs, StopsWithoutAPairSetAMatchOrACrossing) {
  c->SetNamePairs(nullptr);
  c->MakePairs(result);
  c->SetNamePairs(&pairs);
  c->SetNameIds({5});
  c->MakePairs(result);
  EXPECT_EQ(pairs.Count(), 0u) << "no entry of main name 5";
  c->SetNameIds({3});
  c->MakePairs(result);
  EXPECT_EQ(pairs.Count(), 0u) << "the entry is no crossing";
  c->SetNameIds({});
  result.entries.insert(result.entries.begin(), {{}, CountedPtr<IfSomething>(static_cast<IfSomething*>(other->QueryInterfaceCast(0)))});
  c->MakePairs(result);
  EXPECT_EQ(pairs.Count(), 9u) << "main name 0 matches an empty path";
}

TEST_F(CrossingPairs, ACurveWithoutItsEdgeAddsNoPair) {
  // The last edge goes but its two vertices stay in the list. They still get no pair, as ends are
  // reached through their edge: 9 - 3 = 6.
  mine.edges.pop_back();
  c->MakePairs(result);
  EXPECT_EQ(pairs.Count(), 6u);
  other->Topology().vertexes = nullptr;
  // An empty set is needed here, since pairs already held would be refused and the count would
  // show nothing.
  GkNamePairSet fresh;
  c->SetNamePairs(&fresh);
  c->MakePairs(result);
  EXPECT_EQ(fresh.Count(), 2u) << "edges only, without the other's vertices";
}

}  // namespace
