// OdThumbnailImage: a drawing's preview, owning one engine preview image.
#pragma once

#include <QV/Base/ThumbnailImage.h>
#include <QV/Wrapper/OdRxObject.h>

#include <memory>

class OdThumbnailImage : public OdRxObject {
 public:
  // Makes the pool when there is none; an empty preview.
  OdThumbnailImage();
  ~OdThumbnailImage() override;

  // The preview becomes a PNG picture of `size` bytes at `data`, behind an
  // empty header of 80 bytes; everything it held before is dropped.
  void setPngImage(const void* data, unsigned long size);

  const QVDB::QVThumbnailImage* engineImage() const { return m_image.get(); }

 private:
  std::unique_ptr<QVDB::QVThumbnailImage> m_image;
};
