// The table part of a cell (QVTableCell) and the geometry of one content
// (QVCellGeometryData): plain values that the cell records and the table
// geometry file. No operation interprets the table cell's integers and
// doubles; they pass through filing unchanged.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Ge/GeVector3d.h>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;

struct QVCellGeometryData {
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // Group 95 ends the item, its value kept in m_uknInt32; eOk.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  void WriteXmlDump(IQVXmlDBFiler& filer);

  QVGeVector3d m_distToTopLeft;
  QVGeVector3d m_distToAttachmentPoint;
  double m_widthContent = 0.0;
  double m_heightContent = 0.0;
  double m_width = 0.0;
  double m_height = 0.0;
  int m_uknInt32 = 0;
};

struct QVTableCell {
  // Nothing but m_gc91_1 is filed while it is 0. A geometry count that the
  // data cannot hold fails the read with eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // The groups the cell's TABLECELL block holds between its 90 and its end;
  // the geometry has no DXF form.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  // Not implemented: the cell reads these groups itself.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  // A child "TableCell".
  void WriteXmlDump(IQVXmlDBFiler& filer);

  int m_gc91_1 = 0;
  int m_gc91_2 = 0;
  // Filed only in DXF.
  int m_gc92 = 0;
  double m_gc40 = 0.0;
  double m_gc41 = 0.0;
  QVArray<QVCellGeometryData> m_geometry;
  // Filed as a soft pointer.
  QVDbObjectId m_id;
};
