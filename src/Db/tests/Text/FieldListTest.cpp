// The drawing's field list: each id once in the order added, removal that
// keeps the others' order, its DWG, DXF and XML forms (DXF handles resolved
// once the drawing is read), damaged counts, and the helpers that add to and
// take from the list of a drawing.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbFieldList.h>
#include <QV/Db/DbXrecord.h>

#include "QvLogCapture.h"
#include "Database/DatabaseImpl.h"
#include "QvRecordingXmlFiler.h"
#include "Text/DbFieldListImpl.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;

std::string hex(const QVDbObjectId& id) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return text;
}

template <class T>
std::vector<T> tail(const std::vector<T>& all, size_t count) {
  return count > all.size() ? all : std::vector<T>(all.end() - static_cast<long>(count), all.end());
}

class FieldList : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    for (QVDbObjectId& id : fields)
      ASSERT_EQ(db.addAcDbObject(id, new QVDbField), QVDB::eOk);
  }
  // The list's ids as indexes into `fields` ("?" for another id).
  static std::string order(const QVDbFieldList& list, const QVDbObjectId* known) {
    std::string out;
    for (int i = 0; i < list.fieldCount(); ++i) {
      const QVDbObjectId id = list.getFieldAt(i);
      char name = '?';
      for (int k = 0; k < 4; ++k)
        if (known[k] == id)
          name = static_cast<char>('0' + k);
      out += name;
    }
    return out;
  }
  std::string order(const QVDbFieldList& list) const { return order(list, fields); }

  QVDbDatabase db{false, false};
  QVDbObjectId fields[4];
};

// --- adding and removing

struct EditCase {
  const char* what;
  // "+2" adds fields[2], "-0" removes fields[0].
  std::vector<std::string> steps;
  // The status of each step.
  std::vector<QVDB::ErrorStatus> statuses;
  std::string order;
};

class Editing : public FieldList, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Editing, TheListKeepsEachIdOnceInTheOrderAdded) {
  const EditCase& c = GetParam();
  QVDbFieldList list;
  std::vector<QVDB::ErrorStatus> statuses;
  for (const std::string& step : c.steps) {
    const QVDbObjectId id = fields[step[1] - '0'];
    statuses.push_back(step[0] == '+' ? list.addField(id) : list.removeField(id));
  }
  EXPECT_EQ(statuses, c.statuses) << c.what;
  EXPECT_EQ(order(list), c.order) << c.what;
  // The index follows the moves: every id listed can be removed.
  for (const char name : c.order)
    EXPECT_EQ(list.removeField(fields[name - '0']), QVDB::eOk) << c.what;
  EXPECT_EQ(list.fieldCount(), 0) << c.what;
}

const EditCase kEditCases[] = {
    {"added twice, listed once", {"+1", "+1"}, {QVDB::eOk, QVDB::eOk}, "1"},
    {"the first of three removed",
     {"+0", "+1", "+2", "-0", "-0"},
     {QVDB::eOk, QVDB::eOk, QVDB::eOk, QVDB::eOk, QVDB::eInvalidObjectId},
     "12"},
    {"the middle one removed, then added again at the end",
     {"+0", "+1", "+2", "-1", "+1"},
     {QVDB::eOk, QVDB::eOk, QVDB::eOk, QVDB::eOk, QVDB::eOk},
     "021"},
    {"the last one removed", {"+3", "+2", "-2"}, {QVDB::eOk, QVDB::eOk, QVDB::eOk}, "3"},
    {"removing from an empty list", {"-2"}, {QVDB::eInvalidObjectId}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Editing, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(FieldList, AnIndexOutsideTheListIsOutOfRange) {
  QVDbFieldList list;
  list.addField(fields[0]);
  list.addField(fields[1]);
  for (int index : {-1, 2, 100}) {
    try {
      list.getFieldAt(index);
      ADD_FAILURE() << index << " answered";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Out of range") << index;
    }
  }
  EXPECT_EQ(list.getFieldAt(1), fields[1]);
  EXPECT_EQ(qvtest::thrownText([] { QVDbFieldListgetFieldAt(0); }),
            qvtest::notImplementedText("QVDbFieldListgetFieldAt"));
}

// --- DWG

TEST_F(FieldList, DwgGivesTheCountTheFlagAndTheIds) {
  QVDbFieldList list;
  list.addField(fields[2]);
  list.addField(fields[0]);
  QVDbFieldListImpl::getImpl(&list)->setFlag(true);
  RecordingDwgFiler writer;
  ASSERT_EQ(list.dwgOutFields(&writer), QVDB::eOk);
  EXPECT_EQ(tail(writer.lines(), 4),
            (std::vector<std::string>{"Int32 2", "Bool 1", "SoftPointerId " + hex(fields[2]),
                                      "SoftPointerId " + hex(fields[0])}));
  QVDbFieldList read;
  read.addField(fields[3]);
  RecordingDwgFiler reader(writer.items());
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(order(read), "20") << "what the list held before goes";
  EXPECT_TRUE(QVDbFieldListImpl::getImpl(&read)->flag());
}

TEST_F(FieldList, IdsWithoutAnObjectAreDroppedFromDwg) {
  QVDbFieldList blank;
  RecordingDwgFiler base;
  blank.dwgOutFields(&base);
  std::vector<DwgItem> items(base.items().begin(), base.items().end() - 2);
  items.push_back(DwgItem::ofInt(DwgItem::Int32, 3));
  items.push_back(DwgItem::ofInt(DwgItem::Bool, 0));
  items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, fields[1]));
  items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, QVDbObjectId()));
  items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, fields[3]));
  QVDbFieldList read;
  RecordingDwgFiler reader(items);
  ASSERT_EQ(read.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(order(read), "13");
  EXPECT_EQ(read.removeField(fields[3]), QVDB::eOk);
  EXPECT_EQ(order(read), "1");
}

TEST_F(FieldList, ACountTheDataCannotHoldIsRefused) {
  QVDbFieldList blank;
  RecordingDwgFiler base;
  blank.dwgOutFields(&base);
  const std::vector<DwgItem> head(base.items().begin(), base.items().end() - 2);
  for (int count : {-1, 20, 0x7FFFFFFF}) {
    QVDbFieldList list;
    list.addField(fields[0]);
    std::vector<DwgItem> items = head;
    items.push_back(DwgItem::ofInt(DwgItem::Int32, count));
    items.push_back(DwgItem::ofInt(DwgItem::Bool, 0));
    items.push_back(DwgItem::ofId(DwgItem::SoftPointerId, fields[1]));
    RecordingDwgFiler reader(items);
    qvtest::clearLoggedLines();
    EXPECT_EQ(list.dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << count;
    EXPECT_TRUE(qvtest::logged("core", "field list")) << count;
    EXPECT_EQ(order(list), "0") << count;
  }
}

// --- DXF

TEST_F(FieldList, DxfGivesTheIdSetThenTheClassMarker) {
  QVDbFieldList list;
  list.addField(fields[1]);
  list.addField(fields[0]);
  RecordingDxfFiler writer;
  ASSERT_EQ(list.dxfOutFields(&writer), QVDB::eOk);
  std::vector<std::string> own;
  for (const DxfItem& item : qvtest::itemsFrom(writer, "100 String AcDbIdSet", true))
    own.push_back(qvtest::describe(item));
  EXPECT_EQ(own, (std::vector<std::string>{"100 String AcDbIdSet", "90 Int32 2", "330 ObjectId " + hex(fields[1]),
                                           "330 ObjectId " + hex(fields[0]), "100 String AcDbFieldList"}));
}

TEST_F(FieldList, DxfHandlesBecomeIdsOnceTheDrawingIsRead) {
  QVDbDxfLoader loader;
  loader.SetDatabase(&db);
  auto handle = [](const QVDbObjectId& id) {
    return DxfItem::ofInt(330, static_cast<long>(static_cast<std::uint64_t>(id.handle())), "Handle");
  };
  auto* list = new QVDbFieldList;
  QVDbObjectId listId;
  ASSERT_EQ(db.addAcDbObject(listId, list), QVDB::eOk);
  list->addField(fields[0]);
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbIdSet"), DxfItem::ofInt(90, 7), handle(fields[3]),
                            DxfItem::ofInt(330, 0x7777, "Handle"), DxfItem::ofInt(5, 1, "Handle"),
                            handle(fields[1]), DxfItem::ofText(100, L"AcDbFieldList")});
  reader.setController(&loader);
  ASSERT_EQ(list->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(list->fieldCount(), 0) << "cleared, nothing resolved yet";
  EXPECT_EQ(loader.delayedLoaderCount(), 1u);
  loader.applyDelayedActions();
  // The count of group 90 is not believed; a handle of no object is dropped.
  EXPECT_EQ(order(*list), "31");
}

TEST_F(FieldList, DxfWithoutTheIdSetReadsNothing) {
  QVDbFieldList list;
  list.addField(fields[2]);
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofId(330, fields[1])});
  ASSERT_EQ(list.dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(order(list), "2");
}

// --- XML

TEST_F(FieldList, TheXmlDumpGivesTheCountAndEachId) {
  QVDbFieldList list;
  list.addField(fields[2]);
  list.addField(fields[1]);
  qvtest::RecordingXmlFiler filer;
  QVDbFieldListImpl::getImpl(&list)->WriteXmlDump(filer);
  EXPECT_EQ(tail(filer.lines(), 4),
            (std::vector<std::string>{"WriteSubclassMarker SubclassMarker=QvDbFieldList code=100",
                                      "WriteUInt32 FieldListSize=2 code=-1",
                                      "WriteDbHandle FieldId=0x" + hex(fields[2]) + " code=-1",
                                      "WriteDbHandle FieldId=0x" + hex(fields[1]) + " code=-1"}));
}

TEST_F(FieldList, TheClassIsRegisteredByName) {
  QVRxClass* cls = QVDbFieldList::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), L"AcDbFieldList");
  EXPECT_EQ(cls->dxfName(), L"FIELDLIST");
  EXPECT_EQ(cls->appName(), L"ObjectDBX Classes");
  EXPECT_EQ(cls->proxyFlags(), 1152);
  EXPECT_EQ(cls->getClassVersion(nullptr), 25);
  QVDbFieldList list;
  EXPECT_EQ(list.isA(), cls);
  EXPECT_EQ(list.queryX(cls), &list);
  EXPECT_TRUE(list.isKindOf(QVDbObject::desc()));
}

// --- the drawing's list

class DrawingFieldList : public FieldList {
 protected:
  void SetUp() override {
    FieldList::SetUp();
    QVDbObjectId named;
    ASSERT_EQ(db.addAcDbObject(named, new QVDbDictionary), QVDB::eOk);
    QVDbDatabaseImpl::getImpl(&db)->setNamedObjectsDictionaryId(named);
  }
  QVDbDictionary* root() const {
    return dynamic_cast<QVDbDictionary*>(db.getNamedObjectsDictionaryId().openObject(QVDB::kForWrite));
  }
  QVDbFieldList* drawingList() const {
    QVDbObjectId id;
    if (root() == nullptr || root()->getAt(L"ACAD_FIELDLIST", id) != QVDB::eOk)
      return nullptr;
    return dynamic_cast<QVDbFieldList*>(id.openObject(QVDB::kForRead));
  }
};

TEST_F(DrawingFieldList, AddingMakesTheListOnceAndListsEachFieldOnce) {
  EXPECT_EQ(drawingList(), nullptr);
  EXPECT_EQ(qvdbRemoveFromFieldList(&db, fields[0]), QVDB::eOk) << "no list, nothing to do";
  EXPECT_EQ(qvdbAddToFieldList(&db, fields[0]), QVDB::eOk);
  QVDbFieldList* list = drawingList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(qvdbAddToFieldList(&db, fields[2]), QVDB::eOk);
  EXPECT_EQ(qvdbAddToFieldList(&db, fields[0]), QVDB::eOk);
  EXPECT_EQ(drawingList(), list) << "the same list";
  EXPECT_EQ(order(*list), "02");
  EXPECT_EQ(qvdbRemoveFromFieldList(&db, fields[0]), QVDB::eOk);
  EXPECT_EQ(qvdbRemoveFromFieldList(&db, fields[0]), QVDB::eInvalidObjectId);
  EXPECT_EQ(order(*list), "2");
  EXPECT_EQ(qvdbAddToFieldList(nullptr, fields[1]), QVDB::eNoDatabase);
  EXPECT_EQ(qvdbRemoveFromFieldList(nullptr, fields[1]), QVDB::eNoDatabase);
  QVDbDatabase bare(false, false);
  EXPECT_EQ(qvdbAddToFieldList(&bare, fields[1]), QVDB::eNoDatabase) << "no named-objects dictionary";
  EXPECT_EQ(qvdbRemoveFromFieldList(&bare, fields[1]), QVDB::eOk);
}

TEST_F(DrawingFieldList, AnEntryOfAnotherClassListsNothing) {
  ASSERT_FALSE(root()->setAt(L"ACAD_FIELDLIST", new QVDbXrecord).isNull());
  EXPECT_EQ(qvdbAddToFieldList(&db, fields[1]), QVDB::eInvalidInput);
  qvtest::clearLoggedLines();
  EXPECT_EQ(qvdbRemoveFromFieldList(&db, fields[1]), QVDB::eOk);
  EXPECT_TRUE(qvtest::logged("core", "no field list"));
}

}  // namespace
