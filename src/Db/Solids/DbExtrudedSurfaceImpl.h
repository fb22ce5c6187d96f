// QVDbExtrudedSurfaceImpl: the data of an extruded surface: the surface's,
// then the profile it owns (never in a database, deleted with the surface),
// the sweep vector, a transform and the sweep options.
#pragma once

#include <QV/Db/DbSweepOptions.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Solids/DbSurfaceImpl.h"

#include <memory>

class QVDbExtrudedSurface;

class QVDbExtrudedSurfaceImpl : public QVDbSurfaceImpl {
 public:
  QVDbExtrudedSurfaceImpl();
  ~QVDbExtrudedSurfaceImpl() override;

  static QVDbExtrudedSurfaceImpl* getImpl(const QVDbExtrudedSurface* surface);

  // The surface data, the options, the vector, the transform row by row and
  // the profile's sub-entity record; each step's failure ends the read. A
  // profile read replaces (and deletes) the one held.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // The first failing status of the five parts.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // eBadDxfSequence for a group the "AcDbExtrudedSurface" data does not
  // know; a record without that marker keeps the defaults.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // Possibly null; owned by the surface.
  QVDbEntity* getSweepEntity() const { return m_sweepEntity.get(); }
  // Takes ownership; the entity held before is deleted.
  void setSweepEntity(QVDbEntity* entity);
  const QVGeVector3d& getSweepVec() const { return m_sweepVec; }
  QVDB::ErrorStatus setSweepVec(const QVGeVector3d& vector);
  void getSweepOptions(QVDbSweepOptions& options) const { options = m_sweepOptions; }
  QVDB::ErrorStatus setSweepOptions(const QVDbSweepOptions& options);
  // In place, for the readers that fill the options field by field.
  QVDbSweepOptions& sweepOptions() { return m_sweepOptions; }
  QVGeMatrix3d& getTransform() { return m_transform; }
  const QVGeMatrix3d& getTransform() const { return m_transform; }

  // Not implemented.
  QVRxObject* sweepProfile() const;
  double getHeight() const;
  QVDB::ErrorStatus setHeight(double height);
  QVDB::ErrorStatus setExtrude(const QVGeVector3d& direction, const QVDbSweepOptions& options);

 private:
  std::unique_ptr<QVDbEntity> m_sweepEntity;
  QVGeVector3d m_sweepVec;
  QVGeMatrix3d m_transform;
  QVDbSweepOptions m_sweepOptions;
};
