// QVDbNurbSurfaceImpl: the data of a NURBS surface: the surface's, the
// fields AC1027 and later files hold for it, and what the conversion of a
// surface carrying NURBS round-trip data kept of that record.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/String.h>
#include <QV/Ge/GeVector3d.h>

#include "Solids/DbSurfaceImpl.h"

#include <cstdint>

class QVDbNurbSurface;

class QVDbNurbSurfaceImpl : public QVDbSurfaceImpl {
 public:
  QVDbNurbSurfaceImpl();
  ~QVDbNurbSurfaceImpl() override;

  static QVDbNurbSurfaceImpl* getImpl(const QVDbNurbSurface* surface);

  // The surface's fields, then from version 30 the NURBS fields; older
  // files reset them.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // Without the "AcDbNurbSurface" marker nothing more is read.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // This surface takes a copy of `source` and, when `target` is given, the
  // source's identity passes to it; the database keeps the source, which
  // no longer has an id, so that it is freed once. eAlreadyInDb for a
  // target with an id; nothing for a source outside a database.
  QVDB::ErrorStatus convertFrom(QVDbSurface* source, QVDB::AcDbDwgVersion version, QVDbNurbSurface* target);

  bool madeFromDecomposedData = false;
  bool checksumFlag = false;
  QVArray<unsigned char> roundTripData;
  QVDB::String roundTripText;
  bool m_bShowCVHull = false;
  std::int16_t m_unkInt16 = 0;
  QVGeVector3d m_unkVectors[4];

 private:
  void resetFields();
};
