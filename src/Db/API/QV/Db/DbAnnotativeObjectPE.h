// QVDbAnnotativeObjectPE: the protocol extension through which an object is
// asked whether it is annotative and switched on or off; the object kinds
// attach their implementations.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>

class QVDbObject;

class QVDbAnnotativeObjectPE : public QVRxObject {
 public:
  ~QVDbAnnotativeObjectPE() override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  virtual bool annotative(QVDbObject* object) const = 0;
  virtual QVDB::ErrorStatus setAnnotative(QVDbObject* object, bool annotative) = 0;

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
