#include <QV/Db/CellData.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "TableData/TableDataFiling.h"

namespace {

using QVTableDataFiling::DxfListCount;

// The least each item takes of the bits left: a custom value's data type,
// an attribute value's index, a content's type, attribute count and format
// flag (names and ids may lie in streams of their own).
constexpr unsigned kLeastCustomDataBits = 2;
constexpr unsigned kLeastAttributeBits = 2;
constexpr unsigned kLeastContentBits = 3 * 2;

// DXF files a linked flag of 3 as 1 and reads 1 back as 3.
constexpr int kLinkedFlagInMemory = 3;
constexpr int kLinkedFlagInDxf = 1;

constexpr int kMarkerCode = 1;
constexpr int kEndCode = 309;

constexpr wchar_t kDataMapBegin[] = L"DATAMAP_BEGIN";
constexpr wchar_t kDataMapValue[] = L"DATAMAP_VALUE";
constexpr wchar_t kDataMapEnd[] = L"DATAMAP_END";
constexpr wchar_t kCustomData[] = L"CUSTOMDATA";
constexpr wchar_t kContent[] = L"CONTENT";
constexpr wchar_t kValue[] = L"VALUE";
constexpr wchar_t kCellContentBegin[] = L"CELLCONTENT_BEGIN";
constexpr wchar_t kCellContentEnd[] = L"CELLCONTENT_END";
constexpr wchar_t kFormattedCellContentBegin[] = L"FORMATTEDCELLCONTENT_BEGIN";
constexpr wchar_t kFormattedCellContentEnd[] = L"FORMATTEDCELLCONTENT_END";
constexpr wchar_t kContentFormat[] = L"CONTENTFORMAT";
constexpr wchar_t kCell[] = L"CELL";
constexpr wchar_t kLinkedCellBegin[] = L"LINKEDTABLEDATACELL_BEGIN";
constexpr wchar_t kLinkedCellEnd[] = L"LINKEDTABLEDATACELL_END";
constexpr wchar_t kFormattedCellBegin[] = L"FORMATTEDTABLEDATACELL_BEGIN";
constexpr wchar_t kFormattedCellEnd[] = L"FORMATTEDTABLEDATACELL_END";
constexpr wchar_t kCellTableFormat[] = L"CELLTABLEFORMAT";
constexpr wchar_t kTableCellBegin[] = L"TABLECELL_BEGIN";
constexpr wchar_t kTableCellEnd[] = L"TABLECELL_END";

QVDB::String text(const wchar_t* value) { return QVDB::String(value); }

bool isText(QVDbDxfFiler* filer, const wchar_t* expected) { return filer->ReadString() == QVDB::String(expected); }

bool holdsId(CellContentType type) { return type == kCellContentTypeField || type == kCellContentTypeBlock; }

void writeInt32(IQVXmlDBFiler& filer, int value, const wchar_t* name) { filer.WriteInt32(value, name, -1, false); }

void writeUInt32(IQVXmlDBFiler& filer, unsigned value, const wchar_t* name) {
  filer.WriteUInt32(value, name, -1, false);
}

void writeHandle(IQVXmlDBFiler& filer, const QVDbObjectId& id, const wchar_t* name) {
  QVDbObjectId copy = id;
  QVDB::WriteXmlDump(filer, copy, name, -1);
}

}  // namespace

// ============================================================== custom data

QVDB::ErrorStatus QVCustomData::dxfOutCUSTOMDATA(QVDbDxfFiler* filer, const QVArray<QVCustomData>& list) {
  filer->WriteString(kMarkerCode, text(kDataMapBegin));
  filer->WriteInt32(90, static_cast<int>(list.size()));
  for (const QVCustomData& item : list) {
    filer->WriteString(300, item.m_name);
    filer->WriteString(301, text(kDataMapValue));
    const QVDB::ErrorStatus status = item.m_value.dxfOutFields(filer);
    if (status != QVDB::eOk)
      return status;
  }
  filer->WriteString(kEndCode, text(kDataMapEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCustomData::dxfInCUSTOMDATA(QVDbDxfFiler* filer, QVArray<QVCustomData>& list) {
  if (filer->atEOF())
    return QVDB::eOk;
  if (filer->nextItem() != kMarkerCode) {
    filer->pushBackItem();
    return QVDB::eOk;
  }
  if (!isText(filer, kDataMapBegin))
    return QVDB::eOk;
  DxfListCount count;
  unsigned index = 0;
  while (!filer->atEOF() && !count.failed()) {
    switch (filer->nextItem()) {
      case 90:
        count.announce(list, filer->ReadInt32());
        break;
      case 300:
        if (QVCustomData* item = count.item(list, index))
          item->m_name = filer->ReadString();
        break;
      case 301:
        if (!isText(filer, kDataMapValue))
          break;
        if (QVCustomData* item = count.item(list, index)) {
          item->m_value.dxfInFields(filer);
          ++index;
        }
        break;
      case kEndCode:
        if (isText(filer, kDataMapEnd))
          return count.status(list);
        break;
      default:
        break;
    }
  }
  return count.status(list);
}

QVDB::ErrorStatus QVCustomData::dwgInList(QVDbDwgFiler* filer, QVArray<QVCustomData>& list, bool valueFailureEnds) {
  unsigned count = 0;
  if (!QVTableDataFiling::readDwgCount(filer, kLeastCustomDataBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  return QVTableDataFiling::readInPlace(list, count, [&](QVCustomData& item) {
    filer->ReadString(item.m_name);
    const QVDB::ErrorStatus status = item.m_value.dwgInFields(filer);
    return valueFailureEnds ? status : QVDB::eOk;
  });
}

void QVCustomData::dwgOutList(QVDbDwgFiler* filer, const QVArray<QVCustomData>& list) {
  filer->WriteInt32(static_cast<int>(list.size()));
  for (const QVCustomData& item : list) {
    filer->WriteString(item.m_name);
    item.m_value.dwgOutFields(filer);
  }
}

void QVCustomData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvCustomData");
  QVDB::WriteXmlDump(filer, m_name, L"Name", -1);
  if (IQVXmlDBFiler* child = filer.AddChildFiler(L"Value"))
    m_value.WriteXmlDump(*child);
}

// ========================================================= attribute value

QVDB::ErrorStatus QVAttrContent::dwgInFields(QVDbDwgFiler* filer) {
  m_attDefId = filer->ReadSoftPointerId();
  filer->ReadString(m_attrValue);
  m_index = filer->ReadInt32();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVAttrContent::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteSoftPointerId(m_attDefId);
  filer->WriteString(m_attrValue);
  filer->WriteInt32(m_index);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVAttrContent::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

QVDB::ErrorStatus QVAttrContent::dxfOutFields(QVDbDxfFiler*) const { QV_NOT_IMPLEMENTED("dxfOutFields"); }

void QVAttrContent::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvAttrContent");
  writeHandle(filer, m_attDefId, L"Id");
  QVDB::WriteXmlDump(filer, m_attrValue, L"AttrValue", -1);
  writeInt32(filer, m_index, L"Index");
}

// ================================================================= content

QVDB::ErrorStatus QVCellContent::dwgInFields(QVDbDwgFiler* filer) {
  m_type = static_cast<CellContentType>(filer->ReadInt32());
  if (m_type == kCellContentTypeValue)
    m_value.dwgInFields(filer);
  else if (holdsId(m_type))
    m_id = filer->ReadHardPointerId();
  else
    // Nothing tells how long the value part of another kind is.
    QV_FATAL();
  unsigned count = 0;
  if (!QVTableDataFiling::readDwgCount(filer, kLeastAttributeBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  QVTableDataFiling::readInPlace(m_attributes, count,
                                 [filer](QVAttrContent& item) { return item.dwgInFields(filer); });
  m_formatFlag = filer->ReadInt16();
  if (m_formatFlag != 0)
    m_format.m_contentFormat.dwgInFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellContent::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteInt32(m_type);
  if (m_type == kCellContentTypeValue)
    m_value.dwgOutFields(filer);
  else if (holdsId(m_type))
    filer->WriteHardPointerId(m_id);
  filer->WriteInt32(static_cast<int>(m_attributes.size()));
  for (const QVAttrContent& item : m_attributes)
    item.dwgOutFields(filer);
  filer->WriteInt16(m_formatFlag);
  if (m_formatFlag != 0)
    m_format.m_contentFormat.dwgOutFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellContent::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteString(302, text(kContent));
  filer->WriteString(kMarkerCode, text(kCellContentBegin));
  filer->WriteInt32(90, m_type);
  if (m_type == kCellContentTypeValue) {
    filer->WriteString(300, text(kValue));
    const QVDB::ErrorStatus status = m_value.dxfOutFields(filer);
    if (status != QVDB::eOk)
      return status;
  } else if (holdsId(m_type)) {
    filer->WriteObjectId(340, m_id);
  }
  filer->WriteInt32(91, static_cast<int>(m_attributes.size()));
  for (const QVAttrContent& item : m_attributes) {
    filer->WriteObjectId(330, item.m_attDefId);
    filer->WriteString(301, item.m_attrValue);
    filer->WriteInt32(92, item.m_index);
  }
  filer->WriteString(kEndCode, text(kCellContentEnd));
  filer->WriteString(kMarkerCode, text(kFormattedCellContentBegin));
  filer->WriteInt16(170, m_formatFlag);
  if (m_formatFlag != 0)
    m_format.m_contentFormat.dxfOutCONTENTFORMAT(filer);
  filer->WriteString(kEndCode, text(kFormattedCellContentEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellContent::dxfInFields(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 300:
        if (isText(filer, kValue))
          m_value.dxfInFields(filer);
        break;
      case kMarkerCode: {
        const QVDB::String marker = filer->ReadString();
        if (marker == QVDB::String(kCellContentBegin)) {
          const QVDB::ErrorStatus status = dxfInCONTENT(filer);
          if (status != QVDB::eOk)
            return status;
        } else if (marker == QVDB::String(kFormattedCellContentBegin)) {
          return dxfInFORMATTEDCELLCONTENT(filer);
        }
        break;
      }
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellContent::dxfInCONTENT(QVDbDxfFiler* filer) {
  DxfListCount count;
  unsigned index = 0;
  while (!filer->atEOF() && !count.failed()) {
    switch (filer->nextItem()) {
      case 90:
        m_type = static_cast<CellContentType>(filer->ReadInt32());
        break;
      case 91:
        count.announce(m_attributes, filer->ReadInt32());
        break;
      case 300:
        if (isText(filer, kValue))
          m_value.dxfInFields(filer);
        break;
      case 340:
        m_id = filer->ReadObjectId();
        break;
      case 330:
        if (QVAttrContent* item = count.item(m_attributes, index))
          item->m_attDefId = filer->ReadObjectId();
        break;
      case 301:
        if (QVAttrContent* item = count.item(m_attributes, index))
          item->m_attrValue = filer->ReadString();
        break;
      case 92:
        if (QVAttrContent* item = count.item(m_attributes, index)) {
          item->m_index = filer->ReadInt32();
          ++index;
        }
        break;
      case kEndCode:
        if (isText(filer, kCellContentEnd))
          return count.status(m_attributes);
        break;
      default:
        break;
    }
  }
  return count.status(m_attributes);
}

QVDB::ErrorStatus QVCellContent::dxfInFORMATTEDCELLCONTENT(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 170:
        m_formatFlag = filer->ReadInt16();
        break;
      case 300:
        if (isText(filer, kContentFormat))
          m_format.m_contentFormat.dxfInCONTENTFORMAT(filer);
        break;
      case kEndCode:
        if (isText(filer, kFormattedCellContentEnd))
          return QVDB::eOk;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

void QVCellContent::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvCellContent");
  writeInt32(filer, m_type, L"Type");
  if (m_type == kCellContentTypeValue) {
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"Value"))
      m_value.WriteXmlDump(*child);
  } else if (holdsId(m_type)) {
    writeHandle(filer, m_id, L"ValOrId");
  }
  writeUInt32(filer, m_attributes.size(), L"AttributesSize");
  for (QVAttrContent& item : m_attributes)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"Attribute"))
      item.WriteXmlDump(*child);
  std::int16_t flag = m_formatFlag;
  filer.WriteInt16(flag, L"FlagFormat", -1, false);
  if (m_formatFlag != 0)
    m_format.m_contentFormat.WriteXmlDump(filer);
}

// ============================================================= linked data

QVDB::ErrorStatus QVLinkedData::dwgInFields(QVDbDwgFiler* filer) {
  m_dataLinkId = filer->ReadHardPointerId();
  m_rows = filer->ReadInt32();
  m_cols = filer->ReadInt32();
  m_gc96 = filer->ReadInt32();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVLinkedData::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteHardPointerId(m_dataLinkId);
  filer->WriteInt32(m_rows);
  filer->WriteInt32(m_cols);
  filer->WriteInt32(m_gc96);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVLinkedData::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteObjectId(340, m_dataLinkId);
  filer->WriteInt32(93, m_rows);
  filer->WriteInt32(94, m_cols);
  filer->WriteInt32(96, m_gc96);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVLinkedData::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

void QVLinkedData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvLinkedData");
  writeHandle(filer, m_dataLinkId, L"DataLinkId");
  writeInt32(filer, m_rows, L"Rows");
  writeInt32(filer, m_cols, L"Cols");
  writeInt32(filer, m_gc96, L"Gc96");
}

// ==================================================================== cell

QVDB::ErrorStatus QVCellData::dwgInFields(QVDbDwgFiler* filer) {
  m_state = static_cast<QVDB::CellState>(filer->ReadInt32());
  filer->ReadString(m_toolTip);
  m_intCustomData = filer->ReadInt32();
  QVDB::ErrorStatus status = QVCustomData::dwgInList(filer, m_customData, false);
  if (status != QVDB::eOk)
    return status;
  m_linkedFlag = filer->ReadInt32();
  if (m_linkedFlag > 0)
    m_linkedData.dwgInFields(filer);
  unsigned count = 0;
  if (!QVTableDataFiling::readDwgCount(filer, kLeastContentBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  status = QVTableDataFiling::readInPlace(m_contents, count,
                                          [filer](QVCellContent& item) { return item.dwgInFields(filer); });
  if (status != QVDB::eOk)
    return status;
  status = m_format.dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_cellStyleId = filer->ReadInt32();
  return m_tableCell.dwgInFields(filer);
}

QVDB::ErrorStatus QVCellData::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteInt32(m_state);
  filer->WriteString(m_toolTip);
  filer->WriteInt32(m_intCustomData);
  QVCustomData::dwgOutList(filer, m_customData);
  filer->WriteInt32(m_linkedFlag);
  // As the reader takes them: a negative flag, which only a file can give,
  // has no linked data.
  if (m_linkedFlag > 0)
    m_linkedData.dwgOutFields(filer);
  filer->WriteInt32(static_cast<int>(m_contents.size()));
  for (const QVCellContent& item : m_contents)
    item.dwgOutFields(filer);
  m_format.dwgOutFields(filer);
  filer->WriteInt32(m_cellStyleId);
  m_tableCell.dwgOutFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellData::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteString(300, text(kCell));
  dxfOutLINKEDTABLEDATACELL(filer);
  dxfOutFORMATTEDTABLEDATACELL(filer);
  dxfOutTABLECELL(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellData::dxfOutLINKEDTABLEDATACELL(QVDbDxfFiler* filer) const {
  filer->WriteString(kMarkerCode, text(kLinkedCellBegin));
  filer->WriteInt32(90, m_state);
  filer->WriteString(300, m_toolTip);
  filer->WriteInt32(91, m_intCustomData);
  filer->WriteString(301, text(kCustomData));
  QVCustomData::dxfOutCUSTOMDATA(filer, m_customData);
  filer->WriteInt32(92, m_linkedFlag == kLinkedFlagInMemory ? kLinkedFlagInDxf : m_linkedFlag);
  if (m_linkedFlag != 0)
    m_linkedData.dxfOutFields(filer);
  filer->WriteInt32(95, static_cast<int>(m_contents.size()));
  for (const QVCellContent& item : m_contents)
    item.dxfOutFields(filer);
  filer->WriteString(kEndCode, text(kLinkedCellEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellData::dxfOutFORMATTEDTABLEDATACELL(QVDbDxfFiler* filer) const {
  filer->WriteString(kMarkerCode, text(kFormattedCellBegin));
  filer->WriteString(300, text(kCellTableFormat));
  m_format.dxfOutTABLEFORMAT(filer);
  filer->WriteString(kEndCode, text(kFormattedCellEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellData::dxfOutTABLECELL(QVDbDxfFiler* filer) const {
  filer->WriteString(kMarkerCode, text(kTableCellBegin));
  filer->WriteInt32(90, m_cellStyleId);
  m_tableCell.dxfOutFields(filer);
  filer->WriteString(kEndCode, text(kTableCellEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellData::dxfInFields(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    if (filer->nextItem() != kMarkerCode)
      continue;
    const QVDB::String marker = filer->ReadString();
    QVDB::ErrorStatus status = QVDB::eOk;
    if (marker == QVDB::String(kLinkedCellBegin))
      status = dxfInLINKEDTABLEDATACELL(filer);
    else if (marker == QVDB::String(kFormattedCellBegin))
      status = dxfInFORMATTEDTABLEDATACELL(filer);
    else if (marker == QVDB::String(kTableCellBegin))
      return dxfInTABLECELL(filer);
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellData::dxfInLINKEDTABLEDATACELL(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    QVDB::ErrorStatus status = QVDB::eOk;
    switch (filer->nextItem()) {
      case 90:
        m_state = static_cast<QVDB::CellState>(filer->ReadInt32());
        break;
      case 91:
        m_intCustomData = filer->ReadInt32();
        break;
      case 92: {
        const int flag = filer->ReadInt32();
        m_linkedFlag = flag == kLinkedFlagInDxf ? kLinkedFlagInMemory : flag;
        break;
      }
      case 93:
        m_linkedData.m_rows = filer->ReadInt32();
        break;
      case 94:
        m_linkedData.m_cols = filer->ReadInt32();
        break;
      case 96:
        m_linkedData.m_gc96 = filer->ReadInt32();
        break;
      case 300:
        m_toolTip = filer->ReadString();
        break;
      case 301:
        if (isText(filer, kCustomData))
          status = QVCustomData::dxfInCUSTOMDATA(filer, m_customData);
        break;
      case 302:
        if (isText(filer, kContent)) {
          QVCellContent content;
          status = content.dxfInFields(filer);
          m_contents.push_back(std::move(content));
        }
        break;
      case 340:
        m_linkedData.m_dataLinkId = filer->ReadObjectId();
        break;
      case kEndCode:
        if (isText(filer, kLinkedCellEnd))
          return QVDB::eOk;
        break;
      default:
        break;
    }
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellData::dxfInFORMATTEDTABLEDATACELL(QVDbDxfFiler* filer) {
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 300:
        if (isText(filer, kCellTableFormat))
          m_format.dxfInTABLEFORMAT(filer);
        break;
      case kEndCode:
        if (isText(filer, kFormattedCellEnd))
          return QVDB::eOk;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellData::dxfInTABLECELL(QVDbDxfFiler* filer) {
  bool secondInteger = false;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 90:
        m_cellStyleId = filer->ReadInt32();
        break;
      case 91:
        (secondInteger ? m_tableCell.m_gc91_2 : m_tableCell.m_gc91_1) = filer->ReadInt32();
        secondInteger = !secondInteger;
        break;
      case 40:
        m_tableCell.m_gc40 = filer->ReadDouble();
        break;
      case 41:
        m_tableCell.m_gc41 = filer->ReadDouble();
        break;
      case 330:
        m_tableCell.m_id = filer->ReadObjectId();
        break;
      case 92:
        m_tableCell.m_gc92 = filer->ReadInt32();
        break;
      case kEndCode:
        if (isText(filer, kTableCellEnd))
          return QVDB::eOk;
        break;
      default:
        break;
    }
  }
  return QVDB::eOk;
}

void QVCellData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvCellData");
  writeInt32(filer, m_state, L"State");
  QVDB::WriteXmlDump(filer, m_toolTip, L"ToolTip", -1);
  writeInt32(filer, m_intCustomData, L"IntCustomData");
  writeUInt32(filer, m_customData.size(), L"CustomDataSize");
  for (QVCustomData& item : m_customData)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"CustomData"))
      item.WriteXmlDump(*child);
  writeInt32(filer, m_linkedFlag, L"LinkedFlag");
  if (m_linkedFlag != 0)
    m_linkedData.WriteXmlDump(filer);
  writeUInt32(filer, m_contents.size(), L"CellContentSize");
  for (QVCellContent& item : m_contents)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"CellContent"))
      item.WriteXmlDump(*child);
  m_format.WriteXmlDump(filer);
  writeInt32(filer, m_cellStyleId, L"CellStyleID");
  m_tableCell.WriteXmlDump(filer);
}
