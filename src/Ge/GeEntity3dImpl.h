// QVGeEntity3dImpl: the implementation root of space geometry entities. It has
// no data; derived implementations hold every entity's data and behaviour.
#pragma once

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeTol.h>

class QVGeEntity3d;
class QVGeMatrix3d;
class QVGePoint3d;

class QVGeEntity3dImpl {
 public:
  QVGeEntity3dImpl() = default;
  QVGeEntity3dImpl(const QVGeEntity3dImpl&) = default;
  QVGeEntity3dImpl& operator=(const QVGeEntity3dImpl&) = default;
  virtual ~QVGeEntity3dImpl();

  virtual QVGe::EntityId type() const;
  // Silent 'this' failure: no 3D implementation tests points this way.
  virtual bool isOn(const QVGeEntity3d& entity, const QVGePoint3d& point, const QVGeTol& tol) const;
  // True for type() and every kind it derives from; kEntity3d for all.
  virtual bool isKindOf(QVGe::EntityId id) const;
  virtual void transformBy(const QVGeMatrix3d& m);
  // Silent 'this' failure.
  virtual QVGeEntity3dImpl* copy() const;

  // The implementation a public entity holds (null for none).
  static QVGeEntity3dImpl* getImpl(QVGeEntity3d* entity);
  static const QVGeEntity3dImpl* getImpl(const QVGeEntity3d* entity);
};
