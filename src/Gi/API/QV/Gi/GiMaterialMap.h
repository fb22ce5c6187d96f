// QVGiMaterialMap: where a material channel's texture comes from, the texture
// itself (shared between maps assigned from one another), its blend factor
// and its mapper.
#pragma once

#include <QV/Base/RxObject.h>
#include <QV/Gi/GiMapper.h>

class QVGiMaterialMapImpl;
class QVGiMaterialTexture;

class QVGiMaterialMap : public QVRxObject {
 public:
  enum Source : int { kScene = 0, kFile = 1, kProcedural = 2 };
  enum Filter : int { kFilterDefault = 0, kFilterNone = 1 };

  QVGiMaterialMap();
  // Not implemented.
  QVGiMaterialMap(const QVGiMaterialMap& other);
  // Copies source and blend factor, assigns the mapper, shares the texture.
  QVGiMaterialMap& operator=(const QVGiMaterialMap& other);
  ~QVGiMaterialMap() override;

  // Not implemented.
  virtual void set(const QVGiMaterialMap& other);
  virtual void setSource(Source source);
  // Holds a new image-file texture of that name unless it holds that very string already.
  virtual void setSourceFileName(const wchar_t* fileName);
  // Holds a copy of the texture: source 1 for an image file, 2 otherwise.
  // Without a texture, or with one of no known class, the source is 2 and no
  // texture is held. A copy that fails leaves the map as it was.
  virtual void setTexture(const QVGiMaterialTexture* texture);
  virtual void setBlendFactor(double factor);
  virtual void setMapper(const QVGiMapper& mapper);
  virtual Source source() const;
  // The image file's name for source 1 with an image-file texture, else empty.
  virtual const wchar_t* sourceFileName() const;
  virtual const QVGiMaterialTexture* texture() const;
  virtual double blendFactor() const;
  virtual const QVGiMapper& mapper() const;

  // Not implemented, nor the filter.
  bool operator==(const QVGiMaterialMap& other) const;
  void setFilter(Filter filter);
  Filter filter() const;

 private:
  QVGiMaterialMapImpl* m_impl;
};
