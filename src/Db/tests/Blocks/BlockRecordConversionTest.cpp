// The block table record beyond its filing: the references that insert it,
// its external-reference status, the block data of older versions, the load
// and save conversions, the annotative test and the extents.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbIdBuffer.h>
#include <QV/Db/DbLayerTableRecord.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/ResBuf.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "support/BlockDrawing.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::BlockDrawing;
using qvtest::BoxEntity;
using qvtest::ChainBuilder;
using Lines = std::vector<std::string>;

QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

// Gives the extended data of one application as text lines. The chain returned by xData belongs to
// the caller and is released here. An object with no data for `app` gives an empty list, which the
// save test uses to tell whether units were written.
Lines xdataOf(const QVDbObject* object, const wchar_t* app) {
  resbuf* chain = object->xData(app);
  Lines lines = qvtest::describeChain(chain);
  relRb(chain);
  return lines;
}

// A layout as a drawing's class list makes one: of the registered class
// when there is one, else a proxy of it.
QVDbObject* newLayout(QVDbDatabase& db) {
  auto* cls = new QVProxyClass;
  cls->setName(L"AcDbLayout");
  cls->setDxfName(L"LAYOUT");
  // The class is entered in the drawing's class list before it is asked for an object. The result
  // is cast, so it can be null, and the caller checks for that.
  db.addClass(cls, -1);
  return dynamic_cast<QVDbObject*>(cls->create());
}

// An entity whose extents are those of a block: a reference to it.
class BlockExtents : public qvtest::TestEntity {
 public:
  explicit BlockExtents(QVDbBlockTableRecord* block) : m_block(block) {}
  QVDB::ErrorStatus getGeomExtents(QVGeExtents3d& extents) const override {
    // Counted before the throw, so a call that fails is counted too. The counter is mutable
    // because the method is const.
    ++m_calls;
    if (m_throws)
      throw std::runtime_error("extents failed");
    // Asks the block for its extents. When this entity stands in that same block, the call comes
    // back into a measurement that is still running.
    return implOf(m_block)->getGeomExtents(extents, 0);
  }
  QVDbBlockTableRecord* m_block;
  bool m_throws = false;
  mutable int m_calls = 0;
};

// Each test gets a new drawing, so block names can be used again from one test to the next.
class BlockConversion : public ::testing::Test {
 protected:
  QVDbBlockTableRecord* block(const wchar_t* name) { return drawing.block(drawing.addBlock(name)); }
  // An entity of `owner` that stands for a block reference.
  QVDbObjectId reference(const QVDbObjectId& owner) { return drawing.append(owner, new BoxEntity); }
  QVDbDictionary* extensionOf(QVDbObject* object) {
    object->createExtensionDictionary();
    // Opened for write, since the tests add entries to the dictionary and the conversions remove
    // them.
    return dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject(QVDB::kForWrite));
  }

  BlockDrawing drawing;
};

// The list holds one entry per call, so adding the same reference twice lists it twice. A null id
// is refused and leaves the status bit clear.
TEST_F(BlockConversion, ReferencesAreListedAsGiven) {
  QVDbBlockTableRecord* record = block(L"DOOR");
  QVDbBlockTableRecordImpl* impl = implOf(record);
  const QVDbObjectId ref = reference(drawing.modelSpace);
  EXPECT_FALSE(impl->addReferenceId(QVDbObjectId()));
  EXPECT_EQ(impl->statusBits() & QVDbBlockTableRecordImpl::kStatusReferenceAdded, 0);
  EXPECT_TRUE(impl->addReferenceId(ref));
  EXPECT_TRUE(impl->addReferenceId(ref));
  EXPECT_NE(impl->statusBits() & QVDbBlockTableRecordImpl::kStatusReferenceAdded, 0);
  EXPECT_TRUE(impl->containsReferenceId(ref));
  EXPECT_FALSE(impl->containsReferenceId(QVDbObjectId()));
  QVDbObjectIdArray ids;
  ASSERT_EQ(record->getBlockReferenceIds(ids), QVDB::eOk);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], ref);
  EXPECT_EQ(ids[1], ref);
  // In a database a removed reference leaves the list, one listing at a
  // time; ids not listed change nothing.
  impl->removeReferenceId(drawing.layerZero);
  impl->removeReferenceId(QVDbObjectId());
  EXPECT_EQ(impl->blockRefIds().size(), 2u);
  // One of the two equal entries goes and the other stays, so a reference added twice has to be
  // removed twice.
  impl->removeReferenceId(ref);
  ASSERT_EQ(impl->blockRefIds().size(), 1u);
  EXPECT_EQ(impl->blockRefIds()[0], ref);
}

// For a record that is in no database the entry is set to null and keeps its place, so the later
// entries do not move. The raw list still has two entries, while getBlockReferenceIds passes over
// the null one and gives one.
TEST_F(BlockConversion, ARecordOutsideADatabaseNullsARemovedReference) {
  QVDbBlockTableRecord record;
  QVDbBlockTableRecordImpl* impl = implOf(&record);
  const QVDbObjectId first = reference(drawing.modelSpace);
  const QVDbObjectId second = reference(drawing.modelSpace);
  impl->addReferenceId(first);
  impl->addReferenceId(second);
  impl->removeReferenceId(first);
  ASSERT_EQ(impl->blockRefIds().size(), 2u);
  EXPECT_TRUE(impl->blockRefIds()[0].isNull());
  EXPECT_EQ(impl->blockRefIds()[1], second);
  QVDbObjectIdArray ids;
  record.getBlockReferenceIds(ids);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], second);
}

// INNER is inserted in OUTER, and OUTER in model space. With true the query gives the direct
// references of INNER, which is innerRef. With false it goes on to the block that owns each
// reference and adds that block's references, here outerRef. The erased reference is left out of
// both results.
TEST_F(BlockConversion, TheFullQueryWalksOutToTheBlocksThatHoldTheReferences) {
  QVDbBlockTableRecord* inner = block(L"INNER");
  QVDbBlockTableRecord* outer = block(L"OUTER");
  const QVDbObjectId innerRef = reference(outer->objectId());
  const QVDbObjectId outerRef = reference(drawing.modelSpace);
  const QVDbObjectId erasedRef = reference(drawing.modelSpace);
  dynamic_cast<QVDbObject*>(erasedRef.openObject())->erase(true);
  implOf(inner)->addReferenceId(innerRef);
  implOf(inner)->addReferenceId(erasedRef);
  implOf(outer)->addReferenceId(outerRef);
  QVDbObjectIdArray ids;
  inner->getBlockReferenceIds(ids, true);
  EXPECT_EQ(std::vector<QVDbObjectId>(ids.begin(), ids.end()), std::vector<QVDbObjectId>{innerRef});
  inner->getBlockReferenceIds(ids, false);
  // The same array is used again and holds two ids, not three, so a query replaces what the array
  // held before.
  EXPECT_EQ(std::vector<QVDbObjectId>(ids.begin(), ids.end()), (std::vector<QVDbObjectId>{innerRef, outerRef}));
  // A block that holds a reference to itself ends the walk.
  implOf(outer)->addReferenceId(reference(outer->objectId()));
  outer->getBlockReferenceIds(ids, false);
  EXPECT_EQ(ids.size(), 2u);
}

struct StatusCase {
  const char* name;
  bool xref;
  // Bits 0x2 and 0x4 are the ones the status depends on in these cases.
  std::uint32_t objectFlags;
  bool resolved;
  bool referenced;
  // Whether a reference is added to the record's own list, as opposed to `referenced`, which sets
  // a flag.
  bool withReference;
  QVDB::XrefStatus expected;
};

TEST_F(BlockConversion, TheExternalReferenceStatusFollowsTheFlagsInOrder) {
  // Neighbouring rows show which test comes first. Rows two and three differ in bit 0x2 alone, so
  // that bit gives the unloaded state even when the record is resolved. Rows three and four differ
  // in `resolved` alone. With both bits clear, either the referenced flag or a listed reference
  // makes the status unresolved, and with neither it is unreferenced.
  const StatusCase cases[] = {
      {"no external reference", false, 0x2, true, true, true, QVDB::kXrfNotAnXref},
      {"unloaded first", true, 0x6, true, true, true, QVDB::kXrfUnloaded},
      {"resolved", true, 0x4, true, true, true, QVDB::kXrfResolved},
      {"file not found", true, 0x4, false, true, true, QVDB::kXrfFileNotFound},
      {"referenced", true, 0, false, true, false, QVDB::kXrfUnresolved},
      {"inserted", true, 0, false, false, true, QVDB::kXrfUnresolved},
      {"unreferenced", true, 0, false, false, false, QVDB::kXrfUnreferenced},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The index of the case makes the block name unique, from X0 to X6, since they all go into one
    // drawing.
    QVDbBlockTableRecord* record = block((L"X" + std::to_wstring(&c - cases)).c_str());
    QVDbBlockTableRecordImpl* impl = implOf(record);
    impl->setXRef(c.xref);
    // Both bits are cleared first, so the case starts from known flags whatever a new record
    // carries.
    impl->setFlag(0x6, false);
    impl->setFlag(c.objectFlags, true);
    impl->setXrefResolved(c.resolved);
    impl->setReferenced(c.referenced);
    if (c.withReference)
      impl->addReferenceId(reference(drawing.modelSpace));
    EXPECT_EQ(record->xrefStatus(), c.expected);
  }
}

// The base point is subtracted from the measured box: 10 to 20 in x less 10 gives 0 to 10, and y
// stays 0 to 5.
TEST_F(BlockConversion, ExtentsAreTakenRelativeToTheBasePoint) {
  QVDbBlockTableRecord* record = block(L"BOX");
  implOf(record)->setOrigin(QVGePoint3d(10, 0, 0));
  drawing.append(record->objectId(), new BoxEntity(QVGePoint3d(10, 0, 0), QVGePoint3d(20, 5, 0)));
  // An entity without extents counts for nothing.
  drawing.append(record->objectId(), new BoxEntity);
  QVGeExtents3d extents;
  ASSERT_EQ(implOf(record)->getGeomExtents(extents, 0), QVDB::eOk);
  EXPECT_EQ(extents.minPoint(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(extents.maxPoint(), QVGePoint3d(10, 5, 0));
}

TEST_F(BlockConversion, ABlockWithoutMeasurableEntitiesHasNoExtents) {
  QVDbBlockTableRecord* record = block(L"EMPTY");
  drawing.append(record->objectId(), new BoxEntity);
  // Starts with a valid box, to show that a failed measurement resets the result and does not
  // leave the caller's old extents in place.
  QVGeExtents3d extents(QVGePoint3d(1, 1, 1), QVGePoint3d(2, 2, 2));
  EXPECT_EQ(implOf(record)->getGeomExtents(extents, 0), QVDB::eInvalidExtents);
  EXPECT_FALSE(extents.isValidExtents());
}

struct LayerFilterCase {
  // Bit 1 leaves out entities on frozen layers and bit 2 those on layers that are off.
  unsigned flags;
  // The largest x expected, which tells which of the three boxes were counted.
  double maxX;
};

TEST_F(BlockConversion, TheLayerFilterLeavesOutFrozenAndOffLayers) {
  QVDbBlockTableRecord* record = block(L"LAYERS");
  auto* frozen = new BoxEntity(QVGePoint3d(0, 0, 0), QVGePoint3d(5, 1, 0));
  auto* off = new BoxEntity(QVGePoint3d(0, 0, 0), QVGePoint3d(3, 1, 0));
  drawing.append(record->objectId(), new BoxEntity(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 0)));
  drawing.append(record->objectId(), frozen);
  drawing.append(record->objectId(), off);
  const QVDbObjectId frozenLayer = drawing.addLayer(L"FROZEN");
  const QVDbObjectId offLayer = drawing.addLayer(L"OFF");
  drawing.layer(frozenLayer)->setIsFrozen(true);
  drawing.layer(offLayer)->setIsOff(true);
  frozen->setLayer(frozenLayer);
  off->setLayer(offLayer);
  // The boxes are 1 wide on the ordinary layer, 5 on the frozen one and 3 on the one that is off.
  // Flag 1 drops the 5 and leaves 3. Flag 2 drops the 3, but the 5 still decides. Flag 3 drops
  // both and leaves 1.
  const LayerFilterCase cases[] = {{0, 5}, {1, 3}, {2, 5}, {3, 1}};
  for (const LayerFilterCase& c : cases) {
    QVGeExtents3d extents;
    ASSERT_EQ(implOf(record)->getGeomExtents(extents, c.flags), QVDB::eOk) << c.flags;
    EXPECT_EQ(extents.maxPoint().x, c.maxX) << c.flags;
  }
}

// The record marks itself busy while it is measured. The entity asks the same record again, and
// that nested call ends without going through the entities, so the entity is called once and the
// box of the other entity decides the result.
TEST_F(BlockConversion, ABlockThatHoldsItselfMeasuresItsOtherEntitiesOnce) {
  QVDbBlockTableRecord* record = block(L"SELF");
  drawing.append(record->objectId(), new BoxEntity(QVGePoint3d(0, 0, 0), QVGePoint3d(2, 2, 0)));
  auto* self = new BlockExtents(record);
  drawing.append(record->objectId(), self);
  QVGeExtents3d extents;
  ASSERT_EQ(implOf(record)->getGeomExtents(extents, 0), QVDB::eOk);
  EXPECT_EQ(self->m_calls, 1);
  EXPECT_EQ(extents.maxPoint(), QVGePoint3d(2, 2, 0));
  EXPECT_EQ(implOf(record)->statusBits() & QVDbBlockTableRecordImpl::kStatusExtentsBusy, 0);
  // An entity that throws leaves the record free to be measured again.
  self->m_throws = true;
  // The exception reaches the caller, but the busy bit is cleared on the way out. If it stayed
  // set, later measurements would be taken for nested calls.
  EXPECT_THROW(implOf(record)->getGeomExtents(extents, 0), std::runtime_error);
  EXPECT_EQ(implOf(record)->statusBits() & QVDbBlockTableRecordImpl::kStatusExtentsBusy, 0);
  self->m_throws = false;
  EXPECT_EQ(implOf(record)->getGeomExtents(extents, 0), QVDB::eOk);
}

// The units are held in the record and copied to its extended data by setBlockInsertUnits.
// getBlockInsertUnits reads them from the extended data, and gives 0 when there is no section.
TEST_F(BlockConversion, InsertUnitsTravelInTheirSectionOfTheAcadData) {
  QVDbBlockTableRecord* record = block(L"UNITS");
  QVDbBlockTableRecordImpl* impl = implOf(record);
  EXPECT_EQ(impl->getBlockInsertUnits(record), 0);
  impl->setInsertUnits(4);
  ASSERT_EQ(impl->setBlockInsertUnits(record), QVDB::eOk);
  // Inside the braces the units are the second 16-bit item. The first is 1 here and also in the
  // section written for the other block.
  const Lines section = {"1001 ACAD", "1000 DesignCenter Data", "1002 {", "1070 1", "1070 4", "1002 }"};
  EXPECT_EQ(xdataOf(record, L"ACAD"), section);
  EXPECT_EQ(impl->getBlockInsertUnits(record), 4);
  // The section is updated in place.
  impl->setInsertUnits(6);
  ASSERT_EQ(impl->setBlockInsertUnits(record), QVDB::eOk);
  EXPECT_EQ(impl->getBlockInsertUnits(record), 6);
  // The same number of items shows that the section was changed and that no second one was added.
  EXPECT_EQ(xdataOf(record, L"ACAD").size(), section.size());
  // Other items of "ACAD" stay, after the section.
  QVDbBlockTableRecord* other = block(L"OTHER");
  ChainBuilder chain;
  chain.app(L"ACAD").text(1000, L"kept");
  ASSERT_EQ(other->setXData(chain.chain()), QVDB::eOk);
  implOf(other)->setInsertUnits(2);
  ASSERT_EQ(implOf(other)->setBlockInsertUnits(other), QVDB::eOk);
  EXPECT_EQ(xdataOf(other, L"ACAD"),
            (Lines{"1001 ACAD", "1000 DesignCenter Data", "1002 {", "1070 1", "1070 2", "1002 }", "1000 kept"}));
  // A section of other codes gives no units.
  QVDbBlockTableRecord* odd = block(L"ODD");
  ChainBuilder wrong;
  // The first item inside the brace has code 1071 instead of 1070. The 4 that follows is in the
  // right place for units but is not accepted, because the codes do not match.
  wrong.app(L"ACAD").text(1000, L"DesignCenter Data").text(1002, L"{").int32(1071, 1).int16(1070, 4);
  ASSERT_EQ(odd->setXData(wrong.chain()), QVDB::eOk);
  EXPECT_EQ(implOf(odd)->getBlockInsertUnits(odd), 0);
}

// A block with default scaling that can be exploded gets no xrecord, and not even an extension
// dictionary to hold one. Otherwise the data goes into the entry "Edit" of a dictionary that
// itself stands in the extension dictionary.
TEST_F(BlockConversion, TheBlockDataXrecordIsWrittenOnlyForBlocksThatNeedIt) {
  QVDbBlockTableRecord* plain = block(L"PLAIN");
  implOf(plain)->saveBlockTableRecordData();
  EXPECT_TRUE(plain->extensionDictionary().isNull());

  QVDbBlockTableRecord* record = block(L"FIXED");
  implOf(record)->setBlockScaling(1);
  implOf(record)->setExplodable(false);
  implOf(record)->saveBlockTableRecordData();
  auto* extension = dynamic_cast<QVDbDictionary*>(record->extensionDictionary().openObject());
  ASSERT_NE(extension, nullptr);
  QVDbObject* found = nullptr;
  ASSERT_EQ(extension->getAt(L"AcDbBlockTableRecordData", found, QVDB::kForRead), QVDB::eOk);
  auto* data = dynamic_cast<QVDbDictionary*>(found);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->getAt(L"Edit", found, QVDB::kForRead), QVDB::eOk);
  auto* edit = dynamic_cast<QVDbXrecord*>(found);
  ASSERT_NE(edit, nullptr);
  resbuf* chain = nullptr;
  edit->rbChain(&chain);
  EXPECT_EQ(qvtest::describeChain(chain), (Lines{"1070 0", "1070 1", "1070 0"}));
  // rbChain hands over a chain that the caller releases.
  relRb(chain);
  // The id is kept because the read below erases the xrecord. Whether it is gone is then asked of
  // the id and not of the object.
  const QVDbObjectId editId = edit->objectId();

  // Read back once: the values return and the xrecord goes.
  implOf(record)->setBlockScaling(0);
  implOf(record)->setExplodable(true);
  implOf(record)->readBlockTableRecordData();
  EXPECT_EQ(implOf(record)->blockScaling(), 1);
  EXPECT_FALSE(implOf(record)->explodable());
  EXPECT_FALSE(data->has(QVDB::String(L"Edit")));
  EXPECT_TRUE(editId.isErased());
}

// The load turns the marker "ACAD_UNLOAD" into the unloaded state of the record and removes both
// old entries.
TEST_F(BlockConversion, AnR14LoadDropsTheOldMarkersAndTakesTheUnloadedState) {
  QVDbBlockTableRecord* record = block(L"R14XREF");
  implOf(record)->setXRef(true);
  QVDbDictionary* extension = extensionOf(record);
  const QVDbObjectId blkrefs = extension->setAt(L"ACAD_BLKREFS", new QVDbXrecord);
  // The marker is an id buffer, the same class of object that a save for R14 puts there.
  extension->setAt(L"ACAD_UNLOAD", dynamic_cast<QVDbObject*>(QVDbIdBuffer::desc()->create()));
  implOf(record)->convertOnLoad(record, QVDB::kDwg, QVDB::kDHL_1014);
  EXPECT_TRUE(implOf(record)->isUnloaded());
  EXPECT_FALSE(extension->has(QVDB::String(L"ACAD_BLKREFS")));
  EXPECT_FALSE(extension->has(QVDB::String(L"ACAD_UNLOAD")));
  EXPECT_TRUE(blkrefs.isErased());
  // The emptied dictionary is released.
  EXPECT_TRUE(record->extensionDictionary().isNull());
}

struct LoadCase {
  // The file version as a number, cast to the library's enumeration for the call.
  int version;
  // True where the values must come from the xrecord and the extended data. Otherwise the record
  // keeps what it had before the conversion.
  bool takesBlockData;
};

TEST_F(BlockConversion, R2000ToR2004LoadsTakeTheBlockDataFromTheXrecordAndTheUnits) {
  // Versions 23 and 25 take the data, 27 and 33 leave it alone.
  const LoadCase cases[] = {{23, true}, {25, true}, {27, false}, {33, false}};
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.version);
    QVDbBlockTableRecord* record = block((L"L" + std::to_wstring(c.version)).c_str());
    QVDbBlockTableRecordImpl* impl = implOf(record);
    // The values are first stored with the block and then reset in the record. The order matters:
    // if the reset came before the two stores, the defaults would be stored and the load would
    // have nothing to bring back.
    impl->setBlockScaling(1);
    impl->setExplodable(false);
    impl->saveBlockTableRecordData();
    impl->setInsertUnits(5);
    impl->setBlockInsertUnits(record);
    impl->setBlockScaling(0);
    impl->setExplodable(true);
    impl->setInsertUnits(0);
    impl->convertOnLoad(record, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(c.version));
    // For version 25 the scaling becomes 1, the block is not explodable and the units are 5. For
    // version 27 the reset values 0, true and 0 remain, even though the stored data is there.
    EXPECT_EQ(impl->blockScaling(), c.takesBlockData ? 1 : 0);
    EXPECT_EQ(impl->explodable(), !c.takesBlockData);
    EXPECT_EQ(impl->insertUnits(), c.takesBlockData ? 5 : 0);
  }
}

// The load looks at the object behind the layout id. One block points to a layout and keeps its
// id, the other points to a layer, and its id is set to null.
TEST_F(BlockConversion, ALoadKeepsOnlyALayoutIdOfALayout) {
  QVDbBlockTableRecord* layoutBlock = block(L"*Paper_Space2");
  QVDbBlockTableRecord* stray = block(L"STRAY");
  QVDbObjectId layout;
  QVDbObject* made = newLayout(drawing.db);
  // Checked before the object goes to the database, as newLayout can give null.
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(drawing.db.addAcDbObject(layout, made), QVDB::eOk);
  layoutBlock->setLayoutId(layout);
  stray->setLayoutId(drawing.layerZero);
  for (QVDbBlockTableRecord* record : {layoutBlock, stray})
    implOf(record)->convertOnLoad(record, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_EQ(layoutBlock->getLayoutId(), layout);
  EXPECT_TRUE(stray->getLayoutId().isNull());
}

TEST_F(BlockConversion, AConversionMakesTheMissingMarkers) {
  // Added to the block table directly and not through the drawing's helper, so the begin and end
  // objects are left for the conversion to make.
  auto* record = new QVDbBlockTableRecord;
  record->setName(L"BARE");
  QVDbObjectId id;
  ASSERT_EQ(drawing.blocks()->add(id, record), QVDB::eOk);
  implOf(record)->convertOnSave(record, QVDB::kDwg, QVDB::kDHL_1032);
  EXPECT_FALSE(implOf(record)->blockBeginId().isNull());
  EXPECT_FALSE(implOf(record)->blockEndId().isNull());
  // Version 19 is not accepted for conversion. The load and the save both throw, the one for DWG
  // and the other for DXF.
  EXPECT_THROW(implOf(record)->convertOnLoad(record, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(19)),
               std::logic_error);
  EXPECT_THROW(implOf(record)->convertOnSave(record, QVDB::kDxf, static_cast<QVDB::AcDbDwgVersion>(19)),
               std::logic_error);
}

struct SaveCase {
  const char* name;
  const wchar_t* block;
  unsigned scaling;
  short units;
  int version;
  // Whether the save must leave an extension dictionary. It is the sign that the block data was
  // written, since these blocks have none beforehand.
  bool blockData;
  // Whether the save must leave the units in the "ACAD" extended data.
  bool unitsData;
};

TEST_F(BlockConversion, SavesUpToR2004KeepTheBlockDataOfTheirBlocks) {
  // Rows two and four have the same scaling and units and differ in block name and version: 25
  // writes both kinds of data and 27 writes neither. With default values nothing is written even
  // for version 25.
  const SaveCase cases[] = {
      {"defaults", L"PLAIN", 0, 0, 25, false, false},
      {"uniform scaling and units", L"FIXED", 1, 4, 25, true, true},
      {"R14 as well", L"R14", 1, 4, 21, true, true},
      {"R2007 has fields of its own", L"NEWER", 1, 4, 27, false, false},
      // The read takes them back from an anonymous block too.
      {"anonymous blocks as well", L"*U", 1, 4, 25, true, true},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbBlockTableRecord* record = block(c.block);
    implOf(record)->setBlockScaling(static_cast<std::uint8_t>(c.scaling));
    implOf(record)->setInsertUnits(c.units);
    implOf(record)->convertOnSave(record, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(c.version));
    EXPECT_EQ(!record->extensionDictionary().isNull(), c.blockData);
    EXPECT_EQ(!xdataOf(record, L"ACAD").empty(), c.unitsData);
  }
}

// A dynamic block as the drawing keeps it: its extension dictionary holds
// "ACAD_ENHANCEDBLOCK", its true name is kept in extended data.
QVDbBlockTableRecord* dynamicBlock(BlockDrawing& drawing, const wchar_t* name, const wchar_t* trueName) {
  // The extension dictionary with its entry is what makes the block count as dynamic here. A null
  // `trueName` leaves the extended data out, for the case in which the name could not be brought
  // back.
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(name));
  record->createExtensionDictionary();
  auto* extension = dynamic_cast<QVDbDictionary*>(record->extensionDictionary().openObject(QVDB::kForWrite));
  extension->setAt(L"ACAD_ENHANCEDBLOCK", new QVDbXrecord);
  if (trueName != nullptr) {
    // Registered before the data is set, as the name heads the chain.
    drawing.db.registerApp(L"AcDbDynamicBlockTrueName");
    ChainBuilder chain;
    chain.app(L"AcDbDynamicBlockTrueName").text(1000, trueName);
    // A non-fatal check, because the fatal ones cannot be used in a function that returns a value.
    EXPECT_EQ(record->setXData(chain.chain()), QVDB::eOk);
  }
  return record;
}

// For version 25 the block is renamed to an anonymous name, and its present name is written over
// the stored one, so "OLD" gives way to "DOOR". The rename lasts for the save:
// restoreNamesAfterSave must be called on the block table to take it back.
TEST_F(BlockConversion, SavesUpToR2007MakeDynamicBlocksAnonymousAndTheNamesComeBack) {
  QVDbBlockTableRecord* door = dynamicBlock(drawing, L"DOOR", L"OLD");
  implOf(door)->convertOnSave(door, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_TRUE(door->isAnonymous());
  // The plain name is the bare "*U", while getName adds something to it, so the full name is
  // longer than two characters.
  EXPECT_EQ(narrow(implOf(door)->plainName()), "*U");
  EXPECT_EQ(narrow(door->getName()).substr(0, 2), "*U");
  EXPECT_GT(door->getName().length(), 2u);
  EXPECT_EQ(xdataOf(door, L"AcDbDynamicBlockTrueName"), (Lines{"1001 AcDbDynamicBlockTrueName", "1000 DOOR"}));
  QVDbBlockTableImpl::getImpl(drawing.blocks())->restoreNamesAfterSave();
  EXPECT_EQ(narrow(door->getName()), "DOOR");
  EXPECT_FALSE(door->isAnonymous());
  QVDbObjectId found;
  // A lookup by the old name shows that the table finds the block again, and not just that the
  // record carries the name.
  EXPECT_EQ(drawing.blocks()->getAt(L"DOOR", found), QVDB::eOk);
  EXPECT_EQ(found, door->objectId());
}

// Two reasons keep the name: version 29 does not call for the change, and a block without a stored
// true name is left as it is even for version 25.
TEST_F(BlockConversion, DynamicBlocksKeepTheirNamesInNewerSavesOrWithoutATrueName) {
  QVDbBlockTableRecord* newer = dynamicBlock(drawing, L"WINDOW", L"WINDOW");
  implOf(newer)->convertOnSave(newer, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(29));
  EXPECT_EQ(narrow(newer->getName()), "WINDOW");
  QVDbBlockTableRecord* nameless = dynamicBlock(drawing, L"GATE", nullptr);
  implOf(nameless)->convertOnSave(nameless, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(25));
  EXPECT_EQ(narrow(nameless->getName()), "GATE");
  EXPECT_FALSE(nameless->isAnonymous());
}

// The counterpart of the R14 load, which reads this marker and sets the unloaded state from it.
TEST_F(BlockConversion, AnUnloadedExternalReferenceSavedForR14IsMarked) {
  QVDbBlockTableRecord* record = block(L"UNLOADED");
  implOf(record)->setXRef(true);
  implOf(record)->setUnloaded(true);
  implOf(record)->convertOnSave(record, QVDB::kDwg, QVDB::kDHL_1014);
  auto* extension = dynamic_cast<QVDbDictionary*>(record->extensionDictionary().openObject());
  ASSERT_NE(extension, nullptr);
  QVDbObject* marker = nullptr;
  ASSERT_EQ(extension->getAt(L"ACAD_UNLOAD", marker, QVDB::kForRead), QVDB::eOk);
  EXPECT_NE(dynamic_cast<QVDbIdBuffer*>(marker), nullptr);
}

TEST_F(BlockConversion, AnAnonymousCopyIsAnnotativeAsItsDefinition) {
  drawing.db.registerApp(L"AcadAnnotative");
  drawing.db.registerApp(L"AcDbBlockRepBTag");
  QVDbBlockTableRecord* definition = block(L"DEF");
  ChainBuilder annotative;
  annotative.app(L"AcadAnnotative").text(1000, L"AnnotativeData").text(1002, L"{").int16(1070, 1).int16(1070, 1).text(
      1002, L"}");
  ASSERT_EQ(definition->setXData(annotative.chain()), QVDB::eOk);
  QVDbBlockTableRecord* copy = block(L"*U");
  // Asked before the tag is set, so the later answer is due to the link and not to the copy
  // itself.
  EXPECT_FALSE(implOf(copy)->isAnnotative());
  ChainBuilder tag;
  // The tag holds the handle of the definition. The copy has no annotative data of its own, so the
  // answer is found by following the handle to the definition, which has it.
  tag.app(L"AcDbBlockRepBTag").int16(1070, 1).handle(1005, definition->objectId().handle());
  ASSERT_EQ(copy->setXData(tag.chain()), QVDB::eOk);
  EXPECT_TRUE(implOf(copy)->isAnnotative());
  EXPECT_TRUE(implOf(definition)->isAnnotative());
}

// The save puts the name in capitals and replaces the space with an underscore, in the name and in
// the plain name alike. The load restores the original spelling from what the save left with the
// record.
TEST_F(BlockConversion, AnR14SaveShortensTheNameAndTheLoadGivesItBackToBothNames) {
  QVDbBlockTableRecord* record = block(L"Door Frame");
  implOf(record)->convertOnSave(record, QVDB::kDwg, QVDB::kDHL_1014);
  EXPECT_EQ(narrow(record->getName()), "DOOR_FRAME");
  EXPECT_EQ(narrow(implOf(record)->plainName()), "DOOR_FRAME");
  implOf(record)->convertOnLoad(record, QVDB::kDwg, QVDB::kDHL_1014);
  EXPECT_EQ(narrow(record->getName()), "Door Frame");
  EXPECT_EQ(narrow(implOf(record)->plainName()), "Door Frame");
  QVDbObjectId found;
  // Found with different capitals, so the lookup ignores case, and the table knows the block by
  // its restored name.
  EXPECT_EQ(drawing.blocks()->getAt(L"door frame", found), QVDB::eOk);
  EXPECT_EQ(found, record->objectId());
}

// Erasing the record removes its file dependency and unerasing creates it again, so the two stay
// in step with the record.
TEST_F(BlockConversion, ErasingABlockTellsItsPathItIsGone) {
  QVDbBlockTableRecord* record = block(L"XREF");
  implOf(record)->fileDependency().setFileName(L"other.dwg", &drawing.db, false);
  ASSERT_TRUE(implOf(record)->fileDependency().isDependencyCreated());
  EXPECT_EQ(record->subErase(true), QVDB::eOk);
  EXPECT_FALSE(implOf(record)->fileDependency().isDependencyCreated());
  // The flag 0x2000 passes over the record's own check only.
  implOf(record)->setFlag(QVDbBlockTableRecordImpl::kEraseUnchecked, true);
  EXPECT_EQ(record->subErase(false), QVDB::eOk);
  EXPECT_TRUE(implOf(record)->fileDependency().isDependencyCreated());
}

}  // namespace
