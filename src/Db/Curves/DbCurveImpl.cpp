/*
 * Supplies what curve implementations share: a transformed copy made from a new object of the
 * class, a closedness test built on the virtual end point queries, and two helpers for reading
 * normals and reporting a wrong kind of implementation.
 */
#include "Curves/DbCurveImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbCurve.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Ge/GePoint3d.h>

#include <memory>
#include <stdexcept>

QVDbCurveImpl::QVDbCurveImpl() = default;

QVDbCurveImpl::~QVDbCurveImpl() = default;

// Gives null for an implementation of another kind, where curveImplOf throws.
QVDbCurveImpl* QVDbCurveImpl::getImpl(const QVDbCurve* curve) {
  return dynamic_cast<QVDbCurveImpl*>(QVDbObjectImpl::getImpl(curve));
}

QVDB::ErrorStatus QVDbCurveImpl::subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const {
  // Objects do not clone themselves yet: a new object of the class takes
  // over the data instead.
  return transformedCopyOfNewObject(transform, copy);
}

// Needs a kind that answers both end point queries; one that does not has to override this test,
// as the ellipse does.
bool QVDbCurveImpl::isClosed() const {
  QVGePoint3d start;
  QVGePoint3d end;
  getStartPoint(start);
  getEndPoint(end);
  return start.isEqualTo(end, QVGeContext::gTol);
}

bool QVDbCurveImpl::isPeriodic() const { return false; }

QVDB::ErrorStatus QVDbCurveImpl::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }

QVDB::ErrorStatus QVDbCurveImpl::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

// Callers store the result as it comes, so the check of the vector belongs here and not with them.
QVGeVector3d readDxfNormal(QVDbDxfFiler* filer) {
  QVGeVector3d normal(0.0, 0.0, 0.0);
  filer->ReadVector3d(normal);
  return checkNormal(normal);
}

void throwWrongCurveImpl() { throw std::logic_error(QVDB::DbMessages::kObjectNotInitialized); }
