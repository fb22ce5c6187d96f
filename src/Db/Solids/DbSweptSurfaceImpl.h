// QVDbSweptSurfaceImpl: the data of a swept surface: the surface's, then the
// swept and path entities it owns (never in a database, deleted with the
// surface), the sweep options and the transforms of both entities.
#pragma once

#include <QV/Db/DbSweepOptions.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Solids/DbSurfaceImpl.h"

#include <memory>

class QVDbSweptSurface;

class QVDbSweptSurfaceImpl : public QVDbSurfaceImpl {
 public:
  QVDbSweptSurfaceImpl();
  ~QVDbSweptSurfaceImpl() override;

  static QVDbSweptSurfaceImpl* getImpl(const QVDbSweptSurface* surface);

  // The surface data, the options, the two transforms and the two
  // sub-entity records: the first failing status.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Group 42 starts the options, which run to the end of the subclass.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // The first failing status: a failed surface part ends the record.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Up to AC1018 the "AcDbSavedByObjectVersion" item and its 1070 leave the
  // "ACAD" extended data.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // Possibly null; owned by the surface.
  QVDbEntity* getSweepEntity() const { return m_sweepEntity.get(); }
  QVDbEntity* getPathEntity() const { return m_pathEntity.get(); }
  // Take ownership; the entity held before is deleted.
  void setSweepEntity(QVDbEntity* entity);
  void setPathEntity(QVDbEntity* entity);
  const QVGeMatrix3d& getSweepEntityTransform() const { return m_sweepEntityTransform; }
  const QVGeMatrix3d& getPathEntityTransform() const { return m_pathEntityTransform; }
  void setSweepEntityTransform(const QVGeMatrix3d& transform) { m_sweepEntityTransform = transform; }
  void setPathEntityTransform(const QVGeMatrix3d& transform) { m_pathEntityTransform = transform; }
  void getSweepOptions(QVDbSweepOptions& options) const { options = m_sweepOptions; }
  void setSweepOptions(const QVDbSweepOptions& options) { m_sweepOptions = options; }
  // In place, for the readers that fill them field by field.
  QVDbSweepOptions& sweepOptions() { return m_sweepOptions; }
  QVGeMatrix3d& sweepEntityTransform() { return m_sweepEntityTransform; }
  QVGeMatrix3d& pathEntityTransform() { return m_pathEntityTransform; }

 private:
  // Declared so that the swept entity goes first, then the path, then the
  // options.
  QVDbSweepOptions m_sweepOptions;
  std::unique_ptr<QVDbEntity> m_pathEntity;
  std::unique_ptr<QVDbEntity> m_sweepEntity;
  QVGeMatrix3d m_sweepEntityTransform;
  QVGeMatrix3d m_pathEntityTransform;
};
