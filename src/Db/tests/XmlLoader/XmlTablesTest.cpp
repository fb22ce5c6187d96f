// Tables in the XML form: rows, cells, columns and merges in document order
// whatever the sizes announce, the gates of content formats and cell
// geometry, every value kind the writer files, grid lines in the slot of
// their type with the cell's override marks, the table's own values and
// placement, the grid's cell values the content does not give, and over the
// shared drawings a table read back whose content and grid agree with the
// source's.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbTable.h>

#include "Objects/ValueImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "QvRecordingXmlFiler.h"
#include "Table/DbLinkedTableDataImpl.h"
#include "Table/DbTableImpl.h"
#include "support/XmlLoading.h"
#include "support/XmlReadBack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::handleOf;
using qvtest::objectAt;
using qvtest::objectElement;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// The fixture writes this handle into the element and looks the object up by it afterwards, so
// both uses must share the one constant.
constexpr std::uint64_t kTable = 0x30;

// A database holding one table (handle 0x30) with `children` in model
// space.
struct LoadedTable {
  // The database comes first because `table` and `content` point into an object it holds; neither
  // pointer may be used after the LoadedTable is gone.
  QVDbDatabase db{false, true};
  // Stays null, together with `content`, when the load leaves no table at the handle, so a test
  // asserts on one of them before it dereferences either.
  QVDbTableImpl* table = nullptr;
  QVDbLinkedTableDataImpl* content = nullptr;

  // Loading happens in the constructor body, after every member has its initial value, so the eOk
  // that `status` starts with is overwritten by the real result. The dynamic_cast yields null both
  // for a missing object and for one of another class, and the load status is kept apart from
  // that: a test that cares about it has to check it itself.
  explicit LoadedTable(const std::string& children) {
    status = readXmlText(db, xmlDrawing(objectElement("QvDbTable", kTable, 0x1F, children)));
    if (auto* object = dynamic_cast<QVDbTable*>(objectAt(db, kTable))) {
      table = QVDbTableImpl::getImpl(object);
      // The content is a member of the table, not an object of its own, so this pointer lives
      // exactly as long as the table does.
      content = QVDbLinkedTableDataImpl::getImpl(&table->m_content);
    }
  }
  QVDB::ErrorStatus status = QVDB::eOk;
};

// The three wrappers nest as rows(row(cell(x))). They insert `children` as it stands, without
// escaping, so callers must pass well-formed XML, and an empty string gives an empty element.
std::string cell(const std::string& children) { return "<CellData>" + children + "</CellData>"; }
std::string row(const std::string& children) { return "<RowData>" + children + "</RowData>"; }
std::string rows(const std::string& children) { return "<RowsData>" + children + "</RowsData>"; }
// One row of one cell holding `children`.
std::string oneCell(const std::string& children) { return rows(row(cell(children))); }

// Copies the string unit by unit with no encoding step, which suits the ASCII texts expected here;
// the one case with an accented letter goes through ToUtf8 instead.
std::string textOf(const QVDB::String& text) { return std::string(text.c_str(), text.c_str() + text.length()); }

// Every announced size disagrees with the elements that follow: 1 for two columns, 7 for two rows,
// 1 and 4000000000 for three cells, 0 for two merges. The counts expected below can therefore come
// only from the elements. The huge size also catches a reader that would reserve memory from it
// before seeing a cell.
TEST(XmlTables, RowsCellsColumnsAndMergesGrowInDocumentOrderWhateverTheSizesSay) {
  // The tooltips make the three cells distinguishable, so the joined text "abc" proves their order
  // as well as their presence.
  const std::string cells = cell("<ToolTip value=\"a\"/>") + cell("<ToolTip value=\"b\"/>") + cell("<ToolTip value=\"c\"/>");
  const LoadedTable loaded(
      "<ColumnsDataSize value=\"1\"/><ColumnsData><ColumnData><Name value=\"X\"/><Width value=\"2.5\"/></ColumnData>"
      "<ColumnData><Name value=\"Y\"/></ColumnData></ColumnsData>"
      "<RowsDataSize value=\"7\"/>" +
      rows(row("<CellsDataSize value=\"1\"/>" + cells + "<Height value=\"0.5\"/>") +
           row("<CellsDataSize value=\"4000000000\"/>" + cells)) +
      "<MergeDataSize value=\"0\"/>"
      "<CellRange><TopRow value=\"0\"/><LeftColumn value=\"1\"/><BottomRow value=\"1\"/><RightColumn value=\"2\"/>"
      "</CellRange><CellRange><TopRow value=\"-1\"/></CellRange>");
  // A size that disagrees with its list is not an error: the load still has to report success.
  ASSERT_EQ(loaded.status, QVDB::eOk);
  ASSERT_NE(loaded.content, nullptr);
  const QVDbLinkedTableDataImpl& content = *loaded.content;
  ASSERT_EQ(content.m_rows.size(), 2u);
  for (const QVRowData& r : content.m_rows) {
    ASSERT_EQ(r.m_cells.size(), 3u);
    EXPECT_EQ(textOf(r.m_cells[0].m_toolTip) + textOf(r.m_cells[1].m_toolTip) + textOf(r.m_cells[2].m_toolTip),
              "abc");
  }
  // The height stands after the cells in its row element, so this also shows that reading goes on
  // in the row once its cells are done.
  EXPECT_DOUBLE_EQ(content.m_rows[0].m_height, 0.5);
  ASSERT_EQ(content.m_columns.size(), 2u);
  EXPECT_EQ(textOf(content.m_columns[0].m_name), "X");
  EXPECT_DOUBLE_EQ(content.m_columns[0].m_width, 2.5);
  // A column's width that the element lacks is a new column's.
  EXPECT_DOUBLE_EQ(content.m_columns[1].m_width, 1.0);
  ASSERT_EQ(content.m_mergedRanges.size(), 2u);
  EXPECT_EQ(content.m_mergedRanges[0].m_leftColumn, 1);
  EXPECT_EQ(content.m_mergedRanges[0].m_rightColumn, 2);
  // The second range gives a top row only. Its -1 is kept as read, neither clamped to the grid nor
  // taken as a reason to drop the range.
  EXPECT_EQ(content.m_mergedRanges[1].m_topRow, -1);
}

// The first rows list has one row with one cell, the second two rows without cells. Appending
// would give three rows, and filling the old rows in place would leave a cell in row 0; only a
// replacement gives two rows with row 0 empty. The second column list is empty and must clear the
// column read before.
TEST(XmlTables, ASecondListElementReplacesTheFirst) {
  const LoadedTable loaded(oneCell("") + rows(row("") + row("")) +
                           "<ColumnsData><ColumnData/></ColumnsData><ColumnsData/>");
  ASSERT_NE(loaded.content, nullptr);
  EXPECT_EQ(loaded.content->m_rows.size(), 2u);
  EXPECT_TRUE(loaded.content->m_rows[0].m_cells.empty());
  EXPECT_TRUE(loaded.content->m_columns.empty());
}

// The flag stands before the format in the element, so it is known when the reader reaches the
// format. The second case leaves the flag out and still expects the height to be read, with a flag
// of 1: a content without the element counts as flagged.
TEST(XmlTables, AContentFormatIsReadOnlyWhileTheFormatFlagIsSet) {
  struct Case {
    const char* children;
    // The expected text height: 2.0 when the format was read, 0.18 when it was passed over and the
    // content kept the height it started with.
    double height;
    short flag;
  };
  const Case cases[] = {
      {"<FlagFormat value=\"0\"/><ContentFormat><TextHeight value=\"2\"/></ContentFormat>", 0.18, 0},
      {"<ContentFormat><TextHeight value=\"2\"/></ContentFormat>", 2.0, 1},
      {"<FlagFormat value=\"3\"/><ContentFormat><TextHeight value=\"2\"/></ContentFormat>", 2.0, 3},
      // Only the low 16 bits of the flag are the content's.
      {"<FlagFormat value=\"65536\"/><ContentFormat><TextHeight value=\"2\"/></ContentFormat>", 2.0, 0},
  };
  for (const Case& c : cases) {
    const LoadedTable loaded(oneCell(std::string("<CellContent>") + c.children + "</CellContent>"));
    ASSERT_NE(loaded.content, nullptr) << c.children;
    ASSERT_EQ(loaded.content->m_rows[0].m_cells[0].m_contents.size(), 1u) << c.children;
    const QVCellContent& content = loaded.content->m_rows[0].m_cells[0].m_contents[0];
    EXPECT_DOUBLE_EQ(content.m_format.m_contentFormat.m_textHeight, c.height) << c.children;
    // In the last case 65536 is 0x10000. As a whole number it is not zero, so the format is read
    // and the height becomes 2.0; its low 16 bits are zero, so the stored flag is 0. Testing the
    // gate on the stored short instead would skip the format.
    EXPECT_EQ(content.m_formatFlag, c.flag) << c.children;
  }
}

// The announced attribute count is 9 while one attribute follows, so the size expected below again
// comes from the elements. References are compared by handle alone; the test does not open the
// objects they name.
TEST(XmlTables, AContentTakesItsTypeItsBlockAndItsAttributeValues) {
  const LoadedTable loaded(oneCell(
      "<CellContent><Type value=\"4\"/><ValOrId handle=\"0x50\"/><AttributesSize value=\"9\"/>"
      "<Attribute><Id handle=\"0x51\"/><AttrValue value=\"v\"/><Index value=\"2\"/></Attribute>"
      "<ContentFormat><Format value=\"%lu2\"/><TextStyleId handle=\"0x0\"/><Rotation value=\"0.5\"/></ContentFormat>"
      "</CellContent>"));
  ASSERT_NE(loaded.content, nullptr);
  const QVCellContent& content = loaded.content->m_rows[0].m_cells[0].m_contents[0];
  EXPECT_EQ(content.m_type, kCellContentTypeBlock);
  EXPECT_EQ(handleOf(content.m_id), 0x50u);
  ASSERT_EQ(content.m_attributes.size(), 1u);
  EXPECT_EQ(handleOf(content.m_attributes[0].m_attDefId), 0x51u);
  EXPECT_EQ(textOf(content.m_attributes[0].m_attrValue), "v");
  EXPECT_EQ(content.m_attributes[0].m_index, 2);
  const QVContentFormat& format = content.m_format.m_contentFormat;
  EXPECT_EQ(textOf(format.m_formatString), "%lu2");
  EXPECT_DOUBLE_EQ(format.m_rotation, 0.5);
  // A zero handle reads as a null id, not as a reference to an object with handle 0.
  EXPECT_TRUE(format.m_textStyleId.isNull());
}

TEST(XmlTables, TheCellGeometryIsReadOnlyWhileItsFirstFlagIsSet) {
  // Both halves of the test use these same fields, so the value of Gc91_1 alone decides the
  // difference between them. It is put in front of them because it has to be known before they are
  // reached.
  const std::string rest =
      "<Gc91_2 value=\"7\"/><Gc40 value=\"1.5\"/><Gc41 value=\"2.5\"/><Id handle=\"0x60\"/>"
      "<GeometryDataSize value=\"3\"/><GeometryData><DistToTopLeft x=\"1\" y=\"2\" z=\"0\"/><Width value=\"4\"/>"
      "<UknInt32 value=\"9\"/></GeometryData>";
  {
    // With the gate at 0 the fields are present but must leave no trace: numbers stay zero, the id
    // null and the geometry list empty.
    const LoadedTable loaded(oneCell("<TableCell><Gc91_1 value=\"0\"/>" + rest + "</TableCell>"));
    ASSERT_NE(loaded.content, nullptr);
    const QVTableCell& geometry = loaded.content->m_rows[0].m_cells[0].m_tableCell;
    EXPECT_EQ(geometry.m_gc91_2, 0);
    EXPECT_EQ(geometry.m_gc40, 0.0);
    EXPECT_EQ(geometry.m_gc41, 0.0);
    EXPECT_TRUE(geometry.m_id.isNull());
    EXPECT_TRUE(geometry.m_geometry.empty());
  }
  {
    const LoadedTable loaded(oneCell("<TableCell><Gc91_1 value=\"1\"/>" + rest + "</TableCell>"));
    ASSERT_NE(loaded.content, nullptr);
    const QVTableCell& geometry = loaded.content->m_rows[0].m_cells[0].m_tableCell;
    EXPECT_EQ(geometry.m_gc91_1, 1);
    EXPECT_EQ(geometry.m_gc91_2, 7);
    EXPECT_DOUBLE_EQ(geometry.m_gc41, 2.5);
    EXPECT_EQ(handleOf(geometry.m_id), 0x60u);
    // Three entries are announced and one is given, so one is expected.
    ASSERT_EQ(geometry.m_geometry.size(), 1u);
    EXPECT_EQ(geometry.m_geometry[0].m_distToTopLeft, QVGeVector3d(1, 2, 0));
    EXPECT_DOUBLE_EQ(geometry.m_geometry[0].m_width, 4.0);
    EXPECT_EQ(geometry.m_geometry[0].m_uknInt32, 9);
  }
}

// Each case is wrapped in the same unit, format and display text, placed after its value, so a
// value kind that upset the reading of its followers would fail the checks at the end of the loop.
TEST(XmlTables, EveryValueKindTheWriterFilesIsRead) {
  struct Case {
    const char* children;
    QVValue::DataType type;
    // Compared for long and string values only. The other branches of the switch hold their
    // expected numbers themselves, so changing the numbers of such a case means changing its
    // branch too.
    std::string text;
  };
  // The first and third cases both declare data type 4, yet one is expected as a double and the
  // other as a string. The kind therefore follows the value element that is present; the declared
  // number decides where no such element is given, as in the case with type 512.
  const Case cases[] = {
      {"<DataType value=\"4\"/><ValueDouble value=\"2.5\"/>", QVValue::kDouble, "2.5"},
      {"<DataType value=\"1\"/><ValueLong value=\"-7\"/>", QVValue::kLong, "-7"},
      {"<DataType value=\"4\"/><ValueString value=\"caf\xC3\xA9\"/>", QVValue::kString, "caf\xC3\xA9"},
      {"<DataType value=\"16\"/><ValuePoint2d x=\"1\" y=\"2\"/>", QVValue::kPoint, "1,2"},
      {"<DataType value=\"32\"/><ValuePoint3d x=\"1\" y=\"2\" z=\"3\"/>", QVValue::k3dPoint, "1,2,3"},
      {"<DataType value=\"64\"/><ValueObjectId handle=\"0x44\"/>", QVValue::kObjectId, "44"},
      {"<DataType value=\"8\"/><ValueTimeStamp value=\"86400\"/>", QVValue::kDate, ""},
      // A value the flags leave unset keeps its kind without a value.
      {"<Flags value=\"1\"/><DataType value=\"1\"/>", QVValue::kLong, "0"},
      {"<DataType value=\"512\"/>", QVValue::kGeneral, ""},
      {"<DataType value=\"0\"/><ValueUnknown value=\"0\"/>", QVValue::kUnknown, ""},
  };
  for (const Case& c : cases) {
    const LoadedTable loaded(oneCell(std::string("<CellContent><Value>") + c.children +
                                     "<UnitType value=\"2\"/><StrFormat value=\"%f\"/><StrValue value=\"s\"/>"
                                     "</Value></CellContent>"));
    ASSERT_NE(loaded.content, nullptr) << c.children;
    const QVValueImpl& value = *QVValueImpl::getImpl(&loaded.content->m_rows[0].m_cells[0].m_contents[0].m_value);
    EXPECT_EQ(value.dataType(), c.type) << c.children;
    switch (c.type) {
      case QVValue::kDouble:
        EXPECT_DOUBLE_EQ(value.getDouble(), 2.5);
        break;
      case QVValue::kLong:
        EXPECT_EQ(std::to_string(value.getInt32()), c.text);
        break;
      case QVValue::kString:
        // Compared as UTF-8 bytes, C3 A9 being the accented letter, because a unit-by-unit copy
        // would not give those two bytes.
        EXPECT_EQ(value.getString().ToUtf8().c_str(), c.text);
        break;
      case QVValue::kPoint:
        EXPECT_EQ(value.getPoint2d(), QVGePoint2d(1, 2));
        break;
      case QVValue::k3dPoint:
        EXPECT_EQ(value.getPoint3d(), QVGePoint3d(1, 2, 3));
        break;
      case QVValue::kObjectId:
        EXPECT_EQ(handleOf(value.getObjectId()), 0x44u);
        break;
      case QVValue::kDate: {
        QVTimeStamp date;
        value.getDate(date);
        QVTimeStamp expected;
        // The expected date is built from the same packed number and compared in packed form, so
        // the test does not depend on which calendar day that number means.
        expected.setPackedValue(86400);
        EXPECT_EQ(date.packedValue(), expected.packedValue());
        break;
      }
      // General and unknown values have nothing to fetch; for them the type check above and the
      // unit, format and text checks below are the whole test.
      default:
        break;
    }
    // The unit, format and text are taken as filed, the flags untouched.
    EXPECT_EQ(value.unitType(), static_cast<QVValue::UnitType>(2)) << c.children;
    EXPECT_EQ(textOf(value.formatString()), "%f") << c.children;
    EXPECT_EQ(textOf(value.valueString()), "s") << c.children;
  }
}

TEST(XmlTables, CustomDataOfCellsRowsAndColumnsIsRead) {
  // One item is used in all three places, so a single loop can check the three lists; the integers
  // 3, 6 and 4 differ, so a value landing on the wrong owner shows.
  const std::string item = "<CustomData><Name value=\"k\"/><Value><DataType value=\"1\"/><ValueLong value=\"5\"/>"
                           "</Value></CustomData>";
  // The row's integer element is spelled with a small first letter, `intCustomData`, unlike the
  // column's and the cell's. XML names are case-sensitive, so the spelling matters to what is
  // read.
  const LoadedTable loaded(
      "<ColumnsData><ColumnData><IntCustomData value=\"3\"/><CustomDataSize value=\"1\"/>" + item +
      "</ColumnData></ColumnsData>" +
      rows(row(cell("<IntCustomData value=\"4\"/><CustomDataSize value=\"1\"/>" + item) +
               "<intCustomData value=\"6\"/><CustomDataSize value=\"1\"/>" + item)));
  ASSERT_NE(loaded.content, nullptr);
  const QVDbLinkedTableDataImpl& content = *loaded.content;
  const QVArray<QVCustomData>* lists[] = {&content.m_columns[0].m_customData, &content.m_rows[0].m_customData,
                                          &content.m_rows[0].m_cells[0].m_customData};
  for (const QVArray<QVCustomData>* list : lists) {
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(textOf((*list)[0].m_name), "k");
    EXPECT_EQ(QVValueImpl::getImpl(&(*list)[0].m_value)->getInt32(), 5);
  }
  EXPECT_EQ(content.m_columns[0].m_intCustomData, 3);
  EXPECT_EQ(content.m_rows[0].m_intCustomData, 6);
  EXPECT_EQ(content.m_rows[0].m_cells[0].m_intCustomData, 4);
}

// A cell style's grid lines of the types `types`, each marked `flag`.
std::string gridLines(std::vector<int> types, int declared, const char* flag) {
  // The count is a parameter of its own, not the size of `types`, so that a case can announce
  // fewer or more lines than it gives.
  std::string text = "<AmGrLines value=\"" + std::to_string(declared) + "\"/>";
  for (int type : types)
    text += std::string("<TableGridLine><OverrideFlag value=\"") + flag + "\"/><Type value=\"" +
            std::to_string(type) + "\"/><Color value=\"0xC3000005\"/></TableGridLine>";
  return "<CellStyle><TypeStyle value=\"2\"/><FlagData value=\"1\"/>" + text + "</CellStyle>";
}

// The slot is the position of the type's single bit: 1 goes to slot 0, 4 to slot 2, 32 to slot 5.
// In a cell, each line within the announced count is marked overridden even when its own flag is
// 0; in a column or row the line's own flag decides.
TEST(XmlTables, GridLinesGoToTheSlotOfTheirTypeAndACellMarksTheCountedOnesOverridden) {
  struct Case {
    const char* name;
    // The types in the order they are filed, which differs from slot order in several cases: {4,
    // 1} fills slot 2 first and slot 0 second.
    std::vector<int> types;
    int declared;
    const char* flag;
    // Per slot: the type it ends with and whether it is overridden.
    int slotTypes[6];
    bool overridden[6];
  };
  // Traced for {32, 8} with a count of 1: the 32 is the first line and marks slot 5, while the 8
  // is read into slot 3 but lies beyond the count and stays unmarked. For {3, 16} with a count of
  // 2, the 3 has no slot yet uses up one of the two, and the 16 as second line still marks slot 4.
  const Case cases[] = {
      {"cell", {4, 1}, 2, "0", {1, 2, 4, 8, 16, 32}, {true, false, true, false, false, false}},
      {"column", {4, 1}, 2, "0", {1, 2, 4, 8, 16, 32}, {false, false, false, false, false, false}},
      {"row", {4, 1}, 2, "1", {1, 2, 4, 8, 16, 32}, {true, false, true, false, false, false}},
      // Only the first line counted; a count above the lines read marks no
      // line the file did not give.
      {"cell", {32, 8}, 1, "0", {1, 2, 4, 8, 16, 32}, {false, false, false, false, false, true}},
      {"cell", {2}, 9, "0", {1, 2, 4, 8, 16, 32}, {false, true, false, false, false, false}},
      // A line of no single type has no slot; a seventh line is none of
      // the style's.
      {"cell", {3, 16}, 2, "0", {1, 2, 4, 8, 16, 32}, {false, false, false, false, true, false}},
      {"cell", {1, 2, 4, 8, 16, 32, 1}, 7, "0", {1, 2, 4, 8, 16, 32}, {true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    const std::string style = gridLines(c.types, c.declared, c.flag);
    const std::string name = c.name;
    // The same style text is placed under a column, a row or a cell; the selection of `read` below
    // has to follow the same names, with any other name meaning a cell.
    const LoadedTable loaded(name == "column" ? "<ColumnsData><ColumnData>" + style + "</ColumnData></ColumnsData>"
                             : name == "row"  ? rows(row(style))
                                              : oneCell(style));
    ASSERT_NE(loaded.content, nullptr) << name;
    const QVCellStyle& read = name == "column" ? loaded.content->m_columns[0].m_format
                              : name == "row"  ? loaded.content->m_rows[0].m_format
                                               : loaded.content->m_rows[0].m_cells[0].m_format;
    EXPECT_EQ(read.m_typeStyle, 2) << name;
    // All six slots are checked, including those no line went to: they must still carry their own
    // type and no override mark.
    for (int slot = 0; slot < 6; ++slot) {
      EXPECT_EQ(read.m_gridLines[slot].m_gridLineType, c.slotTypes[slot]) << name << " slot " << slot;
      EXPECT_EQ(read.m_gridLines[slot].m_overrideFlag, c.overridden[slot]) << name << " slot " << slot;
    }
    // The lines read carry their colour; the others are a new style's.
    for (int type : c.types) {
      // The index is negative for a type without a slot, such as 3, and must be tested before it
      // is used on the array.
      const int slot = QVCellStyle::gridLineIndex(type);
      if (slot >= 0) {
        EXPECT_EQ(read.m_gridLines[slot].m_color.colorIndex(), 5) << name << " type " << type;
      }
    }
  }
}

// The style stands directly under the table element rather than in a cell, row or column, so it is
// expected in the content's table format.
TEST(XmlTables, MarginsFillInOrderAndASeventhIsIgnored) {
  std::string margins = "<MarginFlag value=\"1\"/><GridMarginsSize value=\"6\"/>";
  for (int n = 1; n <= 7; ++n)
    margins += "<GridMargin value=\"" + std::to_string(n) + "\"/>";
  const LoadedTable loaded("<CellStyle><FlagData value=\"1\"/>" + margins +
                           "<TextStyleId handle=\"0x0\"/><MixFlags value=\"3\"/><Id value=\"4\"/><Class value=\"2\"/>"
                           "<Name value=\"_DATA\"/></CellStyle>");
  ASSERT_NE(loaded.content, nullptr);
  const QVCellStyle& style = loaded.content->m_tableFormat;
  // Margin n + 1 belongs in slot n. Were the seventh allowed to overwrite the last slot, slot 5
  // would hold 7 instead of 6.
  for (int n = 0; n < 6; ++n)
    EXPECT_DOUBLE_EQ(style.m_margins[n], n + 1.0);
  EXPECT_EQ(style.m_marginFlag, 1);
  // The mix flags are filed beside the style's own values but belong to the content format nested
  // in it.
  EXPECT_EQ(style.m_contentFormat.m_mixFlags, 3u);
  EXPECT_EQ(style.m_id, 4);
  EXPECT_EQ(style.m_class, 2);
  EXPECT_EQ(textOf(style.m_name), "_DATA");
}

// The values part ways here: name and description go to the content, the numbers, template and
// direction to the table, and the style handle to both.
TEST(XmlTables, TheTableValuesAndItsStyleGoToTableAndContent) {
  const LoadedTable loaded(
      "<Unknown_R21_I8 value=\"-3\"/><TableTemplateID handle=\"0x70\"/><Unknown_R24_I32_1 value=\"9\"/>"
      "<Unknown_I32_2 value=\"-1\"/><Name value=\"n\"/><Description value=\"d\"/><TableStyleId handle=\"0x71\"/>"
      "<TableStyleId handle=\"0x0\"/><Unknown_R24_I16 value=\"12\"/><VDir x=\"0\" y=\"1\" z=\"0\"/>"
      "<QvDbAttribute handle=\"0x72\"/><Fields><FieldId handle=\"0x73\"/></Fields>");
  ASSERT_EQ(loaded.status, QVDB::eOk);
  ASSERT_NE(loaded.table, nullptr);
  const QVDbTableImpl& table = *loaded.table;
  // -3 is kept as its unsigned byte, 256 - 3 = 253 = 0xFD.
  EXPECT_EQ(table.m_unknownR21I8, 0xFDu);
  EXPECT_EQ(handleOf(table.m_tableTemplateId), 0x70u);
  EXPECT_EQ(table.m_unknownR24I32_1, 9u);
  // -1 becomes the unsigned 32-bit value with all bits set.
  EXPECT_EQ(table.m_unknownI32_2, 0xFFFFFFFFu);
  EXPECT_EQ(table.m_unknownR24I16, 12);
  EXPECT_EQ(table.m_direction, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(textOf(loaded.content->m_name), "n");
  EXPECT_EQ(textOf(loaded.content->m_description), "d");
  // A zero handle leaves the style the handle before gave.
  EXPECT_EQ(handleOf(table.m_tableStyleId), 0x71u);
  EXPECT_EQ(handleOf(loaded.content->m_tableStyleId), 0x71u);
  // Neither the attribute nor the field list is the table's to read.
  EXPECT_EQ(objectAt(const_cast<QVDbDatabase&>(loaded.db), 0x72), nullptr);
}

// The normal comes after the position, so the position can be settled only once the normal is
// known or known to be absent. For the normal (0, 0, -1) the arbitrary axis rule gives the X axis
// (-1, 0, 0) and the Y axis (0, 1, 0), so (1, 2, 3) becomes (-1, 2, -3). With the normal (0, 0,
// 1), or none, the axes are the world's and the point is unchanged.
TEST(XmlTables, ThePositionIsKeptInThePlaneOfTheNormalThatFollows) {
  struct Case {
    const char* children;
    QVGePoint3d position;
  };
  const Case cases[] = {
      {"<OcsPosition x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"-1\"/>", QVGePoint3d(-1, 2, -3)},
      {"<OcsPosition x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"1\"/>", QVGePoint3d(1, 2, 3)},
      {"<OcsPosition x=\"1\" y=\"2\" z=\"3\"/>", QVGePoint3d(1, 2, 3)},
  };
  for (const Case& c : cases) {
    // Angle and scale follow in every case, to show that they arrive unchanged whatever the normal
    // did to the position.
    const LoadedTable loaded(std::string(c.children) + "<Angle value=\"0.25\"/><Scale sx=\"2\" sy=\"2\" sz=\"2\"/>");
    ASSERT_NE(loaded.table, nullptr) << c.children;
    EXPECT_TRUE(loaded.table->position().isEqualTo(c.position)) << c.children;
    // The qualified name calls the block reference's own rotation and bypasses any override a
    // derived class may have.
    EXPECT_DOUBLE_EQ(loaded.table->QVDbBlockReferenceImpl::rotation(), 0.25) << c.children;
    EXPECT_EQ(loaded.table->scaleFactors().sx, 2.0) << c.children;
  }
}

// The second scale has a zero X factor and is refused. The valid scale read before it has to
// survive, rather than be reset or take the zero.
TEST(XmlTables, ARefusedScaleLeavesTheScale) {
  const LoadedTable loaded("<Scale sx=\"2\" sy=\"2\" sz=\"2\"/><Scale sx=\"0\" sy=\"1\" sz=\"1\"/>");
  ASSERT_NE(loaded.table, nullptr);
  EXPECT_EQ(loaded.table->scaleFactors().sx, 2.0);
}

TEST(XmlTables, RaggedRowsLoadWithoutHarm) {
  // Rows of different widths, a merge outside the grid and a cell style
  // that names no slot: the load goes on and the table keeps them.
  const LoadedTable loaded(
      "<ColumnsData><ColumnData/></ColumnsData>" +
      rows(row(cell("") + cell("") + cell("")) + row("") + row(cell(gridLines({64}, 5, "1")))) +
      "<CellRange><TopRow value=\"5\"/><LeftColumn value=\"9\"/><BottomRow value=\"-4\"/>"
      "<RightColumn value=\"2000000000\"/></CellRange>");
  ASSERT_EQ(loaded.status, QVDB::eOk);
  ASSERT_NE(loaded.content, nullptr);
  EXPECT_EQ(loaded.content->m_rows.size(), 3u);
}

// No call is made between loading and checking: the grid must already be built when the read
// returns.
TEST(XmlTables, TheGridFollowsTheContentOnceTheDocumentIsIn) {
  const std::string value = "<CellContent><Value><Flags value=\"0\"/><DataType value=\"4\"/><ValueString value=\"v\"/></Value></CellContent>";
  // Three rows by two columns, so that swapped dimensions would show. The values sit in (0, 0) and
  // (1, 1), and the last row has cells without content.
  const LoadedTable loaded("<ColumnsData><ColumnData><Width value=\"3\"/></ColumnData><ColumnData/></ColumnsData>" +
                           rows(row(cell(value) + cell("")) + row(cell("") + cell(value)) + row(cell("") + cell(""))));
  ASSERT_NE(loaded.table, nullptr);
  const QVDbTableImpl& table = *loaded.table;
  EXPECT_EQ(table.m_numRows, 3u);
  EXPECT_EQ(table.m_numColumns, 2u);
  ASSERT_NE(table.getCell(1, 1), nullptr);
  EXPECT_EQ(textOf(table.getCell(0, 0)->getText()), "v");
  EXPECT_EQ(textOf(table.getCell(1, 1)->getText()), "v");
  // A cell without content still exists in the grid and gives an empty text.
  EXPECT_EQ(textOf(table.getCell(1, 0)->getText()), "");
  EXPECT_DOUBLE_EQ(table.m_columnWidths[0], 3.0);
  // This bit has to be clear once the grid has been built from the content.
  EXPECT_EQ(table.m_stateFlags & QVDbTableImpl::kGridAsRead, 0);
}

// The grid's value of a cell as flags, type and display text.
std::string gridValueOf(const QVDbTableImpl& table, unsigned r, unsigned c) {
  // A missing cell becomes a text of its own, so a comparison reports it by name instead of
  // dereferencing null.
  const QVInternalCell* held = table.getCell(r, c);
  if (held == nullptr)
    return "no cell";
  const QVValueImpl& value = *QVValueImpl::getImpl(&held->m_value);
  // For example "2/4/v" stands for flags 2, data type 4 and display text v.
  return std::to_string(value.flags()) + "/" + std::to_string(value.dataType()) + "/" + textOf(value.valueString());
}

// Row and column are signed so that a case can name a cell outside the grid, such as row -1. The
// position is written in the element, so the order of the entries does not place them.
std::string gridCell(int r, int c, const std::string& value) {
  return "<GridCell><Row value=\"" + std::to_string(r) + "\"/><Column value=\"" + std::to_string(c) +
         "\"/><Value>" + value + "</Value></GridCell>";
}

// A save writes each cell's value from the grid: the values the content does
// not give (of an empty cell, one a merge covers, or the flags and display
// text of a content's value) come back from the form, and go into its dump
// again; a value that is not the content's is left to the content, and a
// cell outside the grid is passed over.
TEST(XmlTables, TheGridKeepsTheCellValuesTheContentDoesNotGive) {
  const std::string value =
      "<CellContent><Value><Flags value=\"0\"/><DataType value=\"4\"/><ValueString value=\"v\"/></Value></CellContent>";
  // Cell (0, 0) repeats the content's string with other flags and a display text, so its entry is
  // taken. Cells (0, 1), (0, 2) and (1, 1) have no content, so theirs are taken as well. Cell (1,
  // 0) says "other" where the content says "v", so the content wins. Rows -1 and 9 are outside the
  // two-row grid.
  const std::string grid =
      "<GridCellValues>" +
      gridCell(0, 0, "<Flags value=\"2\"/><DataType value=\"4\"/><ValueString value=\"v\"/><StrValue value=\"v\"/>") +
      gridCell(0, 1, "<Flags value=\"7\"/><DataType value=\"0\"/>") +
      gridCell(0, 2, "<Flags value=\"2\"/><DataType value=\"4\"/><ValueString/>") +
      gridCell(1, 0, "<Flags value=\"0\"/><DataType value=\"4\"/><ValueString value=\"other\"/>") +
      gridCell(1, 1, "<Flags value=\"3\"/><DataType value=\"1\"/>") + gridCell(-1, 0, "<Flags value=\"6\"/>") +
      gridCell(9, 9, "<Flags value=\"6\"/>") + "</GridCellValues>";
  const std::string content = "<ColumnsData><ColumnData/><ColumnData/><ColumnData/></ColumnsData>" +
                              rows(row(cell(value) + cell("") + cell("")) + row(cell(value) + cell("") + cell("")));
  LoadedTable loaded(content + grid);
  // The same content without the grid values. It serves as reference twice: for the cell whose
  // entry is refused, and for a dump that needs no such entries.
  const LoadedTable plain(content);
  ASSERT_NE(loaded.table, nullptr);
  ASSERT_NE(plain.table, nullptr);
  ASSERT_EQ(loaded.table->m_numRows, 2u);
  ASSERT_EQ(loaded.table->m_numColumns, 3u);
  // The refused cell (1, 0) is expected to look just as it does in the plain table, so its flags
  // and text are taken from there rather than written out here.
  const std::vector<std::string> want = {"2/4/v", "7/0/", "2/4/", gridValueOf(*plain.table, 1, 0),
                                         "3/1/"};
  const std::vector<std::string> got = {gridValueOf(*loaded.table, 0, 0), gridValueOf(*loaded.table, 0, 1),
                                        gridValueOf(*loaded.table, 0, 2), gridValueOf(*loaded.table, 1, 0),
                                        gridValueOf(*loaded.table, 1, 1)};
  EXPECT_EQ(got, want);
  EXPECT_EQ(textOf(loaded.table->getCell(1, 0)->getText()), "v") << "the content's value stays the cell's";

  // The table's dump files them again; a grid the content gives whole
  // needs none, so its dump stays as it was.
  const auto dumped = [](QVDbTableImpl& table) {
    qvtest::RecordingXmlFiler filer;
    table.WriteXmlDump(filer);
    std::string all;
    for (const std::string& line : filer.lines())
      all += line + "\n";
    return all;
  };
  const std::string again = dumped(*loaded.table);
  EXPECT_NE(again.find("GridCellValues/GridCell"), std::string::npos) << again;
  // Flags 7 were given only for the empty cell (0, 1), so finding them shows that a value the
  // content lacks goes back out.
  EXPECT_NE(again.find("Flags=7"), std::string::npos) << again;
  EXPECT_EQ(dumped(*plain.table).find("GridCellValues"), std::string::npos);
}

// ------------------------------------------------- over the shared drawings

std::vector<qvtest::Drawing> tableDrawings() {
  // Selects by a piece of the path; one matching piece is enough. The entry with a folder in it
  // keeps files of the same name in other folders out.
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    for (const char* name : {"acad_table_", "2000/TS1.dwg", "example_2000.dwg", "example_2004.dwg"})
      if (d.path.find(name) != std::string::npos)
        return true;
    return false;
  });
}

class XmlTablesReadBack : public ::testing::TestWithParam<qvtest::Drawing> {};

// The table read back holds the source's content, and its grid follows that
// content as the source's does.
TEST_P(XmlTablesReadBack, ContentAndGridAgreeWithTheSource) {
  QV_REQUIRE_DRAWING(GetParam());
  qvtest::XmlReadBack both(GetParam());
  ASSERT_TRUE(both.read);
  ASSERT_EQ(both.loadStatus, QVDB::eOk);
  // Counts the tables actually compared, so that a drawing in which none is found fails at the end
  // instead of passing with nothing checked.
  int tables = 0;
  qvtest::forEachBlockEntity(both.source, [&](QVDbObject* entity) {
    auto* source = dynamic_cast<QVDbTable*>(entity);
    if (source == nullptr)
      return;
    // The handle pairs the two tables: the loaded one is looked up under the handle the source's
    // table has.
    const std::uint64_t handle = handleOf(entity->objectId());
    auto* loaded = dynamic_cast<QVDbTable*>(qvtest::openedAt(both.loaded, handle));
    // A fatal assertion returns only from the lambda, so it ends the work on this table while the
    // walk goes on to the next entity.
    ASSERT_NE(loaded, nullptr) << std::hex << handle;
    ++tables;
    const QVDbTableImpl& a = *QVDbTableImpl::getImpl(source);
    const QVDbTableImpl& b = *QVDbTableImpl::getImpl(loaded);
    EXPECT_EQ(handleOf(b.blockRecordId()), handleOf(a.blockRecordId()));
    EXPECT_TRUE(b.position().isEqualTo(a.position()));
    EXPECT_EQ(b.m_content.numRows(), a.m_content.numRows());
    EXPECT_EQ(b.m_content.numColumns(), a.m_content.numColumns());
    EXPECT_EQ(b.m_stateFlags & QVDbTableImpl::kNewTable, 0);
    // The grid resolves through the table style; while the form does not
    // bring the style back, the grid waits for it.
    const QVDbObjectId style = b.m_content.tableStyleId();
    // A null style id leaves nothing to wait for and counts as styled. An id that is set but does
    // not open means the style is not there, and the grid checks below are left out; the content
    // checks run either way.
    const bool styled = style.isNull() || style.openObject(QVDB::kForRead) != nullptr;
    if (styled) {
      EXPECT_EQ(b.m_numRows, a.m_numRows) << std::hex << handle;
      EXPECT_EQ(b.m_numColumns, a.m_numColumns) << std::hex << handle;
    }
    // The loops run over the source's content, so what the source has is what the loaded table is
    // asked for.
    for (int r = 0; r < a.m_content.numRows(); ++r) {
      EXPECT_DOUBLE_EQ(b.m_content.rowHeight(r), a.m_content.rowHeight(r));
      for (int c = 0; c < a.m_content.numColumns(); ++c) {
        QVDB::String want;
        QVDB::String got;
        a.textString(static_cast<unsigned>(r), static_cast<unsigned>(c), QVValue::kFormatDefault, want);
        b.textString(static_cast<unsigned>(r), static_cast<unsigned>(c), QVValue::kFormatDefault, got);
        EXPECT_EQ(textOf(got), textOf(want)) << std::hex << handle << std::dec << " cell " << r << "," << c;
        const QVInternalCell* wantCell = a.getCell(static_cast<unsigned>(r), static_cast<unsigned>(c));
        const QVInternalCell* gotCell = b.getCell(static_cast<unsigned>(r), static_cast<unsigned>(c));
        // Where the source's own grid has no cell there is nothing to compare. Where it has one,
        // the loaded grid must have it too before its type and text are read.
        if (styled && wantCell != nullptr) {
          ASSERT_NE(gotCell, nullptr);
          EXPECT_EQ(gotCell->m_type, wantCell->m_type);
          EXPECT_EQ(textOf(gotCell->getText()), textOf(wantCell->getText()));
        }
        // Stands outside the style condition because the number of contents belongs to the
        // content, not to the grid.
        EXPECT_EQ(b.m_content.numContents(r, c), a.m_content.numContents(r, c));
      }
    }
    // Widths belong to columns, so they are compared once per column, outside the row loop, and
    // also for a table without rows.
    for (int c = 0; c < a.m_content.numColumns(); ++c)
      EXPECT_DOUBLE_EQ(b.m_content.columnWidth(c), a.m_content.columnWidth(c));
  });
  EXPECT_GT(tables, 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlTablesReadBack, ::testing::ValuesIn(tableDrawings()), qvtest::DrawingName());

}  // namespace
