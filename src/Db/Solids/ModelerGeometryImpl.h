// QVDbModelerGeometryImpl: the implementation base of every entity whose
// shape is an ACIS body (3D solids, bodies, surfaces). It keeps the body as
// opaque SAT text or SAB bytes, which only the geometric kernel reads, and
// the wireframe cache that DWG files carry beside it (a point, the isoline
// wires, the silhouettes per viewport and a second body of edges), the
// material map and the revision GUID. It files all of it in DWG (inline up
// to AC1024, the body in the data-storage section from AC1027), DXF and the
// XML form, moves the body between those places on load and save, and draws
// and transforms the body through the kernel bridge.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/AcisTypeVer.h>
#include <QV/Db/RevisionGuid.h>
#include <QV/Ge/GePoint3d.h>

#include "Entity/EntityImpl.h"
#include "Objects/WireCache.h"
#include "Solids/SilhouetteCache.h"

#include <cstdint>
#include <memory>

class AnsiString;
class GkMatrix3D;
class IQVDbRWFileBuf;
class QVDbAsciiDxfFiler;
class QVDbRWBinaryRamBuf;
class QVDbRWStream;
class QVGeCurve3d;
struct resbuf;

class QVDbModelerGeometryImpl : public QVDbEntityImpl {
 public:
  // A body handed over whole: its bytes and whether they are SAB.
  struct BinaryAcis {
    QVDB::BinaryData bytes;
    bool binary = true;
  };

  // One material of the body: a key the body's faces name, and the material.
  class QVDbMGMaterials {
   public:
    std::uint64_t materialId() const { return key; }

    std::uint64_t key = 0;
    QVDbObjectId id;
  };

  class MaterialMap : public QVArray<QVDbMGMaterials> {
   public:
    // An entry keyed by the id's handle.
    void add(const QVDbObjectId& id);
    // The first entry of the key; its id and index through the pointers
    // that are not null.
    bool hasMaterialId(std::uint64_t key, QVDbObjectId* id = nullptr, unsigned* index = nullptr) const;
  };

  // SAT data goes to DWG in blocks of at most this many bytes.
  static constexpr unsigned kSatBlockSize = 4096;

  QVDbModelerGeometryImpl();
  ~QVDbModelerGeometryImpl() override;

  // --- the body
  QVDB::BinaryData& getAcis() { return m_acis; }
  const QVDB::BinaryData& getAcis() const { return m_acis; }
  bool empty() const { return m_acis.empty(); }
  bool isBinary() const { return m_bBinary; }
  // A copy of the bytes (none when they are the object's own) and the flag.
  void setAcis(const BinaryAcis& acis);
  // `source` is another modeler geometry: its body and SAB flag, then the
  // caches dropped. Nothing when it is this object.
  void setASMBody(const void* source);
  // The bytes as they are; the type and version are not looked at.
  QVDB::ErrorStatus acisOut(IQVDbRWFileBuf* buffer, QVAcisTypeVer version) const;
  // The caches dropped, then the bytes; the SAB flag stays.
  virtual void cleanBody();
  // The wires (isolines unknown), the silhouettes, the edges store, the
  // cached curves and the point go.
  virtual void invalidateCache();
  // A newly generated revision GUID, set.
  void updateRevisionGuid();
  // The GUID from the items after the application name of an
  // "ACAD_OBJECT_CHANGE_GUID" chain: a 16-bit flag, a 32-bit value, two
  // 16-bit values and eight 16-bit bytes. False, with the GUID reset, for a
  // null chain or one that does not hold them.
  bool restoreGuidInfo(resbuf* chain);
  // Made empty when missing.
  QVDbModelerGeometryImpl* getEdgesStore();
  const QVDbModelerGeometryImpl* getEdgesStore() const { return m_edgesStore.get(); }
  QVSilhouetteCache& getCachedSilhouettes() { return m_silhouettes; }
  const QVSilhouetteCache& getCachedSilhouettes() const { return m_silhouettes; }
  // Always true: an empty body may be written everywhere.
  bool saveEmptyAllowed(const QVDbObjectImpl* object, QVDB::FilerType type) const;
  // Nothing.
  void applyMaterialMapToSAT() const;

  // --- the rest of the record, for the filers, the loaders and tests
  bool hasPoint() const { return m_bHasPoint; }
  const QVGePoint3d& point() const { return m_point; }
  void setPoint(bool has, const QVGePoint3d& point);
  QVWiresCache& wires() { return m_wires; }
  const QVWiresCache& wires() const { return m_wires; }
  std::uint32_t unknownCounter() const { return m_unknownCounter; }
  MaterialMap& materialMap() { return m_materialMap; }
  const MaterialMap& materialMap() const { return m_materialMap; }
  QVRevisionGuid& revisionGuid() { return m_revisionGuid; }
  const QVRevisionGuid& revisionGuid() const { return m_revisionGuid; }

  // Whether the bytes begin with a SAB header, as opposed to SAT text.
  static bool isSab(const QVDB::BinaryData& bytes);
  // No byte of the text has its top bit set (true for an empty text).
  static bool IsAnsi(const AnsiString& text);
  // The ACIS version of the filer's DWG version; 0 for a filer that is not
  // a file filer. A version after 33 is an internal inconsistency that
  // ends in logic_error "Not valid dwg version".
  static int afVerByDwgVer(const QVDbFiler* filer);

  // --- DWG
  // The body (inline up to version 29 or through any filer but a file
  // filer; else from the data-storage records), the wireframe cache, from
  // 26 the materials, from 30 the GUID and the counter. Counts beyond the
  // record end the read with eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // One ACIS data block: an empty bit, a bit, the format (1 SAT, 2 SAB),
  // then the SAT blocks or the SAB bytes.
  QVDB::ErrorStatus readAcisData(QVDbDwgFiler* filer);
  QVDB::ErrorStatus writeAcisData(QVDbDwgFiler* filer, bool allowEmpty) const;
  QVDB::ErrorStatus ReadSAT(QVDbDwgFiler* filer);
  QVDB::ErrorStatus WriteSAT(QVDbDwgFiler* filer) const;
  // From the stream's position to the SAB end marker, which must be there
  // (else eCannotRestoreFromAcisFile); the stream is left just after it.
  QVDB::ErrorStatus ReadSAB(QVDbRWStream* stream);
  QVDB::ErrorStatus WriteSAB(QVDbRWStream* stream) const;
  // The body from the handle's record, when there is one.
  QVDB::ErrorStatus readDsAcisData(QVDbDatabase* db, const QVDbHandle& handle);
  // Nothing goes into the record itself: the body's record is filed before
  // the objects are written (fileDataStorage).
  QVDB::ErrorStatus writeDsAcisData(QVDbDatabase* db, const QVDbHandle& handle) const;
  QVDB::ErrorStatus dwgIn(QVWire* wire, QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOut(const QVWire* wire, QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgIn(QVSilhouette* silhouette, QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOut(const QVSilhouette* silhouette, QVDbDwgFiler* filer) const;

  // --- DXF and XML
  // Subclass "AcDbModelerGeometry": the SAT lines up to version 29 (and
  // for a bag filer), from 30 the revision GUID.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // Group 70, then the body re-encoded by the kernel as SAT lines (SAB
  // bodies as the SAT text of their version). A body the kernel cannot
  // convert is written as the stored SAT text when it is SAT; a SAB body it
  // cannot read gets the least body DXF takes, and the filer's controller
  // is told of the loss (eEmptyAcisFile), so that the entity is kept.
  QVDB::ErrorStatus writeAcisData(QVDbDxfFiler* filer, bool allowEmpty) const;
  // Groups 1, 3 and 70 into `buffer`, SAT decoded for a file filer.
  QVDB::ErrorStatus dxfSATreading_ansi(QVDbAsciiDxfFiler* filer, QVDbRWBinaryRamBuf* buffer);
  // Not implemented.
  QVDB::ErrorStatus dxfSATreading_unicode(QVDbDxfFiler* filer, QVDbRWBinaryRamBuf* buffer);
  // The block writeAcisData writes, as SAT text; through a filer that is
  // not the ASCII filer not implemented.
  QVDB::ErrorStatus readAcisData(QVDbDxfFiler* filer);
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The edges data of the edges store: format, size and bytes.
  void writeAcisData(IQVXmlDBFiler& filer, bool allowEmpty);
  // The body: its size, bytes and data-storage record; nothing when empty.
  void writeDsAcisDataAsXml(IQVXmlDBFiler& filer, QVDbDatabase* db, const QVDbHandle& handle);
  void xmlOut(QVWire* wire, IQVXmlDBFiler& filer);
  void xmlOut(QVSilhouette* silhouette, IQVXmlDBFiler& filer);

  // --- conversions, copies, geometry
  // From 30: the object's body record refreshed from the body (or kept
  // when the body is empty) and its data-storage mark set; 19 to 29 not
  // implemented.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Records before AC1027 hold no revision GUID, and their read gives a
  // body none: a save of such a version names a body that holds one.
  void nameRevisionGuid(const QVDbObject* object, int version) const;
  // A DXF of 30 or later brings the body from the data-storage records;
  // older files give back the GUID kept as extended data, and a body not
  // in the records yet joins them.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Not implemented into an object that holds cached curves.
  void deepCopy(const QVDbObjectImpl* source) override;
  // The kernel's polylines of the body; false (logged) when the kernel
  // cannot draw it. Nothing for an empty body.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The box of what the body draws: its edges and isolines.
  QVDB::ErrorStatus subGetGeomExtents(QVGeExtents3d& extents) const override;
  // Nothing: a body has no view-dependent drawing, and a world drawing that
  // fails must not end the drawing of the rest.
  void subViewportDraw(QVGiViewportDraw* draw) override;
  // The body through the kernel, then the caches: eGeneralModelingFailure
  // for a singular matrix or a body the kernel cannot transform (nothing
  // changes), eCannotScaleNonUniformly for a matrix that is not uniformly
  // scaled and orthogonal.
  QVDB::ErrorStatus subTransformByImpl(const QVGeMatrix3d& transform) override;
  // A new entity of the same class holding this one's data, transformed;
  // this entity stays as it is. Null, with the transformation's status,
  // when the body cannot be transformed so.
  QVDB::ErrorStatus subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const override;

  // The kernel's form of `transform`: its axes and origin as the rows of a
  // matrix for row vectors, in drawing units (the database is not used).
  static GkMatrix3D kernelMatrix(const QVGeMatrix3d& transform, const QVDbDatabase* db);
  // The save's step of the data-storage section: with an object id, the
  // body replaces the object's ACIS records (an empty body keeps them) and
  // the data-storage mark says whether one is there.
  void fileDataStorage(QVDbObject* object);
  // fileDataStorage for every modeler geometry of the database, for a save
  // of version 30 or later, before its data-storage section is written.
  static void fileBodiesForSave(QVDbDatabase* db, int version);

 private:
  // The handle's database for the data-storage records: the object's, else
  // the filer's.
  QVDbDatabase* recordsDatabase(const QVDbFiler* filer) const;
  QVDB::ErrorStatus readWireframe(QVDbDwgFiler* filer, QVDB::ErrorStatus& edgesStatus);
  // The caches and the saved graphics drop with a body replaced.
  void bodyChanged();

  std::unique_ptr<QVDbModelerGeometryImpl> m_edgesStore;
  QVArray<QVGeCurve3d*> m_cachedCurves;
  QVDB::BinaryData m_acis;
  bool m_bBinary = true;
  bool m_bHasPoint = false;
  QVGePoint3d m_point;
  QVSilhouetteCache m_silhouettes;
  QVWiresCache m_wires;
  std::uint32_t m_unknownCounter = 0;
  MaterialMap m_materialMap;
  QVRevisionGuid m_revisionGuid;
};
