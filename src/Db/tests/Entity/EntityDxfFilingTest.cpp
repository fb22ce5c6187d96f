// The common data of entities in DXF: the group table read as a table of
// cases, the named colours a DXF load resolves once the whole file is read,
// the groups written per version, the XML form, and a write read back.
#include <QV/Db/DbColor.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbUtils.h>

#include "support/TestColors.h"
#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDxfFiler.h"
#include "support/RecordingTraits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::EntityDrawing;
using qvtest::RecordingDxfFiler;
using qvtest::TestEntity;
using qvtest::handleText;
using Lines = std::vector<std::string>;

// The subclass marker that opens the common data. The reading code takes nothing before it, so
// read() puts it ahead of the groups of each case.
DxfItem marker() { return DxfItem::ofText(100, QVDB::String(L"AcDbEntity")); }

// One group 310 of saved graphics. Several in a row stand for graphics split over groups.
DxfItem chunk(std::vector<unsigned char> bytes) {
  DxfItem item;
  item.code = 310;
  item.kind = "BinaryChunk";
  // The size has to be set first, because std::copy writes straight into the buffer and does not
  // grow it.
  item.bytes.resize(static_cast<unsigned>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), item.bytes.data());
  return item;
}

using qvtest::namedColor;

// GoogleTest builds a new fixture for each test, so layers and objects added in one test are
// absent from the next. Inside one test the cases share the drawing, and read() gives each of them
// a new entity.
class EntityDxf : public ::testing::Test {
 protected:
  // Reads the groups after the marker into a new entity of the drawing.
  QVDbEntityImpl* read(std::vector<DxfItem> groups, QVDbObjectId owner = QVDbObjectId(),
                       QVDbFilerController* controller = nullptr) {
    // The vector is taken by value, so putting the marker in front leaves the caller's groups
    // unchanged and the same list can be read twice.
    groups.insert(groups.begin(), marker());
    RecordingDxfFiler filer(groups);
    // Without a controller of its own a test reads with the drawing's one for version 33. The
    // named colour test passes a loader here instead, which turns on the delayed resolving.
    filer.setController(controller != nullptr ? controller : &drawing.controller(33));
    TestEntity* entity = drawing.addEntity(owner);
    QVDbEntityImpl* impl = drawing.impl(entity);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns a pointer.
    EXPECT_EQ(impl->dxfInFields(&filer), QVDB::eOk);
    // Every group must have been consumed, including those the entity ignores or only logs. A
    // reader that stops early fails here even if the checked property is right.
    EXPECT_EQ(filer.remaining(), 0u);
    return impl;
  }
  // The groups written after the object's own.
  Lines written(QVDbEntityImpl* impl, int version, bool defaults = false, QVDB::FilerType type = QVDB::kFileFiler) {
    RecordingDxfFiler filer(type);
    // Has to be set before dxfOutFields, which then also writes properties that still have their
    // default value.
    filer.m_includesDefaults = defaults;
    filer.setController(&drawing.controller(version));
    EXPECT_EQ(impl->dxfOutFields(&filer), QVDB::eOk);
    Lines lines = filer.lines();
    // Cuts off what the object writes before the marker. If the marker is missing, find gives
    // end() and the result is empty, so a comparison with expected lines fails cleanly.
    const auto start = std::find(lines.begin(), lines.end(), "100 String AcDbEntity");
    return Lines(start, lines.end());
  }
  EntityDrawing drawing;
};

// One row of the table. The check is given the drawing, so that a lambda can compare with its
// standard records, such as layer zero, while ids made in the test are captured by value.
struct GroupCase {
  const char* label;
  std::vector<DxfItem> groups;
  std::function<void(const EntityDrawing&, QVDbEntityImpl*)> check;
};

TEST_F(EntityDxf, EachGroupOfTheCommonData) {
  // These records must exist before the table is built: the lambdas copy their ids, and the names
  // in groups 8 and 6 are looked up in the drawing during the read.
  const QVDbObjectId walls = drawing.addLayer(L"WALLS");
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  const QVDbObjectId material = drawing.addObject();
  const QVDbObjectId style = drawing.addObject();
  const QVDbObjectId plotStyle = drawing.addObject();
  // In the colour cases the top byte of the word tells the kind: 62 with 5 gives 0xC3000005, and a
  // following 420 with 0x102030 replaces the index by 0xC2102030. The values 257 and 999 both end
  // as 0xC0000000, by layer. Shadow flags of 7 are stored as 3.
  const GroupCase cases[] = {
      {"layer", {DxfItem::ofText(8, QVDB::String(L"WALLS"))},
       [walls](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->storedLayerId(), walls); }},
      {"layer with blanks", {DxfItem::ofText(8, QVDB::String(L" WALLS  "))},
       [walls](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->storedLayerId(), walls); }},
      {"empty layer name", {DxfItem::ofText(8, QVDB::String(L""))},
       [](const EntityDrawing& d, QVDbEntityImpl* e) { EXPECT_EQ(e->storedLayerId(), d.layerZero); }},
      {"missing layer", {DxfItem::ofText(8, QVDB::String(L"NOSUCH"))},
       [](const EntityDrawing& d, QVDbEntityImpl* e) {
         // A name that is not found ends on layer zero just as an empty name does, but it also
         // leaves a line in the log.
         EXPECT_EQ(e->storedLayerId(), d.layerZero);
         EXPECT_TRUE(qvtest::logged("core", "Missing layer, think how to avoid this"));
       }},
      {"linetype", {DxfItem::ofText(6, QVDB::String(L"DASHED"))},
       [dashed](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->storedLinetypeId(), dashed); }},
      {"missing linetype", {DxfItem::ofText(6, QVDB::String(L"NOSUCH"))},
       [](const EntityDrawing& d, QVDbEntityImpl* e) { EXPECT_EQ(e->storedLinetypeId(), d.byLayer); }},
      {"linetype scale", {DxfItem::ofDouble(48, 0.25)},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->linetypeScale(), 0.25); }},
      {"invisible", {DxfItem::ofInt(60, 1, "Int16")},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->subVisibility(), QVDB::kInvisible); }},
      {"visible", {DxfItem::ofInt(60, 0, "Int16")},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->subVisibility(), QVDB::kVisible); }},
      {"ACI", {DxfItem::ofInt(62, 5, "Int16")},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->entityColorWord().getRGBM(), 0xC3000005u); }},
      {"none reads by layer", {DxfItem::ofInt(62, 257, "Int16")},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->entityColorWord().getRGBM(), 0xC0000000u); }},
      {"true colour", {DxfItem::ofInt(62, 1, "Int16"), DxfItem::ofInt(420, 0x102030)},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->entityColorWord().getRGBM(), 0xC2102030u); }},
      {"index without a colour", {DxfItem::ofInt(62, 999, "Int16")},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->entityColorWord().getRGBM(), 0xC0000000u); }},
      {"shadow flags", {DxfItem::ofInt(284, 7, "UInt8")},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->shadowFlags(), 3); }},
      {"graphics", {DxfItem::ofInt(92, 5), chunk({1, 2, 3}), chunk({4, 5})},
       [](const EntityDrawing&, QVDbEntityImpl* e) {
         // Group 92 announces 5 bytes, and the chunks of 3 and 2 bytes must be joined in file
         // order.
         const QVDB::BinaryData& g = e->getGraphicData();
         EXPECT_EQ(std::vector<unsigned char>(g.data(), g.data() + g.size()),
                   (std::vector<unsigned char>{1, 2, 3, 4, 5}));
       }},
      {"material", {DxfItem::ofId(347, material)},
       [material](const EntityDrawing&, QVDbEntityImpl* e) {
         EXPECT_EQ(e->storedMaterialId(), material);
         // The id alone is enough to set the kind to 3; no other group states it.
         EXPECT_EQ(e->materialKind(), 3);
       }},
      {"visual style", {DxfItem::ofId(348, style)},
       [style](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->visualStyleId(0), style); }},
      {"face and edge styles", {DxfItem::ofId(349, style), DxfItem::ofId(350, style)},
       [](const EntityDrawing&, QVDbEntityImpl* e) {
         // Groups 349 and 350 are consumed but not stored, so slots 1 and 2 stay null although a
         // valid object was named. Only slot 0, from group 348, is kept.
         EXPECT_TRUE(e->visualStyleId(1).isNull());
         EXPECT_TRUE(e->visualStyleId(2).isNull());
         EXPECT_TRUE(qvtest::logged("core", "The entity group 349 is not supported"));
       }},
      {"line weight", {DxfItem::ofInt(370, 50, "Int16")},
       [](const EntityDrawing&, QVDbEntityImpl* e) {
         // The entity keeps an index into a table and not the weight itself, so the index is
         // turned back before comparing: 50 in the file must come out as kLnWt050.
         EXPECT_EQ(QVDbUtils::lineWeightByIndex(e->lineWeightIndex()), QVDB::kLnWt050);
       }},
      {"line weight of no table entry", {DxfItem::ofInt(370, 7, "Int16")},
       [](const EntityDrawing&, QVDbEntityImpl* e) {
         // 7 is not in the table, so the index becomes 29, the same one the XML test shows for an
         // entity whose weight was never set.
         EXPECT_EQ(e->lineWeightIndex(), 29);
         EXPECT_TRUE(qvtest::logged("core", "The line weight 7 is no weight of the table"));
       }},
      {"plot-style type", {DxfItem::ofInt(380, 2, "Int16")},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->plotStyleNameType(), 2); }},
      {"plot style", {DxfItem::ofId(390, plotStyle)},
       [plotStyle](const EntityDrawing&, QVDbEntityImpl* e) {
         // Group 390 sets the type to 3 by itself, without a group 380 before it.
         EXPECT_EQ(e->plotStyleNameType(), 3);
         EXPECT_EQ(e->storedPlotStyleId(), plotStyle);
       }},
      {"transparency", {DxfItem::ofInt(440, 0x0200007F)},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->transparencyWord(), 0x0200007Fu); }},
      {"ignored groups",
       {DxfItem::ofText(480, QVDB::String(L"x")), DxfItem::ofInt(160, 8, "Int64"), DxfItem::ofInt(999, 1, "Int16"),
        DxfItem::ofText(410, QVDB::String(L"Layout1"))},
       [](const EntityDrawing&, QVDbEntityImpl* e) { EXPECT_EQ(e->storedLayerId(), QVDbObjectId()); }},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The log is shared by the cases. Without clearing it, a message from an earlier case could
    // satisfy a later check.
    qvtest::clearLoggedLines();
    QVDbEntityImpl* impl = read(c.groups);
    // Read from DXF, every property counts as given.
    EXPECT_EQ(impl->givenFlags(), QVDbEntityImpl::kGivenAll);
    c.check(drawing, impl);
  }
}

// Group 67 decides the final owner whichever block the entity starts in: 1 ends in paper space, 0
// in model space. All four combinations are run.
TEST_F(EntityDxf, TheSpaceGroupMovesBetweenTheStandardBlocks) {
  const struct {
    const char* label;
    bool paperOwner;
    int space;
    bool paper;
  } cases[] = {
      {"model space, 67 1", false, 1, true},
      {"model space, 67 0", false, 0, false},
      // The marker itself brings paper-space entities to model space.
      {"paper space, 67 0", true, 0, false},
      {"paper space, 67 1", true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QVDbEntityImpl* impl =
        read({DxfItem::ofInt(67, c.space, "Int16")}, c.paperOwner ? drawing.paperSpace : drawing.modelSpace);
    // The move shows in the owner id, so the entity really changes blocks and does not just carry
    // a flag.
    EXPECT_EQ(impl->ownerId(), c.paper ? drawing.paperSpace : drawing.modelSpace);
  }
}

// A missing marker is no error: the call still returns eOk and leaves the entity as it was.
TEST_F(EntityDxf, WithoutTheMarkerNothingIsRead) {
  // Built by hand, since read() would add the marker and also expect that no group is left over.
  RecordingDxfFiler filer({DxfItem::ofInt(62, 5, "Int16")});
  filer.setController(&drawing.controller(33));
  QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
  EXPECT_EQ(impl->dxfInFields(&filer), QVDB::eOk);
  // Had the group been read, the index would be 5. 256 is the by-layer index of a new entity.
  EXPECT_EQ(impl->colorIndex(), 256);
  // No property counts as given, in contrast to kGivenAll after a read that finds the marker.
  EXPECT_EQ(impl->givenFlags(), 0);
}

TEST_F(EntityDxf, NamedColoursAreResolvedOnceTheFileIsRead) {
  // The loader is passed to read() as the controller and collects the colour names until
  // applyDelayedActions().
  QVDbDxfLoader loader;
  loader.SetDatabase(&drawing.db);
  loader.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(33));
  // The three groups describe one colour: an index, the true colour 0xFF4000, and its name as book
  // and colour joined by a dollar sign.
  const std::vector<DxfItem> fire = {DxfItem::ofInt(62, 1, "Int16"), DxfItem::ofInt(420, 0xFF4000),
                                     DxfItem::ofText(430, QVDB::String(L"BOOK$FIRE"))};
  QVDbEntityImpl* first = read(fire, QVDbObjectId(), &loader);
  QVDbEntityImpl* second = read(fire, QVDbObjectId(), &loader);
  // Another word under the same key.
  QVDbEntityImpl* other = read({DxfItem::ofInt(62, 1, "Int16"), DxfItem::ofInt(420, 0x000001),
                                DxfItem::ofText(430, QVDB::String(L"BOOK$FIRE"))},
                               QVDbObjectId(), &loader);
  // Each entity queues its own action, even when the key is the same, so three reads give three
  // entries.
  EXPECT_EQ(loader.delayedLoaderCount(), 3u);
  // The name stays unresolved until the delayed actions run.
  EXPECT_TRUE(first->colorBookId().isNull());
  loader.applyDelayedActions();
  // Fatal on purpose: if this id were null, the next comparison could pass on two null ids.
  ASSERT_FALSE(first->colorBookId().isNull());
  // The same key with the same colour word leads both entities to one shared colour object.
  EXPECT_EQ(second->colorBookId(), first->colorBookId());
  // The key matches but the word is 0xC2000001 and not 0xC2FF4000, so this entity is not tied to
  // the book colour.
  EXPECT_TRUE(other->colorBookId().isNull());
  // The colour joins both sources: 0xFF4000 from group 420 under the top byte 0xC2, and BOOK$FIRE
  // split at the dollar sign into book and name.
  EXPECT_EQ(first->color(), namedColor(0xC2FF4000u, L"FIRE", L"BOOK"));
  // Without the loader the name is not resolved.
  QVDbEntityImpl* plain = read(fire);
  EXPECT_TRUE(plain->colorBookId().isNull());
  // A key without a dollar sign has no book part and is refused.
  EXPECT_FALSE(plain->referToNamedColor(QVDB::String(L"NODOLLAR")));
  EXPECT_TRUE(plain->referToNamedColor(QVDB::String(L"BOOK$FIRE")));
  // The direct call arrives at the colour object that the loader's entities already use, not at a
  // second one.
  EXPECT_EQ(plain->colorBookId(), first->colorBookId());
}

TEST_F(EntityDxf, GroupsWrittenPerVersion) {
  const QVDbObjectId walls = drawing.addLayer(L"WALLS");
  const QVDbObjectId material = drawing.addObject();
  const QVDbObjectId plotStyle = drawing.addObject();
  // Nothing is set on this entity, so only the marker and the layer are written unless defaults
  // are asked for.
  QVDbEntityImpl* plain = drawing.impl(drawing.addEntity());
  // Owned by paper space, which is what makes the writer put out 67 with 1.
  QVDbEntityImpl* full = drawing.impl(drawing.addEntity(drawing.paperSpace));
  full->setLayer(walls, false);
  full->setLinetype(drawing.continuous, false);
  full->setMaterial(material, false);
  // For version 33 this becomes three groups: 62 with 1, 420 with 16711680, which is 0xFF0000, and
  // 430 with B1$RED. Versions 23 and 21 get only group 62.
  full->setColor(namedColor(0xC2FF0000u, L"RED", L"B1"), false);
  // Written as decimal in group 440: 0x0200001F is 33554463. The older versions leave it out, as
  // they do the material.
  full->setTransparency(QVCmTransparency(0x0200001Fu), false);
  full->subSetVisibility(QVDB::kInvisible, false);
  full->setLinetypeScale(2.0, false);
  full->setLineWeight(QVDB::kLnWt050, false);
  // A plot style given by id is written as group 390 alone, while the by-block entity below writes
  // its type in group 380 and no id.
  full->setPlotStyleName(QVDB::kPlotStyleNameById, plotStyle, false);
  QVDbEntityImpl* byBlock = drawing.impl(drawing.addEntity());
  byBlock->setLinetype(drawing.byBlock, false);
  byBlock->setPlotStyleName(QVDB::kPlotStyleNameByBlock, QVDbObjectId(), false);
  const std::string weight = "370 Int16 50";
  // The expected lines are complete and in order. Between versions 23 and 21 only the spelling of
  // the linetype name changes, from Continuous to CONTINUOUS and from ByBlock to BYBLOCK.
  const struct {
    const char* label;
    QVDbEntityImpl* entity;
    int version;
    bool defaults;
    Lines lines;
  } cases[] = {
      {"plain", plain, 33, false, {"100 String AcDbEntity", "8 Name 0"}},
      {"plain with defaults",
       plain,
       33,
       true,
       {"100 String AcDbEntity", "8 Name 0", "347 ObjectId null", "62 Int16 256", "48 Double 1", "370 Int16 -1"}},
      {"full",
       full,
       33,
       false,
       {"100 String AcDbEntity", "67 Int16 1", "8 Name WALLS", "6 Name Continuous",
        "347 ObjectId " + handleText(material), "62 Int16 1", "420 Int32 16711680", "430 String B1$RED",
        "440 Int32 33554463", "60 Int16 1", "48 Double 2", weight, "390 ObjectId " + handleText(plotStyle)}},
      {"full in R2000",
       full,
       23,
       false,
       {"100 String AcDbEntity", "67 Int16 1", "8 Name WALLS", "6 Name Continuous", "62 Int16 1", "60 Int16 1",
        "48 Double 2", weight, "390 ObjectId " + handleText(plotStyle)}},
      {"full in R14",
       full,
       21,
       false,
       {"100 String AcDbEntity", "67 Int16 1", "8 Name WALLS", "6 Name CONTINUOUS", "62 Int16 1", "60 Int16 1",
        "48 Double 2", weight, "390 ObjectId " + handleText(plotStyle)}},
      {"by block", byBlock, 33, false, {"100 String AcDbEntity", "8 Name 0", "6 Name ByBlock", "380 Int16 1"}},
      {"by block in R14", byBlock, 21, false, {"100 String AcDbEntity", "8 Name 0", "6 Name BYBLOCK", "380 Int16 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Whole lists are compared, so an extra, missing or moved group fails the case.
    EXPECT_EQ(written(c.entity, c.version, c.defaults), c.lines);
  }
  // A bag filer writes no space group.
  const Lines bag = written(full, 33, false, QVDB::kBagFiler);
  // The same entity does write this line to a file filer, so its absence here comes from the filer
  // type alone.
  EXPECT_EQ(std::count(bag.begin(), bag.end(), "67 Int16 1"), 0);
}

TEST_F(EntityDxf, WhatIsWrittenReadsBack) {
  const QVDbObjectId walls = drawing.addLayer(L"WALLS");
  const QVDbObjectId dashed = drawing.addLinetype(L"DASHED");
  // Placed in paper space so that group 67 is written and the trip covers the owner too.
  QVDbEntityImpl* source = drawing.impl(drawing.addEntity(drawing.paperSpace));
  source->setLayer(walls, false);
  source->setLinetype(dashed, false);
  source->setColor(QVCmColor(QVCmEntityColor(1, 2, 3)), false);
  source->setTransparency(QVCmTransparency(0x02000010u), false);
  source->setLinetypeScale(0.5, false);
  source->setLineWeight(QVDB::kLnWt200, false);
  source->setPlotStyleName(QVDB::kPlotStyleNameIsDictDefault, QVDbObjectId(), false);
  source->subSetVisibility(QVDB::kInvisible, false);
  RecordingDxfFiler writer;
  writer.setController(&drawing.controller(33));
  ASSERT_EQ(source->dxfOutFields(&writer), QVDB::eOk);
  std::vector<DxfItem> items = writer.items();
  // Skips what the object writes before the marker, because the reading side expects to start at
  // the marker.
  const auto start = std::find_if(items.begin(), items.end(), [](const DxfItem& i) { return i.code == 100; });
  RecordingDxfFiler reader(std::vector<DxfItem>(start, items.end()));
  reader.setController(&drawing.controller(33));
  // Added without naming an owner, so the paper-space owner checked below can only come from group
  // 67.
  QVDbEntityImpl* back = drawing.impl(drawing.addEntity());
  ASSERT_EQ(back->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(back->ownerId(), drawing.paperSpace);
  EXPECT_EQ(back->storedLayerId(), walls);
  EXPECT_EQ(back->storedLinetypeId(), dashed);
  EXPECT_EQ(back->entityColorWord(), source->entityColorWord());
  EXPECT_EQ(back->transparencyWord(), 0x02000010u);
  EXPECT_EQ(back->linetypeScale(), 0.5);
  EXPECT_EQ(back->lineWeightIndex(), source->lineWeightIndex());
  // kPlotStyleNameIsDictDefault has no id and travels as 2 in group 380.
  EXPECT_EQ(back->plotStyleNameType(), 2);
  EXPECT_EQ(back->subVisibility(), QVDB::kInvisible);
}

// Unlike DXF, the dump also names fields that were never set: null ids appear as 0x0 and the line
// weight index as 29.
TEST_F(EntityDxf, XmlNamesEveryField) {
  QVDbEntityImpl* impl = drawing.impl(drawing.addEntity());
  const QVDbObjectId walls = drawing.addLayer(L"WALLS");
  const QVDbObjectId style = drawing.addObject();
  impl->setLayer(walls, false);
  // The dump shows this colour three ways: the word 0xC3000005, its top byte as method 195, and
  // the index 5.
  impl->setColorIndex(5, false);
  impl->setLinetypeScale(2.0, false);
  // Goes into slot 2, so the dump must show null for slots 0 and 1 and the handle for the last
  // one.
  impl->setVisualStyle(style, 2, false);
  // The dump prints the word in decimal: 0x02000040 is 33554496.
  impl->setTransparency(QVCmTransparency(0x02000040u), false);
  qvtest::RecordingXmlFiler filer;
  impl->WriteXmlDump(filer);
  Lines lines = filer.lines();
  const auto start =
      std::find(lines.begin(), lines.end(), "WriteSubclassMarker SubclassMarker=QvDbEntity code=100");
  ASSERT_NE(start, lines.end());
  // The dump writes handles with a 0x prefix, which handleText does not supply.
  const std::string wallsHandle = "0x" + handleText(walls);
  // The list ends at the last visual style, which also shows that no graphics lines are written
  // while the entity has none.
  EXPECT_EQ(Lines(start, lines.end()), (Lines{
                                           "WriteSubclassMarker SubclassMarker=QvDbEntity code=100",
                                           "child EntityColor",
                                           "EntityColor WriteUInt32Hex value=0xC3000005 code=-1 inline",
                                           "EntityColor WriteUInt8 method=195 code=-1 inline",
                                           "EntityColor WriteInt16 index=5 code=-1 inline",
                                           "WriteDbHandle ColorDefId=0x0 code=-1",
                                           "WriteDouble LinetypeScale=2 code=-1",
                                           "WriteUInt8 EntityFlags=0 code=-1",
                                           "WriteDbHandle LayerId=" + wallsHandle + " code=-1",
                                           "WriteDbHandle LinetypeId=0x0 code=-1",
                                           "WriteDbHandle MaterialId=0x0 code=-1",
                                           "WriteInt8 LineweightIndex=29 code=-1",
                                           "WriteInt8 PlotStyleNameType=0 code=-1",
                                           "WriteDbHandle PlotStyleNameId=0x0 code=-1",
                                           "WriteUInt32 Transparency=33554496 code=-1",
                                           "WriteDbHandle VisualStylesId0=0x0 code=-1",
                                           "WriteDbHandle VisualStylesId1=0x0 code=-1",
                                           "WriteDbHandle VisualStylesId2=0x" + handleText(style) + " code=-1",
                                       }));
  // Saved graphics follow with their size.
  std::memset(impl->getGrDataBuffer(2), 0x7E, 2);
  qvtest::RecordingXmlFiler withGraphics;
  impl->WriteXmlDump(withGraphics);
  const Lines& all = withGraphics.lines();
  // Must be fatal: with fewer than two lines the unsigned index below would wrap around and read
  // out of range.
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[all.size() - 2], "WriteUInt32 GrDataSize=2 code=-1");
  // A starts-with test: rfind from position 0 can only match at the very beginning. The text of
  // the bytes is left open.
  EXPECT_EQ(all.back().rfind("WriteBytes GrData=", 0), 0u);
}

}  // namespace
