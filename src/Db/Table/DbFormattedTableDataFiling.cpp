// The DWG, DXF and XML forms of the formatted table data part: the
// table-level record and the merged ranges, after the linked table data.
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Table/DbFormattedTableDataImpl.h"
#include "TableData/TableDataFiling.h"

namespace {

using namespace QVTableDataFiling;

// Marks the start of this part in DXF. The reader stops early when the marker is absent and the
// writer puts it before the first group of the part, so both sides depend on the same text.
constexpr wchar_t kSubclass[] = L"AcDbFormattedTableData";
constexpr wchar_t kXmlName[] = L"QvDbFormattedTableData";
constexpr wchar_t kTableFormat[] = L"TABLEFORMAT";
// Four indices a range.
constexpr unsigned kLeastRangeBits = 4 * 2;

// The count goes first and then four 32-bit values a range: top, left, bottom, right. dwgInFields
// reads them back by position alone, so a change of order here must be made there too.
void writeRanges(QVDbDwgFiler* filer, const QVArray<QVCellRange>& ranges) {
  filer->WriteInt32(static_cast<int>(ranges.size()));
  for (const QVCellRange& range : ranges) {
    filer->WriteInt32(range.m_topRow);
    filer->WriteInt32(range.m_leftColumn);
    filer->WriteInt32(range.m_bottomRow);
    filer->WriteInt32(range.m_rightColumn);
  }
}

}  // namespace

QVDB::ErrorStatus QVDbFormattedTableDataImpl::dwgInFields(QVDbDwgFiler* filer) {
  // With m_readBasePart off the read starts at the table format, which is where the output of
  // dwgOut begins when withBase is false.
  if (m_readBasePart) {
    const QVDB::ErrorStatus status = QVDbLinkedTableDataImpl::dwgInFields(filer);
    if (status != QVDB::eOk)
      return status;
  }
  const QVDB::ErrorStatus status = m_tableFormat.dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  unsigned count = 0;
  // A refused count returns before the resize, so the range list keeps what it held; the table
  // format has already been read by then.
  if (!readDwgCount(filer, kLeastRangeBits, count))
    return QVDB::eDwgObjectImproperlyRead;
  // Slots already there are reused. The loop assigns the four indices of each slot, so nothing of
  // an earlier list survives.
  m_mergedRanges.resize(count);
  for (QVCellRange& range : m_mergedRanges) {
    range.m_topRow = filer->ReadInt32();
    range.m_leftColumn = filer->ReadInt32();
    range.m_bottomRow = filer->ReadInt32();
    range.m_rightColumn = filer->ReadInt32();
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbLinkedTableDataImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_tableFormat.dwgOutFields(filer);
  writeRanges(filer, m_mergedRanges);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::dwgOut(QVDbDwgFiler* filer, bool withBase) const {
  if (withBase)
    QVDbLinkedTableDataImpl::dwgOut(filer, true);
  m_tableFormat.dwgOutFields(filer);
  writeRanges(filer, m_mergedRanges);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::dxfInFields(QVDbDxfFiler* filer) {
  QVDB::ErrorStatus status = QVDbLinkedTableDataImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the marker the table format and the ranges stay as they were, and the read still
  // counts as a success.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  DxfListCount count;
  unsigned cursor = 0;
  QVCellRange scratch;
  // Range groups past the announced count have no place: they are refused.
  const auto current = [&]() -> QVCellRange& {
    // The caller assigns through the reference in either case, so a refused group still takes its
    // value from the filer. The value then lands in scratch and is dropped.
    QVCellRange* range = count.item(m_mergedRanges, cursor);
    return range != nullptr ? *range : scratch;
  };
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 90:
        count.announce(m_mergedRanges, filer->ReadInt32());
        break;
      case 91:
        current().m_topRow = filer->ReadInt32();
        break;
      case 92:
        current().m_leftColumn = filer->ReadInt32();
        break;
      case 93:
        current().m_bottomRow = filer->ReadInt32();
        break;
      case 94:
        current().m_rightColumn = filer->ReadInt32();
        // Group 94 closes a range. Groups 91, 92, 93 and 94 fill item 0, the 94 moves the cursor
        // to 1, and the next 91 starts item 1.
        ++cursor;
        break;
      case 300:
        if (isText(filer, kTableFormat)) {
          status = m_tableFormat.dxfInTABLEFORMAT(filer);
          if (status != QVDB::eOk)
            return status;
        }
        break;
      default:
        break;
    }
  }
  return count.status(m_mergedRanges);
}

QVDB::ErrorStatus QVDbFormattedTableDataImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbLinkedTableDataImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteString(300, QVDB::String(kTableFormat));
  m_tableFormat.dxfOutTABLEFORMAT(filer);
  // Written for an empty list too, as 0, and ahead of the ranges.
  filer->WriteInt32(90, static_cast<int>(m_mergedRanges.size()));
  for (const QVCellRange& range : m_mergedRanges) {
    filer->WriteInt32(91, range.m_topRow);
    filer->WriteInt32(92, range.m_leftColumn);
    filer->WriteInt32(93, range.m_bottomRow);
    filer->WriteInt32(94, range.m_rightColumn);
  }
  return QVDB::eOk;
}

void QVDbFormattedTableDataImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbLinkedTableDataImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  m_tableFormat.WriteXmlDump(filer);
  std::int32_t size = static_cast<std::int32_t>(m_mergedRanges.size());
  filer.WriteInt32(size, L"MergeDataSize", -1, false);
  for (QVCellRange& range : m_mergedRanges)
    if (IQVXmlDBFiler* child = filer.AddChildFiler(L"CellRange"))
      range.WriteXmlDump(*child);
}
