/*
 * Files the rows and columns of a table as DWG, DXF and an XML dump. Both have the same three
 * parts: linked data (a row's cells or a column's name, with custom data), a format, and a cell
 * style id with a height or width. In DWG the parts simply follow each other, so reader and writer
 * must keep one order. In DXF each part is a block between a begin and an end marker, and the
 * readers find their way by those markers. The file's helpers hold what rows and columns have in
 * common.
 */
#include <QV/Db/RowColumnData.h>

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "TableData/TableDataFiling.h"

#include <utility>

namespace {

using namespace QVTableDataFiling;

// The least a cell takes of the bits left: nine integers (its state, custom
// data, links, contents, format, cell style and table cell), at two bits.
constexpr unsigned kLeastCellBits = 9 * 2;

// Writers and readers share the begin markers of rows and columns. With one of them changed, the
// readers would no longer find that block in drawings already written.
constexpr wchar_t kRow[] = L"ROW";
constexpr wchar_t kCell[] = L"CELL";
constexpr wchar_t kCustomData[] = L"CUSTOMDATA";
constexpr wchar_t kLinkedRowBegin[] = L"LINKEDTABLEDATAROW_BEGIN";
constexpr wchar_t kLinkedRowEnd[] = L"LINKEDTABLEDATAROW_END";
constexpr wchar_t kFormattedRowBegin[] = L"FORMATTEDTABLEDATAROW_BEGIN";
constexpr wchar_t kFormattedRowEnd[] = L"FORMATTEDTABLEDATAROW_END";
constexpr wchar_t kRowTableFormat[] = L"ROWTABLEFORMAT";
constexpr wchar_t kTableRowBegin[] = L"TABLEROW_BEGIN";
constexpr wchar_t kTableRowEnd[] = L"TABLEROW_END";
constexpr wchar_t kLinkedColumnBegin[] = L"LINKEDTABLEDATACOLUMN_BEGIN";
constexpr wchar_t kLinkedColumnEnd[] = L"LINKEDTABLEDATACOLUMN_END";
constexpr wchar_t kFormattedColumnBegin[] = L"FORMATTEDTABLEDATACOLUMN_BEGIN";
constexpr wchar_t kFormattedColumnEnd[] = L"FORMATTEDTABLEDATACOLUMN_END";
constexpr wchar_t kColumnTableFormat[] = L"COLUMNTABLEFORMAT";
constexpr wchar_t kTableFormatBegin[] = L"TABLEFORMAT_BEGIN";
constexpr wchar_t kTableColumnBegin[] = L"TABLECOLUMN_BEGIN";
constexpr wchar_t kTableColumnEnd[] = L"TABLECOLUMN_END";

QVDB::String text(const wchar_t* value) { return QVDB::String(value); }

// The cell style id and the size of a TABLEROW or TABLECOLUMN block.
QVDB::ErrorStatus readSizeBlock(QVDbDxfFiler* filer, const wchar_t* end, int& cellStyleId, double& size) {
  // Items with other codes are passed over. The two references are the caller's own fields, so a
  // block that lacks code 40, for example, leaves the height or width at the value it had.
  return readBlock(filer, end, [&](int code) {
    if (code == 90)
      cellStyleId = filer->ReadInt32();
    else if (code == 40)
      size = filer->ReadDouble();
    return QVDB::eOk;
  });
}

// The counterpart of readSizeBlock: codes 90 and 40 here must stay the ones it looks for.
void writeSizeBlock(QVDbDxfFiler* filer, const wchar_t* begin, const wchar_t* end, int cellStyleId, double size) {
  filer->WriteString(kMarkerCode, text(begin));
  filer->WriteInt32(90, cellStyleId);
  filer->WriteDouble(40, size);
  filer->WriteString(kEndCode, text(end));
}

// When the filer gives no child, that item is left out of the dump and the next one is tried.
void writeCustomData(IQVXmlDBFiler& filer, QVArray<QVCustomData>& list) {
  for (QVCustomData& item : list)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"CustomData"))
      item.WriteXmlDump(*child);
}

}  // namespace

// ===================================================================== row

QVDB::ErrorStatus QVRowData::dwgInFields(QVDbDwgFiler* filer) {
  // The count is checked against the least size of a cell before the list is filled, so that a
  // damaged count ends the read instead of asking for a huge list.
  unsigned count = 0;
  if (!readDwgCount(filer, kLeastCellBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  QVDB::ErrorStatus status =
      readInPlace(m_cells, count, [filer](QVCellData& cell) { return cell.dwgInFields(filer); });
  // Cells have no length in front that would allow skipping a bad one. After a failure the
  // position of the following fields is unknown, so the read stops.
  if (status != QVDB::eOk)
    return status;
  m_intCustomData = filer->ReadInt32();
  status = QVCustomData::dwgInList(filer, m_customData, false);
  if (status != QVDB::eOk)
    return status;
  status = m_format.dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_cellStyleId = filer->ReadInt32();
  m_height = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRowData::dwgOutFields(QVDbDwgFiler* filer) const {
  // The count goes first because dwgInFields needs it before the first cell; an empty row writes 0
  // and goes straight on to its custom data.
  filer->WriteInt32(static_cast<int>(m_cells.size()));
  for (const QVCellData& cell : m_cells)
    cell.dwgOutFields(filer);
  filer->WriteInt32(m_intCustomData);
  QVCustomData::dwgOutList(filer, m_customData);
  m_format.dwgOutFields(filer);
  filer->WriteInt32(m_cellStyleId);
  filer->WriteDouble(m_height);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRowData::dxfOutFields(QVDbDxfFiler* filer) const {
  // dxfInFields does not look for this "ROW" item: it starts with the linked marker that follows.
  filer->WriteString(301, text(kRow));
  filer->WriteString(kMarkerCode, text(kLinkedRowBegin));
  filer->WriteInt32(90, static_cast<int>(m_cells.size()));
  for (const QVCellData& cell : m_cells)
    cell.dxfOutFields(filer);
  filer->WriteInt32(91, m_intCustomData);
  filer->WriteString(301, text(kCustomData));
  QVCustomData::dxfOutCUSTOMDATA(filer, m_customData);
  // The linked part is closed before the format and size blocks are written, so those two stand
  // beside it, not inside it. The reader's loop is built on that.
  filer->WriteString(kEndCode, text(kLinkedRowEnd));
  dxfOutTABLEFORMAT(filer);
  dxfOutTABLEROW(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRowData::dxfOutTABLEFORMAT(QVDbDxfFiler* filer) const {
  writeFormatBlock(filer, kFormattedRowBegin, kRowTableFormat, kFormattedRowEnd, m_format);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRowData::dxfOutTABLEROW(QVDbDxfFiler* filer) const {
  writeSizeBlock(filer, kTableRowBegin, kTableRowEnd, m_cellStyleId, m_height);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRowData::dxfInFields(QVDbDxfFiler* filer) {
  // Where the linked block does not open, the row keeps its present content and the call still
  // reports success.
  if (!opensBlock(filer, kMarkerCode, kLinkedRowBegin))
    return QVDB::eOk;
  // Keeps the announced number of cells together with what was read, and is asked for its verdict
  // at both ends of the loop. For a row of two cells, code 90 announces 2, and the two "CELL"
  // items are then read at index 0 and 1.
  DxfListCount count;
  unsigned index = 0;
  while (!filer->atEOF()) {
    QVDB::ErrorStatus status = QVDB::eOk;
    switch (filer->nextItem()) {
      case 90:
        count.announce(m_cells, filer->ReadInt32());
        break;
      case 300:
        if (!isText(filer, kCell))
          break;
        // The list may have no cell to give for this item. The index then stays where it is, and
        // the loop goes on with the next code.
        if (QVCellData* cell = count.item(m_cells, index)) {
          status = cell->dxfInFields(filer);
          ++index;
        }
        break;
      case 91:
        m_intCustomData = filer->ReadInt32();
        break;
      case 301:
        if (isText(filer, kCustomData))
          status = QVCustomData::dxfInCUSTOMDATA(filer, m_customData);
        break;
      case kEndCode:
        // The end of the linked part does not end the row.
        filer->ReadString();
        break;
      case kMarkerCode: {
        const QVDB::String marker = filer->ReadString();
        if (marker == QVDB::String(kFormattedRowBegin)) {
          status = dxfInTABLEFORMAT(filer);
        } else if (marker == QVDB::String(kTableRowBegin)) {
          // The size block is the last part of a row, so the row ends here. Reading on would take
          // the items of the next row for this one. Success of the block alone is not enough: the
          // cell count still has to be right.
          status = dxfInTABLEROW(filer);
          return status != QVDB::eOk ? status : count.status(m_cells);
        }
        break;
      }
      default:
        break;
    }
    // Asked only when the item itself went well, so an error from a cell or from the custom data
    // is reported as it is and not replaced by one about the count.
    if (status == QVDB::eOk)
      status = count.damage();
    if (status != QVDB::eOk)
      return status;
  }
  // Reached when the data ends before a size block was met; the cell count alone then decides the
  // result.
  return count.status(m_cells);
}

QVDB::ErrorStatus QVRowData::dxfInTABLEFORMAT(QVDbDxfFiler* filer) {
  // Called once the begin marker has been read, so it gets only the name and the end marker of the
  // block. dxfInTABLEROW is called at the same point of its own block.
  return readFormatBlock(filer, kRowTableFormat, kFormattedRowEnd, m_format);
}

QVDB::ErrorStatus QVRowData::dxfInTABLEROW(QVDbDxfFiler* filer) {
  return readSizeBlock(filer, kTableRowEnd, m_cellStyleId, m_height);
}

void QVRowData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvRowData");
  xmlUInt32(filer, m_cells.size(), L"CellsDataSize");
  // The size above is that of the list, so it can exceed the number of child elements if the filer
  // refuses one.
  for (QVCellData& cell : m_cells)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"CellData"))
      cell.WriteXmlDump(*child);
  xmlInt32(filer, m_intCustomData, L"intCustomData");
  xmlInt32(filer, static_cast<int>(m_customData.size()), L"CustomDataSize");
  writeCustomData(filer, m_customData);
  m_format.WriteXmlDump(filer);
  xmlInt32(filer, m_cellStyleId, L"CellStyleId");
  xmlDouble(filer, m_height, L"Height");
}

// ================================================================== column

void QVColumnData::swap(QVColumnData& other) {
  // The local keeps the other column's content while that column takes over this one's; without it
  // the first assignment would overwrite it.
  QVColumnData held(std::move(other));
  other = std::move(*this);
  *this = std::move(held);
}

QVDB::ErrorStatus QVColumnData::dwgInFields(QVDbDwgFiler* filer) {
  // A column begins with its name where a row has its cells. From the custom data integer on, both
  // follow the same order, with the width in place of the height.
  filer->ReadString(m_name);
  m_intCustomData = filer->ReadInt32();
  const QVDB::ErrorStatus status = QVCustomData::dwgInList(filer, m_customData, true);
  if (status != QVDB::eOk)
    return status;
  const QVDB::ErrorStatus format = m_format.dwgInFields(filer);
  if (format != QVDB::eOk)
    return format;
  m_cellStyleId = filer->ReadInt32();
  m_width = filer->ReadDouble();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteString(m_name);
  filer->WriteInt32(m_intCustomData);
  QVCustomData::dwgOutList(filer, m_customData);
  m_format.dwgOutFields(filer);
  filer->WriteInt32(m_cellStyleId);
  filer->WriteDouble(m_width);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfOutFields(QVDbDxfFiler* filer) const {
  // Only this part can fail, through its custom data. The two calls below return eOk in every
  // case, so their results need no check.
  const QVDB::ErrorStatus status = dxfOutLINKEDTABLEDATACOLUMN(filer);
  if (status != QVDB::eOk)
    return status;
  dxfOutFORMATTEDTABLEDATACOLUMN(filer);
  dxfOutTABLECOLUMN(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfOutLINKEDTABLEDATACOLUMN(QVDbDxfFiler* filer) const {
  filer->WriteString(kMarkerCode, text(kLinkedColumnBegin));
  filer->WriteString(300, m_name);
  filer->WriteInt32(91, m_intCustomData);
  filer->WriteString(301, text(kCustomData));
  const QVDB::ErrorStatus status = QVCustomData::dxfOutCUSTOMDATA(filer, m_customData);
  // On failure the block is left without its end marker, and dxfOutFields writes no further part
  // of the column.
  if (status != QVDB::eOk)
    return status;
  filer->WriteString(kEndCode, text(kLinkedColumnEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfOutFORMATTEDTABLEDATACOLUMN(QVDbDxfFiler* filer) const {
  writeFormatBlock(filer, kFormattedColumnBegin, kColumnTableFormat, kFormattedColumnEnd, m_format);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfOutTABLECOLUMN(QVDbDxfFiler* filer) const {
  writeSizeBlock(filer, kTableColumnBegin, kTableColumnEnd, m_cellStyleId, m_width);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfInFields(QVDbDxfFiler* filer) {
  // Pairs each begin marker with the reader of its block, so each reader starts behind its own
  // marker. A new block needs an entry here as well as a writer. The lambdas capture by reference
  // and are good only for the length of this call.
  return readMarkedBlocks(filer, {{kLinkedColumnBegin, [&] { return dxfInLINKEDTABLEDATACOLUMN(filer); }},
                                  {kFormattedColumnBegin, [&] { return dxfInFORMATTEDTABLEDATACOLUMN(filer); }},
                                  {kTableColumnBegin, [&] { return dxfInTABLECOLUMN(filer); }}});
}

QVDB::ErrorStatus QVColumnData::dxfInLINKEDTABLEDATACOLUMN(QVDbDxfFiler* filer) {
  return readBlock(filer, kLinkedColumnEnd, [&](int code) {
    // Codes 300, 91 and 301 match what dxfOutLINKEDTABLEDATACOLUMN writes. A 301 with a text other
    // than "CUSTOMDATA" is passed over, and a field whose code does not occur keeps its value.
    if (code == 300)
      m_name = filer->ReadString();
    else if (code == 91)
      m_intCustomData = filer->ReadInt32();
    else if (code == 301 && isText(filer, kCustomData))
      return QVCustomData::dxfInCUSTOMDATA(filer, m_customData);
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QVColumnData::dxfInFORMATTEDTABLEDATACOLUMN(QVDbDxfFiler* filer) {
  // The format is named by a 300 item ahead of its data. Without that name the block is not read
  // as a format, and m_format stays as it was.
  if (!opensBlock(filer, 300, kColumnTableFormat))
    return QVDB::eOk;
  return readBlock(filer, kFormattedColumnEnd, [&](int code) {
    if (code == kMarkerCode && isText(filer, kTableFormatBegin))
      m_format.dxfInTABLEFORMAT(filer);
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QVColumnData::dxfInTABLECOLUMN(QVDbDxfFiler* filer) {
  return readSizeBlock(filer, kTableColumnEnd, m_cellStyleId, m_width);
}

void QVColumnData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvColumnData");
  // The name goes through the QVDB helper for strings, the numbers through the shared xml helpers;
  // the order is that of the DWG fields, with the list size added.
  QVDB::WriteXmlDump(filer, m_name, L"Name", -1);
  xmlInt32(filer, m_intCustomData, L"IntCustomData");
  xmlUInt32(filer, m_customData.size(), L"CustomDataSize");
  writeCustomData(filer, m_customData);
  m_format.WriteXmlDump(filer);
  xmlInt32(filer, m_cellStyleId, L"CellStyleId");
  xmlDouble(filer, m_width, L"Width");
}
