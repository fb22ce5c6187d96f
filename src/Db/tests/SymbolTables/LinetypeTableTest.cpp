// Linetypes: the ByBlock and ByLayer records beside the name index, dash
// patterns and their filing.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbLinetypeTable.h>
#include <QV/Db/DbLinetypeTableIterator.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbUtils.h>
#include <QV/Db/DbXrecord.h>

#include "Database/DatabaseImpl.h"
#include "SymbolTables/DbLinetypeTableImpl.h"
#include "SymbolTables/DbLinetypeTableRecordImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

// Holds a database with one linetype table. The table is reachable both through the pointer and
// through the header, and the tests use both ways.
class Linetypes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The object classes are registered before any object is added to the database.
    qvtest::registerObjectClasses();
    QVDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, table), QVDB::eOk);
    // Calls that get only the database, such as linetypeIdByIndex, have no table argument, so the
    // header must name this table.
    QVDbDatabaseImpl::getImpl(&db)->header().m_LinetypeTableId = id;
  }
  // EXPECT is used since ASSERT cannot stand in a function that returns a value. After a failed
  // add the test goes on with whatever id was left, null at the start.
  QVDbObjectId add(const wchar_t* name) {
    auto* record = new QVDbLinetypeTableRecord;
    record->setName(name);
    QVDbObjectId id;
    EXPECT_EQ(table->add(id, record), QVDB::eOk);
    return id;
  }
  // Gives null when the object is not a linetype record, so a wrong id shows up as a null pointer
  // and not as a bad cast.
  QVDbLinetypeTableRecord* open(const QVDbObjectId& id) {
    return dynamic_cast<QVDbLinetypeTableRecord*>(id.openObject());
  }
  // Returns the ids in the iterator's own order, null ones included: a missing ByBlock or ByLayer
  // still takes a place and reads as a null id with eOk.
  std::vector<QVDbObjectId> walk(bool skipErased = true) {
    QVDbLinetypeTableIterator* it = nullptr;
    table->newIterator(it, true, skipErased);
    // newIterator hands a new iterator to the caller through its reference argument, and the
    // unique_ptr frees it on leaving the function.
    std::unique_ptr<QVDbLinetypeTableIterator> owned(it);
    std::vector<QVDbObjectId> ids;
    for (; !it->done(); it->step(true, skipErased)) {
      QVDbObjectId id;
      EXPECT_EQ(it->getRecordId(id), QVDB::eOk);
      ids.push_back(id);
    }
    return ids;
  }
  QVDbDatabase db{false, false};
  // Handed to the database in SetUp, which is why the fixture never deletes it.
  QVDbLinetypeTable* table = new QVDbLinetypeTable;
};

TEST_F(Linetypes, ByBlockAndByLayerAreKnownWithoutRecords) {
  // Both names are known to an empty table, in upper or lower case; an ordinary name such as
  // Continuous is not until its record is added.
  EXPECT_TRUE(table->has(L"BYLAYER"));
  EXPECT_TRUE(table->has(L"byblock"));
  EXPECT_FALSE(table->has(L"Continuous"));
  QVDbLinetypeTableRecord* record = nullptr;
  // The two forms of getAt differ here. Asking for the record fails, since there is none to open;
  // asking for the id succeeds with a null id. A caller must test the id as well as the status.
  EXPECT_EQ(table->getAt(L"BYLAYER", record, QVDB::kForRead), QVDB::eKeyNotFound);
  EXPECT_EQ(record, nullptr);
  QVDbObjectId id;
  EXPECT_EQ(table->getAt(L"ByLayer", id), QVDB::eOk);
  EXPECT_TRUE(id.isNull());
  QVDbLinetypeTableImpl* impl = QVDbLinetypeTableImpl::getImpl(table);
  // Both pseudo-records have a null id at this point, so null matches either one; the answer is
  // ByLayer's index, 32767, and not ByBlock's 32766.
  EXPECT_EQ(impl->getIndexById(QVDbObjectId()), 32767);
  // Missing pseudo-records still take their two places.
  EXPECT_EQ(walk(), (std::vector<QVDbObjectId>{QVDbObjectId(), QVDbObjectId()}));
  RecordingDxfFiler filer;
  ASSERT_EQ(table->dxfOut(&filer), QVDB::eOk);
  EXPECT_EQ(filer.lines().back(), "0 String ENDTAB");
  // The count written in group 70 is 0, and ENDTAB follows it at once: the two missing
  // pseudo-records are neither counted nor written.
  EXPECT_EQ(filer.lines()[filer.lines().size() - 2], "70 Int16 0");
}

TEST_F(Linetypes, PseudoRecordsComeFirstAndStayOutOfTheNameIndex) {
  // DASHED is added first on purpose. The walk still gives ByBlock, ByLayer and then DASHED, so
  // the pseudo-records lead whatever the order of adding.
  const QVDbObjectId dashed = add(L"DASHED");
  const QVDbObjectId byBlock = add(L"ByBlock");
  const QVDbObjectId byLayer = add(L"BYLAYER");
  auto* second = new QVDbLinetypeTableRecord;
  second->setName(L"byblock");
  // The name differs from the stored one only in case and is refused. A refused record is not
  // taken over by the table, so the test has to delete it.
  EXPECT_EQ(table->add(second), QVDB::eDuplicateRecordName);
  delete second;
  EXPECT_EQ(walk(), (std::vector<QVDbObjectId>{byBlock, byLayer, dashed}));
  EXPECT_EQ(table->getLinetypeByBlockId(), byBlock);
  EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->header().m_LinetypeByLayerId, byLayer);
  EXPECT_TRUE(table->has(byLayer));
  EXPECT_FALSE(table->has(QVDbObjectId()));
  QVDbLinetypeTableImpl* impl = QVDbLinetypeTableImpl::getImpl(table);
  // Three records are in the table but only DASHED has a slot in the index, which is why it gets
  // index 0 although it comes third in the walk.
  EXPECT_EQ(impl->items().slots().size(), 1u);
  EXPECT_EQ(impl->getIndexById(byBlock), 32766);
  EXPECT_EQ(impl->getByIndex(32767), byLayer);
  EXPECT_EQ(impl->getNameByIndex(32766), L"ByBlock");
  EXPECT_EQ(impl->getIndexById(dashed), 0);
  EXPECT_EQ(QVDbUtils::linetypeIdByIndex(32767, &db, dashed), byLayer);
  // Index 5 belongs to no record, so the id passed as the last argument comes back. With 32767
  // above, that argument is ignored because ByLayer exists.
  EXPECT_EQ(QVDbUtils::linetypeIdByIndex(5, &db, byBlock), byBlock);
  EXPECT_EQ(QVDbUtils::symbolTableRecordIndex(table, dashed), 0);
  // The database's own id is not that of a record in this table. The lookup throws instead of
  // returning an index that could be taken for a real one.
  EXPECT_THROW(QVDbUtils::symbolTableRecordIndex(table, db.objectId()), std::runtime_error);
  // Once the stored record is erased another may take its place.
  open(byBlock)->erase(true);
  EXPECT_EQ(add(L"BYBLOCK").isNull(), false);
}

TEST_F(Linetypes, IteratorStatesAtTheFront) {
  add(L"ByBlock");
  add(L"ByLayer");
  QVDbLinetypeTableIterator* it = nullptr;
  table->newIterator(it);
  std::unique_ptr<QVDbLinetypeTableIterator> owned(it);
  EXPECT_FALSE(it->done());
  // Stepping back from ByBlock leaves the iterator before the first record. It is done there and
  // has no id, but one step forward returns to ByBlock, so this state can be left again.
  it->step(false, true);
  EXPECT_TRUE(it->done());
  QVDbObjectId id;
  EXPECT_EQ(it->getRecordId(id), QVDB::eOutOfRange);
  it->step(true, true);
  EXPECT_EQ(it->getRecordId(id), QVDB::eOk);
  EXPECT_EQ(id, table->getLinetypeByBlockId());
  // Two steps, past ByBlock and past ByLayer, reach the named records. There are none, so the
  // iterator is done.
  it->step(true, true);
  it->step(true, true);
  EXPECT_TRUE(it->done());
  // Backward out of the named records lands on ByLayer.
  it->step(false, true);
  EXPECT_EQ(it->getRecordId(id), QVDB::eOk);
  EXPECT_EQ(id, table->getLinetypeByLayerId());
  // Seek works on the pseudo-records too, although they are not in the name index.
  EXPECT_EQ(it->seek(table->getLinetypeByBlockId()), QVDB::eOk);
  QVDbLinetypeTableRecord* record = nullptr;
  EXPECT_EQ(it->getRecord(record), QVDB::eOk);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getName(), L"ByBlock");
}

TEST_F(Linetypes, PatternLengthIsCachedAsTheSettersSay) {
  QVDbLinetypeTableRecord record;
  EXPECT_EQ(record.patternLength(), 0.0);
  record.setNumDashes(3);
  record.setDashLengthAt(0, 0.5);
  record.setDashLengthAt(1, -0.25);
  // Zero asks for the length to be worked out from the dashes: 0.5 + 0.25 + 0 = 0.75, where a gap
  // counts with its absolute value and the unset third dash adds nothing.
  record.setPatternLength(0);
  EXPECT_DOUBLE_EQ(record.patternLength(), 0.75);
  // The third dash would bring the sum to 4.75, but changing a dash does not refresh the length,
  // so 0.75 stays until the length is set again.
  record.setDashLengthAt(2, 4.0);
  EXPECT_DOUBLE_EQ(record.patternLength(), 0.75);
  // A value other than zero is kept as given, even a negative one, and the dashes are not
  // consulted.
  record.setPatternLength(-2);
  EXPECT_EQ(record.patternLength(), -2.0);
  // Three dashes have the indexes 0 to 2, so 3 is the first that throws.
  EXPECT_THROW(record.dashLengthAt(3), std::out_of_range);
}

TEST_F(Linetypes, ShapeAndTextFlags) {
  QVDbLinetypeTableRecord record;
  record.setNumDashes(1);
  // Setting a shape number marks the dash as a shape even when that number is 0, so the flag and
  // not the number tells whether a dash carries a shape.
  record.setShapeNumberAt(0, 0);
  QVDbLinetypeTableRecordImpl* impl = QVDbLinetypeTableRecordImpl::getImpl(&record);
  EXPECT_EQ(impl->dashAt(0).flags, QVGiLinetypeDash::kShape);
  record.setTextAt(0, QVDB::String());
  EXPECT_EQ(impl->dashAt(0).flags, QVGiLinetypeDash::kShape);
  // A dash holds either a shape or a text. Setting the text replaces the shape flag instead of
  // adding to it.
  record.setTextAt(0, QVDB::String(L"T"));
  EXPECT_EQ(impl->dashAt(0).flags, QVGiLinetypeDash::kText);
  EXPECT_EQ(record.shapeNumberAt(0), 0);
  record.setShapeIsUprightAt(0, true);
  record.setShapeIsUcsOrientedAt(0, true);
  // The orientation setters add their bits and leave the text flag in place; the plain 1 is the
  // bit that setShapeIsUcsOrientedAt sets.
  EXPECT_EQ(impl->dashAt(0).flags, QVGiLinetypeDash::kText | QVGiLinetypeDash::kUpright | 1);
  record.setIsScaledToFit(true);
  EXPECT_TRUE(record.isScaledToFit());
}

TEST_F(Linetypes, DxfCarriesTwelveDashesAtMost) {
  const QVDbObjectId id = add(L"MANY");
  QVDbLinetypeTableRecord* record = open(id);
  record->setNumDashes(15);
  for (int i = 0; i < 15; ++i)
    record->setDashLengthAt(i, i % 2 ? -0.5 : 1.0);
  // Dashes alternate between 1.0 and -0.5, so all fifteen add up to 8 + 3.5 = 11.5, while the
  // twelve that get written add up to 6 + 3 = 9.0.
  record->setPatternLength(9.0);
  RecordingDxfFiler writer;
  ASSERT_EQ(record->dxfOutFields(&writer), QVDB::eOk);
  int dashes = 0;
  for (const DxfItem& item : writer.items())
    dashes += item.code == 49;
  EXPECT_EQ(dashes, 12);
  std::vector<DxfItem> groups(writer.items().begin() + 2, writer.items().end());
  QVDbLinetypeTableRecord back;
  RecordingDxfFiler reader(groups);
  ASSERT_EQ(QVDbObjectImpl::getImpl(&back)->dxfInFields(&reader), QVDB::eOk);
  // The reader ends up with the twelve dashes it was given, so a linetype with more than twelve
  // loses the rest on its way through DXF.
  EXPECT_EQ(back.numDashes(), 12);
  EXPECT_EQ(back.patternLength(), 9.0);
  EXPECT_EQ(back.getName(), L"MANY");
}

TEST_F(Linetypes, DxfDashesFollowTheir49Groups) {
  // The first 74 comes before any 49 and has no dash to go to, so its 9 appears nowhere. Group 73
  // claims 200 dashes, but the count comes from the two 49 groups. The second 74 and the text HW
  // belong to the dash opened by the 49 before them, so the dash of -0.5 stays plain.
  const std::vector<DxfItem> groups = {
      DxfItem::ofText(100, QVDB::String(L"AcDbLinetypeTableRecord")), DxfItem::ofText(2, QVDB::String(L"L")),
      DxfItem::ofInt(70, 0, "Int16"), DxfItem::ofInt(74, 9, "Int16"), DxfItem::ofInt(73, 200, "Int16"),
      DxfItem::ofDouble(49, 1.0), DxfItem::ofInt(74, 2, "Int16"), DxfItem::ofText(9, QVDB::String(L"HW")),
      DxfItem::ofDouble(49, -0.5)};
  QVDbLinetypeTableRecord record;
  RecordingDxfFiler reader(groups);
  ASSERT_EQ(QVDbObjectImpl::getImpl(&record)->dxfInFields(&reader), QVDB::eOk);
  ASSERT_EQ(record.numDashes(), 2);
  QVDbLinetypeTableRecordImpl* impl = QVDbLinetypeTableRecordImpl::getImpl(&record);
  EXPECT_EQ(impl->dashAt(0).flags, 2);
  EXPECT_EQ(impl->dashAt(0).textString, L"HW");
  EXPECT_EQ(impl->dashAt(1).flags, 0);
  EXPECT_EQ(impl->dashAt(1).length, -0.5);
}

struct TextAreaCase {
  int version;
  // The area's bytes up to the last one that is not zero, and its size.
  std::vector<unsigned char> start;
  // The whole area has a fixed size per version; the bytes after start must all be zero up to this
  // size.
  size_t size;
  // Where each dash's text begins, counted in characters: in the wide versions BC starts at byte
  // 4, which is offset 2.
  std::vector<int> offsets;
};

// Builds one dash for each text, in order. The record is in no table, so the caller owns it and
// wraps it in a unique_ptr.
QVDbLinetypeTableRecord* textRecord(const std::vector<const wchar_t*>& texts) {
  auto* record = new QVDbLinetypeTableRecord;
  record->setName(L"TEXTS");
  record->setNumDashes(static_cast<int>(texts.size()));
  for (size_t i = 0; i < texts.size(); ++i)
    record->setTextAt(static_cast<int>(i), QVDB::String(texts[i]));
  return record;
}

TEST_F(Linetypes, DwgTextAreasPerVersion) {
  // A takes offset 0 and its terminator 1, so BC starts at 2. Versions 21 and 25 use one byte per
  // character in 256 bytes; 27 and 33 use two bytes in 512. The offsets stay 0 and 2 in both
  // forms.
  const TextAreaCase cases[] = {
      {25, {'A', 0, 'B', 'C'}, 256, {0, 2}},
      {21, {'A', 0, 'B', 'C'}, 256, {0, 2}},
      {27, {'A', 0, 0, 0, 'B', 0, 'C'}, 512, {0, 2}},
      {33, {'A', 0, 0, 0, 'B', 0, 'C'}, 512, {0, 2}},
  };
  for (const TextAreaCase& c : cases) {
    std::unique_ptr<QVDbLinetypeTableRecord> record(textRecord({L"A", L"BC"}));
    QVDbFilerController controller;
    controller.SetDatabase(&db);
    controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(c.version));
    RecordingDwgFiler writer;
    writer.setController(&controller);
    ASSERT_EQ(QVDbObjectImpl::getImpl(record.get())->dwgOutFields(&writer), QVDB::eOk);
    const DwgItem& area = writer.items().back();
    ASSERT_EQ(area.kind, DwgItem::Bytes);
    ASSERT_EQ(area.bytes.size(), c.size) << c.version;
    // Compares the used front of the area only; the next check covers the rest, so no stray bytes
    // can follow the last text.
    EXPECT_EQ(std::vector<unsigned char>(area.bytes.begin(), area.bytes.begin() + c.start.size()), c.start);
    EXPECT_TRUE(std::all_of(area.bytes.begin() + c.start.size(), area.bytes.end(), [](unsigned char b) { return b == 0; }));
    std::vector<int> offsets;
    // Items carry no names, so a dash is recognised by a double, an Int16 and a 2d vector in a
    // row, and the Int16 is the text offset. The bound adds to i rather than subtracting from the
    // size, which would wrap around for a short list.
    for (size_t i = 0; i + 6 < writer.items().size(); ++i)
      if (writer.items()[i].kind == DwgItem::Double && writer.items()[i + 1].kind == DwgItem::Int16 &&
          writer.items()[i + 2].kind == DwgItem::Vector2d)
        offsets.push_back(static_cast<int>(writer.items()[i + 1].integer));
    EXPECT_EQ(offsets, c.offsets) << c.version;

    QVDbLinetypeTableRecord back;
    RecordingDwgFiler reader(writer.items());
    reader.setController(&controller);
    ASSERT_EQ(QVDbObjectImpl::getImpl(&back)->dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    QVDB::String text;
    back.textAt(1, text);
    EXPECT_EQ(text, L"BC") << c.version;
    // The file keeps the offset 2 in the Int16 of the second dash. After reading, that value must
    // not remain as a shape number, since the dash carries text.
    EXPECT_EQ(QVDbLinetypeTableRecordImpl::getImpl(&back)->dashAt(1).shapeNumber, 0);
  }
}

TEST_F(Linetypes, NoTextAreaFrom2007WithoutTextDashes) {
  QVDbLinetypeTableRecord record;
  record.setName(L"PLAIN");
  record.setNumDashes(2);
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(26));
  RecordingDwgFiler writer;
  writer.setController(&controller);
  ASSERT_EQ(QVDbObjectImpl::getImpl(&record)->dwgOutFields(&writer), QVDB::eOk);
  // With no text in either dash, the last item is the pointer of the last dash and no byte area
  // follows. The reader must reach the same decision from the flags, or it would ask for an item
  // that is not there.
  EXPECT_EQ(writer.items().back().kind, DwgItem::HardPointerId);
  QVDbLinetypeTableRecord back;
  RecordingDwgFiler reader(writer.items());
  reader.setController(&controller);
  ASSERT_EQ(QVDbObjectImpl::getImpl(&back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(back.numDashes(), 2);
}

TEST_F(Linetypes, DamagedTextOffsetsAndTooLongTexts) {
  // A text offset from a file beyond the area reads as no text.
  std::unique_ptr<QVDbLinetypeTableRecord> record(textRecord({L"A"}));
  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(25));
  RecordingDwgFiler writer;
  writer.setController(&controller);
  ASSERT_EQ(QVDbObjectImpl::getImpl(record.get())->dwgOutFields(&writer), QVDB::eOk);
  std::vector<DwgItem> items = writer.items();
  for (size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i].kind == DwgItem::Double && items[i + 1].kind == DwgItem::Int16)
      items[i + 1].integer = 0x7FFF;
  QVDbLinetypeTableRecord back;
  RecordingDwgFiler reader(items);
  reader.setController(&controller);
  ASSERT_EQ(QVDbObjectImpl::getImpl(&back)->dwgInFields(&reader), QVDB::eOk);
  QVDB::String text;
  back.textAt(0, text);
  EXPECT_TRUE(text.isEmpty());

  // A text that does not fit is left out; the next one still gets a place.
  std::wstring big(300, L'x');
  std::unique_ptr<QVDbLinetypeTableRecord> tooLong(textRecord({big.c_str(), L"Z"}));
  RecordingDwgFiler longWriter;
  longWriter.setController(&controller);
  ASSERT_EQ(QVDbObjectImpl::getImpl(tooLong.get())->dwgOutFields(&longWriter), QVDB::eOk);
  EXPECT_EQ(longWriter.items().back().bytes[0], 'Z');

  // More dashes than a byte counts are refused before anything is written.
  QVDbLinetypeTableRecord huge;
  huge.setName(L"HUGE");
  // A byte counts up to 255, so 256 is the smallest number that has to be refused. The check comes
  // before the first item, which leaves the filer empty and not with half a record.
  huge.setNumDashes(256);
  RecordingDwgFiler refused;
  EXPECT_EQ(QVDbObjectImpl::getImpl(&huge)->dwgOutFields(&refused), QVDB::eInvalidInput);
  EXPECT_TRUE(refused.items().empty());
}

TEST_F(Linetypes, EightBitTextsReadInTheDrawingsCodePage) {
  QVDbDatabaseImpl::getImpl(&db)->header();
  std::unique_ptr<QVDbLinetypeTableRecord> record(textRecord({L"\u00e9"}));
  QVDbFilerController controller;
  // The database is set on the controller because one byte per character needs a code page, and
  // that is the drawing's. Both directions use the same one, so the accented letter comes back
  // unchanged.
  controller.SetDatabase(&db);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(25));
  RecordingDwgFiler writer;
  writer.setController(&controller);
  ASSERT_EQ(QVDbObjectImpl::getImpl(record.get())->dwgOutFields(&writer), QVDB::eOk);
  QVDbLinetypeTableRecord back;
  RecordingDwgFiler reader(writer.items());
  reader.setController(&controller);
  ASSERT_EQ(QVDbObjectImpl::getImpl(&back)->dwgInFields(&reader), QVDB::eOk);
  QVDB::String text;
  back.textAt(0, text);
  EXPECT_EQ(text, L"\u00e9");
}

TEST_F(Linetypes, CompactFormOfInMemoryFilers) {
  std::unique_ptr<QVDbLinetypeTableRecord> record(textRecord({L"T", L""}));
  // One dash with text and one with a shape go through the same record, so the compact form must
  // keep the two kinds apart.
  record->setShapeNumberAt(1, 131);
  record->setShapeIsUprightAt(1, true);
  RecordingDwgFiler writer(QVDB::kPageFiler);
  ASSERT_EQ(QVDbObjectImpl::getImpl(record.get())->dwgOutFields(&writer), QVDB::eOk);
  QVDbLinetypeTableRecord back;
  // The reader gets the same filer type as the writer. No controller or version is set here, so
  // the type is what selects the compact form, and a mismatch would read the items in the wrong
  // layout.
  RecordingDwgFiler reader(writer.items(), QVDB::kPageFiler);
  ASSERT_EQ(QVDbObjectImpl::getImpl(&back)->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  QVDB::String text;
  back.textAt(0, text);
  EXPECT_EQ(text, L"T");
  EXPECT_EQ(back.shapeNumberAt(1), 131);
  EXPECT_TRUE(back.shapeIsUprightAt(1));
}

// Counts the groups with code 102 in the object's round-trip record. No extension dictionary or no
// such entry counts as 0, so the result also tells whether anything was left behind.
unsigned roundTripSections(const QVDbObject* object) {
  auto* dictionary = dynamic_cast<QVDbDictionary*>(object->extensionDictionary().openObject());
  QVDbObject* entry = nullptr;
  if (dictionary == nullptr || dictionary->getAt(L"ACAD_XREC_ROUNDTRIP", entry, QVDB::kForRead) != QVDB::eOk)
    return 0;
  resbuf* chain = nullptr;
  dynamic_cast<QVDbXrecord*>(entry)->rbChain(&chain);
  unsigned sections = 0;
  for (const resbuf* rb = chain; rb; rb = rb->next)
    sections += rb->restype == 102;
  // rbChain gives the caller a list of its own, which has to be released after the count.
  relRb(chain);
  return sections;
}

TEST_F(Linetypes, UprightDashesSurviveOlderDxfSavesAndComeBackOnLoad) {
  const QVDbObjectId id = add(L"UP");
  QVDbLinetypeTableRecord* record = open(id);
  record->setNumDashes(2);
  record->setShapeNumberAt(1, 3);
  record->setShapeIsUprightAt(1, true);
  QVDbLinetypeTableRecordImpl* impl = QVDbLinetypeTableRecordImpl::getImpl(record);
  // DWG saves and newer DXF saves keep the flag as it is.
  impl->convertOnSave(record, QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(30));
  static_cast<QVDbStub*>(id)->SetFlags(0x20, 0);
  // Version 31 is the first here that keeps the upright flag in this file type; 30, used in the
  // loop below, turns it off and stores it aside.
  impl->convertOnSave(record, static_cast<QVDB::SaveFileType>(1), static_cast<QVDB::AcDbDwgVersion>(31));
  EXPECT_TRUE(record->shapeIsUprightAt(1));
  EXPECT_EQ(roundTripSections(record), 0u);
  // Saving twice checks that the second save replaces the stored section: one section is expected
  // afterwards, not two. The flag is set anew each time because the save before has cleared it.
  for (int save = 0; save < 2; ++save) {
    static_cast<QVDbStub*>(id)->SetFlags(0x20, 0);
    record->setShapeIsUprightAt(1, true);
    impl->convertOnSave(record, static_cast<QVDB::SaveFileType>(1), static_cast<QVDB::AcDbDwgVersion>(30));
  }
  EXPECT_FALSE(record->shapeIsUprightAt(1));
  EXPECT_EQ(roundTripSections(record), 1u);
  // Loading turns the flag on again from the stored section and then removes that section, so
  // nothing stale is left for the next save. The shape number 3 is untouched throughout.
  impl->convertOnLoad(record, static_cast<QVDB::SaveFileType>(1), static_cast<QVDB::AcDbDwgVersion>(30));
  EXPECT_TRUE(record->shapeIsUprightAt(1));
  EXPECT_EQ(record->shapeNumberAt(1), 3);
  EXPECT_EQ(roundTripSections(record), 0u);
}

}  // namespace
