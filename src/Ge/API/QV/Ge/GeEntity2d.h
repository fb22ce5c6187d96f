// QVGeEntity2d: the public root of planar geometry entities. A handle that owns
// one implementation object and forwards to it; derived public classes add no
// data, only operations and the implementation they create.
#pragma once

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GePoint2d.h>

class QVGeEntity2dImpl;
class QVGeLine2d;
class QVGeMatrix2d;
class QVGeVector2d;

class QVGeEntity2d {
 public:
  // A handle without implementation, until connectTo.
  QVGeEntity2d();
  // Takes ownership of impl.
  explicit QVGeEntity2d(QVGeEntity2dImpl* impl);
  QVGeEntity2d(const QVGeEntity2d& other);
  virtual ~QVGeEntity2d();
  QVGeEntity2d& operator=(const QVGeEntity2d& other);

  // Holds impl, deleting the implementation held before unless it is impl.
  void connectTo(QVGeEntity2dImpl* impl);

  QVGe::EntityId type() const;
  // A new handle of this class, owned by the caller, holding a copy of the
  // implementation; use it through the derived class that type() names.
  QVGeEntity2d* copy() const;
  QVGeEntity2d& transformBy(const QVGeMatrix2d& m);

  bool operator==(const QVGeEntity2d& other) const;
  bool operator!=(const QVGeEntity2d& other) const;
  bool isEqualTo(const QVGeEntity2d& other, const QVGeTol& tol = QVGeContext::gTol) const;
  QVGeEntity2d& translateBy(const QVGeVector2d& v);
  QVGeEntity2d& rotateBy(double angle, const QVGePoint2d& center = QVGePoint2d::kOrigin);
  QVGeEntity2d& mirror(const QVGeLine2d& line);
  QVGeEntity2d& scaleBy(double factor, const QVGePoint2d& center = QVGePoint2d::kOrigin);
  bool isOn(const QVGePoint2d& point, const QVGeTol& tol = QVGeContext::gTol) const;

 private:
  friend class QVGeEntity2dImpl;
  QVGeEntity2dImpl* m_pImpl;
};
