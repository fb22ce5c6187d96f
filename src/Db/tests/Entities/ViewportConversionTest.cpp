// After a load a viewport takes in what older files keep outside its
// record: the R12 "MVIEW" group of its "ACAD" extended data (R13 and R14)
// and the sections of its round-trip xrecord, each removed once taken; a
// group or section cut short keeps what it gave and loses the rest.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbViewport.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ResBuf.h>

#include "Entities/DbViewportImpl.h"
#include "QvLogCapture.h"
#include "support/EntityDrawing.h"
#include "support/Thrown.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::ChainBuilder;
using Lines = std::vector<std::string>;

// Gives a writable implementation even for a const viewport; the tests use it to read and to
// preset fields directly.
QVDbViewportImpl* implOf(const QVDbViewport* viewport) { return QVDbViewportImpl::getImpl(viewport); }

constexpr auto kDwg = static_cast<QVDB::SaveFileType>(0);
// The tests of the "MVIEW" group load with this version; those of the round-trip sections use the
// newer one, which is the default of convert.
constexpr auto kR14 = static_cast<QVDB::AcDbDwgVersion>(21);
constexpr auto kR2018 = static_cast<QVDB::AcDbDwgVersion>(33);

class ViewportConversion : public ::testing::Test {
 protected:
  // The captured log is shared between tests, so a message checked for in one must not come from
  // another.
  void SetUp() override { qvtest::clearLoggedLines(); }

  // The viewport is added to the drawing's paper space and so has an object id, which the tests of
  // ownership need. The check is an EXPECT because a gtest ASSERT cannot be used in a function
  // that returns a value.
  QVDbViewport* add() {
    auto* viewport = new QVDbViewport;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, viewport, drawing.paperSpace), QVDB::eOk);
    return viewport;
  }

  void convert(QVDbViewport* viewport, QVDB::AcDbDwgVersion version = kR2018) {
    implOf(viewport)->convertOnLoad(viewport, kDwg, version);
  }

  // The "MVIEW" group of a viewport: target (1,2,3), direction (0,0,2),
  // twist 0.5, view height `height`, centre (4,5), lens 35, clips 1 and -1,
  // the view mode, 250 circle sides, fast zoom, UCS icon 3, snap and grid
  // on, isometric snap with pair 2, snap angle 0.25, base (6,7), spacing
  // `snap`, grid (8,9), hidden lines; then the frozen layers and, unless
  // cut short, the two closing braces.
  static void mview(ChainBuilder& b, double height, QVGePoint3d snap, short viewMode, const std::vector<std::wstring>& layers,
                    bool closed = true) {
    // The items carry no names and many share a code, so their order alone tells what each one is;
    // changing it here changes which field a value lands in.
    b.text(1000, L"MVIEW").text(1002, L"{").int16(1070, 16);
    b.point(1010, QVGePoint3d(1, 2, 3)).point(1010, QVGePoint3d(0, 0, 2));
    b.real(1040, 0.5).real(1040, height).real(1040, 4).real(1040, 5).real(1040, 35).real(1040, 1).real(1040, -1);
    b.int16(1070, viewMode).int16(1070, 250).int16(1070, 1).int16(1070, 3).int16(1070, 1).int16(1070, 1);
    b.int16(1070, 1).int16(1070, 2);
    // The x and y of snap are the two spacings; its z is not used.
    b.real(1040, 0.25).real(1040, 6).real(1040, 7).real(1040, snap.x).real(1040, snap.y).real(1040, 8).real(1040, 9);
    b.int16(1070, 1).text(1002, L"{");
    for (const std::wstring& name : layers)
      b.text(1003, QVDB::String(name.c_str()));
    // Without the braces nothing marks the end of the layer list, so the group counts as cut
    // short.
    if (closed)
      b.text(1002, L"}").text(1002, L"}");
  }

  // A failing ASSERT in a helper ends just the helper and not the test that called it, so the test
  // would go on without the data.
  void setAcad(QVDbViewport* viewport, ChainBuilder& b) { ASSERT_EQ(viewport->setXData(b.chain()), QVDB::eOk); }

  // The chain is turned into text before it is released, so the result does not depend on it. A
  // viewport without such data gives no lines, not even the 1001 item that names the application.
  Lines acadOf(QVDbViewport* viewport) {
    resbuf* chain = viewport->xData(L"ACAD");
    const Lines lines = qvtest::describeChain(chain);
    relRb(chain);
    return lines;
  }

  // Stores the chain in an xrecord under the name the conversion looks for, and returns the
  // xrecord so that a test can follow its id.
  QVDbXrecord* setRoundTrip(QVDbViewport* viewport, ChainBuilder& b) {
    QVDbXrecord* xrecord =
        viewport->createXrecord(QVDB::String(L"ACAD_XREC_ROUNDTRIP"), static_cast<QVDB::DuplicateRecordCloning>(1));
    EXPECT_NE(xrecord, nullptr);
    xrecord->setFromRbChain(*b.chain());
    return xrecord;
  }

  // What the round-trip xrecord still holds; "(none)" without one.
  Lines roundTripOf(QVDbViewport* viewport) {
    // The cast gives null when there is no dictionary to open, which leads to "(none)" below just
    // as a missing entry does. An xrecord that exists but is empty would give no lines instead.
    auto* dictionary = dynamic_cast<QVDbDictionary*>(viewport->extensionDictionary().openObject());
    QVDbObject* entry = nullptr;
    if (dictionary == nullptr || dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", entry, QVDB::kForRead) != QVDB::eOk)
      return Lines{"(none)"};
    resbuf* chain = nullptr;
    dynamic_cast<QVDbXrecord*>(entry)->rbChain(&chain);
    const Lines lines = qvtest::describeChain(chain);
    // The chain that rbChain hands out belongs to the caller and is released here.
    relRb(chain);
    return lines;
  }

  qvtest::EntityDrawing drawing;
};

// --- the "MVIEW" group

TEST_F(ViewportConversion, TheMviewGroupGoesIntoTheViewportAndTheOtherAcadItemsStayInOrder) {
  const QVDbObjectId walls = drawing.addLayer(L"Walls");
  const QVDbObjectId doors = drawing.addLayer(L"Doors");
  QVDbViewport* viewport = add();
  ChainBuilder b;
  // Items stand on both sides of the group, so that its removal is seen to close the gap without
  // touching or reordering them.
  b.app(L"ACAD").text(1000, L"before").int16(1070, 42);
  // The four bits switch on perspective, front clip, back clip and UCS follow. The bit 0x10 works
  // the other way round: left out here, it gives front clip at eye on, and the test that sets it
  // finds that off.
  mview(b, 20, QVGePoint3d(0.5, 2, 0), 0x1 | 0x2 | 0x4 | 0x8, {L"Walls", L"Doors", L"Walls", L"Missing"});
  b.text(1000, L"after").real(1040, 2.5);
  setAcad(viewport, b);
  convert(viewport, kR14);

  EXPECT_EQ(acadOf(viewport), (Lines{"1001 ACAD", "1000 before", "1070 42", "1000 after", "1040 2.5"}));
  EXPECT_EQ(viewport->viewTarget(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(viewport->viewDirection(), QVGeVector3d(0, 0, 2));
  EXPECT_EQ(viewport->twistAngle(), 0.5);
  EXPECT_EQ(viewport->viewHeight(), 20.0);
  EXPECT_EQ(viewport->viewCenter(), QVGePoint2d(4, 5));
  EXPECT_EQ(viewport->lensLength(), 35.0);
  EXPECT_EQ(viewport->frontClipDistance(), 1.0);
  EXPECT_EQ(viewport->backClipDistance(), -1.0);
  EXPECT_TRUE(viewport->isPerspectiveOn());
  EXPECT_TRUE(viewport->isFrontClipOn());
  EXPECT_TRUE(viewport->isBackClipOn());
  EXPECT_TRUE(viewport->isUcsFollowModeOn());
  EXPECT_TRUE(viewport->isFrontClipAtEyeOn());
  const QVDbViewportImpl* impl = implOf(viewport);
  EXPECT_EQ(impl->m_circleSides, 250);
  EXPECT_TRUE(viewport->isFastZoomOn());
  // The single icon value 3 answers both questions: the icon is visible and it stands at the
  // origin.
  EXPECT_TRUE(viewport->isUcsIconVisible());
  EXPECT_TRUE(viewport->isUcsIconAtOrigin());
  EXPECT_TRUE(viewport->isSnapOn());
  EXPECT_TRUE(viewport->isGridOn());
  EXPECT_TRUE(viewport->isSnapIsometric());
  EXPECT_EQ(impl->m_snapIsoPair, 2);
  EXPECT_EQ(viewport->snapAngle(), 0.25);
  EXPECT_EQ(impl->m_snapBase, QVGePoint2d(6, 7));
  EXPECT_EQ(impl->m_snapIncrement, QVGeVector2d(0.5, 2));
  EXPECT_EQ(viewport->gridIncrement(), QVGeVector2d(8, 9));
  EXPECT_TRUE(viewport->hiddenLinesRemoved());
  // Each layer once; a name the table lacks adds nothing.
  ASSERT_EQ(impl->m_frozenLayers.size(), 2u);
  // The names were Walls, Doors, Walls and Missing; the repeated and the unknown one drop out, and
  // the rest keep the order of first mention.
  EXPECT_EQ(impl->m_frozenLayers[0], walls);
  EXPECT_EQ(impl->m_frozenLayers[1], doors);
}

TEST_F(ViewportConversion, AGroupOfNothingButTheViewTakesTheWholeAcadDataWithIt) {
  QVDbViewport* viewport = add();
  ChainBuilder b;
  b.app(L"ACAD");
  mview(b, 20, QVGePoint3d(1, 1, 0), 0, {});
  setAcad(viewport, b);
  convert(viewport, kR14);
  // Once the group is gone nothing but the application name would be left, and that goes too.
  EXPECT_TRUE(acadOf(viewport).empty());
  EXPECT_EQ(viewport->viewHeight(), 20.0);
}

TEST_F(ViewportConversion, NoViewHeightAndAHalfSnapSpacingKeepTheViewportsOwn) {
  QVDbViewport* viewport = add();
  ChainBuilder b;
  b.app(L"ACAD");
  // A height of 0 and a spacing of 0 in one direction count as not given.
  mview(b, 0, QVGePoint3d(0, 1, 0), 0x10, {});
  setAcad(viewport, b);
  convert(viewport, kR14);
  EXPECT_EQ(viewport->viewHeight(), -1.0);
  // The given y spacing of 1 is dropped together with the zero x, so the pair is taken whole or
  // not at all.
  EXPECT_EQ(implOf(viewport)->m_snapIncrement, QVGeVector2d(0.5, 0.5));
  EXPECT_FALSE(viewport->isFrontClipAtEyeOn());
  EXPECT_FALSE(viewport->isPerspectiveOn());
}

TEST_F(ViewportConversion, AGroupCutShortKeepsWhatItGaveAndTheAcadDataEndBeforeIt) {
  const QVDbObjectId walls = drawing.addLayer(L"Walls");
  QVDbViewport* viewport = add();
  ChainBuilder b;
  b.app(L"ACAD").text(1000, L"before");
  // The text item added next stands where a layer name or a closing brace is expected, which ends
  // the walk.
  mview(b, 20, QVGePoint3d(1, 1, 0), 0, {L"Walls"}, false);
  b.text(1000, L"after");
  setAcad(viewport, b);
  convert(viewport, kR14);
  // The cut runs from the "MVIEW" item to the end of the data, so "after" is lost although it is
  // not part of the group.
  EXPECT_EQ(acadOf(viewport), (Lines{"1001 ACAD", "1000 before"}));
  EXPECT_EQ(viewport->viewHeight(), 20.0);
  EXPECT_TRUE(viewport->isLayerFrozenInViewport(walls));
}

TEST_F(ViewportConversion, AnItemOfAnotherGroupStopsTheWalkWhereItStands) {
  QVDbViewport* viewport = add();
  ChainBuilder b;
  // The sixth item (the view height) is an integer.
  b.app(L"ACAD").text(1000, L"MVIEW").text(1002, L"{").int16(1070, 16).point(1010, QVGePoint3d(1, 2, 3));
  b.point(1010, QVGePoint3d(0, 0, 1)).real(1040, 0.5).int16(1070, 20).real(1040, 4);
  setAcad(viewport, b);
  convert(viewport, kR14);
  EXPECT_EQ(viewport->viewTarget(), QVGePoint3d(1, 2, 3));
  EXPECT_EQ(viewport->twistAngle(), 0.5);
  // The integer 20 is not converted to a real: the height stays at the viewport's own -1, and the
  // values behind it are not read.
  EXPECT_EQ(viewport->viewHeight(), -1.0);
  EXPECT_TRUE(acadOf(viewport).empty());
}

// --- the round-trip sections

ChainBuilder& ucs(ChainBuilder& b, bool withView = true) {
  // The three points share code 10 and are told apart by order: origin, x axis, y axis. The "VIEW"
  // marker with the render mode closes the section, and withView leaves both out to make it
  // incomplete.
  b.text(102, L"UCS").int16(74, 1).int16(71, 0).point(10, QVGePoint3d(1, 2, 3)).point(10, QVGePoint3d(0, 1, 0));
  b.point(10, QVGePoint3d(-1, 0, 0)).real(146, 2.5).int16(79, 3);
  if (withView)
    b.text(102, L"VIEW").int8(281, 4);
  return b;
}

TEST_F(ViewportConversion, TakenSectionsLeaveNoXrecordAndNoEmptyDictionary) {
  QVDbViewport* viewport = add();
  // The section names its entity by handle, so a real entity must exist for the handle to lead to
  // an object id.
  QVDbEntity* clip = drawing.addEntity(drawing.paperSpace);
  ChainBuilder b;
  ucs(b).text(102, L"NONRECTVIEWCLIP").handle(330, clip->objectId().handle()).text(102, L"SHADEPLOT").int16(70, 2);
  // Both ids are taken before the conversion, because afterwards the viewport no longer leads to
  // the erased objects, while the ids can still be asked.
  const QVDbObjectId xrecord = setRoundTrip(viewport, b)->objectId();
  const QVDbObjectId dictionary = viewport->extensionDictionary();
  convert(viewport);
  const QVDbViewportImpl* impl = implOf(viewport);
  EXPECT_TRUE(impl->m_ucsIconAtOrigin);
  EXPECT_FALSE(impl->m_ucsPerViewport);
  EXPECT_EQ(impl->m_origin, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(impl->m_xAxis, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(impl->m_yAxis, QVGeVector3d(-1, 0, 0));
  EXPECT_EQ(impl->m_elevation, 2.5);
  EXPECT_EQ(impl->m_orthoViewType, 3);
  EXPECT_EQ(impl->m_renderMode, 4);
  EXPECT_EQ(viewport->nonRectClipEntityId(), clip->objectId());
  // Taking the clip entity also sets this status bit, besides storing the id.
  EXPECT_NE(impl->m_statusFlags & 0x10000, 0);
  EXPECT_EQ(impl->m_shadePlotMode, 2);
  // With every section taken the xrecord is empty and is erased; the extension dictionary then
  // holds nothing and goes as well.
  EXPECT_TRUE(xrecord.isErased());
  EXPECT_TRUE(dictionary.isErased());
}

TEST_F(ViewportConversion, AUcsSectionWithoutItsViewMarkerKeepsItsValuesAndLosesTheRestOfTheChain) {
  QVDbViewport* viewport = add();
  ChainBuilder b;
  b.text(102, L"KEEP").int16(70, 1);
  // The "SHADEPLOT" marker stands where "VIEW" is expected. The chain is cut from the "UCS" marker
  // on, so the shade plot value is lost unread and its field stays 0, while "KEEP" in front of it
  // survives.
  ucs(b, false).text(102, L"SHADEPLOT").int16(70, 2);
  setRoundTrip(viewport, b);
  convert(viewport);
  EXPECT_EQ(implOf(viewport)->m_orthoViewType, 3);
  EXPECT_EQ(implOf(viewport)->m_shadePlotMode, 0);
  EXPECT_EQ(roundTripOf(viewport), (Lines{"102 KEEP", "70 1"}));
}

TEST_F(ViewportConversion, TheGridDisplayValueReplacesTheFourGridBits) {
  QVDbViewport* viewport = add();
  // Two of the four grid bits, 0x80000 and 0x200000, are set beforehand, so the test shows that
  // old ones are cleared and not just new ones added.
  implOf(viewport)->m_statusFlags = 0x88060 | 0x200000;
  ChainBuilder b;
  b.text(102, L"GRIDDISPLAY").int16(70, 5);
  setRoundTrip(viewport, b);
  convert(viewport);
  // The value 5 has bits 0 and 2 set, which land 18 places higher as 0x40000 and 0x100000. The
  // bits of 0x8060 lie outside the four and stay.
  EXPECT_EQ(implOf(viewport)->m_statusFlags, 0x8060 | 0x40000 | 0x100000);
}

struct ControlCase {
  short value;
  // The whole status word expected after the load, starting from a new viewport's 0x88060.
  std::int32_t flags;
};

TEST_F(ViewportConversion, ViewControlValuesSwitchOffLockAndClearTheAlwaysBit) {
  // The value 3 clears 0x8000 and sets 0x20000 and 0x4000; the value 4 leaves the word as it was.
  for (const ControlCase c : {ControlCase{3, 0x80060 | 0x20000 | 0x4000}, ControlCase{4, 0x88060}}) {
    SCOPED_TRACE(c.value);
    QVDbViewport* viewport = add();
    ChainBuilder b;
    // The section has two values behind its marker, and both go with it; the marker that follows
    // shows where the removal stops.
    b.text(102, L"NEWVIEWCONTROL").int8(280, static_cast<signed char>(c.value)).int16(70, 9).text(102, L"LATER");
    setRoundTrip(viewport, b);
    convert(viewport);
    EXPECT_EQ(implOf(viewport)->m_statusFlags, c.flags);
    EXPECT_EQ(roundTripOf(viewport), (Lines{"102 LATER"}));
  }
}

TEST_F(ViewportConversion, AValueOfAnotherGroupIsNotTakenAndStays) {
  QVDbViewport* viewport = add();
  // The object exists, so its handle could be resolved; what keeps it from being taken is the
  // group code, 340 where a background has 330.
  const QVDbObjectId other = drawing.addObject();
  ChainBuilder b;
  b.text(102, L"BACKGROUND").handle(340, other.handle()).text(102, L"BRIGHTNESS").real(141, 0.75);
  setRoundTrip(viewport, b);
  convert(viewport);
  EXPECT_TRUE(implOf(viewport)->m_backgroundId.isNull());
  EXPECT_EQ(implOf(viewport)->m_brightness, 0.75);
  // The marker is removed and the value it did not accept stays behind alone, yet the "BRIGHTNESS"
  // section after it is still found and taken.
  EXPECT_EQ(roundTripOf(viewport), (Lines{"340 " + std::to_string(static_cast<std::uint64_t>(other.handle()))}));
}

TEST_F(ViewportConversion, EverySimpleSectionGoesIntoItsField) {
  QVDbViewport* viewport = add();
  const QVDbObjectId background = drawing.addObject();
  const QVDbObjectId style = drawing.addObject();
  const QVDbObjectId shadePlot = drawing.addObject();
  ChainBuilder b;
  b.text(102, L"BACKGROUND").handle(330, background.handle()).text(102, L"VISUALSTYLE").handle(340, style.handle());
  b.text(102, L"GRIDMAJOR").int16(70, 12).text(102, L"DEFAULTLIGHTING").int8(280, 0);
  // The field keeps the low byte of the lighting type: 0x102 becomes 2.
  b.text(102, L"DEFAULTLIGHTINGTYPE").int16(70, 0x102).text(102, L"CONTRAST").real(142, 0.25);
  b.text(102, L"SHADEPLOTID").handle(330, shadePlot.handle()).text(102, L"SHADEPLOT");
  setRoundTrip(viewport, b);
  convert(viewport);
  const QVDbViewportImpl* impl = implOf(viewport);
  EXPECT_EQ(impl->m_backgroundId, background);
  EXPECT_EQ(impl->m_visualStyleId, style);
  EXPECT_EQ(impl->m_gridMajor, 12);
  EXPECT_FALSE(impl->m_useDefaultLights);
  EXPECT_EQ(impl->m_defaultLightingType, 2);
  EXPECT_EQ(impl->m_contrast, 0.25);
  EXPECT_EQ(impl->m_shadePlotId, shadePlot);
  // The marker that ends the chain goes alone.
  EXPECT_EQ(impl->m_shadePlotMode, 0);
  EXPECT_EQ(roundTripOf(viewport), (Lines{"(none)"}));
}

TEST_F(ViewportConversion, TheSunSectionMakesTheViewportTheSunsOwner) {
  QVDbViewport* viewport = add();
  auto* sun = new QVDbSun;
  QVDbObjectId sunId;
  // The sun is added without an owner, so the owner found after the load comes from the
  // conversion.
  ASSERT_EQ(drawing.db.addAcDbObject(sunId, sun), QVDB::eOk);
  ChainBuilder b;
  b.text(102, L"SUNID").handle(360, sunId.handle());
  setRoundTrip(viewport, b);
  convert(viewport);
  EXPECT_EQ(implOf(viewport)->m_sunId, sunId);
  EXPECT_EQ(sun->ownerId(), viewport->objectId());
}

TEST_F(ViewportConversion, AClipMarkerFollowedByAnotherGroupIsAnInternalFault) {
  QVDbViewport* viewport = add();
  ChainBuilder b;
  b.text(102, L"NONRECTVIEWCLIP").int16(70, 1);
  setRoundTrip(viewport, b);
  // Unlike the background section, which leaves a value of another code in place, this one throws
  // and logs under its own name.
  EXPECT_EQ(qvtest::thrownText([&] { convert(viewport); }), "Invalid resbuf");
  EXPECT_TRUE(qvtest::logged("base", "RemoveSection_NONRECTVIEWCLIP"));
  // A marker at the end goes alone.
  QVDbViewport* other = add();
  ChainBuilder last;
  last.text(102, L"KEEP").int16(70, 1).text(102, L"NONRECTVIEWCLIP");
  setRoundTrip(other, last);
  convert(other);
  EXPECT_EQ(roundTripOf(other), (Lines{"102 KEEP", "70 1"}));
  EXPECT_TRUE(other->nonRectClipEntityId().isNull());
}

TEST_F(ViewportConversion, WithARoundTripFrozenLayersThatAreNoLayersAreDropped) {
  const QVDbObjectId layer = drawing.addLayer(L"Walls");
  const QVDbObjectId stranger = drawing.addObject();
  for (const bool withRoundTrip : {true, false}) {
    SCOPED_TRACE(withRoundTrip);
    QVDbViewport* viewport = add();
    // Written straight into the field, so the list holds an id that exists but is not a layer's.
    implOf(viewport)->m_frozenLayers.push_back(stranger);
    implOf(viewport)->m_frozenLayers.push_back(layer);
    if (withRoundTrip) {
      ChainBuilder b;
      // The xrecord has no section to take; its mere presence is what makes the load check the
      // frozen layers. Without it both ids stay.
      b.text(102, L"KEEP");
      setRoundTrip(viewport, b);
    }
    convert(viewport);
    EXPECT_EQ(implOf(viewport)->m_frozenLayers.size(), withRoundTrip ? 1u : 2u);
    EXPECT_TRUE(viewport->isLayerFrozenInViewport(layer));
  }
}

// --- the visual style

TEST_F(ViewportConversion, AViewportWithoutAVisualStyleTakesTheOneItsRenderModeNames) {
  auto* styles = new QVDbDictionary;
  QVDbObjectId stylesId;
  ASSERT_EQ(drawing.root->setAt(L"ACAD_VISUALSTYLE", styles, stylesId), QVDB::eOk);
  QVDbObjectId wireframe;
  QVDbObjectId flat;
  // The conversion finds the styles by their names in this dictionary; the tests compare ids, so
  // plain objects will do.
  ASSERT_EQ(styles->setAt(L"2dWireframe", new qvtest::TestObject, wireframe), QVDB::eOk);
  ASSERT_EQ(styles->setAt(L"Flat", new qvtest::TestObject, flat), QVDB::eOk);

  QVDbViewport* newer = add();
  implOf(newer)->m_renderMode = 3;
  // Version 26 lies just past the boundary: render mode 3 is not translated, the wireframe style
  // is taken and the mode is reset to 0. Up to 25 the mode picks the style, here "Flat", and is
  // kept.
  convert(newer, static_cast<QVDB::AcDbDwgVersion>(26));
  EXPECT_EQ(newer->visualStyle(), wireframe);
  EXPECT_EQ(implOf(newer)->m_renderMode, 0);

  QVDbViewport* older = add();
  implOf(older)->m_renderMode = 3;
  convert(older, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_EQ(older->visualStyle(), flat);
  EXPECT_EQ(implOf(older)->m_renderMode, 3);
}

// --- saving for a file whose record lacks the render settings

TEST_F(ViewportConversion, AnOlderSaveKeepsWhatItsRecordCannotHoldInSectionsTheLoadTakesBack) {
  QVDbViewport* viewport = add();
  QVDbViewportImpl* impl = implOf(viewport);
  const QVDbObjectId style = drawing.addObject();
  const QVDbObjectId background = drawing.addObject();
  impl->m_visualStyleId = style;
  impl->m_backgroundId = background;
  impl->m_gridMajor = 9;
  impl->m_useDefaultLights = false;
  impl->m_brightness = 0.5;
  impl->m_shadePlotMode = 3;
  // Gives the handle as a decimal number, the form in which describeChain prints it.
  const auto hex = [](const QVDbObjectId& id) { return std::to_string(static_cast<std::uint64_t>(id.handle())); };
  struct SaveCase {
    int version;
    Lines sections;
  };
  // At 23 the shade plot mode needs a section too, at 25 no longer, and at 33 nothing does. The
  // contrast is not set in this test and gets no section.
  const SaveCase cases[] = {
      {23, {"102 SHADEPLOT", "70 3", "102 BACKGROUND", "330 " + hex(background), "102 VISUALSTYLE",
            "340 " + hex(style), "102 GRIDMAJOR", "70 9", "102 DEFAULTLIGHTING", "280 0", "102 BRIGHTNESS",
            "141 0.5"}},
      {25, {"102 BACKGROUND", "330 " + hex(background), "102 VISUALSTYLE", "340 " + hex(style), "102 GRIDMAJOR",
            "70 9", "102 DEFAULTLIGHTING", "280 0", "102 BRIGHTNESS", "141 0.5"}},
      {33, {"(none)"}},
  };
  // The cases share one viewport: the loads up to 25 bring the values back for the next save.
  // Version 33 has no sections to restore them from, so it must come last.
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.version);
    // Twice: a repeated save replaces the sections of the one before.
    for (int save = 0; save < 2; ++save)
      impl->convertOnSave(viewport, kDwg, static_cast<QVDB::AcDbDwgVersion>(c.version));
    EXPECT_EQ(roundTripOf(viewport), c.sections);
    // These fields are overwritten so that the values found after the load must come from the
    // sections.
    impl->m_visualStyleId = QVDbObjectId();
    impl->m_gridMajor = 5;
    impl->m_brightness = 0;
    if (c.version <= 25)
      impl->m_backgroundId = QVDbObjectId();
    convert(viewport, static_cast<QVDB::AcDbDwgVersion>(c.version));
    EXPECT_EQ(roundTripOf(viewport), (Lines{"(none)"}));
    // Without sections nothing brings the overwritten fields back, so there is nothing to compare.
    if (c.version > 25)
      continue;
    EXPECT_EQ(impl->m_visualStyleId, style);
    EXPECT_EQ(impl->m_backgroundId, background);
    EXPECT_EQ(impl->m_gridMajor, 9);
    EXPECT_FALSE(impl->m_useDefaultLights);
    EXPECT_EQ(impl->m_brightness, 0.5);
    EXPECT_EQ(impl->m_shadePlotMode, 3);
  }
}

TEST_F(ViewportConversion, NoViewControlSectionChangesNothing) {
  ChainBuilder b;
  b.text(102, L"OTHER").int8(280, 1);
  resbuf* head = b.chain();
  QVDbViewport* viewport = add();
  // Called directly and not through convertOnLoad. The 280 item has the code of a view control
  // value but stands behind another marker, so it is not taken and the status word keeps a new
  // viewport's value.
  RemoveSection_NEWVIEWCONTROL(head, viewport);
  EXPECT_EQ(qvtest::describeChain(head), (Lines{"102 OTHER", "280 1"}));
  EXPECT_EQ(implOf(viewport)->m_statusFlags, 0x88060);
}

}  // namespace
