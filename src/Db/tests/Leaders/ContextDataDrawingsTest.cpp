// Context data records in whole drawings: every record of the shared
// drawings is an object of its kind (none stays a proxy), its SCALE
// resolving, and reads back with every field after a DWG and a DXF save
// (the DXF version as clamped); and records of every kind, made by hand on
// annotative entities, survive DWG and DXF saves, their entities counted
// in ANNOTATIVEDWG when read.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbBlkRefObjectContextData.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/InitApp.h>

#include "Blocks/DbAttributeImpl.h"
#include "Database/DatabaseImpl.h"
#include "Leaders/DbLeaderObjectContextDataImpl.h"
#include "Leaders/DbTextObjectContextDataImpl.h"
#include "QvTestData.h"
#include "support/ContextDataDrawing.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The classes of the kinds built: none of their records may stay a proxy.
const wchar_t* const kKinds[] = {
    L"AcDbFcfObjectContextData",  L"AcDbBlkRefObjectContextData", L"AcDbLeaderObjectContextData",
    L"AcDbMTextObjectContextData", L"AcDbTextObjectContextData",  L"AcDbMTextAttributeObjectContextData",
};

// One record reduced to plain strings and flags, so that what was read from one database can be
// held against another after a save.
struct Fields {
  std::string kind;
  // The record's fields as lines of type and value, such as "Int16 4", beginning with the version,
  // the default flag and the scale.
  std::vector<std::string> bits;
  // Whether the record's owner is filed by every writer (DXF leaves the
  // objects of classes not built yet out, and what they own with them).
  bool holderFiled = true;
  bool scaleResolves = false;
};

// Keeps the low byte of each character, which is enough for ASCII class names like those in
// kKinds.
std::string narrow(const QVDB::String& text) {
  std::string out;
  for (const wchar_t* c = text.c_str(); *c != 0; ++c)
    out += static_cast<char>(*c);
  return out;
}

// Returns false and leaves `fields` alone for anything that is not live context data, so recordsOf
// can offer it every object of the database.
bool readFields(QVDbObject* object, Fields& fields) {
  const auto* record = dynamic_cast<const QVDbObjectContextData*>(object);
  if (record == nullptr || record->isErased())
    return false;
  fields.kind = narrow(record->isA()->name());
  fields.bits = qvtest::contextLines(*record);
  // Only the status of getScale matters here: the value is dropped, and a record that is not bound
  // to a scale counts as unresolved.
  double scale = 0.0;
  const auto* scaled = dynamic_cast<const QVDbAnnotScaleObjectContextData*>(record);
  fields.scaleResolves = scaled != nullptr && scaled->getScale(scale) == QVDB::eOk;
  // The record, its collection's dictionary, the tree, the extension
  // dictionary: the object above them holds the record.
  QVDbObjectId holder = record->ownerId();
  // The owner taken above is the collection's dictionary, so three steps lead to the tree, the
  // extension dictionary and then the holder. An owner that does not open gives a null id, which
  // ends the climb.
  for (int level = 0; level < 3 && !holder.isNull(); ++level) {
    auto* up = dynamic_cast<QVDbObject*>(holder.openObject());
    holder = up != nullptr ? up->ownerId() : QVDbObjectId();
  }
  auto* held = dynamic_cast<QVDbObject*>(holder.openObject());
  // A holder that was not found counts as unfiled, just like one of a placeholder class; the DXF
  // comparison then skips the record.
  fields.holderFiled = held != nullptr && !isPlaceholderClass(held->isA());
  return true;
}

// Every object the database holds, read or made, by handle.
void forEachObject(QVDbDatabase& db, const std::function<void(std::uint64_t, QVDbObject*)>& visit) {
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    const QVDbObjectId id(it.getCurrentObjectId());
    auto* object = id.isNull() ? nullptr : dynamic_cast<QVDbObject*>(id.openObject());
    // An object is visited only under its own id, so an entry that leads to an object with a
    // different id does not make it turn up twice.
    if (object != nullptr && object->objectId() == id)
      visit(static_cast<std::uint64_t>(id.handle()), object);
  }
}

// The handle is the key because expectSameRecords looks for each record in the copy under the
// handle it had in the source.
std::map<std::uint64_t, Fields> recordsOf(QVDbDatabase& db) {
  std::map<std::uint64_t, Fields> found;
  forEachObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    Fields fields;
    if (readFields(object, fields))
      found[handle] = fields;
  });
  return found;
}

// Proxies left of records whose kind is built.
int proxiesOfBuiltKinds(QVDbDatabase& db) {
  int count = 0;
  forEachObject(db, [&](std::uint64_t, QVDbObject* object) {
    // A proxy keeps the name of the class it stands for. Wrapping that name in a String makes the
    // comparison below one of text, not of two pointers, and each match adds one.
    auto* proxy = dynamic_cast<QVDbProxyObject*>(object);
    if (proxy == nullptr || proxy->originalClassName() == nullptr)
      return;
    for (const wchar_t* kind : kKinds)
      count += QVDB::String(proxy->originalClassName()) == kind;
  });
  return count;
}

// The record as a DXF save of the newest version writes it: version 4,
// also in the multi-line data of an attribute's record (the first 16-bit
// value after the text fields and the flag).
Fields clamped(Fields fields) {
  // The version is the first line of every record, so `bits` must not be empty. `fields` is a
  // copy, and the caller's map keeps the version as read.
  fields.bits.front() = "Int16 4";
  // Three common lines, four text fields and the flag take indexes 0 to 7. The flag is therefore
  // at index 7, and the embedded multi-line data starts at 8 if the flag is "Bool 1".
  constexpr size_t kEmbeddedFrom = 8;
  if (fields.kind == "AcDbMTextAttributeObjectContextData" && fields.bits.size() > kEmbeddedFrom &&
      fields.bits[kEmbeddedFrom - 1] == "Bool 1")
    for (size_t i = kEmbeddedFrom; i < fields.bits.size(); ++i)
      if (fields.bits[i].rfind("Int16 ", 0) == 0) {
        // Only the first match is the embedded version. Without the break, later 16-bit values of
        // the multi-line data would be overwritten too.
        fields.bits[i] = "Int16 4";
        break;
      }
  return fields;
}

// Lines alike, numbers within the digits a DXF file keeps.
bool nearLines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size())
    return false;
  // Splits a line into its type and its numbers: "Point3d 1,2,3" gives "Point3d" and 1, 2, 3.
  // Commas become blanks so that the stream can read past them, and reading stops at the first
  // text that is no number.
  const auto numbers = [](const std::string& line) {
    std::vector<double> values;
    std::string head = line.substr(0, line.find(' '));
    std::string rest = line.substr(line.find(' ') + 1);
    for (char& c : rest)
      if (c == ',')
        c = ' ';
    std::istringstream in(rest);
    for (double v; in >> v;)
      values.push_back(v);
    return std::make_pair(head, values);
  };
  for (size_t i = 0; i < a.size(); ++i) {
    // Lines without numbers, such as a null id, can only pass here, since the test below refuses a
    // line that has no values.
    if (a[i] == b[i])
      continue;
    const auto x = numbers(a[i]);
    const auto y = numbers(b[i]);
    // The tolerance is for rounded measurements only. Another type, another number of values or an
    // id that differs is a real difference, because an id names an object.
    if (x.first != y.first || x.second.size() != y.second.size() || x.second.empty() ||
        x.first.find("Id") != std::string::npos)
      return false;
    // The allowance is relative above 1 and absolute below it: 1000 may be off by 1e-9, 0.5 by
    // 1e-12.
    for (size_t j = 0; j < x.second.size(); ++j)
      if (std::fabs(x.second[j] - y.second[j]) > 1e-12 * std::max(1.0, std::fabs(x.second[j])))
        return false;
  }
  return true;
}

// Looks up each record of `before` in `after` by handle. DWG lines must match exactly; DXF lines
// are held against the clamped record within nearLines' tolerance, and records whose holder is not
// filed are passed over.
void expectSameRecords(const std::map<std::uint64_t, Fields>& before, const std::map<std::uint64_t, Fields>& after,
                       bool dxf) {
  int differing = 0;
  int compared = 0;
  for (const auto& entry : before) {
    if (dxf && !entry.second.holderFiled)
      continue;
    ++compared;
    const auto found = after.find(entry.first);
    const Fields expected = dxf ? clamped(entry.second) : entry.second;
    // Stays false when the handle is missing, and the condition below relies on that: it reads
    // `found` only once sameBits is true.
    const bool sameBits = found != after.end() &&
                          (dxf ? nearLines(found->second.bits, expected.bits) : found->second.bits == expected.bits);
    if (!sameBits || found->second.kind != expected.kind || !found->second.scaleResolves)
      if (++differing <= 5)
        ADD_FAILURE() << entry.second.kind << " " << std::hex << entry.first << " differs after the save";
  }
  // Fails a comparison that skipped everything, which would otherwise pass without having looked
  // at a record.
  EXPECT_GT(compared, 0);
  EXPECT_EQ(differing, 0);
}

bool holdsContextData(const qvtest::Drawing& d) {
  // A path without a slash works too: rfind gives npos, and adding 1 wraps to 0, which keeps the
  // whole path.
  const std::string name = d.path.substr(d.path.rfind('/') + 1);
  // Versions are compared as text, which follows their order because the codes have equal length:
  // "AC1032" passes, "AC1012" does not.
  return d.version >= "AC1014" && (name == "Leader.dwg" || name == "Leader.dxf" || name == "gh44-error.dwg");
}

// The base class supplies `dir` and saveAndReadBack, and takes the prefix given here.
class ContextDataDrawings : public qvtest::DrawingSaves {
 protected:
  ContextDataDrawings() : DrawingSaves("qv_context_data_drawings_") {}
};

TEST_P(ContextDataDrawings, EveryRecordIsAnObjectAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(source, d);
  // A drawing that asks for recovery has still been read and is compared like the others; any
  // other status ends the test.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  // Taken before the first save and used for both copies, so each format is judged against the
  // source and not against the other copy.
  const std::map<std::uint64_t, Fields> records = recordsOf(source);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(proxiesOfBuiltKinds(source), 0);
  RecordProperty("records", std::to_string(records.size()));
  for (const auto& entry : records)
    EXPECT_TRUE(entry.second.scaleResolves) << entry.second.kind << " " << std::hex << entry.first;

  QVDbDatabase dwgCopy(false, true);
  saveAndReadBack(source, 33, dwgCopy);
  // A fatal assertion inside a helper returns only from that helper, so the test has to stop here
  // itself before it uses a copy that was not read.
  if (HasFatalFailure())
    return;
  expectSameRecords(records, recordsOf(dwgCopy), false);

  const std::filesystem::path saved = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  QVDbDatabase dxfCopy(false, true);
  const QVDB::ErrorStatus back = dxfCopy.ReadFile(saved.wstring().c_str());
  ASSERT_TRUE(back == QVDB::eOk || back == QVDB::eDwgNeedsRecovery) << back;
  // A DXF file holds only the records of the entities it holds.
  bool anyFiled = false;
  for (const auto& entry : records)
    anyFiled = anyFiled || entry.second.holderFiled;
  // expectSameRecords fails if it compares nothing, so a drawing whose holders are all left out of
  // DXF must not reach it.
  if (anyFiled)
    expectSameRecords(records, recordsOf(dxfCopy), true);
}

INSTANTIATE_TEST_SUITE_P(Shared, ContextDataDrawings, ::testing::ValuesIn(qvtest::drawingCases(holdsContextData)),
                         qvtest::DrawingName());

// ============================================================ records made by hand

class HandMadeRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("qv_context_data_made_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    modelSpace = db.getModelSpaceId().safeOpenObject<QVDbBlockTableRecord>(QVDB::kForWrite);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The name of the list's second scale, whatever the drawing's units.
  QVDB::String secondScale() {
    QVDbObjectId id;
    // "A1" is the entry's key in the dictionary; the name returned is the one the scale object
    // itself carries.
    db.getScaleListDictionaryId(false).safeOpenObject<QVDbDictionary>()->getAt(L"A1", id);
    return id.safeOpenObject<QVDbScale>()->scaleName();
  }
  // The entity, marked annotative, in model space, with records of "1:1"
  // (the default) and the second scale.
  template <class Record>
  void annotate(QVDbEntity* entity, const std::function<void(Record&, const wchar_t* scale)>& fill) {
    // Record appears only in the type of `fill`, and a lambda cannot deduce it, so callers name
    // it. `fill` runs once per scale, each time on a new record.
    QVDbObjectId id;
    ASSERT_EQ(modelSpace->appendAcDbEntity(id, entity), QVDB::eOk);
    qvdbSetAnnoXData(entity, true);
    for (const QVDB::String& scale : {QVDB::String(L"1:1"), secondScale()}) {
      auto* record = new Record;
      fill(*record, scale.c_str());
      qvtest::addRecord(entity, record, scale.c_str(), scale == L"1:1");
      ASSERT_FALSE(record->scaleId().isNull());
    }
    // Counts the entity once although it has two records, since this is compared with the
    // drawing's count of annotative objects.
    ++annotated;
  }
  // Five calls of annotate with two scales each give the ten records of five kinds that the test
  // expects. Leaders are not among them.
  void makeDrawing() {
    auto* text = new QVDbText;
    text->setTextString(L"scaled");
    annotate<QVDbTextObjectContextData>(text, [](QVDbTextObjectContextData& r, const wchar_t*) {
      r.setHorizontalMode(QVDB::TextHorzMode(1));
      r.setRotation(0.25);
      r.setPositionInEcs(QVGePoint2d(1.5, 2.5));
      r.setAlignmentPointInEcs(QVGePoint2d(3.5, 4.5));
    });
    auto* mtext = new QVDbMText;
    mtext->setContents(L"scaled\\Ptext");
    annotate<QVDbMTextObjectContextData>(mtext, [](QVDbMTextObjectContextData& r, const wchar_t*) {
      r.setLocation(QVGePoint3d(5, 6, 0));
      r.setDefinedWidth(12);
      r.setColumnType(QVDbMText::kDynamicColumns);
      QVColumnsData& columns = QVDbMTextObjectContextDataImpl::getImpl(&r)->m_columns;
      // The number of heights pushed below equals this count, because dynamic columns without auto
      // height carry one height per column.
      columns.NumColumns = 2;
      columns.ColWidth = 5;
      columns.ColHeight.push_back(3);
      columns.ColHeight.push_back(4);
    });
    auto* attributeText = new QVDbText;
    attributeText->setTextString(L"attribute");
    annotate<QVDbMTextAttributeObjectContextData>(attributeText, [this](QVDbMTextAttributeObjectContextData& r, const wchar_t* scale) {
      r.setAlignmentPointInEcs(QVGePoint2d(7, 8));
      auto* body = new QVDbMTextObjectContextData;
      body->setLocation(QVGePoint3d(7, 8, 0));
      // Without a context of its own the multi-line data would be left out of the DWG form, and
      // the record would come back without it.
      body->setContext(*qvtest::scaleContext(db, scale));
      r.setMTextObjectContextData(body);
    });
    auto* block = new QVDbBlockTableRecord;
    block->setName(L"SCALED");
    QVDbObjectId blockId;
    db.getBlockTableId().safeOpenObject<QVDbBlockTable>(QVDB::kForWrite)->add(blockId, block);
    // The block is marked annotative too but does not pass through annotate, so it is not part of
    // `annotated`; the count expected after a read covers the five entities only.
    qvdbSetAnnoXData(block, true);
    auto* reference = new QVDbBlockReference;
    reference->setBlockTableRecord(blockId);
    annotate<QVDbBlkRefObjectContextData>(reference, [](QVDbBlkRefObjectContextData& r, const wchar_t*) {
      r.setPositionInEcs(QVGePoint3d(9, 10, 0));
      r.setRotation(0.5);
      r.setScaleFactors(QVGeScale3d(2, 2, 2));
    });
    auto* frame = new QVDbFcf;
    annotate<QVDbFcfObjectContextData>(frame, [](QVDbFcfObjectContextData& r, const wchar_t*) {
      r.setLocation(QVGePoint3d(11, 12, 0));
      r.setHorizontal(QVGeVector3d(0, 1, 0));
    });
  }
  std::uint32_t countOf(QVDbDatabase& read) { return QVDbDatabaseImpl::getImpl(&read)->annotativeObjectCount(); }

  // The classes first: the drawing makes its objects through them.
  bool m_registered = (qvtest::registerObjectClasses(), true);
  // Members are built in the order of their declaration, so this has to stay below m_registered.
  QVDbDatabase db{true, false};
  QVDbBlockTableRecord* modelSpace = nullptr;
  std::filesystem::path dir;
  std::uint32_t annotated = 0;
};

TEST_F(HandMadeRecords, EveryKindSurvivesDwgAndDxfSaves) {
  makeDrawing();
  // Taken once, before the loop, so every save is compared with the records as made, and a save
  // that altered the open drawing would show in the next one.
  const std::map<std::uint64_t, Fields> made = recordsOf(db);
  ASSERT_EQ(made.size(), 10u);
  std::map<std::string, int> kinds;
  for (const auto& entry : made)
    ++kinds[entry.second.kind];
  EXPECT_EQ(kinds.size(), 5u);

  for (int version : {33, 25}) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("made" + std::to_string(version) + ".dwg");
    ASSERT_EQ(db.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_EQ(copy.ReadFile(saved.wstring().c_str()), QVDB::eOk);
    expectSameRecords(made, recordsOf(copy), false);
    EXPECT_EQ(countOf(copy), annotated);
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&copy)->header().m_ANNOTATIVEDWG, 1);
  }
  const std::filesystem::path saved = dir / "made.dxf";
  ASSERT_EQ(db.dxfOut(saved.wstring().c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  QVDbDatabase copy(false, true);
  ASSERT_EQ(copy.ReadFile(saved.wstring().c_str()), QVDB::eOk);
  // The flag asks for the clamped form: the records come back from DXF with version 4, while the
  // DWG copies above keep the version they had.
  expectSameRecords(made, recordsOf(copy), true);
  EXPECT_EQ(countOf(copy), annotated);
}

}  // namespace
