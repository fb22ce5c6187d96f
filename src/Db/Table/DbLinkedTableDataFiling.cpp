// The DWG, DXF and XML forms of the linked table data part: the column
// records, the rows with their cells and the field ids of the cells.
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/Db/FilerType.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Objects/ValueImpl.h"
#include "Table/DbLinkedTableDataImpl.h"
#include "TableData/TableDataFiling.h"

namespace {

using namespace QVTableDataFiling;

constexpr wchar_t kSubclass[] = L"AcDbLinkedTableData";
constexpr wchar_t kXmlName[] = L"QvDbLinkedTableData";
constexpr wchar_t kColumnMarker[] = L"COLUMN";
constexpr wchar_t kRowMarker[] = L"ROW";

// The least a record takes in DWG: a column its name, custom data, style id
// and width; a row its cell count, custom data, style id and height; a field
// id one handle.
constexpr unsigned kLeastColumnBits = 5 * 2;
constexpr unsigned kLeastRowBits = 5 * 2;
constexpr unsigned kLeastHandleBits = 8;
// The value form of the R2007 files on holds the value's flags and text.
constexpr int kFirstValueFlagsVersion = 26;

// Embedded content carries its field ids only in files after AC1024 and in
// deep and wblock clones.
bool embeddedCarriesFields(const QVDbDwgFiler* filer) {
  // The comparison is strict, so a file of version kDHL_1024 itself goes without the ids. The
  // version matters for file filers alone; the two clone types qualify whatever version they
  // report.
  const QVDB::FilerType type = filer->filerType();
  return (type == QVDB::kFileFiler && filer->DwgVersion() > QVDB::kDHL_1024) || type == QVDB::kDeepCloneFiler ||
         type == QVDB::kWblockCloneFiler;
}

}  // namespace

// Reads three counted lists in the order dwgOut writes them: columns, rows, field ids. No tags
// separate them, so a change of order on one side has to be made on the other as well. A failure
// returns at once and leaves the lists read up to then in place.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::dwgInFields(QVDbDwgFiler* filer) {
  // With m_readBasePart off, the filer must already stand at the column count.
  if (m_readBasePart) {
    const QVDB::ErrorStatus status = QVDbLinkedDataImpl::dwgInFields(filer);
    if (status != QVDB::eOk)
      return status;
  }
  unsigned count = 0;
  // The least size of one record goes along with the count, so that an impossible count can be
  // refused before a list is sized by it.
  if (!readDwgCount(filer, kLeastColumnBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  QVDB::ErrorStatus status =
      readInPlace(m_columns, count, [filer](QVColumnData& column) { return column.dwgInFields(filer); });
  if (status != QVDB::eOk)
    return status;
  if (!readDwgCount(filer, kLeastRowBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  status = readInPlace(m_rows, count, [filer](QVRowData& row) { return row.dwgInFields(filer); });
  if (status != QVDB::eOk)
    return status;
  if (!readDwgCount(filer, kLeastHandleBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  // push_back would otherwise add to ids left by an earlier read or by collectFields.
  m_fieldIds.clear();
  m_fieldIds.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    m_fieldIds.push_back(filer->ReadHardOwnershipId());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbLinkedDataImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Passing false keeps the base part from being written a second time, and it also lets the field
  // ids out whatever the type of the filer.
  return dwgOut(filer, false);
}

// withBase has two effects: the base part is written here, and the field ids become subject to
// embeddedCarriesFields.
QVDB::ErrorStatus QVDbLinkedTableDataImpl::dwgOut(QVDbDwgFiler* filer, bool withBase) const {
  if (withBase)
    QVDbLinkedDataImpl::dwgOut(filer);
  filer->WriteInt32(static_cast<int>(m_columns.size()));
  for (const QVColumnData& column : m_columns)
    column.dwgOutFields(filer);
  filer->WriteInt32(static_cast<int>(m_rows.size()));
  for (const QVRowData& row : m_rows)
    row.dwgOutFields(filer);
  // Rebuilds m_fieldIds from the cells, so that edits made since the last read reach the list.
  collectFields();
  // The count goes out even when the ids are held back, because dwgInFields expects one in any
  // case. With withBase set, three fields and a file filer at kDHL_1024, a 0 is written and no id
  // follows.
  const unsigned count = withBase && !embeddedCarriesFields(filer) ? 0u : m_fieldIds.size();
  filer->WriteInt32(static_cast<int>(count));
  for (unsigned i = 0; i < count; ++i)
    filer->WriteHardOwnershipId(m_fieldIds[i]);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbLinkedDataImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Data without this subclass marker is accepted: the method succeeds and the columns, rows and
  // ids keep what they had.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Codes 90, 91 and 92 announce the list lengths, while 300, 301 and 360 bring the entries. The
  // three read counters give each entry its position and advance even when an entry gets no slot.
  DxfListCount columnCount;
  DxfListCount rowCount;
  DxfListCount idCount;
  unsigned columnsRead = 0;
  unsigned rowsRead = 0;
  unsigned idsRead = 0;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 90:
        columnCount.announce(m_columns, filer->ReadInt32());
        break;
      case 91:
        rowCount.announce(m_rows, filer->ReadInt32());
        break;
      case 92:
        idCount.announce(m_fieldIds, filer->ReadInt32());
        break;
      case 300:
        if (isText(filer, kColumnMarker)) {
          // A column without a slot is still read, into scratch, so that its groups are consumed
          // and do not reach this switch as items of the table. Rows are treated the same way
          // below.
          QVColumnData scratch;
          QVColumnData* column = columnCount.item(m_columns, columnsRead++);
          status = (column != nullptr ? column : &scratch)->dxfInFields(filer);
          if (status != QVDB::eOk)
            return status;
        }
        break;
      case 301:
        if (isText(filer, kRowMarker)) {
          QVRowData scratch;
          QVRowData* row = rowCount.item(m_rows, rowsRead++);
          status = (row != nullptr ? row : &scratch)->dxfInFields(filer);
          if (status != QVDB::eOk)
            return status;
        }
        break;
      case 360: {
        // Read before the slot is asked for, so the item is used up in either case.
        const QVDbObjectId id = filer->ReadObjectId();
        if (QVDbObjectId* slot = idCount.item(m_fieldIds, idsRead++))
          *slot = id;
        break;
      }
      default:
        break;
    }
  }
  // Damage noted while reading keeps its own error code; it is looked at before the general check
  // of the lists, which can give only eBadDxfSequence.
  for (const DxfListCount* count : {&columnCount, &rowCount, &idCount})
    if (count->damage() != QVDB::eOk)
      return count->damage();
  if (columnCount.status(m_columns) != QVDB::eOk || rowCount.status(m_rows) != QVDB::eOk ||
      idCount.status(m_fieldIds) != QVDB::eOk)
    return QVDB::eBadDxfSequence;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLinkedTableDataImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::ErrorStatus status = QVDbLinkedDataImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The marker has to follow the base part directly, as dxfInFields looks for it right after
  // reading that part.
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt32(90, static_cast<int>(m_columns.size()));
  for (const QVColumnData& column : m_columns) {
    // dxfInFields starts a new column record at this text, so it must precede the three parts of
    // the column.
    filer->WriteString(300, QVDB::String(kColumnMarker));
    status = column.dxfOutLINKEDTABLEDATACOLUMN(filer);
    if (status != QVDB::eOk)
      return status;
    column.dxfOutFORMATTEDTABLEDATACOLUMN(filer);
    column.dxfOutTABLECOLUMN(filer);
  }
  filer->WriteInt32(91, static_cast<int>(m_rows.size()));
  for (const QVRowData& row : m_rows)
    row.dxfOutFields(filer);
  collectFields();
  filer->WriteInt32(92, static_cast<int>(m_fieldIds.size()));
  for (const QVDbObjectId& id : m_fieldIds)
    filer->WriteObjectId(360, id);
  return QVDB::eOk;
}

void QVDbLinkedTableDataImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbLinkedDataImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  std::int32_t size = static_cast<std::int32_t>(m_columns.size());
  filer.WriteInt32(size, L"ColumnsDataSize", -1, false);
  // When no child filer is given the list is left out, although its size has been written already.
  if (IQVXmlDBFiler* list = filer.AddChildFiler(L"ColumnsData"))
    for (QVColumnData& column : m_columns)
      if (IQVXmlDBFiler* child = list->AddChildFiler(L"ColumnData"))
        column.WriteXmlDump(*child);
  size = static_cast<std::int32_t>(m_rows.size());
  filer.WriteInt32(size, L"RowsDataSize", -1, false);
  if (IQVXmlDBFiler* list = filer.AddChildFiler(L"RowsData"))
    for (QVRowData& row : m_rows)
      if (IQVXmlDBFiler* child = list->AddChildFiler(L"RowData"))
        row.WriteXmlDump(*child);
  collectFields();
  size = static_cast<std::int32_t>(m_fieldIds.size());
  filer.WriteInt32(size, L"FieldsSize", -1, false);
  if (IQVXmlDBFiler* list = filer.AddChildFiler(L"Fields"))
    for (QVDbObjectId& id : m_fieldIds)
      QVDB::WriteXmlDump(*list, id, L"FieldId", -1);
}

void QVDbLinkedTableDataImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                            QVDB::AcDbDwgVersion version) {
  QVDbLinkedDataImpl::convertOnSave(object, type, version);
  // Version 25 goes on to the scan below, version 26 returns here.
  if (static_cast<int>(version) >= kFirstValueFlagsVersion)
    return;
  for (const QVRowData& row : m_rows)
    for (const QVCellData& cell : row.m_cells)
      for (const QVCellContent& content : cell.m_contents) {
        const QVValueImpl* value = QVValueImpl::getImpl(&content.m_value);
        // One content with flags or text is enough: the object is reported once and the scan ends.
        // The cells themselves are not changed.
        if (value->flags() != 0 || !value->valueString().isEmpty()) {
          QVDbDatabaseImpl::leftOutByVersionOf(object);
          return;
        }
      }
}
