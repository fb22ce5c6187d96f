// QVGeEntity3d: the public root of space geometry entities. A handle that owns
// one implementation object and forwards to it; derived public classes add no
// data, only operations and the implementation they create.
#pragma once

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GePoint3d.h>

class QVGeEntity3dImpl;
class QVGeMatrix3d;
class QVGePlane;
class QVGeVector3d;

class QVGeEntity3d {
 public:
  // A handle without implementation, until connectTo.
  QVGeEntity3d();
  // Takes ownership of impl.
  explicit QVGeEntity3d(QVGeEntity3dImpl* impl);
  QVGeEntity3d(const QVGeEntity3d& other);
  virtual ~QVGeEntity3d();
  QVGeEntity3d& operator=(const QVGeEntity3d& other);

  // Holds impl, deleting the implementation held before unless it is impl.
  void connectTo(QVGeEntity3dImpl* impl);

  QVGe::EntityId type() const;
  // True for the entity's own kind and the kinds it derives from.
  bool isKindOf(QVGe::EntityId id) const;
  QVGeEntity3d* copy() const;
  QVGeEntity3d& transformBy(const QVGeMatrix3d& m);
  bool isOn(const QVGePoint3d& point, const QVGeTol& tol = QVGeContext::gTol) const;

  bool operator==(const QVGeEntity3d& other) const;
  bool operator!=(const QVGeEntity3d& other) const;
  bool isEqualTo(const QVGeEntity3d& other, const QVGeTol& tol = QVGeContext::gTol) const;
  QVGeEntity3d& translateBy(const QVGeVector3d& v);
  QVGeEntity3d& rotateBy(double angle, const QVGeVector3d& axis, const QVGePoint3d& center = QVGePoint3d::kOrigin);
  QVGeEntity3d& mirror(const QVGePlane& plane);
  QVGeEntity3d& scaleBy(double factor, const QVGePoint3d& center = QVGePoint3d::kOrigin);

 private:
  friend class QVGeEntity3dImpl;
  QVGeEntity3dImpl* m_pImpl;
};
