// QVGiMarbleTexture: the procedural marble texture. Its values can be set, read
// back and copied.
#pragma once

#include <QV/Gi/GiMaterialColor.h>
#include <QV/Gi/GiMaterialTexture.h>

// Adds a stone colour, a vein colour, a vein spacing and a vein width to the texture base, each
// with a virtual setter and getter over one implementation object.
class QVGiMarbleTextureImpl;

class QVGiMarbleTexture : public QVGiMaterialTexture {
 public:
  QVGiMarbleTexture();
  QVGiMarbleTexture(const QVGiMarbleTexture& other);
  QVGiMarbleTexture& operator=(const QVGiMarbleTexture& other);
  ~QVGiMarbleTexture() override;

  // Not implemented.
  bool operator==(const QVGiMaterialTexture& other) const override;
  virtual void setStoneColor(const QVGiMaterialColor& color);
  // Returns a reference, so copy the colour if it must outlast the texture.
  virtual const QVGiMaterialColor& stoneColor() const;
  virtual void setVeinColor(const QVGiMaterialColor& color);
  virtual const QVGiMaterialColor& veinColor() const;
  virtual void setVeinSpacing(double spacing);
  virtual double veinSpacing() const;
  virtual void setVeinWidth(double width);
  virtual double veinWidth() const;

 private:
  // A raw pointer, so a member-wise copy would leave two textures on one implementation.
  QVGiMarbleTextureImpl* m_impl;
};
