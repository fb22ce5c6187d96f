// Extents of an object through drawing it: the calculators grow one box by
// what the object draws.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTempExtCalc.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Gi/GiExtCalculator.h>

#include "Objects/DbObjectImpl.h"

namespace {

// Equal bounds pass, so a flat box or a single point is valid. A NaN coordinate fails.
bool isValid(const QVGeExtents3d& box) {
  const QVGePoint3d& min = box.minPoint();
  const QVGePoint3d& max = box.maxPoint();
  return max.x >= min.x && max.y >= min.y && max.z >= min.z;
}

}  // namespace

// The context gets the database of the drawn object, not of this one. `extents` is written even
// when the result is false.
template <class Calc>
bool QVDbObjectImpl::getObjectExtents(QVDbObject* object, QVGeExtents3d& extents) const {
  QVGiContextForDb context;
  context.setDatabase(object->database());
  Calc calculator;
  calculator.setContext(&context);
  calculator.draw(object);
  calculator.getExtents(extents);
  return isValid(extents);
}

// The body of this overload is defined here, so another calculator type needs its own
// instantiation line.
template bool QVDbObjectImpl::getObjectExtents<QVGiTempExtCalc>(QVDbObject*, QVGeExtents3d&) const;
template bool QVDbObjectImpl::getObjectExtents<QVDbTempExtCalc>(QVDbObject*, QVGeExtents3d&) const;
