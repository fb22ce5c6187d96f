// QVDbRegionImpl: the data of a region, its modeler geometry alone, filed
// after the common entity data. It draws as any modeler geometry does: the
// stored bytes are read as they are, never rewritten by a drawing.
#pragma once

#include "Solids/ModelerGeometryImpl.h"

class QVDbRegion;

class QVDbRegionImpl : public QVDbModelerGeometryImpl {
 public:
  QVDbRegionImpl();
  ~QVDbRegionImpl() override;

  static QVDbRegionImpl* getImpl(const QVDbRegion* region);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
};
