#include <QV/Wrapper/OdGiDrawable.h>

#include <QV/Base/GiDrawable.h>

#include "FacadeBoundary.h"

// A wrapper of an object that cannot be drawn draws nothing.
bool OdGiDrawable::worldDraw(QVGiWorldDraw* draw) const {
  auto* drawable = dynamic_cast<QVGiDrawable*>(m_object);
  return drawable != nullptr && facade::engineCall([&] { return drawable->worldDraw(draw); });
}

unsigned OdGiDrawable::setAttributes(QVGiDrawableTraits* traits) const {
  auto* drawable = dynamic_cast<QVGiDrawable*>(m_object);
  return drawable == nullptr ? 0u : facade::engineCall([&] { return drawable->setAttributes(traits); });
}
