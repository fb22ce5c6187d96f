// Wires and their cache: what a new wire and cache hold, clearing, counting
// and iterating, the transform store, and the operations not implemented.
#include <QV/Ge/GeMatrix3d.h>

#include "Objects/WireCache.h"
#include "QvLogCapture.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Gives a wire with points (0,0,0), (1,0,0) and so on along x. The tests tell wires apart by their
// point count, and 0 gives a wire with an empty list.
QVWire wireWith(unsigned points) {
  QVWire wire;
  for (unsigned i = 0; i < points; ++i)
    wire.points.push_back(QVGePoint3d(i, 0, 0));
  return wire;
}

TEST(WireCache, ANewWireAndCacheHoldNothing) {
  const QVWire wire;
  EXPECT_EQ(wire.type, 0);
  EXPECT_EQ(wire.color.colorMethod(), QVCmEntityColor::kNone);
  EXPECT_EQ(wire.selectionMarker, -1);
  EXPECT_EQ(wire.acisIndex, -1);
  EXPECT_TRUE(wire.points.empty());
  EXPECT_EQ(wire.transform, nullptr);
  const QVWire::Transform transform;
  EXPECT_EQ(transform.xAxis, QVGeVector3d(0, 0, 0));
  EXPECT_EQ(transform.translation, QVGeVector3d(0, 0, 0));
  EXPECT_EQ(transform.scale, 1.0);
  EXPECT_FALSE(transform.hasRotation || transform.hasReflection || transform.hasShear);
  const QVWiresCache cache;
  EXPECT_TRUE(cache.empty());
  // The isoline count is -1 until clearCache sets one, and invalidateCache brings it back to -1.
  EXPECT_EQ(cache.isolines(), -1);
  EXPECT_EQ(cache.transform(), QVGeMatrix3d::kIdentity);
}

TEST(WireCache, ClearingKeepsTheCountAskedForAndDropsWiresAndTransform) {
  QVWiresCache cache;
  cache.wires().push_back(wireWith(2));
  cache.wires().push_back(wireWith(3));
  // This wire has no points and still counts, since size() counts wires.
  cache.wires().push_back(wireWith(0));
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(static_cast<unsigned>(cache.end() - cache.begin()), cache.size());
  // begin() can be indexed, so [1] is the second wire pushed, the one with three points.
  EXPECT_EQ(cache.begin()[1].points.size(), 3u);
  cache.transformBy(QVGeMatrix3d::translation(QVGeVector3d(1, 2, 3)));
  EXPECT_NE(cache.transform(), QVGeMatrix3d::kIdentity);

  // The argument becomes the new isoline count, while the wires go and the transform set above
  // returns to identity.
  cache.clearCache(5);
  EXPECT_TRUE(cache.empty());
  EXPECT_EQ(cache.end(), cache.begin());
  EXPECT_EQ(cache.isolines(), 5);
  EXPECT_EQ(cache.transform(), QVGeMatrix3d::kIdentity);

  // One wire is put back so that invalidating has something to drop; the isoline count must also
  // fall from 5 to -1.
  cache.wires().push_back(wireWith(1));
  cache.invalidateCache();
  EXPECT_TRUE(cache.empty());
  EXPECT_EQ(cache.isolines(), -1);
}

TEST(WireCache, TheStoreIsPremultipliedByEachTransform) {
  QVTransformStore store;
  const QVGeMatrix3d turn = QVGeMatrix3d::rotation(0.5, QVGeVector3d::kZAxis);
  const QVGeMatrix3d move = QVGeMatrix3d::translation(QVGeVector3d(4, 0, 0));
  store.transformBy(turn);
  store.transformBy(move);
  // The move acts after the turn.
  EXPECT_EQ(store.transform(), move * turn);
  // The order matters: turn * move would rotate the offset (4, 0, 0) as well, so this check
  // catches a store that multiplies on the other side.
  EXPECT_NE(store.transform(), turn * move);
  store.clearTransform();
  EXPECT_EQ(store.transform(), QVGeMatrix3d::kIdentity);
}

TEST(WireCache, TheirBuildersAndComparisonsAreNotImplemented) {
  QVWire wire;
  QVWire::Transform transform;
  QVWiresCache cache;
  QVTransformStore store;
  const QVGePoint3d p;
  const QVGeVector3d v(0, 0, 1);
  // The closures capture the locals above by reference, so the table must not outlive them.
  // Overloads share one operation name because the thrown text and the log line do not tell them
  // apart.
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"QVWire::operator!=", [&] { (void)(wire != wire); }},
      {"QVWire::circle", [&] { wire.circle(p, 1.0, v); }},
      {"QVWire::circle", [&] { wire.circle(p, p, p); }},
      {"QVWire::circularArc", [&] { wire.circularArc(p, 1.0, v, v, 1.0); }},
      {"QVWire::circularArc", [&] { wire.circularArc(p, p, p); }},
      {"QVWire::polyline", [&] { wire.polyline(1, &p); }},
      {"QVWire::nurbs", [&] { wire.nurbs(); }},
      {"Transform::operator=", [&] { transform = QVGeMatrix3d(); }},
      {"Transform::operator QVGeMatrix3d", [&] { (void)static_cast<QVGeMatrix3d>(transform); }},
      {"Transform::operator!=", [&] { (void)(transform != transform); }},
      {"addTransform", [&] { addTransform(QVGeMatrix3d()); }},
      {"QVTransformStore::getTransform", [&] { store.getTransform(); }},
      {"QVTransformStore::setTransform", [&] { store.setTransform(QVGeMatrix3d()); }},
      {"QVTransformStore::isTransformIdentity", [&] { store.isTransformIdentity(); }},
      {"QVWiresCache::setColor", [&] { cache.setColor(QVCmEntityColor()); }},
      {"QVWiresCache::isUninit", [&] { cache.isUninit(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Cleared for each row: the two circle rows expect the same log line, and the one left by the
    // first would otherwise satisfy the second.
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation));
    EXPECT_TRUE(qvtest::logged("dev", std::string("not implemented ") + c.operation));
  }
}

}  // namespace
