// Block properties tables: the header, columns, rows and trailer in DWG and
// DXF, cells of every value kind, damaged counts and groups out of order,
// the "currentRow" property and the table's node of a graph.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockPropertiesTable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Blocks/DbBlockPropertiesTableImpl.h"
#include "support/DatabaseObjects.h"
#include "support/FakeSymbolTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::after;
using qvtest::DwgItem;
using qvtest::DxfItem;
using qvtest::RecordingDwgFiler;
using qvtest::RecordingDxfFiler;
using Table = QVDbBlockPropertiesTableImpl;

// Makes one resbuf with the given type code, lets `fill` store its value and returns the shared
// holder that columns and cells keep. The tests do not call relRb on the result. A `fill` that
// does nothing gives a resbuf with a type code and no value set, which is enough where the code
// alone matters.
QVSharedPtr<resbuf> value(int type, const std::function<void(resbuf*)>& fill) {
  resbuf* rb = newRb(type);
  fill(rb);
  return ResBufHelper::getHolder(rb);
}

class PropertiesTables : public qvtest::DatabaseObjects {
 protected:
  static Table* tableOf(QVDbObject* table) { return Table::getImpl(table); }
  // A table read back through DWG and one through DXF.
  std::vector<QVDbBlockPropertiesTable*> roundTrips(QVDbBlockPropertiesTable* table) {
    // readBack sets both pointers, and the copy read from DWG comes first in the result. A test
    // that loops over the list puts the same checks to both formats.
    QVDbBlockPropertiesTable* fromDwg = nullptr;
    QVDbBlockPropertiesTable* fromDxf = nullptr;
    readBack(table, "100 String AcDbEvalExpr", fromDwg, fromDxf);
    return {fromDwg, fromDxf};
  }
};

// The counts are written even when they are zero: group 91 gives the number of columns and group
// 92 the number of rows. Both formats are expected to file the same nine values in the same order.
TEST_F(PropertiesTables, AnEmptyTableFilesItsHeaderTwoZeroCountsAndItsTrailer) {
  auto* table = add(new QVDbBlockPropertiesTable);
  RecordingDxfFiler dxf;
  ASSERT_EQ(table->dxfOutFields(&dxf), QVDB::eOk);
  EXPECT_EQ(after(dxf.lines(), "100 String AcDbBlockPropertiesTable"),
            (std::vector<std::string>{"90 UInt32 2", "300 String ", "301 String ", "91 Int32 0", "92 Int32 0",
                                      "93 Int32 0", "290 Bool 0", "291 Bool 1", "292 Bool 0"}));
  RecordingDwgFiler dwg;
  ASSERT_EQ(table->dwgOutFields(&dwg), QVDB::eOk);
  const std::vector<std::string> lines = dwg.lines();
  // The DWG items carry no group codes to search for, so the table's own part is taken as the last
  // nine items, behind whatever the base classes wrote.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 9, lines.end()),
            (std::vector<std::string>{"Int32 2", "String ", "String ", "Int32 0", "Int32 0", "Int32 0", "Bool 0",
                                      "Bool 1", "Bool 0"}));
  for (QVDbBlockPropertiesTable* read : roundTrips(table)) {
    EXPECT_TRUE(tableOf(read)->m_columns.isEmpty());
    EXPECT_TRUE(tableOf(read)->m_rows.isEmpty());
    // This flag is true in a new table, so its value has to survive the trip while the two lists
    // stay empty.
    EXPECT_TRUE(tableOf(read)->m_bTrailerFlag2);
  }
}

// One cell of each kind the table files, with the DXF group its value goes
// under.
struct CellCase {
  const char* name;
  // The resbuf type code, which is filed ahead of the value in group 170 and must come back as the
  // cell's restype.
  int type;
  std::function<void(resbuf*)> fill;
  // The whole line expected for the value. Its group need not equal the type code: type 70 is
  // written under 170, and types 40 and 50 both under 140.
  std::string dxfValue;
  // Tells whether a cell that was read back holds the value that `fill` stored.
  std::function<bool(const resbuf*)> same;
};

// Each kind gets a table of its own with one column and one row, so a failure in one case leaves
// the others unaffected. The DXF lines are checked first, then the cells read back through both
// formats.
TEST_F(PropertiesTables, CellsOfEveryKindReadBackFromDwgAndDxf) {
  // The double and the angle share group 140, so the type code written before the value is what
  // tells them apart on reading. The 64-bit case uses 2 to the power 40, which does not fit in 32
  // bits and would show a value cut short.
  const CellCase cases[] = {
      {"string", 1, [](resbuf* rb) { ResBufHelper::setString(rb, QVDB::String(L"abc")); }, "300 String abc",
       [](const resbuf* rb) { return *ResBufHelper::getString(rb) == L"abc"; }},
      {"bool", 290, [](resbuf* rb) { ResBufHelper::setBool(rb, true); }, "290 Bool 1",
       [](const resbuf* rb) { return ResBufHelper::getBool(rb); }},
      {"8-bit", 280, [](resbuf* rb) { ResBufHelper::setInt8(rb, -7); }, "280 Int8 -7",
       [](const resbuf* rb) { return ResBufHelper::getInt8(rb) == -7; }},
      {"16-bit", 70, [](resbuf* rb) { ResBufHelper::setInt16(rb, -300); }, "170 Int16 -300",
       [](const resbuf* rb) { return ResBufHelper::getInt16(rb) == -300; }},
      {"32-bit", 90, [](resbuf* rb) { ResBufHelper::setInt32(rb, 70000); }, "90 Int32 70000",
       [](const resbuf* rb) { return ResBufHelper::getInt32(rb) == 70000; }},
      {"double", 40, [](resbuf* rb) { ResBufHelper::setDouble(rb, 2.5); }, "140 Double 2.5",
       [](const resbuf* rb) { return ResBufHelper::getDouble(rb) == 2.5; }},
      {"angle", 50, [](resbuf* rb) { ResBufHelper::setDouble(rb, 0.5); }, "140 Double 0.5",
       [](const resbuf* rb) { return ResBufHelper::getDouble(rb) == 0.5; }},
      {"point", 10, [](resbuf* rb) { ResBufHelper::set3DPoint(rb, QVGePoint3d(1, 2, 3)); }, "10 Point3d 1,2,3",
       [](const resbuf* rb) { return ResBufHelper::get3DPoint(rb) == QVGePoint3d(1, 2, 3); }},
      {"64-bit", 160, [](resbuf* rb) { ResBufHelper::setInt64(rb, 1L << 40); }, "160 Int64 1099511627776",
       [](const resbuf* rb) { return ResBufHelper::getInt64(rb) == (1L << 40); }},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* table = add(new QVDbBlockPropertiesTable);
    // The column gives the row its width. One default column matches the single cell pushed below.
    tableOf(table)->m_columns.push_back(Table::Column());
    Table::Row row;
    row.m_cells.push_back(value(c.type, c.fill));
    tableOf(table)->m_rows.push_back(row);
    RecordingDxfFiler dxf;
    ASSERT_EQ(table->dxfOutFields(&dxf), QVDB::eOk);
    // What follows the row count is the row: index 0 is the row's own value in group 90, index 1
    // the type code of its first cell and index 2 that cell's value.
    const std::vector<std::string> rowGroups = after(dxf.lines(), "92 Int32 1");
    // A fatal check, because the next lines index into the list.
    ASSERT_GE(rowGroups.size(), 3u);
    EXPECT_EQ(rowGroups[1], "170 Int16 " + std::to_string(c.type));
    EXPECT_EQ(rowGroups[2], c.dxfValue);
    for (QVDbBlockPropertiesTable* read : roundTrips(table)) {
      ASSERT_EQ(tableOf(read)->m_rows.size(), 1u);
      const QVSharedPtr<resbuf>& cell = tableOf(read)->m_rows[0].m_cells[0];
      ASSERT_NE(cell.get(), nullptr);
      EXPECT_EQ(cell->restype, c.type);
      EXPECT_TRUE(c.same(cell.get()));
    }
  }
}

// The table has two columns but its row holds one cell. The writer fills the gap with the type
// code -9999 and no value, and the reader turns that into a null cell, so a row that was read has
// as many cells as there are columns.
TEST_F(PropertiesTables, AShortRowWritesEmptyCellsAndColumnsKeepTheirFields) {
  auto* table = add(new QVDbBlockPropertiesTable);
  auto* source = add(new qvtest::TestObject);
  Table::Column column;
  column.m_sourceId = source->objectId();
  column.m_sConnection = L"Distance";
  column.m_nodeId = 14;
  // The fields set here differ from the defaults of a new column, for example 3 against -1 here
  // and false against true for m_bFlag3, so a field that was not read would be noticed.
  column.m_nShortB = 3;
  column.m_value1 = value(1, [](resbuf* rb) { ResBufHelper::setString(rb, QVDB::String(L"v")); });
  column.m_bFlag3 = false;
  column.m_sTextB = L"b";
  tableOf(table)->m_columns.push_back(column);
  tableOf(table)->m_columns.push_back(Table::Column());
  Table::Row row;
  row.m_nRowValue = 6;
  row.m_cells.push_back(value(40, [](resbuf* rb) { ResBufHelper::setDouble(rb, 1); }));
  tableOf(table)->m_rows.push_back(row);

  RecordingDxfFiler dxf;
  ASSERT_EQ(table->dxfOutFields(&dxf), QVDB::eOk);
  const std::vector<std::string> rowGroups = after(dxf.lines(), "92 Int32 1");
  // The row gives its value 6, then type 40 with 1 under group 140, then -9999 for the second
  // column.
  EXPECT_EQ(std::vector<std::string>(rowGroups.begin(), rowGroups.begin() + 4),
            (std::vector<std::string>{"90 Int32 6", "170 Int16 40", "140 Double 1", "170 Int16 -9999"}));
  for (QVDbBlockPropertiesTable* read : roundTrips(table)) {
    const Table* impl = tableOf(read);
    ASSERT_EQ(impl->m_columns.size(), 2u);
    const Table::Column& got = impl->m_columns[0];
    EXPECT_EQ(got.m_sourceId, source->objectId());
    EXPECT_EQ(got.m_sConnection, L"Distance");
    EXPECT_EQ(got.m_nodeId, 14u);
    EXPECT_EQ(got.m_nShortB, 3);
    ASSERT_NE(got.m_value1.get(), nullptr);
    EXPECT_EQ(*ResBufHelper::getString(got.m_value1.get()), L"v");
    // The second value was never set. It comes back as a null pointer, not as an empty resbuf.
    EXPECT_EQ(got.m_value2.get(), nullptr);
    EXPECT_FALSE(got.m_bFlag3);
    EXPECT_EQ(got.m_sTextB, L"b");
    ASSERT_EQ(impl->m_rows.size(), 1u);
    EXPECT_EQ(impl->m_rows[0].m_nRowValue, 6);
    ASSERT_EQ(impl->m_rows[0].m_cells.size(), 2u);
    EXPECT_EQ(impl->m_rows[0].m_cells[1].get(), nullptr);
  }
}

// The groups of a table with one column of a 16-bit value and one row, for
// the damaged variants below.
std::vector<DxfItem> tableGroups() {
  // The tests below damage these items by index. Item 2 is the column count, 3 to 17 are the
  // column, with the type codes of its two values at 9 and 10. Item 18 is the row count, 19 the
  // row's own value, 20 the cell's type code 90 and 21 its value 41. Inserting an item here shifts
  // the indexes used there.
  return {DxfItem::ofText(100, L"AcDbBlockPropertiesTable"), DxfItem::ofInt(90, 2, "UInt32"),
          DxfItem::ofInt(91, 1), DxfItem::ofId(340, QVDbObjectId()), DxfItem::ofInt(170, 0, "Int16"),
          DxfItem::ofInt(171, -1, "Int16"), DxfItem::ofText(300, L""), DxfItem::ofText(301, L"c"),
          DxfItem::ofInt(90, 0), DxfItem::ofInt(170, -9999, "Int16"), DxfItem::ofInt(170, -9999, "Int16"),
          DxfItem::ofInt(290, 0, "Bool"), DxfItem::ofInt(291, 1, "Bool"), DxfItem::ofInt(292, 1, "Bool"),
          DxfItem::ofInt(293, 0, "Bool"), DxfItem::ofInt(294, 0, "Bool"), DxfItem::ofText(302, L""),
          DxfItem::ofId(340, QVDbObjectId()), DxfItem::ofInt(92, 1), DxfItem::ofInt(90, 0),
          DxfItem::ofInt(170, 90, "Int16"), DxfItem::ofInt(190, 41), DxfItem::ofInt(93, 0)};
}

// The table's own groups from `groups`, after the one-point parameter's.
QVDB::ErrorStatus readTable(QVDbBlockPropertiesTable* table, const std::vector<DxfItem>& own) {
  RecordingDxfFiler writer;
  QVDbBlockPropertiesTable blank;
  // The qualified call runs the base class's writer and not the table's override, so the blank
  // table's own groups stay out and those in `own` can take their place.
  Table::getImpl(&blank)->QVDbBlock1PtParameterImpl::dxfOutFields(&writer);
  std::vector<DxfItem> groups = qvtest::itemsFrom(writer, "100 String AcDbEvalExpr", true);
  // The table's groups must come last, since its reader takes them after those of its base
  // classes.
  groups.insert(groups.end(), own.begin(), own.end());
  RecordingDxfFiler reader(groups);
  return table->dxfInFields(&reader);
}

// The undamaged groups are read first, which shows that the refusals below come from the damage
// and not from the list itself. The cell has type code 90 but its value stands under group 190,
// where the writer now uses 90.
TEST_F(PropertiesTables, OlderThirtyTwoBitCellsAreReadAndDamagedTablesRefused) {
  auto* good = add(new QVDbBlockPropertiesTable);
  ASSERT_EQ(readTable(good, tableGroups()), QVDB::eOk);
  ASSERT_EQ(tableOf(good)->m_rows.size(), 1u);
  ASSERT_NE(tableOf(good)->m_rows[0].m_cells[0].get(), nullptr);
  EXPECT_EQ(ResBufHelper::getInt32(tableOf(good)->m_rows[0].m_cells[0].get()), 41);

  struct Case {
    const char* name;
    std::function<void(std::vector<DxfItem>&)> damage;
    // The number of columns expected in the table after the refusal. A column in which the fault
    // lies is not counted.
    size_t columns;
  };
  // With the column count at 0, the column's first group arrives where none is due. Swapping items
  // 4 and 5 puts 171 ahead of 170. The faults in the row leave the one finished column in place. A
  // row count of 0x7FFFFFFF fails once the first row is read, as group 93 stands where a second
  // row should begin.
  const Case cases[] = {
      {"a column beyond the count", [](std::vector<DxfItem>& g) { g[2].integer = 0; }, 0},
      {"a column group out of order", [](std::vector<DxfItem>& g) { std::swap(g[4], g[5]); }, 0},
      {"a value of a kind not filed", [](std::vector<DxfItem>& g) { g[9].integer = 330; }, 0},
      {"a value under another kind's group",
       [](std::vector<DxfItem>& g) { g[21] = DxfItem::ofText(300, L"x"); }, 1},
      {"a row cut short", [](std::vector<DxfItem>& g) { g.erase(g.begin() + 20, g.end()); }, 1},
      {"more rows than the data", [](std::vector<DxfItem>& g) { g[18].integer = 0x7FFFFFFF; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that the damage of one does not carry over into the next.
    std::vector<DxfItem> groups = tableGroups();
    c.damage(groups);
    auto* table = add(new QVDbBlockPropertiesTable);
    EXPECT_EQ(readTable(table, groups), QVDB::eBadDxfSequence);
    // The columns read before the fault stay, as many as were read.
    EXPECT_EQ(tableOf(table)->m_columns.size(), c.columns);
  }
}

TEST_F(PropertiesTables, DamagedDwgTablesAreRefused) {
  auto* table = add(new QVDbBlockPropertiesTable);
  tableOf(table)->m_columns.push_back(Table::Column());
  // The text serves as a landmark. It is searched for among the written items, so the test need
  // not know how many items the base classes file before the table's own.
  tableOf(table)->m_columns[0].m_sConnection = L"marker";
  tableOf(table)->m_rows.push_back(Table::Row());
  RecordingDwgFiler writer;
  ASSERT_EQ(table->dwgOutFields(&writer), QVDB::eOk);
  const std::vector<DwgItem> written = writer.items();
  const auto marker = std::find_if(written.begin(), written.end(), [](const DwgItem& item) {
    return item.kind == DwgItem::String && item.text == L"marker";
  });
  // Without the landmark the offsets below would have no base, so the test stops here.
  ASSERT_NE(marker, written.end());
  const size_t connection = static_cast<size_t>(marker - written.begin());
  struct Case {
    const char* name;
    std::function<void(std::vector<DwgItem>&)> damage;
  };
  // The offsets count from the connection name. A field added between the column count and that
  // name, or between it and the first value, moves the items and the offsets must follow.
  const Case cases[] = {
      // The column count stands five items before the connection name.
      {"a column count beyond the data", [&](std::vector<DwgItem>& items) { items[connection - 5].integer = 1 << 30; }},
      {"a negative column count", [&](std::vector<DwgItem>& items) { items[connection - 5].integer = -1; }},
      // The first value's type code follows the node id.
      {"a value of a kind not filed", [&](std::vector<DwgItem>& items) { items[connection + 2].integer = 330; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DwgItem> items = written;
    c.damage(items);
    RecordingDwgFiler reader(items);
    // A damaged DWG table gives this status, while damaged DXF groups give eBadDxfSequence.
    EXPECT_EQ(add(new QVDbBlockPropertiesTable)->dwgInFields(&reader), QVDB::eDwgObjectImproperlyRead);
  }
}

// The write reports the bad value but still files enough for the record to be read. The reader
// then succeeds and finds a null value at that place, so the items after it keep their positions.
TEST_F(PropertiesTables, AValueOfAKindNotFiledFailsTheWriteButKeepsItsRecordReadable) {
  auto* table = add(new QVDbBlockPropertiesTable);
  tableOf(table)->m_columns.push_back(Table::Column());
  // Type code 330 is not among the kinds a table files. The value is left unset because the code
  // alone causes the refusal.
  tableOf(table)->m_columns[0].m_value1 = value(330, [](resbuf*) {});
  RecordingDwgFiler dwg;
  EXPECT_EQ(table->dwgOutFields(&dwg), QVDB::eInvalidInput);
  RecordingDwgFiler reader(dwg.items());
  auto* read = add(new QVDbBlockPropertiesTable);
  EXPECT_EQ(read->dwgInFields(&reader), QVDB::eOk);
  EXPECT_EQ(tableOf(read)->m_columns[0].m_value1.get(), nullptr);
  RecordingDxfFiler dxf;
  EXPECT_EQ(table->dxfOutFields(&dxf), QVDB::eInvalidInput);
}

TEST_F(PropertiesTables, TheTableReportsItsCurrentRow) {
  QVDbBlockPropertiesTable table;
  tableOf(&table)->m_sPropertyName = L"Size";
  tableOf(&table)->m_sPropertyDescription = L"the size";
  QVArray<QVDbBlkParamPropertyDescriptor> descriptors;
  table.getPropertyDescription(descriptors);
  // The second call shows that descriptors are appended to the array and that earlier entries
  // stay.
  table.getPropertyDescription(descriptors);
  ASSERT_EQ(descriptors.size(), 2u);
  EXPECT_EQ(descriptors[0].m_name, L"Size");
  EXPECT_EQ(descriptors[0].m_connection, L"currentRow");
  EXPECT_EQ(descriptors[0].m_type, 70);
  EXPECT_EQ(descriptors[0].m_short, 0x100);
  EXPECT_EQ(descriptors[0].m_description, L"the size");
  // With the properties hidden the descriptor is still delivered, but without the bit 0x100.
  tableOf(&table)->m_showProperties = false;
  QVArray<QVDbBlkParamPropertyDescriptor> hidden;
  table.getPropertyDescription(hidden);
  EXPECT_EQ(hidden[0].m_short, 0);

  // The caller owns the returned resbuf and releases it with relRb. A new table reports -1 as its
  // current row.
  resbuf* row = table.getPropertyValue(L"currentRow", QVGeMatrix3d());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->restype, 70);
  EXPECT_EQ(ResBufHelper::getInt16(row), -1);
  relRb(row);
  // The property name is compared with regard to case, so a capital C finds nothing.
  EXPECT_EQ(table.getPropertyValue(L"CurrentRow", QVGeMatrix3d()), nullptr);
}

// The constructor with an id looks at the source object. An attribute definition sets the
// attribute flag and passes on whether it is constant, while a parameter passes on its node id, 21
// here. A source that is no node leaves the id at 0.
TEST_F(PropertiesTables, AColumnTakesWhatItsSourceSaysOfItself) {
  const Table::Column none;
  EXPECT_FALSE(none.m_bConstant);
  EXPECT_TRUE(none.m_bFlag2);
  EXPECT_TRUE(none.m_bFlag3);
  EXPECT_FALSE(none.m_bFlag4);
  EXPECT_FALSE(none.m_bAttribute);
  EXPECT_EQ(none.m_nShortB, -1);

  auto* definition = add(new QVDbAttributeDefinition);
  definition->setConstant(true);
  const Table::Column onDefinition(definition->objectId(), L"x");
  EXPECT_TRUE(onDefinition.m_bAttribute);
  EXPECT_TRUE(onDefinition.m_bConstant);
  EXPECT_EQ(onDefinition.m_nodeId, 0u);

  auto* parameter = add(new QVDbBlockPropertiesTable);
  tableOf(parameter)->m_nodeId = 21;
  const Table::Column onParameter(parameter->objectId(), L"currentRow");
  EXPECT_FALSE(onParameter.m_bAttribute);
  EXPECT_EQ(onParameter.m_nodeId, 21u);
  EXPECT_FALSE(onParameter.m_bFlag4);
}

TEST_F(PropertiesTables, AGraphNamesItsTableInItsExtendedData) {
  auto* graph = add(new QVDbEvalGraph);
  EXPECT_EQ(Table::bptNodeId(graph), 0u);
  EXPECT_EQ(Table::bptNodeId(nullptr), 0u);
  qvtest::FakeSymbolTables tables;
  // The application name is registered before extended data is set under it.
  tables.addRegApp(db, QVDB::String(L"AcadBPTGraphNodeId"));
  // The node id is taken from a 32-bit item, code 1071. The same number 33 under the 16-bit code
  // 1070 is passed over and gives 0, the result for a graph without the data.
  for (const int type : {1070, 1071}) {
    SCOPED_TRACE(type);
    resbuf* data = newRb(1001);
    ResBufHelper::setString(data, QVDB::String(L"AcadBPTGraphNodeId"));
    data->next = newRb(type);
    if (type == 1071)
      data->next->resval.rint32 = 33;
    else
      data->next->resval.rint16 = 33;
    ASSERT_EQ(graph->setXData(data), QVDB::eOk);
    // The chain is released before the id is asked for, so the graph must answer from data of its
    // own.
    relRb(data);
    EXPECT_EQ(Table::bptNodeId(graph), type == 1071 ? 33u : 0u);
  }
  EXPECT_EQ(QVDbBlockPropertiesTable::desc()->dxfName(), L"BLOCKPROPERTIESTABLE");
  // The object made by the class descriptor is not added to a database, so the test owns and
  // deletes it.
  std::unique_ptr<QVRxObject> made(QVDbBlockPropertiesTable::desc()->create());
  EXPECT_NE(dynamic_cast<QVDbBlockPropertiesTable*>(made.get()), nullptr);
}

}  // namespace
