// Table styles: the row and cell-style answers of a new style, the setters'
// checks of their arguments, and the defaults a database gives.
#include <QV/Db/CellStyle.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbTableStyle.h>
#include <QV/Db/DbTextStyleTable.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/Visibility.h>

#include "Database/DatabaseImpl.h"
#include "Table/DbTableStyleImpl.h"
#include "support/TestObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each test here starts with the object classes registered and then builds its own style or
// database, so no style setting carries over from one test to the next.
class TableStyles : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::registerObjectClasses(); }
};

// The style stands alone on the stack, with no database behind it, so these answers come from its
// constructor and not from a drawing's defaults.
TEST_F(TableStyles, ANewStyleAnswersTheRowDefaults) {
  QVDbTableStyle style;
  EXPECT_EQ(style.alignment(QVDB::kDataRow), QVDB::kTopCenter);
  EXPECT_EQ(style.alignment(QVDB::kTitleRow), QVDB::kTopLeft);
  EXPECT_EQ(style.alignment(QVDB::kHeaderRow), QVDB::kTopLeft);
  EXPECT_EQ(style.textHeight(QVDB::kTitleRow), 0.25);
  EXPECT_EQ(style.textHeight(QVDB::kDataRow), 0.18);
  EXPECT_TRUE(style.backgroundColor(QVDB::kDataRow).isNone());
  EXPECT_EQ(style.flowDirection(), QVDB::kTtoB);
  EXPECT_EQ(style.horzCellMargin(), 0.06);
  EXPECT_EQ(style.vertCellMargin(), 0.06);
  // A row type that no row has.
  const auto none = static_cast<QVDB::RowType>(8);
  // A getter has no error status to return, so an unknown row gets fixed fallbacks: top left,
  // height zero, and false for "no background". That false does not mean that a colour is set.
  EXPECT_EQ(style.alignment(none), QVDB::kTopLeft);
  EXPECT_EQ(style.textHeight(none), 0.0);
  EXPECT_FALSE(style.isBackgroundColorNone(none));
}

TEST_F(TableStyles, CellStylesAnswerByName) {
  QVDbTableStyle style;
  // "Table" names the cell style of the whole table, which holds the same margin that
  // horzCellMargin() returns, 0.06 in a new style. An unknown margin kind or an unknown name gives
  // 0.0 instead, so zero can mean "not found".
  EXPECT_EQ(style.margin(QVDB::kCellMarginLeft, L"Table"), style.horzCellMargin());
  EXPECT_EQ(style.margin(static_cast<QVDB::CellMargin>(64), L"Table"), 0.0);
  EXPECT_EQ(style.margin(QVDB::kCellMarginLeft, L"NoSuchStyle"), 0.0);
  EXPECT_TRUE(style.textStyle(L"Table").isNull());
  // The cast gives the null pointer the wide-text type, which selects the overload that takes a
  // cell style name. A null name must be answered like "Table" for the height and like an empty
  // name for the alignment.
  EXPECT_EQ(style.textHeight(L"Table"), style.textHeight(static_cast<const wchar_t*>(nullptr)));
  EXPECT_EQ(style.alignment(static_cast<const wchar_t*>(nullptr)), style.alignment(L""));
  EXPECT_EQ(style.cellStyleId(QVDB::String(L"_TITLE")), 1);
}

TEST_F(TableStyles, SettersRefuseRowsAndValuesTheyDoNotKnow) {
  QVDbTableStyle style;
  // Passing false switches the background on without naming a colour, and the title row then
  // answers colour index 7.
  EXPECT_EQ(style.setBackgroundColorNone(false, QVDB::kTitleRow), QVDB::eOk);
  EXPECT_EQ(style.backgroundColor(QVDB::kTitleRow).colorIndex(), 7);
  EXPECT_FALSE(style.isBackgroundColorNone(QVDB::kTitleRow));
  QVCmColor red;
  red.setColorIndex(1);
  // The row argument of the setters is a mask, and 8 names no row.
  EXPECT_EQ(style.setBackgroundColor(red, 8), QVDB::eInvalidInput);

  // Top (1) and right (0x20) lines of the data and header rows.
  EXPECT_EQ(style.setGridVisibility(QVDB::kInvisible, 0x21, QVDB::kDataRow | QVDB::kHeaderRow), QVDB::eOk);
  // The mask 0x21 is 1 | 0x20, so one call must reach two lines in each of two rows. The getter
  // takes a single line and a single row, hence the four separate questions.
  for (QVDB::RowType row : {QVDB::kDataRow, QVDB::kHeaderRow}) {
    EXPECT_EQ(style.gridVisibility(static_cast<QVDB::GridLineType>(1), row), QVDB::kInvisible) << row;
    EXPECT_EQ(style.gridVisibility(static_cast<QVDB::GridLineType>(0x20), row), QVDB::kInvisible) << row;
  }
  // The title row was not in the row mask and must keep its visible top line.
  EXPECT_EQ(style.gridVisibility(static_cast<QVDB::GridLineType>(1), QVDB::kTitleRow), QVDB::kVisible);
  EXPECT_EQ(style.setGridVisibility(QVDB::kInvisible, 64, QVDB::kDataRow), QVDB::eInvalidInput);

  EXPECT_EQ(style.setFlowDirection(QVDB::kBtoT), QVDB::eOk);
  EXPECT_EQ(style.flowDirection(), QVDB::kBtoT);
  // Only the enumerated directions are accepted. The cast builds a value outside them, which must
  // come back as an error status and not be stored.
  EXPECT_EQ(style.setFlowDirection(static_cast<QVDB::FlowDirection>(2)), QVDB::eInvalidInput);

  // The limit is inclusive: 255 characters pass and 256 are refused.
  EXPECT_EQ(style.setDescription(QVDB::String(std::wstring(255, L'd').c_str())), QVDB::eOk);
  EXPECT_EQ(style.setDescription(QVDB::String(std::wstring(256, L'd').c_str())), QVDB::eInvalidInput);
}

TEST_F(TableStyles, ATextStyleOfAFixedSizeSetsTheRowHeight) {
  QVDbDatabase db(true, false);
  QVDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db.getTextStyleTable(styles, QVDB::kForWrite), QVDB::eOk);
  // A text style with a size of its own wins over the row: size 2.5 gives height 2.5. Size 0.0
  // leaves the height free, so the row's own 0.18 is the answer.
  const struct {
    double size;
    double height;
  } cases[] = {{2.5, 2.5}, {0.0, 0.18}};
  for (const auto& c : cases) {
    auto* record = new QVDbTextStyleTableRecord;
    // Both records go into the same text style table, so each pass needs a different name.
    record->setName(QVDB::String(c.size == 0.0 ? L"Free" : L"Fixed"));
    record->setTextSize(c.size);
    QVDbObjectId id;
    ASSERT_EQ(styles->add(id, record), QVDB::eOk);
    auto* style = db.tablestyle().openObject<QVDbTableStyle>(QVDB::kForWrite);
    ASSERT_NE(style, nullptr);
    // The row setters are not implemented: the data row is set directly.
    QVDbTableStyleImpl* data = QVDbTableStyleImpl::getImpl(style);
    // The lookup takes two steps: the name gives the cell style's id, and the id gives the index
    // into m_tableRows. Id and index are different numbers and must not be swapped.
    const int row = data->findStyleById(style->cellStyleId(QVDB::String(L"_DATA")));
    // The index is signed so that it can report a missing row. It has to be checked before the
    // casts below, where -1 would become a huge unsigned index.
    ASSERT_GE(row, 0);
    // The row height is written again in each pass, so that only the text style's size can make
    // the two results differ.
    data->m_tableRows[static_cast<unsigned>(row)].m_contentFormat.m_textHeight = 0.18;
    data->m_tableRows[static_cast<unsigned>(row)].m_contentFormat.m_textStyleId = id;
    // The height is worked out when asked for: the getter follows the row's text style id to the
    // record and reads its size there.
    EXPECT_EQ(style->textHeight(QVDB::kDataRow), c.height) << c.size;
  }
}

TEST_F(TableStyles, AMetricDatabaseGivesMetricRows) {
  // The first argument is false here, unlike in the other tests, because this test calls
  // initialize() itself once the measurement is set.
  QVDbDatabase db(false, false);
  // The header variable is set before initialize(), so the header and the argument agree on metric
  // while the defaults are being made.
  QVDbDatabaseImpl::getImpl(&db)->header().m_MEASUREMENT = QVDB::kMetric;
  db.initialize(QVDB::kMetric);
  auto* style = db.tablestyle().openObject<QVDbTableStyle>();
  ASSERT_NE(style, nullptr);
  // Metric rows differ from those of a bare style in more than scale: title and header are centred
  // in the middle where a new style answers top left, and the title height is 6.0 in place of
  // 0.25.
  const struct {
    QVDB::RowType row;
    double height;
    QVDB::CellAlignment alignment;
  } cases[] = {{QVDB::kDataRow, 4.5, QVDB::kTopCenter},
               {QVDB::kTitleRow, 6.0, QVDB::kMiddleCenter},
               {QVDB::kHeaderRow, 4.5, QVDB::kMiddleCenter}};
  for (const auto& c : cases) {
    EXPECT_EQ(style->textHeight(c.row), c.height) << c.row;
    EXPECT_EQ(style->alignment(c.row), c.alignment) << c.row;
  }
  // The rows of a database's style refer to its Standard text style, while a style without a
  // database has a null text style id.
  EXPECT_EQ(style->textStyle(QVDB::kDataRow), db.getTextStyleStandardId());
  // The metric margin has to be present in the row's own cell style as well as in the table's,
  // since each is looked up by its own name.
  EXPECT_EQ(style->margin(QVDB::kCellMarginTop, L"_DATA"), 1.5);
  EXPECT_EQ(style->margin(QVDB::kCellMarginTop, L"Table"), 1.5);
}

TEST_F(TableStyles, CellStylesAreFoundByIdAndNameInTheRowsOnly) {
  QVDbTableStyle style;
  const QVDbTableStyleImpl* data = QVDbTableStyleImpl::getImpl(&style);
  // Ids run from 1 for the title through 2 for the header to 3 for the data row. An id beyond them
  // gives an empty name.
  EXPECT_EQ(data->cellStyleName(2), QVDB::String(L"_HEADER"));
  EXPECT_EQ(data->cellStyleName(3), QVDB::String(L"_DATA"));
  EXPECT_TRUE(data->cellStyleName(4).isEmpty()) << "the table's own cell style is no row";
  // Zero is the answer for a name that is no row's. "Table" can be used to ask for margins and
  // heights, yet it has no id here.
  EXPECT_EQ(style.cellStyleId(QVDB::String(L"Table")), 0);
  EXPECT_EQ(data->rowIndex(QVDB::kTitleRow), 1);
  // The value 3 has two bits set and so is no single row type; the index is then -1, which callers
  // must test before using it.
  EXPECT_EQ(data->rowIndex(static_cast<QVDB::RowType>(3)), -1);
  // Grid lines and rows outside the enumerations answer the defaults.
  EXPECT_EQ(style.gridLineWeight(static_cast<QVDB::GridLineType>(3), QVDB::kDataRow), QVDB::kLnWtByLwDefault);
  // The fallback for an unknown line or row is kLnWtByLwDefault, whereas a known line of a new
  // style answers kLnWtByBlock. The two values tell "not found" from "not changed".
  EXPECT_EQ(style.gridLineWeight(QVDB::kHorzTop, static_cast<QVDB::RowType>(8)), QVDB::kLnWtByLwDefault);
  EXPECT_EQ(style.gridVisibility(QVDB::kHorzTop, L"NoSuchStyle"), QVDB::kVisible);
  EXPECT_EQ(style.gridLineStyle(QVDB::kHorzTop, L"NoSuchStyle"), QVDB::kGridLineStyleSingle);
  EXPECT_TRUE(style.gridLinetype(QVDB::kHorzTop, L"NoSuchStyle").isNull());
  EXPECT_TRUE(style.color(L"NoSuchStyle").isNone());
}

TEST_F(TableStyles, RefusedSettersChangeNothing) {
  QVDbTableStyle style;
  QVCmColor red;
  red.setColorIndex(1);
  // The colour is kept as a copy taken before the refused call, so the comparison does not depend
  // on the style's later state.
  const QVCmColor before = style.backgroundColor(QVDB::kDataRow);
  EXPECT_EQ(style.setBackgroundColor(red, 8), QVDB::eInvalidInput);
  EXPECT_EQ(style.backgroundColor(QVDB::kDataRow), before);
  // Each mask is checked by itself: first a bad line mask with a good row, then a good line with a
  // bad row. Both must be refused before anything is stored.
  EXPECT_EQ(style.setGridLineWeight(QVDB::kLnWt050, 64, QVDB::kDataRow), QVDB::eInvalidInput);
  EXPECT_EQ(style.setGridLineWeight(QVDB::kLnWt050, 1, 8), QVDB::eInvalidInput);
  EXPECT_EQ(style.gridLineWeight(QVDB::kHorzTop, QVDB::kDataRow), QVDB::kLnWtByBlock);
  // The mask 0x21 includes 0x20, the right line, so kVertRight of the title row changes. The data
  // row was not named and keeps its weight.
  EXPECT_EQ(style.setGridLineWeight(QVDB::kLnWt050, 0x21, QVDB::kTitleRow), QVDB::eOk);
  EXPECT_EQ(style.gridLineWeight(QVDB::kVertRight, QVDB::kTitleRow), QVDB::kLnWt050);
  EXPECT_EQ(style.gridLineWeight(QVDB::kVertRight, QVDB::kDataRow), QVDB::kLnWtByBlock);
}

TEST_F(TableStyles, MarginsGoToTheTableAndEveryRow) {
  QVDbTableStyle style;
  // The two margins get different values, so a mix-up of horizontal and vertical would show in the
  // loop below.
  EXPECT_EQ(style.setHorzCellMargin(0.5), QVDB::eOk);
  EXPECT_EQ(style.setVertCellMargin(0.25), QVDB::eOk);
  EXPECT_EQ(style.horzCellMargin(), 0.5);
  EXPECT_EQ(style.vertCellMargin(), 0.25);
  // Each cell style holds margins of its own, so the setters have to write to the table's and to
  // the three rows'. Horizontal goes to left and right, vertical to top and bottom.
  for (const wchar_t* name : {L"Table", L"_TITLE", L"_HEADER", L"_DATA"}) {
    EXPECT_EQ(style.margin(QVDB::kCellMarginLeft, name), 0.5) << QVDB::String(name).c_str();
    EXPECT_EQ(style.margin(QVDB::kCellMarginRight, name), 0.5) << QVDB::String(name).c_str();
    EXPECT_EQ(style.margin(QVDB::kCellMarginTop, name), 0.25) << QVDB::String(name).c_str();
    EXPECT_EQ(style.margin(QVDB::kCellMarginBottom, name), 0.25) << QVDB::String(name).c_str();
    // The spacing is a separate margin that neither setter touches, so it stays at the initial
    // 0.06.
    EXPECT_EQ(style.margin(QVDB::kCellMarginHorzSpacing, name), 0.06) << QVDB::String(name).c_str();
  }
}

TEST_F(TableStyles, TheNameIsTheKeyOfTheOwningDictionary) {
  QVDbDatabase db(true, false);
  QVDbTableStyle loose;
  // A style stores no name that it could return by itself: getName() has to go through the owner,
  // and without one it throws.
  EXPECT_EQ(qvtest::thrownText([&] {
              wchar_t* name = nullptr;
              loose.getName(name);
            }),
            "QVDbTableStyle::getName: eOwnerNotSet");
  auto* style = new QVDbTableStyle;
  // An empty key is refused by an exception, and the style is still usable afterwards: the same
  // object is posted under a proper name next.
  EXPECT_EQ(qvtest::thrownText([&] {
              QVDbObjectId id;
              style->postTableStyleToDb(&db, L"", id);
            }),
            "QVDbTableStyle::postTableStyleToDb: eInvalidInput");
  QVDbObjectId id;
  // Posting does three things that the checks below take one by one: it gives the style an object
  // id, enters it under the key, and makes the dictionary its owner.
  ASSERT_EQ(style->postTableStyleToDb(&db, L"Schedule", id), QVDB::eOk);
  EXPECT_EQ(id, style->objectId());
  auto* styles = db.getTableStyleDictionaryId(false).openObject<QVDbDictionary>();
  ASSERT_NE(styles, nullptr);
  QVDbObjectId found;
  ASSERT_EQ(styles->getAt(L"Schedule", found), QVDB::eOk);
  EXPECT_EQ(found, id);
  EXPECT_EQ(style->ownerId(), styles->objectId());
  // The dictionary gives no name as wide text yet: its answer passes on.
  EXPECT_EQ(qvtest::thrownText([&] {
              wchar_t* name = nullptr;
              style->getName(name);
            }),
            qvtest::notImplementedText("nameAt"));
  // An owner that is no dictionary.
  auto* other = new QVDbTableStyle;
  QVDbObjectId otherId;
  ASSERT_EQ(db.addAcDbObject(otherId, other), QVDB::eOk);
  // addAcDbObject() gives the style an id without entering it in a dictionary. The owner is then
  // set by hand to a text style record, which opens as an object but has no keys to search.
  other->setOwnerId(db.getTextStyleStandardId());
  EXPECT_EQ(qvtest::thrownText([&] {
              wchar_t* text = nullptr;
              other->getName(text);
            }),
            "QVDbTableStyle::getName: eInvalidOwnerObject");
}

TEST_F(TableStyles, OperationsNotImplementedSaySo) {
  QVDbTableStyle style;
  QVDbTableStyleImpl* data = QVDbTableStyleImpl::getImpl(&style);
  QVCmColor color;
  QVValue::DataType type;
  QVValue::UnitType unit;
  QVDbObjectId id;
  QVDB::String text;
  QVDbTableTemplate* tableTemplate = nullptr;
  const auto option = static_cast<QVDB::MergeCellStyleOption>(0);
  // The grid property has no fields the style would read: any storage does.
  alignas(16) unsigned char storage[64] = {};
  auto& property = *reinterpret_cast<QVGridProperty*>(storage);
  // Each entry pairs a call with the method name expected in its message. Overloads such as the
  // two of getTemplate share one name, so the text does not tell them apart.
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"getName", [&] { style.getName(text); }},
      {"setName", [&] { style.setName(L"x"); }},
      {"bitFlags", [&] { style.bitFlags(); }},
      {"setTextStyle", [&] { style.setTextStyle(id, 1); }},
      {"setColor", [&] { style.setColor(color, L"_DATA"); }},
      {"getDataType", [&] { style.getDataType(type, unit); }},
      {"format", [&] { style.format(QVDB::kDataRow); }},
      {"setGridColor", [&] { style.setGridColor(color, 1, 1); }},
      {"createCellStyle", [&] { style.createCellStyle(); }},
      {"numCellStyles", [&] { style.numCellStyles(); }},
      {"setMargin", [&] { style.setMargin(QVDB::kCellMarginTop, 1.0, L"_DATA"); }},
      {"getGridProperty", [&] { style.getGridProperty(property, QVDB::kHorzTop, L"_DATA"); }},
      {"setGridProperty", [&] { style.setGridProperty(property, QVDB::kHorzTop, L"_DATA"); }},
      {"getTemplate", [&] { style.getTemplate(); }},
      {"getTemplate", [&] { style.getTemplate(tableTemplate, QVDB::kForRead); }},
      {"setTemplate", [&] { style.setTemplate(id, option); }},
      {"setTemplate", [&] { style.setTemplate(tableTemplate, option, id); }},
      {"removeTemplate", [&] { style.removeTemplate(); }},
      {"dxfInFields", [&] { style.dxfInFields(nullptr); }},
      {"getNewCellStyleID", [&] { data->getNewCellStyleID(); }},
      {"getGridLine", [&] { data->getGridLine(QVDB::kHorzTop, L"_DATA"); }},
      {"isModifiedForRecompute", [&] { QVDbTableStyleImpl::isModifiedForRecompute(&style); }},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name)) << c.name;
}

TEST_F(TableStyles, DatabaseDefaultsNeedADatabase) {
  QVDbTableStyle style;
  // The missing database is reported by an exception and not by an error status; only the
  // exception's type is checked.
  EXPECT_THROW(style.setDatabaseDefaults(nullptr), std::logic_error);
}

}  // namespace
