// QVDbRevolvedSurfaceImpl: the data of a revolved surface: the surface's,
// then the revolve options, the axis, the profile it owns (never in a
// database, deleted with the surface), the angles, the transform, the draft
// distances and the solid flag.
#pragma once

#include <QV/Db/DbRevolveOptions.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Solids/DbSurfaceImpl.h"

#include <memory>

class QVDbRevolvedSurface;

class QVDbRevolvedSurfaceImpl : public QVDbSurfaceImpl {
 public:
  QVDbRevolvedSurfaceImpl();
  ~QVDbRevolvedSurfaceImpl() override;

  static QVDbRevolvedSurfaceImpl* getImpl(const QVDbRevolvedSurface* surface);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // The first failing status.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Group 42 takes its 16 values from groups 42 only: another group among
  // them gives eBadDxfSequence.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The surface's copy, then every field of the revolution and a copy of
  // the profile.
  void deepCopy(const QVDbObjectImpl* source) override;

  QVDbRevolveOptions& revolveOptions() { return m_revolveOptions; }
  const QVDbRevolveOptions& revolveOptions() const { return m_revolveOptions; }
  const QVGePoint3d& axisPnt() const { return m_axisPnt; }
  void setAxisPnt(const QVGePoint3d& point) { m_axisPnt = point; }
  const QVGeVector3d& axisVec() const { return m_axisVec; }
  void setAxisVec(const QVGeVector3d& vector) { m_axisVec = vector; }
  // Possibly null; owned by the surface.
  QVDbEntity* revolveEntity() const { return m_revolveEntity.get(); }
  // Takes ownership; the entity held before is deleted.
  void setRevolveEntity(QVDbEntity* entity);
  double revolveAngle() const { return m_revolveAngle; }
  void setRevolveAngle(double angle) { m_revolveAngle = angle; }
  double startAngle() const { return m_startAngle; }
  void setStartAngle(double angle) { m_startAngle = angle; }
  const QVGeMatrix3d& transform() const { return m_transform; }
  void setTransform(const QVGeMatrix3d& transform) { m_transform = transform; }
  // In place, for the readers that fill it value by value.
  QVGeMatrix3d& transform() { return m_transform; }
  double startDraftDistance() const { return m_startDraftDistance; }
  void setStartDraftDistance(double distance) { m_startDraftDistance = distance; }
  double endDraftDistance() const { return m_endDraftDistance; }
  void setEndDraftDistance(double distance) { m_endDraftDistance = distance; }
  bool solid() const { return m_solid; }
  void setSolid(bool solid) { m_solid = solid; }

 private:
  // Declared so that the profile goes before the options.
  QVDbRevolveOptions m_revolveOptions;
  QVGePoint3d m_axisPnt;
  QVGeVector3d m_axisVec{0.0, 0.0, 0.0};
  std::unique_ptr<QVDbEntity> m_revolveEntity;
  double m_revolveAngle = 0.0;
  double m_startAngle = 0.0;
  QVGeMatrix3d m_transform;
  double m_startDraftDistance = 0.0;
  double m_endDraftDistance = 0.0;
  bool m_solid = false;
};
