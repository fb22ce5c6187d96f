// The processors of tables: the table's reference part and values, and the
// content model below it, one processor per nested element. Each nested
// processor builds its value on its own and hands a copy to its owner at its
// end tag; the lists grow in document order, and announced sizes only
// reserve room. Once the whole document is in, each table's grid follows its
// content, as a table read from a DWG file of the content layout does, so
// that the table block regenerates from it like theirs.
#include "XmlLoader/XmlTables.h"

#include "Objects/ValueImpl.h"
#include "Table/DbLinkedTableDataImpl.h"
#include "Table/DbTableImpl.h"
#include "Table/DbTableStyleImpl.h"
#include "XmlLoader/XmlEntityDispatch.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/TimeStamp.h>
#include <QV/Db/CellData.h>
#include <QV/Db/CellRange.h>
#include <QV/Db/DbTable.h>
#include <QV/Db/RowColumnData.h>
#include <QV/Db/TableCell.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <exception>
#include <vector>

namespace XmlProcessor {
namespace {

// The shortest element a list item can be ("<A/>" and its line), for the
// cap on announced sizes.
constexpr std::size_t kSmallestItem = 8;

// Room for `announced` more items, no more than the input left can hold.
template <class T>
void reserveFor(XmlfileSAXHandler* handler, QVArray<T>& list, int attributeCount, const char** attributes) {
  // Starts at 0, so a read that leaves the variable alone asks for no extra room.
  unsigned announced = 0;
  handler->filer->ReadUInt32(announced, attributeCount, attributes);
  const std::size_t room = handler->capped(announced, kSmallestItem);
  // reserve takes the total size, not the number to add, so the items already held are counted in.
  // A list of 2 with 5 more announced, and input enough for them, reserves 7.
  list.reserve(static_cast<unsigned>(list.size() + room));
}

// The content is a member of the table's implementation, so the pointer stays good as long as the
// table does, and the caller does not own it.
QVDbLinkedTableDataImpl* contentOf(QVDbTableImpl* table) {
  return QVDbLinkedTableDataImpl::getImpl(&table->m_content);
}

// ------------------------------------------------------------------ values

void emptyOfKind(QVValueImpl& value, QVValue::DataType type) {
  // Sets the kind by storing an empty content of that kind. This must come before the element with
  // the real content, which it would otherwise wipe: "DataType" for a double followed by
  // "ValueDouble" of 2.5 ends as 2.5, and the other way round it would end as 0.
  switch (type) {
    case QVValue::kUnknown:
      value.setkUnknown(0);
      break;
    case QVValue::kLong:
      value.setkLong(0);
      break;
    case QVValue::kDouble:
      value.setkDouble(0.0);
      break;
    case QVValue::kString:
      value.setkString(QVDB::String());
      break;
    case QVValue::kDate:
      value.setkLongLong(0);
      break;
    case QVValue::kPoint:
      value.setkPoint(QVGePoint2d());
      break;
    case QVValue::k3dPoint:
      value.setk3dPoint(QVGePoint3d());
      break;
    case QVValue::kObjectId:
      value.setkObjectId(QVDbObjectId());
      break;
    case QVValue::kGeneral:
      // A general value's text is not filed: its kind alone comes back.
      value.setkGeneral(QVDB::String());
      break;
    default:
      // A kind without a case above is only declared, with no content stored for it.
      value.setDeclaredType(type);
      break;
  }
}

// "Value": every kind the writer files, straight into the value's fields.
class Value : public Base {
 public:
  // The owner points at a value inside the parent processor, such as the m_item of CustomData or
  // the m_content of CellContent. The parent must therefore live until this element ends, when the
  // value is written through the pointer.
  explicit Value(QVValue* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVValueImpl& value = *QVValueImpl::getImpl(&m_value);
    if (is(name, "Flags")) {
      // The flags are read as a signed number and cast back, which keeps all 32 bits: -2147483648
      // in the file gives 0x80000000, and -1 gives 0xFFFFFFFF.
      value.setFlags(static_cast<std::uint32_t>(readTemporary<int>(handler, attributeCount, attributes)));
    } else if (is(name, "DataType")) {
      // The kind with an empty content: the value element that follows
      // fills it, and a value the flags leave unset has none.
      emptyOfKind(value, static_cast<QVValue::DataType>(readTemporary<unsigned>(handler, attributeCount, attributes)));
    } else if (is(name, "UnitType")) {
      value.setStoredUnitType(
          static_cast<QVValue::UnitType>(readTemporary<unsigned>(handler, attributeCount, attributes)));
    } else if (is(name, "ValueDouble")) {
      m_double = readTemporary<double>(handler, attributeCount, attributes);
      value.setkDouble(m_double);
    } else if (is(name, "ValueLong")) {
      m_long = readTemporary<int>(handler, attributeCount, attributes);
      value.setkLong(m_long);
    } else if (is(name, "ValueString")) {
      m_string = readTemporary<QVDB::String>(handler, attributeCount, attributes);
      value.setkString(m_string);
    } else if (is(name, "ValueUnknown")) {
      value.setkUnknown(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "ValueTimeStamp")) {
      unsigned long packed = 0;
      // The packed date is read unsigned into a variable that starts at 0, then cast to the signed
      // number the time stamp takes. setkDate then replaces the zero that emptyOfKind stored for a
      // date.
      handler->filer->ReadUInt64(packed, attributeCount, attributes);
      QVTimeStamp date;
      date.setPackedValue(static_cast<long>(packed));
      value.setkDate(date);
    } else if (is(name, "ValuePoint2d")) {
      value.setkPoint(readTemporary<QVGePoint2d>(handler, attributeCount, attributes));
    } else if (is(name, "ValuePoint3d")) {
      value.setk3dPoint(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "ValueObjectId")) {
      value.setkObjectId(handleId(handler, attributeCount, attributes));
    } else if (is(name, "StrFormat")) {
      value.setStoredFormat(readTemporary<QVDB::String>(handler, attributeCount, attributes));
    } else if (is(name, "StrValue")) {
      value.setValueString(readTemporary<QVDB::String>(handler, attributeCount, attributes));
    }
    return nullptr;
  }

  // The general kind comes from "DataType" and its display text from "StrValue", so the two can be
  // joined only when all children are in. A general value with "StrValue" of "A-1" gets "A-1" as
  // its text; with no display text it keeps the empty string from emptyOfKind. The whole value
  // then replaces the owner's, even if the element had no children.
  void onEnd(XmlfileSAXHandler*, const char*) override {
    // The writer files no text of a general value, only its display text:
    // that text is the value's, or the cell would come back empty.
    QVValueImpl& value = *QVValueImpl::getImpl(&m_value);
    if (value.dataType() == QVValue::kGeneral && !value.valueString().isEmpty())
      value.setkGeneral(value.valueString());
    *m_pOwner = m_value;
  }

 private:
  // Not owned, and written once, in onEnd.
  QVValue* m_pOwner;
  QVValue m_value;
  double m_double = 0.0;
  int m_long = 0;
  QVDB::String m_string;
};

// "CustomData": a named value, appended to its list.
class CustomData : public Base {
 public:
  // The list may belong to a cell, a row or a column: each of their processors passes its own, and
  // this class need not know which.
  explicit CustomData(QVArray<QVCustomData>* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "Name"))
      handler->filer->ReadString(m_name, attributeCount, attributes);
    else if (is(name, "Value"))
      return std::make_unique<Value>(&m_item.m_value);
    return nullptr;
  }

  // The item is appended whatever was read, so an element without a "Name" or "Value" still takes
  // its place in the list, with default fields.
  void onEnd(XmlfileSAXHandler*, const char*) override {
    m_item.m_name = m_name;
    m_pOwner->push_back(m_item);
  }

 private:
  QVArray<QVCustomData>* m_pOwner;
  QVCustomData m_item;
  QVDB::String m_name;
};

// "ContentFormat" of a content.
class ContentFormat : public Base {
 public:
  // The format is built from a default QVContentFormat and not from what the owner holds. As the
  // end tag overwrites the owner's format whole, a child missing from the element comes out as the
  // default.
  explicit ContentFormat(QVContentFormat* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    QVContentFormat& format = m_format;
    if (is(name, "Overrides")) {
      // Read signed and cast back, as the flags of a value are, so that a set top bit survives.
      format.m_overrides = static_cast<std::uint32_t>(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "MixFlags")) {
      format.m_mixFlags = static_cast<std::uint32_t>(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "DataType")) {
      format.m_dataType = static_cast<QVValue::DataType>(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "UnitType")) {
      format.m_unitType = static_cast<QVValue::UnitType>(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "Format")) {
      handler->filer->ReadString(format.m_formatString, attributeCount, attributes);
    } else if (is(name, "Rotation")) {
      handler->filer->ReadDouble(format.m_rotation, attributeCount, attributes);
    } else if (is(name, "BlockScale")) {
      handler->filer->ReadDouble(format.m_blockScale, attributeCount, attributes);
    } else if (is(name, "TextAlignment")) {
      format.m_textAlignment =
          static_cast<QVDB::CellAlignment>(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "TextColor")) {
      handler->filer->ReadColor(format.m_textColor, attributeCount, attributes);
    } else if (is(name, "TextStyleId")) {
      // A null id is passed over here, which leaves the text style a default QVContentFormat has.
      // CellStyle::onStart differs: it stores the id even when it is null.
      const QVDbObjectId style = handleId(handler, attributeCount, attributes);
      if (!style.isNull())
        format.m_textStyleId = style;
    } else if (is(name, "TextHeight")) {
      handler->filer->ReadDouble(format.m_textHeight, attributeCount, attributes);
    }
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler*, const char*) override { *m_pOwner = m_format; }

 private:
  QVContentFormat* m_pOwner;
  QVContentFormat m_format;
};

// "Attribute": one attribute value of a block content.
class AttributeContent : public Base {
 public:
  // Each attribute is built in m_item and appended at its end tag, so its three children may come
  // in any order. Attributes with the same id are not merged.
  explicit AttributeContent(QVArray<QVAttrContent>* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "Id"))
      m_item.m_attDefId = handleId(handler, attributeCount, attributes);
    else if (is(name, "AttrValue"))
      handler->filer->ReadString(m_item.m_attrValue, attributeCount, attributes);
    else if (is(name, "Index"))
      handler->filer->ReadInt32(m_item.m_index, attributeCount, attributes);
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler*, const char*) override { m_pOwner->push_back(m_item); }

 private:
  QVArray<QVAttrContent>* m_pOwner;
  QVAttrContent m_item;
};

// "CellContent": its type and format flag settle at its end.
class CellContent : public Base {
 public:
  // A content joins its cell only at its own end tag. Until then its value, attributes and format
  // are filled through pointers into m_content, so this processor must outlive the nested ones it
  // makes.
  explicit CellContent(QVCellData* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "Type")) {
      // Read as a plain byte and turned into the enum in onEnd; without a "Type" element the byte
      // keeps its starting value of 1.
      handler->filer->ReadUInt8(m_type, attributeCount, attributes);
    } else if (is(name, "Value")) {
      return std::make_unique<Value>(&m_content.m_value);
    } else if (is(name, "ValOrId")) {
      // The field or the block of a content of those kinds.
      m_content.m_id = handleId(handler, attributeCount, attributes);
    } else if (is(name, "AttributesSize")) {
      reserveFor(handler, m_content.m_attributes, attributeCount, attributes);
    } else if (is(name, "Attribute")) {
      return std::make_unique<AttributeContent>(&m_content.m_attributes);
    } else if (is(name, "FlagFormat")) {
      // The flag decides whether the "ContentFormat" after it is read, so it has to come first. At
      // 0 the format keeps its defaults; with no flag at all the starting value 1 lets the format
      // in.
      handler->filer->ReadInt32(m_formatFlag, attributeCount, attributes);
    } else if (is(name, "ContentFormat") && m_formatFlag != 0) {
      return std::make_unique<ContentFormat>(&m_content.m_format.m_contentFormat);
    }
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler*, const char*) override {
    m_content.m_type = static_cast<CellContentType>(m_type);
    // The field is a short, so the low 16 bits are kept: 65537 is stored as 1. The test in onStart
    // looks at the full number, before this cut.
    m_content.m_formatFlag = static_cast<short>(m_formatFlag & 0xFFFF);
    m_pOwner->m_contents.push_back(m_content);
  }

 private:
  QVCellData* m_pOwner;
  QVCellContent m_content;
  // Both members hold what a content gets when its elements are absent: type 1, and a format flag
  // that lets the format be read.
  unsigned char m_type = 1;
  int m_formatFlag = 1;
};

// "GeometryData": one content's geometry.
class CellGeometryData : public Base {
 public:
  // The owner is the m_cell of the TableCell processor, not yet the cell of the table. A geometry
  // thus moves up in steps: into that m_cell here, into the cell data when "TableCell" ends, and
  // into the row when "CellData" ends.
  explicit CellGeometryData(QVTableCell* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "DistToTopLeft"))
      filer.ReadVector3d(m_item.m_distToTopLeft, attributeCount, attributes);
    else if (is(name, "DistToAttachmentPoint"))
      filer.ReadVector3d(m_item.m_distToAttachmentPoint, attributeCount, attributes);
    else if (is(name, "WidthContent"))
      filer.ReadDouble(m_item.m_widthContent, attributeCount, attributes);
    else if (is(name, "HeightContent"))
      filer.ReadDouble(m_item.m_heightContent, attributeCount, attributes);
    else if (is(name, "Width"))
      filer.ReadDouble(m_item.m_width, attributeCount, attributes);
    else if (is(name, "Height"))
      filer.ReadDouble(m_item.m_height, attributeCount, attributes);
    else if (is(name, "UknInt32"))
      filer.ReadInt32(m_item.m_uknInt32, attributeCount, attributes);
    // These elements hold one value each and need no processor of their own, so null is returned
    // for them.
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler*, const char*) override { m_pOwner->m_geometry.push_back(m_item); }

 private:
  QVTableCell* m_pOwner;
  QVCellGeometryData m_item;
};

// "TableCell": "Gc91_1" gates every other child, as the writer files none
// of them while it is 0.
class TableCell : public Base {
 public:
  // The owner's m_tableCell is touched in onEnd alone; until then everything collects in m_cell.
  explicit TableCell(QVCellData* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Gc91_1")) {
      // The gate starts at 0, so this element must come before the others: a "Gc40" read ahead of
      // it would be passed over. The number is kept twice, once as the gate and once as the cell's
      // own field.
      filer.ReadInt32(m_gate, attributeCount, attributes);
      m_cell.m_gc91_1 = m_gate;
      return nullptr;
    }
    if (m_gate == 0)
      return nullptr;
    if (is(name, "Gc91_2"))
      filer.ReadInt32(m_cell.m_gc91_2, attributeCount, attributes);
    else if (is(name, "Gc40"))
      filer.ReadDouble(m_cell.m_gc40, attributeCount, attributes);
    else if (is(name, "Gc41"))
      filer.ReadDouble(m_cell.m_gc41, attributeCount, attributes);
    else if (is(name, "Id"))
      m_cell.m_id = handleId(handler, attributeCount, attributes);
    else if (is(name, "GeometryDataSize"))
      reserveFor(handler, m_cell.m_geometry, attributeCount, attributes);
    else if (is(name, "GeometryData"))
      return std::make_unique<CellGeometryData>(&m_cell);
    return nullptr;
  }

  // The fields are copied one by one, so a field added to onStart needs a line here too or it
  // would be lost. The copy is made with the gate at 0 as well; the target then gets the defaults
  // of a new QVTableCell.
  void onEnd(XmlfileSAXHandler*, const char*) override {
    QVTableCell& target = m_pOwner->m_tableCell;
    target.m_gc91_1 = m_cell.m_gc91_1;
    target.m_gc91_2 = m_cell.m_gc91_2;
    target.m_gc40 = m_cell.m_gc40;
    target.m_gc41 = m_cell.m_gc41;
    target.m_geometry = m_cell.m_geometry;
    target.m_id = m_cell.m_id;
  }

 private:
  QVCellData* m_pOwner;
  QVTableCell m_cell;
  int m_gate = 0;
};

// ------------------------------------------------------ cells, rows, columns

class CellData : public Base {
 public:
  // The owner is the row that RowData is building. Nested processors get pointers into m_cell, so
  // the cell must stay in place until its own end tag.
  explicit CellData(QVRowData* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    QVCellData& cell = m_cell;
    if (is(name, "State")) {
      // Read as a short and cast to the enum; the number is not checked against the states the
      // enum names.
      cell.m_state = static_cast<QVDB::CellState>(readTemporary<short>(handler, attributeCount, attributes));
    } else if (is(name, "ToolTip")) {
      filer.ReadString(cell.m_toolTip, attributeCount, attributes);
    } else if (is(name, "IntCustomData")) {
      filer.ReadInt32(cell.m_intCustomData, attributeCount, attributes);
    } else if (is(name, "CustomDataSize")) {
      reserveFor(handler, cell.m_customData, attributeCount, attributes);
    } else if (is(name, "CustomData")) {
      return std::make_unique<CustomData>(&cell.m_customData);
    } else if (is(name, "LinkedFlag")) {
      // The flag is stored but not used as a gate here: the link's id, rows, columns and "Gc96"
      // are taken whenever they are present.
      filer.ReadInt32(cell.m_linkedFlag, attributeCount, attributes);
    } else if (is(name, "DataLinkId")) {
      // The data link the writer files inline while the linked flag is set.
      cell.m_linkedData.m_dataLinkId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "Rows")) {
      // "Rows" and "Cols" inside a cell belong to its linked data and have no bearing on the size
      // of the table.
      filer.ReadInt32(cell.m_linkedData.m_rows, attributeCount, attributes);
    } else if (is(name, "Cols")) {
      filer.ReadInt32(cell.m_linkedData.m_cols, attributeCount, attributes);
    } else if (is(name, "Gc96")) {
      filer.ReadInt32(cell.m_linkedData.m_gc96, attributeCount, attributes);
    } else if (is(name, "CellContentSize")) {
      reserveFor(handler, cell.m_contents, attributeCount, attributes);
    } else if (is(name, "CellContent")) {
      return std::make_unique<CellContent>(&cell);
    } else if (is(name, "CellStyle")) {
      // The type of the pointer picks the constructor. The one for QVCellData is the one that
      // makes the style mark its counted grid lines as overrides.
      return std::make_unique<CellStyle>(&cell);
    } else if (is(name, "CellStyleID")) {
      // A cell spells this element "CellStyleID", whereas rows and columns use "CellStyleId"; each
      // processor tests for its own spelling.
      filer.ReadInt32(cell.m_cellStyleId, attributeCount, attributes);
    } else if (is(name, "TableCell")) {
      return std::make_unique<TableCell>(&cell);
    }
    return nullptr;
  }

  // A cell carries no column number: its place in the list is its column. The third "CellData" of
  // a row becomes m_cells[2], so leaving one out would shift those after it.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_pOwner->m_cells.push_back(m_cell); }

 private:
  QVRowData* m_pOwner;
  QVCellData m_cell;
};

// One row of the content. Its cells are appended to m_row as each of them ends, and the finished
// row then goes to the table's content as a whole.
class RowData : public Base {
 public:
  explicit RowData(QVDbLinkedTableDataImpl* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    QVRowData& row = m_row;
    if (is(name, "CellsDataSize")) {
      // Only room is made; the number of cells in the row is the number of "CellData" elements
      // that end.
      reserveFor(handler, row.m_cells, attributeCount, attributes);
    } else if (is(name, "CellData")) {
      return std::make_unique<CellData>(&row);
    } else if (is(name, "IntCustomData") || is(name, "intCustomData")) {
      // The writer spells it with a small "i" for rows.
      filer.ReadInt32(row.m_intCustomData, attributeCount, attributes);
    } else if (is(name, "CustomDataSize")) {
      reserveFor(handler, row.m_customData, attributeCount, attributes);
    } else if (is(name, "CustomData")) {
      return std::make_unique<CustomData>(&row.m_customData);
    } else if (is(name, "CellStyle")) {
      // Chooses the constructor that fills the row's m_format. Lines of a row's style keep the
      // override flag they were read with.
      return std::make_unique<CellStyle>(&row);
    } else if (is(name, "CellStyleId")) {
      filer.ReadInt32(row.m_cellStyleId, attributeCount, attributes);
    } else if (is(name, "Height")) {
      filer.ReadDouble(row.m_height, attributeCount, attributes);
    }
    return nullptr;
  }

  // As with cells, the order of the elements gives the index: the first "RowData" after the list
  // was cleared is row 0.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_pOwner->m_rows.push_back(m_row); }

 private:
  QVDbLinkedTableDataImpl* m_pOwner;
  QVRowData m_row;
};

// One column: name, custom data, style and width. It holds no cells, as these lie in the rows, and
// is tied to them by its position alone.
class ColumnData : public Base {
 public:
  explicit ColumnData(QVDbLinkedTableDataImpl* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    QVColumnData& column = m_column;
    if (is(name, "Name"))
      filer.ReadString(column.m_name, attributeCount, attributes);
    else if (is(name, "IntCustomData"))
      filer.ReadInt32(column.m_intCustomData, attributeCount, attributes);
    else if (is(name, "CustomDataSize"))
      reserveFor(handler, column.m_customData, attributeCount, attributes);
    else if (is(name, "CustomData"))
      return std::make_unique<CustomData>(&column.m_customData);
    else if (is(name, "CellStyle"))
      return std::make_unique<CellStyle>(&column);
    else if (is(name, "CellStyleId"))
      filer.ReadInt32(column.m_cellStyleId, attributeCount, attributes);
    else if (is(name, "Width"))
      filer.ReadDouble(column.m_width, attributeCount, attributes);
    return nullptr;
  }

  // Columns are appended in document order, so the n-th "ColumnData" gets index n - 1, the index
  // its cells have in each row.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_pOwner->m_columns.push_back(m_column); }

 private:
  QVDbLinkedTableDataImpl* m_pOwner;
  QVColumnData m_column;
};

// "ColumnsData" and "RowsData": the list elements around the items.
class ColumnsData : public Base {
 public:
  // The list element keeps nothing but the owner, which it passes on. The items append themselves
  // to the content at their own end tags, so nothing is left to do when the list ends.
  explicit ColumnsData(QVDbLinkedTableDataImpl* owner) : m_pOwner(owner) {}
  // Names other than that of the item are passed over.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int, const char**) override {
    if (is(name, "ColumnData"))
      return std::make_unique<ColumnData>(m_pOwner);
    return nullptr;
  }
  void onEnd(XmlfileSAXHandler*, const char*) override {}

 private:
  QVDbLinkedTableDataImpl* m_pOwner;
};

// Does for rows what ColumnsData does for columns. DbTable::onStart empties the target list before
// it makes either of them.
class RowsData : public Base {
 public:
  explicit RowsData(QVDbLinkedTableDataImpl* owner) : m_pOwner(owner) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int, const char**) override {
    if (is(name, "RowData"))
      return std::make_unique<RowData>(m_pOwner);
    return nullptr;
  }
  void onEnd(XmlfileSAXHandler*, const char*) override {}

 private:
  QVDbLinkedTableDataImpl* m_pOwner;
};

// One merged range, given by the rows and columns of its corners. The range is appended with the
// bounds as they were read, and the grid takes them up when the content is adopted at the end of
// the load.
class CellRange : public Base {
 public:
  explicit CellRange(QVDbLinkedTableDataImpl* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "TopRow"))
      filer.ReadInt32(m_range.m_topRow, attributeCount, attributes);
    else if (is(name, "LeftColumn"))
      filer.ReadInt32(m_range.m_leftColumn, attributeCount, attributes);
    else if (is(name, "BottomRow"))
      filer.ReadInt32(m_range.m_bottomRow, attributeCount, attributes);
    else if (is(name, "RightColumn"))
      filer.ReadInt32(m_range.m_rightColumn, attributeCount, attributes);
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler*, const char*) override { m_pOwner->m_mergedRanges.push_back(m_range); }

 private:
  QVDbLinkedTableDataImpl* m_pOwner;
  QVCellRange m_range;
};

// "TableGridLine": the whole line goes into the slot of its type at its end.
class TableGridLine : public Base {
 public:
  // Both pointers lead into the CellStyle processor that made this one: to the style it is
  // building and to the entry of m_lineSlots kept for this line. That processor must still be
  // there when the line ends.
  TableGridLine(QVCellStyle* owner, int* slot) : m_pOwner(owner), m_pSlot(slot) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    QVTableGridLine& line = m_line;
    if (is(name, "OverrideFlag")) {
      filer.ReadBool(line.m_overrideFlag, attributeCount, attributes);
    } else if (is(name, "Type")) {
      // The type decides in onEnd which slot the line goes to, so it may stand anywhere among the
      // children.
      line.m_gridLineType =
          static_cast<QVDB::GridLineType>(readTemporary<unsigned short>(handler, attributeCount, attributes));
    } else if (is(name, "PropFlag")) {
      line.m_propFlag = static_cast<std::uint32_t>(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "LineStyle")) {
      line.m_lineStyle =
          static_cast<QVDB::GridLineStyle>(readTemporary<unsigned short>(handler, attributeCount, attributes));
    } else if (is(name, "Color")) {
      filer.ReadColor(line.m_color, attributeCount, attributes);
    } else if (is(name, "LineWeight")) {
      line.m_lineWeight = static_cast<QVDB::LineWeight>(readTemporary<int>(handler, attributeCount, attributes));
    } else if (is(name, "LinetypeId")) {
      line.m_linetypeId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "Visibility")) {
      // The number in the file counts as "hidden": 0 gives kVisible, and 1 or any other number
      // gives kInvisible.
      line.m_visibility = readTemporary<int>(handler, attributeCount, attributes) != 0 ? QVDB::kInvisible
                                                                                        : QVDB::kVisible;
    } else if (is(name, "LineSpacing")) {
      filer.ReadDouble(line.m_lineSpacing, attributeCount, attributes);
    }
    return nullptr;
  }

  // The writer files only the lines a style overrides, in slot order: the
  // n-th line read is the line of its type, not the one of slot n. A line
  // of no single type has no slot and is passed over.
  void onEnd(XmlfileSAXHandler*, const char*) override {
    // The slot is noted even when it is negative, because CellStyle::onEnd tests each noted slot
    // and skips those below 0. Two lines of the same type share a slot, and the later one replaces
    // the earlier.
    const int slot = QVCellStyle::gridLineIndex(m_line.m_gridLineType);
    *m_pSlot = slot;
    if (slot >= 0)
      m_pOwner->m_gridLines[slot] = m_line;
  }

 private:
  QVCellStyle* m_pOwner;
  int* m_pSlot;
  QVTableGridLine m_line;
};

// "GridCell": the grid's value of a cell, which the content does not give.
class GridCell : public Base {
 public:
  // Unlike a cell of the content, whose place follows from its order, this one names its row and
  // column, so the list can be sparse and in any order.
  explicit GridCell(std::vector<QVDbTableImpl::GridCellValue>* owner) : m_pOwner(owner) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "Row"))
      handler->filer->ReadInt32(m_item.row, attributeCount, attributes);
    else if (is(name, "Column"))
      handler->filer->ReadInt32(m_item.column, attributeCount, attributes);
    else if (is(name, "Value"))
      return std::make_unique<Value>(&m_item.value);
    return nullptr;
  }

  // The row and column are not compared with the grid here, as the grid is built only after the
  // whole document has been read.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_pOwner->push_back(m_item); }

 private:
  std::vector<QVDbTableImpl::GridCellValue>* m_pOwner;
  QVDbTableImpl::GridCellValue m_item;
};

// The list element around the grid cells. The vector belongs to the DbTable processor, and each
// "GridCell" appends to it at its end tag.
class GridCellValues : public Base {
 public:
  explicit GridCellValues(std::vector<QVDbTableImpl::GridCellValue>* owner) : m_pOwner(owner) {}
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int, const char**) override {
    if (is(name, "GridCell"))
      return std::make_unique<GridCell>(m_pOwner);
    return nullptr;
  }
  // The items have been appended by now, so nothing remains to be done.
  void onEnd(XmlfileSAXHandler*, const char*) override {}

 private:
  std::vector<QVDbTableImpl::GridCellValue>* m_pOwner;
};

// ------------------------------------------------------------------- table

class DbTable : public DbEntity<QVDbTable, QVDbTableImpl> {
 public:
  explicit DbTable(XmlfileSAXHandler* handler) : DbEntity(handler) {
    // A table read here is no new table: it keeps its block and its cells'
    // styles as the file gives them.
    m_pImpl->m_stateFlags = static_cast<std::uint8_t>(m_pImpl->m_stateFlags & ~QVDbTableImpl::kNewTable);
  }

  // Three kinds of children meet here: those common to entities, the fields of the table and its
  // block reference, and those of the content inside it. The nested lists get pointers into the
  // content, which lives in the table and not in this processor.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    // The entity's own children come first; a name that entityChild takes does not reach the tests
    // below.
    if (std::unique_ptr<IBase> child = entityChild(handler, name, attributeCount, attributes))
      return child;
    const QVDbXmlFiler& filer = *handler->filer;
    QVDbTableImpl& table = *m_pImpl;
    QVDbLinkedTableDataImpl& content = *contentOf(m_pImpl);
    if (is(name, "OcsPosition")) {
      table.setPosition(readTemporary<QVGePoint3d>(handler, attributeCount, attributes));
    } else if (is(name, "Scale")) {
      // The qualified call asks for the block reference's own version of the function, even if the
      // table overrides it. The read starts from the present scale, so that a factor the read does
      // not replace stays as it is.
      QVGeScale3d scale = table.QVDbBlockReferenceImpl::scaleFactors();
      filer.ReadScale3d(scale, attributeCount, attributes);
      // A refused factor leaves the scale as it was.
      table.setScaleFactors(scale);
    } else if (is(name, "Angle")) {
      const double angle = readTemporary<double>(handler, attributeCount, attributes);
      // setStoredFields takes all four fields at once. The present position, scale and normal are
      // therefore passed back unchanged, and only the angle is new.
      table.setStoredFields(table.QVDbBlockReferenceImpl::position(), table.QVDbBlockReferenceImpl::scaleFactors(),
                            angle, table.normal());
    } else if (is(name, "Normal")) {
      table.setNormal(readTemporary<QVGeVector3d>(handler, attributeCount, attributes));
    } else if (is(name, "BlockRecord")) {
      // The block's list comes with its record; the load's end adds what it
      // lacks.
      const QVDbObjectId block = handleId(handler, attributeCount, attributes);
      // A null id is not passed on, so the table keeps the block record setting it had.
      if (!block.isNull())
        table.setBlockRecordIdAsRead(block);
    } else if (is(name, "Unknown_R21_I8")) {
      // The field is an unsigned byte but is filed as a signed one. The casts keep the bits both
      // ways: a stored 255 goes in as -1, and a -1 read comes back as 255.
      table.m_unknownR21I8 =
          static_cast<std::uint8_t>(readOver<signed char>(handler, static_cast<signed char>(table.m_unknownR21I8),
                                                          attributeCount, attributes));
    } else if (is(name, "TableTemplateID")) {
      table.m_tableTemplateId = handleId(handler, attributeCount, attributes);
    } else if (is(name, "Unknown_R24_I32_1")) {
      table.m_unknownR24I32_1 = static_cast<std::uint32_t>(
          readOver<int>(handler, static_cast<int>(table.m_unknownR24I32_1), attributeCount, attributes));
    } else if (is(name, "Unknown_I32_2")) {
      table.m_unknownI32_2 = static_cast<std::uint32_t>(
          readOver<int>(handler, static_cast<int>(table.m_unknownI32_2), attributeCount, attributes));
    } else if (is(name, "Name")) {
      // The name and description are fields of the content and not of the table object around it.
      filer.ReadString(content.m_name, attributeCount, attributes);
    } else if (is(name, "Description")) {
      filer.ReadString(content.m_description, attributeCount, attributes);
    } else if (is(name, "ColumnsDataSize")) {
      reserveFor(handler, content.m_columns, attributeCount, attributes);
    } else if (is(name, "ColumnsData")) {
      // The list is emptied first, so that columns present before this element do not stay ahead
      // of those read and shift their indexes.
      content.m_columns.clear();
      return std::make_unique<ColumnsData>(&content);
    } else if (is(name, "RowsDataSize")) {
      reserveFor(handler, content.m_rows, attributeCount, attributes);
    } else if (is(name, "RowsData")) {
      // Emptied for the same reason as the columns: the first row read has to be row 0.
      content.m_rows.clear();
      return std::make_unique<RowsData>(&content);
    } else if (is(name, "CellStyle")) {
      // The pointer to the table's implementation selects the constructor that fills the content's
      // m_tableFormat.
      return std::make_unique<CellStyle>(m_pImpl);
    } else if (is(name, "TableStyleId")) {
      const QVDbObjectId style = handleId(handler, attributeCount, attributes);
      // The style id is kept in two places, the table and its content, and both must change
      // together: the step at the end of the load asks the content for it. A null id leaves both
      // as they were.
      if (!style.isNull()) {
        table.m_tableStyleId = style;
        content.m_tableStyleId = style;
      }
    } else if (is(name, "MergeDataSize")) {
      reserveFor(handler, content.m_mergedRanges, attributeCount, attributes);
    } else if (is(name, "CellRange")) {
      return std::make_unique<CellRange>(&content);
    } else if (is(name, "VDir")) {
      filer.ReadVector3d(table.m_direction, attributeCount, attributes);
    } else if (is(name, "Unknown_R24_I16")) {
      table.m_unknownR24I16 = readOver<short>(handler, table.m_unknownR24I16, attributeCount, attributes);
    } else if (is(name, "GridCellValues")) {
      // The values are held in this processor for now, because the grid they belong to does not
      // exist until the content has been adopted.
      return std::make_unique<GridCellValues>(&m_gridValues);
    }
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler* handler, const char* name) override {
    // The base class finishes the entity first. The test after it looks at the id the object then
    // has: a table with no id, or an erased one, gets no deferred step.
    DbEntity::onEnd(handler, name);
    if (!m_pObject->objectId().isNull() && !m_pObject->objectId().isErased()) {
      // The grid follows the content once every style and block the cells
      // name is in.
      const QVDbObjectId id = m_pObject->objectId();
      // The step captures the id and a copy of the grid values, not this processor or a pointer to
      // the table. It runs after the document has been read, when the processor may be gone, and
      // finds the table again through its id.
      handler->atEnd.push_back([id, gridValues = m_gridValues](XmlfileSAXHandler*) {
        // The id may by then open nothing, or an object of another class. The cast gives null in
        // both cases and the step ends quietly.
        auto* table = dynamic_cast<QVDbTable*>(id.openObject(QVDB::kForRead));
        QVDbTableImpl* impl = table != nullptr ? QVDbTableImpl::getImpl(table) : nullptr;
        if (impl == nullptr)
          return;
        // The grid resolves the cells through the table style: one that the
        // document names but does not hold leaves the grid to be made
        // once the style is there.
        const QVDbObjectId style = impl->m_content.tableStyleId();
        // A null style id does not stop the step. Only an id that is set but opens no object does,
        // and then the collected grid values are not applied either.
        if (!style.isNull() && style.openObject(QVDB::kForRead) == nullptr)
          return;
        // An exception leaving this step would also cut off the steps of tables queued after it.
        // If adoptContent throws, applyGridCellValues is skipped and the error is logged.
        try {
          // The order matters: this call makes the grid from the content, and the values are then
          // laid over the cells it made.
          impl->adoptContent();
          // The grid's values the content does not give; a dump written
          // before they were filed holds none, and the cells keep what the
          // grid made from the content gives them.
          impl->applyGridCellValues(gridValues);
        } catch (const std::exception& error) {
          // A content the file describes inconsistently keeps its grid.
          Log::Get("core")->error(QVDB::XmlLoaderMessages::kTableGridLog, error.what());
        }
      });
    }
  }

 private:
  // Filled by the GridCell processors and copied into the deferred step at the end tag.
  std::vector<QVDbTableImpl::GridCellValue> m_gridValues;
};

// The registration happens as a side effect of initialising this constant when the program starts.
// Nothing reads the constant, hence the attribute that quiets the warning.
[[maybe_unused]] const bool kRegistered = registerEntities({
    {"QvDbTable", &entity<DbTable>},
});

}  // namespace

// -------------------------------------------------------------- cell style

CellStyle::CellStyle(QVCellStyle* target, bool ofCell)
    : m_pTarget(target), m_ofCell(ofCell), m_pStyle(std::make_unique<QVCellStyle>()) {}

// This and the constructors below differ only in the style they point at and in whether it is a
// cell's. They take the address of a member of the owner, so the owner must not be null and must
// outlive the processor.
CellStyle::CellStyle(QVDbTableStyleImpl* owner) : CellStyle(&owner->m_tableCellStyle, false) {}

// A table's own style is the format of its content, not a field of the table's implementation.
CellStyle::CellStyle(QVDbTableImpl* owner) : CellStyle(&contentOf(owner)->m_tableFormat, false) {}

CellStyle::CellStyle(QVColumnData* owner) : CellStyle(&owner->m_format, false) {}

CellStyle::CellStyle(QVRowData* owner) : CellStyle(&owner->m_format, false) {}

// The one owner that passes true: onEnd then sets the override flag on the grid lines the style
// counts.
CellStyle::CellStyle(QVCellData* owner) : CellStyle(&owner->m_format, true) {}

// Fills the working style in m_pStyle; the target stays untouched until the end tag. The content
// format's elements stand directly among the style's own, so both are handled here. MapCellStyle
// uses this function too and replaces only the end.
std::unique_ptr<IBase> CellStyle::onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                          const char** attributes) {
  const QVDbXmlFiler& filer = *handler->filer;
  QVCellStyle& style = *m_pStyle;
  QVContentFormat& format = style.m_contentFormat;
  // Reads the current element as an unsigned number when it is called, so the branches that do not
  // use it read nothing.
  const auto word = [&] { return readTemporary<unsigned>(handler, attributeCount, attributes); };
  if (is(name, "TypeStyle")) {
    style.m_typeStyle = static_cast<int>(word());
  } else if (is(name, "FlagData")) {
    style.m_flagData = static_cast<int>(word());
  } else if (is(name, "CellOverrides")) {
    style.m_cellOverrides = word();
  } else if (is(name, "MergedFlag")) {
    style.m_mergedFlag = word();
  } else if (is(name, "FillColor")) {
    filer.ReadColor(style.m_fillColor, attributeCount, attributes);
  } else if (is(name, "ContentLayout")) {
    // Read as a signed byte before the cast to the enum, and "TextAlignment" below is read the
    // same way.
    style.m_contentLayout =
        static_cast<QVDB::CellContentLayout>(readTemporary<signed char>(handler, attributeCount, attributes));
  } else if (is(name, "Overrides")) {
    format.m_overrides = static_cast<std::uint32_t>(readTemporary<int>(handler, attributeCount, attributes));
  } else if (is(name, "MixFlags")) {
    format.m_mixFlags = static_cast<std::uint32_t>(readTemporary<int>(handler, attributeCount, attributes));
  } else if (is(name, "DataType")) {
    format.m_dataType = static_cast<QVValue::DataType>(word());
  } else if (is(name, "UnitType")) {
    format.m_unitType = static_cast<QVValue::UnitType>(word());
  } else if (is(name, "StrFormat")) {
    // The format string is called "StrFormat" in a style but "Format" in a "ContentFormat"
    // element, so the two processors do not share this test.
    filer.ReadString(format.m_formatString, attributeCount, attributes);
  } else if (is(name, "Rotation")) {
    filer.ReadDouble(format.m_rotation, attributeCount, attributes);
  } else if (is(name, "BlockScale")) {
    filer.ReadDouble(format.m_blockScale, attributeCount, attributes);
  } else if (is(name, "TextAlignment")) {
    format.m_textAlignment =
        static_cast<QVDB::CellAlignment>(readTemporary<signed char>(handler, attributeCount, attributes));
  } else if (is(name, "TextColor")) {
    filer.ReadColor(format.m_textColor, attributeCount, attributes);
  } else if (is(name, "TextStyleId")) {
    // Stored even when the id is null, so a style can come back without a text style.
    format.m_textStyleId = handleId(handler, attributeCount, attributes);
  } else if (is(name, "TextHeight")) {
    filer.ReadDouble(format.m_textHeight, attributeCount, attributes);
  } else if (is(name, "MarginFlag")) {
    style.m_marginFlag = static_cast<int>(word());
  } else if (is(name, "GridMargin")) {
    // A style has six margins; a seventh is not one of them.
    if (m_marginCount < QVCellStyle::kMarginCount)
      filer.ReadDouble(style.m_margins[m_marginCount++], attributeCount, attributes);
  } else if (is(name, "AmGrLines")) {
    // Only noted here. The number of lines taken follows the "TableGridLine" elements, and onEnd
    // weighs the two counts against each other.
    m_declaredGridLines = word();
  } else if (is(name, "TableGridLine")) {
    // Nor a seventh line.
    if (m_gridLineCount < QVCellStyle::kGridLineCount)
      return std::make_unique<TableGridLine>(&style, &m_lineSlots[m_gridLineCount++]);
  } else if (is(name, "Id")) {
    // The id, class and name are also accepted inside the style element; in a cell style map the
    // elements after the style can still replace them.
    filer.ReadInt32(style.m_id, attributeCount, attributes);
  } else if (is(name, "Class")) {
    style.m_class = static_cast<int>(word());
  } else if (is(name, "Name")) {
    filer.ReadString(style.m_name, attributeCount, attributes);
  }
  return nullptr;
}

// Runs after the nested lines have ended, so m_lineSlots holds the slot each of them reported.
void CellStyle::onEnd(XmlfileSAXHandler*, const char*) {
  if (m_ofCell) {
    // The lines a cell's style counts are its overrides; a count above the
    // lines read (at most six) marks no further slot.
    const std::uint32_t marked = std::min<std::uint32_t>(m_declaredGridLines, m_gridLineCount);
    // The slots come from the lines' types, not from n. With "AmGrLines" of 2 and lines read into
    // slots 3 and 5, slots 3 and 5 are marked; a count of 9 with 4 lines read marks 4. With a
    // count of 0 each line keeps the flag it was read with.
    for (std::uint32_t n = 0; n < marked; ++n)
      if (m_lineSlots[n] >= 0)
        m_pStyle->m_gridLines[m_lineSlots[n]].m_overrideFlag = true;
  }
  *m_pTarget = *m_pStyle;
  // The working style is released once it has been copied to the target. onStart dereferences it,
  // so this processor must get no element after its end tag.
  m_pStyle.reset();
}

}  // namespace XmlProcessor
