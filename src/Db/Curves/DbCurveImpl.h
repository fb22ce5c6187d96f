// QVDbCurveImpl: the implementation base of the curves. It holds nothing
// beyond the common entity data; it adds the closedness test and the end
// point queries on the implementation side, and the transformed copy that
// every curve begins with.
#pragma once

#include "Entity/EntityImpl.h"

class QVDbCurve;
class QVGePoint3d;

class QVDbCurveImpl : public QVDbEntityImpl {
 public:
  QVDbCurveImpl();
  ~QVDbCurveImpl() override;

  static QVDbCurveImpl* getImpl(const QVDbCurve* curve);

  // A copy of the curve's own class with the same data, transformed; `copy`
  // is null when the transformation fails, whose status is answered.
  QVDB::ErrorStatus subGetTransformedCopy(const QVGeMatrix3d& transform, QVDbEntity*& copy) const override;

  // Whether the end points meet within the global tolerance.
  virtual bool isClosed() const;
  virtual bool isPeriodic() const;
  // Not implemented here.
  virtual QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const;
  virtual QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const;
};

// The normal of a DXF group 210, made a unit vector as a file's extrusion.
QVGeVector3d readDxfNormal(QVDbDxfFiler* filer);

[[noreturn]] void throwWrongCurveImpl();

// The implementation of a curve as the implementation class of its kind;
// logic_error "Object is not initialized." when it is of another kind.
template <class Impl>
Impl* curveImplOf(const QVDbObject* object) {
  auto* impl = dynamic_cast<Impl*>(QVDbObjectImpl::getImpl(object));
  if (impl == nullptr)
    throwWrongCurveImpl();
  return impl;
}

// What the built-in curve classes register with.
inline constexpr auto kCurveClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
inline constexpr unsigned kCurveClassFlags = 387;
