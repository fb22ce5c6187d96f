// The linked data and the linked table data objects: registration, name and
// description, the content model (sizes, protection, contents, values and
// texts, blocks, custom data, styles, copying), field evaluation with cells
// that reach themselves, the DWG, DXF and XML forms, and the operations that
// report they are not implemented.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbLinkedTableData.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/FdFieldEngine.h>
#include <QV/Db/FdFieldEvaluator.h>
#include <QV/Db/FdFieldEvaluatorLoader.h>
#include <QV/Db/FdFieldResult.h>
#include <QV/Db/FdFieldValue.h>

#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "Objects/ValueImpl.h"
#include "Table/DbLinkedTableDataImpl.h"
#include "Table/DbTableStyleImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/FieldEvaluator.h"
#include "support/DatabaseObjects.h"
#include "support/RecordingDwgFiler.h"
#include "support/RecordingDxfFiler.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Lines = std::vector<std::string>;

// Takes a const object and hands back a changeable implementation. The tests use this to set
// states, ids and merged ranges directly, past the checks of the public methods.
QVDbLinkedTableDataImpl* implOf(const QVDbLinkedTableData* data) { return QVDbLinkedTableDataImpl::getImpl(data); }

QVDB::String textOf(const QVValue& value) {
  QVDB::String text;
  value.get(text);
  return text;
}

std::string narrow(const QVDB::String& text) {
  const std::wstring wide(text.c_str());
  return std::string(wide.begin(), wide.end());
}

// A test evaluator whose fields read a cell: each field names, through the
// map, the table data and cell it reads with the options the table-cell
// evaluator uses; the value read becomes the field's value.
struct CellRead {
  QVDbLinkedTableData* table = nullptr;
  int row = 0;
  int column = 0;
  bool throws = false;
};

// Evaluating one of its fields reads a table cell, and if that cell holds another such field, the
// read comes back into evaluate. The cycle and depth tests are built on this recursion, and
// evaluations counts how often it was entered.
class CellReader : public QVFdFieldEvaluator {
 public:
  QVDB::ErrorStatus compile(QVDbField*, QVDbDatabase*, QVFdFieldResult*) override { return QVDB::eOk; }
  QVDB::ErrorStatus evaluate(QVDbField* field, int, QVDbDatabase*, QVFdFieldResult* result) override {
    // Counted before the throw below, so an evaluation that fails is counted too. A test that
    // wants a fresh count afterwards has to reset it.
    ++evaluations;
    // The map's at throws std::out_of_range for a field that was not entered. readerField enters
    // each field it makes, so use that helper for fields with this evaluator id.
    const CellRead& read = reads.at(field->objectId());
    if (read.throws)
      throw std::runtime_error("evaluation failed");
    QVValue value;
    // The status of the nested read is not looked at. Whatever the read leaves in value becomes
    // the answer, which is how an error text such as #### travels from an inner cell out to the
    // first one.
    read.table->getValue(read.row, read.column, 0, static_cast<QVValue::FormatOption>(10), value);
    // The answer is passed on as text whatever type was read, so a number in the source cell would
    // arrive as its text.
    const QVFdFieldValue answer(textOf(value).c_str());
    result->setFieldValue(&answer);
    result->setEvaluationStatus(QVDbField::kSuccess);
    return QVDB::eOk;
  }
  // The same id is compared in CellReaderLoader::getEvaluator and stored in the fields by
  // readerField. All three have to agree, or the engine does not reach this evaluator.
  const wchar_t* evaluatorId() const override { return L"CellReader"; }
  const wchar_t* evaluatorId(QVDbField*) override { return nullptr; }
  QVDB::ErrorStatus format(QVDbField* field, QVDB::String& text) override {
    QVValue value;
    if (field->getValue(value) != QVDB::eOk || !value.get(text))
      text.clear();
    return QVDB::eOk;
  }
  QVDB::ErrorStatus initialize(QVDbField*) override { return QVDB::eOk; }

  // Keyed by object id, so a field must be in the database before it gets an entry.
  std::map<QVDbObjectId, CellRead> reads;
  int evaluations = 0;
};

// Serves the reader by its id alone: findEvaluator claims no field. The reader is a member, so the
// pointer handed out is good only as long as the loader lives.
class CellReaderLoader : public QVFdFieldEvaluatorLoader {
 public:
  QVFdFieldEvaluator* findEvaluator(QVDbField*, const wchar_t*& id) override {
    id = nullptr;
    return nullptr;
  }
  QVFdFieldEvaluator* getEvaluator(const wchar_t* id) override {
    // The null check has to come first, because building a std::wstring from a null pointer is
    // undefined.
    return id != nullptr && std::wstring(id) == L"CellReader" ? &reader : nullptr;
  }
  CellReader reader;
};

struct ClassesRegistered {
  ClassesRegistered() { qvtest::registerObjectClasses(); }
};

class LinkedData : public ::testing::Test {
 protected:
  void SetUp() override {
    // The field engine is shared by the tests of the process, and this loader is not taken out in
    // TearDown. Asking for AcDiesel first keeps each further test from adding one more.
    if (qvdbGetFieldEngine()->getEvaluator(L"AcDiesel") == nullptr)
      qvdbGetFieldEngine()->registerEvaluatorLoader(new QVEvaluatorLoaderImpl);
    qvdbGetFieldEngine()->registerEvaluatorLoader(&loader);
    qvtest::clearLoggedLines();
  }
  // The engine outlives the fixture and has been given the address of a member. Without this it
  // would keep a pointer to a destroyed loader and could use it in the next test.
  void TearDown() override { qvdbGetFieldEngine()->unregisterEvaluatorLoader(&loader); }

  template <class T>
  T* add(T* object) {
    QVDbObjectId id;
    // EXPECT is used because the gtest ASSERT macros return without a value and so cannot stand in
    // a function that returns one. After a failure the object is still handed back.
    EXPECT_EQ(db.addAcDbObject(id, object), QVDB::eOk);
    return object;
  }
  QVDbLinkedTableData* table(int rows, int columns) {
    auto* data = add(new QVDbLinkedTableData);
    EXPECT_EQ(data->setSize(rows, columns), QVDB::eOk);
    return data;
  }
  // A field in the drawing whose value is `shown`, with the field code
  // given.
  QVDbField* cachedField(const wchar_t* shown, const wchar_t* code = L"\\AcDiesel x") {
    auto* field = new QVDbField;
    QVDbFieldImpl* impl = QVDbFieldImpl::getImpl(field);
    impl->evaluatorId = L"AcDiesel";
    impl->fieldCode = code;
    // The value and its text are both filled in, as the field content tests expect the same answer
    // from getValue and from getText. The evaluation option is left at its default, which the
    // formula option test compares against.
    impl->value = QVFdFieldValue(shown);
    impl->valueString = shown;
    EXPECT_EQ(field->postInDatabase(&db), QVDB::eOk);
    return field;
  }
  // A field of the cell reader that reads (row, column) of `data`.
  QVDbField* readerField(QVDbLinkedTableData* data, int row, int column, bool throws = false) {
    auto* field = new QVDbField;
    QVDbFieldImpl* impl = QVDbFieldImpl::getImpl(field);
    impl->evaluatorId = L"CellReader";
    impl->fieldCode = L"\\AcCell x";
    impl->evaluationOption = QVDbField::kAutomatic;
    // Posting gives the field its object id, and the next line uses that id as the key. In the
    // other order the entry would lie under a null id and evaluate would not find it.
    EXPECT_EQ(field->postInDatabase(&db), QVDB::eOk);
    loader.reader.reads[field->objectId()] = CellRead{data, row, column, throws};
    return field;
  }
  static void putField(QVDbLinkedTableData* data, int row, int column, const QVDbField* field) {
    QVDbLinkedTableDataImpl* impl = implOf(data);
    // Index -1 appends, so each call adds one more content to the cell and the field goes into the
    // newest. For an empty cell numContents is then 1 and the index 0; a second call on that cell
    // gives index 1.
    impl->createContent(row, column, -1);
    const unsigned last = static_cast<unsigned>(impl->numContents(row, column) - 1);
    // An ASSERT here leaves putField only. The calling test runs on, with the new content left
    // without its field.
    ASSERT_EQ(impl->setFieldId(row, column, last, field->objectId()), QVDB::eOk);
  }
  // A table style in the drawing with cell styles of these ids and names.
  QVDbObjectId tableStyle(const std::vector<std::pair<int, const wchar_t*>>& styles) {
    auto* style = add(new QVDbTableStyle);
    QVDbTableStyleImpl* impl = QVDbTableStyleImpl::getImpl(style);
    // The cell styles the new table style starts with are dropped, so a name lookup can find only
    // the ids and names given by the test.
    impl->m_tableRows.clear();
    for (const auto& entry : styles) {
      QVCellStyle cellStyle;
      cellStyle.m_id = entry.first;
      cellStyle.m_name = entry.second;
      impl->m_tableRows.push_back(cellStyle);
    }
    return style->objectId();
  }

  // Members are constructed in the order they are declared. The classes are therefore registered
  // before db is built, and this member has to stay above it.
  ClassesRegistered registered;
  CellReaderLoader loader;
  QVDbDatabase db{false, false};
};

// ================================================================ classes

TEST_F(LinkedData, BothClassesAreRegisteredWithoutDxfName) {
  struct Case {
    QVRxClass* cls;
    const wchar_t* name;
    QVRxClass* parent;
  } cases[] = {{QVDbLinkedData::desc(), L"AcDbLinkedData", QVDbObject::desc()},
               {QVDbLinkedTableData::desc(), L"AcDbLinkedTableData", QVDbLinkedData::desc()}};
  for (const Case& c : cases) {
    ASSERT_NE(c.cls, nullptr) << narrow(c.name);
    EXPECT_EQ(c.cls->name(), c.name);
    EXPECT_EQ(c.cls->myParent(), c.parent);
    EXPECT_EQ(c.cls->dxfName(), L"");
    EXPECT_EQ(c.cls->appName(), L"");
    EXPECT_EQ(c.cls->proxyFlags(), 1152);
    // Starts at a value other than the expected one, so the check two lines down shows that
    // getClassVersion really wrote to it.
    QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
    EXPECT_EQ(c.cls->getClassVersion(&maintenance), 27);
    EXPECT_EQ(maintenance, 25);
  }
  QVDbLinkedTableData data;
  EXPECT_EQ(data.isA(), QVDbLinkedTableData::desc());
  EXPECT_EQ(data.queryX(QVDbLinkedTableData::desc()), &data);
  // The query for the base class must give the same object back, so code holding only the base
  // descriptor can still recognise a table data object.
  EXPECT_EQ(data.queryX(QVDbLinkedData::desc()), &data) << "the base class's answer";
  std::unique_ptr<QVRxObject> made(QVDbLinkedTableData::desc()->create());
  EXPECT_NE(dynamic_cast<QVDbLinkedTableData*>(made.get()), nullptr);
}

TEST_F(LinkedData, NameAndDescriptionMakeItNonEmptyAndClearEmptiesIt) {
  QVDbLinkedData data;
  EXPECT_TRUE(data.isEmpty());
  EXPECT_STREQ(data.name(), L"");
  EXPECT_STREQ(data.description(), L"");
  EXPECT_EQ(data.setName(L"Parts"), QVDB::eOk);
  EXPECT_FALSE(data.isEmpty());
  EXPECT_STREQ(data.name(), L"Parts");
  EXPECT_EQ(data.setDescription(L"of the frame"), QVDB::eOk);
  EXPECT_EQ(data.clear(), QVDB::eOk);
  EXPECT_TRUE(data.isEmpty());
  EXPECT_STREQ(data.description(), L"");

  // For the table class clear is one of the operations that throw. It must do so before touching
  // anything, so the name set here has to survive the call, while the base class above loses both
  // its texts.
  QVDbLinkedTableData table;
  table.setName(L"kept");
  EXPECT_THROW(table.clear(), std::logic_error);
  EXPECT_STREQ(table.name(), L"kept");
}

TEST_F(LinkedData, TheDxfPartKeepsTheLastNameAndPassesOverOtherGroups) {
  QVDbLinkedData data;
  // The reader takes name first, passes over group 90, takes the description and then lets the
  // second group 1 replace the name. Group 100 ends the part and has to stay unread for the
  // derived class, hence one item remaining.
  RecordingDxfFiler reader({DxfItem::ofText(100, L"AcDbLinkedData"), DxfItem::ofText(1, L"first"),
                            DxfItem::ofInt(90, 7), DxfItem::ofText(300, L"about"), DxfItem::ofText(1, L"second"),
                            DxfItem::ofText(100, L"AcDbLinkedTableData")});
  ASSERT_EQ(data.dxfInFields(&reader), QVDB::eOk);
  EXPECT_STREQ(data.name(), L"second");
  EXPECT_STREQ(data.description(), L"about");
  EXPECT_EQ(reader.remaining(), 1u) << "the next subclass stays";

  QVDbLinkedData none;
  RecordingDxfFiler other({DxfItem::ofText(100, L"AcDbOther"), DxfItem::ofText(1, L"x")});
  EXPECT_EQ(none.dxfInFields(&other), QVDB::eOk);
  EXPECT_TRUE(none.isEmpty()) << "without its marker nothing of the part is read";
}

TEST_F(LinkedData, DeepCopyTakesNameAndDescriptionOnlyFromLinkedData) {
  QVDbLinkedData source;
  source.setName(L"n");
  source.setDescription(L"d");
  QVDbLinkedData copy;
  QVDbObjectImpl::getImpl(&copy)->deepCopy(QVDbObjectImpl::getImpl(&source));
  EXPECT_STREQ(copy.name(), L"n");
  EXPECT_STREQ(copy.description(), L"d");
  // A source of another class has no name to give. The copy must keep the n it took before,
  // instead of being emptied or reading the wrong kind of object.
  QVDbTableStyle unrelated;
  QVDbObjectImpl::getImpl(&copy)->deepCopy(QVDbObjectImpl::getImpl(&unrelated));
  EXPECT_STREQ(copy.name(), L"n");
}

TEST_F(LinkedData, EmbeddedContentReadsTheNameFirstWithoutHeader) {
  QVDbLinkedTableData source;
  source.setName(L"embedded");
  source.setDescription(L"text");
  RecordingDwgFiler writer;
  ASSERT_EQ(implOf(&source)->dwgOut(&writer, true), QVDB::eOk);
  ASSERT_FALSE(writer.items().empty());
  EXPECT_EQ(qvtest::describe(writer.items()[0]), "String embedded");
  QVDbLinkedTableData back;
  // The embedded form was written by dwgOut with true and starts at the name. The reader is told
  // through this flag that no object header comes first; if the two sides disagree, the items are
  // read from the wrong position.
  implOf(&back)->m_readObjectHeader = false;
  RecordingDwgFiler reader(writer.items());
  ASSERT_EQ(back.dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_STREQ(back.name(), L"embedded");
  EXPECT_STREQ(back.description(), L"text");
}

// ==================================================================== model

TEST_F(LinkedData, ANewObjectHoldsOneCellWithoutContents) {
  QVDbLinkedTableData data;
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  EXPECT_EQ(data.numRows(), 1);
  EXPECT_EQ(data.numColumns(), 1);
  EXPECT_EQ(impl->columns(), 1);
  EXPECT_EQ(data.numContents(0, 0), 0);
  // The cell has no contents, yet both the cell and its index 0 answer with the value type. Index
  // 1 is the first that answers unknown, so contentType cannot be used to find out whether a
  // content exists.
  EXPECT_EQ(data.contentType(0, 0), kCellContentTypeValue);
  EXPECT_EQ(data.contentType(0, 0, 0), kCellContentTypeValue);
  EXPECT_EQ(data.contentType(0, 0, 1), kCellContentTypeUnknown);
  EXPECT_EQ(impl->m_rows[0].m_format.m_typeStyle, 1) << "only setSize gives the row style type";
  EXPECT_EQ(impl->m_columns[0].m_format.m_typeStyle, 1);
}

TEST_F(LinkedData, AnEmptyGridAnswersNothingForEveryCell) {
  QVDbLinkedTableData data;
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  ASSERT_EQ(data.setSize(0, 0), QVDB::eOk);
  EXPECT_EQ(impl->columns(), 0);
  EXPECT_EQ(data.numRows(), 0);
  EXPECT_EQ(data.numColumns(), 0);
  EXPECT_EQ(data.setCellState(0, 0, QVDB::kCellStateNone), QVDB::eInvalidInput);
  EXPECT_EQ(data.setValue(0, 0, QVValue(1)), QVDB::eInvalidInput);
  EXPECT_EQ(impl->createContent(0, 0, -1), QVDB::eInvalidInput);
  EXPECT_EQ(data.getFieldId(0, 0), QVDbObjectId());
  EXPECT_FALSE(data.isContentEditable(0, 0));
  EXPECT_FALSE(data.isLinked(0, 0));
  EXPECT_EQ(data.getText(0, 0, 0), QVDB::String());
  EXPECT_EQ(impl->getStyleData(0, 0, 0), nullptr);
  // Row and column -1 name the format of the table itself, which exists even when there are no
  // cells.
  EXPECT_NE(impl->getStyleData(-1, -1, 0), nullptr);
  try {
    // numContents has no status to return and reports a bad cell by throwing. The failure after it
    // is needed, since a call that returned quietly would otherwise pass.
    data.numContents(0, 0);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "eInvalidInput");
  }
  // The value starts out filled to show that a cell outside the grid empties it. For a cell that
  // exists but has no contents the same call leaves the value alone, as a later test shows.
  QVValue value(5);
  EXPECT_EQ(data.getValue(0, 0, value), QVDB::eInvalidInput);
  EXPECT_FALSE(value.isValid()) << "a missing cell empties the value";
  EXPECT_EQ(data.setSize(-1, 2), QVDB::eInvalidInput);
}

TEST_F(LinkedData, ShrinkingEmptiesTheMergedRangesAndEveryRecordGetsItsStyleType) {
  // The range covers rows 0 to 1 and columns 0 to 1, so it would still fit in 2x3 and in 3x2. It
  // is dropped even so: one smaller dimension is enough to empty the whole list, while an equal or
  // larger size keeps it.
  struct Case {
    int rows;
    int columns;
    bool kept;
  } cases[] = {{3, 3, true}, {4, 5, true}, {2, 3, false}, {3, 2, false}};
  for (const Case& c : cases) {
    QVDbLinkedTableData data;
    QVDbLinkedTableDataImpl* impl = implOf(&data);
    data.setSize(3, 3);
    data.setValue(1, 1, QVValue(L"kept"));
    impl->m_mergedRanges.push_back(QVCellRange{0, 0, 1, 1});
    ASSERT_EQ(data.setSize(c.rows, c.columns), QVDB::eOk);
    EXPECT_EQ(impl->m_mergedRanges.size(), c.kept ? 1u : 0u) << c.rows << "x" << c.columns;
    for (const QVRowData& row : impl->m_rows) {
      EXPECT_EQ(row.m_format.m_typeStyle, 2);
      EXPECT_EQ(row.m_cells.size(), static_cast<unsigned>(c.columns));
    }
    for (const QVColumnData& column : impl->m_columns)
      EXPECT_EQ(column.m_format.m_typeStyle, 3);
    // Cell 1,1 lies inside each of the four sizes, the smaller ones included, so its text has to
    // survive the resize although the merged ranges do not.
    EXPECT_EQ(data.getText(1, 1, 0), QVDB::String(L"kept"));
  }
}

TEST_F(LinkedData, ProtectionRefusesContentChangesAndTheLinkBitStays) {
  QVDbLinkedTableData data;
  data.setSize(2, 2);
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  // The state is set on the record itself, because setCellState does not set the link bit. The
  // lines below show both directions: kCellStateNone clears the read-only bit but leaves Linked in
  // place, and passing Linked to another cell does not link it.
  impl->getCellData(0, 0)->m_state = static_cast<QVDB::CellState>(QVDB::kCellStateContentReadOnly |
                                                                  QVDB::kCellStateLinked);
  EXPECT_FALSE(data.isContentEditable(0, 0));
  EXPECT_EQ(data.setValue(0, 0, QVValue(3)), QVDB::eIsWriteProtected);
  EXPECT_EQ(data.numContents(0, 0), 0) << "nothing changed";
  EXPECT_EQ(data.setCellState(0, 0, QVDB::kCellStateNone), QVDB::eOk);
  EXPECT_EQ(data.cellState(0, 0), QVDB::kCellStateLinked);
  EXPECT_EQ(data.setValue(0, 0, QVValue(3)), QVDB::eOk);
  EXPECT_EQ(data.cellState(0, 0), QVDB::kCellStateLinked | QVDB::kCellStateContentModifiedAfterUpdate)
      << "a linked cell's content changed";
  EXPECT_EQ(data.setCellState(0, 1, QVDB::kCellStateLinked), QVDB::eOk);
  EXPECT_FALSE(data.isLinked(0, 1)) << "the state does not link a cell";
  impl->getCellData(1, 0)->m_state = QVDB::kCellStateFormatLocked;
  EXPECT_FALSE(impl->isFormatEditable(1, 0, true));
  impl->getCellData(1, 1)->m_state = QVDB::kCellStateLinked;
  // This query is not a pure read. Asked with true on a linked cell, it answers yes and also marks
  // the format as modified after the update, which the next line checks.
  EXPECT_TRUE(impl->isFormatEditable(1, 1, true));
  EXPECT_EQ(data.cellState(1, 1), QVDB::kCellStateLinked | QVDB::kCellStateFormatModifiedAfterUpdate);
}

TEST_F(LinkedData, ContentsAreCreatedWhereTheIndexSays) {
  QVDbLinkedTableData data;
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  // Each case starts from two contents. Indexes 0 and 1 insert at that place, while -1 and 7 both
  // append and answer 2, so an index past the end is not an error.
  struct Case {
    int index;
    int answer;
  } cases[] = {{-1, 2}, {0, 0}, {7, 2}, {1, 1}};
  for (const Case& c : cases) {
    impl->getCellData(0, 0)->m_contents.clear();
    impl->createContent(0, 0, -1);
    impl->createContent(0, 0, -1);
    // Content 0 is given a value to tell inserting from reusing. For index 0 the content found
    // there afterwards must have no value; if the old one had been handed back, the text would
    // still be in it.
    impl->getCellData(0, 0)->m_contents[0].m_value = QVValue(L"first");
    EXPECT_EQ(impl->createContent(0, 0, c.index), c.answer) << c.index;
    const QVCellContent& made = impl->getCellData(0, 0)->m_contents[static_cast<unsigned>(c.answer)];
    EXPECT_EQ(made.m_type, kCellContentTypeValue);
    EXPECT_FALSE(made.m_value.isValid());
    EXPECT_EQ(made.m_formatFlag, 1);
  }
}

TEST_F(LinkedData, ValuesGoToTheFirstContentOfAnEmptyCell) {
  QVDbLinkedTableData data;
  // The index 5 is ignored because the cell has no contents: one is created and the value goes to
  // index 0. Once there are contents the index counts, so with two of them 2 and -1 are refused
  // and 1 is accepted.
  ASSERT_EQ(data.setValue(0, 0, 5, QVValue(L"x")), QVDB::eOk);
  EXPECT_EQ(data.numContents(0, 0), 1);
  EXPECT_EQ(data.getText(0, 0, 0), QVDB::String(L"x"));
  implOf(&data)->createContent(0, 0, -1);
  EXPECT_EQ(data.setValue(0, 0, 2, QVValue(1)), QVDB::eInvalidInput);
  EXPECT_EQ(data.setValue(0, 0, -1, QVValue(1)), QVDB::eInvalidInput);
  QVValue two;
  two.set(2);
  EXPECT_EQ(data.setValue(0, 0, 1, two), QVDB::eOk);
  EXPECT_EQ(narrow(data.getText(0, 0, 1)), "2");
}

TEST_F(LinkedData, ReadingWithoutEvaluationKeepsTheValueOfAnEmptyCell) {
  QVDbLinkedTableData data;
  // The value is filled beforehand to show that eOk does not mean something was read. A caller
  // that passes a used value cannot tell an empty cell from one holding that same value.
  QVValue value(L"held");
  EXPECT_EQ(data.getValue(0, 0, value), QVDB::eOk);
  EXPECT_EQ(textOf(value), QVDB::String(L"held"));
  data.setValue(0, 0, QVValue(2.5));
  EXPECT_EQ(data.getValue(0, 0, value), QVDB::eOk);
  EXPECT_EQ(static_cast<double>(value), 2.5);
}

TEST_F(LinkedData, TheReadOptionsPlainTextAndPoints) {
  QVDbLinkedTableData data;
  data.setSize(1, 3);
  data.setValue(0, 0, QVValue(L"1,5;2,5"));
  data.setValue(0, 1, QVValue(L"{\\fArial|b0;Plain}"));
  data.setValue(0, 2, QVValue(2.25));
  // With option 10 the text 1,5;2,5 comes back as 1.5;2.5 and the formatted text loses its codes.
  // Option 8 leaves the commas and option 2 leaves the codes.
  struct Case {
    int column;
    int option;
    const wchar_t* text;
  } cases[] = {{0, 10, L"1.5;2.5"}, {0, 8, L"1,5;2,5"}, {1, 10, L"Plain"}, {1, 2, L"{\\fArial|b0;Plain}"}};
  for (const Case& c : cases) {
    QVValue value;
    EXPECT_EQ(data.getValue(0, c.column, 0, static_cast<QVValue::FormatOption>(c.option), value), QVDB::eOk);
    EXPECT_EQ(textOf(value), QVDB::String(c.text)) << c.column << " option " << c.option;
  }
  // The same option leaves a number alone: 2.25 comes back as a double and is not turned into text
  // on the way.
  QVValue number;
  data.getValue(0, 2, 0, static_cast<QVValue::FormatOption>(10), number);
  EXPECT_EQ(number.dataType(), QVValue::kDouble);
  EXPECT_EQ(static_cast<double>(number), 2.25);
  QVValue untouched(L"u");
  EXPECT_EQ(data.getValue(0, 2, 3, QVValue::kFormatPlainText, untouched), QVDB::eOk);
  EXPECT_EQ(textOf(untouched), QVDB::String(L"u")) << "a missing content leaves the value";
}

TEST_F(LinkedData, OnlyTheExactPlainTextOptionStripsCodes) {
  QVDbLinkedTableData data;
  data.setValue(0, 0, QVValue(L"{\\C1;red}"));
  EXPECT_EQ(data.getText(0, 0, 0, QVValue::kFormatPlainText), QVDB::String(L"red"));
  // The comparison is with the whole option value, not with one bit of it. An option that is not
  // exactly kFormatPlainText, such as 9 here, gives the text with its codes still in it.
  EXPECT_EQ(data.getText(0, 0, 0, static_cast<QVValue::FormatOption>(9)), QVDB::String(L"{\\C1;red}"));
  EXPECT_EQ(data.getText(0, 0, 0, QVValue::kFormatDefault), QVDB::String(L"{\\C1;red}"));
  data.setValue(0, 0, QVValue(1.5));
  // The cell's format asks for decimal units with three places, so 1.5 is shown as 1.500.
  data.setDataFormat(0, 0, L"%lu2%pr3");
  EXPECT_EQ(data.getText(0, 0, 0), QVDB::String(L"1.500"));
  QVValue expected(1.5);
  // The expected text comes from the value's own format call with an empty format string. The test
  // therefore fixes where the text comes from without fixing how an expression text is spelled.
  EXPECT_EQ(data.getText(0, 0, 0, QVValue::kFormatForExpression),
            QVValueImpl::getImpl(&expected)->format(QVDB::String(), QVValue::kFormatForExpression, nullptr))
      << "the option's own text, without the cell's format";
}

TEST_F(LinkedData, EmptinessCountsOnlyTextsAndIntegers) {
  QVDbLinkedTableData data;
  data.setSize(1, 6);
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  data.setValue(0, 0, QVValue(2.5));
  data.setValue(0, 1, QVValue(0));
  data.setValue(0, 2, QVValue(L""));
  impl->createContent(0, 3, -1);
  impl->createContent(0, 3, -1);
  data.setValue(0, 4, QVValue(L"x"));
  // Column by column: the double 2.5 does not count, so the cell is empty; the integer 0 does
  // count; an empty text does not. Two contents without values make column 3 non-empty, x fills
  // column 4, and column 5 was left untouched.
  const bool expected[] = {true, false, true, false, false, true};
  for (int column = 0; column < 6; ++column)
    EXPECT_EQ(impl->isContentEmpty(0, column), expected[column]) << column;
  EXPECT_TRUE(impl->isRowEmpty(0, 2, 2));
  // An end of -1 means up to the last column or row. With a start of 0 the whole row is looked at,
  // and the integer in column 1 is enough to make it non-empty.
  EXPECT_FALSE(impl->isRowEmpty(0, 0, -1));
  EXPECT_TRUE(impl->isRowEmpty(0, 3, 2)) << "an empty range";
  EXPECT_FALSE(impl->isColumnEmpty(1, 0, -1));
  EXPECT_TRUE(impl->isColumnEmpty(5, 0, -1));
}

TEST_F(LinkedData, SettingTheDataTypeRecordsItInTheFormat) {
  QVDbLinkedTableData data;
  // The cell has no contents yet, so the call has to create one before it can record the type. The
  // next line relies on that when it takes content 0.
  ASSERT_EQ(data.setDataType(0, 0, QVValue::kDouble, QVValue::kUnitLinear), QVDB::eOk);
  const QVCellContent& content = implOf(&data)->getCellData(0, 0)->m_contents[0];
  EXPECT_EQ(QVValueImpl::getImpl(&content.m_value)->declaredType(), QVValue::kDouble)
      << "an unset value takes the type";
  EXPECT_EQ(content.m_format.m_flagData, 1);
  EXPECT_EQ(content.m_format.m_contentFormat.m_dataType, QVValue::kDouble);
  EXPECT_EQ(content.m_format.m_contentFormat.m_unitType, QVValue::kUnitLinear);
  EXPECT_EQ(content.m_format.m_contentFormat.m_overrides & 1, 1);
  // Setting the unknown type takes the override bit away again, so the content is back to having
  // no data type of its own.
  data.setDataType(0, 0, QVValue::kUnknown, QVValue::kUnitNone);
  EXPECT_EQ(content.m_format.m_contentFormat.m_overrides & 1, 0);
  data.setValue(0, 0, QVValue(L"text"));
  // Only a content without a value can take a new type this way. With a text already stored the
  // call throws instead of answering with a status.
  EXPECT_THROW(data.setDataType(0, 0, QVValue::kDouble, QVValue::kUnitNone), std::logic_error)
      << "values are not converted";
}

TEST_F(LinkedData, AFormulaKeepsItsDataType) {
  QVDbLinkedTableData data;
  QVDbField* formula = cachedField(L"3", L"\\AcExpr (1+2)");
  putField(&data, 0, 0, formula);
  // The call answers eOk although nothing is recorded: m_flagData stays 0. A caller cannot tell
  // from the status that a formula's type was left as it is.
  EXPECT_EQ(data.setDataType(0, 0, QVValue::kDouble, QVValue::kUnitLinear), QVDB::eOk);
  const QVCellContent& content = implOf(&data)->getCellData(0, 0)->m_contents[0];
  EXPECT_EQ(content.m_format.m_flagData, 0);
  EXPECT_TRUE(implOf(&data)->hasFormula(implOf(&data)->getCellData(0, 0), 0));
  // A formula is recognised by the \AcExpr marker in the field code. Here other text stands before
  // it, so a check of the beginning of the code alone would miss it.
  QVDbField* later = cachedField(L"4", L"Sum \\AcExpr (2+2)");
  implOf(&data)->setFieldId(0, 0, 0u, later->objectId());
  EXPECT_TRUE(implOf(&data)->hasFormula(implOf(&data)->getCellData(0, 0), 0)) << "the marker anywhere";
}

TEST_F(LinkedData, CustomDataByKeyIsSetReplacedAndRemovedInPlace) {
  QVDbLinkedTableData data;
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  const QVValue one(1);
  const QVValue two(2);
  // A null value means remove. For a key that is not there this changes nothing and must not leave
  // an empty entry behind.
  EXPECT_EQ(data.setCustomData(0, 0, L"absent", nullptr), QVDB::eOk);
  EXPECT_TRUE(impl->getCellData(0, 0)->m_customData.empty());
  for (const wchar_t* key : {L"a", L"b", L"c"})
    data.setCustomData(0, 0, key, &one);
  // After the loop the list is a, b, c, each with 1. This call changes c to 2 in its place and the
  // next takes b out, so a and c remain in their old order, with c now at index 1.
  data.setCustomData(0, 0, L"c", &two);
  data.setCustomData(0, 0, L"b", nullptr);
  const QVArray<QVCustomData>& list = impl->getCellData(0, 0)->m_customData;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].m_name, QVDB::String(L"a"));
  EXPECT_EQ(list[1].m_name, QVDB::String(L"c"));
  EXPECT_EQ(static_cast<int>(list[1].m_value), 2);
  // Row -1 addresses the column's own record and column -1 the row's. The form with a key answers
  // eOk even for a cell outside the grid; the numbered form in the next test refuses it.
  EXPECT_EQ(data.setCustomData(-1, 0, L"col", &one), QVDB::eOk);
  EXPECT_EQ(impl->m_columns[0].m_customData.size(), 1u);
  EXPECT_EQ(data.setCustomData(0, -1, L"row", &one), QVDB::eOk);
  EXPECT_EQ(impl->m_rows[0].m_customData.size(), 1u);
  EXPECT_EQ(data.setCustomData(5, 5, L"none", &one), QVDB::eOk) << "nothing to change";
}

TEST_F(LinkedData, NumberedCustomDataGoesToCellRowOrColumn) {
  QVDbLinkedTableData data;
  data.setSize(2, 2);
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  // The targets point straight into the row, column and cell records. They are taken after setSize
  // and hold only while the grid is not resized, so a case must not change the size.
  struct Case {
    int row;
    int column;
    QVDB::ErrorStatus status;
    const int* target;
  } cases[] = {{-1, -1, QVDB::eInvalidInput, nullptr},
               {-1, 1, QVDB::eOk, &impl->m_columns[1].m_intCustomData},
               {1, -1, QVDB::eOk, &impl->m_rows[1].m_intCustomData},
               {1, 0, QVDB::eOk, &impl->getCellData(1, 0)->m_intCustomData},
               {-1, 2, QVDB::eInvalidInput, nullptr},
               {2, 0, QVDB::eInvalidInput, nullptr},
               {-2, 0, QVDB::eInvalidInput, nullptr}};
  int value = 10;
  for (const Case& c : cases) {
    // A new number for each case, from 11 upwards, so a target cannot pass by still holding what
    // an earlier case stored.
    ++value;
    EXPECT_EQ(data.setCustomData(c.row, c.column, value), c.status) << c.row << "," << c.column;
    if (c.target != nullptr) {
      EXPECT_EQ(*c.target, value);
    }
  }
  EXPECT_EQ(data.setCustomData(-1, -1, 7), QVDB::eInvalidInput);
}

TEST_F(LinkedData, CellStylesAreLookedUpByNameInTheTableStyle) {
  QVDbLinkedTableData data;
  data.setSize(2, 2);
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  // Names can only be looked up through a table style. Without one the call is refused before any
  // record changes, so the style has to be set first, as on the next line.
  EXPECT_EQ(impl->setCellStyle(0, 0, L"_HEADER"), QVDB::eNotApplicable) << "no table style";
  impl->m_tableStyleId = tableStyle({{1, L"_DATA"}, {2, L"_TITLE"}, {3, L"_HEADER"}, {9, L"Mine"}});
  // A name the style does not know is not an error, but what is stored depends on the level: a
  // cell and a column get 0, a row gets 1. Known names give the id listed in the style, such as 9
  // for Mine.
  struct Case {
    int row;
    int column;
    const wchar_t* name;
    const int* target;
    int id;
  } cases[] = {{0, 1, L"Mine", &impl->getCellData(0, 1)->m_cellStyleId, 9},
               {1, 1, L"unknown", &impl->getCellData(1, 1)->m_cellStyleId, 0},
               {-1, 1, L"_TITLE", &impl->m_columns[1].m_cellStyleId, 2},
               {-1, 0, L"unknown", &impl->m_columns[0].m_cellStyleId, 0},
               {1, -1, L"unknown", &impl->m_rows[1].m_cellStyleId, 1},
               {0, -1, L"_HEADER", &impl->m_rows[0].m_cellStyleId, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(impl->setCellStyle(c.row, c.column, c.name), QVDB::eOk) << narrow(c.name);
    EXPECT_EQ(*c.target, c.id) << c.row << "," << c.column << " " << narrow(c.name);
  }
  EXPECT_EQ(impl->setCellStyle(2, 0, L"Mine"), QVDB::eInvalidInput);
  EXPECT_EQ(impl->getTableStyle(), dynamic_cast<QVDbTableStyle*>(impl->m_tableStyleId.openObject()));
}

TEST_F(LinkedData, TheStyleLookupNamesTheRecordOfEachLevel) {
  QVDbLinkedTableData data;
  data.setSize(2, 3);
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  // Both contents are created before the cases are built, because the cases hold addresses inside
  // the cell's content list, and adding to the list could move them.
  impl->createContent(1, 2, -1);
  impl->createContent(1, 2, -1);
  QVCellData* cell = impl->getCellData(1, 2);
  // Each -1 goes up one level: both give the table, row -1 the column, column -1 the row. For cell
  // 1,2 the index 1 gives that content's format, while -1 and 2, which name no content, fall back
  // to the cell's. A row or column outside the grid gives null.
  struct Case {
    int row;
    int column;
    int content;
    const QVCellStyle* record;
  } cases[] = {{-1, -1, 3, &impl->m_tableFormat},
               {-1, 2, 0, &impl->m_columns[2].m_format},
               {1, -1, 0, &impl->m_rows[1].m_format},
               {1, 2, -1, &cell->m_format},
               {1, 2, 1, &cell->m_contents[1].m_format},
               {1, 2, 2, &cell->m_format},
               {2, 0, 0, nullptr},
               {0, 3, 0, nullptr},
               {-2, 0, 0, nullptr}};
  for (const Case& c : cases)
    EXPECT_EQ(impl->getStyleData(c.row, c.column, c.content), c.record)
        << c.row << "," << c.column << "," << c.content;
}

TEST_F(LinkedData, TheMainLinkedCellIsFoundBackwardsOverTheLinkedRanges) {
  QVDbLinkedTableData data;
  data.setSize(4, 4);
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  // Row and column are passed by reference and go both ways: in goes the cell to start from, out
  // comes the position of the main cell. They are therefore set anew before each further search.
  int row = 3;
  int column = 2;
  EXPECT_EQ(impl->getMainLinkedCell(row, column), nullptr) << "not linked";
  QVCellData* main = impl->getCellData(1, 1);
  main->m_linkedFlag = 1;
  // From cell 1,1 three rows and two columns cover rows 1 to 3 and columns 1 to 2. Cell 3,2 is the
  // last one inside; cell 3,3 is linked as well but lies one column outside, so nothing is found
  // for it.
  main->m_linkedData.m_rows = 3;
  main->m_linkedData.m_cols = 2;
  impl->getCellData(3, 2)->m_state = QVDB::kCellStateLinked;
  EXPECT_EQ(impl->getMainLinkedCell(row, column), main);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  impl->getCellData(3, 3)->m_state = QVDB::kCellStateLinked;
  row = 3;
  column = 3;
  EXPECT_EQ(impl->getMainLinkedCell(row, column), nullptr) << "outside the range";
  QVCellData* own = impl->getCellData(0, 3);
  own->m_state = QVDB::kCellStateLinked;
  // A cell that carries a data link id of its own is its own main cell, so the search ends where
  // it began and the position stays 0,3.
  own->m_linkedData.m_dataLinkId = add(new QVDbLinkedData)->objectId();
  row = 0;
  column = 3;
  EXPECT_EQ(impl->getMainLinkedCell(row, column), own);
}

TEST_F(LinkedData, BlockContentsListTheVariableAttributesOfTheirBlock) {
  auto* block = new QVDbBlockTableRecord;
  block->setName(L"TAG");
  QVDbObjectId blockId;
  QVDbBlockTable* blocks = nullptr;
  // The fixture's db is built with false for its first argument. This test needs a block table to
  // add its block to, so it makes a database that starts with the default drawing's tables.
  QVDbDatabase full(true, false);
  ASSERT_EQ(full.getBlockTable(blocks, QVDB::kForWrite), QVDB::eOk);
  ASSERT_EQ(blocks->add(blockId, block), QVDB::eOk);
  std::vector<QVDbObjectId> definitions;
  for (const wchar_t* tag : {L"FIXED", L"A", L"B"}) {
    auto* definition = new QVDbAttributeDefinition;
    definition->setTag(tag);
    definition->setTextString((std::wstring(tag) + L"-default").c_str());
    // FIXED is the constant definition. Its text is the same in every reference to the block, so
    // the cell keeps no value for it and two attributes are expected below, not three.
    definition->setConstant(std::wstring(tag) == L"FIXED");
    QVDbObjectId id;
    ASSERT_EQ(block->appendAcDbEntity(id, definition), QVDB::eOk);
    definitions.push_back(id);
  }
  auto* data = new QVDbLinkedTableData;
  QVDbObjectId dataId;
  ASSERT_EQ(full.addAcDbObject(dataId, data), QVDB::eOk);
  data->setValue(0, 0, QVValue(L"was a value"));
  // The cell held a text before. The call turns that same content into a block content instead of
  // adding a second one, which is why the checks below look at index 0.
  ASSERT_EQ(data->setBlockTableRecordId(0, 0, blockId), QVDB::eOk);
  EXPECT_EQ(data->contentType(0, 0), kCellContentTypeBlock);
  EXPECT_EQ(data->getBlockTableRecordId(0, 0), blockId);
  EXPECT_EQ(data->getFieldId(0, 0), blockId) << "any content that is no value";
  QVCellContent& content = implOf(data)->getCellData(0, 0)->m_contents[0];
  EXPECT_EQ(content.m_format.m_contentFormat.m_overrides, 8);
  ASSERT_EQ(content.m_attributes.size(), 2u);
  EXPECT_EQ(content.m_attributes[0].m_index, 1);
  EXPECT_EQ(content.m_attributes[1].m_index, 2);
  EXPECT_EQ(content.m_attributes[1].m_attDefId, definitions[2]);
  EXPECT_EQ(content.m_attributes[0].m_attrValue, QVDB::String(L"A-default"));

  EXPECT_EQ(data->setBlockAttributeValue(0, 0, definitions[1], L"given"), QVDB::eOk);
  EXPECT_EQ(data->getBlockAttributeValue(0, 0, 0, definitions[1]), QVDB::String(L"given"));
  // The stored value for B is dropped, so asking for it has to go back to the text of the block's
  // definition. A stored value, like the given one above, comes before that text.
  content.m_attributes.resize(1);
  EXPECT_EQ(data->getBlockAttributeValue(0, 0, 0, definitions[2]), QVDB::String(L"B-default"))
      << "from the definition";
  // The one attribute left is moved to index 4. Setting a value for a definition not yet in the
  // list adds an entry one above it, so the new one gets 5 and not 1, its place in the list.
  content.m_attributes[0].m_index = 4;
  EXPECT_EQ(data->setBlockAttributeValue(0, 0, definitions[0], L"new"), QVDB::eOk);
  ASSERT_EQ(content.m_attributes.size(), 2u);
  EXPECT_EQ(content.m_attributes[1].m_index, 5);
  EXPECT_EQ(data->setBlockAttributeValue(0, 0, QVDbObjectId(), L"x"), QVDB::eInvalidInput);

  // An attribute that lost its definition id is given one back from its index. Index 1 leads to
  // FIXED, the first definition, so this count starts at 1 and includes the constant one, unlike
  // the list built when the block was set.
  content.m_attributes[0].m_attDefId = QVDbObjectId();
  content.m_attributes[0].m_index = 1;
  implOf(data)->attributeCheck(0, 0);
  EXPECT_EQ(content.m_attributes[0].m_attDefId, definitions[0]) << "constant definitions count";

  // The implementation's form without a content index fills the list anew, dropping the entries
  // changed above, and numbers the attributes from 0. The public form used earlier gave the first
  // one index 1, so the two numberings must not be mixed.
  ASSERT_EQ(implOf(data)->setBlockTableRecordId(0, 0, blockId), QVDB::eOk);
  ASSERT_EQ(content.m_attributes.size(), 2u);
  EXPECT_EQ(content.m_attributes[0].m_index, 0) << "the first-content form counts from 0";
  data->setSize(1, 2);
  data->setValue(0, 1, QVValue(1));
  EXPECT_EQ(data->setBlockAttributeValue(0, 1, definitions[1], L"x"), QVDB::eNotApplicable);
  // The cell has a single content, so index 3 is refused. Attribute values, tried on the line
  // before, need a block content and are not applicable to a plain value.
  EXPECT_EQ(data->setBlockTableRecordId(0, 1, 3, blockId), QVDB::eInvalidInput);
}

TEST_F(LinkedData, DeepCopiesShareTheNamedObjects) {
  QVDbLinkedTableData source;
  source.setSize(2, 2);
  source.setName(L"source");
  QVDbField* field = cachedField(L"f");
  putField(&source, 1, 1, field);
  source.setValue(0, 0, QVValue(L"v"));
  implOf(&source)->m_mergedRanges.push_back(QVCellRange{0, 0, 0, 1});
  // Gathers the ids of the fields in the cells into m_fieldIds, so the copy below has a list to
  // take over as well as the cells.
  implOf(&source)->collectFields();
  QVDbLinkedTableData copy;
  QVDbObjectImpl::getImpl(&copy)->deepCopy(QVDbObjectImpl::getImpl(&source));
  EXPECT_STREQ(copy.name(), L"source");
  EXPECT_EQ(copy.numRows(), 2);
  EXPECT_EQ(copy.getFieldId(1, 1), field->objectId());
  EXPECT_EQ(copy.getText(0, 0, 0), QVDB::String(L"v"));
  EXPECT_EQ(implOf(&copy)->m_mergedRanges.size(), 1u);
  EXPECT_EQ(implOf(&copy)->m_fieldIds.size(), 1u);
  // The two objects share the field, as both cells name the same id, but not the cell records. A
  // change in the copy must not show in the source.
  copy.setValue(0, 0, QVValue(L"changed"));
  EXPECT_EQ(source.getText(0, 0, 0), QVDB::String(L"v")) << "the records are copies";

  // Copying an object onto itself must leave it whole. Emptying the target before reading the
  // source would lose both here, since they are the same object.
  QVDbObjectImpl::getImpl(&source)->deepCopy(QVDbObjectImpl::getImpl(&source));
  EXPECT_EQ(source.numRows(), 2);
  EXPECT_EQ(source.getText(0, 0, 0), QVDB::String(L"v"));
}

// =============================================================== evaluation

TEST_F(LinkedData, AFieldContentAnswersItsValueAndText) {
  QVDbLinkedTableData* data = table(1, 2);
  QVDbField* field = cachedField(L"cached");
  putField(data, 0, 0, field);
  QVValue value;
  EXPECT_EQ(data->getValue(0, 0, value), QVDB::eOk);
  EXPECT_EQ(textOf(value), QVDB::String(L"cached"));
  EXPECT_EQ(data->getText(0, 0, 0), QVDB::String(L"cached"));
  EXPECT_EQ(data->getText(0, 0, 0, QVValue::kFormatPlainText), QVDB::String(L"cached"));
  EXPECT_EQ(data->contentType(0, 0), kCellContentTypeField);
  implOf(data)->createContent(0, 1, -1);
  // The content claims to hold a field, but its id names an object of another class. The text must
  // come back empty; the object may not be treated as a field.
  implOf(data)->getCellData(0, 1)->m_contents[0].m_type = kCellContentTypeField;
  implOf(data)->getCellData(0, 1)->m_contents[0].m_id = add(new QVDbLinkedData)->objectId();
  EXPECT_EQ(data->getText(0, 1, 0), QVDB::String()) << "an id that is no field";
}

TEST_F(LinkedData, EvaluationTakesTheFieldsNewValue) {
  QVDbLinkedTableData* source = table(1, 1);
  source->setValue(0, 0, QVValue(L"source text"));
  QVDbLinkedTableData* data = table(1, 1);
  putField(data, 0, 0, readerField(source, 0, 0));
  QVValue value;
  // This form, with a content index and an option, evaluates the field before answering. The form
  // with only row, column and value reads what the field already holds.
  ASSERT_EQ(data->getValue(0, 0, 0, QVValue::kFormatDefault, value), QVDB::eOk);
  EXPECT_EQ(textOf(value), QVDB::String(L"source text"));
  EXPECT_EQ(loader.reader.evaluations, 1);
  EXPECT_EQ(implOf(data)->getCellData(0, 0)->m_evalState, 0);
}

TEST_F(LinkedData, AFormulaReadingItsOwnCellEndsWithTheErrorText) {
  QVDbLinkedTableData* data = table(1, 1);
  // The path is: getValue marks the cell and evaluates its field, the reader asks for the same
  // cell, and that inner read meets the mark and goes no further. So there is one evaluation, the
  // answer is ####, and the mark is back at 0 afterwards.
  putField(data, 0, 0, readerField(data, 0, 0));
  QVValue value;
  ASSERT_EQ(data->getValue(0, 0, 0, static_cast<QVValue::FormatOption>(10), value), QVDB::eOk);
  EXPECT_EQ(textOf(value), QVDB::String(L"####"));
  EXPECT_EQ(loader.reader.evaluations, 1) << "the cell met again is not evaluated again";
  EXPECT_EQ(implOf(data)->getCellData(0, 0)->m_evalState, 0);
  // The error text is not kept as a final answer. A new read evaluates once more and meets the
  // cycle again, so the count goes from 1 to 2.
  ASSERT_EQ(data->getValue(0, 0, 0, QVValue::kFormatDefault, value), QVDB::eOk);
  EXPECT_EQ(textOf(value), QVDB::String(L"####")) << "each read finds the cycle again";
  EXPECT_EQ(loader.reader.evaluations, 2);
}

TEST_F(LinkedData, TwoCellsReadingEachOtherEndToo) {
  QVDbLinkedTableData* data = table(1, 2);
  // Cell 0,0 reads 0,1, which reads 0,0 again. Each field is evaluated once before the mark on the
  // first cell stops the round, which gives two evaluations, and both marks have to be taken off
  // on the way back.
  putField(data, 0, 0, readerField(data, 0, 1));
  putField(data, 0, 1, readerField(data, 0, 0));
  QVValue value;
  ASSERT_EQ(data->getValue(0, 0, 0, QVValue::kFormatDefault, value), QVDB::eOk);
  EXPECT_EQ(textOf(value), QVDB::String(L"####"));
  EXPECT_EQ(loader.reader.evaluations, 2);
  EXPECT_EQ(implOf(data)->getCellData(0, 0)->m_evalState, 0);
  EXPECT_EQ(implOf(data)->getCellData(0, 1)->m_evalState, 0);
}

TEST_F(LinkedData, TheEvaluationMarkIsResetWhenAnEvaluationThrows) {
  QVDbLinkedTableData* data = table(1, 1);
  putField(data, 0, 0, readerField(data, 0, 0, true));
  QVValue value;
  // The test leaves open whether the exception reaches the caller; either way is accepted. What it
  // demands is that the mark is gone, since a mark left behind would make each later read look
  // like a cycle.
  try {
    data->getValue(0, 0, 0, QVValue::kFormatDefault, value);
  } catch (const std::exception&) {
  }
  EXPECT_EQ(implOf(data)->getCellData(0, 0)->m_evalState, 0);
  // The test made a single reader field, so the first entry of the map is that one. The counter is
  // reset next because the evaluation that threw was counted as well.
  loader.reader.reads.begin()->second.throws = false;
  loader.reader.evaluations = 0;
  data->getValue(0, 0, 0, QVValue::kFormatDefault, value);
  EXPECT_EQ(textOf(value), QVDB::String(L"####")) << "a later read evaluates again";
  EXPECT_EQ(loader.reader.evaluations, 1);
}

TEST_F(LinkedData, AChainOfCellFieldsStopsAtTheDepthLimit) {
  // Each table's cell reads the next table's cell; the last holds a value.
  constexpr int kTables = 40;
  std::vector<QVDbLinkedTableData*> chain;
  for (int i = 0; i < kTables; ++i)
    chain.push_back(table(1, 1));
  chain.back()->setValue(0, 0, QVValue(L"end"));
  // Tables 0 to 38 get a reader field and table 39 holds the text, so reading the first cell would
  // need 39 nested evaluations. No cell is met twice, so it is the depth limit that ends this read
  // after 16, not the cycle mark.
  for (int i = 0; i + 1 < kTables; ++i)
    putField(chain[static_cast<size_t>(i)], 0, 0, readerField(chain[static_cast<size_t>(i) + 1], 0, 0));
  QVValue value;
  ASSERT_EQ(chain[0]->getValue(0, 0, 0, QVValue::kFormatDefault, value), QVDB::eOk);
  EXPECT_EQ(textOf(value), QVDB::String(L"####"));
  EXPECT_EQ(loader.reader.evaluations, 16);
  EXPECT_TRUE(qvtest::logged("core", "nested deeper than 16"));
  // Table 35 is followed by four more, so its read takes four nested evaluations and reaches the
  // text in table 39. The earlier read that hit the limit must not have left anything behind that
  // disturbs this one.
  QVDbLinkedTableData* shortChain = chain[kTables - 5];
  ASSERT_EQ(shortChain->getValue(0, 0, 0, QVValue::kFormatDefault, value), QVDB::eOk);
  EXPECT_EQ(textOf(value), QVDB::String(L"end")) << "a chain within the limit reads through";
}

TEST_F(LinkedData, FormulaFieldsAndTheirChildrenGetEveryEvaluationOption) {
  QVDbLinkedTableData* data = table(1, 2);
  QVDbField* formula = cachedField(L"3", L"\\AcExpr (1+2)");
  QVDbField* plain = cachedField(L"p");
  putField(data, 0, 0, formula);
  putField(data, 0, 1, plain);
  // The list of the table's fields is brought up to date before the option is set. Of the two
  // fields only the one with the \AcExpr marker may change; the plain one keeps the option it had.
  implOf(data)->collectFields();
  implOf(data)->setFormulaEvaluationOption();
  EXPECT_EQ(formula->evaluationOption(), QVDbField::kAutomatic);
  EXPECT_NE(plain->evaluationOption(), QVDbField::kAutomatic);
}

// ==================================================================== filing

class LinkedTableFiling : public LinkedData {
 protected:
  // Two field contents and a block content in two cells of a 2 x 2 table.
  QVDbLinkedTableData* filled() {
    // The layout the filing tests count on: head in 0,0, nothing in 0,1, the first field in 1,0,
    // and the second field followed by a block content in 1,1. In row order the field ids are
    // therefore first, then second.
    QVDbLinkedTableData* data = table(2, 2);
    data->setName(L"name");
    data->setDescription(L"description");
    first = cachedField(L"one");
    second = cachedField(L"two");
    putField(data, 1, 0, first);
    putField(data, 1, 1, second);
    implOf(data)->createContent(1, 1, -1);
    QVCellContent& block = implOf(data)->getCellData(1, 1)->m_contents[1];
    block.m_type = kCellContentTypeBlock;
    // The id names a linked data object and not a block record. For filing it only has to be an id
    // that can be written and read back, and it must not turn up in the list of field ids.
    block.m_id = add(new QVDbLinkedData)->objectId();
    data->setValue(0, 0, QVValue(L"head"));
    return data;
  }
  static std::vector<QVDbObjectId> idsOf(const QVDbLinkedTableData* data) {
    const QVArray<QVDbObjectId>& ids = implOf(data)->m_fieldIds;
    return std::vector<QVDbObjectId>(ids.begin(), ids.end());
  }
  // The handles written after the rows: the field-id count's position is
  // the last Int32 before them.
  static std::vector<QVDbObjectId> writtenIds(const RecordingDwgFiler& writer, int& count) {
    std::vector<QVDbObjectId> ids;
    const std::vector<DwgItem>& items = writer.items();
    size_t at = items.size();
    // Walks back from the end, putting each id in front so the written order is kept. For a stream
    // ending in Int32 2 and two ids it stops at the first id and takes 2 as the count; if no Int32
    // stands there, the count is -1.
    while (at > 0 && items[at - 1].kind == DwgItem::HardOwnershipId)
      ids.insert(ids.begin(), items[--at].id);
    count = at > 0 && items[at - 1].kind == DwgItem::Int32 ? static_cast<int>(items[at - 1].integer) : -1;
    return ids;
  }

  // Both are null until filled has run, so a test has to call it before using them.
  QVDbField* first = nullptr;
  QVDbField* second = nullptr;
};

TEST_F(LinkedTableFiling, TheObjectLevelDwgFormCarriesTheFieldIdsInCellOrder) {
  QVDbLinkedTableData* data = filled();
  RecordingDwgFiler writer;
  ASSERT_EQ(data->dwgOutFields(&writer), QVDB::eOk);
  int count = 0;
  EXPECT_EQ(writtenIds(writer, count), (std::vector<QVDbObjectId>{first->objectId(), second->objectId()}));
  EXPECT_EQ(count, 2);
  auto* back = add(new QVDbLinkedTableData);
  RecordingDwgFiler reader(writer.items());
  ASSERT_EQ(back->dwgInFields(&reader), QVDB::eOk);
  // Nothing left over shows that the reader took exactly the items the writer gave. A field read
  // twice or skipped would shift everything after it.
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_STREQ(back->name(), L"name");
  EXPECT_EQ(back->numRows(), 2);
  EXPECT_EQ(back->numColumns(), 2);
  EXPECT_EQ(idsOf(back), idsOf(data));
  EXPECT_EQ(back->getText(0, 0, 0), QVDB::String(L"head"));
  EXPECT_EQ(back->getText(1, 1, 0), QVDB::String(L"two"));
}

TEST_F(LinkedTableFiling, EmbeddedContentCarriesFieldIdsByVersionAndFilerKind) {
  // A file filer carries the ids from version 31 on but not at 29. The deep clone and wblock clone
  // filers carry them even at 29 and 27, while the copy, id translation and undo filers leave them
  // out even at 33.
  struct Case {
    QVDB::FilerType type;
    int version;
    bool ids;
  } cases[] = {{QVDB::kFileFiler, 29, false},       {QVDB::kFileFiler, 31, true},
               {QVDB::kFileFiler, 33, true},        {QVDB::kCopyFiler, 33, false},
               {QVDB::kIdXlateFiler, 33, false},    {QVDB::kDeepCloneFiler, 29, true},
               {QVDB::kWblockCloneFiler, 27, true}, {QVDB::kUndoFiler, 33, false}};
  QVDbLinkedTableData* data = filled();
  for (const Case& c : cases) {
    RecordingDwgFiler writer(c.type);
    writer.setVersion(c.version);
    ASSERT_EQ(implOf(data)->dwgOut(&writer, true), QVDB::eOk);
    int count = 0;
    const std::vector<QVDbObjectId> ids = writtenIds(writer, count);
    // Without ids a count of 0 still has to be written: writtenIds would answer -1 if no Int32
    // stood at the end. The reader depends on finding that count.
    EXPECT_EQ(count, c.ids ? 2 : 0) << "kind " << c.type << " version " << c.version;
    EXPECT_EQ(ids.size(), c.ids ? 2u : 0u);
    auto* back = add(new QVDbLinkedTableData);
    implOf(back)->m_readObjectHeader = false;
    RecordingDwgFiler reader(writer.items(), c.type);
    ASSERT_EQ(back->dwgInFields(&reader), QVDB::eOk);
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(idsOf(back).size(), c.ids ? 2u : 0u);
    // The cells store their field ids themselves, so leaving out the object's list does not lose
    // them. Only the list in m_fieldIds stays empty.
    EXPECT_EQ(back->getFieldId(1, 0), first->objectId()) << "the cells keep their ids";
  }
}

TEST_F(LinkedTableFiling, DwgCountsTheDataCannotHoldFailTheRead) {
  QVDbLinkedTableData* data = filled();
  RecordingDwgFiler writer;
  ASSERT_EQ(data->dwgOutFields(&writer), QVDB::eOk);
  const std::vector<DwgItem>& items = writer.items();
  // The positions of the three counts: the column count follows the
  // description, the row count the last column, the id count the last row.
  size_t description = 0;
  while (description < items.size() && items[description].text != QVDB::String(L"description"))
    ++description;
  ASSERT_LT(description, items.size());
  int idCount = 0;
  writtenIds(writer, idCount);
  // The stream ends with the id count and two ids, so the count is third from the end. The next
  // line makes sure of it before anything is damaged.
  const size_t idAt = items.size() - 3;
  ASSERT_EQ(items[idAt].integer, 2);
  for (size_t at : {description + 1, idAt}) {
    // One count is below zero and one is far beyond what the stream holds. Both must end in an
    // error status, which means the reader may not simply trust the number and size its lists by
    // it.
    for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{100000000}}) {
      std::vector<DwgItem> damaged = items;
      damaged[at].integer = bad;
      auto* back = add(new QVDbLinkedTableData);
      RecordingDwgFiler reader(damaged);
      EXPECT_EQ(back->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead) << at << " " << bad;
    }
  }
}

TEST_F(LinkedTableFiling, TheDxfFormRoundTripsAndCountsItsIds) {
  QVDbLinkedTableData* data = filled();
  RecordingDxfFiler writer;
  ASSERT_EQ(data->dxfOutFields(&writer), QVDB::eOk);
  const Lines lines = writer.lines();
  const Lines own = qvtest::after(lines, "100 String AcDbLinkedTableData");
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own.front(), "90 Int32 2");
  const auto count = std::find(lines.begin(), lines.end(), "92 Int32 2");
  ASSERT_NE(count, lines.end()) << "two field ids";
  // The count and its two ids are the last three groups. This also shows that the group found is
  // the id count and not another group 92 further up.
  EXPECT_EQ(lines.end() - count, 3);
  auto* back = add(new QVDbLinkedTableData);
  RecordingDxfFiler reader(qvtest::itemsFrom(writer, "100 String AcDbLinkedData", true));
  ASSERT_EQ(back->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_STREQ(back->description(), L"description");
  EXPECT_EQ(back->numRows(), 2);
  EXPECT_EQ(back->numColumns(), 2);
  EXPECT_EQ(idsOf(back), idsOf(data));
  EXPECT_EQ(back->getText(1, 0, 0), QVDB::String(L"one"));
  // Writing the object read back and comparing all groups covers what the single checks above do
  // not look at, such as formats, states and the block content.
  RecordingDxfFiler again;
  ASSERT_EQ(back->dxfOutFields(&again), QVDB::eOk);
  EXPECT_EQ(qvtest::after(again.lines(), "100 String AcDbLinkedData"),
            qvtest::after(lines, "100 String AcDbLinkedData"));
}

TEST_F(LinkedTableFiling, DxfCountsAreHeldAgainstTheirItems) {
  QVDbLinkedTableData* data = filled();
  RecordingDxfFiler writer;
  ASSERT_EQ(data->dxfOutFields(&writer), QVDB::eOk);
  const std::vector<DxfItem> items = qvtest::itemsFrom(writer, "100 String AcDbLinkedData", true);
  // The first four items are the two subclass markers, the name and the description, so the search
  // starts after index 3 and its first 90 is the column count. If nothing fits it answers the
  // size, which the ASSERT_LT below turns into a failure.
  const auto find = [&items](int code) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].code == code && items[i].kind == "Int32" && i > 3)
        return i;
    return items.size();
  };
  struct Case {
    const char* what;
    int code;
    long value;
    QVDB::ErrorStatus status;
  } cases[] = {{"fewer columns announced", 90, 1, QVDB::eBadDxfSequence},
               {"more columns announced", 90, 3, QVDB::eBadDxfSequence},
               {"negative column count", 90, -4, QVDB::eBadDxfSequence},
               {"a huge id count", 92, 1L << 30, QVDB::eBadDxfSequence},
               {"fewer ids announced", 92, 1, QVDB::eBadDxfSequence}};
  for (const Case& c : cases) {
    std::vector<DxfItem> damaged = items;
    // Code 92 is taken by its place, third from the end, since a search from the front could meet
    // another 92 first. The assertion on the code guards that position.
    size_t at = c.code == 92 ? damaged.size() - 3 : find(c.code);
    ASSERT_LT(at, damaged.size()) << c.what;
    ASSERT_EQ(damaged[at].code, c.code) << c.what;
    damaged[at].integer = c.value;
    auto* back = add(new QVDbLinkedTableData);
    RecordingDxfFiler reader(damaged);
    EXPECT_EQ(back->dxfInFields(&reader), c.status) << c.what;
    // The lists may hold no more than the two items really present. For the announced count of 1L
    // << 30 this means the reader must not make room for the number before it has seen the items.
    EXPECT_LE(implOf(back)->m_fieldIds.size(), 2u) << c.what;
    EXPECT_LE(implOf(back)->m_columns.size(), 2u) << c.what;
  }
}

TEST_F(LinkedTableFiling, OtherMarkersAreIgnoredWithoutAdvancing) {
  std::vector<DxfItem> items = {DxfItem::ofText(100, L"AcDbLinkedData"), DxfItem::ofText(1, L""),
                                DxfItem::ofText(300, L""), DxfItem::ofText(100, L"AcDbLinkedTableData"),
                                DxfItem::ofInt(90, 3)};
  QVColumnData column;
  column.m_name = L"c";
  // The three parts of one column are written once and used for all three columns. The loop puts
  // the COLUMN group in front of each, as the reader looks for it before taking a column.
  RecordingDxfFiler columnWriter;
  column.dxfOutLINKEDTABLEDATACOLUMN(&columnWriter);
  column.dxfOutFORMATTEDTABLEDATACOLUMN(&columnWriter);
  column.dxfOutTABLECOLUMN(&columnWriter);
  for (int i = 0; i < 3; ++i) {
    // The second column has a foreign group 300 ahead of its own marker. The reader has to step
    // over it without counting it as a column, so three are still found and the last one still has
    // its name.
    items.push_back(DxfItem::ofText(300, i == 1 ? L"NOTACOLUMN" : L"COLUMN"));
    if (i == 1)
      items.push_back(DxfItem::ofText(300, L"COLUMN"));
    items.insert(items.end(), columnWriter.items().begin(), columnWriter.items().end());
  }
  // No rows and no field ids follow, but both counts belong to the sequence, and the reader
  // expects them after the columns.
  items.push_back(DxfItem::ofInt(91, 0));
  items.push_back(DxfItem::ofInt(92, 0));
  auto* back = add(new QVDbLinkedTableData);
  RecordingDxfFiler reader(items);
  ASSERT_EQ(back->dxfInFields(&reader), QVDB::eOk);
  EXPECT_EQ(back->numColumns(), 3);
  EXPECT_EQ(back->numRows(), 0);
  EXPECT_EQ(implOf(back)->m_columns[2].m_name, QVDB::String(L"c"));
}

TEST_F(LinkedTableFiling, TheXmlFormOfAnEmptyTableHoldsEmptyLists) {
  QVDbLinkedTableData data;
  data.setSize(0, 0);
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(&data)->WriteXmlDump(filer);
  const Lines lines = qvtest::after(filer.lines(), filer.lines().empty() ? "" : filer.lines().front());
  std::string all;
  for (const std::string& line : filer.lines())
    all += line + "\n";
  for (const char* part : {"SubclassMarker=QvDbLinkedData", "Name=", "Description=",
                           "SubclassMarker=QvDbLinkedTableData", "ColumnsDataSize=0", "ColumnsData",
                           "RowsDataSize=0", "RowsData", "FieldsSize=0", "Fields"})
    EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;
  // With no records in the lists, neither a column entry nor a field id may appear, although the
  // list elements themselves are written.
  EXPECT_EQ(all.find("ColumnData "), std::string::npos);
  EXPECT_EQ(all.find("FieldId"), std::string::npos);
}

TEST_F(LinkedTableFiling, TheXmlFormListsRecordsAndFieldIds) {
  QVDbLinkedTableData* data = filled();
  qvtest::RecordingXmlFiler filer;
  QVDbObjectImpl::getImpl(data)->WriteXmlDump(filer);
  std::string all;
  for (const std::string& line : filer.lines())
    all += line + "\n";
  for (const char* part : {"ColumnsDataSize=2", "RowsDataSize=2", "FieldsSize=2", "FieldId="})
    EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;
}

// ======================================================== not implemented

TEST_F(LinkedData, EachOperationNotImplementedLogsOnceAndThrows) {
  QVDbLinkedTableData data;
  QVDbLinkedTableDataImpl* impl = implOf(&data);
  QVValue value;
  QVValue::DataType type = QVValue::kUnknown;
  QVValue::UnitType unit = QVValue::kUnitNone;
  QVDbDataLink* link = nullptr;
  QVDbField* field = nullptr;
  QVDbObjectIdArray ids;
  const QVCellRange range;
  const auto update = QVDB::kUpdateDirectionSourceToData;
  const auto option = QVDB::kUpdateOptionNone;
  // Overloads share a name, so several entries repeat it; the name is the text expected in both
  // the exception and the log. The calls capture the locals above by reference, so those have to
  // live until the loop is done.
  struct Case {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"clear", [&] { data.clear(); }},
      {"getColumnName", [&] { data.getColumnName(0); }},
      {"setColumnName", [&] { data.setColumnName(0, L"c"); }},
      {"appendColumn", [&] { data.appendColumn(1); }},
      {"insertColumn", [&] { data.insertColumn(0, 1); }},
      {"deleteColumn", [&] { data.deleteColumn(0, 1); }},
      {"canInsert", [&] { data.canInsert(0, true); }},
      {"appendRow", [&] { data.appendRow(1); }},
      {"insertRow", [&] { data.insertRow(0, 1); }},
      {"canDelete", [&] { data.canDelete(0, 1, true); }},
      {"deleteRow", [&] { data.deleteRow(0, 1); }},
      {"getToolTip", [&] { data.getToolTip(0, 0); }},
      {"setToolTip", [&] { data.setToolTip(0, 0, L"t"); }},
      {"getCustomData", [&] { data.getCustomData(0, 0); }},
      {"getCustomData", [&] { data.getCustomData(0, 0, L"k", &value); }},
      {"getDataLink", [&] { data.getDataLink(0, 0); }},
      {"getDataLink", [&] { data.getDataLink(0, 0, link, QVDB::kForRead); }},
      {"getDataLink", [&] { data.getDataLink(&range, ids); }},
      {"setDataLink", [&] { data.setDataLink(0, 0, QVDbObjectId(), false); }},
      {"setDataLink", [&] { data.setDataLink(range, QVDbObjectId(), false); }},
      {"getDataLinkRange", [&] { data.getDataLinkRange(0, 0); }},
      {"removeDataLink", [&] { data.removeDataLink(0, 0); }},
      {"removeDataLink", [&] { data.removeDataLink(); }},
      {"updateDataLink", [&] { data.updateDataLink(0, 0, update, option); }},
      {"updateDataLink", [&] { data.updateDataLink(update, option); }},
      {"moveContent", [&] { data.moveContent(0, 0, 0, 1); }},
      {"deleteContent", [&] { data.deleteContent(0, 0, 0); }},
      {"deleteContent", [&] { data.deleteContent(0, 0); }},
      {"deleteContent", [&] { data.deleteContent(range); }},
      {"getDataType", [&] { data.getDataType(0, 0, type, unit); }},
      {"getDataType", [&] { data.getDataType(0, 0, 0, type, unit); }},
      {"setDataType", [&] { data.setDataType(0, 0, 0, type, unit); }},
      {"setValue", [&] { data.setValue(0, 0, 0, value, QVValue::kParseOptionNone); }},
      {"getText", [&] { data.getText(0, 0); }},
      {"setText", [&] { data.setText(0, 0, L"t"); }},
      {"setText", [&] { data.setText(0, 0, 0, L"t"); }},
      {"hasFormula", [&] { data.hasFormula(0, 0, 0); }},
      {"getFormula", [&] { data.getFormula(0, 0, 0); }},
      {"setFormula", [&] { data.setFormula(0, 0, 0, L"=1"); }},
      {"setFieldId", [&] { data.setFieldId(0, 0, QVDbObjectId()); }},
      {"setFieldId", [&] { data.setFieldId(0, 0, 0, QVDbObjectId()); }},
      {"getField", [&] { data.getField(0, 0, 0, field, QVDB::kForRead); }},
      {"getBlockAttributeValue", [&] { data.getBlockAttributeValue(0, 0, QVDbObjectId()); }},
      {"evaluateFormula", [&] { data.evaluateFormula(); }},
      {"getCustomData", [&] { impl->getCustomData(0, 0); }},
      {"getCustomData", [&] { impl->getCustomData(0, 0, L"k", &value); }},
  };
  for (const Case& c : cases) {
    // Cleared before each call, so the single line expected below can only come from this case and
    // not from the one before.
    qvtest::clearLoggedLines();
    try {
      c.call();
      // Reached only when the call returned normally. An operation that gets implemented fails
      // here and has to leave the list.
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()), std::string("The method or operation '") + c.name + "' is not implemented.");
    }
    const Lines dev = qvtest::loggedLines("dev");
    ASSERT_EQ(dev.size(), 1u) << c.name;
    EXPECT_NE(dev[0].find(std::string("not implemented ") + c.name + ": "), std::string::npos) << dev[0];
    EXPECT_NE(dev[0].find("LinkedTableData"), std::string::npos) << dev[0];
  }
}

}  // namespace
