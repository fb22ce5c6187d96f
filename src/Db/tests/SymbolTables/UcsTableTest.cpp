// Named UCSs: the record's fields through DWG, DXF and the XML dump, and the
// table's iterator.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbUCSTable.h>
#include <QV/Db/DbUCSTableIterator.h>
#include <QV/Db/DbUCSTableRecord.h>

#include "QvRecordingXmlFiler.h"
#include "SymbolTables/DbUCSTableRecordImpl.h"
#include "support/RecordStreams.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TableDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using qvtest::TableDrawing;
using Lines = std::vector<std::string>;

QVDbUCSTableRecordImpl* implOf(const QVDbUCSTableRecord* record) { return QVDbUCSTableRecordImpl::getImpl(record); }

// Cuts the list from the first line equal to the given one up to the end, so comparing the result
// also proves that nothing follows the expected lines. If the line is missing the result is empty
// and the comparison fails.
Lines after(const Lines& lines, const std::string& first) {
  const auto at = std::find(lines.begin(), lines.end(), first);
  return at == lines.end() ? Lines{} : Lines(at, lines.end());
}

// The tests share one drawing and one filer controller each. The controller points at the
// drawing's database and is declared after it, so it goes first.
class Ucss : public ::testing::Test {
 protected:
  QVDbUCSTableRecord* add(const wchar_t* name) {
    auto* record = new QVDbUCSTableRecord;
    record->setName(name);
    drawing.ucss()->add(record);
    return record;
  }
  // Hands out one shared controller, so a call with another version changes it for all filers that
  // hold it.
  QVDbFilerController& controllerOf(int version) {
    controller.SetDatabase(&drawing.db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
    return controller;
  }
  // A UCS holding a value in every field, relative to `base`.
  QVDbUCSTableRecord* full(const wchar_t* name, const QVDbObjectId& base, const QVDbObjectId& named) {
    QVDbUCSTableRecord* ucs = add(name);
    QVDbUCSTableRecordImpl* impl = implOf(ucs);
    // Fields are written straight into the implementation because public accessors such as
    // origin() throw.
    impl->m_origin = QVGePoint3d(1, 2, 3);
    impl->m_xAxis = QVGeVector3d(0, 1, 0);
    impl->m_yAxis = QVGeVector3d(-1, 0, 0);
    impl->m_elevation = 4.5;
    // A negative type checks that the sign survives filing.
    impl->m_orthoViewType = -2;
    impl->m_baseUcsId = base;
    impl->m_namedUcsId = named;
    // Two entries with different types and origins, so a swapped order or a dropped entry is
    // noticed.
    impl->orthoOrigins().push_back({1, QVGePoint3d(7, 8, 9)});
    impl->orthoOrigins().push_back({6, QVGePoint3d(0, 0, -1)});
    return ucs;
  }
  TableDrawing drawing;
  QVDbFilerController controller;
};

TEST_F(Ucss, ANewRecordDumpsItsDefaults) {
  QVDbUCSTableRecord record;
  record.setName(L"Front");
  qvtest::RecordingXmlFiler filer;
  implOf(&record)->WriteXmlDump(filer);
  // The list ends with the elevation, dumped as "Prop". A record with the default type, no base
  // and no entries writes no lines for them.
  EXPECT_EQ(after(filer.lines(), "WritePoint3d UcsOrigin=0,0,0 code=-1"),
            (Lines{"WritePoint3d UcsOrigin=0,0,0 code=-1", "WriteVector3d m_UcsXAxisDir=1,0,0 code=-1",
                   "WriteVector3d m_UcsYAxisDir=0,1,0 code=-1", "WriteInt16 UcsOrthoViewType=0 code=-1",
                   "WriteDouble Prop=0 code=-1"}));
}

TEST_F(Ucss, TheDumpOfAnOrthographicUcsNamesItsBaseAndEntries) {
  QVDbUCSTableRecord* base = add(L"Base");
  QVDbUCSTableRecord* ucs = full(L"Top", base->objectId(), QVDbObjectId());
  qvtest::RecordingXmlFiler filer;
  implOf(ucs)->WriteXmlDump(filer);
  // The handle is given out by the database, so the expected line has to be put together at run
  // time.
  char baseLine[64];
  std::snprintf(baseLine, sizeof baseLine, "WriteDbHandle BaseUcs=0x%llX code=-1",
                static_cast<unsigned long long>(base->objectId().handle()));
  // Each orthographic entry dumps as a pair, its type as "first" and its origin as "second".
  EXPECT_EQ(after(filer.lines(), "WritePoint3d UcsOrigin=1,2,3 code=-1"),
            (Lines{"WritePoint3d UcsOrigin=1,2,3 code=-1", "WriteVector3d m_UcsXAxisDir=0,1,0 code=-1",
                   "WriteVector3d m_UcsYAxisDir=-1,0,0 code=-1", "WriteInt16 UcsOrthoViewType=-2 code=-1",
                   "WriteDouble Prop=4.5 code=-1", baseLine, "WriteInt16 first=1 code=-1",
                   "WritePoint3d second=7,8,9 code=-1", "WriteInt16 first=6 code=-1",
                   "WritePoint3d second=0,0,-1 code=-1"}));
}

TEST_F(Ucss, EveryFieldRoundTripsThroughTheRecordStreamOfEachVersion) {
  QVDbUCSTableRecord* base = add(L"Base");
  QVDbUCSTableRecord* named = add(L"Named");
  const QVDbUCSTableRecord* ucs = full(L"Top", base->objectId(), named->objectId());
  // Versions 21 and 22 lie on either side of the limit from which elevation, type, the two ids and
  // the entries are filed.
  for (int version : {21, 22, 23, 25, 27, 29, 31, 33}) {
    SCOPED_TRACE(version);
    const qvtest::Record record = qvtest::writeRecord(drawing.db, version, [&](QVDwgFileSplitStream& s) {
      // The marker after the fields shows on reading that exactly the written data was consumed,
      // also for the shorter layout of version 21.
      ASSERT_EQ(implOf(ucs)->dwgOutFields(&s), QVDB::eOk);
      s.WriteInt32(0x5EA1);
    });
    QVDbUCSTableRecord back;
    QVDbUCSTableRecordImpl* loaded = implOf(&back);
    // What an older file does not carry keeps its value; the list is empty.
    loaded->m_elevation = -1.0;
    // This leftover entry must disappear for every version: replaced by the two filed ones from 22
    // on, and simply cleared at 21.
    loaded->orthoOrigins().push_back({3, QVGePoint3d(1, 1, 1)});
    auto s = qvtest::readRecord(record, controllerOf(version));
    ASSERT_EQ(loaded->dwgInFields(s.get()), QVDB::eOk);
    EXPECT_EQ(s->ReadInt32(), 0x5EA1);
    EXPECT_EQ(back.getName(), L"Top");
    EXPECT_EQ(loaded->m_origin, QVGePoint3d(1, 2, 3));
    EXPECT_EQ(loaded->m_xAxis, QVGeVector3d(0, 1, 0));
    EXPECT_EQ(loaded->m_yAxis, QVGeVector3d(-1, 0, 0));
    // Hides the fixture's full() inside the loop; here it means that the version files all fields.
    const bool full = version >= 22;
    // At 21 the elevation keeps the -1.0 set above, while the type and the ids still have the
    // defaults of a new record.
    EXPECT_EQ(loaded->m_elevation, full ? 4.5 : -1.0);
    EXPECT_EQ(loaded->m_orthoViewType, full ? -2 : 0);
    EXPECT_EQ(loaded->m_baseUcsId, full ? base->objectId() : QVDbObjectId());
    EXPECT_EQ(loaded->m_namedUcsId, full ? named->objectId() : QVDbObjectId());
    ASSERT_EQ(loaded->orthoOrigins().size(), full ? 2u : 0u);
    if (full) {
      EXPECT_EQ(loaded->orthoOrigins()[1].type, 6);
      EXPECT_EQ(loaded->orthoOrigins()[1].origin, QVGePoint3d(0, 0, -1));
    }
  }
}

TEST_F(Ucss, ADamagedEntryCountIsRefused) {
  QVDbUCSTableRecord* ucs = full(L"Top", QVDbObjectId(), QVDbObjectId());
  RecordingDwgFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(ucs)->dwgOutFields(&writer), QVDB::eOk);
  std::vector<DwgItem> items = writer.items();
  // The count is the Int16 before the last two entries.
  const size_t countAt = items.size() - 5;
  ASSERT_EQ(items[countAt].kind, DwgItem::Int16);
  ASSERT_EQ(items[countAt].integer, 2);
  // The largest Int16 is refused by a status before any entry is read, so the list stays empty.
  items[countAt].integer = 32767;
  {
    QVDbUCSTableRecord back;
    RecordingDwgFiler reader(items);
    reader.setController(&controllerOf(33));
    EXPECT_EQ(implOf(&back)->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
    EXPECT_TRUE(implOf(&back)->orthoOrigins().empty());
  }
  // One entry more than the record holds ends at the record's end.
  items[countAt].integer = 3;
  {
    QVDbUCSTableRecord back;
    RecordingDwgFiler reader(items);
    reader.setController(&controllerOf(33));
    EXPECT_THROW(implOf(&back)->dwgInFields(&reader), std::runtime_error);
  }
  // A count that is not positive reads no entries.
  items[countAt].integer = -4;
  // Cuts the entries off so that the count is the last item. Trying to read even one entry would
  // then throw, and the eOk below shows that none is tried.
  items.resize(countAt + 1);
  QVDbUCSTableRecord back;
  RecordingDwgFiler reader(items);
  reader.setController(&controllerOf(33));
  EXPECT_EQ(implOf(&back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_TRUE(implOf(&back)->orthoOrigins().empty());
}

TEST_F(Ucss, DxfInputBuildsTheOrthographicList) {
  QVDbUCSTableRecord record;
  RecordingDxfFiler reader({DxfItem::ofText(100, QVDB::String(L"AcDbUCSTableRecord")),
                            DxfItem::ofText(2, QVDB::String(L"Side")), DxfItem::ofInt(70, 0x1F0, "Int16"),
                            DxfItem::ofInt(71, 1, "Int16"), [] {
                              DxfItem item;
                              item.code = 13;
                              item.kind = "Point3d";
                              item.value[0] = 1;
                              item.value[1] = 2;
                              item.value[2] = 3;
                              return item;
                            }(),
                            DxfItem::ofInt(71, 2, "Int16"), DxfItem::ofInt(79, 3, "Int16"),
                            DxfItem::ofDouble(146, 2.0)});
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&record)->dxfInFields(&reader), QVDB::eOk);
  const QVArray<QVDbUCSTableRecordImpl::OrthoOrigin>& list = implOf(&record)->orthoOrigins();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].type, 1);
  EXPECT_EQ(list[0].origin, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(list[1].type, 2);
  EXPECT_EQ(list[1].origin, QVGePoint3d(0, 0, 0));
  EXPECT_EQ(record.getName(), L"Side");
  EXPECT_EQ(implOf(&record)->flags(), 0xF0);
  EXPECT_EQ(implOf(&record)->m_orthoViewType, 3);
  EXPECT_EQ(implOf(&record)->m_elevation, 2.0);

  // An origin before any type goes nowhere; data of another subclass keeps
  // the fields.
  QVDbUCSTableRecord early;
  // There is no entry yet that could take the origin, and the reader must not create one or fail.
  RecordingDxfFiler stray({DxfItem::ofText(100, QVDB::String(L"AcDbUCSTableRecord")), DxfItem::ofDouble(13, 1.0)});
  stray.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&early)->dxfInFields(&stray), QVDB::eOk);
  EXPECT_TRUE(implOf(&early)->orthoOrigins().empty());
  // The planted entry shows that a foreign subclass marker ends the reading before the list is
  // cleared or the 71 behind it is taken.
  implOf(&early)->orthoOrigins().push_back({5, QVGePoint3d(1, 1, 1)});
  RecordingDxfFiler other({DxfItem::ofText(100, QVDB::String(L"AcDbOther")), DxfItem::ofInt(71, 4, "Int16")});
  other.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&early)->dxfInFields(&other), QVDB::eOk);
  EXPECT_EQ(implOf(&early)->orthoOrigins().size(), 1u);
}

TEST_F(Ucss, DxfOutputLeavesOutWhatTheVersionAndTypeDoNotNeed) {
  QVDbUCSTableRecord* base = add(L"Base");
  QVDbUCSTableRecord* ucs = full(L"Top", base->objectId(), QVDbObjectId());
  QVDbUCSTableRecordImpl* impl = implOf(ucs);
  // Without entries the output ends after the base, so each expected tail can be compared up to
  // its last line.
  impl->orthoOrigins().clear();
  const std::string baseLine = qvtest::describe(DxfItem::ofId(346, base->objectId()));
  // The tail is what follows the origin and the two axes. Version 33 writes type and elevation
  // even when they are zero, while version 20 leaves out zeros. The base is written only with a
  // type other than 0, although the record has a base in all four cases.
  struct Case {
    int version;
    int ortho;
    double elevation;
    Lines tail;
  };
  const Case cases[] = {
      {33, -2, 4.5, {"79 Int16 -2", "146 Double 4.5", baseLine}},
      {33, 0, 0.0, {"79 Int16 0", "146 Double 0"}},
      {20, 0, 0.0, {}},
      {20, 1, 0.0, {"79 Int16 1", baseLine}},
  };
  for (const Case& c : cases) {
    impl->m_orthoViewType = c.ortho;
    impl->m_elevation = c.elevation;
    RecordingDxfFiler writer;
    writer.setController(&controllerOf(c.version));
    ASSERT_EQ(impl->dxfOutFields(&writer), QVDB::eOk);
    Lines expected = {"10 Point3d 1,2,3", "11 Vector3d 0,1,0 p16", "12 Vector3d -1,0,0 p16"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(after(writer.lines(), "10 Point3d 1,2,3"), expected) << c.version << " " << c.ortho;
  }
  // The record still has type 1 from the last case. Entries come at the very end, each as a 71
  // with its 13.
  impl->orthoOrigins().push_back({4, QVGePoint3d(0, 5, 0)});
  RecordingDxfFiler writer;
  writer.setController(&controllerOf(33));
  impl->dxfOutFields(&writer);
  const Lines lines = writer.lines();
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"71 Int16 4", "13 Point3d 0,5,0"}));
}

TEST_F(Ucss, EveryDxfFieldReadsBackAsWritten) {
  QVDbUCSTableRecord* base = add(L"Base");
  // The base also serves as the named UCS, so the null check further down can only pass because
  // DXF leaves that id out.
  const QVDbUCSTableRecord* ucs = full(L"Top", base->objectId(), base->objectId());
  RecordingDxfFiler writer;
  writer.setController(&controllerOf(33));
  ASSERT_EQ(implOf(ucs)->dxfOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbSymbolTableRecord");
  ASSERT_NE(marker, lines.end());
  // The position found among the lines also applies to the items. Input starts one behind the
  // general marker, at the marker of the UCS record.
  std::vector<DxfItem> groups(writer.items().begin() + (marker - lines.begin()) + 1, writer.items().end());
  QVDbUCSTableRecord back;
  RecordingDxfFiler reader(groups);
  reader.setController(&controllerOf(33));
  ASSERT_EQ(implOf(&back)->dxfInFields(&reader), QVDB::eOk);
  const QVDbUCSTableRecordImpl* loaded = implOf(&back);
  EXPECT_EQ(back.getName(), L"Top");
  EXPECT_EQ(loaded->m_origin, QVGePoint3d(1, 2, 3));
  EXPECT_EQ(loaded->m_xAxis, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(loaded->m_yAxis, QVGeVector3d(-1, 0, 0));
  EXPECT_EQ(loaded->m_elevation, 4.5);
  EXPECT_EQ(loaded->m_orthoViewType, -2);
  EXPECT_EQ(loaded->m_baseUcsId, base->objectId());
  // The named UCS is filed in DWG only.
  EXPECT_TRUE(loaded->m_namedUcsId.isNull());
  ASSERT_EQ(loaded->orthoOrigins().size(), 2u);
  EXPECT_EQ(loaded->orthoOrigins()[0].origin, QVGePoint3d(7, 8, 9));
  EXPECT_EQ(loaded->orthoOrigins()[1].type, 6);
}

TEST_F(Ucss, NewIteratorReplacesTheOneItIsGivenAndAccessorsAreNotImplemented) {
  add(L"Front");
  QVDbUCSTableIterator* it = nullptr;
  drawing.ucss()->newIterator(it);
  // Passes in the pointer filled by the first call, which must be replaced; the owner below takes
  // only the final iterator.
  drawing.ucss()->newIterator(it);
  std::unique_ptr<QVDbUCSTableIterator> owned(it);
  QVDbUCSTableRecord* record = nullptr;
  ASSERT_EQ(it->getRecord(record), QVDB::eOk);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getName(), L"Front");
  // The public accessors throw rather than return a default, so a caller cannot mistake a made-up
  // origin for a stored one.
  EXPECT_THROW(record->origin(), std::logic_error);
  EXPECT_THROW(record->setUcsBaseOrigin(QVGePoint3d(), QVDB::kTopView), std::logic_error);
}

}  // namespace
