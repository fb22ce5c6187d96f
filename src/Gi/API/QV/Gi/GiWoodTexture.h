// QVGiWoodTexture: the procedural wood texture. Its values can be set, read
// back and copied.
#pragma once

#include <QV/Gi/GiMaterialColor.h>
#include <QV/Gi/GiMaterialTexture.h>

// Declared only, so users of this header do not depend on the layout behind m_impl.
class QVGiWoodTextureImpl;

class QVGiWoodTexture : public QVGiMaterialTexture {
 public:
  QVGiWoodTexture();
  // Copying is declared explicitly because the class holds a raw pointer: a generated copy would
  // leave two textures sharing one m_impl.
  QVGiWoodTexture(const QVGiWoodTexture& other);
  QVGiWoodTexture& operator=(const QVGiWoodTexture& other);
  ~QVGiWoodTexture() override;

  // Not implemented.
  bool operator==(const QVGiMaterialTexture& other) const override;
  virtual void setColor1(const QVGiMaterialColor& color);
  // Answers a reference, not a copy.
  virtual const QVGiMaterialColor& color1() const;
  virtual void setColor2(const QVGiMaterialColor& color);
  virtual const QVGiMaterialColor& color2() const;
  virtual void setRadialNoise(double noise);
  virtual double radialNoise() const;
  virtual void setAxialNoise(double noise);
  virtual double axialNoise() const;
  virtual void setGrainThickness(double thickness);
  virtual double grainThickness() const;

 private:
  QVGiWoodTextureImpl* m_impl;
};
