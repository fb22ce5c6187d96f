// Revolved surfaces: every field and the profile through DWG, DXF (the
// transform's groups 42 only with their own code) and deep copies, the
// options' copies, and the revolution's protocol that is not implemented.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbRevolveOptions.h>
#include <QV/Db/DbRevolvedSurface.h>

#include "QvLogCapture.h"
#include "Solids/DbRevolvedSurfaceImpl.h"
#include "support/DxfText.h"
#include "support/EntityRecords.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfGroup;

// The tests set and read fields through the implementation because the public accessors for the
// axis, angles, profile and options throw, as the last test here shows.
QVDbRevolvedSurfaceImpl* implOf(QVDbRevolvedSurface* surface) { return QVDbRevolvedSurfaceImpl::getImpl(surface); }

// Supplies one filled surface and one matching check. Each storage path is tested the same way:
// fill, carry over, then expectFilled on the result. A new field needs a line in both helpers to
// be covered.
class RevolvedSurfaces : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::clearLoggedLines(); }

  // Returns a surface that still holds its defaults. The tests use it as the target of a copy, so
  // whatever expectFilled finds there must have been carried over.
  QVDbRevolvedSurface* add() {
    auto* surface = new QVDbRevolvedSurface;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, surface, drawing.modelSpace), QVDB::eOk);
    return surface;
  }

  // The single numbers differ from one another, from draft angle 0.1 to end draft distance 5.0, so
  // two fields swapped in writing or reading would show up in expectFilled.
  QVDbRevolvedSurface* filled() {
    QVDbRevolvedSurface* surface = add();
    QVDbRevolvedSurfaceImpl* impl = implOf(surface);
    impl->revolveOptions().setDraftAngle(0.1);
    impl->revolveOptions().setTwistAngle(0.2);
    impl->revolveOptions().setCloseToAxis(true);
    impl->setAxisPnt(QVGePoint3d(1, 2, 3));
    impl->setAxisVec(QVGeVector3d(0, 1, 0));
    // The circle is never added to the drawing. It is handed to the implementation as the profile
    // and not deleted here.
    auto* circle = new QVDbCircle;
    circle->setRadius(0.75);
    impl->setRevolveEntity(circle);
    impl->setRevolveAngle(3.0);
    impl->setStartAngle(0.5);
    QVGeMatrix3d transform;
    // Fills the matrix row by row with 0, 0.5, 1 up to 7.5. Element (0,1) is 0.5 and (1,0) is 2,
    // so a transposed matrix would be caught. The last row, 6 to 7.5, is no ordinary placement's,
    // so a reader that assumes 0 0 0 1 fails too.
    for (unsigned i = 0; i < 16; ++i)
      transform(i / 4, i % 4) = i * 0.5;
    impl->setTransform(transform);
    impl->setStartDraftDistance(4.0);
    impl->setEndDraftDistance(5.0);
    impl->setSolid(true);
    return surface;
  }

  // Compares doubles for exact equality, without a tolerance, since storing and copying must not
  // round them.
  void expectFilled(QVDbRevolvedSurface* surface) {
    QVDbRevolvedSurfaceImpl* impl = implOf(surface);
    EXPECT_EQ(impl->revolveOptions().draftAngle(), 0.1);
    EXPECT_EQ(impl->revolveOptions().twistAngle(), 0.2);
    EXPECT_TRUE(impl->revolveOptions().closeToAxis());
    EXPECT_EQ(impl->axisPnt(), QVGePoint3d(1, 2, 3));
    EXPECT_EQ(impl->axisVec(), QVGeVector3d(0, 1, 0));
    const auto* circle = dynamic_cast<const QVDbCircle*>(impl->revolveEntity());
    // An ASSERT in a helper leaves the helper and not the calling test. It protects the radius
    // check below from a missing profile or one of another class.
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius(), 0.75);
    EXPECT_EQ(impl->revolveAngle(), 3.0);
    EXPECT_EQ(impl->startAngle(), 0.5);
    for (unsigned i = 0; i < 16; ++i)
      EXPECT_EQ(impl->transform()(i / 4, i % 4), i * 0.5) << i;
    EXPECT_EQ(impl->startDraftDistance(), 4.0);
    EXPECT_EQ(impl->endDraftDistance(), 5.0);
    EXPECT_TRUE(impl->solid());
  }

  // Takes the groups by value, so the additions below do not touch the caller's list and the same
  // list can be read again or cut elsewhere.
  QVDB::ErrorStatus readDxf(QVDbRevolvedSurface* surface, std::vector<DxfGroup> groups) {
    groups.push_back({0, "LINE"});
    // Acts as bait: a following object with a group 42 of its own. A reader that counts sixteen
    // values without watching for group 0 would run on into it and take 99.0.
    groups.push_back({42, "99.0"});
    groups.push_back({0, "ENDSEC"});
    qvtest::DxfMemory in(27, qvtest::dxfLines(groups), &drawing.controller(27));
    return implOf(surface)->dxfInFields(&in.filer());
  }

  qvtest::EntityDrawing drawing;
};

TEST_F(RevolvedSurfaces, DwgKeepsEveryFieldAndTheProfile) {
  QVRxClass* cls = QVDbRevolvedSurface::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->proxyFlags(), 4093u);
  EXPECT_EQ(cls->myParent(), QVDbSurface::desc());
  for (int version : {25, 27, 31}) {
    SCOPED_TRACE(version);
    QVDbRevolvedSurface* back = add();
    bool whole = false;
    // filled() adds a new source for each version, so no version works on an object that an
    // earlier pass has already written.
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *filled(), *back, version, &whole), QVDB::eOk);
    EXPECT_TRUE(whole);
    expectFilled(back);
    // Here the target is the filled one and the source is new. A null profile in the record must
    // remove the circle already there, which an empty target could not show.
    QVDbRevolvedSurface* none = filled();
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *add(), *none, version, &whole), QVDB::eOk);
    EXPECT_EQ(implOf(none)->revolveEntity(), nullptr);
  }
}

TEST_F(RevolvedSurfaces, TheTransformTakesOnlyGroupsOfItsOwnCode) {
  qvtest::DxfMemory out(27, std::string(), &drawing.controller(27));
  ASSERT_EQ(implOf(filled())->dxfOutFields(&out.filer()), QVDB::eOk);
  std::vector<DxfGroup> groups = qvtest::dxfGroups(out.text());
  // The iterator points into groups and is used down to the end of the test, so groups must not be
  // changed after this line.
  const auto marker = std::find(groups.begin(), groups.end(), DxfGroup{100, "AcDbRevolvedSurface"});
  ASSERT_NE(marker, groups.end());
  QVDbRevolvedSurface* back = add();
  ASSERT_EQ(readDxf(back, groups), QVDB::eOk);
  expectFilled(back);

  // An unknown group between listed ones is passed over.
  std::vector<DxfGroup> extra(groups.begin(), marker + 1);
  // The group goes directly behind the marker, ahead of the first field. A reader that gives up at
  // the first unexpected code would lose all the fields after it.
  extra.push_back({999, "unknown"});
  extra.insert(extra.end(), marker + 1, groups.end());
  QVDbRevolvedSurface* skipped = add();
  ASSERT_EQ(readDxf(skipped, extra), QVDB::eOk);
  expectFilled(skipped);

  // 15 values and then the record's end: refused, the next object's groups
  // are not taken.
  const auto first42 = std::find_if(marker, groups.end(), [](const DxfGroup& g) { return g.code == 42; });
  ASSERT_NE(first42, groups.end());
  // The range ends before the sixteenth value, so the next group the reader meets is the group 0
  // added by readDxf.
  std::vector<DxfGroup> short42(groups.begin(), first42 + 15);
  QVDbRevolvedSurface* cut = add();
  EXPECT_EQ(readDxf(cut, short42), QVDB::eBadDxfSequence);
  // Element (3,3) is the sixteenth and last one read. It would hold 99.0 if the reader had taken
  // the missing value from the following LINE.
  EXPECT_NE(implOf(cut)->transform()(3, 3), 99.0);

  // Without the marker the defaults stay.
  std::vector<DxfGroup> unmarked(groups.begin(), marker);
  QVDbRevolvedSurface* plain = add();
  // The surface's fields are cut off together with their marker. The reader must still succeed,
  // and it must not take the LINE's group 42 for one of its own.
  ASSERT_EQ(readDxf(plain, unmarked), QVDB::eOk);
  EXPECT_EQ(implOf(plain)->revolveEntity(), nullptr);
  EXPECT_FALSE(implOf(plain)->solid());
}

TEST_F(RevolvedSurfaces, ADeepCopyCopiesEveryFieldAndTheProfile) {
  QVDbRevolvedSurface* source = filled();
  QVDbRevolvedSurface* copy = add();
  // The target is already in the drawing with its own identity, and the copy fills in its fields.
  implOf(copy)->deepCopy(implOf(source));
  expectFilled(copy);
  // Equal radii were checked above. Different pointers show that the profile was cloned and that
  // the two surfaces do not share one circle.
  EXPECT_NE(implOf(copy)->revolveEntity(), implOf(source)->revolveEntity());
  QVDbRevolveOptions options;
  options.setTwistAngle(1.0);
  // Changing the copy to 2.0 must leave the first at 1.0. After the assignment the first holds
  // 2.0, and changing the second to 3.0 must leave it there. Together this covers the copy
  // constructor and the assignment.
  QVDbRevolveOptions second(options);
  second.setTwistAngle(2.0);
  EXPECT_EQ(options.twistAngle(), 1.0);
  options = second;
  second.setTwistAngle(3.0);
  EXPECT_EQ(options.twistAngle(), 2.0);
}

// Getters and setters alike throw, even though the implementation holds the fields. Code that
// needs them has to go through the implementation.
TEST_F(RevolvedSurfaces, TheRevolutionsProtocolThrowsWithoutALogLine) {
  QVDbRevolvedSurface* surface = add();
  QVDbRevolveOptions options;
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"createRevolvedSurface",
       [&] { surface->createRevolvedSurface(nullptr, QVGePoint3d(), QVGeVector3d(), 1.0, 0.0, options); }},
      {"isDependent", [&] { surface->isDependent(); }},
      {"getAxisPnt", [&] { surface->getAxisPnt(); }},
      {"getAxisVec", [&] { surface->getAxisVec(); }},
      {"getRevolveAngle", [&] { surface->getRevolveAngle(); }},
      {"getRevolveEntity", [&] { surface->getRevolveEntity(); }},
      {"getRevolveOptions", [&] { surface->getRevolveOptions(options); }},
      {"getStartAngle", [&] { surface->getStartAngle(); }},
      {"setAxisPnt", [&] { surface->setAxisPnt(QVGePoint3d()); }},
      {"setAxisVec", [&] { surface->setAxisVec(QVGeVector3d()); }},
      {"setRevolve", [&] { surface->setRevolve(QVGePoint3d(), QVGeVector3d(), 1.0, options); }},
      {"setRevolveAngle", [&] { surface->setRevolveAngle(1.0); }},
      {"setRevolveOptions", [&] { surface->setRevolveOptions(options); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // Cleared for each call, so a failure points to the operation named in the trace and not to an
    // earlier one.
    qvtest::clearLoggedLines();
    EXPECT_EQ(qvtest::thrownText(c.call), std::string("The method ") + c.operation + " is not implemented.");
    EXPECT_FALSE(qvtest::logged("dev", c.operation));
  }
}

}  // namespace
