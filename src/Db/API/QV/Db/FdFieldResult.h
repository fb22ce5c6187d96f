// QVFdFieldResult: what an evaluator reports through: the evaluation status
// with its error code and message, and the value it computed. The field
// that asked reads the answer from the one implementation.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>

class QVFdFieldValue;

class QVFdFieldResult : public QVRxObject {
 public:
  // A null message keeps the message reported before.
  virtual QVDB::ErrorStatus setEvaluationStatus(int status, int errorCode = 0, const wchar_t* message = nullptr) = 0;
  // Null empties the value and answers eInvalidInput.
  virtual QVDB::ErrorStatus setFieldValue(const QVFdFieldValue* value) = 0;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "AcFdFieldResult"; an interface: its pseudo-constructor throws.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
