// The table entity's interface: what it answers from its grid, its content
// and its break data, and the operations that are not implemented.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/DbTableStyle.h>

#include "Table/DbTableImpl.h"
#include "support/DatabaseObjects.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Fixture for the tests below. GoogleTest builds a new fixture object for each TEST_F, so content,
// break data or row counts set in one test are gone in the next. The tests work in two steps: they
// write state through impl() and then read it back through the public methods of table.
class TableEntity : public qvtest::DatabaseObjects {
 protected:
  // Gives the implementation object behind table. The tests fill m_content, m_breakData, m_numRows
  // and m_rowHeights directly through it, because public setters such as setNumRows and
  // setRowHeight refuse and leave no public route to that state.
  QVDbTableImpl* impl() { return QVDbTableImpl::getImpl(&table); }

  // Built with the default constructor, which has to succeed for any test here to run; the
  // constructor taking a source and a copy option is one of the refused operations. As a member it
  // is created after the DatabaseObjects base and destroyed before it.
  QVDbTable table;
};

// Calls each listed operation once and compares the text of what it throws with the
// not-implemented text for its name. When an operation gets a real implementation, its row must
// leave the list, or the comparison fails.
TEST_F(TableEntity, EveryOperationNotImplementedSaysSoUnderItsName) {
  // These locals exist only to give the calls arguments of the right type, including ones that
  // need a named variable to bind to. The lambdas capture them by reference, so they are declared
  // ahead of the array and live until the loop has finished. Their values are not checked
  // afterwards.
  QVDbObjectId id;
  QVGeVector3d vector;
  QVGePoint3d point;
  QVCmColor color;
  QVValue::DataType dataType = QVValue::kUnknown;
  QVValue::UnitType unitType = QVValue::kUnitNone;
  QVGeIntArray ints;
  QVGePoint3dArray points;
  QVDB::String text;
  wchar_t* wide = nullptr;
  // One int and one double are enough for calls that want several such variables, since a refused
  // call has no results to keep apart.
  int number = 0;
  double real = 0.0;
  // The path class is not complete here; the refusal touches no path.
  alignas(QVDbFullSubentPathArray) unsigned char pathStorage[sizeof(QVDbFullSubentPathArray)] = {};
  auto& paths = *reinterpret_cast<QVDbFullSubentPathArray*>(pathStorage);
  QVValue value;
  QVGridProperty property;
  QVCellRange range;
  QVDbDataLink* link = nullptr;
  QVDbObjectIdArray ids;
  QVDbTableTemplate* tableTemplate = nullptr;
  // A null with a declared type, so that the five-argument copyFrom is chosen by pointer type. The
  // row after it passes &table to reach the form that copies from a table.
  const QVDbLinkedTableData* linked = nullptr;
  // Each row pairs the name expected in the refusal with a call that provokes it. Every lambda has
  // its own type, and std::function<void()> lets them share one array and drops whatever the call
  // returns. Overloads appear as separate rows with the same name, because the text carries the
  // bare method name without its parameters: setDataType, for instance, is listed once for each
  // argument list.
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"QVDbTable", [&] { QVDbTable made(nullptr, QVDB::kTableCopyNone); }},
      {"erased", [&] { table.erased(nullptr, true); }},
      {"objectClosed", [&] { table.objectClosed(id); }},
      {"setNormal", [&] { table.setNormal(vector); }},
      {"setPosition", [&] { table.setPosition(point); }},
      {"setRotation", [&] { table.setRotation(1.0); }},
      {"setTableStyle", [&] { table.setTableStyle(id); }},
      {"setDirection", [&] { table.setDirection(vector); }},
      {"setNumRows", [&] { table.setNumRows(0); }},
      {"setNumColumns", [&] { table.setNumColumns(0); }},
      {"width", [&] { table.width(); }},
      {"setWidth", [&] { table.setWidth(0.0); }},
      {"setColumnWidth", [&] { table.setColumnWidth(0, 0.0); }},
      {"setColumnWidth", [&] { table.setColumnWidth(0.0); }},
      {"setHeight", [&] { table.setHeight(0.0); }},
      {"setRowHeight", [&] { table.setRowHeight(0, 0.0); }},
      {"setRowHeight", [&] { table.setRowHeight(0.0); }},
      {"minimumColumnWidth", [&] { table.minimumColumnWidth(0); }},
      {"minimumRowHeight", [&] { table.minimumRowHeight(0); }},
      {"minimumTableWidth", [&] { table.minimumTableWidth(); }},
      {"minimumTableHeight", [&] { table.minimumTableHeight(); }},
      {"horzCellMargin", [&] { table.horzCellMargin(); }},
      {"vertCellMargin", [&] { table.vertCellMargin(); }},
      {"setAlignment", [&] { table.setAlignment(QVDB::kTopLeft, 0); }},
      {"setBackgroundColorNone", [&] { table.setBackgroundColorNone(false, 0); }},
      {"setBackgroundColor", [&] { table.setBackgroundColor(color, 0); }},
      {"setContentColor", [&] { table.setContentColor(color, 0); }},
      {"getDataType", [&] { table.getDataType(dataType, unitType, QVDB::kDataRow); }},
      {"setDataType", [&] { table.setDataType(dataType, unitType); }},
      {"setDataType", [&] { table.setDataType(dataType, unitType, 0); }},
      {"textStyle", [&] { table.textStyle(QVDB::kDataRow); }},
      {"setTextStyle", [&] { table.setTextStyle(id, 0); }},
      {"setTextHeight", [&] { table.setTextHeight(0.0, 0); }},
      {"setGridLineWeight", [&] { table.setGridLineWeight(QVDB::kLnWt050, 0, 0); }},
      {"setGridColor", [&] { table.setGridColor(color, 0, 0); }},
      {"setGridVisibility", [&] { table.setGridVisibility(QVDB::kVisible, 0, 0); }},
      {"tableStyleOverrides", [&] { table.tableStyleOverrides(ints); }},
      {"clearTableStyleOverrides", [&] { table.clearTableStyleOverrides(0); }},
      {"setCellType", [&] { table.setCellType(0, 0, QVDB::kTextCell); }},
      {"getCellExtents", [&] { table.getCellExtents(0, 0, false, points); }},
      {"attachmentPoint", [&] { table.attachmentPoint(0, 0); }},
      {"isBackgroundColorNone", [&] { table.isBackgroundColorNone(0, 0); }},
      {"backgroundColor", [&] { table.backgroundColor(0, 0); }},
      {"setBackgroundColor", [&] { table.setBackgroundColor(0, 0, color); }},
      {"cellStyleOverrides", [&] { table.cellStyleOverrides(0, 0, ints); }},
      {"deleteCellContent", [&] { table.deleteCellContent(0, 0); }},
      {"textStringConst", [&] { table.textStringConst(0, 0); }},
      {"textString", [&] { table.textString(0, 0); }},
      {"setTextString", [&] { table.setTextString(0, 0, L"x"); }},
      {"fieldId", [&] { table.fieldId(0, 0); }},
      {"setFieldId", [&] { table.setFieldId(0, 0, id, QVDB::kCellOptionNone); }},
      {"setTextRotation", [&] { table.setTextRotation(0, 0, QVDB::kDegrees000); }},
      {"isAutoScale", [&] { table.isAutoScale(0, 0); }},
      {"setAutoScale", [&] { table.setAutoScale(0, 0, false); }},
      {"getBlockAttributeValue", [&] { table.getBlockAttributeValue(0, 0, id, wide); }},
      {"setBlockAttributeValue", [&] { table.setBlockAttributeValue(0, 0, 0, id, L"x"); }},
      {"insertColumns", [&] { table.insertColumns(0, 0.0, 0); }},
      {"deleteColumns", [&] { table.deleteColumns(0, 0); }},
      {"insertRows", [&] { table.insertRows(0, 0.0, 0); }},
      {"deleteRows", [&] { table.deleteRows(0, 0); }},
      {"unmergeCells", [&] { table.unmergeCells(0, 0, 0, 0); }},
      {"generateLayout", [&] { table.generateLayout(); }},
      {"recomputeTableBlock", [&] { table.recomputeTableBlock(false); }},
      {"hitTest", [&] { table.hitTest(point, vector, 0.0, 0.0, number, number); }},
      {"select", [&] { table.select(point, vector, vector, 0.0, 0.0, false, false, number, number, nullptr); }},
      {"selectSubRegion", [&] {
        // The same number fills all four int positions near the end of the call; this works
        // because the call is expected to throw and nothing reads number later.
        table.selectSubRegion(point, point, vector, vector, 0.0, 0.0, QVDB::kWindow, false, false, number,
                              number, number, number, nullptr);
      }},
      {"reselectSubRegion", [&] { table.reselectSubRegion(paths); }},
      {"getSubSelection", [&] { table.getSubSelection(number, number, number, number); }},
      {"setSubSelection", [&] { table.setSubSelection(0, 0, 0, 0); }},
      {"clearSubSelection", [&] { table.clearSubSelection(); }},
      {"setRegen", [&] { table.setRegen(); }},
      {"suppressInvisibleGrid", [&] { table.suppressInvisibleGrid(false); }},
      {"getCellExtents", [&] { table.getCellExtents(0, 0, real, real, false); }},
      {"setSize", [&] { table.setSize(0, 0); }},
      {"isRegenerateTableSuppressed", [&] { table.isRegenerateTableSuppressed(); }},
      {"suppressRegenerateTable", [&] { table.suppressRegenerateTable(false); }},
      {"rotation", [&] { table.rotation(); }},
      {"getIndicatorSize", [&] { table.getIndicatorSize(real, real); }},
      {"cellRange", [&] { table.cellRange(); }},
      {"clearCellOverrides", [&] { table.clearCellOverrides(0, 0); }},
      {"getDataType", [&] { table.getDataType(0, 0, dataType, unitType); }},
      {"setDataType", [&] { table.setDataType(0, 0, dataType, unitType); }},
      {"value", [&] { table.value(0, 0); }},
      {"resetValue", [&] { table.resetValue(0, 0); }},
      {"format", [&] { table.format(0, 0); }},
      {"setFormat", [&] { table.setFormat(0, 0, L"x"); }},
      {"gridLineStyle", [&] { table.gridLineStyle(0, 0, QVDB::kHorzTop); }},
      {"setGridLineStyle", [&] { table.setGridLineStyle(0, 0, QVDB::kHorzTop, QVDB::kGridLineStyleSingle); }},
      {"gridLineWeight", [&] { table.gridLineWeight(0, 0, QVDB::kHorzTop); }},
      {"setGridLineWeight", [&] { table.setGridLineWeight(0, 0, QVDB::kHorzTop, QVDB::kLnWt050); }},
      {"gridLinetype", [&] { table.gridLinetype(0, 0, QVDB::kHorzTop); }},
      {"setGridLinetype", [&] { table.setGridLinetype(0, 0, QVDB::kHorzTop, id); }},
      {"gridColor", [&] { table.gridColor(0, 0, QVDB::kHorzTop); }},
      {"setGridColor", [&] { table.setGridColor(0, 0, QVDB::kHorzTop, color); }},
      {"setGridVisibility", [&] { table.setGridVisibility(0, 0, QVDB::kHorzTop, QVDB::kVisible); }},
      {"gridDoubleLineSpacing", [&] { table.gridDoubleLineSpacing(0, 0, QVDB::kHorzTop); }},
      {"setGridDoubleLineSpacing", [&] { table.setGridDoubleLineSpacing(0, 0, QVDB::kHorzTop, 0.0); }},
      {"getGridProperty", [&] { table.getGridProperty(0, 0, QVDB::kHorzTop, property); }},
      {"setGridProperty", [&] { table.setGridProperty(0, 0, QVDB::kHorzTop, property); }},
      {"setGridProperty", [&] { table.setGridProperty(range, QVDB::kHorzTop, property); }},
      {"getOverride", [&] { table.getOverride(0, 0, 0); }},
      {"getOverride", [&] { table.getOverride(0, 0, QVDB::kHorzTop); }},
      {"setOverride", [&] { table.setOverride(0, 0, 0, QVDB::kCellPropInvalid); }},
      {"setOverride", [&] { table.setOverride(0, 0, QVDB::kHorzTop, QVDB::kGridPropInvalid); }},
      {"removeAllOverrides", [&] { table.removeAllOverrides(0, 0); }},
      {"canInsert", [&] { table.canInsert(0, false); }},
      {"insertRowsAndInherit", [&] { table.insertRowsAndInherit(0, 0, 0); }},
      {"insertColumnsAndInherit", [&] { table.insertColumnsAndInherit(0, 0, 0); }},
      {"canDelete", [&] { table.canDelete(0, 0, false); }},
      {"isEmpty", [&] { table.isEmpty(0, 0); }},
      {"getMergeRange", [&] { table.getMergeRange(0, 0); }},
      {"isMergeAllEnabled", [&] { table.isMergeAllEnabled(0, 0); }},
      {"enableMergeAll", [&] { table.enableMergeAll(0, 0, false); }},
      {"setCellState", [&] { table.setCellState(0, 0, QVDB::kCellStateNone); }},
      {"createContent", [&] { table.createContent(0, 0, 0); }},
      {"moveContent", [&] { table.moveContent(0, 0, 0, 0); }},
      {"deleteContent", [&] { table.deleteContent(0, 0); }},
      {"deleteContent", [&] { table.deleteContent(0, 0, 0); }},
      {"deleteContent", [&] { table.deleteContent(range); }},
      {"contentType", [&] { table.contentType(0, 0); }},
      {"value", [&] { table.value(0, 0, 0); }},
      {"setValue", [&] { table.setValue(0, 0, 0, value); }},
      {"setValue", [&] { table.setValue(0, 0, 0, value, QVValue::kParseOptionNone); }},
      {"dataFormat", [&] { table.dataFormat(0, 0); }},
      {"dataFormat", [&] { table.dataFormat(0, 0, 0); }},
      {"setDataFormat", [&] { table.setDataFormat(0, 0, L"x"); }},
      {"setDataFormat", [&] { table.setDataFormat(0, 0, 0, L"x"); }},
      {"textString", [&] { table.textString(0, 0, 0, QVValue::kFormatDefault, text); }},
      {"setTextString", [&] { table.setTextString(0, 0, 0, L"x"); }},
      {"getFormula", [&] { table.getFormula(0, 0, 0); }},
      {"setFormula", [&] { table.setFormula(0, 0, 0, L"x"); }},
      {"fieldId", [&] { table.fieldId(0, 0, 0); }},
      {"setBlockTableRecordId", [&] { table.setBlockTableRecordId(0, 0, 0, id, false); }},
      {"getBlockAttributeValue", [&] { table.getBlockAttributeValue(0, 0, 0, id, wide); }},
      {"getCustomData", [&] { table.getCustomData(0, 0); }},
      {"setCustomData", [&] { table.setCustomData(0, 0, 0); }},
      {"getCustomData", [&] { table.getCustomData(0, 0, L"x", &value); }},
      {"setCustomData", [&] { table.setCustomData(0, 0, L"x", &value); }},
      {"setMargin", [&] { table.setMargin(0, 0, QVDB::kCellMarginTop, 0.0); }},
      {"attachmentPoint", [&] { table.attachmentPoint(0, 0, 0); }},
      {"setContentColor", [&] { table.setContentColor(0, 0, 0, color); }},
      {"getDataType", [&] { table.getDataType(0, 0, 0, dataType, unitType); }},
      {"setDataType", [&] { table.setDataType(0, 0, 0, dataType, unitType); }},
      {"setTextStyle", [&] { table.setTextStyle(0, 0, 0, id); }},
      {"setTextHeight", [&] { table.setTextHeight(0, 0, 0, 0.0); }},
      {"setRotation", [&] { table.setRotation(0, 0, 0, 0.0); }},
      {"isAutoScale", [&] { table.isAutoScale(0, 0, 0); }},
      {"setAutoScale", [&] { table.setAutoScale(0, 0, 0, false); }},
      {"setScale", [&] { table.setScale(0, 0, 0, 0.0); }},
      {"setContentLayout", [&] { table.setContentLayout(0, 0, QVDB::kCellContentLayoutFlow); }},
      {"getColumnName", [&] { table.getColumnName(0); }},
      {"setColumnName", [&] { table.setColumnName(0, L"x"); }},
      {"getToolTip", [&] { table.getToolTip(0, 0); }},
      {"setToolTip", [&] { table.setToolTip(0, 0, L"x"); }},
      {"isLinked", [&] { table.isLinked(0, 0); }},
      {"getDataLink", [&] { table.getDataLink(0, 0); }},
      {"getDataLink", [&] { table.getDataLink(0, 0, link, QVDB::kForRead); }},
      {"getDataLink", [&] { table.getDataLink(&range, ids); }},
      {"setDataLink", [&] { table.setDataLink(0, 0, id, false); }},
      {"setDataLink", [&] { table.setDataLink(range, id, false); }},
      {"getDataLinkRange", [&] { table.getDataLinkRange(0, 0); }},
      {"removeDataLink", [&] { table.removeDataLink(0, 0); }},
      {"removeDataLink", [&] { table.removeDataLink(); }},
      {"updateDataLink", [&] {
        // The form for a single cell, which takes a row and column first. The next row calls the
        // form without them, and both must refuse under the one name.
        table.updateDataLink(0, 0, QVDB::kUpdateDirectionSourceToData, QVDB::kUpdateOptionNone);
      }},
      {"updateDataLink", [&] { table.updateDataLink(QVDB::kUpdateDirectionSourceToData, QVDB::kUpdateOptionNone); }},
      {"enableBreak", [&] { table.enableBreak(false); }},
      {"setBreakOption", [&] { table.setBreakOption(QVDB::kTableBreakNone); }},
      {"setBreakFlowDirection", [&] { table.setBreakFlowDirection(QVDB::kTableBreakFlowRight); }},
      {"setBreakSpacing", [&] { table.setBreakSpacing(0.0); }},
      {"setBreakHeight", [&] { table.setBreakHeight(0, 0.0); }},
      {"setBreakOffset", [&] { table.setBreakOffset(0, vector); }},
      {"getSubSelection", [&] { table.getSubSelection(); }},
      {"setSubSelection", [&] { table.setSubSelection(range); }},
      {"copyFrom", [&] { table.copyFrom(static_cast<const QVDbLinkedTableData*>(nullptr), QVDB::kTableCopyNone); }},
      {"copyFrom", [&] { table.copyFrom(linked, QVDB::kTableCopyNone, range, range, nullptr); }},
      {"copyFrom", [&] { table.copyFrom(&table, QVDB::kTableCopyNone, range, range, nullptr); }},
      {"fill", [&] { table.fill(range, range, QVDB::kTableFillNone); }},
      {"createTemplate", [&] { table.createTemplate(tableTemplate, QVDB::kTableCopyNone); }},
  };
  // EXPECT_EQ rather than ASSERT_EQ lets the loop carry on after a mismatch, so one run reports
  // all the operations that differ. The name is streamed into the message because the failing line
  // number is the same for every row.
  for (const auto& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.name)) << c.name;
}

// A refusal has to come before any write. A setter that stored its argument and then threw would
// pass the test above but fail here.
TEST_F(TableEntity, ARefusedOperationChangesNothing) {
  // The starting values differ from the arguments used below, 2 rows against 3 and heights of 0.5
  // against 1.5, so a stray write would be visible.
  impl()->m_numRows = 2;
  impl()->m_rowHeights.resize(2, 0.5);
  EXPECT_EQ(qvtest::thrownText([&] { table.setNumRows(3); }), qvtest::notImplementedText("setNumRows"));
  EXPECT_EQ(qvtest::thrownText([&] { table.setRowHeight(1.5); }), qvtest::notImplementedText("setRowHeight"));
  // Read through the public method, while the height below is read from the stored array; index 1
  // is the last of the two entries.
  EXPECT_EQ(table.numRows(), 2);
  EXPECT_DOUBLE_EQ(impl()->m_rowHeights[1], 0.5);
}

// With breaking enabled, the grid can hold fewer rows than the content. The test pins down which
// answers follow the grid and which follow the content, using a ten-row content whose grid has
// only five rows.
TEST_F(TableEntity, CountsComeFromTheGridAndTheHeightFromEveryContentRow) {
  QVDbTableContent& content = impl()->m_content;
  ASSERT_EQ(content.setSize(10, 2), QVDB::eOk);
  // Row r gets height 1.0 + r, giving 1 to 10. All heights differ, so a wrong row or a partial sum
  // cannot produce the expected numbers by chance.
  for (int r = 0; r < 10; ++r)
    content.setRowHeight(r, 1.0 + r);
  // The break option and the row range must be in place before setFromContent runs, since the
  // grid's row count is taken from them together with the content.
  impl()->m_breakData.m_option = QVDB::kTableBreakEnableBreaking;
  QVBreakRowRange first;
  // The end row is inclusive: rows 0 to 4 make the five rows expected from numRows(). The start
  // row is left at its default.
  first.m_endRow = 4;
  impl()->m_breakData.m_rowRanges.push_back(first);
  // Builds the grid from the content. Until this has succeeded the counts below would not describe
  // the content, hence an ASSERT.
  ASSERT_EQ(impl()->setFromContent(true), QVDB::eOk);
  // Five and not ten: the count is that of the grid, which here covers just the first row range.
  EXPECT_EQ(table.numRows(), 5);
  EXPECT_EQ(table.numColumns(), 2);
  // The sum over all ten content rows, 1 + 2 + ... + 10 = 55. Adding up only the five grid rows
  // would give 15.
  EXPECT_DOUBLE_EQ(table.height(), 55.0);
  // Row 9 lies beyond the five grid rows, yet it answers 1.0 + 9 = 10, so the height of a single
  // row also comes from the content.
  EXPECT_DOUBLE_EQ(table.rowHeight(9), 10.0);
  EXPECT_TRUE(table.isBreakEnabled());
}

// The break readers accept any index. One outside the stored break heights gets a neutral value
// and not an error, so callers need no range check of their own.
TEST_F(TableEntity, BreakReadersStayWithinTheBreakHeights) {
  QVBreakHeight part;
  part.m_height = 3.5;
  part.m_offset = QVGeVector3d(1.0, 2.0, 0.0);
  // One entry makes 0 the only valid index; -1 and 1 are the nearest misses on either side.
  impl()->m_breakData.m_breakHeights.push_back(part);
  EXPECT_DOUBLE_EQ(table.breakHeight(0), 3.5);
  // A negative index needs its own check: compared as an unsigned number against the size it would
  // turn into a huge value, and used directly it would read ahead of the array.
  EXPECT_DOUBLE_EQ(table.breakHeight(-1), 0.0);
  EXPECT_DOUBLE_EQ(table.breakHeight(1), 0.0);
  EXPECT_EQ(table.breakOffset(0), QVGeVector3d(1.0, 2.0, 0.0));
  // Outside the range the offset equals a default-constructed vector, the counterpart of the 0.0
  // height.
  EXPECT_EQ(table.breakOffset(1), QVGeVector3d());
  EXPECT_EQ(table.breakOffset(-1), QVGeVector3d());
  // Neither the spacing nor the flow direction was set here, so these two lines fix the defaults
  // of a new table.
  EXPECT_DOUBLE_EQ(table.breakSpacing(), 0.99);
  EXPECT_EQ(table.breakFlowDirection(), QVDB::kTableBreakFlowRight);
}

// The content stores a rotation in radians as a double, while textRotation answers with one of
// four enum values. The test covers the conversion between them.
TEST_F(TableEntity, TextRotationsAreQuarterTurns) {
  ASSERT_EQ(impl()->m_content.setSize(1, 1), QVDB::eOk);
  // Gives the cell a text value before any rotation is set on it.
  ASSERT_EQ(impl()->m_content.setValue(0, 0, QVValue(L"x")), QVDB::eOk);
  const double pi = 3.14159265358979323846;
  // The array is called table_ because table is already the fixture's member. The rows cover the
  // four quarter turns, a negative angle and one that is no quarter turn: -pi is the same half
  // turn as pi and gives kDegrees180, while 0.3 radians, about 17 degrees, gives kDegrees000.
  const struct {
    double radians;
    QVDB::RotationAngle angle;
  } table_[] = {{0.0, QVDB::kDegrees000}, {pi / 2, QVDB::kDegrees090}, {pi, QVDB::kDegrees180},
                {-pi, QVDB::kDegrees180}, {1.5 * pi, QVDB::kDegrees270}, {0.3, QVDB::kDegrees000}};
  // All rows use the same cell, so each pass replaces the rotation left by the one before.
  for (const auto& c : table_) {
    // If the content refused the angle, textRotation would still answer for the previous row; the
    // ASSERT stops the test before such a stale value is compared.
    ASSERT_EQ(impl()->m_content.setRotation(0, 0, c.radians), QVDB::eOk);
    EXPECT_EQ(table.textRotation(0, 0), c.angle) << c.radians;
  }
}

// gridVisibility can be asked with an edge mask or with a grid line type. An edge has to be
// translated into its grid line before the content is consulted, whereas a grid line type goes
// through as it is.
TEST_F(TableEntity, AnEdgeAsksTheContentForItsGridLine) {
  QVDbTableContent& content = impl()->m_content;
  ASSERT_EQ(content.setSize(2, 2), QVDB::eOk);
  // Hides a single line of the cell, its right one, so that kInvisible can only be the answer for
  // that line.
  ASSERT_EQ(content.setGridVisibility(0, 0, QVDB::kVertRight, QVDB::kInvisible), QVDB::eOk);
  // Confirms the starting point: kHorzInside is still visible, so an edge wrongly answered from
  // that line would show up as kVisible in the next check.
  ASSERT_EQ(content.gridVisibility(0, 0, QVDB::kHorzInside), QVDB::kVisible);
  EXPECT_EQ(table.gridVisibility(0, 0, QVDB::kRightMask), QVDB::kInvisible) << "the right edge is line 32";
  EXPECT_EQ(table.gridVisibility(0, 0, QVDB::kHorzInside), QVDB::kVisible) << "line 2 itself";
  EXPECT_EQ(table.gridVisibility(0, 0, QVDB::kVertRight), QVDB::kInvisible);
}

// The four output pointers of isMergedCell are optional one by one, and a cell outside any merge
// leaves them all alone.
TEST_F(TableEntity, MergedCellsWriteOnlyTheOutputsGiven) {
  ASSERT_EQ(impl()->m_content.setSize(3, 3), QVDB::eOk);
  // The range is given as top row, left column, bottom row, right column: rows 1 to 2 and columns
  // 0 to 1 of the 3 by 3 content.
  ASSERT_EQ(impl()->m_content.merge(QVCellRange{1, 0, 2, 1}), QVDB::eOk);
  // -7 can be neither a row nor a column here, so a variable that still holds it was not written.
  int top = -7, bottom = -7, left = -7, right = -7;
  // Row 0 is above the merged block. The answer is false and the variables keep -7, which means a
  // caller must look at the return value before using them.
  EXPECT_FALSE(table.isMergedCell(0, 2, &top, &bottom, &left, &right));
  EXPECT_EQ(top, -7);
  EXPECT_EQ(right, -7);
  // Null pointers are skipped and right alone is filled in. The cell asked about is the bottom
  // right corner of the block, so the bounds must be found from any member cell and not just the
  // top left one.
  EXPECT_TRUE(table.isMergedCell(2, 1, nullptr, nullptr, nullptr, &right));
  EXPECT_EQ(right, 1);
  EXPECT_EQ(top, -7);
  // With all four pointers given, the same cell reports the whole block: rows 1 to 2, columns 0 to
  // 1.
  EXPECT_TRUE(table.isMergedCell(2, 1, &top, &bottom, &left, &right));
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 2);
  EXPECT_EQ(left, 0);
}

// One row holds the three cases side by side: column 0 has no contents, column 1 has one and
// column 2 has two.
TEST_F(TableEntity, CellTypesFollowTheContents) {
  QVDbTableContent& content = impl()->m_content;
  ASSERT_EQ(content.setSize(1, 3), QVDB::eOk);
  content.setValue(0, 1, QVValue(L"x"));
  // createContent returns the index of the new content, so 0 and then 1 confirm that the cell
  // really holds two.
  ASSERT_EQ(content.createContent(0, 2, 0), 0);
  ASSERT_EQ(content.createContent(0, 2, 1), 1);
  // A cell without contents counts as a text cell; kUnknownCell is kept for positions that do not
  // exist.
  EXPECT_EQ(table.cellType(0, 0), QVDB::kTextCell) << "no contents";
  EXPECT_EQ(table.cellType(0, 1), QVDB::kTextCell);
  // Neither content was given a value, so it is their number that decides the answer.
  EXPECT_EQ(table.cellType(0, 2), QVDB::kMultipleContentCell);
  // The content has columns 0 to 2, so column 3 is the first one past the end. The check below
  // does the same for a row before the start.
  EXPECT_EQ(table.cellType(0, 3), QVDB::kUnknownCell) << "outside the content";
  EXPECT_EQ(table.cellType(-1, 0), QVDB::kUnknownCell);
}

// queryX must return the table itself when asked for the table's own class. What can be checked
// depends on whether desc() yields a class object in this program.
TEST_F(TableEntity, TheTableAnswersForItsOwnClass) {
  QVRxClass* own = QVDbTable::desc();
  // Without a class object for the table there is nothing to match, so a query for the table
  // style's class has to return null. If that class is null as well, this also requires that two
  // null classes do not count as a match.
  if (own == nullptr)
    EXPECT_EQ(table.queryX(QVDbTableStyle::desc()), nullptr) << "no class, no answer";
  else
    EXPECT_EQ(table.queryX(own), &table);
}

}  // namespace
