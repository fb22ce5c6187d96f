// OdGiDrawable: a facade object whose engine object can be drawn.
#pragma once

#include <QV/Wrapper/OdRxObject.h>

class QVGiDrawableTraits;
class QVGiWorldDraw;

class OdGiDrawable : public OdRxObject {
 public:
  OdGiDrawable() = default;
  explicit OdGiDrawable(QVRxObject* object) : OdRxObject(object) {}

  virtual bool worldDraw(QVGiWorldDraw* draw) const;
  unsigned setAttributes(QVGiDrawableTraits* traits) const;
};
