// QVDbEntity: the public base of every drawable database object. It holds no
// data of its own: its implementation object (QVDbEntityImpl) keeps what all
// entities share.
#pragma once

#include <QV/Db/DbObject.h>

class QVDbEntity : public QVDbObject {
 public:
  QVDbEntity();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbEntity(QVDbObjectImpl* impl);
  ~QVDbEntity() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool isEntity() const override;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
