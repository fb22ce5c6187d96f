/*
 * Moves the contents of a table cell, with its custom data, attribute values and data link, to and
 * from DWG and DXF, and dumps them as XML. QVCellData drives the work and hands each nested part
 * to that part's own methods. DWG fields carry no codes, so a reader has to take them in the exact
 * order of its writer. DXF parts lie between begin and end markers, and the same group code means
 * different things in different blocks. List counts from a file go through readDwgCount or
 * DxfListCount before items are filled.
 */
#include <QV/Db/CellData.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "TableData/TableDataFiling.h"

namespace {

using namespace QVTableDataFiling;

// The least each item takes of the bits left: a custom value's data type,
// an attribute value's index, a content's type, attribute count and format
// flag (names and ids may lie in streams of their own).
constexpr unsigned kLeastCustomDataBits = 2;
constexpr unsigned kLeastAttributeBits = 2;
// Three values of at least two bits make 6, so ten contents need at least 60 bits.
constexpr unsigned kLeastContentBits = 3 * 2;

// DXF files a linked flag of 3 as 1 and reads 1 back as 3.
constexpr int kLinkedFlagInMemory = 3;
constexpr int kLinkedFlagInDxf = 1;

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

// The DWG, DXF and XML methods share this test, so they agree on which types keep their data in
// m_id instead of m_value.
bool holdsId(CellContentType type) { return type == kCellContentTypeField || type == kCellContentTypeBlock; }

}  // namespace

// ============================================================== custom data

QVDB::ErrorStatus QVCustomData::dxfOutCUSTOMDATA(QVDbDxfFiler* filer, const QVArray<QVCustomData>& list) {
  filer->WriteString(kMarkerCode, text(kDataMapBegin));
  filer->WriteInt32(90, static_cast<int>(list.size()));
  for (const QVCustomData& item : list) {
    filer->WriteString(300, item.m_name);
    // The reader starts a value at a 301 group with exactly this text, so it has to stand between
    // the name and the value's own groups.
    filer->WriteString(301, text(kDataMapValue));
    const QVDB::ErrorStatus status = item.m_value.dxfOutFields(filer);
    if (status != QVDB::eOk)
      return status;
  }
  filer->WriteString(kEndCode, text(kDataMapEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCustomData::dxfInCUSTOMDATA(QVDbDxfFiler* filer, QVArray<QVCustomData>& list) {
  // A missing begin marker counts as an absent list: the result is eOk and the list stays as it
  // was.
  if (!opensBlock(filer, kMarkerCode, kDataMapBegin))
    return QVDB::eOk;
  DxfListCount count;
  // The slot being filled. The name and the value of one item arrive in separate groups and have
  // to meet in the same slot.
  unsigned index = 0;
  const QVDB::ErrorStatus status = readBlock(filer, kDataMapEnd, [&](int code) {
    if (code == 90) {
      count.announce(list, filer->ReadInt32());
    } else if (code == 300) {
      if (QVCustomData* item = count.item(list, index))
        item->m_name = filer->ReadString();
    } else if (code == 301 && isText(filer, kDataMapValue)) {
      if (QVCustomData* item = count.item(list, index)) {
        item->m_value.dxfInFields(filer);
        // The step comes after the value because the value is the last part of an item. For two
        // items the groups 300, 301, 300, 301 go to slots 0, 0, 1, 1.
        ++index;
      }
    }
    return count.damage();
  });
  // A failure inside the block takes precedence; otherwise the announced count has the last word
  // on the list.
  return status != QVDB::eOk ? status : count.status(list);
}

QVDB::ErrorStatus QVCustomData::dwgInList(QVDbDwgFiler* filer, QVArray<QVCustomData>& list, bool valueFailureEnds) {
  unsigned count = 0;
  if (!readDwgCount(filer, kLeastCustomDataBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  return readInPlace(list, count, [&](QVCustomData& item) {
    filer->ReadString(item.m_name);
    const QVDB::ErrorStatus status = item.m_value.dwgInFields(filer);
    // With valueFailureEnds false, the status of a failed value is dropped and the list goes on
    // with the next item from where the filer then stands. QVCellData reads its custom data this
    // way.
    return valueFailureEnds ? status : QVDB::eOk;
  });
}

// Count, then name and value of each item: the order dwgInList takes them in. A change here needs
// the same change there.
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
  // The value gets a child of its own; when the filer gives none, the dump ends with the name.
  if (IQVXmlDBFiler* child = filer.AddChildFiler(L"Value"))
    m_value.WriteXmlDump(*child);
}

// ========================================================= attribute value

QVDB::ErrorStatus QVAttrContent::dwgInFields(QVDbDwgFiler* filer) {
  // Id, text and index follow one another without codes, in the same order as in dwgOutFields.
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

// The DXF groups of an attribute value are handled in QVCellContent, which writes 330, 301 and 92
// itself and reads them in dxfInCONTENT.
QVDB::ErrorStatus QVAttrContent::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

QVDB::ErrorStatus QVAttrContent::dxfOutFields(QVDbDxfFiler*) const { QV_NOT_IMPLEMENTED("dxfOutFields"); }

void QVAttrContent::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvAttrContent");
  xmlHandle(filer, m_attDefId, L"Id");
  QVDB::WriteXmlDump(filer, m_attrValue, L"AttrValue", -1);
  xmlInt32(filer, m_index, L"Index");
}

// ================================================================= content

QVDB::ErrorStatus QVCellContent::dwgInFields(QVDbDwgFiler* filer) {
  // The type comes first because it decides what follows: a value with its own layout, or one hard
  // pointer id.
  m_type = static_cast<CellContentType>(filer->ReadInt32());
  if (m_type == kCellContentTypeValue)
    m_value.dwgInFields(filer);
  else if (holdsId(m_type))
    m_id = filer->ReadHardPointerId();
  else
    // Nothing tells how long the value part of another kind is.
    QV_FATAL();
  unsigned count = 0;
  if (!readDwgCount(filer, kLeastAttributeBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  readInPlace(m_attributes, count,
                                 [filer](QVAttrContent& item) { return item.dwgInFields(filer); });
  // The flag is read even when it is zero, but a format follows it only when it is not. With zero,
  // m_format keeps what it held before.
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
  // The same test as in the reader: a format written after a zero flag would be taken for the
  // start of the next item.
  if (m_formatFlag != 0)
    m_format.m_contentFormat.dwgOutFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellContent::dxfOutFields(QVDbDxfFiler* filer) const {
  // The 302 group is for the cell's reader, which starts a new content at it. After it come two
  // blocks, the plain content and then its format, and QVCellContent::dxfInFields expects them in
  // this order.
  filer->WriteString(302, text(kContent));
  filer->WriteString(kMarkerCode, text(kCellContentBegin));
  filer->WriteInt32(90, m_type);
  if (m_type == kCellContentTypeValue) {
    // The value has no begin marker of its own here; this text tells dxfInCONTENT that the groups
    // after it belong to the value.
    filer->WriteString(300, text(kValue));
    const QVDB::ErrorStatus status = m_value.dxfOutFields(filer);
    if (status != QVDB::eOk)
      return status;
  } else if (holdsId(m_type)) {
    filer->WriteObjectId(340, m_id);
  }
  // The count goes ahead of the attributes, since the reader announces it to the list before it
  // fills any slot.
  filer->WriteInt32(91, static_cast<int>(m_attributes.size()));
  for (const QVAttrContent& item : m_attributes) {
    filer->WriteObjectId(330, item.m_attDefId);
    filer->WriteString(301, item.m_attrValue);
    // The index has to be the last of the three groups: the reader moves to the next attribute
    // when it meets 92.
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
    const int code = filer->nextItem();
    if (code == 300 && isText(filer, kValue)) {
      m_value.dxfInFields(filer);
    } else if (code == kMarkerCode) {
      const QVDB::String marker = filer->ReadString();
      // The formatted block is the second and last of a content, so reading it ends the method and
      // leaves what follows to the caller. After the plain block the loop goes on to look for it.
      if (marker == QVDB::String(kFormattedCellContentBegin))
        return dxfInFORMATTEDCELLCONTENT(filer);
      if (marker == QVDB::String(kCellContentBegin)) {
        const QVDB::ErrorStatus status = dxfInCONTENT(filer);
        if (status != QVDB::eOk)
          return status;
      }
    }
  }
  // Reached when the filer runs out before a formatted block; whatever was read up to there stays,
  // and the result is eOk.
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellContent::dxfInCONTENT(QVDbDxfFiler* filer) {
  DxfListCount count;
  // The attribute being filled. Codes 330 and 301 fill it and 92 closes it, so for two attributes
  // the six groups go to slots 0, 0, 0, 1, 1, 1.
  unsigned index = 0;
  const QVDB::ErrorStatus status = readBlock(filer, kCellContentEnd, [&](int code) {
    switch (code) {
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
      default:
        break;
    }
    // Asked after every group, so that trouble with the announced count is passed to readBlock at
    // once and not after the whole block.
    return count.damage();
  });
  return status != QVDB::eOk ? status : count.status(m_attributes);
}

QVDB::ErrorStatus QVCellContent::dxfInFORMATTEDCELLCONTENT(QVDbDxfFiler* filer) {
  // The begin marker has already been taken by dxfInFields, so reading starts right behind it and
  // looks for the end marker.
  return readBlock(filer, kFormattedCellContentEnd, [&](int code) {
    if (code == 170)
      m_formatFlag = filer->ReadInt16();
    else if (code == 300 && isText(filer, kContentFormat))
      m_format.m_contentFormat.dxfInCONTENTFORMAT(filer);
    return QVDB::eOk;
  });
}

void QVCellContent::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvCellContent");
  xmlInt32(filer, m_type, L"Type");
  if (m_type == kCellContentTypeValue) {
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"Value"))
      m_value.WriteXmlDump(*child);
  } else if (holdsId(m_type)) {
    xmlHandle(filer, m_id, L"ValOrId");
  }
  // The full number of attributes is dumped first; an attribute for which the filer gives no child
  // is then left out.
  xmlUInt32(filer, m_attributes.size(), L"AttributesSize");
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
  // These four values are in the file only when the cell's linked flag is above zero; QVCellData
  // tests that before it calls here.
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
  // No markers enclose these groups. They lie directly in the linked cell block, where
  // dxfInLINKEDTABLEDATACELL picks them up by code, so the codes must stay distinct from the
  // cell's own there.
  filer->WriteObjectId(340, m_dataLinkId);
  filer->WriteInt32(93, m_rows);
  filer->WriteInt32(94, m_cols);
  filer->WriteInt32(96, m_gc96);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVLinkedData::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

void QVLinkedData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvLinkedData");
  xmlHandle(filer, m_dataLinkId, L"DataLinkId");
  xmlInt32(filer, m_rows, L"Rows");
  xmlInt32(filer, m_cols, L"Cols");
  xmlInt32(filer, m_gc96, L"Gc96");
}

// ==================================================================== cell

QVDB::ErrorStatus QVCellData::dwgInFields(QVDbDwgFiler* filer) {
  m_state = static_cast<QVDB::CellState>(filer->ReadInt32());
  filer->ReadString(m_toolTip);
  m_intCustomData = filer->ReadInt32();
  // Passing false lets a custom value fail without ending the cell; a count that cannot be right
  // still does.
  QVDB::ErrorStatus status = QVCustomData::dwgInList(filer, m_customData, false);
  if (status != QVDB::eOk)
    return status;
  m_linkedFlag = filer->ReadInt32();
  // Flags of 0 and -1 both lead straight on to the content count, as in dwgOutFields.
  if (m_linkedFlag > 0)
    m_linkedData.dwgInFields(filer);
  unsigned count = 0;
  if (!readDwgCount(filer, kLeastContentBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  status = readInPlace(m_contents, count,
                                          [filer](QVCellContent& item) { return item.dwgInFields(filer); });
  // The format, the style id and the table cell data lie behind the contents, and without codes
  // their place is unknown once a content has failed.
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
  // This text announces the cell; the three blocks after it hold the data, the format and the
  // table values, and dxfInFields has one reader for each.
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
  // A flag of 3 goes out as 1, while 0 or 2 goes out unchanged.
  filer->WriteInt32(92, m_linkedFlag == kLinkedFlagInMemory ? kLinkedFlagInDxf : m_linkedFlag);
  // The test is for nonzero, where DWG asks for above zero. The DXF reader recognizes the linked
  // values by their codes and does not need the flag to find them.
  if (m_linkedFlag != 0)
    m_linkedData.dxfOutFields(filer);
  filer->WriteInt32(95, static_cast<int>(m_contents.size()));
  for (const QVCellContent& item : m_contents)
    item.dxfOutFields(filer);
  filer->WriteString(kEndCode, text(kLinkedCellEnd));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCellData::dxfOutFORMATTEDTABLEDATACELL(QVDbDxfFiler* filer) const {
  writeFormatBlock(filer, kFormattedCellBegin, kCellTableFormat, kFormattedCellEnd, m_format);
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
  // Pairs each begin marker with the reader of its block. Since the marker is what selects the
  // reader, those readers do not look for it again and run to their end markers.
  return readMarkedBlocks(filer, {{kLinkedCellBegin, [&] { return dxfInLINKEDTABLEDATACELL(filer); }},
                                  {kFormattedCellBegin, [&] { return dxfInFORMATTEDTABLEDATACELL(filer); }},
                                  {kTableCellBegin, [&] { return dxfInTABLECELL(filer); }}});
}

QVDB::ErrorStatus QVCellData::dxfInLINKEDTABLEDATACELL(QVDbDxfFiler* filer) {
  return readBlock(filer, kLinkedCellEnd, [&](int code) {
    switch (code) {
      case 90:
        m_state = static_cast<QVDB::CellState>(filer->ReadInt32());
        break;
      case 91:
        m_intCustomData = filer->ReadInt32();
        break;
      case 92: {
        const int flag = filer->ReadInt32();
        // Undoes the change made on writing: 1 becomes 3, and other values are taken as they are.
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
        // This is the cell's tooltip. The 300 groups inside a content are taken by the content's
        // own reader and do not reach this switch; the same goes for its 90, 91, 92, 301 and 340.
        m_toolTip = filer->ReadString();
        break;
      case 301:
        if (isText(filer, kCustomData))
          return QVCustomData::dxfInCUSTOMDATA(filer, m_customData);
        break;
      case 302:
        if (isText(filer, kContent)) {
          // Contents are appended as they come, one for each 302 group with this text. The count
          // filed under 95 falls to the default case and is not used.
          QVCellContent content;
          const QVDB::ErrorStatus status = content.dxfInFields(filer);
          // The content joins the list before the status is returned, so one that failed midway
          // still keeps what it had read.
          m_contents.push_back(std::move(content));
          return status;
        }
        break;
      case 340:
        m_linkedData.m_dataLinkId = filer->ReadObjectId();
        break;
      default:
        break;
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QVCellData::dxfInFORMATTEDTABLEDATACELL(QVDbDxfFiler* filer) {
  return readFormatBlock(filer, kCellTableFormat, kFormattedCellEnd, m_format);
}

QVDB::ErrorStatus QVCellData::dxfInTABLECELL(QVDbDxfFiler* filer) {
  // Code 91 stands for two different fields, which their order alone tells apart.
  bool secondInteger = false;
  return readBlock(filer, kTableCellEnd, [&](int code) {
    switch (code) {
      case 90:
        m_cellStyleId = filer->ReadInt32();
        break;
      case 91:
        (secondInteger ? m_tableCell.m_gc91_2 : m_tableCell.m_gc91_1) = filer->ReadInt32();
        // Switches between the fields: with 91 groups of 5 and 7, m_gc91_1 gets 5 and m_gc91_2
        // gets 7. A third would go to m_gc91_1 again.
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
      default:
        break;
    }
    return QVDB::eOk;
  });
}

void QVCellData::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvCellData");
  xmlInt32(filer, m_state, L"State");
  QVDB::WriteXmlDump(filer, m_toolTip, L"ToolTip", -1);
  xmlInt32(filer, m_intCustomData, L"IntCustomData");
  xmlUInt32(filer, m_customData.size(), L"CustomDataSize");
  for (QVCustomData& item : m_customData)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"CustomData"))
      item.WriteXmlDump(*child);
  xmlInt32(filer, m_linkedFlag, L"LinkedFlag");
  // Linked data, format and table cell values go into the cell's own filer, while custom data and
  // contents get a child for each item. As in DXF, any nonzero flag brings the linked data.
  if (m_linkedFlag != 0)
    m_linkedData.WriteXmlDump(filer);
  xmlUInt32(filer, m_contents.size(), L"CellContentSize");
  for (QVCellContent& item : m_contents)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"CellContent"))
      item.WriteXmlDump(*child);
  m_format.WriteXmlDump(filer);
  xmlInt32(filer, m_cellStyleId, L"CellStyleID");
  m_tableCell.WriteXmlDump(filer);
}
