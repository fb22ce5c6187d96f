// QVDbLoftedSurfaceImpl: the data of a lofted surface: the surface's, then
// the loft's inputs it owns (cross sections and guides, entries possibly
// null, and a path; never in a database, deleted with the surface), the
// entity transform, the solid flag and the loft options.
#pragma once

#include <QV/Db/DbLoftOptions.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Solids/DbSurfaceImpl.h"

#include <memory>
#include <vector>

class QVDbLoftedSurface;

class QVDbLoftedSurfaceImpl : public QVDbSurfaceImpl {
 public:
  using Entities = std::vector<std::unique_ptr<QVDbEntity>>;

  QVDbLoftedSurfaceImpl();
  ~QVDbLoftedSurfaceImpl() override;

  static QVDbLoftedSurfaceImpl* getImpl(const QVDbLoftedSurface* surface);

  // The options before the records; counts that are negative or that the
  // record cannot hold give eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // The first failing status.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The records before the options; a broken run of the transform's groups
  // gives eBadDxfSequence.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  const Entities& crossSections() const { return m_crossSections; }
  const Entities& guides() const { return m_guides; }
  QVDbEntity* path() const { return m_path.get(); }
  // Take ownership of the entities (null entries allowed).
  void appendCrossSection(QVDbEntity* entity) { m_crossSections.emplace_back(entity); }
  void appendGuide(QVDbEntity* entity) { m_guides.emplace_back(entity); }
  // The path held before is deleted.
  void setPath(QVDbEntity* entity);
  const QVGeMatrix3d& entityTransform() const { return m_transform; }
  void setEntityTransform(const QVGeMatrix3d& transform) { m_transform = transform; }
  // In place, for the readers that fill it value by value.
  QVGeMatrix3d& entityTransform() { return m_transform; }
  // Replaces the cross section at `index`, which is freed; beyond the list
  // the entity is freed instead.
  void setCrossSectionAt(std::size_t index, QVDbEntity* entity);
  bool solid() const { return m_solid; }
  void setSolid(bool solid) { m_solid = solid; }
  QVDbLoftOptions& loftOptions() { return m_loftOptions; }
  const QVDbLoftOptions& loftOptions() const { return m_loftOptions; }

 private:
  void clearList(Entities& list);

  QVGeMatrix3d m_transform;
  bool m_solid = false;
  // Declared so that the path goes first, then the cross sections, the
  // guides and the options.
  QVDbLoftOptions m_loftOptions;
  Entities m_guides;
  Entities m_crossSections;
  std::unique_ptr<QVDbEntity> m_path;
};
