/*
 * Checks that the bounding block classes offer their interface but no working operation: each
 * constructor and operation in the tables must fail with the not-implemented error. The first test
 * tries to construct blocks; the second calls the operations through references to storage that
 * holds no block, because none can be constructed.
 */
#include <QV/Ge/GeBoundBlock2d.h>
#include <QV/Ge/GeBoundBlock3d.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeMatrix3d.h>

#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

static_assert(std::is_base_of<QVGeEntity2d, QVGeBoundBlock2d>::value, "a planar entity");
static_assert(std::is_base_of<QVGeEntity3d, QVGeBoundBlock3d>::value, "a space entity");
// Equal sizes mean that neither block class adds a member to its entity base.
static_assert(sizeof(QVGeBoundBlock2d) == sizeof(QVGeEntity2d), "no data of its own");
static_assert(sizeof(QVGeBoundBlock3d) == sizeof(QVGeEntity3d), "no data of its own");

namespace {

using getest::failsNotImplemented;
using getest::unreadArgument;

// No bounding block can be built, so the operations are called on storage
// that only carries the type; they never read it. The sanitizer's check of the
// object's dynamic type would stop such a call first.
#define QV_ON_STORAGE __attribute__((no_sanitize("vptr")))

// One row of a test table: the name is handed to the check together with the call, and is also
// printed when the row fails.
struct Call {
  const char* name;
  std::function<void()> call;
};

TEST(BoundBlock, NoBlockCanBeBuilt) {
  const QVGePoint2d p2(1, 2);
  const QVGeVector2d v2(1, 0);
  const QVGePoint3d p3(1, 2, 3);
  const QVGeVector3d v3(1, 0, 0);
  // For constructors the name is that of the class. The lambdas capture the locals by reference,
  // which is fine because they run before this test returns.
  const Call calls[] = {
      {"QVGeBoundBlock2d", [] { QVGeBoundBlock2d block; }},
      {"QVGeBoundBlock2d", [&] { QVGeBoundBlock2d block(p2, p2); }},
      {"QVGeBoundBlock2d", [&] { QVGeBoundBlock2d block(p2, v2, v2); }},
      {"QVGeBoundBlock2d", [] { QVGeBoundBlock2d block(unreadArgument<QVGeBoundBlock2d>()); }},
      {"QVGeBoundBlock3d", [&] { QVGeBoundBlock3d block(p3, p3); }},
      {"QVGeBoundBlock3d", [&] { QVGeBoundBlock3d block(p3, v3, v3, v3); }},
      {"QVGeBoundBlock3d", [] { QVGeBoundBlock3d block(QVGeMatrix3d::kIdentity, QVGeExtents3d()); }},
  };
  for (const Call& c : calls)
    EXPECT_TRUE(failsNotImplemented(c.call, c.name)) << c.name;
}

TEST(BoundBlock, EveryOperationFailsAsNotImplemented) {
  // unreadArgument gives a const reference; the cast is needed to call the operations that are not
  // const.
  QVGeBoundBlock2d& b2 = const_cast<QVGeBoundBlock2d&>(unreadArgument<QVGeBoundBlock2d>());
  QVGeBoundBlock3d& b3 = const_cast<QVGeBoundBlock3d&>(unreadArgument<QVGeBoundBlock3d>());
  // These only fill the parameter lists, as inputs or as places for results; no row looks at their
  // values afterwards.
  QVGePoint2d p2, q2;
  QVGeVector2d u2, v2;
  QVGePoint3d p3, q3;
  QVGeVector3d u3, v3, w3;
  // Each lambda needs its own QV_ON_STORAGE, since the sanitizer's check sits where the member is
  // called; a new row must carry it too. A name that appears twice for one block stands for two
  // overloads, such as set with two points and set with a point and vectors.
  const Call calls[] = {
      {"getMinMaxPoints", [&]() QV_ON_STORAGE { b2.getMinMaxPoints(p2, q2); }},
      {"get", [&]() QV_ON_STORAGE { b2.get(p2, u2, v2); }},
      {"set", [&]() QV_ON_STORAGE { b2.set(p2, q2); }},
      {"set", [&]() QV_ON_STORAGE { b2.set(p2, u2, v2); }},
      {"extend", [&]() QV_ON_STORAGE { b2.extend(p2); }},
      {"swell", [&]() QV_ON_STORAGE { b2.swell(1.0); }},
      {"contains", [&]() QV_ON_STORAGE { b2.contains(p2); }},
      {"isDisjoint", [&]() QV_ON_STORAGE { b2.isDisjoint(b2); }},
      {"isBox", [&]() QV_ON_STORAGE { b2.isBox(); }},
      {"setToBox", [&]() QV_ON_STORAGE { b2.setToBox(true); }},
      {"getMinMaxPoints", [&]() QV_ON_STORAGE { b3.getMinMaxPoints(p3, q3); }},
      {"minPoint", [&]() QV_ON_STORAGE { b3.minPoint(); }},
      {"maxPoint", [&]() QV_ON_STORAGE { b3.maxPoint(); }},
      {"center", [&]() QV_ON_STORAGE { b3.center(); }},
      {"get", [&]() QV_ON_STORAGE { b3.get(p3, u3, v3, w3); }},
      {"set", [&]() QV_ON_STORAGE { b3.set(p3, q3); }},
      {"set", [&]() QV_ON_STORAGE { b3.set(p3, u3, v3, w3); }},
      {"extend", [&]() QV_ON_STORAGE { b3.extend(p3); }},
      {"swell", [&]() QV_ON_STORAGE { b3.swell(1.0); }},
      {"contains", [&]() QV_ON_STORAGE { b3.contains(p3); }},
      {"isDisjoint", [&]() QV_ON_STORAGE { b3.isDisjoint(b3); }},
      {"isBox", [&]() QV_ON_STORAGE { b3.isBox(); }},
      {"setToBox", [&]() QV_ON_STORAGE { b3.setToBox(false); }},
  };
  // EXPECT rather than ASSERT, so that one failing row does not hide the rows after it.
  for (const Call& c : calls)
    EXPECT_TRUE(failsNotImplemented(c.call, c.name)) << c.name;
}

}  // namespace
