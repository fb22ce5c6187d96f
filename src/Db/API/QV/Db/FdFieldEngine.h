// QVFdFieldEngine: the process's one field engine, which finds the evaluator
// of a field through the loaders registered with it, and the text a field
// shows when its evaluation failed.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>
#include <QV/Db/DbField.h>

class QVFdFieldEvaluator;
class QVFdFieldEvaluatorLoader;

class QVFdFieldEngine : public QVRxObject {
 public:
  // Not implemented.
  virtual QVDbField::EvalOption evaluationOption() const = 0;
  // Not implemented.
  virtual int evaluatorLoaderCount() const = 0;
  // The loaders are asked in the order registered; null when none answers.
  virtual QVFdFieldEvaluator* findEvaluator(QVDbField* field, const wchar_t*& evaluatorId) = 0;
  virtual QVFdFieldEvaluator* getEvaluator(const wchar_t* evaluatorId) = 0;
  // Not implemented.
  virtual QVFdFieldEvaluatorLoader* getEvaluatorLoader(int index) = 0;
  // The engine takes the loader, once; eOk.
  virtual QVDB::ErrorStatus registerEvaluatorLoader(QVFdFieldEvaluatorLoader* loader) = 0;
  // Not implemented.
  virtual void setEvaluationOption(QVDbField::EvalOption option) = 0;
  // The loader goes back to the caller; the others keep their order; eOk.
  virtual QVDB::ErrorStatus unregisterEvaluatorLoader(QVFdFieldEvaluatorLoader* loader) = 0;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "AcFdFieldEngine"; an interface: its pseudo-constructor throws.
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

// The engine, kept in the system registry under "FieldEngine" and made there
// on first use.
QVFdFieldEngine* qvdbGetFieldEngine();
// What a field whose evaluation failed shows: the engine's text, "####"
// unless set otherwise, with its first "%s" replaced by `text`.
QVDB::String qvdbGetFieldEngineValueByError(const QVDB::String& text);
// Replaces that text; answers a copy of the new one.
QVDB::String qvdbSetFieldEngineValueFormatByError(const QVDB::String& format);
