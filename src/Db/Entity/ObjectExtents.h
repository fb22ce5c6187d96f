// QVDbObjectImpl::getObjectExtents: an object's extents found by drawing it
// into an extents calculator.
#pragma once

#include <QV/Db/DbDatabase.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Ge/GeExtents3d.h>

#include "Objects/DbObjectImpl.h"

template <class Calc>
bool QVDbObjectImpl::getObjectExtents(QVGiDrawable* object, QVGeExtents3d& extents) const {
  QVGiContextForDb context;
  context.setDatabase(database());
  Calc calculator;
  calculator.setContext(&context);
  calculator.draw(object);
  calculator.getExtents(extents);
  return extents.isValidExtents();
}
