// QVDb3dPolylineImpl: the 3D polyline's flags and fit type (kept by the
// polyline base) and its own filing: DWG holds the fit type and the closed
// bit only, DXF adds flag 8 and the fixed groups of a POLYLINE record.
#pragma once

#include <QV/Db/Db3dPolyline.h>

#include "Curves/DbPolylineBaseImpl.h"

class QVDb3dPolylineImpl : public QVDbPolylineBaseImpl {
 public:
  QVDb3dPolylineImpl();
  ~QVDb3dPolylineImpl() override;

  static QVDb3dPolylineImpl* getImpl(const QVDb3dPolyline* polyline);

  // Adds a SEQEND when the modified polyline closes outside a load.
  QVDB::ErrorStatus subClose() override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // A bag filer is not served beyond groups 66, 10 and 70.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The vertex and SEQEND records, for a file filer only.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  // A DWG save names a polyline of flags its read gives back otherwise.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The drawn vertices (the control frame when there are none) as one
  // polyline; always true.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  bool isPeriodic() const override { return false; }
  bool isValidSubentityClass(QVRxClass* cls) const override;

  QVDB::Poly3dType polyType() const;
  QVDB::ErrorStatus setPolyType(QVDB::Poly3dType type);
  QVDB::ErrorStatus splineFit();
  QVDB::ErrorStatus splineFit(QVDB::Poly3dType type, short segments);
};
