#include <QV/Ge/GeEntity2d.h>
#include <QV/Ge/GeEntity3d.h>
#include <QV/Ge/GeMatrix2d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>

#include "GeEntity2dImpl.h"
#include "GeEntity3dImpl.h"
#include "support/GeTestUtil.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using getest::failsNotImplemented;
using getest::failsSilently;
using getest::unreadArgument;

// Counts its live instances, so that tests see every implementation freed once.
class Counted2dImpl : public QVGeEntity2dImpl {
 public:
  static int live;
  Counted2dImpl() { ++live; }
  Counted2dImpl(const Counted2dImpl& other) : QVGeEntity2dImpl(other) { ++live; }
  ~Counted2dImpl() override { --live; }
  QVGe::EntityId type() const override { return QVGe::kLineSeg2d; }
  QVGeEntity2dImpl* copy() const override { return new Counted2dImpl(*this); }
};
int Counted2dImpl::live = 0;

// Keeps the root's copy, as the 2D NURBS implementation does.
class Uncopyable2dImpl : public Counted2dImpl {
 public:
  QVGe::EntityId type() const override { return QVGe::kNurbCurve2d; }
  QVGeEntity2dImpl* copy() const override { return QVGeEntity2dImpl::copy(); }
};

// Reports a kind of the library's class tree.
class Kind3dImpl : public QVGeEntity3dImpl {
 public:
  explicit Kind3dImpl(QVGe::EntityId kind) : m_kind(kind) {}
  QVGe::EntityId type() const override { return m_kind; }

 private:
  QVGe::EntityId m_kind;
};

class EntityBase : public ::testing::Test {
 protected:
  void SetUp() override { Counted2dImpl::live = 0; }
  void TearDown() override { EXPECT_EQ(Counted2dImpl::live, 0); }
};

TEST_F(EntityBase, HandleOwnsItsImplementation) {
  { QVGeEntity2d empty; }
  {
    QVGeEntity2d handle(new Counted2dImpl);
    EXPECT_EQ(Counted2dImpl::live, 1);
    EXPECT_EQ(handle.type(), QVGe::kLineSeg2d);
  }
  EXPECT_EQ(Counted2dImpl::live, 0);
}

TEST_F(EntityBase, ConnectToReplacesOnlyAnotherImplementation) {
  QVGeEntity2d handle;
  auto* first = new Counted2dImpl;
  handle.connectTo(first);
  handle.connectTo(first);
  EXPECT_EQ(Counted2dImpl::live, 1);
  EXPECT_EQ(QVGeEntity2dImpl::getImpl(&handle), first);
  auto* second = new Counted2dImpl;
  handle.connectTo(second);
  EXPECT_EQ(Counted2dImpl::live, 1);
  EXPECT_EQ(QVGeEntity2dImpl::getImpl(&handle), second);
}

TEST_F(EntityBase, CopyMakesAnOwnedHandleWithItsOwnImplementation) {
  const QVGeEntity2d segment(new Counted2dImpl);
  std::unique_ptr<QVGeEntity2d> copy(segment.copy());
  EXPECT_EQ(copy->type(), QVGe::kLineSeg2d);
  EXPECT_NE(QVGeEntity2dImpl::getImpl(copy.get()), QVGeEntity2dImpl::getImpl(&segment));
  EXPECT_EQ(Counted2dImpl::live, 2);
}

TEST_F(EntityBase, FailingCopyLeavesNothingBehind) {
  const QVGeEntity2d nurbs(new Uncopyable2dImpl);
  EXPECT_TRUE(failsSilently([&] { delete nurbs.copy(); }));
  EXPECT_EQ(Counted2dImpl::live, 1);
}

TEST_F(EntityBase, RootImplementationDefaults2d) {
  QVGeEntity2dImpl root;
  EXPECT_EQ(root.type(), QVGe::kEntity2d);
  EXPECT_TRUE(failsSilently([&] { delete root.copy(); }));
  EXPECT_TRUE(failsNotImplemented([&] { root.transformBy(QVGeMatrix2d()); }, "transformBy"));
  QVGeEntity2d handle(new QVGeEntity2dImpl);
  EXPECT_EQ(handle.type(), QVGe::kEntity2d);
  EXPECT_TRUE(failsNotImplemented([&] { handle.transformBy(QVGeMatrix2d()); }, "transformBy"));
  EXPECT_EQ(QVGeEntity2dImpl::getImpl(static_cast<QVGeEntity2d*>(nullptr)), nullptr);
}

TEST_F(EntityBase, NotImplementedOperations2d) {
  QVGeEntity2d a(new Counted2dImpl), b(new Counted2dImpl);
  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"QVGeEntity2d", [&] { QVGeEntity2d copy(a); }},
      {"operator==", [&] { (void)(a == b); }},
      {"operator!=", [&] { (void)(a != b); }},
      {"isEqualTo", [&] { a.isEqualTo(b); }},
      {"translateBy", [&] { a.translateBy(QVGeVector2d(1, 0)); }},
      {"rotateBy", [&] { a.rotateBy(1.0); }},
      {"mirror", [&] { a.mirror(unreadArgument<QVGeLine2d>()); }},
      {"scaleBy", [&] { a.scaleBy(2.0); }},
      {"isOn", [&] { a.isOn(QVGePoint2d()); }},
      {"operator=", [&] { a = b; }},
  };
  for (const auto& call : calls)
    EXPECT_TRUE(failsNotImplemented(call.second, call.first)) << call.first;
  EXPECT_EQ(Counted2dImpl::live, 2);
}

TEST_F(EntityBase, AHandleWithoutImplementationIsAnInternalError) {
  qvtest::clearLoggedLines();
  const QVGeEntity2d empty2d;
  EXPECT_THROW(empty2d.type(), std::logic_error);
  EXPECT_THROW(delete empty2d.copy(), std::logic_error);
  const QVGeEntity3d empty3d;
  EXPECT_THROW(empty3d.isKindOf(QVGe::kEntity3d), std::logic_error);
  const QVGePlanarEnt bare;
  EXPECT_THROW(bare.normal(), std::logic_error);
  EXPECT_EQ(qvtest::loggedLines("base").size(), 4u);
}

TEST(Entity3d, RootImplementationDefaults) {
  QVGeEntity3dImpl root;
  EXPECT_EQ(root.type(), QVGe::kEntity3d);
  EXPECT_TRUE(root.isKindOf(QVGe::kEntity3d));
  EXPECT_FALSE(root.isKindOf(QVGe::kCurve3d));
  EXPECT_TRUE(failsSilently([&] { delete root.copy(); }));
  EXPECT_TRUE(failsNotImplemented([&] { root.transformBy(QVGeMatrix3d()); }, "transformBy"));
}

struct KindCase {
  QVGe::EntityId kind;
  std::vector<QVGe::EntityId> countsAs;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class Entity3dKinds : public ::testing::TestWithParam<KindCase> {};

// Every kind is tested against every id of the tree.
TEST_P(Entity3dKinds, CountAsTheirOwnKindAndTheirBases) {
  const QVGe::EntityId all[] = {QVGe::kEntity3d,    QVGe::kPointOnCurve3d, QVGe::kCircArc3d,   QVGe::kCurve3d,
                                QVGe::kEllipArc3d,  QVGe::kLine3d,         QVGe::kLinearEnt3d, QVGe::kLineSeg3d,
                                QVGe::kPlanarEnt,   QVGe::kPlane,          QVGe::kSurface,     QVGe::kSplineEnt3d,
                                QVGe::kPolyline3d,  QVGe::kNurbCurve3d,    QVGe::kEntity2d,    QVGe::kCurve2d};
  const QVGeEntity3d entity(new Kind3dImpl(GetParam().kind));
  for (QVGe::EntityId id : all) {
    const auto& expected = GetParam().countsAs;
    const bool counts = std::find(expected.begin(), expected.end(), id) != expected.end();
    EXPECT_EQ(entity.isKindOf(id), counts) << "kind " << GetParam().kind << " as " << id;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entity3d, Entity3dKinds,
    ::testing::Values(
        KindCase{QVGe::kCurve3d, {QVGe::kCurve3d, QVGe::kEntity3d}},
        KindCase{QVGe::kCircArc3d, {QVGe::kCircArc3d, QVGe::kCurve3d, QVGe::kEntity3d}},
        KindCase{QVGe::kEllipArc3d, {QVGe::kEllipArc3d, QVGe::kCurve3d, QVGe::kEntity3d}},
        KindCase{QVGe::kLinearEnt3d, {QVGe::kLinearEnt3d, QVGe::kCurve3d, QVGe::kEntity3d}},
        KindCase{QVGe::kLine3d, {QVGe::kLine3d, QVGe::kLinearEnt3d, QVGe::kCurve3d, QVGe::kEntity3d}},
        KindCase{QVGe::kLineSeg3d, {QVGe::kLineSeg3d, QVGe::kLinearEnt3d, QVGe::kCurve3d, QVGe::kEntity3d}},
        KindCase{QVGe::kSplineEnt3d, {QVGe::kSplineEnt3d, QVGe::kCurve3d, QVGe::kEntity3d}},
        KindCase{QVGe::kNurbCurve3d, {QVGe::kNurbCurve3d, QVGe::kSplineEnt3d, QVGe::kCurve3d, QVGe::kEntity3d}},
        KindCase{QVGe::kPolyline3d, {QVGe::kPolyline3d, QVGe::kSplineEnt3d, QVGe::kCurve3d, QVGe::kEntity3d}},
        KindCase{QVGe::kSurface, {QVGe::kSurface, QVGe::kEntity3d}},
        KindCase{QVGe::kPlanarEnt, {QVGe::kPlanarEnt, QVGe::kSurface, QVGe::kEntity3d}},
        KindCase{QVGe::kPlane, {QVGe::kPlane, QVGe::kPlanarEnt, QVGe::kSurface, QVGe::kEntity3d}},
        KindCase{QVGe::kPointOnCurve3d, {QVGe::kPointOnCurve3d, QVGe::kEntity3d}}));

TEST(Entity3d, APlaneIsAPlanarEntityAndASurface) {
  const QVGePlane plane;
  EXPECT_EQ(plane.type(), QVGe::kPlane);
  EXPECT_TRUE(plane.isKindOf(QVGe::kPlanarEnt));
  EXPECT_TRUE(plane.isKindOf(QVGe::kSurface));
  EXPECT_TRUE(plane.isKindOf(QVGe::kEntity3d));
  EXPECT_FALSE(plane.isKindOf(QVGe::kCurve3d));
}

TEST(Entity3d, CopyAndPointTestFailForEveryEntity) {
  const QVGePlane plane;
  const QVGeEntity3d& entity = plane;
  EXPECT_TRUE(failsSilently([&] { delete entity.copy(); }));
  EXPECT_TRUE(failsSilently([&] { entity.isOn(QVGePoint3d()); }));
  QVGePlane moved;
  EXPECT_TRUE(failsNotImplemented([&] { moved.transformBy(QVGeMatrix3d()); }, "transformBy"));
}

TEST(Entity3d, NotImplementedOperations) {
  QVGePlane a, b;
  QVGeEntity3d& ea = a;
  const QVGeEntity3d& eb = b;
  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"QVGeEntity3d", [&] { QVGeEntity3d copy(eb); }},
      {"isEqualTo", [&] { (void)(ea == eb); }},
      {"isEqualTo", [&] { (void)(ea != eb); }},
      {"isEqualTo", [&] { ea.isEqualTo(eb); }},
      {"translateBy", [&] { ea.translateBy(QVGeVector3d(1, 0, 0)); }},
      {"scaleBy", [&] { ea.scaleBy(2.0); }},
      {"operator=", [&] { ea = eb; }},
      {"rotateBy", [&] { ea.rotateBy(1.0, QVGeVector3d::kZAxis); }},
      {"mirror", [&] { ea.mirror(b); }},
  };
  for (const auto& call : calls)
    EXPECT_TRUE(failsNotImplemented(call.second, call.first)) << call.first;
}

TEST(Entity3d, ConnectToAndGetImpl) {
  QVGeEntity3d handle;
  EXPECT_EQ(QVGeEntity3dImpl::getImpl(&handle), nullptr);
  auto* impl = new Kind3dImpl(QVGe::kLine3d);
  handle.connectTo(impl);
  handle.connectTo(impl);
  EXPECT_EQ(QVGeEntity3dImpl::getImpl(&handle), impl);
  handle.connectTo(new Kind3dImpl(QVGe::kCircArc3d));
  EXPECT_EQ(handle.type(), QVGe::kCircArc3d);
}

}  // namespace
