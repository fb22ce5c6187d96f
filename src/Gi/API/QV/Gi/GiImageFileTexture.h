// QVGiImageFileTexture: a texture read from an image file.
#pragma once

#include <QV/Gi/GiMaterialTexture.h>

class QVGiImageFileTextureImpl;

class QVGiImageFileTexture : public QVGiMaterialTexture {
 public:
  QVGiImageFileTexture();
  QVGiImageFileTexture(const QVGiImageFileTexture& other);
  QVGiImageFileTexture& operator=(const QVGiImageFileTexture& other);
  ~QVGiImageFileTexture() override;

  // Not implemented.
  bool operator==(const QVGiMaterialTexture& other) const override;
  // Keeps a copy of the characters.
  virtual void setSourceFileName(const wchar_t* fileName);
  // The characters held.
  virtual const wchar_t* sourceFileName() const;

 private:
  QVGiImageFileTextureImpl* m_impl;
};
