// QVAECIDbEmbeddedRasterImageDefImpl: an image definition whose active file
// name is the key of its pixels' data object; loaded from the start.
#pragma once

#include "Entities/DbRasterImageDefImpl.h"

class QVAECIDbEmbeddedImageData;
class QVAECIDbEmbeddedRasterImageDef;

class QVAECIDbEmbeddedRasterImageDefImpl : public QVDbRasterImageDefImpl {
 public:
  QVAECIDbEmbeddedRasterImageDefImpl();
  ~QVAECIDbEmbeddedRasterImageDefImpl() override;

  static QVAECIDbEmbeddedRasterImageDefImpl* getImpl(const QVAECIDbEmbeddedRasterImageDef* definition);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  QVDB::ErrorStatus load(bool modified) override;

  // The data object under the source file name in
  // "AECI_EMBED_IMAGE_DATA_DICT", open for read; null when there is none.
  QVAECIDbEmbeddedImageData* getImageData() const;
};
