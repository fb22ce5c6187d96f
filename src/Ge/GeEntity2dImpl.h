// QVGeEntity2dImpl: the implementation root of planar geometry entities. It has
// no data; derived implementations hold every entity's data and behaviour.
#pragma once

#include <QV/Ge/Ge.h>

class QVGeEntity2d;
class QVGeMatrix2d;

class QVGeEntity2dImpl {
 public:
  QVGeEntity2dImpl() = default;
  QVGeEntity2dImpl(const QVGeEntity2dImpl&) = default;
  QVGeEntity2dImpl& operator=(const QVGeEntity2dImpl&) = default;
  virtual ~QVGeEntity2dImpl();

  virtual QVGe::EntityId type() const;
  // Silent 'this' failure unless the implementation copies itself.
  virtual QVGeEntity2dImpl* copy() const;
  virtual void transformBy(const QVGeMatrix2d& m);

  // The implementation a public entity holds (null for none).
  static QVGeEntity2dImpl* getImpl(QVGeEntity2d* entity);
  static const QVGeEntity2dImpl* getImpl(const QVGeEntity2d* entity);
};
