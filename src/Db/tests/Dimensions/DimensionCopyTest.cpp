// copyFrom gives a dimension a whole copy of another of its kind: the
// common fields and the kind's own points, each held apart from the source.
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbArcDimension.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbRotatedDimension.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// One row per dimension kind. make returns a new object that the caller owns, place gives that
// kind's own fields values, and values reads them back as a flat list, so the test body needs no
// knowledge of the kind.
struct CopyCase {
  const char* name;
  std::function<QVDbDimension*()> make;
  std::function<void(QVDbDimension*)> place;
  std::function<std::vector<double>(const QVDbDimension*)> values;
};

// Each point adds x, y and z in turn and the scalars follow, so two points and one flag give seven
// doubles. The lists are compared by position and to the bit.
std::vector<double> coordinates(std::initializer_list<QVGePoint3d> points, std::initializer_list<double> more = {}) {
  std::vector<double> all;
  for (const QVGePoint3d& p : points)
    all.insert(all.end(), {p.x, p.y, p.z});
  all.insert(all.end(), more);
  return all;
}

std::vector<CopyCase> copyCases() {
  return {
      {"arc length", [] { return new QVDbArcDimension; },
       [](QVDbDimension* d) {
         // The cast holds because place is given only what make of the same row returned.
         auto* a = dynamic_cast<QVDbArcDimension*>(d);
         a->setCenterPoint(QVGePoint3d(0, 0, 0));
         a->setXLine1Point(QVGePoint3d(5, 0, 0));
         a->setXLine2Point(QVGePoint3d(0, 5, 0));
         a->setArcPoint(QVGePoint3d(4, 4, 0));
         // The two parameters differ, so a copy that swapped start and end would show.
         a->setArcStartParam(0.25);
         a->setArcEndParam(1.25);
         a->setIsPartial(true);
         a->setHasLeader(true);
         a->setLeader1Point(QVGePoint3d(1, 2, 3));
         a->setLeader2Point(QVGePoint3d(4, 5, 6));
       },
       [](const QVDbDimension* d) {
         auto* a = dynamic_cast<const QVDbArcDimension*>(d);
         return coordinates({a->centerPoint(), a->xLine1Point(), a->xLine2Point(), a->arcPoint(), a->leader1Point(),
                             a->leader2Point()},
                            {a->arcStartParam(), a->arcEndParam(), double(a->isPartial()), double(a->hasLeader())});
       }},
      {"ordinate", [] { return new QVDbOrdinateDimension; },
       [](QVDbDimension* d) {
         auto* o = dynamic_cast<QVDbOrdinateDimension*>(d);
         o->setDefiningPoint(QVGePoint3d(2, 3, 0));
         o->setLeaderEndPoint(QVGePoint3d(2, 9, 0));
         o->useXAxis();
       },
       [](const QVDbDimension* d) {
         auto* o = dynamic_cast<const QVDbOrdinateDimension*>(d);
         // The flag becomes 1.0 or 0.0 to fit the list of doubles.
         return coordinates({o->definingPoint(), o->leaderEndPoint()}, {double(o->isUsingXAxis())});
       }},
      {"rotated", [] { return new QVDbRotatedDimension; },
       [](QVDbDimension* d) {
         auto* r = dynamic_cast<QVDbRotatedDimension*>(d);
         r->setXLine1Point(QVGePoint3d(0, 0, 0));
         r->setXLine2Point(QVGePoint3d(6, 1, 0));
         r->setDimLinePoint(QVGePoint3d(3, 4, 0));
         r->setRotation(0.3);
       },
       [](const QVDbDimension* d) {
         auto* r = dynamic_cast<const QVDbRotatedDimension*>(d);
         // The oblique angle is not set by place, yet it is compared, so the copy has to agree
         // with the source on it too.
         return coordinates({r->xLine1Point(), r->xLine2Point(), r->dimLinePoint()}, {r->rotation(), r->oblique()});
       }},
  };
}

TEST(DimensionCopy, CopyFromTakesTheCommonFieldsAndTheKindsPoints) {
  for (const CopyCase& c : copyCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QVDbDimension> source(c.make());
    c.place(source.get());
    source->setDimensionText(L"<> long");
    source->setTextPosition(QVGePoint3d(7, 7, 0));
    source->setNormal(QVGeVector3d(0, 0, -1));
    source->setDimgap(0.4);
    // The copy starts as a fresh object that place never touches, so the placed values can reach
    // it only through copyFrom.
    std::unique_ptr<QVDbDimension> copy(c.make());
    ASSERT_EQ(copy->copyFrom(source.get()), QVDB::eOk);
    EXPECT_EQ(c.values(copy.get()), c.values(source.get()));
    EXPECT_EQ(std::wstring(copy->dimensionText()), L"<> long");
    EXPECT_EQ(copy->textPosition(), source->textPosition());
    // This and the measurement are compared with the source rather than a literal, since the test
    // only asks that both objects agree.
    EXPECT_EQ(copy->isUsingDefaultTextPosition(), source->isUsingDefaultTextPosition());
    EXPECT_EQ(copy->normal(), QVGeVector3d(0, 0, -1));
    EXPECT_EQ(copy->dimgap(), 0.4);
    EXPECT_EQ(copy->getMeasurement(), source->getMeasurement());

    // The snapshot has to be taken before the copy changes. If the two shared their text or
    // overrides, the edits to the copy below would show in the source.
    const std::vector<double> before = c.values(source.get());
    copy->setDimensionText(L"other");
    copy->setDimgap(0.9);
    EXPECT_EQ(c.values(source.get()), before);
    EXPECT_EQ(std::wstring(source->dimensionText()), L"<> long");
    EXPECT_EQ(source->dimgap(), 0.4);
  }
}

}  // namespace
