// QVFdFieldEvaluatorLoader: a set of evaluators that the field engine asks
// for the one that claims a field, or by an evaluator id.
#pragma once

#include <QV/Base/RxObject.h>

class QVDbField;
class QVFdFieldEvaluator;

class QVFdFieldEvaluatorLoader : public QVRxObject {
 public:
  // The evaluator that claims the field, with the id it claims it under.
  virtual QVFdFieldEvaluator* findEvaluator(QVDbField* field, const wchar_t*& evaluatorId) = 0;
  // Null when no evaluator has the id.
  virtual QVFdFieldEvaluator* getEvaluator(const wchar_t* evaluatorId) = 0;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "AcFdFieldEvaluatorLoader"; an interface: its pseudo-constructor throws.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
