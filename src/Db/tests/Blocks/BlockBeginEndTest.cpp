// BLOCK and ENDBLK: the block's name in DWG, the block's groups in DXF read
// into and written from the block table record, and their XML forms.
#include <QV/Db/DbBlockBegin.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockBeginImpl.h"
#include "Blocks/DbBlockEndImpl.h"
#include "Blocks/DbBlockTableImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/BlockDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::BlockDrawing;
using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Two overloads share this name, and the static type of the argument picks one: a block table
// record gives access to its name, flags and path.
QVDbBlockTableRecordImpl* implOf(QVDbBlockTableRecord* record) { return QVDbBlockTableRecordImpl::getImpl(record); }

// BLOCK and ENDBLK arrive here as entities. The field methods called on the result are virtual, so
// the groups of the actual class are read and written although the pointer is to the base.
QVDbEntityImpl* implOf(QVDbEntity* entity) { return QVDbEntityImpl::getImpl(entity); }

// Narrow strings make a failed comparison print readable names.
std::string narrow(const QVDB::String& text) { return Log::wconv(text.c_str()); }

// The groups after the entity's own.
Lines ownGroups(const RecordingDxfFiler& filer, const char* marker) {
  // Keeps the lines from the marker to the end, marker included. Without the marker the result is
  // empty, and the test of a BLOCK without a record relies on that.
  Lines lines = filer.lines();
  const auto at = std::find(lines.begin(), lines.end(), std::string("100 String ") + marker);
  return at == lines.end() ? Lines{} : Lines(at, lines.end());
}

class BlockMarkers : public ::testing::Test {
 protected:
  // The log capture outlives a test, and several tests compare the complete list of core lines, so
  // lines of an earlier test have to go first.
  void SetUp() override { qvtest::clearLoggedLines(); }

  // The BLOCK that the record already owns, as opposed to looseBegin, which makes one without an
  // owner. The pointer starts as null, so a failed open does not hand out an undefined one.
  QVDbBlockBegin* beginOf(QVDbBlockTableRecord* record) {
    QVDbBlockBegin* begin = nullptr;
    record->openBlockBegin(begin, QVDB::kForWrite);
    return begin;
  }
  // A BLOCK of the database without owner, ready to be read.
  QVDbBlockBegin* looseBegin() {
    auto* begin = new QVDbBlockBegin;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, begin), QVDB::eOk);
    return begin;
  }
  // The ASSERT is allowed because the lambda returns nothing. When it fails it leaves the lambda
  // alone, and the caller still gets a record.
  qvtest::Record dwgRecordOf(QVDbEntity* entity, int version) {
    return qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      ASSERT_EQ(implOf(entity)->dwgOutFields(&s), QVDB::eOk);
    });
  }
  // Reads into a new BLOCK, not the one that was written, and returns the status alone. The tests
  // look for the effect in the block table record, which the read reaches through the owner stored
  // in the record.
  QVDB::ErrorStatus readDwg(const qvtest::Record& record, int version) {
    QVDbFilerController controller;
    // The database and the version are both set before the reader is made from the controller: the
    // version decides the layout, and the database is where the owner is looked up.
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    auto reader = qvtest::readRecord(record, controller);
    QVDbBlockBegin* read = looseBegin();
    return implOf(read)->dwgInFields(reader.get());
  }

  BlockDrawing drawing;
};

TEST_F(BlockMarkers, TheDwgBlockNameGivesAnAnonymousRecordItsNameWithIndex) {
  for (int version : {21, 25, 33}) {
    SCOPED_TRACE(version);
    QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"*U"));
    implOf(record)->setNameWithIndex(L"*U7");
    const qvtest::Record written = dwgRecordOf(beginOf(record), version);
    // Renames the record after writing, so the *U7 expected below can come from nowhere but the
    // file.
    implOf(record)->setNameWithIndex(L"*U99");
    ASSERT_EQ(readDwg(written, version), QVDB::eOk);
    EXPECT_EQ(narrow(record->getName()), "*U7");
    // The name with its index changes, while the plain name stays as addBlock set it.
    EXPECT_EQ(narrow(implOf(record)->plainName()), "*U");
  }
}

TEST_F(BlockMarkers, ADwgBlockNameWithoutStarLeavesTheRecordAlone) {
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"DOOR"));
  const qvtest::Record written = dwgRecordOf(beginOf(record), 33);
  // The written name is DOOR. Since it has no star, reading it must not touch this later name; a
  // star name, as in the test above, would replace it.
  implOf(record)->setNameWithIndex(L"KEPT");
  ASSERT_EQ(readDwg(written, 33), QVDB::eOk);
  EXPECT_EQ(narrow(record->getName()), "KEPT");
  EXPECT_EQ(narrow(implOf(record)->plainName()), "DOOR");
}

TEST_F(BlockMarkers, ADwgBlockOwnedByAnotherObjectIsLoggedAndReadAllTheSame) {
  QVDbBlockBegin* begin = looseBegin();
  // The owner is a layer, an object that exists but is no block table record.
  begin->setOwnerId(drawing.layerZero);
  const qvtest::Record written = qvtest::writeRecord(drawing.db, 33, [&](QVDwgFileSplitStream& s) {
    // The qualified call bypasses the BLOCK's own override and writes the common entity fields
    // alone. The name is then added by hand, in the place where the BLOCK's read expects it.
    ASSERT_EQ(implOf(begin)->QVDbEntityImpl::dwgOutFields(&s), QVDB::eOk);
    s.WriteString(L"*U3");
  });
  ASSERT_EQ(readDwg(written, 33), QVDB::eOk);
  // The fixed text has 54 characters and a 64-bit number at most 20 digits, so with the closing
  // null 75 of the 80 are used at most.
  char line[80];
  std::snprintf(line, sizeof line, "[core] [error] Object with ID %llu is not BlockTableRecord",
                static_cast<unsigned long long>(static_cast<std::uint64_t>(drawing.layerZero.handle())));
  // The complete list is compared, so a second core line would fail the test too.
  EXPECT_EQ(qvtest::loggedLines("core"), std::vector<std::string>{line});
}

// Puts the given groups into the frame of a BLOCK: the common entity groups and the subclass
// marker in front, and behind them the group 0 of the next entity, which ends the read.
std::vector<DxfItem> blockGroups(std::vector<DxfItem> own) {
  std::vector<DxfItem> items = {DxfItem::ofText(100, L"AcDbEntity"), DxfItem::ofText(8, L"0"),
                                DxfItem::ofText(100, L"AcDbBlockBegin")};
  items.insert(items.end(), own.begin(), own.end());
  items.push_back(DxfItem::ofText(0, L"ENDBLK"));
  return items;
}

// Fills the item by hand, as a point carries three coordinates under one group code.
DxfItem point(int code, double x, double y, double z) {
  DxfItem item;
  item.code = code;
  item.kind = "Point3d";
  item.value[0] = x;
  item.value[1] = y;
  item.value[2] = z;
  return item;
}

TEST_F(BlockMarkers, ADxfBlockOfANewNameMakesItsRecord) {
  RecordingDxfFiler filer(blockGroups({DxfItem::ofText(2, L"FRESH"), DxfItem::ofInt(70, 1, "Int16"),
                                       point(10, 1, 2, 0), DxfItem::ofText(3, L"FRESH"),
                                       DxfItem::ofText(4, L"new one"), DxfItem::ofText(1, L"")}));
  QVDbBlockBegin* begin = looseBegin();
  ASSERT_EQ(implOf(begin)->dxfInFields(&filer), QVDB::eOk);
  // The one item left is the group 0 of ENDBLK, which the read must leave for whoever reads the
  // next entity.
  EXPECT_EQ(filer.remaining(), 1u);
  QVDbBlockTableRecord* record = nullptr;
  // No block of this name was added, so finding it shows that the read made the record and entered
  // it in the table.
  ASSERT_EQ(drawing.blocks()->getAt(L"FRESH", record, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(begin->ownerId(), record->objectId());
  // Anonymous follows from bit 1 of group 70, not from the name, which has no star.
  EXPECT_TRUE(record->isAnonymous());
  EXPECT_EQ(record->origin(), QVGePoint3d(1, 2, 0));
  EXPECT_EQ(narrow(implOf(record)->Description()), "new one");
  EXPECT_EQ(narrow(implOf(record)->plainName()), "FRESH");
}

struct FlagCase {
  short flags;
  bool anonymous;
  bool xref;
  bool overlaid;
  bool dependent;
};

TEST_F(BlockMarkers, ADxfBlockSetsTheFlagsOfItsRecordButNotTheDerivedOnes) {
  // 4 is the external reference, 8 the overlay, so 12 sets both, and 16 is the dependence on one.
  // The last case adds up to 99: of its bits only 1 shows in the flags compared, while 2, 32 and
  // 64 must change none of them.
  const FlagCase cases[] = {
      {0, false, false, false, false}, {4, false, true, false, false}, {12, false, true, true, false},
      {16, false, false, false, true}, {1 | 2 | 32 | 64, true, false, false, false},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.flags);
    // F0, F4, F12, F16 and F99: one existing record per case, which the read finds by its name.
    QVDbBlockTableRecord* record = drawing.block(drawing.addBlock((L"F" + std::to_wstring(c.flags)).c_str()));
    // Both derived flags are set beforehand. The attributes flag must survive even where bit 2 is
    // missing, and the resolved flag must be cleared even where bit 32 is set.
    implOf(record)->setHasAttributes(true);
    implOf(record)->setXrefResolved(true);
    RecordingDxfFiler filer(blockGroups({DxfItem::ofText(2, record->getName()), DxfItem::ofInt(70, c.flags, "Int16"),
                                         DxfItem::ofText(1, L"xref.dwg")}));
    QVDbBlockBegin* begin = looseBegin();
    ASSERT_EQ(implOf(begin)->dxfInFields(&filer), QVDB::eOk);
    EXPECT_EQ(begin->ownerId(), record->objectId());
    EXPECT_EQ(record->isAnonymous(), c.anonymous);
    EXPECT_EQ(record->isFromExternalReference(), c.xref);
    EXPECT_EQ(record->isFromOverlayReference(), c.overlaid);
    EXPECT_EQ(implOf(record)->isDependentOnXref(), c.dependent);
    // The derived flags are not taken from the file.
    EXPECT_TRUE(record->hasAttributeDefinitions());
    EXPECT_FALSE(implOf(record)->isXrefResolved());
    QVDB::String path;
    record->pathName(path);
    EXPECT_EQ(narrow(path), "xref.dwg");
  }
}

TEST_F(BlockMarkers, TheUnloadedFlagTravelsInGroup71) {
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"X"));
  RecordingDxfFiler in(blockGroups({DxfItem::ofText(2, L"X"), DxfItem::ofInt(70, 4, "Int16"),
                                    DxfItem::ofInt(71, 1, "Int16")}));
  QVDbBlockBegin* begin = looseBegin();
  ASSERT_EQ(implOf(begin)->dxfInFields(&in), QVDB::eOk);
  EXPECT_TRUE(implOf(record)->isUnloaded());
  RecordingDxfFiler out;
  // The read made the record the owner of this BLOCK, so writing the same BLOCK takes its groups
  // from that record.
  ASSERT_EQ(implOf(begin)->dxfOutFields(&out), QVDB::eOk);
  Lines groups = ownGroups(out, "AcDbBlockBegin");
  EXPECT_NE(std::find(groups.begin(), groups.end(), "71 Int16 1"), groups.end());
  implOf(record)->setUnloaded(false);
  RecordingDxfFiler again;
  ASSERT_EQ(implOf(begin)->dxfOutFields(&again), QVDB::eOk);
  groups = ownGroups(again, "AcDbBlockBegin");
  // A loaded block has no group 71 at all, not one with the value 0.
  EXPECT_EQ(std::count_if(groups.begin(), groups.end(), [](const std::string& g) { return g.rfind("71 ", 0) == 0; }),
            0);
}

TEST_F(BlockMarkers, ADxfBlockWithoutNameTakesAFreshAnonymousName) {
  RecordingDxfFiler filer(blockGroups({DxfItem::ofInt(70, 1, "Int16")}));
  QVDbBlockBegin* begin = looseBegin();
  ASSERT_EQ(implOf(begin)->dxfInFields(&filer), QVDB::eOk);
  // The name is not known beforehand, so the record is reached through the owner that the read
  // gave the BLOCK.
  auto* record = dynamic_cast<QVDbBlockTableRecord*>(begin->ownerId().openObject());
  ASSERT_NE(record, nullptr);
  const std::string name = narrow(record->getName());
  EXPECT_EQ(name.substr(0, 2), "*U");
  // "*U" alone would not be unique; at least one character has to follow it.
  EXPECT_GT(name.size(), 2u);
  QVDbObjectId found;
  // The fresh name must also lead back to the record through the block table, not merely be stored
  // in it.
  EXPECT_EQ(drawing.blocks()->getAt(record->getName().c_str(), found), QVDB::eOk);
  EXPECT_EQ(qvtest::loggedLines("core"), std::vector<std::string>{"[core] [warning] A BLOCK without a name is read as the block " + name});
}

TEST_F(BlockMarkers, ADxfBlockNeedsADatabaseWithABlockTable) {
  {
    RecordingDxfFiler filer(blockGroups({DxfItem::ofText(2, L"NOWHERE")}));
    // On the stack and in no database, so the read fails before it can look for a block table.
    QVDbBlockBegin loose;
    EXPECT_EQ(implOf(&loose)->dxfInFields(&filer), QVDB::eNoDatabase);
  }
  // With false as the second argument the database starts without a block table. The BLOCK then
  // has a database but no place for its record, which is a different error from the one above.
  QVDbDatabase bare(false, false);
  auto* begin = new QVDbBlockBegin;
  QVDbObjectId id;
  ASSERT_EQ(bare.addAcDbObject(id, begin), QVDB::eOk);
  RecordingDxfFiler filer({DxfItem::ofText(100, L"AcDbBlockBegin"), DxfItem::ofText(2, L"NOWHERE"),
                           DxfItem::ofText(0, L"ENDBLK")});
  EXPECT_EQ(implOf(begin)->dxfInFields(&filer), QVDB::eNotInitializedYet);
}

TEST_F(BlockMarkers, ADxfBlockWithoutItsSubclassDataChangesNothing) {
  // There is no AcDbBlockBegin marker, so the read succeeds without making a record and the owner
  // stays null. With the marker but no name, as in the test further up, a record is made.
  RecordingDxfFiler filer({DxfItem::ofText(100, L"AcDbEntity"), DxfItem::ofText(0, L"ENDBLK")});
  QVDbBlockBegin* begin = looseBegin();
  ASSERT_EQ(implOf(begin)->dxfInFields(&filer), QVDB::eOk);
  EXPECT_TRUE(begin->ownerId().isNull());
}

struct DxfOutCase {
  const char* name;
  int version;
  bool xref;
  const wchar_t* path;
  // Takes the drawing's model space as the record. The setters are then skipped, so path and xref
  // of the case have no effect.
  bool layoutBlock;
  Lines expected;
};

TEST_F(BlockMarkers, TheDxfBlockWritesItsRecordsGroups) {
  // Anonymous is 1 and attributes 2, which gives the 3 of a plain block; the external reference
  // adds 4, 8, 32 and 64 to that, 111 in all. Without a path, R14 writes group 1 as a name for an
  // ordinary block but as a string for model space, and R2000 writes a string. Group 4 is left out
  // when there is no description.
  const DxfOutCase cases[] = {
      {"R14 block without path", 21, false, L"", false,
       {"100 String AcDbBlockBegin", "2 Name B", "70 Int16 3", "10 Point3d 1,2,3", "3 String B", "1 Name ",
        "4 String text"}},
      {"R14 model space", 21, false, L"", true,
       {"100 String AcDbBlockBegin", "2 Name *Model_Space", "70 Int16 0", "10 Point3d 0,0,0",
        "3 String *Model_Space", "1 String "}},
      {"R2000 block without path", 23, false, L"", false,
       {"100 String AcDbBlockBegin", "2 Name B", "70 Int16 3", "10 Point3d 1,2,3", "3 String B", "1 String ",
        "4 String text"}},
      {"R14 external reference", 21, true, L"other.dwg", false,
       {"100 String AcDbBlockBegin", "2 Name B", "70 Int16 111", "71 Int16 1", "10 Point3d 1,2,3", "3 String B",
        "1 String other.dwg", "4 String text"}},
  };
  for (const DxfOutCase& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbBlockTableRecord* record = nullptr;
    if (c.layoutBlock) {
      record = drawing.block(drawing.modelSpace);
    } else {
      // c is a reference into the array, so the difference is its index. The records are added as
      // B0, B2 and B3, distinct names in one drawing, and then take the name B that the expected
      // groups show.
      record = drawing.block(drawing.addBlock((L"B" + std::to_wstring(&c - cases)).c_str()));
      QVDbBlockTableRecordImpl* impl = implOf(record);
      impl->setNameWithIndex(L"B");
      impl->setAnonymous(true);
      impl->setHasAttributes(true);
      impl->setOrigin(QVGePoint3d(1, 2, 3));
      impl->setDescription(L"text");
      impl->fileDependency().setFileName(c.path, &drawing.db, false);
      if (c.xref) {
        impl->setXRef(true);
        impl->setOverlaid(true);
        impl->setXrefResolved(true);
        impl->setReferenced(true);
        // The unloaded flag has no bit in group 70; it shows as group 71 with the value 1.
        impl->setUnloaded(true);
      }
    }
    QVDbFilerController controller;
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    RecordingDxfFiler filer;
    filer.setController(&controller);
    ASSERT_EQ(implOf(beginOf(record))->dxfOutFields(&filer), QVDB::eOk);
    EXPECT_EQ(ownGroups(filer, "AcDbBlockBegin"), c.expected);
  }
}

TEST_F(BlockMarkers, ADxfBlockWithoutRecordWritesTheCommonGroupsAlone) {
  QVDbBlockBegin* begin = looseBegin();
  RecordingDxfFiler filer;
  ASSERT_EQ(implOf(begin)->dxfOutFields(&filer), QVDB::eOk);
  // A BLOCK without an owner has no record to take its groups from, so even the marker is missing.
  // The write still returns eOk and leaves a trace line in the log.
  EXPECT_TRUE(ownGroups(filer, "AcDbBlockBegin").empty());
  EXPECT_FALSE(ownGroups(filer, "AcDbEntity").empty());
  EXPECT_EQ(qvtest::loggedLines("core"), std::vector<std::string>{"[core] [trace] Can't get table record"});
}

TEST_F(BlockMarkers, EndBlkCarriesItsMarkerAlone) {
  QVDbBlockEnd* end = nullptr;
  ASSERT_EQ(drawing.block(drawing.modelSpace)->openBlockEnd(end, QVDB::kForWrite), QVDB::eOk);
  RecordingDxfFiler out;
  ASSERT_EQ(QVDbEntityImpl::getImpl(end)->dxfOutFields(&out), QVDB::eOk);
  // The list has one entry, so any group written after the marker would fail the comparison.
  EXPECT_EQ(ownGroups(out, "AcDbBlockEnd"), Lines{"100 String AcDbBlockEnd"});
  std::vector<DxfItem> items = out.items();
  // A group 0 to end the read, as blockGroups adds for BLOCK. It is the one item that remains
  // afterwards.
  items.push_back(DxfItem::ofText(0, L"SEQEND"));
  RecordingDxfFiler in(items);
  auto* read = new QVDbBlockEnd;
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, read), QVDB::eOk);
  ASSERT_EQ(QVDbEntityImpl::getImpl(read)->dxfInFields(&in), QVDB::eOk);
  EXPECT_EQ(in.remaining(), 1u);
}

TEST_F(BlockMarkers, TheXmlFormsNameTheBlock) {
  QVDbBlockTableRecord* record = drawing.block(drawing.addBlock(L"NAMED"));
  qvtest::RecordingXmlFiler filer;
  implOf(beginOf(record))->WriteXmlDump(filer);
  Lines lines = filer.lines();
  // Guards the two index expressions below, which count back from the end.
  ASSERT_GE(lines.size(), 2u);
  // The XML form spells the marker QvDbBlockBegin, where the DXF groups have AcDbBlockBegin.
  EXPECT_EQ(lines[lines.size() - 2], "WriteSubclassMarker SubclassMarker=QvDbBlockBegin code=100");
  EXPECT_EQ(lines[lines.size() - 1], "WriteString BlockName=NAMED code=-1");
  QVDbBlockEnd* end = nullptr;
  record->openBlockEnd(end, QVDB::kForRead);
  qvtest::RecordingXmlFiler endFiler;
  QVDbEntityImpl::getImpl(end)->WriteXmlDump(endFiler);
  // The marker is the last line, so ENDBLK adds nothing of its own after it, in XML as in DXF.
  EXPECT_EQ(endFiler.lines().back(), "WriteSubclassMarker SubclassMarker=QvDbBlockEnd code=100");
  // For null, getImpl throws and does not return a null pointer, so callers cannot use its result
  // as a null test.
  EXPECT_THROW(QVDbBlockBeginImpl::getImpl(nullptr), std::logic_error);
}

}  // namespace
