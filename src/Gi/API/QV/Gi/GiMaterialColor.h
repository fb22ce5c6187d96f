// QVGiMaterialColor: a colour of a material channel with its method and factor.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/RxObject.h>

class QVGiMaterialColorImpl;

class QVGiMaterialColor : public QVRxObject {
 public:
  enum Method : int { kInherit = 0, kOverride = 1 };

  QVGiMaterialColor();
  // Not implemented.
  QVGiMaterialColor(const QVGiMaterialColor& other);
  // Copies colour, factor and method through the source's read operations.
  QVGiMaterialColor& operator=(const QVGiMaterialColor& other);
  ~QVGiMaterialColor() override;

  // Not implemented.
  virtual void set(const QVGiMaterialColor& other);
  virtual void setMethod(Method method);
  virtual void setFactor(double factor);
  virtual void setColor(const QVCmEntityColor& color);
  // A material colour has no blend factor of its own: this sets the factor.
  virtual void setBlendFactor(double factor);
  virtual Method method() const;
  virtual double factor() const;
  virtual const QVCmEntityColor& color() const;

  // Not implemented.
  bool operator==(const QVGiMaterialColor& other) const;

 private:
  QVGiMaterialColorImpl* m_impl;
};
