// QVDbPolylineBaseImpl: what the four kinds of POLYLINE record (2D and 3D
// polylines, polyface and polygon meshes) share: the polyline flags and the
// fit type, and the list of VERTEX entities closed by a SEQEND, which it
// files after the kind's own fields, reads from the records that follow a
// POLYLINE in DXF, dumps, and completes with a SEQEND after every load. The
// kinds decide which vertex classes the list takes (isValidSubentityClass).
#pragma once

#include "Curves/DbCurveImpl.h"
#include "Entity/EntitySeqEndContainer.h"

class QVDbPolylineBaseImpl : public QVDbCurveImpl, public QVDbEntitySeqEndContainer {
 public:
  // Bits of the polyline flags.
  enum PolyFlag : short {
    kClosed = 1,
    kFitted = 4,
    k3dPolyline = 8,
    kPolygonMesh = 16,
    kClosedInN = 32,
    kPolyfaceMesh = 64,
  };

  QVDbPolylineBaseImpl();
  ~QVDbPolylineBaseImpl() override;

  // The owned part of a POLYLINE record, which the kinds file last: up to
  // R2000 the first and last vertex, from R2004 their count and ids; then
  // the SEQEND.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The entity's save conversion.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The entity's load conversion, then a SEQEND when the file gave none.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The POLYLINE record, then the VERTEX and SEQEND records after it: the
  // vertices the kind takes go to the list; the first entity it does not
  // take ends the list (the SEQEND is missing) and goes to the polyline's
  // block, or is dropped with a log line when the block refuses it too.
  // eBadDxfSequence when the record is not followed by a new one.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  // The vertex records and the SEQEND record, which follow the POLYLINE
  // record that the public object writes itself.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  // The owned entities, then the SEQEND; the kinds dump their own fields
  // first.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The container's part of the XML form alone.
  void WriteXmlDumpImpl(IQVXmlDBFiler& filer);
  const QVDbEntityContainer* entityContainer() const override { return this; }
  QVDbEntityContainer* entityContainer() override { return this; }
  QVDbObjectImpl* dbObjectImpl() const override;
  // Flag 1 of the polyline flags.
  bool isClosed() const override;

  short polyFlags() const { return m_polyFlags; }
  void setPolyFlags(short flags) { m_polyFlags = flags; }
  short fitType() const { return m_fitType; }
  void setFitType(short type) { m_fitType = type; }

 protected:
  // Takes a group of the POLYLINE record that the kinds read alike: the
  // flags (70) and the fit type (75); group 66, the mesh counts (71 to 74)
  // and the normal (210), read and dropped. False for any other group. The
  // kinds take the groups they read otherwise first.
  bool readDxfPolylineGroup(QVDbDxfFiler* filer, int code);

  short m_polyFlags = 0;
  short m_fitType = 0;

 private:
  // The object a DXF read loaded but nothing takes, given up with a log
  // line: erased when it is in a database, else deleted.
  void drop(QVDbObject* object, const QVDB::String& record, const char* reason) const;
};
