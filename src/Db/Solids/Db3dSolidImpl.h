// QVDb3dSolidImpl: the data of a 3D solid: its modeler geometry and the
// hard-owner link to its history object (filed from AC1021, and taken back
// on load from the round-trip record of older files).
#pragma once

#include <QV/Base/DbObjectId.h>

#include "Solids/ModelerGeometryImpl.h"

class QVDb3dSolid;

class QVDb3dSolidImpl : public QVDbModelerGeometryImpl {
 public:
  QVDb3dSolidImpl();
  ~QVDb3dSolidImpl() override;

  static QVDb3dSolidImpl* getImpl(const QVDb3dSolid* solid);

  const QVDbObjectId& historyId() const { return m_historyId; }
  void setHistoryId(const QVDbObjectId& id) { m_historyId = id; }

  // Entity data, modeler data, and from version 26 the history id.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A 350 group after the "AcDb3dSolid" marker gives the history id, at any
  // version; it is written from 26.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // From version 30 the body's data-storage record is refreshed.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The history id from the round-trip record "ACAD_SOLID_HIST" when it
  // names this solid; the record goes in every case.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // What the solid draws; eNullExtents when it draws nothing.
  QVDB::ErrorStatus subGetGeomExtents(QVGeExtents3d& extents) const override;

 private:
  QVDbObjectId m_historyId;
};
