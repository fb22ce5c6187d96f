// The block table record's DWG fields per version and filer, damaged
// records, its DXF groups both ways and its XML form.
#include <QV/Base/Hooks.h>
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/BlockDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::BlockDrawing;
using qvtest::BoxEntity;
using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

// Upper-case hex without a prefix, the way the recording filers spell an id in their lines. The
// longest handle has 16 digits, well within the buffer.
std::string hexOf(const QVDbObjectId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return text;
}

QVDB::BinaryData bytes(std::initializer_list<unsigned char> values) {
  QVDB::BinaryData data;
  for (unsigned char value : values)
    data.push_back(value);
  return data;
}

// Each test starts from a block record, DOOR, whose fields are filled in by SetUp. Tests write it
// through some filer, then either check the recorded lines or read them into another record and
// compare the two. The ids kept here name the objects DOOR points to, and all live in the one
// database, so an id read back can be compared directly with the one written.
class BlockRecordFiling : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::clearLoggedLines();
    source = drawing.block(drawing.addBlock(L"DOOR"));
    QVDbBlockTableRecordImpl* impl = implOf(source);
    impl->setHasAttributes(true);
    impl->setDescription(L"a door");
    // The byte 250 does not fit a signed char, so a sign error on the way would show. In the text
    // forms the four bytes read 010203FA.
    impl->setPreviewData(bytes({1, 2, 3, 250}));
    layout = drawing.addObject();
    impl->setLayoutId(layout);
    // The next three values differ from what a record has when a file does not carry them, which
    // is 0, true and 0. A field lost on the way therefore cannot pass for one that arrived.
    impl->setInsertUnits(4);
    impl->setExplodable(false);
    impl->setBlockScaling(1);
    impl->setOrigin(QVGePoint3d(1, 2, 3));
    impl->fileDependency().setFileName(L"parts/door.dwg", &drawing.db, false);
    // The reference is a live entity in another block. Only its id matters here, so a box serves
    // as well as a real block reference.
    first = drawing.append(drawing.block(drawing.addBlock(L"HOST")) ->objectId(), new BoxEntity);
    nested = drawing.addBlock(L"NESTED");
    impl->addReferenceId(first);
    QVDbObjectIdArray nestedIds;
    nestedIds.push_back(nested);
    impl->setNestedXrefIds(nestedIds);
    // With two entities, a list that lost its order or its tail can be told from a complete one.
    entities = {drawing.append(source->objectId(), new BoxEntity), drawing.append(source->objectId(), new BoxEntity)};
  }

  // Reads the record into a new block record in the same database and returns it. The outcome of
  // the read goes into `status`, which callers have to check before they trust the fields. The
  // version must be the one the record was written in, because it decides which fields are
  // present.
  QVDbBlockTableRecord* readInto(const qvtest::Record& record, int version) {
    QVDbFilerController controller;
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    auto reader = qvtest::readRecord(record, controller);
    auto* copy = new QVDbBlockTableRecord;
    QVDbObjectId id;
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_EQ(drawing.db.addAcDbObject(id, copy, drawing.blockTable), QVDB::eOk);
    status = implOf(copy)->dwgInFields(reader.get());
    return copy;
  }

  BlockDrawing drawing;
  QVDbBlockTableRecord* source = nullptr;
  QVDbObjectId layout;
  QVDbObjectId first;
  QVDbObjectId nested;
  std::vector<QVDbObjectId> entities;
  // Holds the result of the latest readInto call, so it has to be checked before the next one.
  QVDB::ErrorStatus status = QVDB::eOk;
};

// The flags say which groups of fields a version carries: the first begins with 22, the second
// with 27. Version 25, for example, has the first group without the second.
struct VersionCase {
  int version;
  bool r2000Fields;
  bool r2007Fields;
};

TEST_F(BlockRecordFiling, EveryVersionCarriesItsFieldsThroughTheFile) {
  const VersionCase cases[] = {
      {21, false, false}, {22, true, false}, {23, true, false}, {25, true, false},
      {27, true, true},   {29, true, true},  {31, true, true},  {33, true, true},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.version);
    // A failed ASSERT inside the lambda leaves the lambda, not the test, which then goes on to
    // read whatever was written.
    const qvtest::Record record = qvtest::writeRecord(drawing.db, c.version, [&](QVDwgFileSplitStream& s) {
      ASSERT_EQ(implOf(source)->dwgOutFields(&s), QVDB::eOk);
    });
    QVDbBlockTableRecord* copy = readInto(record, c.version);
    ASSERT_EQ(status, QVDB::eOk);
    QVDbBlockTableRecordImpl* impl = implOf(copy);
    EXPECT_EQ(narrow(copy->getName()), "DOOR");
    EXPECT_EQ(narrow(impl->plainName()), "DOOR");
    EXPECT_FALSE(impl->isNeedCorrection());
    EXPECT_TRUE(copy->hasAttributeDefinitions());
    EXPECT_FALSE(copy->isAnonymous());
    // The copy lives in the same database as the source, so the handles in the file lead back to
    // the very same begin and end objects.
    EXPECT_EQ(impl->blockBeginId(), implOf(source)->blockBeginId());
    EXPECT_EQ(impl->blockEndId(), implOf(source)->blockEndId());
    EXPECT_EQ(copy->origin(), QVGePoint3d(1, 2, 3));
    QVDB::String path;
    copy->pathName(path);
    EXPECT_EQ(narrow(path), "parts/door.dwg");
    // The list: linked up to R2000, counted after.
    impl->verifyContent(true);
    std::vector<QVDbObjectId> listed(impl->entityIds().begin(), impl->entityIds().end());
    // Versions 21, 22 and 23 store the list in its linked form, for which the first entity alone
    // is checked. From 25 on the ids themselves are in the record, and the whole list must match
    // in order.
    if (c.version > 23) {
      EXPECT_EQ(listed, entities);
    } else {
      ASSERT_FALSE(listed.empty());
      EXPECT_EQ(listed.front(), entities.front());
    }
    // The file's block references register themselves when they load.
    EXPECT_EQ(impl->blockRefIds().size(), 0u);
    EXPECT_EQ(impl->nestedXrefIds().size(), c.r2000Fields ? 1u : 0u);
    EXPECT_EQ(copy->getLayoutId(), c.r2000Fields ? layout : QVDbObjectId());
    EXPECT_EQ(narrow(impl->Description()), c.r2000Fields ? "a door" : "");
    EXPECT_EQ(impl->previewData().size(), c.r2000Fields ? 4u : 0u);
    // A version that lacks a field leaves the new record's default in place. At 25 the description
    // and the layout arrive, yet the units read 0, the scaling 0 and explodable true, although the
    // source holds 4, 1 and false.
    EXPECT_EQ(impl->insertUnits(), c.r2007Fields ? 4 : 0);
    EXPECT_EQ(impl->explodable(), !c.r2007Fields);
    EXPECT_EQ(impl->blockScaling(), c.r2007Fields ? 1 : 0);
  }
}

TEST_F(BlockRecordFiling, AnR14RecordLeavesTheListsAsTheyWere) {
  const qvtest::Record record = qvtest::writeRecord(drawing.db, 21, [&](QVDwgFileSplitStream& s) {
    ASSERT_EQ(implOf(source)->dwgOutFields(&s), QVDB::eOk);
  });
  QVDbFilerController controller;
  controller.SetDatabase(&drawing.db);
  // Has to agree with the 21 the record was written in. readInto is no help here because it reads
  // into an empty record.
  controller.setDwgVersion(QVDB::kDHL_1014);
  auto reader = qvtest::readRecord(record, controller);
  // Read over a record that holds lists already.
  QVDbBlockTableRecord* target = drawing.block(drawing.addBlock(L"TARGET"));
  implOf(target)->addReferenceId(first);
  implOf(target)->setDescription(L"kept");
  ASSERT_EQ(implOf(target)->dwgInFields(reader.get()), QVDB::eOk);
  EXPECT_EQ(implOf(target)->blockRefIds().size(), 1u);
  // The source says "a door", but an R14 record has no description, so the reader must leave the
  // target's own text alone and not blank it.
  EXPECT_EQ(narrow(implOf(target)->Description()), "kept");
}

// `anonymous` is the flag expected on the copy. It is set on every record before writing, so false
// means that it was dropped on the way.
struct LayoutNameCase {
  int version;
  const wchar_t* name;
  bool anonymous;
};

TEST_F(BlockRecordFiling, AnonymousLayoutBlocksLoseTheFlagInR2000AndLaterFiles) {
  // The flag is dropped when the name is spelt exactly like a layout block's and the version is
  // R2000 or later. *Model_Space loses it at 33 but keeps it at 21, and *MODEL_SPACE and *U keep
  // it even at 33.
  const LayoutNameCase cases[] = {
      {33, L"*Model_Space", false}, {23, L"*Paper_Space", false}, {21, L"*Model_Space", true},
      {33, L"*MODEL_SPACE", true},  {33, L"*U", true},
  };
  for (const LayoutNameCase& c : cases) {
    SCOPED_TRACE(narrow(c.name) + " " + std::to_string(c.version));
    // The position of `c` in the array gives each record a name of its own, L0 to L4. That works
    // because `c` is a reference into the array; a copy would have an unrelated address.
    QVDbBlockTableRecord* record = drawing.block(drawing.addBlock((L"L" + std::to_wstring(&c - cases)).c_str()));
    // The case's name replaces the plain one on the implementation object, after the table has
    // already accepted the record.
    implOf(record)->setNameFromDXF(c.name, QVDB::kDHL_1032);
    implOf(record)->setAnonymous(true);
    const qvtest::Record written = qvtest::writeRecord(drawing.db, c.version, [&](QVDwgFileSplitStream& s) {
      ASSERT_EQ(implOf(record)->dwgOutFields(&s), QVDB::eOk);
    });
    QVDbBlockTableRecord* copy = readInto(written, c.version);
    ASSERT_EQ(status, QVDB::eOk);
    EXPECT_EQ(copy->isAnonymous(), c.anonymous);
  }
}

TEST_F(BlockRecordFiling, ReferencesToErasedOrUnwrittenObjectsAreLeftOut) {
  const QVDbObjectId erased = drawing.append(drawing.modelSpace, new BoxEntity);
  dynamic_cast<QVDbObject*>(erased.openObject())->erase(true);
  QVDbObjectId unread;
  // Gives an id for a handle under which no object was added: the id is valid as a reference, but
  // nothing can be opened through it.
  drawing.db.getAcDbObjectId(unread, true, QVDbHandle(0x7777));
  implOf(source)->addReferenceId(erased);
  implOf(source)->addReferenceId(unread);
  // The file holds only the live reference; its reader takes none of them.
  const qvtest::Record record = qvtest::writeRecord(drawing.db, 33, [&](QVDwgFileSplitStream& s) {
    ASSERT_EQ(implOf(source)->dwgOutFields(&s), QVDB::eOk);
  });
  QVDbBlockTableRecord* copy = readInto(record, 33);
  ASSERT_EQ(status, QVDB::eOk);
  EXPECT_EQ(implOf(copy)->blockRefIds().size(), 0u);
  implOf(source)->setXRef(true);
  RecordingDwgFiler translated(QVDB::kIdXlateFiler);
  ASSERT_EQ(implOf(source)->dwgOutFields(&translated), QVDB::eOk);
  // The lines are counted by their full text, so the id for 0x7777 is looked up as "SoftPointerId
  // 7777".
  Lines lines = translated.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SoftPointerId " + hexOf(erased)), 0);
  // An id with no object behind it does not count as erased, so this filer keeps it, while the
  // file filer above leaves out both.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SoftPointerId " + hexOf(unread)), 1);
  // The undo filer writes them all.
  RecordingDwgFiler undo(QVDB::kUndoFiler);
  ASSERT_EQ(implOf(source)->dwgOutFields(&undo), QVDB::eOk);
  lines = undo.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SoftPointerId " + hexOf(erased)), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SoftPointerId " + hexOf(unread)), 1);
}

struct FilerCase {
  QVDB::FilerType type;
  // The name with index read, "LEFT" where the filer leaves it.
  const char* nameWithIndex;
};

// The items one filer writes are read back by a filer of the same type, so writer and reader must
// agree on the fields for that type. The source's name with index, DOOR7, reaches neither copy: id
// translation leaves the copy's name untouched, and deep cloning ends with the plain DOOR.
TEST_F(BlockRecordFiling, AnExternalReferenceTravelsThroughTheFilersThatWriteIt) {
  implOf(source)->setXRef(true);
  implOf(source)->setNameWithIndex(L"DOOR7");
  implOf(source)->setXrefResolved(true);
  const FilerCase cases[] = {
      {QVDB::kIdXlateFiler, "LEFT"},
      {QVDB::kDeepCloneFiler, "DOOR"},
  };
  for (const FilerCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    RecordingDwgFiler out(c.type);
    ASSERT_EQ(implOf(source)->dwgOutFields(&out), QVDB::eOk);
    RecordingDwgFiler in(out.items(), c.type);
    auto* read = new QVDbBlockTableRecord;
    QVDbObjectId id;
    ASSERT_EQ(drawing.db.addAcDbObject(id, read), QVDB::eOk);
    // A value that neither DOOR nor DOOR7 could be mistaken for shows whether the reader touched
    // the name at all.
    implOf(read)->setNameWithIndex(L"LEFT");
    ASSERT_EQ(implOf(read)->dwgInFields(&in), QVDB::eOk);
    // Nothing may be left over. A field written but not read would put the reader out of step with
    // the rest of the record.
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(narrow(read->getName()), c.nameWithIndex);
    EXPECT_TRUE(read->isFromExternalReference());
    // The source was marked as resolved, but that state does not travel: the copy starts out
    // unresolved.
    EXPECT_FALSE(implOf(read)->isXrefResolved());
    // Unlike a file, these filers do bring the block references along, so the one from SetUp
    // arrives.
    EXPECT_EQ(implOf(read)->blockRefIds().size(), 1u);
    EXPECT_EQ(implOf(read)->nestedXrefIds().size(), 1u);
  }
}

// A pairing of record kind and filer type that dwgOutFields must refuse. The copy filer appears
// with both kinds, since it refuses either.
struct RefusedCase {
  bool xref;
  QVDB::FilerType type;
};

TEST_F(BlockRecordFiling, FilersThatCannotWriteTheRecordSaySo) {
  const RefusedCase cases[] = {
      {false, QVDB::kWblockCloneFiler}, {false, QVDB::kCopyFiler}, {true, QVDB::kCopyFiler},
      {true, QVDB::kPageFiler},         {true, QVDB::kIdFiler},    {true, QVDB::kPurgeFiler},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.xref) + " " + std::to_string(static_cast<int>(c.type)));
    // Set anew in each pass, because the one source record is used for all the cases.
    implOf(source)->setXRef(c.xref);
    RecordingDwgFiler out(c.type);
    try {
      implOf(source)->dwgOutFields(&out);
      // Reached when dwgOutFields returns normally, so a filer that silently writes something also
      // fails the test.
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "The method or operation 'dwgOutFields' is not implemented.");
    }
  }
}

TEST_F(BlockRecordFiling, AnExternalReferenceReadByTheBagFilerIsAnInconsistency) {
  implOf(source)->setXRef(true);
  RecordingDwgFiler out(QVDB::kUndoFiler);
  ASSERT_EQ(implOf(source)->dwgOutFields(&out), QVDB::eOk);
  // The items come from the undo filer, which can write an external reference. The id and purge
  // filers refuse to do so, as the test above shows, and could not supply their own input.
  std::vector<DwgItem> items = out.items();
  for (QVDB::FilerType type : {QVDB::kBagFiler, QVDB::kIdFiler, QVDB::kPurgeFiler}) {
    RecordingDwgFiler in(items, type);
    // The record is not added to a database, so the test owns it and has to delete it, also after
    // the exception.
    std::unique_ptr<QVDbBlockTableRecord> read(new QVDbBlockTableRecord);
    EXPECT_THROW(implOf(read.get())->dwgInFields(&in), std::logic_error) << static_cast<int>(type);
  }
}

// A record whose fields after the symbol-table part are written by `tail`.
qvtest::Record damagedRecord(BlockDrawing& drawing, QVDbBlockTableRecord* record, int version,
                             const std::function<void(QVDwgFileSplitStream&)>& tail) {
  // The qualified call runs the symbol-table part alone, without the block record's own override.
  // What `tail` writes then stands where the reader expects the block record's fields.
  return qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
    implOf(record)->QVDbSymbolTableRecordImpl::dwgOutFields(&s);
    tail(s);
  });
}

// The fields up to the path of a record without entities.
void writeHead(QVDwgFileSplitStream& s, int version) {
  // Four flags, and a fifth from version 22 on. One flag too many or too few would shift what
  // follows, and a test would then fail at another field than the one it means to damage.
  for (int i = 0; i < 4; ++i)
    s.WriteBool(false);
  if (version >= 22)
    s.WriteBool(false);
  s.WriteHardOwnershipId(QVDbObjectId());
  // The entity count, 0 here, so no entity ids follow. That suits the versions whose list is
  // counted, such as the 33 used below.
  s.WriteInt32(0);
  s.WriteHardOwnershipId(QVDbObjectId());
  s.WritePoint3d(QVGePoint3d());
  s.WriteString(QVDB::String());
}

// In each case the fields are sound up to the one named, so the reader gets that far before it
// meets the damage. It must then report an error status instead of throwing or believing the
// number.
TEST_F(BlockRecordFiling, DamagedCountsAndListsEndTheReadWithAnError) {
  const struct {
    const char* name;
    std::function<void(QVDwgFileSplitStream&)> tail;
  } cases[] = {
      {"an entity count beyond the record",
       [](QVDwgFileSplitStream& s) {
         // The five flags are written by hand because writeHead would already have put a valid
         // count of 0 in place.
         for (int i = 0; i < 5; ++i)
           s.WriteBool(false);
         s.WriteHardOwnershipId(QVDbObjectId());
         // The largest 32-bit signed value, 2147483647. The reader has to notice that the record
         // cannot hold so many ids.
         s.WriteInt32(0x7FFFFFFF);
       }},
      {"a preview size beyond the record",
       [](QVDwgFileSplitStream& s) {
         writeHead(s, 33);
         // A zero byte ends the list of block references, here before its first entry, so the
         // reader moves on to the layout id, the description and the preview size.
         s.WriteUInt8(0);
         s.WriteHardPointerId(QVDbObjectId());
         s.WriteString(QVDB::String());
         // Announces 1073741824 bytes of preview, with none of them in the record.
         s.WriteInt32(1 << 30);
       }},
      {"a negative preview size",
       [](QVDwgFileSplitStream& s) {
         writeHead(s, 33);
         s.WriteUInt8(0);
         s.WriteHardPointerId(QVDbObjectId());
         s.WriteString(QVDB::String());
         // Taken as an unsigned number, -4 would become 4294967292, so the sign has to be looked
         // at before the size is used.
         s.WriteInt32(-4);
       }},
      {"a reference list without its end",
       [](QVDwgFileSplitStream& s) {
         writeHead(s, 33);
         for (int i = 0; i < 3; ++i) {
           // A byte other than zero announces another reference. Three are announced and no zero
           // follows, so the reader runs out of data while still looking for the end.
           s.WriteUInt8(2);
           s.WriteSoftPointerId(QVDbObjectId());
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbBlockTableRecord* copy = readInto(damagedRecord(drawing, source, 33, c.tail), 33);
    EXPECT_EQ(status, QVDB::eDwgObjectImproperlyRead);
    (void)copy;
  }
}

// The groups after the symbol-table record's.
Lines recordGroups(const RecordingDxfFiler& filer) {
  Lines lines = filer.lines();
  const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbBlockTableRecord");
  // Without the marker the result is empty, which avoids stepping past the end and makes the
  // comparison in the test fail.
  return marker == lines.end() ? Lines{} : Lines(marker + 1, lines.end());
}

// The three switches choose what the record holds. `expected` is the complete list of groups after
// the subclass marker, so an extra group fails a case just as a missing one does.
struct DxfOutCase {
  const char* name;
  int version;
  QVDB::FilerType type;
  bool references;
  bool nested;
  bool preview;
  Lines expected;
};

TEST_F(BlockRecordFiling, TheDxfGroupsFollowTheVersionAndTheContent) {
  // The records in this test are given no layout, so the group is written with a null id and not
  // left out.
  const std::string layoutGroup = "340 ObjectId null";
  const std::string reference = "331 ObjectId " + hexOf(first);
  const std::string nestedGroup = "332 ObjectId " + hexOf(nested);
  const DxfOutCase cases[] = {
      {"R14 stops after the name", 21, QVDB::kFileFiler, true, true, true, {"2 String DOOR"}},
      {"R2004 with everything",
       25,
       QVDB::kFileFiler,
       true,
       true,
       true,
       {"2 String DOOR", layoutGroup, "310 BinaryChunk 010203FA", "102 String {BLKREFS", reference, nestedGroup,
        "102 String }"}},
      // Nested references travel without block references as well.
      {"nested references alone",
       25,
       QVDB::kFileFiler,
       false,
       true,
       false,
       {"2 String DOOR", layoutGroup, "102 String {BLKREFS", nestedGroup, "102 String }"}},
      {"no references, no group", 25, QVDB::kFileFiler, false, false, false, {"2 String DOOR", layoutGroup}},
      {"R2007 adds units, explodability and scaling",
       27,
       QVDB::kFileFiler,
       false,
       false,
       false,
       {"2 String DOOR", layoutGroup, "70 Int16 4", "280 UInt8 0", "281 UInt8 1"}},
      {"the bag filer names the block begin",
       33,
       QVDB::kBagFiler,
       false,
       false,
       false,
       {"2 String DOOR", "360 ObjectId null", layoutGroup, "70 Int16 4", "280 UInt8 0", "281 UInt8 1"}},
  };
  for (const DxfOutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, outside any database. It has no block begin object, which is why
    // the bag filer's group 360 shows null.
    QVDbBlockTableRecord record;
    QVDbBlockTableRecordImpl* impl = implOf(&record);
    impl->setNameFromDXF(L"DOOR", QVDB::kDHL_1032);
    // Units, explodability and scaling are set in all the cases but expected from version 27 on,
    // as groups 70, 280 and 281. The cases at 21 and 25 show that older versions hold them back.
    impl->setInsertUnits(4);
    impl->setExplodable(false);
    impl->setBlockScaling(1);
    if (c.preview)
      impl->setPreviewData(bytes({1, 2, 3, 250}));
    if (c.references)
      impl->addReferenceId(first);
    QVDbObjectIdArray nestedIds;
    if (c.nested)
      nestedIds.push_back(nested);
    // An empty list is set as well. With no block references either, the {BLKREFS group must not
    // be opened at all.
    impl->setNestedXrefIds(nestedIds);
    QVDbFilerController controller;
    // The filer learns the version through its controller, which has to be attached before the
    // fields are written.
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    RecordingDxfFiler filer(c.type);
    filer.setController(&controller);
    ASSERT_EQ(impl->dxfOutFields(&filer), QVDB::eOk);
    EXPECT_EQ(recordGroups(filer), c.expected);
  }
}

TEST_F(BlockRecordFiling, TheDxfReaderTakesTheGroupsAndKeepsNestedReferences) {
  // The groups include a brace group nested in {BLKREFS, a {OTHER group that is not closed, and an
  // unknown code 999. None of these may keep the reader from the values that follow, and code 0
  // must stop it.
  const std::vector<DxfItem> items = {
      DxfItem::ofText(100, L"AcDbSymbolTableRecord"),
      DxfItem::ofText(100, L"AcDbBlockTableRecord"),
      DxfItem::ofText(2, L"*U4"),
      DxfItem::ofId(340, layout),
      DxfItem::ofText(102, L"{BLKREFS"),
      DxfItem::ofId(331, first),
      DxfItem::ofText(102, L"{INNER"),
      DxfItem::ofId(332, drawing.modelSpace),
      DxfItem::ofText(102, L"}"),
      DxfItem::ofId(332, nested),
      DxfItem::ofText(102, L"}"),
      DxfItem::ofText(102, L"{OTHER"),
      DxfItem::ofInt(70, 6, "Int16"),
      DxfItem::ofInt(280, 0, "UInt8"),
      DxfItem::ofInt(281, 1, "UInt8"),
      DxfItem::ofText(999, L"passed over"),
      DxfItem::ofText(0, L"ENDTAB"),
  };
  std::vector<DxfItem> chunks = items;
  DxfItem preview;
  preview.code = 310;
  preview.kind = "BinaryChunk";
  preview.bytes = bytes({7, 8});
  // Position 4 is just after the layout id. The second insertion puts an equal chunk right behind
  // the first, so the preview comes in two pieces that have to be joined: 2 + 2 = 4 bytes.
  chunks.insert(chunks.begin() + 4, preview);
  chunks.insert(chunks.begin() + 5, preview);
  RecordingDxfFiler filer(chunks);
  QVDbBlockTableRecord record;
  QVDbBlockTableRecordImpl* impl = implOf(&record);
  // Cleared first, so that the check at the end can show that reading sets it.
  impl->setDatabaseResident(false);
  ASSERT_EQ(impl->dxfInFields(&filer), QVDB::eOk);
  // The one item left is the code 0 group, which belongs to whoever reads on after this record.
  EXPECT_EQ(filer.remaining(), 1u);
  EXPECT_EQ(narrow(record.getName()), "*U4");
  EXPECT_EQ(narrow(impl->plainName()), "*U4");
  EXPECT_EQ(record.getLayoutId(), layout);
  EXPECT_EQ(impl->previewData().size(), 4u);
  // The 331 group is read but not kept, as with a DWG file.
  EXPECT_EQ(impl->blockRefIds().size(), 0u);
  // The first id comes from inside {INNER and the second from after its closing brace. Getting
  // both, in this order, shows that the inner "}" does not end the {BLKREFS group.
  ASSERT_EQ(impl->nestedXrefIds().size(), 2u);
  EXPECT_EQ(impl->nestedXrefIds()[0], drawing.modelSpace);
  EXPECT_EQ(impl->nestedXrefIds()[1], nested);
  EXPECT_EQ(impl->insertUnits(), 6);
  EXPECT_FALSE(impl->explodable());
  EXPECT_EQ(impl->blockScaling(), 1);
  EXPECT_TRUE(impl->isDatabaseResident());
}

TEST_F(BlockRecordFiling, NestedReferencesSurviveADxfRoundTrip) {
  implOf(source)->addReferenceId(first);
  RecordingDxfFiler out;
  ASSERT_EQ(implOf(source)->dxfOutFields(&out), QVDB::eOk);
  // The object's own groups (handle, owner) are read by the object part.
  RecordingDxfFiler in(out.items());
  QVDbBlockTableRecord* copy = drawing.block(drawing.addBlock(L"COPY"));
  ASSERT_EQ(implOf(copy)->dxfInFields(&in), QVDB::eOk);
  // The record was added as COPY, so the name read from the groups has replaced its own.
  EXPECT_EQ(narrow(copy->getName()), "DOOR");
  ASSERT_EQ(implOf(copy)->nestedXrefIds().size(), 1u);
  EXPECT_EQ(implOf(copy)->nestedXrefIds()[0], nested);
  EXPECT_EQ(copy->getLayoutId(), layout);
  EXPECT_EQ(implOf(copy)->previewData().size(), 4u);
}

// The marker for the block record's data is absent, so the group 2 that is there must not be taken
// as the block's name. The read still succeeds and ends at code 0.
TEST_F(BlockRecordFiling, ARecordWithoutItsSubclassDataKeepsItsDefaults) {
  RecordingDxfFiler filer({DxfItem::ofText(100, L"AcDbSymbolTableRecord"), DxfItem::ofText(2, L"IGNORED"),
                           DxfItem::ofText(0, L"ENDTAB")});
  QVDbBlockTableRecord record;
  ASSERT_EQ(implOf(&record)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_TRUE(record.getName().isEmpty());
  EXPECT_TRUE(implOf(&record)->explodable());
}

TEST_F(BlockRecordFiling, TheFlatDumpNamesEveryFieldInOrder) {
  qvtest::RecordingXmlFiler filer;
  implOf(source)->WriteXmlDump(filer);
  Lines lines = filer.lines();
  // Other parts of the object are dumped before this marker, so the comparison starts here.
  const auto start = std::find(lines.begin(), lines.end(), "WriteSubclassMarker SubclassMarker=QvDbBlockTableRecord code=100");
  ASSERT_NE(start, lines.end());
  // The dump spells handles with a 0x prefix, unlike the DXF and DWG lines that hexOf serves.
  auto handle = [](const QVDbObjectId& id) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
    return std::string(text);
  };
  // The status bits are taken from the record itself, since the test is about their place in the
  // dump and not their value. A null handle, as for XRefDb, is written as 0x0. The two id lists
  // come last, as children.
  const Lines expected = {
      "WriteSubclassMarker SubclassMarker=QvDbBlockTableRecord code=100",
      "WriteString NameWithIndex=DOOR code=-1",
      "WriteUInt16 StatusBits=" + std::to_string(implOf(source)->statusBits()) + " code=-1",
      "WriteBool Anonymous=0 code=-1",
      "WriteBool HasAttributes=1 code=-1",
      "WriteBool XRef=0 code=-1",
      "WriteBool Overlaid=0 code=-1",
      "WriteBool XrefUnloaded=0 code=-1",
      "WriteDbHandle LayoutId=" + handle(layout) + " code=-1",
      "WriteString Description=a door code=-1",
      "WriteDbHandle XRefDb=0x0 code=-1",
      "WriteDbHandle BlockBegin=" + handle(implOf(source)->blockBeginId()) + " code=-1",
      "WriteDbHandle BlockEnd=" + handle(implOf(source)->blockEndId()) + " code=-1",
      "WriteInt16 InsertUnits=4 code=-1",
      "WriteUInt8 BlockScaling=1 code=-1",
      "WriteBool Explodable=0 code=-1",
      "WritePoint3d BasePoint=1,2,3 code=-1",
      "WriteString XRefPath=parts/door.dwg code=-1",
      "WriteBytes BitmapPreview=010203FA code=-1",
      "child BlockRefs",
      "BlockRefs WriteDbHandle =" + handle(first) + " code=-1",
      "child NestedXrefs",
      "NestedXrefs WriteDbHandle =" + handle(nested) + " code=-1",
  };
  // Compared right to the end of the dump, so a field added after the last one is noticed too.
  EXPECT_EQ(Lines(start, lines.end()), expected);
}

TEST_F(BlockRecordFiling, TheStructuredDumpHoldsTheMarkersAndTheEntities) {
  QVDbObjectId unread;
  drawing.db.getAcDbObjectId(unread, true, QVDbHandle(0x7777));
  // A list of two entity ids, one that can be opened and one with no object behind it. Read
  // through the container's own dwgInFields, it gives the source an entity that cannot be opened
  // without touching its other fields.
  RecordingDwgFiler list({DwgItem::ofInt(DwgItem::Int32, 2), DwgItem::ofId(DwgItem::HardOwnershipId, entities[0]),
                          DwgItem::ofId(DwgItem::HardOwnershipId, unread)},
                         QVDB::kIdXlateFiler);
  ASSERT_EQ(implOf(source)->QVDbEntityContainer::dwgInFields(&list), QVDB::eOk);
  qvtest::RecordingXmlFiler filer;
  filer.m_bStructuredForm = true;
  implOf(source)->WriteXmlDump(filer);
  Lines children;
  // Keeps the direct children: a slash in the line marks a child further down, inside one of them.
  for (const std::string& line : filer.lines())
    if (line.rfind("child ", 0) == 0 && line.find('/') == std::string::npos)
      children.push_back(line);
  // The reference lists too, whose order is the block's.
  EXPECT_EQ(children, (Lines{"child QvDbBlockBegin", "child QvDbBlockEnd", "child BlockRefs", "child NestedXrefs",
                             "child QvTestEntity"}));
  const Lines logged = qvtest::loggedLines("core");
  // Searched for and not compared as a whole, so other lines in the log do not matter. The handle
  // is given in hex, 7777 for 0x7777.
  EXPECT_NE(std::find(logged.begin(), logged.end(), "[core] [error] fail to open item 7777"), logged.end());
}
}  // namespace
