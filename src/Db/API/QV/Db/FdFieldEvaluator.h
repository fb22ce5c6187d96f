// QVFdFieldEvaluator: computes the value and the display text of the fields
// it claims. The field engine finds one for a field through its loaders.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

class QVDbDatabase;
class QVDbField;
class QVFdFieldResult;

class QVFdFieldEvaluator : public QVRxObject {
 public:
  virtual QVDB::ErrorStatus compile(QVDbField* field, QVDbDatabase* database, QVFdFieldResult* result) = 0;
  // `context` is the bit set of the occasion (open, save, plot, ...).
  virtual QVDB::ErrorStatus evaluate(QVDbField* field, int context, QVDbDatabase* database,
                                     QVFdFieldResult* result) = 0;
  // The evaluator's own id.
  virtual const wchar_t* evaluatorId() const = 0;
  // The id under which the evaluator would evaluate the field; null or empty
  // when it would not.
  virtual const wchar_t* evaluatorId(QVDbField* field) = 0;
  // The field's display text.
  virtual QVDB::ErrorStatus format(QVDbField* field, QVDB::String& text) = 0;
  virtual QVDB::ErrorStatus initialize(QVDbField* field) = 0;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "AcFdFieldEvaluator"; an interface: its pseudo-constructor throws.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
