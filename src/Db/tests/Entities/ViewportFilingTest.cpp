// The viewport's record: the DWG fields of each version in the order of
// the format's table (R13 and R14 the rectangle alone, the R2007
// pre-release without snap angle and base), through the bit streams to the
// bit; the DXF groups and where each version ends; group 68, group 69 and
// the off state; the XML items with the sun as a child or an id.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbViewport.h>

#include "Entities/DbViewportImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityRecords.h"
#include "support/LayoutDrawing.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

QVDbViewportImpl* implOf(const QVDbViewport* viewport) { return QVDbViewportImpl::getImpl(viewport); }

// Public: the tables of the tests read the ids.
class ViewportFiling : public ::testing::Test {
 public:
  // The log is emptied before each test, so a search in it finds only lines of the test that is
  // running.
  void SetUp() override { qvtest::clearLoggedLines(); }

  // Once added, the viewport belongs to the database and must not be deleted by the test. The
  // owner matters: paper space and model space give different results for the header id and for
  // the off state.
  QVDbViewport* add(const QVDbObjectId& owner) {
    auto* viewport = new QVDbViewport;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, viewport, owner), QVDB::eOk);
    return viewport;
  }

  // A viewport whose every field differs from its default.
  QVDbViewport* full(const QVDbObjectId& owner) {
    // The numbers set here appear again as literals in the table of DWG rows, so a change to one
    // has to be made in both places.
    QVDbViewport* viewport = add(owner);
    QVDbViewportImpl* v = implOf(viewport);
    v->m_centerPoint = QVGePoint3d(1, 2, 3);
    v->m_width = 4.5;
    // The negative height has to come back with its sign, so nothing on the way may take its
    // absolute value.
    v->m_paperHeight = -5.25;
    // The member is filled whatever the owner is. What reaches a record also depends on the block
    // that holds the viewport, as the test with model space shows.
    v->m_paperSpaceHeaderId = header;
    v->m_target = QVGePoint3d(6, 7, 8);
    v->m_viewDirection = QVGeVector3d(0, 1, 1);
    v->m_twist = 0.125;
    v->m_height = 9.5;
    v->m_lensLength = 35;
    v->m_frontClip = 1.5;
    v->m_backClip = -2.5;
    v->m_snapAngle = 0.25;
    v->m_center = QVGePoint2d(10, 11);
    v->m_snapBase = QVGePoint2d(12, 13);
    v->m_snapIncrement = QVGeVector2d(0.25, 0.75);
    v->m_gridIncrement = QVGeVector2d(2, 3);
    // 300 does not fit in one byte. A field written as eight bits would come back as 44.
    v->m_circleSides = 300;
    v->m_gridMajor = 7;
    // Two layers show the count, the ids and their order. Tests that erase layerA expect layerB to
    // remain.
    v->m_frozenLayers.push_back(layerA);
    v->m_frozenLayers.push_back(layerB);
    v->m_clipEntityId = clip;
    v->m_namedUcsId = namedUcs;
    v->m_baseUcsId = baseUcs;
    // The value needs more than 16 bits. Cut to 16 it would be 0x2345, so the test notices a field
    // that is too narrow.
    v->m_statusFlags = 0x12345;
    v->m_plotStyleSheet = L"mono.ctb";
    v->m_renderMode = 3;
    // The two flags have opposite values, so the DWG rows Bool 1 and then Bool 0 fix which of them
    // is written first.
    v->m_ucsIconAtOrigin = true;
    v->m_ucsPerViewport = false;
    v->m_origin = QVGePoint3d(1, 1, 1);
    // The axes are those of a coordinate system turned by 90 degrees about z: of unit length, at
    // right angles to each other, and different from the plain x and y axes.
    v->m_xAxis = QVGeVector3d(0, 1, 0);
    v->m_yAxis = QVGeVector3d(-1, 0, 0);
    v->m_elevation = 4.5;
    v->m_orthoViewType = 2;
    v->m_shadePlotMode = 1;
    v->m_backgroundId = background;
    v->m_visualStyleId = style;
    v->m_shadePlotId = shadePlot;
    v->m_useDefaultLights = false;
    v->m_defaultLightingType = 2;
    v->m_brightness = 0.3;
    v->m_contrast = 0.4;
    // An index colour, which DXF writes as the single group 63. The tests read it back by its
    // index.
    v->m_ambientColor.setColorIndex(5);
    v->m_sunId = sun;
    return viewport;
  }

  // Members are initialised in the order of their declaration. The drawing has to stay first,
  // because each id below is made by it.
  qvtest::EntityDrawing drawing;
  QVDbObjectId layerA = drawing.addLayer(L"A");
  QVDbObjectId layerB = drawing.addLayer(L"B");
  // This id and those below it stand for things the viewport refers to. Each is an object of its
  // own, so an id that lands in the wrong field shows.
  QVDbObjectId header = drawing.addObject();
  QVDbObjectId clip = drawing.addObject();
  QVDbObjectId namedUcs = drawing.addObject();
  QVDbObjectId baseUcs = drawing.addObject();
  QVDbObjectId background = drawing.addObject();
  QVDbObjectId style = drawing.addObject();
  QVDbObjectId shadePlot = drawing.addObject();
  QVDbObjectId sun = drawing.addObject();
};

// --- DWG

std::string line(DwgItem::Kind kind, double x, double y = 0, double z = 0) {
  // The expected text is made by the same describe() that formats recorded items, so expected and
  // written lines can be compared as strings. Kinds with fewer coordinates leave y and z at 0.
  return qvtest::describe(DwgItem::ofDoubles(kind, x, y, z));
}
std::string line(DwgItem::Kind kind, const QVDbObjectId& id) { return qvtest::describe(DwgItem::ofId(kind, id)); }
std::string intLine(DwgItem::Kind kind, std::int64_t value) { return qvtest::describe(DwgItem::ofInt(kind, value)); }

// The format's table: each row with the versions that carry it.
struct Row {
  // Gives the expected lines for one version. Most rows give one line; the frozen layers give a
  // count and an id for each layer.
  std::function<Lines(const ViewportFiling&, int version)> lines;
  // Says whether a version has the row at all. A row that is absent adds nothing to the expected
  // lines, and the rows after it move up.
  bool (*present)(int version);
};

bool all(int) { return true; }
// Of the versions tested below, this holds for 21 alone.
bool shortRecord(int v) { return v < 22; }
bool fromR2000(int v) { return v >= 22; }
// Leaves out 26 and also the short record. At 26, fromR2000 holds while this does not, so the rows
// for snap angle and snap base drop out and their neighbours stay.
bool notPreRelease(int v) { return v >= 22 && v != 26; }
bool fromR2007Pre(int v) { return v >= 26; }
// The header id has two places in the table: right after the rectangle in the short record, and
// after the clip entity at 22 and 23. From 24 on it is not written.
bool r2000Header(int v) { return v == 22 || v == 23; }
// Used by one row, the shade plot mode, which starts two versions before the rest of the rendering
// fields.
bool fromR2004Pre(int v) { return v >= 24; }

Lines one(const std::string& text) { return Lines{text}; }

TEST_F(ViewportFiling, EveryVersionWritesTheRowsOfItsTableInOrder) {
  QVDbViewport* viewport = full(drawing.paperSpace);
  using K = DwgItem;
  // The order of the rows is part of what is tested. A new field needs its row at the place where
  // it is written, with a predicate for the versions that have it.
  const Row rows[] = {
      {[](const ViewportFiling&, int) { return one(line(K::Point3d, 1, 2, 3)); }, all},
      {[](const ViewportFiling&, int) { return one(line(K::Double, 4.5)); }, all},
      {[](const ViewportFiling&, int) { return one(line(K::Double, -5.25)); }, all},
      {[](const ViewportFiling& t, int) { return one(line(K::HardPointerId, t.header)); }, shortRecord},
      {[](const ViewportFiling&, int) { return one(line(K::Point3d, 6, 7, 8)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Vector3d, 0, 1, 1)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Double, 0.125)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Double, 9.5)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Double, 35)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Double, 1.5)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Double, -2.5)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Double, 0.25)); }, notPreRelease},
      {[](const ViewportFiling&, int) { return one(line(K::Point2d, 10, 11)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Point2d, 12, 13)); }, notPreRelease},
      {[](const ViewportFiling&, int) { return one(line(K::Vector2d, 0.25, 0.75)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Vector2d, 2, 3)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(intLine(K::Int16, 300)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(intLine(K::Int16, 7)); }, fromR2007Pre},
      {[](const ViewportFiling& t, int v) {
         // The reference to a frozen layer is hard up to version 23 and soft from 24 on. The DXF
         // groups change at the same version, from 341 to 331.
         const K::Kind kind = v <= 23 ? K::HardPointerId : K::SoftPointerId;
         // The number of layers comes first as an Int32, here 2, and then the ids in list order.
         return Lines{intLine(K::Int32, 2), line(kind, t.layerA), line(kind, t.layerB)};
       },
       fromR2000},
      {[](const ViewportFiling& t, int) { return one(line(K::HardPointerId, t.clip)); }, fromR2000},
      {[](const ViewportFiling& t, int) { return one(line(K::HardPointerId, t.header)); }, r2000Header},
      {[](const ViewportFiling& t, int) { return one(line(K::HardPointerId, t.namedUcs)); }, fromR2000},
      {[](const ViewportFiling& t, int) { return one(line(K::HardPointerId, t.baseUcs)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(intLine(K::Int32, 0x12345)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one("String mono.ctb"); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(intLine(K::UInt8, 3)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(intLine(K::Bool, 1)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(intLine(K::Bool, 0)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Point3d, 1, 1, 1)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Vector3d, 0, 1, 0)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Vector3d, -1, 0, 0)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(line(K::Double, 4.5)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(intLine(K::Int16, 2)); }, fromR2000},
      {[](const ViewportFiling&, int) { return one(intLine(K::Int16, 1)); }, fromR2004Pre},
      {[](const ViewportFiling& t, int) { return one(line(K::SoftPointerId, t.background)); }, fromR2007Pre},
      {[](const ViewportFiling& t, int) { return one(line(K::HardPointerId, t.style)); }, fromR2007Pre},
      {[](const ViewportFiling& t, int) { return one(line(K::SoftPointerId, t.shadePlot)); }, fromR2007Pre},
      {[](const ViewportFiling&, int) { return one(intLine(K::Bool, 0)); }, fromR2007Pre},
      {[](const ViewportFiling&, int) { return one(intLine(K::UInt8, 2)); }, fromR2007Pre},
      {[](const ViewportFiling&, int) { return one(line(K::Double, 0.3)); }, fromR2007Pre},
      {[](const ViewportFiling&, int) { return one(line(K::Double, 0.4)); }, fromR2007Pre},
      {[](const ViewportFiling& t, int v) {
         // The colour writes itself into a filer of its own, and its lines are taken as they are.
         // The table thus need not know how many items a colour takes in a given version.
         RecordingDwgFiler colour;
         // The rows get a const fixture, while controller() needs one that can be changed, hence
         // the cast.
         colour.setController(&const_cast<ViewportFiling&>(t).drawing.controller(v));
         QVCmColor ambient;
         ambient.setColorIndex(5);
         ambient.dwgOut(&colour);
         return colour.lines();
       },
       fromR2007Pre},
      {[](const ViewportFiling& t, int) { return one(line(K::HardOwnershipId, t.sun)); }, fromR2007Pre},
  };
  // 24 is in this list though the round trip below leaves it out; it is the first version with
  // soft layer ids and a shade plot mode, and the first without the header id.
  for (int version : {21, 22, 23, 24, 25, 26, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    // The fields common to all entities are written alone first, to learn how many items stand
    // before the viewport's own.
    RecordingDwgFiler common;
    common.setController(&drawing.controller(version));
    // The qualified name calls the base class's method and goes round the viewport's override.
    ASSERT_EQ(implOf(viewport)->QVDbEntityImpl::dwgOutFields(&common), QVDB::eOk);
    // The expected lines are gathered row by row. Version 21 gives four: the centre, the width,
    // the height and the header id.
    Lines expected;
    for (const Row& row : rows)
      if (row.present(version))
        for (const std::string& text : row.lines(*this, version))
          expected.push_back(text);
    qvtest::AnnouncingFiler writer;
    writer.setController(&drawing.controller(version));
    ASSERT_EQ(implOf(viewport)->dwgOutFields(&writer), QVDB::eOk);
    const Lines written = writer.lines();
    // The next line moves an iterator on by the number of common items, which must not go past the
    // end of the list.
    ASSERT_GE(written.size(), common.items().size());
    EXPECT_EQ(Lines(written.begin() + static_cast<long>(common.items().size()), written.end()), expected);
    // The sun travels with the records that do not hold it.
    const bool announced = !writer.announced.empty() && writer.announced.back().first == sun &&
                           writer.announced.back().second == QVDB::kHardOwnershipRef;
    // Up to version 25 the sun is the last reference announced to the filer; from 26 on it is a
    // row of the record. Each version therefore uses exactly one of the two ways.
    EXPECT_EQ(announced, version <= 25);
  }
}

constexpr int kPreRelease = 26;

TEST_F(ViewportFiling, EveryVersionComesBackThroughTheStreamsToTheBit) {
  QVDbViewport* source = full(drawing.paperSpace);
  for (int version : {21, 22, 23, 25, 26, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    QVDbViewport* back = add(drawing.paperSpace);
    // The target starts with a layer that the source does not have. Reading has to replace the
    // list and not add to it. The version is part of the name so that each pass makes a layer of
    // its own.
    implOf(back)->m_frozenLayers.push_back(drawing.addLayer((L"stale" + std::to_wstring(version)).c_str()));
    if (version == kPreRelease) {
      // The record streams of the test have no form of their own for the
      // pre-release: the items go back as they were written.
      RecordingDwgFiler writer;
      writer.setController(&drawing.controller(version));
      ASSERT_EQ(implOf(source)->dwgOutFields(&writer), QVDB::eOk);
      // The reader plays back the items that the writer recorded, so at this version the order and
      // kinds of the fields are tested, but not their bit coding.
      RecordingDwgFiler reader(writer.items());
      reader.setController(&drawing.controller(version));
      ASSERT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eOk);
      // Items left over would mean that the reader knows fewer fields than the writer.
      EXPECT_EQ(reader.remaining(), 0u);
    } else {
      bool whole = false;
      ASSERT_EQ(qvtest::copyThroughRecord(drawing, *source, *back, version, &whole), QVDB::eOk);
      EXPECT_TRUE(whole);
    }
    const QVDbViewportImpl* s = implOf(source);
    const QVDbViewportImpl* b = implOf(back);
    // A viewport with nothing set. It supplies the expected value of each field that the version's
    // record does not carry.
    const QVDbViewportImpl fresh;
    EXPECT_EQ(b->m_centerPoint, s->m_centerPoint);
    EXPECT_EQ(b->m_width, s->m_width);
    EXPECT_EQ(b->m_paperHeight, s->m_paperHeight);
    // Holds for version 21. Its record ends after the rectangle and the header id, so the checks
    // of the other fields are left out by the continue.
    if (version < 22) {
      // The rest arrives in the "MVIEW" extended data.
      EXPECT_EQ(b->m_paperSpaceHeaderId, header);
      // The stale layer is gone although this record has no list of layers, so reading clears the
      // list in any case.
      EXPECT_TRUE(b->m_frozenLayers.empty());
      EXPECT_EQ(b->m_target, fresh.m_target);
      // The expected value is the number -1 and not the one that fresh holds.
      EXPECT_EQ(b->m_height, -1.0);
      EXPECT_EQ(b->m_statusFlags, fresh.m_statusFlags);
      continue;
    }
    EXPECT_EQ(b->m_target, s->m_target);
    EXPECT_EQ(b->m_viewDirection, s->m_viewDirection);
    EXPECT_EQ(b->m_twist, s->m_twist);
    EXPECT_EQ(b->m_height, s->m_height);
    EXPECT_EQ(b->m_lensLength, s->m_lensLength);
    EXPECT_EQ(b->m_frontClip, s->m_frontClip);
    EXPECT_EQ(b->m_backClip, s->m_backClip);
    // At 26 neither the angle nor the snap base is in the record, so both keep their defaults,
    // while the fields around them are read as usual.
    EXPECT_EQ(b->m_snapAngle, version == 26 ? fresh.m_snapAngle : s->m_snapAngle);
    EXPECT_EQ(b->m_snapBase, version == 26 ? fresh.m_snapBase : s->m_snapBase);
    EXPECT_EQ(b->m_center, s->m_center);
    EXPECT_EQ(b->m_snapIncrement, s->m_snapIncrement);
    EXPECT_EQ(b->m_gridIncrement, s->m_gridIncrement);
    EXPECT_EQ(b->m_circleSides, s->m_circleSides);
    EXPECT_EQ(b->m_gridMajor, version >= 26 ? s->m_gridMajor : fresh.m_gridMajor);
    // The stale layer must be gone and the order kept. The extra parentheses around the second
    // vector keep the macro from taking the comma between the braces as the end of an argument.
    EXPECT_EQ(std::vector<QVDbObjectId>(b->m_frozenLayers.begin(), b->m_frozenLayers.end()),
              (std::vector<QVDbObjectId>{layerA, layerB}));
    EXPECT_EQ(b->m_clipEntityId, clip);
    // The header id comes back from 22 and 23 here, as it did from 21 above. Later records do not
    // name it, and the member stays null.
    EXPECT_EQ(b->m_paperSpaceHeaderId, version <= 23 ? header : QVDbObjectId());
    EXPECT_EQ(b->m_namedUcsId, namedUcs);
    EXPECT_EQ(b->m_baseUcsId, baseUcs);
    EXPECT_EQ(b->m_statusFlags, s->m_statusFlags);
    EXPECT_EQ(b->m_plotStyleSheet, s->m_plotStyleSheet);
    EXPECT_EQ(b->m_renderMode, s->m_renderMode);
    EXPECT_EQ(b->m_ucsIconAtOrigin, s->m_ucsIconAtOrigin);
    EXPECT_EQ(b->m_ucsPerViewport, s->m_ucsPerViewport);
    EXPECT_EQ(b->m_origin, s->m_origin);
    EXPECT_EQ(b->m_xAxis, s->m_xAxis);
    EXPECT_EQ(b->m_yAxis, s->m_yAxis);
    EXPECT_EQ(b->m_elevation, s->m_elevation);
    EXPECT_EQ(b->m_orthoViewType, s->m_orthoViewType);
    EXPECT_EQ(b->m_shadePlotMode, version >= 24 ? s->m_shadePlotMode : fresh.m_shadePlotMode);
    // The fields below are in the record from 26 on. Before that, ids have to be null and the
    // others equal to those of a fresh viewport.
    const bool render = version >= 26;
    EXPECT_EQ(b->m_backgroundId, render ? background : QVDbObjectId());
    EXPECT_EQ(b->m_visualStyleId, render ? style : QVDbObjectId());
    EXPECT_EQ(b->m_shadePlotId, render ? shadePlot : QVDbObjectId());
    EXPECT_EQ(b->m_useDefaultLights, render ? s->m_useDefaultLights : fresh.m_useDefaultLights);
    EXPECT_EQ(b->m_defaultLightingType, render ? s->m_defaultLightingType : fresh.m_defaultLightingType);
    EXPECT_EQ(b->m_brightness, render ? s->m_brightness : fresh.m_brightness);
    EXPECT_EQ(b->m_contrast, render ? s->m_contrast : fresh.m_contrast);
    EXPECT_EQ(b->m_ambientColor.colorIndex(), render ? 5 : fresh.m_ambientColor.colorIndex());
    // For versions before 26 the sun is not part of the record, so the viewport that is read has
    // no sun id.
    EXPECT_EQ(b->m_sunId, render ? sun : QVDbObjectId());
  }
}

TEST_F(ViewportFiling, AViewportOutsideThePaperSpaceBlockNamesNoHeader) {
  // full() sets the header id here too. The record still names none, so it is the owning block
  // that decides and not the member.
  QVDbViewport* viewport = full(drawing.modelSpace);
  // One version for each of the two places that the header id can have: 21 in the short record and
  // 23 in the longer one.
  for (int version : {21, 23}) {
    QVDbViewport* back = add(drawing.modelSpace);
    ASSERT_EQ(qvtest::copyThroughRecord(drawing, *viewport, *back, version), QVDB::eOk);
    EXPECT_TRUE(implOf(back)->m_paperSpaceHeaderId.isNull()) << version;
  }
}

TEST_F(ViewportFiling, ErasedFrozenLayersAreLeftOutAndARenderModeOutOfRangeIsRead2dWireframe) {
  QVDbViewport* viewport = full(drawing.paperSpace);
  // The layer is erased after its id went into the list, so the viewport still holds the id of an
  // erased object when it is written.
  drawing.layer(layerA)->erase(true);
  // The round trip above shows that 3 is a mode that is kept. 9 lies beyond the range and has to
  // come back as 0.
  implOf(viewport)->m_renderMode = 9;
  QVDbViewport* back = add(drawing.paperSpace);
  ASSERT_EQ(qvtest::copyThroughRecord(drawing, *viewport, *back, 33), QVDB::eOk);
  EXPECT_EQ(std::vector<QVDbObjectId>(implOf(back)->m_frozenLayers.begin(), implOf(back)->m_frozenLayers.end()),
            std::vector<QVDbObjectId>{layerB});
  EXPECT_EQ(implOf(back)->m_renderMode, 0);
}

TEST_F(ViewportFiling, AFrozenLayerCountBeyondTheRecordIsRefusedAtOnce) {
  QVDbViewport* viewport = full(drawing.paperSpace);
  RecordingDwgFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(viewport)->dwgOutFields(&writer), QVDB::eOk);
  // A copy of the recorded items that can be altered: a sound record in which the count alone will
  // be wrong.
  std::vector<DwgItem> items = writer.items();
  // The count is the Int32 before the first layer.
  const auto first = std::find_if(items.begin(), items.end(),
                                  [&](const DwgItem& item) { return item.kind == DwgItem::SoftPointerId && item.id == layerA; });
  // The search compares the id as well as the kind, because other fields of the record are soft
  // pointers too. The item before the match is used next, so there has to be a match.
  ASSERT_NE(first, items.end());
  ASSERT_EQ((first - 1)->kind, DwgItem::Int32);
  // The first count asks for far more layers than there are items, the second is negative. Both
  // must be turned down before memory is set aside for them.
  for (const int count : {0x7FFFFFFF, -1}) {
    (first - 1)->integer = count;
    // A new reader for each count, made after the count was changed, so that it starts at the
    // first item with the new number in place.
    RecordingDwgFiler reader(items);
    reader.setController(&drawing.controller(33));
    QVDbViewport* back = add(drawing.paperSpace);
    // The bad count ends the reading with an error status and leaves the list of layers empty.
    EXPECT_EQ(implOf(back)->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
    EXPECT_TRUE(implOf(back)->m_frozenLayers.empty());
  }
  // Reading the bad records must also leave a message about the viewport in the log, which SetUp
  // had emptied.
  EXPECT_TRUE(qvtest::logged("core", "viewport"));
}

TEST_F(ViewportFiling, APageFilerWritesTheRecordAndReportsItAsNotImplemented) {
  QVDbViewport* viewport = full(drawing.paperSpace);
  RecordingDwgFiler writer(QVDB::kPageFiler);
  writer.setController(&drawing.controller(33));
  // The call is expected to throw. thrownText() catches the exception and gives its text for the
  // comparison.
  EXPECT_EQ(qvtest::thrownText([&] { implOf(viewport)->dwgOutFields(&writer); }),
            qvtest::notImplementedText("dwgOutFields"));
  // The style sheet's name lies well inside the record. Finding it shows that the fields were
  // written before the exception was thrown and not skipped.
  EXPECT_NE(std::find(writer.lines().begin(), writer.lines().end(), "String mono.ctb"), writer.lines().end());
}

// --- DXF

std::vector<int> codesAfterMarker(const RecordingDxfFiler& writer) {
  // The marker itself is left out, which is why the expected lists begin with 10 and not with 100.
  std::vector<int> codes;
  for (const DxfItem& item : qvtest::itemsFrom(writer, "100 String AcDbViewport", false))
    codes.push_back(item.code);
  return codes;
}

// One DXF version and the group codes that it must write, in order, from the first after the
// marker to the last of the record. Comparing whole lists also catches a group too many at the
// end.
struct DxfCutCase {
  int version;
  std::vector<int> codes;
};

// The ambient colour writes group 63 for an index colour.
const std::vector<int> kR2000Codes = {10, 40, 41, 68, 69, 12, 13, 14, 15, 16, 17, 42, 43, 44, 45, 50, 51,
                                      72, 341, 341, 90, 340, 1, 281, 71, 74, 110, 111, 112, 345, 346, 79, 146};

// The list is taken by value, so the shared lists stay as they are and each version's list can be
// built from an earlier one.
std::vector<int> plus(std::vector<int> codes, std::initializer_list<int> more) {
  codes.insert(codes.end(), more);
  return codes;
}

// Turns both 341 entries, one for each frozen layer, into 331. No other group of the list has that
// code.
std::vector<int> withSoftLayers(std::vector<int> codes) {
  std::replace(codes.begin(), codes.end(), 341, 331);
  return codes;
}

TEST_F(ViewportFiling, EachDxfVersionEndsWhereItsRecordEnds) {
  QVDbViewport* viewport = full(drawing.paperSpace);
  // From 24 on there are two changes against the earlier list: the layers are soft references, and
  // group 170 is added at the end. That makes 34 codes in place of 33.
  const std::vector<int> r2004 = plus(withSoftLayers(kR2000Codes), {170});
  // The record grows in steps: 5 groups at 21, 33 at 23, 34 at 24 and 25, and 44 at 27 and 33. The
  // order is that of DXF, which differs from the order of the DWG rows.
  const DxfCutCase cases[] = {
      {21, {10, 40, 41, 68, 69}},
      {23, kR2000Codes},
      {24, r2004},
      {25, r2004},
      {27, plus(r2004, {61, 332, 333, 348, 292, 282, 141, 142, 63, 361})},
      {33, plus(r2004, {61, 332, 333, 348, 292, 282, 141, 142, 63, 361})},
  };
  for (const DxfCutCase& c : cases) {
    SCOPED_TRACE(c.version);
    RecordingDxfFiler writer;
    writer.setController(&drawing.controller(c.version));
    ASSERT_EQ(implOf(viewport)->dxfOutFields(&writer), QVDB::eOk);
    EXPECT_EQ(codesAfterMarker(writer), c.codes);
  }
}

TEST_F(ViewportFiling, DxfGroupsComeBackIntoEveryField) {
  QVDbViewport* viewport = full(drawing.paperSpace);
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(implOf(viewport)->dxfOutFields(&writer), QVDB::eOk);
  // The reader gets just what the writer put out, so a group that one of the two does not know
  // shows up as a wrong field or as an item left over.
  RecordingDxfFiler reader(writer.items());
  reader.setController(&drawing.controller(33));
  QVDbViewport* back = add(drawing.paperSpace);
  // As in the DWG round trip, the layers that are read have to take the place of those already in
  // the list.
  implOf(back)->m_frozenLayers.push_back(drawing.addLayer(L"stale"));
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  const QVDbViewportImpl* s = implOf(viewport);
  const QVDbViewportImpl* b = implOf(back);
  EXPECT_EQ(b->m_centerPoint, s->m_centerPoint);
  EXPECT_EQ(b->m_width, s->m_width);
  EXPECT_EQ(b->m_paperHeight, s->m_paperHeight);
  // Group 68 was written as 1 for a viewport that is on, and the status field keeps that number as
  // it was read.
  EXPECT_EQ(b->m_statusField, 1);
  // Not in a layout: no number.
  EXPECT_EQ(b->m_viewportId, -1);
  EXPECT_EQ(b->m_center, s->m_center);
  EXPECT_EQ(b->m_snapBase, s->m_snapBase);
  EXPECT_EQ(b->m_snapIncrement, s->m_snapIncrement);
  EXPECT_EQ(b->m_gridIncrement, s->m_gridIncrement);
  EXPECT_EQ(b->m_viewDirection, s->m_viewDirection);
  EXPECT_EQ(b->m_target, s->m_target);
  EXPECT_EQ(b->m_lensLength, s->m_lensLength);
  EXPECT_EQ(b->m_frontClip, s->m_frontClip);
  EXPECT_EQ(b->m_backClip, s->m_backClip);
  EXPECT_EQ(b->m_height, s->m_height);
  // DXF holds angles in degrees and the member holds radians. Turning the number one way and back
  // may change its last bits, so EXPECT_DOUBLE_EQ allows a few units in the last place.
  EXPECT_DOUBLE_EQ(b->m_snapAngle, s->m_snapAngle);
  EXPECT_DOUBLE_EQ(b->m_twist, s->m_twist);
  EXPECT_EQ(b->m_circleSides, s->m_circleSides);
  EXPECT_EQ(std::vector<QVDbObjectId>(b->m_frozenLayers.begin(), b->m_frozenLayers.end()),
            (std::vector<QVDbObjectId>{layerA, layerB}));
  EXPECT_EQ(b->m_statusFlags, s->m_statusFlags);
  EXPECT_EQ(b->m_clipEntityId, clip);
  EXPECT_EQ(b->m_plotStyleSheet, s->m_plotStyleSheet);
  EXPECT_EQ(b->m_renderMode, s->m_renderMode);
  EXPECT_EQ(b->m_ucsPerViewport, s->m_ucsPerViewport);
  EXPECT_EQ(b->m_ucsIconAtOrigin, s->m_ucsIconAtOrigin);
  EXPECT_EQ(b->m_origin, s->m_origin);
  EXPECT_EQ(b->m_xAxis, s->m_xAxis);
  EXPECT_EQ(b->m_yAxis, s->m_yAxis);
  EXPECT_EQ(b->m_namedUcsId, namedUcs);
  EXPECT_EQ(b->m_baseUcsId, baseUcs);
  EXPECT_EQ(b->m_orthoViewType, s->m_orthoViewType);
  EXPECT_EQ(b->m_elevation, s->m_elevation);
  EXPECT_EQ(b->m_shadePlotMode, s->m_shadePlotMode);
  EXPECT_EQ(b->m_gridMajor, s->m_gridMajor);
  EXPECT_EQ(b->m_backgroundId, background);
  EXPECT_EQ(b->m_shadePlotId, shadePlot);
  EXPECT_EQ(b->m_visualStyleId, style);
  EXPECT_EQ(b->m_useDefaultLights, s->m_useDefaultLights);
  EXPECT_EQ(b->m_defaultLightingType, s->m_defaultLightingType);
  EXPECT_EQ(b->m_brightness, s->m_brightness);
  EXPECT_EQ(b->m_contrast, s->m_contrast);
  EXPECT_EQ(b->m_ambientColor.colorIndex(), 5);
  EXPECT_EQ(b->m_sunId, sun);
  // The viewport lies in the paper space block, where a status of 0 would have read as off. With 1
  // it stays on.
  EXPECT_FALSE(b->isOff());
}

TEST_F(ViewportFiling, DxfReadingTakesEitherLayerGroupAndOutOfRangeRenderModesAs2dWireframe) {
  // The items are made by hand to mix what a writer would not: both layer groups in one record,
  // layerA named twice, a render mode of 7, and group 62, which is not one of the viewport's own.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbViewport"), DxfItem::ofId(341, layerA),
                            DxfItem::ofId(331, layerB), DxfItem::ofId(331, layerA), DxfItem::ofInt(281, 7, "UInt8"),
                            DxfItem::ofInt(62, 3, "Int16")});
  reader.setController(&drawing.controller(33));
  QVDbViewport* back = add(drawing.paperSpace);
  // The mode starts at 2, so the 0 expected below must come from reading group 281 and cannot be a
  // value that was there before.
  implOf(back)->m_renderMode = 2;
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  // Both groups add to the same list, and the second mention of layerA is kept: three ids, not
  // two.
  EXPECT_EQ(implOf(back)->m_frozenLayers.size(), 3u);
  EXPECT_EQ(implOf(back)->m_renderMode, 0);
  // A group of the common data among the viewport's own.
  EXPECT_EQ(back->colorIndex(), 3);
}

TEST_F(ViewportFiling, ADxfRecordWithoutTheMarkerKeepsTheDefaults) {
  // The marker names another class, so the 40 that follows must not be taken as this viewport's
  // width.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofDouble(40, 7.0)});
  reader.setController(&drawing.controller(33));
  QVDbViewport* back = add(drawing.paperSpace);
  ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
  // The width is still 0 and not 7, and the call returned eOk: a record without the marker is not
  // an error.
  EXPECT_EQ(back->width(), 0.0);
}

TEST_F(ViewportFiling, Status0InThePaperSpaceBlockReadsAViewportThatIsOff) {
  // The same record is read into both blocks, so the owner is the one thing that can make the
  // results differ.
  for (const bool inPaperSpace : {true, false}) {
    SCOPED_TRACE(inPaperSpace);
    RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbViewport"), DxfItem::ofInt(68, 0, "Int16"),
                              DxfItem::ofInt(69, 2, "Int16")});
    reader.setController(&drawing.controller(33));
    QVDbViewport* back = add(inPaperSpace ? drawing.paperSpace : drawing.modelSpace);
    ASSERT_EQ(implOf(back)->dxfInFields(&reader), QVDB::eOk);
    // The status and the number are kept as read in either block. The off state follows from
    // status 0 in paper space alone.
    EXPECT_EQ(implOf(back)->m_statusField, 0);
    EXPECT_EQ(implOf(back)->m_viewportId, 2);
    EXPECT_EQ(implOf(back)->isOff(), inPaperSpace);
  }
}

TEST(ViewportNumberFiling, Group69AndTheXmlItemCarryTheNumberAndMinus1ForAViewportOffAfterTheFirst) {
  // The numbers depend on a layout, so this test uses a drawing with one and not the fixture
  // above, whose viewport gets -1.
  qvtest::LayoutDrawing drawing;
  QVDbViewport* first = drawing.addViewport(drawing.paperSpace);
  // The second viewport needs no pointer: it is there so that the last one is the third of the
  // layout.
  drawing.addViewport(drawing.paperSpace);
  QVDbViewport* third = drawing.addViewport(drawing.paperSpace);
  drawing.addLayout(L"Sheet", drawing.paperSpace);
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(33));
  // Writes one viewport as DXF and as XML, checks that the two agree, and returns the number from
  // group 69. The checks inside are EXPECTs, because the lambda returns a value.
  const auto written = [&](QVDbViewport* viewport) {
    RecordingDxfFiler writer;
    writer.setController(&controller);
    EXPECT_EQ(implOf(viewport)->dxfOutFields(&writer), QVDB::eOk);
    // The codes after the marker begin 10, 40, 41, 68, 69, so items[3] is the status and items[4]
    // the number.
    const std::vector<DxfItem> items = qvtest::itemsFrom(writer, "100 String AcDbViewport", false);
    qvtest::RecordingXmlFiler xml;
    viewport->WriteXmlDump(xml);
    // The XML line looked for is built from the number that DXF wrote. It is found only if both
    // forms carry the same one.
    const bool inXml = std::find(xml.lines().begin(), xml.lines().end(),
                                 "WriteInt16 Unknown=" + std::to_string(items[4].integer) + " code=69") != xml.lines().end();
    EXPECT_TRUE(inXml);
    EXPECT_EQ(items[3].code, 68);
    // The status written is 1 in all three calls below, also for a viewport that has been turned
    // off.
    EXPECT_EQ(items[3].integer, 1);
    EXPECT_EQ(items[4].code, 69);
    return items[4].integer;
  };
  // Being the third viewport of the layout gives 3. Once it is off, the number becomes -1, while
  // the first viewport keeps 1 even when it is off.
  EXPECT_EQ(written(third), 3);
  third->setOff();
  EXPECT_EQ(written(third), -1);
  first->setOff();
  EXPECT_EQ(written(first), 1);
}

// --- XML

TEST_F(ViewportFiling, XmlItemsFollowTheEntityPartInTheFormsOrder) {
  QVDbViewport* viewport = full(drawing.paperSpace);
  // With layerA erased, one LayerId item is expected and not two, so the XML form leaves out
  // erased layers just as a DWG record does.
  drawing.layer(layerA)->erase(true);
  qvtest::RecordingXmlFiler filer;
  viewport->WriteXmlDump(filer);
  Lines names;
  for (const std::string& text : qvtest::linesFrom(filer.lines(), "WriteSubclassMarker SubclassMarker=QvDbViewport code=100")) {
    // Children are named once; their own items are the child's.
    if (text.rfind("Write", 0) != 0) {
      // An object within the dump shows up as a line that begins with "child ". Other lines that
      // do not begin with "Write" are passed over.
      if (text.rfind("child ", 0) == 0)
        names.push_back(text);
      continue;
    }
    // Cuts a line down to its name and code: "WriteInt16 Unknown=3 code=69" becomes "Unknown
    // code=69". The code is searched from the end, because the value stands between the name and
    // the code.
    const auto space = text.find(' ');
    const auto equals = text.find('=');
    names.push_back(text.substr(space + 1, equals - space - 1) + " " + text.substr(text.rfind("code=")));
  }
  // The values are left out, so this fixes the names, the codes and their order. The order is that
  // of the DXF groups, with the colour as a child and, in this plain form, the sun as an id.
  const Lines expected = {
      "SubclassMarker code=100", "Center code=10", "Width code=40", "Height code=41", "StatusField code=68",
      "Unknown code=69", "ViewCenter code=12", "SnapBase code=13", "SnapDist code=14", "GridDist code=15",
      "DirFromTarget code=16", "Target code=17", "LensLength code=42", "FrontZ code=43", "BackZ code=44",
      "ViewHeight code=45", "SnapAngle code=50", "TwistAngle code=51", "CircleZoom code=72", "LayerId code=341",
      "StatusFlags code=90", "ClipId code=340", "StyleSheet code=1", "RenderMode code=281",
      "UcsSavedWithViewport code=71", "VpUcsIconDisplayed code=74", "UcsOrigin code=110", "UcsXAxisDir code=111",
      "UcsYAxisDir code=112", "NamedUcsId code=345", "BaseUcsId code=346", "UcsOrthoViewType code=79",
      "UcsElevation code=146", "ShadePlot code=170", "GridMajor code=61", "BackgroundId code=332",
      "ShadePlotId code=333", "VisualStyleId code=348", "UseDefaultLights code=292", "DefaultLightingType code=282",
      "Brightness code=141", "Contrast code=142", "child AmbientLightColor", "SunId code=361"};
  EXPECT_EQ(names, expected);
}

TEST_F(ViewportFiling, InTheStructuredFormTheSunDumpsItselfAsAChild) {
  QVDbViewport* viewport = add(drawing.paperSpace);
  // This test needs a real sun that opens and can dump itself.
  auto* theSun = new QVDbSun;
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, theSun, viewport->objectId()), QVDB::eOk);
  // Adding the sun with the viewport as its owner is one end of the link; the viewport's own id
  // for it is the other. The dump goes by this member.
  implOf(viewport)->m_sunId = id;
  qvtest::RecordingXmlFiler filer;
  // This flag makes the difference between a sun written as an id, as in the test above, and one
  // written as a child.
  filer.m_bStructuredForm = true;
  viewport->WriteXmlDump(filer);
  const bool child = std::any_of(filer.lines().begin(), filer.lines().end(),
                                 [](const std::string& text) { return text.rfind("QvDbSun ", 0) == 0; });
  EXPECT_TRUE(child);
  // The child takes the place of the id, so the sun must not appear in both forms.
  const bool item = std::any_of(filer.lines().begin(), filer.lines().end(),
                                [](const std::string& text) { return text.find("SunId") != std::string::npos; });
  EXPECT_FALSE(item);
  // A sun that does not open leaves no item.
  implOf(viewport)->m_sunId = drawing.addObject();
  // A second filer, so that the lines of the first dump do not count in the check below.
  qvtest::RecordingXmlFiler other;
  other.m_bStructuredForm = true;
  viewport->WriteXmlDump(other);
  // Neither a child nor an id may appear. The search is for "Sun" anywhere in a line, which covers
  // both forms.
  EXPECT_TRUE(std::none_of(other.lines().begin(), other.lines().end(), [](const std::string& text) {
    return text.find("Sun") != std::string::npos;
  }));
}

}  // namespace
