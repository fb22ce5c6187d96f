// QVCellRange: a rectangle of cells by its top row, left column, bottom row
// and right column; all four -1 is the empty range.
#pragma once

class IQVXmlDBFiler;

struct QVCellRange {
  bool operator==(const QVCellRange& other) const;
  bool operator!=(const QVCellRange& other) const;

  // Into the element the owner opens for the range.
  void WriteXmlDump(IQVXmlDBFiler& filer);

  int m_topRow = -1;
  int m_leftColumn = -1;
  int m_bottomRow = -1;
  int m_rightColumn = -1;
};
