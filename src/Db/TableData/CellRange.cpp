/*
 * Compares two cell ranges by their four edge indexes and writes those indexes to an XML dump.
 */
#include <QV/Db/CellRange.h>

#include <QV/XmlIO/IQVXmlDBFiler.h>

bool QVCellRange::operator==(const QVCellRange& other) const {
  // The edges are compared as stored, without sorting: rows 1 to 3 differ from rows 3 to 1.
  return m_topRow == other.m_topRow && m_leftColumn == other.m_leftColumn && m_bottomRow == other.m_bottomRow &&
         m_rightColumn == other.m_rightColumn;
}

bool QVCellRange::operator!=(const QVCellRange& other) const { return !(*this == other); }

void QVCellRange::WriteXmlDump(IQVXmlDBFiler& filer) {
  filer.WriteComment(L"QvCellRange");
  // The whole 32 bits: the loader reads them back so.
  filer.WriteInt32(m_topRow, L"TopRow", -1, false);
  filer.WriteInt32(m_leftColumn, L"LeftColumn", -1, false);
  filer.WriteInt32(m_bottomRow, L"BottomRow", -1, false);
  filer.WriteInt32(m_rightColumn, L"RightColumn", -1, false);
}
