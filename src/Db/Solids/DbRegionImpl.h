// QVDbRegionImpl: the data of a region, its modeler geometry alone, filed
// after the common entity data. It draws as any modeler geometry does, once
// the identity has passed its body through the kernel.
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
  bool subWorldDraw(QVGiWorldDraw* draw) override;
};
