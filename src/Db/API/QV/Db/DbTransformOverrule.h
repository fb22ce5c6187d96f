// QVDbTransformOverrule: the base of overrules that take over the
// transformation of entities. A client derives from it, says in appliesTo
// which entities it takes, and overrides what it changes; what it leaves to
// the base goes on to the next transform overrule registered for the
// entity's class that applies to it, and past the last one to the entity's
// own operation.
#pragma once

#include <QV/Db/RxOverrule.h>

class QVDbEntity;
class QVGeMatrix3d;
template <class T>
class QVArray;

class QVDbTransformOverrule : public QVRxOverrule {
 public:
  ~QVDbTransformOverrule() override;

  virtual QVDB::ErrorStatus transformBy(QVDbEntity* entity, const QVGeMatrix3d& transform);
  // `copy` receives the copy the chain makes; null when that fails.
  virtual QVDB::ErrorStatus getTransformedCopy(const QVDbEntity* entity, const QVGeMatrix3d& transform,
                                               QVDbEntity*& copy);
  // Not implemented.
  virtual bool cloneMeForDragging(QVDbEntity* entity);
  virtual QVDB::ErrorStatus explode(const QVDbEntity* entity, QVArray<QVRxObject*>& pieces);
  virtual bool hideMeForDragging(const QVDbEntity* entity);
};
