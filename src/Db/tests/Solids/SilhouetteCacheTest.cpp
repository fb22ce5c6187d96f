// The silhouette cache: copies of silhouettes, transforming and emptying the
// cache, and the operations not implemented.
#include <QV/Base/CmEntityColor.h>
#include <QV/Ge/GeMatrix3d.h>

#include "QvLogCapture.h"
#include "Solids/SilhouetteCache.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Wire i gets the single point (i, i, i), so each wire can be told from the others after a copy or
// transform. With zero wires the list stays empty.
QVSilhouette silhouette(std::uint64_t id, unsigned wires) {
  QVSilhouette made;
  made.id = id;
  made.target = QVGePoint3d(1, 2, 3);
  made.dirFromTarget = QVGePoint3d(0, 0, 1);
  made.upDir = QVGeVector3d(0, 1, 0);
  for (unsigned i = 0; i < wires; ++i) {
    QVWire wire;
    wire.points.push_back(QVGePoint3d(i, i, i));
    made.wires.push_back(wire);
  }
  return made;
}

// The two flags of a silhouette start out different, the first false and the second true, while
// both flags of a cache start true. Do not carry one type's defaults over to the other.
TEST(SilhouetteCache, ANewSilhouetteAndCacheHoldTheirDefaults) {
  const QVSilhouette made;
  EXPECT_EQ(made.transform(), QVGeMatrix3d::kIdentity);
  EXPECT_EQ(made.id, 0u);
  EXPECT_FALSE(made.perspective);
  EXPECT_TRUE(made.wires.empty());
  EXPECT_FALSE(made.stateFlag1);
  EXPECT_TRUE(made.stateFlag2);
  const QVSilhouetteCache cache;
  EXPECT_TRUE(cache.silhouettes().empty());
  EXPECT_TRUE(cache.stateFlag1() && cache.stateFlag2());
}

TEST(SilhouetteCache, ACopyHoldsItsOwnWiresWithRoomForExactlyThem) {
  QVSilhouette source = silhouette(7, 3);
  // Spare room is reserved in the source so that a copy which took over the capacity as well as
  // the contents would show 20 instead of 3.
  source.wires.reserve(20);
  QVSilhouette copy(source);
  EXPECT_EQ(copy.id, 7u);
  EXPECT_EQ(copy.wires.size(), 3u);
  EXPECT_EQ(copy.wires.capacity(), 3u);
  // Changes a point two levels down, inside a wire of the copy. The source's point must stay at
  // the origin, so neither the wires nor their points are shared.
  copy.wires[0].points[0] = QVGePoint3d(9, 9, 9);
  EXPECT_EQ(source.wires[0].points[0], QVGePoint3d(0, 0, 0));
  QVSilhouette assigned;
  // Declared first and assigned afterwards, because initialising it on one line would call the
  // copy constructor again instead of the assignment.
  assigned = source;
  EXPECT_EQ(assigned.wires.size(), 3u);
  EXPECT_EQ(assigned.target, source.target);
}

TEST(SilhouetteCache, TransformingMovesOnlyTheStoredTransforms) {
  QVSilhouetteCache cache;
  // Transforming a cache without silhouettes must do nothing and must not create one.
  cache.transformBy(QVGeMatrix3d::translation(QVGeVector3d(1, 0, 0)));
  EXPECT_TRUE(cache.silhouettes().empty());

  cache.silhouettes().push_back(silhouette(1, 2));
  cache.silhouettes().push_back(silhouette(2, 0));
  const QVGeMatrix3d move = QVGeMatrix3d::translation(QVGeVector3d(1, 2, 3));
  cache.transformBy(move);
  // The second call must add to the first: (1,2,3) twice gives (2,4,6). A transform that was
  // replaced rather than combined would still read (1,2,3).
  cache.transformBy(move);
  for (const QVSilhouette& made : cache.silhouettes()) {
    EXPECT_EQ(made.transform(), QVGeMatrix3d::translation(QVGeVector3d(2, 4, 6)));
    EXPECT_EQ(made.target, QVGePoint3d(1, 2, 3));
    EXPECT_EQ(made.upDir, QVGeVector3d(0, 1, 0));
  }
  // The points stay where they were made, at (1,1,1) for wire 1. Code that needs the moved
  // position has to apply the stored transform to them itself.
  EXPECT_EQ(cache.silhouettes()[0].wires[1].points[0], QVGePoint3d(1, 1, 1));
}

TEST(SilhouetteCache, InvalidatingEmptiesTheCacheAndSetsBothFlags) {
  QVSilhouetteCache cache;
  for (std::uint64_t id : {1u, 2u, 3u})
    cache.silhouettes().push_back(silhouette(id, 2));
  // Copied before the cache is emptied, so a copy that shared its list would be empty at the end
  // as well.
  QVSilhouetteCache copy = cache;
  cache.invalidateCache();
  EXPECT_TRUE(cache.silhouettes().empty());
  EXPECT_TRUE(cache.stateFlag1() && cache.stateFlag2());
  // A copy made before is its own.
  EXPECT_EQ(copy.silhouettes().size(), 3u);
}

TEST(SilhouetteCache, ItsLookupsAndSaveStepsAreNotImplemented) {
  QVSilhouetteCache cache;
  const QVSilhouette made;
  // The two find entries pick different overloads, one by a typed null pointer and one by an
  // unsigned long. Without the cast the null would not say which pointer type is meant.
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"QVSilhouette::isSameState", [&] { made.isSameState(QVGeVector3d(), QVGeVector3d(), false); }},
      {"QVSilhouetteCache::find", [&] { cache.find(static_cast<const QVDbStub*>(nullptr)); }},
      {"QVSilhouetteCache::find", [&] { cache.find(1ul); }},
      {"QVSilhouetteCache::setupViewPortsObjectId", [&] { cache.setupViewPortsObjectId(nullptr); }},
      {"QVSilhouetteCache::prepareCacheForSave", [&] { cache.prepareCacheForSave(nullptr); }},
      {"QVSilhouetteCache::setChanged", [&] { cache.setChanged(); }},
      {"QVSilhouetteCache::setColor", [&] { cache.setColor(QVCmEntityColor()); }},
      {"QVSilhouetteCache::numOfValidForDwgSilhouettes", [&] { cache.numOfValidForDwgSilhouettes(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation));
    // Unlike the revolved surface's methods, these also write a dev log line. The two find calls
    // share a name, so clearing the log before each makes the second one prove its own line.
    EXPECT_TRUE(qvtest::logged("dev", std::string("not implemented ") + c.operation));
  }
}

}  // namespace
