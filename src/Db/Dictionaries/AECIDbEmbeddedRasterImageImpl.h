// QVAECIDbEmbeddedRasterImageImpl: a raster image whose record ends with its
// class version once more.
#pragma once

#include "Entities/DbRasterImageImpl.h"

class QVAECIDbEmbeddedRasterImage;

class QVAECIDbEmbeddedRasterImageImpl : public QVDbRasterImageImpl {
 public:
  QVAECIDbEmbeddedRasterImageImpl() = default;
  ~QVAECIDbEmbeddedRasterImageImpl() override;

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
};
