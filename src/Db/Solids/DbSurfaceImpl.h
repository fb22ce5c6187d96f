// QVDbSurfaceImpl: the data of a surface: its modeler geometry and the U and
// V isoline densities, filed after the modeler data in DWG, DXF and the XML
// form. It also files the entities that derived surfaces own (profiles,
// paths) as sub-entity records: a number naming the kind, then the entity's
// ACIS data or its geometry as a DWG bit record of its own.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/String.h>
#include <QV/Db/DwgStream.h>

#include "Solids/ModelerGeometryImpl.h"

#include <cstdint>
#include <map>
#include <memory>

class QVDb3dPolyline;
class QVDbEntity;
class QVDbObject;
class QVDbSurface;

// A DWG bit stream over bytes in memory that reports the version its user
// asks for, so that the version's encodings are written and read through it.
class QVDwgSurfaceStream : public QVDwgStream {
 public:
  QVDwgSurfaceStream() = default;
  explicit QVDwgSurfaceStream(int version) : m_version(static_cast<std::uint16_t>(version)) {}

  void setVersion(int version) { m_version = static_cast<std::uint16_t>(version); }
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                               QVDB::MaintenanceReleaseVersion& maintenance) const override;

 private:
  std::uint16_t m_version = 33;
};

class QVDbSurfaceImpl : public QVDbModelerGeometryImpl {
 public:
  // Sub-entity numbers that are no DWG class numbers.
  static constexpr int kNoSubEntity = 0;
  static constexpr int kHelixSubEntity = 501;
  static constexpr int kPlaneSurfaceSubEntity = 502;
  // The version the XML dump writes geometric data with.
  static constexpr int kXmlDataVersion = 32766;

  QVDbSurfaceImpl();
  ~QVDbSurfaceImpl() override;

  static QVDbSurfaceImpl* getImpl(const QVDbSurface* surface);

  unsigned short uIsolineDensity() const { return m_uIsolineDensity; }
  unsigned short vIsolineDensity() const { return m_vIsolineDensity; }
  void setUIsolineDensity(unsigned short density) { m_uIsolineDensity = density; }
  void setVIsolineDensity(unsigned short density) { m_vIsolineDensity = density; }

  // Entity data, modeler data, then the densities.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbSurface" marker keeps both densities.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The object base's, then a new object in a database gets a new revision
  // GUID.
  QVDB::ErrorStatus subClose() override;
  // A surface whose round-trip record "AcadNurbSurfaceData" names the
  // decomposed type 1 passes its identity to a new NURBS surface made from
  // it, which the database owns; the database keeps the old surface too.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The modeler data and, from another surface, the densities.
  void deepCopy(const QVDbObjectImpl* source) override;
  // The body only; the extended data stay.
  QVDB::ErrorStatus subTransformBy(const QVGeMatrix3d& transform) override;
  // eCannotScaleNonUniformly for a matrix that is not uniformly scaled and
  // orthogonal.
  QVDB::ErrorStatus subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const override;

  // --- sub-entity records. The kinds with geometric data are the arc,
  // circle, line, point, ellipse, spline, lightweight polyline and helix;
  // regions, 3D solids, bodies and plane surfaces carry their ACIS data.
  // A 2D or 3D polyline record carries ACIS data too: the polyline built
  // for it keeps them and files them again as its own. The record of any
  // other kind is read past without an entity.
  QVDB::ErrorStatus writeSubEntity(QVDbDwgFiler* filer, const QVDbEntity* entity, bool allowEmpty) const;
  QVDB::ErrorStatus writeSubEntity(QVDbDxfFiler* filer, int typeGroup, const QVDbEntity* entity, bool allowEmpty,
                                   int sizeGroup) const;
  void writeSubEntity(IQVXmlDBFiler& filer, const QVDbEntity* entity, bool allowEmpty, const QVDB::String& name) const;
  // On success `entity` takes a new entity the caller owns (null when no
  // entity of the kind is made), or stays as it was for a record of number
  // 0. A bit size beyond the record gives eDwgObjectImproperlyRead, a class
  // number the drawing does not define eWrongSubentityType.
  QVDB::ErrorStatus readSubEntity(QVDbDwgFiler* filer, QVDbEntity*& entity);
  // Called with the type group just read.
  QVDB::ErrorStatus readSubEntity(QVDbDxfFiler* filer, QVDbEntity*& entity, int sizeGroup);
  // The geometric data of the entity as a DWG bit record of `version`, cut
  // or padded (0xCC) to whole 16-bit words; eNullEntityPointer, no data, for
  // an entity of another kind than the number's.
  QVDB::ErrorStatus writeSubEntityData(const QVDbEntity& entity, int number, QVDB::BinaryData& data,
                                       QVDB::AcDbDwgVersion version) const;
  // The values of the number's kind into the entity, from the filer.
  QVDB::ErrorStatus readSubEntityData(QVDbDwgFiler* filer, QVDbEntity*& entity, int number);
  // The same from geometric data of `version`; eInvalidInput for an entity
  // of another kind than the number's.
  QVDB::ErrorStatus readSubEntityData(const QVDbEntity& entity, int number, QVDB::BinaryData& data,
                                      QVDB::AcDbDwgVersion version) const;

  // The same for an entity this surface is to own, read from a record of
  // another form (the XML dump): while the entity is unchanged, the data are
  // written again as read.
  QVDB::ErrorStatus takeSubEntityData(const QVDbEntity& entity, int number, const QVDB::BinaryData& data,
                                      QVDB::AcDbDwgVersion version);

  // Does nothing: the DXF reader collects the data it does not decode.
  QVDB::ErrorStatus readSubEntityData(QVDbDxfFiler* filer, QVDbEntity*& entity, int number);
  // A new, empty 3D polyline for 16, a lightweight polyline for any other
  // number; null without a body. The body itself is not looked at.
  static QVDbEntity* buildEntity(const QVDbModelerGeometryImpl* body, int number);

  // The number of the entity's kind in sub-entity records.
  static int subEntityNumber(const QVDbEntity* entity);
  // The number this surface files the entity under: a polyline read from a
  // record keeps the record's number.
  int recordNumber(const QVDbEntity* entity) const;
  // What the surface no longer owns has no kept data.
  void forgetSubEntity(const QVDbEntity* entity);
  // Puts `entity` into the slot; the one it replaces leaves with its kept data.
  void replaceSubEntity(std::unique_ptr<QVDbEntity>& slot, QVDbEntity* entity);
  // A new entity, owned by the caller, made from the record `from` files
  // for `entity`; null for none or for a record that does not read back.
  QVDbEntity* copySubEntity(const QVDbSurfaceImpl& from, const QVDbEntity* entity);

  // The SAT text of a wire body along the 3D polyline's vertices into
  // `target`'s body (text, not SAB). eInvalidInput for fewer than two
  // points, or fewer control points than the degree and one; eNotApplicable
  // (logged) for a vertex that is not a 3D polyline vertex.
  QVDB::ErrorStatus convert3d2SAT(const QVDb3dPolyline* polyline, QVDbModelerGeometryImpl*& target) const;

 private:
  // The ACIS data a polyline sub-entity was read with, and its number.
  struct PolylineBody {
    int number = 0;
    std::shared_ptr<const QVDbModelerGeometryImpl> body;
  };

  // The body to file for a polyline: the one it was read with, else one
  // made into `made`.
  const QVDbModelerGeometryImpl* polylineBody(const QVDbEntity* entity,
                                              std::unique_ptr<QVDbModelerGeometryImpl>& made) const;
  QVDbEntity* keepPolyline(std::shared_ptr<QVDbModelerGeometryImpl> body, int number);
  // The entity of a record with geometric data; `known` is eWrongSubentityType
  // for a number no class can have.
  QVDbEntity* newGeometricEntity(int number, QVDbDatabase* db, QVDB::ErrorStatus& known) const;
  template <class Filer>
  QVDB::ErrorStatus writeAcisRecord(Filer* filer, const QVDbEntity* entity, int number, bool allowEmpty) const;
  template <class Filer>
  QVDB::ErrorStatus readAcisRecord(Filer* filer, QVDbEntity*& entity, int number);

  // The geometric data read for an entity, and what the entity made of them
  // then: while it makes the same, the data read are written again, so that
  // values a setter rounds do not drift save by save.
  struct KeptData {
    QVDB::BinaryData read;
    QVDB::BinaryData made;
  };

  // The data to write for the entity: the kept ones while it is unchanged.
  QVDB::ErrorStatus subEntityData(const QVDbEntity& entity, int number, QVDB::BinaryData& data,
                                  QVDB::AcDbDwgVersion version) const;
  void keepSubEntityData(const QVDbEntity* entity, int number, QVDB::BinaryData read, QVDB::AcDbDwgVersion version);

  unsigned short m_uIsolineDensity = 6;
  unsigned short m_vIsolineDensity = 6;
  std::map<const QVDbEntity*, KeptData> m_keptData;
  std::map<const QVDbEntity*, PolylineBody> m_polylineBodies;
};

// A new object of the class of the DWG type number (a class number of the
// drawing from 500); null when there is none. `status` says why:
// eWrongSubentityType for a class number the drawing does not define.
QVDbObject* GetObjectByTypeTmp(unsigned short type, QVDbDatabase* db, QVDB::ErrorStatus* status = nullptr);
