// QVAECIDbEmbeddedImageData: the pixels of a raster image kept inside the
// drawing by a raster add-on (AECIDBEMBEDDEDIMAGEDATA): bilevel CCITT
// Group 4 data, exactly as the file holds them, with the image's size and
// resolution. The data objects of a drawing are the entries of
// "AECI_EMBED_IMAGE_DATA_DICT"; they hand their pixels out as a TIFF file.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbObject.h>

#include <cstdint>

class IQVDbRWFileBuf;

class QVAECIDbEmbeddedImageData : public QVDbObject {
 public:
  QVAECIDbEmbeddedImageData();
  ~QVAECIDbEmbeddedImageData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The size of the TIFF file getRasterImage writes: the pixel bytes and
  // 222.
  std::uint32_t getBufferSize() const;
  // The TIFF file into `buffer` from its position, which is rewound after;
  // eInvalidInput, writing nothing, without pixels.
  QVDB::ErrorStatus getRasterImage(IQVDbRWFileBuf* buffer) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
