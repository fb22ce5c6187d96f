// QVAECIDbEmbeddedRasterImageDef: the definition of an image kept inside the
// drawing (AECIDBEMBEDDEDRASTERIMAGEDEF): its source file name is the key of
// its pixels' data object in "AECI_EMBED_IMAGE_DATA_DICT", looked up afresh
// each time. It counts as loaded from the start.
#pragma once

#include <QV/Db/DbRasterImageDef.h>

#include <cstdint>

class IQVDbRWFileBuf;

class QVAECIDbEmbeddedRasterImageDef : public QVDbRasterImageDef {
 public:
  QVAECIDbEmbeddedRasterImageDef();
  ~QVAECIDbEmbeddedRasterImageDef() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The data object's TIFF size, or 3 without a data object.
  std::uint32_t getBufferSize() const;
  // The data object's TIFF file, or eInvalidInput without a data object.
  QVDB::ErrorStatus getRasterImage(IQVDbRWFileBuf* buffer) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
