// QVDbLeaderObjectContextDataImpl: a leader's vertices, directions and
// offsets for one annotation scale, with their DWG, DXF and XML forms. The
// DWG order (x direction, hook flag, block offset, text offset) is not the
// order in memory.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Leaders/DbObjectContextDataImpl.h"

class QVDbLeaderObjectContextData;

class QVDbLeaderObjectContextDataImpl : public QVDbAnnotScaleObjectContextDataImpl {
 public:
  QVDbLeaderObjectContextDataImpl();
  ~QVDbLeaderObjectContextDataImpl() override;

  static QVDbLeaderObjectContextDataImpl* getImpl(const QVDbLeaderObjectContextData* data);

  // A vertex count below zero or beyond the data left ends the read with
  // eDwgObjectImproperlyRead, the vertices untouched.
  QVDB::ErrorStatus dwgInContextData(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutContextData(QVDbDwgFiler* filer) const override;
  void xmlOutContextData(IQVXmlDBFiler& filer) override;
  // The vertices are the 10 groups read; the count of group 70 is read and
  // left alone, so that no file sizes an allocation by it.
  QVDB::ErrorStatus dxfInFieldsEx(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFieldsEx(QVDbDxfFiler* filer) const;

  QVArray<QVGePoint3d> m_vertices;
  QVGeVector3d m_textOffset = QVGeVector3d(0.0, 0.0, 0.0);
  QVGeVector3d m_blockOffset = QVGeVector3d(0.0, 0.0, 0.0);
  QVGeVector3d m_xDirection = QVGeVector3d(0.0, 0.0, 0.0);
  bool m_hookLineOnXDirection = false;
};
