#include <QV/Db/RowColumnData.h>

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "TableData/TableDataFiling.h"

#include <utility>

namespace {

using QVTableDataFiling::DxfListCount;

// The least a cell takes of the bits left: nine integers (its state, custom
// data, links, contents, format, cell style and table cell), at two bits.
constexpr unsigned kLeastCellBits = 9 * 2;

constexpr int kMarkerCode = 1;
constexpr int kEndCode = 309;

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

bool isText(QVDbDxfFiler* filer, const wchar_t* expected) { return filer->ReadString() == QVDB::String(expected); }

// A block whose first group must open it (`code` with `marker`): another
// code is left to the caller, another text is taken and ends the block.
bool opensBlock(QVDbDxfFiler* filer, int code, const wchar_t* marker) {
  if (filer->atEOF())
    return false;
  if (filer->nextItem() != code) {
    filer->pushBackItem();
    return false;
  }
  return isText(filer, marker);
}

// The cell style id and the size of a TABLEROW or TABLECOLUMN block.
QVDB::ErrorStatus readSizeBlock(QVDbDxfFiler* filer, const wchar_t* end, int& cellStyleId, double& size) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 90:
        cellStyleId = filer->ReadInt32();
        break;
      case 40:
        size = filer->ReadDouble();
        break;
      case kEndCode:
        if (isText(filer, end))
          return QVDB::eOk;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

void writeSizeBlock(QVDbDxfFiler* filer, const wchar_t* begin, const wchar_t* end, int cellStyleId, double size) {
  filer->WriteString(kMarkerCode, text(begin));
  filer->WriteInt32(90, cellStyleId);
  filer->WriteDouble(40, size);
  filer->WriteString(kEndCode, text(end));
}

void writeCustomData(IQVXmlDBFiler& filer, QVArray<QVCustomData>& list) {
  for (QVCustomData& item : list)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"CustomData"))
      item.WriteXmlDump(*child);
}

void writeInt32(IQVXmlDBFiler& filer, int value, const wchar_t* name) { filer.WriteInt32(value, name, -1, false); }

void writeDouble(IQVXmlDBFiler& filer, double value, const wchar_t* name) { filer.WriteDouble(value, name, -1, false); }

}  // namespace

// ===================================================================== row

QVDB::ErrorStatus QVRowData::dwgInFields(QVDbDwgFiler* filer) {
  unsigned count = 0;
  if (!QVTableDataFiling::readDwgCount(filer, kLeastCellBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  QVDB::ErrorStatus status =
      QVTableDataFiling::readInPlace(m_cells, count, [filer](QVCellData& cell) { return cell.dwgInFields(filer); });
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
  filer->WriteString(301, text(kRow));
  filer->WriteString(kMarkerCode, text(kLinkedRowBegin));
  filer->WriteInt32(90, static_cast<int>(m_cells.size()));
  for (const QVCellData& cell : m_cells)
    cell.dxfOutFields(filer);
  filer->WriteInt32(91, m_intCustomData);
  filer->WriteString(301, text(kCustomData));
  QVCustomData::dxfOutCUSTOMDATA(filer, m_customData);
  filer->WriteString(kEndCode, text(kLinkedRowEnd));
  dxfOutTABLEFORMAT(filer);
  dxfOutTABLEROW(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRowData::dxfOutTABLEFORMAT(QVDbDxfFiler* filer) const {
  filer->WriteString(kMarkerCode, text(kFormattedRowBegin));
  filer->WriteString(300, text(kRowTableFormat));
  m_format.dxfOutTABLEFORMAT(filer);
  filer->WriteString(kEndCode, text(kFormattedRowEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRowData::dxfOutTABLEROW(QVDbDxfFiler* filer) const {
  writeSizeBlock(filer, kTableRowBegin, kTableRowEnd, m_cellStyleId, m_height);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRowData::dxfInFields(QVDbDxfFiler* filer) {
  if (!opensBlock(filer, kMarkerCode, kLinkedRowBegin))
    return QVDB::eOk;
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
          status = dxfInTABLEROW(filer);
          return status != QVDB::eOk ? status : count.status(m_cells);
        }
        break;
      }
      default:
        break;
    }
    if (status == QVDB::eOk && count.failed())
      status = QVDB::eBadDxfSequence;
    if (status != QVDB::eOk)
      return status;
  }
  return count.status(m_cells);
}

QVDB::ErrorStatus QVRowData::dxfInTABLEFORMAT(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 300:
        if (isText(filer, kRowTableFormat))
          m_format.dxfInTABLEFORMAT(filer);
        break;
      case kEndCode:
        if (isText(filer, kFormattedRowEnd))
          return QVDB::eOk;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVRowData::dxfInTABLEROW(QVDbDxfFiler* filer) {
  return readSizeBlock(filer, kTableRowEnd, m_cellStyleId, m_height);
}

void QVRowData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvRowData");
  filer.WriteUInt32(m_cells.size(), L"CellsDataSize", -1, false);
  for (QVCellData& cell : m_cells)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"CellData"))
      cell.WriteXmlDump(*child);
  writeInt32(filer, m_intCustomData, L"intCustomData");
  writeInt32(filer, static_cast<int>(m_customData.size()), L"CustomDataSize");
  writeCustomData(filer, m_customData);
  m_format.WriteXmlDump(filer);
  writeInt32(filer, m_cellStyleId, L"CellStyleId");
  writeDouble(filer, m_height, L"Height");
}

// ================================================================== column

void QVColumnData::swap(QVColumnData& other) {
  QVColumnData held(std::move(other));
  other = std::move(*this);
  *this = std::move(held);
}

QVDB::ErrorStatus QVColumnData::dwgInFields(QVDbDwgFiler* filer) {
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
  if (status != QVDB::eOk)
    return status;
  filer->WriteString(kEndCode, text(kLinkedColumnEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfOutFORMATTEDTABLEDATACOLUMN(QVDbDxfFiler* filer) const {
  filer->WriteString(kMarkerCode, text(kFormattedColumnBegin));
  filer->WriteString(300, text(kColumnTableFormat));
  m_format.dxfOutTABLEFORMAT(filer);
  filer->WriteString(kEndCode, text(kFormattedColumnEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfOutTABLECOLUMN(QVDbDxfFiler* filer) const {
  writeSizeBlock(filer, kTableColumnBegin, kTableColumnEnd, m_cellStyleId, m_width);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfInFields(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    if (filer->nextItem() != kMarkerCode)
      continue;
    const QVDB::String marker = filer->ReadString();
    QVDB::ErrorStatus status = QVDB::eOk;
    if (marker == QVDB::String(kLinkedColumnBegin))
      status = dxfInLINKEDTABLEDATACOLUMN(filer);
    else if (marker == QVDB::String(kFormattedColumnBegin))
      status = dxfInFORMATTEDTABLEDATACOLUMN(filer);
    else if (marker == QVDB::String(kTableColumnBegin))
      return dxfInTABLECOLUMN(filer);
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfInLINKEDTABLEDATACOLUMN(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 300:
        m_name = filer->ReadString();
        break;
      case 91:
        m_intCustomData = filer->ReadInt32();
        break;
      case 301:
        if (isText(filer, kCustomData)) {
          const QVDB::ErrorStatus status = QVCustomData::dxfInCUSTOMDATA(filer, m_customData);
          if (status != QVDB::eOk)
            return status;
        }
        break;
      case kEndCode:
        if (isText(filer, kLinkedColumnEnd))
          return QVDB::eOk;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfInFORMATTEDTABLEDATACOLUMN(QVDbDxfFiler* filer) {
  if (!opensBlock(filer, 300, kColumnTableFormat))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case kMarkerCode:
        if (isText(filer, kTableFormatBegin))
          m_format.dxfInTABLEFORMAT(filer);
        break;
      case kEndCode:
        if (isText(filer, kFormattedColumnEnd))
          return QVDB::eOk;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVColumnData::dxfInTABLECOLUMN(QVDbDxfFiler* filer) {
  return readSizeBlock(filer, kTableColumnEnd, m_cellStyleId, m_width);
}

void QVColumnData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvColumnData");
  QVDB::WriteXmlDump(filer, m_name, L"Name", -1);
  writeInt32(filer, m_intCustomData, L"IntCustomData");
  filer.WriteUInt32(m_customData.size(), L"CustomDataSize", -1, false);
  writeCustomData(filer, m_customData);
  m_format.WriteXmlDump(filer);
  writeInt32(filer, m_cellStyleId, L"CellStyleId");
  writeDouble(filer, m_width, L"Width");
}
