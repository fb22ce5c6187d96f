// The paper-space viewport: its defaults, the status-flag accessors (each
// its own bit), the custom scale with its overflow guard, the rectangle as
// extents, frozen layers, the clip entity with the reactor it moves, and
// the operations that are not implemented, in both of their forms.
#include <QV/Base/Image.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbViewport.h>
#include <QV/Ge/GeExtents3d.h>

#include "Entities/DbViewportImpl.h"
#include "QvLogCapture.h"
#include "support/EntityDrawing.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

// Takes a const viewport and still returns a mutable implementation, so the tests can write fields
// whose public setters throw, such as the width, and read fields whose getters throw, such as the
// snap increment.
QVDbViewportImpl* implOf(const QVDbViewport& viewport) { return QVDbViewportImpl::getImpl(&viewport); }

// Copies the ids in the order given and keeps duplicates. The frozen-layer test relies on both,
// since it passes the same layer twice in one call.
QVDbObjectIdArray idsOf(std::initializer_list<QVDbObjectId> ids) {
  QVDbObjectIdArray out;
  for (const QVDbObjectId& id : ids)
    out.push_back(id);
  return out;
}

// Reads a default through the public accessor where one works and through the implementation field
// otherwise. snapIncrement(), circleSides(), gridMajor() and defaultLightingType() throw, so those
// values can only be checked on the fields.
TEST(Viewport, ANewViewportHasTheDefaultsOfTheFormat) {
  QVDbViewport viewport;
  const QVDbViewportImpl* impl = implOf(viewport);
  // 0x60 of this word is the pair of UCS icon bits, 0x20 visible and 0x40 at origin, and 0x8000 is
  // the bit that setAlways() switches. Bit 0x10 is clear, which for the front clip at the eye
  // means on. The accessor checks further down follow from these bits.
  EXPECT_EQ(impl->m_statusFlags, 0x88060);
  EXPECT_EQ(viewport.viewHeight(), -1.0);
  EXPECT_EQ(viewport.lensLength(), 50.0);
  EXPECT_EQ(impl->m_snapIncrement, QVGeVector2d(0.5, 0.5));
  EXPECT_EQ(impl->m_gridIncrement, QVGeVector2d(0.0, 0.0));
  EXPECT_EQ(impl->m_circleSides, 100);
  EXPECT_EQ(impl->m_gridMajor, 5);
  EXPECT_TRUE(impl->m_useDefaultLights);
  EXPECT_EQ(impl->m_defaultLightingType, 1);
  EXPECT_TRUE(impl->m_ucsPerViewport);
  // This field is separate from the status word. isUcsIconAtOrigin() answers from bit 0x40 of
  // m_statusFlags, so it is true on the same new viewport while the field is false. Setting one
  // must not be taken to set the other.
  EXPECT_FALSE(impl->m_ucsIconAtOrigin);
  EXPECT_EQ(impl->m_statusField, -1);
  EXPECT_EQ(impl->m_viewportId, -1);
  EXPECT_EQ(viewport.viewDirection(), QVGeVector3d(0, 0, 1));
  EXPECT_EQ(viewport.width(), 0.0);
  EXPECT_EQ(viewport.height(), 0.0);
  EXPECT_TRUE(viewport.isUcsIconVisible());
  EXPECT_TRUE(viewport.isUcsIconAtOrigin());
  // True because bit 0x10 is clear in 0x88060; this flag is stored inverted.
  EXPECT_TRUE(viewport.isFrontClipAtEyeOn());
  EXPECT_FALSE(viewport.isPerspectiveOn());
  EXPECT_TRUE(viewport.nonRectClipEntityId().isNull());
  EXPECT_EQ(viewport.annotationScale(), nullptr);
}

// --- the status flags

struct FlagCase {
  const char* name;
  // Mask of the single bit that the accessors of this row own in m_statusFlags.
  std::int32_t bit;
  // The getter answers true with the bit set (false: with it clear).
  bool setMeansTrue;
  // Has to depend on the status word alone, because the test writes that word directly and then
  // asks the getter.
  std::function<bool(const QVDbViewport&)> get;
  // Named after the getter's answer, not after the bit: for a row with setMeansTrue false,
  // makeTrue clears the bit and makeFalse sets it.
  std::function<QVDB::ErrorStatus(QVDbViewport&)> makeTrue;
  std::function<QVDB::ErrorStatus(QVDbViewport&)> makeFalse;
};

// Builds a row from bare member names by wrapping each call in a lambda. Calling without arguments
// picks the overload that works; several of these setters also have a bool overload that throws,
// so a plain member pointer would be ambiguous. The macro is undefined right after the table.
#define QV_FLAG(name, bit, setMeansTrue, getter, onSetter, offSetter)                           \
  FlagCase {                                                                                    \
    name, bit, setMeansTrue, [](const QVDbViewport& v) { return v.getter(); },                   \
        [](QVDbViewport& v) { return v.onSetter(); }, [](QVDbViewport& v) { return v.offSetter(); } \
  }

// Each row becomes a test of its own, named by its first column, so names must be unique and hold
// only characters that GoogleTest accepts in a test name. FrontClipAtEye is the one row with
// inverted meaning. For HiddenLines, true means that the lines are removed, hence
// removeHiddenLines as its on setter.
const FlagCase kFlags[] = {
    QV_FLAG("Perspective", 0x1, true, isPerspectiveOn, setPerspectiveOn, setPerspectiveOff),
    QV_FLAG("FrontClip", 0x2, true, isFrontClipOn, setFrontClipOn, setFrontClipOff),
    QV_FLAG("BackClip", 0x4, true, isBackClipOn, setBackClipOn, setBackClipOff),
    QV_FLAG("UcsFollow", 0x8, true, isUcsFollowModeOn, setUcsFollowModeOn, setUcsFollowModeOff),
    QV_FLAG("FrontClipAtEye", 0x10, false, isFrontClipAtEyeOn, setFrontClipAtEyeOn, setFrontClipAtEyeOff),
    QV_FLAG("UcsIconVisible", 0x20, true, isUcsIconVisible, setUcsIconVisible, setUcsIconInvisible),
    QV_FLAG("UcsIconAtOrigin", 0x40, true, isUcsIconAtOrigin, setUcsIconAtOrigin, setUcsIconAtCorner),
    QV_FLAG("FastZoom", 0x80, true, isFastZoomOn, setFastZoomOn, setFastZoomOff),
    QV_FLAG("Snap", 0x100, true, isSnapOn, setSnapOn, setSnapOff),
    QV_FLAG("Grid", 0x200, true, isGridOn, setGridOn, setGridOff),
    QV_FLAG("IsometricSnap", 0x400, true, isSnapIsometric, setSnapIsometric, setSnapStandard),
    QV_FLAG("HiddenLines", 0x800, true, hiddenLinesRemoved, removeHiddenLines, showHiddenLines),
};

#undef QV_FLAG

// Holds no state of its own; it only gives the parameterized test its FlagCase. Each run builds
// its own viewports.
class Flags : public ::testing::TestWithParam<FlagCase> {};

// Compares the whole status word after each call, not just the bit in question, so a setter that
// disturbs a neighbouring bit fails here even when its getter answers correctly.
TEST_P(Flags, EachAccessorReadsAndReplacesItsOwnBitOnly) {
  const FlagCase& c = GetParam();
  // Starting from 0 shows up a setter that sets too much, starting from ~0 one that clears too
  // much, and 0x88060 is the word of a new viewport, with a mix of both.
  for (const std::int32_t start : {0, ~0, 0x88060}) {
    SCOPED_TRACE(start);
    QVDbViewport viewport;
    implOf(viewport)->m_statusFlags = start;
    EXPECT_EQ(c.makeTrue(viewport), QVDB::eOk);
    EXPECT_TRUE(c.get(viewport));
    // For FrontClipAtEye starting at 0x88060, true means the bit is clear, so the word stays
    // 0x88060. For Snap starting at 0 it becomes 0x100.
    const std::int32_t whenTrue = c.setMeansTrue ? (start | c.bit) : (start & ~c.bit);
    EXPECT_EQ(implOf(viewport)->m_statusFlags, whenTrue);
    EXPECT_EQ(c.makeFalse(viewport), QVDB::eOk);
    EXPECT_FALSE(c.get(viewport));
    // Worked out from start although the viewport already went through makeTrue. That holds
    // because only the row's own bit may differ between the two. FrontClipAtEye from 0x88060 ends
    // at 0x88070, Snap from 0 goes back to 0.
    const std::int32_t whenFalse = c.setMeansTrue ? (start & ~c.bit) : (start | c.bit);
    EXPECT_EQ(implOf(viewport)->m_statusFlags, whenFalse);
  }
}

// The name generator replaces the default numeric suffix, so a failing row shows up by its flag,
// as in Bits/Flags with the ending Snap.
INSTANTIATE_TEST_SUITE_P(Bits, Flags, ::testing::ValuesIn(kFlags),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// The matching getters isLocked() and isNonRectClipOn() throw, so the result is read from the
// status word instead.
TEST(Viewport, SettersWithoutGettersReplaceTheirBits) {
  QVDbViewport viewport;
  QVDbViewportImpl* impl = implOf(viewport);
  // Clears the defaults first, so that the sums below consist only of what these calls set.
  impl->m_statusFlags = 0;
  viewport.setLocked();
  viewport.setNonRectClipOn();
  viewport.setOff();
  // Three calls, three bits, 0x34000 together. setOff() adds a bit rather than removing one: a
  // viewport that is off has its bit set, and setOn() clears it. 0x10000 is the clip bit that the
  // clip entity tests look at.
  EXPECT_EQ(impl->m_statusFlags, 0x4000 | 0x10000 | 0x20000);
  // setUnlcoked() is the member that clears the lock bit. setUnlocked() is a different member, and
  // it throws.
  viewport.setUnlcoked();
  viewport.setNonRectClipOff();
  viewport.setOn();
  EXPECT_EQ(impl->m_statusFlags, 0);
  // Reached through the implementation only. The same bit is part of the default word 0x88060.
  impl->setAlways(true);
  EXPECT_EQ(impl->m_statusFlags, 0x8000);
}

// --- values

struct ScaleCase {
  double height;
  double viewHeight;
  double scale;
};

// Ordinary rows divide with their signs: 10 / 40 is 0.25 and 10 / -40 is -0.25. A zero view height
// gives 1e300 with the sign of the height, not infinity, and 0 / 0 gives 0, not NaN. So the scale
// stays a finite number that callers can go on calculating with.
const ScaleCase kScales[] = {
    {10.0, 40.0, 0.25},   {10.0, 0.0, 1e300},  {-10.0, 0.0, -1e300}, {0.0, 40.0, 0.0},
    {0.0, 0.0, 0.0},      {-10.0, -40.0, 0.25}, {10.0, -40.0, -0.25},
    // Exponents 997 apart: the quotient would overflow.
    {1e300, 1e0, 1e300}, {1e300, -1e0, -1e300}, {-1e300, -1e0, 1e300},
    // Closer exponents divide.
    {1e200, 1e0, 1e200},
};

TEST(Viewport, TheCustomScaleIsTheHeightOverTheViewHeightGuardedAgainstOverflow) {
  for (const ScaleCase& c : kScales) {
    SCOPED_TRACE(std::to_string(c.height) + " / " + std::to_string(c.viewHeight));
    QVDbViewport viewport;
    // Written to the field because setHeight() throws; the view height has a working setter.
    implOf(viewport)->m_paperHeight = c.height;
    viewport.setViewHeight(c.viewHeight);
    // Exact comparison is fine here: 0.25 has an exact binary form, and dividing by 1 changes
    // nothing.
    EXPECT_EQ(viewport.customScale(), c.scale);
  }
}

struct ExtentsCase {
  QVGePoint3d center;
  double width;
  double height;
  QVGePoint3d low;
  QVGePoint3d high;
};

// Half the size is laid off on both sides of the center, and the corners are then put in order. In
// the first row width -4 at x = 5 gives 3 to 7, height 2 at y = 5 gives 4 to 6, and z stays at 2.
// A size of zero still succeeds, with both corners on the center.
const ExtentsCase kExtents[] = {
    {{5, 5, 2}, -4, 2, {3, 4, 2}, {7, 6, 2}},
    {{0, 0, 0}, 10, -6, {-5, -3, 0}, {5, 3, 0}},
    {{1, 1, -1}, 0, 0, {1, 1, -1}, {1, 1, -1}},
};

TEST(Viewport, ItsExtentsAreItsRectangleWhateverTheSignsOfItsSize) {
  for (const ExtentsCase& c : kExtents) {
    QVDbViewport viewport;
    // The center and both sizes go straight to the fields, since setCenterPoint(), setWidth() and
    // setHeight() throw.
    implOf(viewport)->m_centerPoint = c.center;
    implOf(viewport)->m_width = c.width;
    implOf(viewport)->m_paperHeight = c.height;
    QVGeExtents3d box;
    EXPECT_EQ(viewport.getGeomExtents(box), QVDB::eOk);
    EXPECT_EQ(box.minPoint(), c.low);
    EXPECT_EQ(box.maxPoint(), c.high);
  }
  // A NaN width cannot form a box, and the call reports that by its status instead of returning
  // eOk with unusable corners.
  QVDbViewport broken;
  implOf(broken)->m_width = std::numeric_limits<double>::quiet_NaN();
  QVGeExtents3d box;
  EXPECT_EQ(broken.getGeomExtents(box), QVDB::eNullExtents);
}

TEST(Viewport, ASnapIncrementBelowTheLeastIsRefused) {
  QVDbViewport viewport;
  // One component that is too small is enough to refuse the pair, whichever of the two it is. -1
  // is refused as well, so the check looks at the signed value, not its magnitude.
  for (const QVGeVector2d& bad : {QVGeVector2d(0, 1), QVGeVector2d(1, 1e-14), QVGeVector2d(-1, 1)}) {
    EXPECT_EQ(viewport.setSnapIncrement(bad), QVDB::eInvalidInput);
    // A refused pair must not be stored in part. The same viewport serves all three attempts, so
    // the default has to survive each of them.
    EXPECT_EQ(implOf(viewport)->m_snapIncrement, QVGeVector2d(0.5, 0.5));
  }
  // 1e-13 is still accepted while 1e-14 above was not, which pins the limit between the two.
  EXPECT_EQ(viewport.setSnapIncrement(QVGeVector2d(1e-13, 2)), QVDB::eOk);
  EXPECT_EQ(implOf(viewport)->m_snapIncrement, QVGeVector2d(1e-13, 2));
}

TEST(Viewport, SettersStoreTheirValues) {
  QVDbViewport viewport;
  viewport.setLensLength(35);
  viewport.setTwistAngle(0.5);
  viewport.setFrontClipDistance(1);
  viewport.setBackClipDistance(-2);
  viewport.setSnapAngle(0.25);
  viewport.setViewCenter(QVGePoint2d(3, 4));
  viewport.setViewTarget(QVGePoint3d(1, 2, 3));
  viewport.setViewDirection(QVGeVector3d(1, 1, 1));
  viewport.setSnapBasePoint(QVGePoint2d(7, 8));
  viewport.setGridIncrement(QVGeVector2d(2, 3));
  // Chosen to show the width of the stored field: 0xFFFF is 65535, which does not fit a signed
  // 16-bit value and reads back as -1 below.
  viewport.setCircleSides(0xFFFF);
  viewport.setSnapIsoPair(2);
  viewport.setUcsPerViewport(false);
  const QVDbViewportImpl* impl = implOf(viewport);
  EXPECT_EQ(viewport.lensLength(), 35.0);
  EXPECT_EQ(viewport.twistAngle(), 0.5);
  EXPECT_EQ(viewport.frontClipDistance(), 1.0);
  EXPECT_EQ(viewport.backClipDistance(), -2.0);
  EXPECT_EQ(viewport.snapAngle(), 0.25);
  EXPECT_EQ(viewport.viewCenter(), QVGePoint2d(3, 4));
  EXPECT_EQ(viewport.viewTarget(), QVGePoint3d(1, 2, 3));
  // The direction comes back as given and is not scaled to unit length.
  EXPECT_EQ(viewport.viewDirection(), QVGeVector3d(1, 1, 1));
  // snapBasePoint(), like circleSides() and snapIsoPair(), throws, so these three are checked on
  // the fields.
  EXPECT_EQ(impl->m_snapBase, QVGePoint2d(7, 8));
  EXPECT_EQ(viewport.gridIncrement(), QVGeVector2d(2, 3));
  EXPECT_EQ(impl->m_circleSides, -1);
  EXPECT_EQ(impl->m_snapIsoPair, 2);
  EXPECT_FALSE(impl->m_ucsPerViewport);
}

// --- frozen layers

class ViewportInDrawing : public ::testing::Test {
 protected:
  // Puts a new viewport into paper space and returns the raw pointer, which the tests use but do
  // not delete. EXPECT is used because the fatal ASSERT macros only compile in functions returning
  // void, so the pointer comes back even when adding failed.
  QVDbViewport* add() {
    auto* viewport = new QVDbViewport;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, viewport, drawing.paperSpace), QVDB::eOk);
    return viewport;
  }
  // Works like add(). The end points decide the kind of clip outline: a line along x or y has a
  // flat box, while any other line in the plane has both a width and a height.
  QVDbLine* addLine(const QVGePoint3d& start, const QVGePoint3d& end) {
    auto* line = new QVDbLine(start, end);
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, line, drawing.paperSpace), QVDB::eOk);
    return line;
  }
  // GoogleTest builds a new fixture for every test, so no layers, reactors or entities carry over
  // from one test to the next.
  qvtest::EntityDrawing drawing;
};

TEST_F(ViewportInDrawing, FreezingAddsEachLayerOnceAndTheListAnswersForIt) {
  QVDbViewport* viewport = add();
  const QVDbObjectId a = drawing.addLayer(L"A");
  const QVDbObjectId b = drawing.addLayer(L"B");
  const QVDbObjectId c = drawing.addLayer(L"C");
  // Goes to the implementation because the public freezeLayersInViewport() throws.
  // isLayerFrozenInViewport() does work and reads what is stored here.
  implOf(*viewport)->freezeLayersInViewport(idsOf({b}));
  // b is already in the list and a appears twice, so only one a is appended. The list ends as b,
  // a: the order of first freezing, not that of the last call.
  implOf(*viewport)->freezeLayersInViewport(idsOf({a, b, a}));
  const QVDbObjectIdArray& frozen = implOf(*viewport)->m_frozenLayers;
  // ASSERT stops the test here, so the two index accesses below cannot run past the end of a
  // shorter list.
  ASSERT_EQ(frozen.size(), 2u);
  EXPECT_EQ(frozen[0], b);
  EXPECT_EQ(frozen[1], a);
  EXPECT_TRUE(viewport->isLayerFrozenInViewport(a));
  EXPECT_TRUE(viewport->isLayerFrozenInViewport(b));
  EXPECT_FALSE(viewport->isLayerFrozenInViewport(c));
}

// --- the clip entity

TEST_F(ViewportInDrawing, AClipEntityCarriesTheViewportAsReactorAndSwitchesClippingOn) {
  QVDbViewport* viewport = add();
  // Flat outlines are taken as they are.
  QVDbLine* first = addLine(QVGePoint3d(0, 0, 0), QVGePoint3d(4, 0, 0));
  // The first line has no height and this one no width. Either way the outline is flat, so setting
  // it skips the fitting, which would throw.
  QVDbLine* second = addLine(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 3, 0));
  EXPECT_EQ(viewport->setNonRectClipEntityId(first->objectId()), QVDB::eOk);
  EXPECT_EQ(viewport->nonRectClipEntityId(), first->objectId());
  EXPECT_TRUE(first->hasPersistentReactor(viewport->objectId()));
  EXPECT_NE(implOf(*viewport)->m_statusFlags & 0x10000, 0);

  // The same id again changes nothing.
  implOf(*viewport)->setNonRectClip(false);
  // The clip bit was cleared by hand just before. Had the call done its work again, the bit would
  // be back on; that it stays off shows that an unchanged id returns early, still with eOk.
  EXPECT_EQ(viewport->setNonRectClipEntityId(first->objectId()), QVDB::eOk);
  EXPECT_EQ(implOf(*viewport)->m_statusFlags & 0x10000, 0);
  // Puts back the bit that was cleared for the check above, so that the following steps start with
  // clipping on.
  implOf(*viewport)->setNonRectClip(true);

  // The old entity is asked to drop the reactor, which objects do not do
  // yet; the new one gets it once.
  EXPECT_EQ(viewport->setNonRectClipEntityId(second->objectId()), QVDB::eOk);
  EXPECT_EQ(viewport->nonRectClipEntityId(), second->objectId());
  EXPECT_TRUE(second->hasPersistentReactor(viewport->objectId()));
  EXPECT_EQ(second->reactors().size(), 1u);

  // A null id is the way to remove the clip: it is accepted with eOk, empties the stored id and
  // switches clipping off together with it.
  EXPECT_EQ(viewport->setNonRectClipEntityId(QVDbObjectId()), QVDB::eOk);
  EXPECT_TRUE(viewport->nonRectClipEntityId().isNull());
  EXPECT_EQ(implOf(*viewport)->m_statusFlags & 0x10000, 0);
}

// The fitting runs before the stored id or a reactor is touched. If that order were turned round,
// the exception would leave the viewport pointing at an entity that it does not fit.
TEST_F(ViewportInDrawing, AClipThatCannotBeFittedLeavesBothEntitiesAndTheViewportAsTheyWere) {
  QVDbViewport* viewport = add();
  QVDbLine* flat = addLine(QVGePoint3d(0, 0, 0), QVGePoint3d(4, 0, 0));
  QVDbLine* slanted = addLine(QVGePoint3d(0, 0, 0), QVGePoint3d(4, 2, 0));
  ASSERT_EQ(viewport->setNonRectClipEntityId(flat->objectId()), QVDB::eOk);
  // The box of the slanted line is 4 by 2, so it needs fitting. The viewport is new, with size 0
  // and view height -1, and ends in the same call as the row of kFits without a view height, not
  // in that of the row without a size.
  EXPECT_EQ(qvtest::thrownText([&] { viewport->setNonRectClipEntityId(slanted->objectId()); }),
            "The method setCenterPoint() is not implemented.");
  EXPECT_EQ(viewport->nonRectClipEntityId(), flat->objectId());
  EXPECT_TRUE(flat->hasPersistentReactor(viewport->objectId()));
  EXPECT_FALSE(slanted->hasPersistentReactor(viewport->objectId()));
}

// One viewport state and the message that applyClipBoundary() ends with. The message shows which
// branch was taken, since the branches differ in what they throw.
struct FitCase {
  const char* what;
  bool perspective;
  // Exactly one side being zero is an error of the clip itself. With both sides zero and a view
  // height of 1 the code goes on to setHeight() instead, so the two cases must be told apart.
  double width;
  double height;
  double viewHeight;
  const char* thrown;
};

// A 4 by 2 outline against viewports of these sizes.
const FitCase kFits[] = {
    {"perspective", true, 1, 1, 1, "The method setCenterPoint() is not implemented."},
    {"the same size", false, 4, 2, 1, "The method setCenterPoint() is not implemented."},
    {"no view height", false, 1, 1, 0, "The method setCenterPoint() is not implemented."},
    {"another size", false, 1, 1, 1, "The method setCenterPoint() is not implemented."},
    {"no width", false, 0, 1, 1, "Invalid width or height of clip."},
    {"no height", false, 1, 0, 1, "Invalid width or height of clip."},
    {"no size at all", false, 0, 0, 1, "The method setHeight() is not implemented."},
};

TEST_F(ViewportInDrawing, FittingAnOutlineThatIsNotFlatIsNotImplemented) {
  // From (1, 1) to (5, 3) the box is 4 wide and 2 high, which is what the row for the same size
  // matches.
  QVDbLine* outline = addLine(QVGePoint3d(1, 1, 0), QVGePoint3d(5, 3, 0));
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.what);
    // A new viewport for each row, so that a call that throws partway cannot influence the next
    // one.
    QVDbViewport* viewport = add();
    implOf(*viewport)->setPerspective(c.perspective);
    implOf(*viewport)->m_width = c.width;
    implOf(*viewport)->m_paperHeight = c.height;
    viewport->setViewHeight(c.viewHeight);
    EXPECT_EQ(qvtest::thrownText([&] { viewport->applyClipBoundary(outline); }), c.thrown);
  }
  // An entity without extents gives its status; outside a database nothing
  // is fitted.
  QVDbViewport* viewport = add();
  // The status is returned, not thrown, and comes before any of the fitting that the rows above
  // run into.
  EXPECT_EQ(viewport->applyClipBoundary(drawing.addEntity()), QVDB::eInvalidExtents);
  QVDbViewport loose;
  // The same outline that makes viewports in the drawing throw gives eOk here, because this
  // viewport was not added to a database.
  EXPECT_EQ(loose.applyClipBoundary(outline), QVDB::eOk);
}

// --- not implemented

using Call = std::function<void(QVDbViewport&)>;

// The bool overloads in this list stand beside working forms without arguments: setGridOn() sets
// its bit, setGridOn(true) throws. A change to one form must leave the other as it is.
TEST(Viewport, TheOperationsThatAreNotImplementedLogAndThrowNamingThemselves) {
  QVDbObjectIdArray ids;
  QVDB::String text;
  QVDB::OrthographicView view = QVDB::kTopView;
  QVDB::BinaryData bytes;
  // A vector of pairs and not a map, because setUcs stands here three times, once for each
  // overload. The name is both the expected text and the expected log entry, so it must match the
  // member exactly.
  const std::vector<std::pair<const char*, Call>> calls = {
      {"ambientLightColor", [](QVDbViewport& v) { v.ambientLightColor(); }},
      {"brightness", [](QVDbViewport& v) { v.brightness(); }},
      {"contrast", [](QVDbViewport& v) { v.contrast(); }},
      {"defaultLightingType", [](QVDbViewport& v) { v.defaultLightingType(); }},
      {"elevation", [](QVDbViewport& v) { v.elevation(); }},
      {"freezeLayersInViewport", [&](QVDbViewport& v) { v.freezeLayersInViewport(ids); }},
      {"getFrozenLayerList", [&](QVDbViewport& v) { v.getFrozenLayerList(ids); }},
      {"getModelView", [](QVDbViewport& v) { v.getModelView(); }},
      {"getPreviewImage", [](QVDbViewport& v) { v.getPreviewImage(); }},
      {"getThumbnail", [&](QVDbViewport& v) { v.getThumbnail(bytes); }},
      {"gridMajor", [](QVDbViewport& v) { v.gridMajor(); }},
      {"isDefaultLightingOn", [](QVDbViewport& v) { v.isDefaultLightingOn(); }},
      {"isGridAdaptive", [](QVDbViewport& v) { v.isGridAdaptive(); }},
      {"isGridBoundToLimits", [](QVDbViewport& v) { v.isGridBoundToLimits(); }},
      {"isGridFollow", [](QVDbViewport& v) { v.isGridFollow(); }},
      {"isGridSubdivisionRestricted", [](QVDbViewport& v) { v.isGridSubdivisionRestricted(); }},
      {"isLocked", [](QVDbViewport& v) { v.isLocked(); }},
      {"isNonRectClipOn", [](QVDbViewport& v) { v.isNonRectClipOn(); }},
      {"isTransparent", [](QVDbViewport& v) { v.isTransparent(); }},
      {"isUcsOrthographic", [&](QVDbViewport& v) { v.isUcsOrthographic(view); }},
      {"isUcsSavedWithViewport", [](QVDbViewport& v) { v.isUcsSavedWithViewport(); }},
      {"isViewOrthographic", [&](QVDbViewport& v) { v.isViewOrthographic(view); }},
      {"plotAsRaster", [](QVDbViewport& v) { v.plotAsRaster(); }},
      {"plotStyleSheet", [&](QVDbViewport& v) { v.plotStyleSheet(text); }},
      {"plotWireframe", [](QVDbViewport& v) { v.plotWireframe(); }},
      {"previousBackground", [](QVDbViewport& v) { v.previousBackground(0); }},
      {"previousBackgroundForcedSwitch", [](QVDbViewport& v) { v.previousBackgroundForcedSwitch(); }},
      {"removeHiddenLines", [](QVDbViewport& v) { v.removeHiddenLines(true); }},
      {"removeLabelBlock", [](QVDbViewport& v) { v.removeLabelBlock(); }},
      {"removeModelView", [](QVDbViewport& v) { v.removeModelView(); }},
      {"removeSheetView", [](QVDbViewport& v) { v.removeSheetView(); }},
      {"setAmbientLightColor", [](QVDbViewport& v) { v.setAmbientLightColor(QVCmColor()); }},
      {"setAnnotationScale", [](QVDbViewport& v) { v.setAnnotationScale(nullptr); }},
      {"setBackClipOn", [](QVDbViewport& v) { v.setBackClipOn(true); }},
      {"setDefaultLightingOn", [](QVDbViewport& v) { v.setDefaultLightingOn(true); }},
      {"setDefaultLightingType", [](QVDbViewport& v) { v.setDefaultLightingType(1); }},
      {"setElevation", [](QVDbViewport& v) { v.setElevation(1); }},
      {"setFrontClipAtEyeOn", [](QVDbViewport& v) { v.setFrontClipAtEyeOn(true); }},
      {"setFrontClipOn", [](QVDbViewport& v) { v.setFrontClipOn(true); }},
      {"setGridAdaptive", [](QVDbViewport& v) { v.setGridAdaptive(true); }},
      {"setGridBoundToLimits", [](QVDbViewport& v) { v.setGridBoundToLimits(true); }},
      {"setGridFollow", [](QVDbViewport& v) { v.setGridFollow(true); }},
      {"setGridOn", [](QVDbViewport& v) { v.setGridOn(true); }},
      {"setLocked", [](QVDbViewport& v) { v.setLocked(true); }},
      {"setModelView", [](QVDbViewport& v) { v.setModelView(QVDbObjectId()); }},
      {"setNonRectClipOn", [](QVDbViewport& v) { v.setNonRectClipOn(true); }},
      {"setPerspectiveOff", [](QVDbViewport& v) { v.setPerspectiveOff(true); }},
      {"setPreviousBackground", [](QVDbViewport& v) { v.setPreviousBackground(QVDbObjectId(), 0, false); }},
      {"setShadePlot", [](QVDbViewport& v) { v.setShadePlot(0, QVDbObjectId()); }},
      {"setSnapIsometric", [](QVDbViewport& v) { v.setSnapIsometric(true); }},
      {"setSnapOn", [](QVDbViewport& v) { v.setSnapOn(true); }},
      {"setStandardScale", [](QVDbViewport& v) { v.setStandardScale(0); }},
      {"setThumbnail", [&](QVDbViewport& v) { v.setThumbnail(bytes); }},
      {"setTransparent", [](QVDbViewport& v) { v.setTransparent(); }},
      {"setUcs", [](QVDbViewport& v) { v.setUcs(QVGePoint3d(), QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0)); }},
      {"setUcs", [](QVDbViewport& v) { v.setUcs(QVDB::kTopView); }},
      {"setUcs", [](QVDbViewport& v) { v.setUcs(QVDbObjectId()); }},
      {"setUcsFollowModeOn", [](QVDbViewport& v) { v.setUcsFollowModeOn(true); }},
      {"setUcsIconAtOrigin", [](QVDbViewport& v) { v.setUcsIconAtOrigin(true); }},
      {"setUcsIconVisible", [](QVDbViewport& v) { v.setUcsIconVisible(true); }},
      {"setUnlocked", [](QVDbViewport& v) { v.setUnlocked(); }},
      {"setViewDirection", [](QVDbViewport& v) { v.setViewDirection(QVDB::kTopView); }},
      {"shadePlot", [](QVDbViewport& v) { v.shadePlot(); }},
      {"standardScale", [](QVDbViewport& v) { v.standardScale(); }},
      {"syncModelView", [](QVDbViewport& v) { v.syncModelView(); }},
      {"thawAllLayersInViewport", [](QVDbViewport& v) { v.thawAllLayersInViewport(); }},
      {"thawLayersInViewport", [&](QVDbViewport& v) { v.thawLayersInViewport(ids); }},
      {"updateDisplay", [](QVDbViewport& v) { v.updateDisplay(); }},
  };
  QVDbViewport viewport;
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    // Cleared before each call. Otherwise an entry left by an earlier row, for example by another
    // setUcs overload, could satisfy the check for this one.
    qvtest::clearLoggedLines();
    // A lambda cannot capture a structured binding by default in C++17, so call is bound again as
    // a reference in the capture list.
    EXPECT_EQ(qvtest::thrownText([&, &call = call] { call(viewport); }), qvtest::notImplementedText(name));
    EXPECT_TRUE(qvtest::logged("dev", name));
  }
  // All the calls ran on one viewport, setters such as setLocked(true) and setGridOn(true) among
  // them. The unchanged default word shows that they threw before touching a flag.
  EXPECT_EQ(implOf(viewport)->m_statusFlags, 0x88060);
}

TEST(Viewport, OthersThrowWithoutLogging) {
  // Arguments for the calls that need an lvalue to bind to. They stay at their defaults, and no
  // result is read from them.
  QVDbObjectId id;
  QVDB::String text;
  QVGePoint3d origin;
  QVGeVector3d x;
  QVGeVector3d y;
  const std::vector<std::pair<const char*, Call>> calls = {
      {"background", [](QVDbViewport& v) { v.background(); }},
      {"circleSides", [](QVDbViewport& v) { v.circleSides(); }},
      {"effectivePlotStyleSheet", [&](QVDbViewport& v) { v.effectivePlotStyleSheet(text); }},
      {"getLabelBlock", [](QVDbViewport& v) { v.getLabelBlock(); }},
      {"getSheetView", [](QVDbViewport& v) { v.getSheetView(); }},
      {"getUcs", [&](QVDbViewport& v) { v.getUcs(origin, x, y); }},
      {"number", [](QVDbViewport& v) { v.number(); }},
      {"setBackground", [](QVDbViewport& v) { v.setBackground(QVDbObjectId()); }},
      {"setBrightness", [](QVDbViewport& v) { v.setBrightness(1); }},
      {"setCenterPoint", [](QVDbViewport& v) { v.setCenterPoint(QVGePoint3d()); }},
      {"setContrast", [](QVDbViewport& v) { v.setContrast(1); }},
      {"setCustomScale", [](QVDbViewport& v) { v.setCustomScale(1); }},
      {"setGridMajor", [](QVDbViewport& v) { v.setGridMajor(1); }},
      {"setGridSubdivisionRestricted", [](QVDbViewport& v) { v.setGridSubdivisionRestricted(true); }},
      {"setHeight", [](QVDbViewport& v) { v.setHeight(1); }},
      {"setIsOn", [](QVDbViewport& v) { v.setIsOn(true); }},
      {"setLabelBlock", [](QVDbViewport& v) { v.setLabelBlock(QVDbObjectId()); }},
      {"setWidth", [](QVDbViewport& v) { v.setWidth(1); }},
      {"setSheetView", [](QVDbViewport& v) { v.setSheetView(QVDbObjectId()); }},
      {"setSun", [&](QVDbViewport& v) { v.setSun(id, nullptr); }},
      {"setVisualStyle", [](QVDbViewport& v) { v.setVisualStyle(QVDbObjectId()); }},
      {"shadePlotId", [](QVDbViewport& v) { v.shadePlotId(); }},
      {"snapBasePoint", [](QVDbViewport& v) { v.snapBasePoint(); }},
      {"snapIncrement", [](QVDbViewport& v) { v.snapIncrement(); }},
      {"snapIsoPair", [](QVDbViewport& v) { v.snapIsoPair(); }},
      {"sunId", [](QVDbViewport& v) { v.sunId(); }},
      {"ucsName", [](QVDbViewport& v) { v.ucsName(); }},
  };
  QVDbViewport viewport;
  // Cleared once, not for each row, because the check at the end wants the log to be empty after
  // the whole run.
  qvtest::clearLoggedLines();
  for (const auto& [name, call] : calls)
    EXPECT_EQ(qvtest::thrownText([&, &call = call] { call(viewport); }),
              "The method " + std::string(name) + "() is not implemented.");
  // Kept out of the list because its message names the parameter too, so it cannot be built from
  // the member name the way the others are. The form with two arguments reports plain setSun().
  EXPECT_EQ(qvtest::thrownText([&] { viewport.setSun(id, nullptr, true); }),
            "The method setSun(eraseOldSun) is not implemented.");
  // Covers the calls of the whole loop and the one above at once; a single entry under "dev" from
  // any of them fails it.
  EXPECT_TRUE(qvtest::loggedLines("dev").empty());
}

}  // namespace
