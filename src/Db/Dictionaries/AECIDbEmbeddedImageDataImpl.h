// QVAECIDbEmbeddedImageDataImpl: the fields of an embedded image's data in
// record order; the pixels are kept compressed, bit for bit as read.
#pragma once

#include <QV/Base/BitBinaryData.h>
#include <QV/Base/String.h>

#include <cstdint>

#include "Objects/DbObjectImpl.h"

class IQVDbRWFileBuf;
class QVAECIDbEmbeddedImageData;
class QVDbRWStream;

// Where the image lies in its source: the TIFF resolution unit (1 none, 2
// inch, 3 centimetre) and six doubles, the third the size of one pixel in
// that unit.
struct AECISourceCorrelationInfo {
  std::int32_t unit = 1;
  double values[6] = {1.0, 0.0, 1.0 / 300.0, 0.0, 0.0, 0.0};

  static constexpr unsigned kSize = 52;
  void read(QVDbRWStream& stream);
  void write(QVDbRWStream& stream) const;
  double pixelSize() const { return values[2]; }
};

// Width and height in pixels, then three values kept as read.
struct AECIImageProperties {
  std::int32_t values[5] = {3000, 3000, 0, 270, 300};

  static constexpr unsigned kSize = 20;
  void read(QVDbRWStream& stream);
  void write(QVDbRWStream& stream) const;
  std::int32_t width() const { return values[0]; }
  std::int32_t height() const { return values[1]; }
};

class QVAECIDbEmbeddedImageDataImpl : public QVDbObjectImpl {
 public:
  QVAECIDbEmbeddedImageDataImpl() = default;
  ~QVAECIDbEmbeddedImageDataImpl() override;

  static QVAECIDbEmbeddedImageDataImpl* getImpl(const QVAECIDbEmbeddedImageData* data);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;

  std::uint32_t getBufferSize() const;
  QVDB::ErrorStatus getRasterImage(IQVDbRWFileBuf* buffer) const;

  std::int64_t m_timeStamp = 0;
  std::int64_t m_secondValue = 0;
  QVDB::String m_firstText;
  QVDB::String m_secondText;
  std::int64_t m_thirdValue = 0;
  std::int64_t m_fourthValue = 0;
  std::int32_t m_values[3] = {0, 0, 0};
  std::int32_t m_imageUnknown = 0;
  AECISourceCorrelationInfo m_correlation;
  AECIImageProperties m_properties;
  QVDB::BitBinaryData m_imageBits;
};

// The numerator and denominator of a TIFF resolution for a pixel size: the
// reciprocal scaled up by eights while both stay below 2^28. A pixel size
// of 0 or one that is not a number gives the resolution of the default
// size, 1/300.
void tiffResolution(double pixelSize, std::uint32_t& numerator, std::uint32_t& denominator);
