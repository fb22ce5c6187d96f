// The geometry record of one table cell (QVCellGeometry): its sizes with
// their gaps and the geometry of its contents, a plain value that the table
// geometry object holds by value and files. Nothing interprets the flag or
// the id; they pass through filing unchanged.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/TableCell.h>

#include <cstdint>

class IQVXmlDBFiler;
class QVDbDxfFiler;

struct QVCellGeometry {
  // Groups in any order up to 94, the content count, which ends the cell
  // once its contents are read. A negative count, or contents the data
  // ends before, is eBadDxfSequence.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  // Into the node of the geometry object, beside the other cells.
  void WriteXmlDump(IQVXmlDBFiler& filer);

  std::int32_t m_cellFlag = 0;
  double m_widthWithGap = 0.0;
  double m_heightWithGap = 0.0;
  // Filed as a soft pointer.
  QVDbObjectId m_objectId;
  // Kept equal to the number of contents.
  std::int32_t m_contentCount = 0;
  QVArray<QVCellGeometryData> m_contents;
};
