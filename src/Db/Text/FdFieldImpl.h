// The implementations of the field engine's interfaces: the result an
// evaluator reports through, and the engine with its loaders and the text a
// failed field shows. Also the small runtime-class pieces every interface of
// the field engine shares.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/String.h>
#include <QV/Db/FdFieldEngine.h>
#include <QV/Db/FdFieldResult.h>
#include <QV/Db/FdFieldValue.h>

#include <cstdint>

class QVFdFieldEnginePE;
class QVRxClass;

class QVFdFieldResultImpl : public QVFdFieldResult {
 public:
  QVFdFieldResultImpl() = default;
  ~QVFdFieldResultImpl() override = default;

  QVDB::ErrorStatus setEvaluationStatus(int status, int errorCode = 0, const wchar_t* message = nullptr) override;
  QVDB::ErrorStatus setFieldValue(const QVFdFieldValue* value) override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "QVFdFieldResultImpl", a kind of "AcFdFieldResult".
  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

  // Read by the field once the evaluator has answered.
  QVFdFieldValue value;
  std::int32_t status = 1;
  std::int32_t errorCode = 0;
  QVDB::String message;
};

class QVFdFieldEngineImpl : public QVFdFieldEngine {
 public:
  QVFdFieldEngineImpl();
  // Frees the loaders it still holds.
  ~QVFdFieldEngineImpl() override;

  QVDbField::EvalOption evaluationOption() const override;
  int evaluatorLoaderCount() const override;
  QVFdFieldEvaluator* findEvaluator(QVDbField* field, const wchar_t*& evaluatorId) override;
  QVFdFieldEvaluator* getEvaluator(const wchar_t* evaluatorId) override;
  QVFdFieldEvaluatorLoader* getEvaluatorLoader(int index) override;
  QVDB::ErrorStatus registerEvaluatorLoader(QVFdFieldEvaluatorLoader* loader) override;
  void setEvaluationOption(QVDbField::EvalOption option) override;
  QVDB::ErrorStatus unregisterEvaluatorLoader(QVFdFieldEvaluatorLoader* loader) override;

  const QVDB::String& getValueFormatByError() const { return m_valueFormatByError; }
  void setValueFormatByError(const QVDB::String& format) { m_valueFormatByError = format; }
  const QVArray<QVFdFieldEvaluatorLoader*>& loaders() const { return m_loaders; }

 private:
  QVArray<QVFdFieldEvaluatorLoader*> m_loaders;
  QVDB::String m_valueFormatByError;
};

// The host's extension of the field engine, or null.
QVFdFieldEnginePE* qvfdFieldEnginePE();

namespace QVFdRuntime {
// The common steps of queryX: the object for its own class, else the
// extension its class holds. `answered` is false when the parent's queryX
// has still to be asked; a class not registered answers null at once.
QVRxObject* ownQuery(const QVRxObject* self, QVRxClass* own, const QVRxClass* protocol, bool& answered);
// Registers a class by name, without DWG version, flags or DXF name.
void registerClass(const wchar_t* name, QVRxClass* parent, QVRxObject* (*pseudoConstructor)());
}  // namespace QVFdRuntime

// queryX, isA, desc, rxInit and rxUninit of a class of the field engine
// registered by name; `Parent` answers what the class does not.
#define QV_FD_RUNTIME_CLASS(Class, Parent, name, parentDesc)                                        \
  QVRxObject* Class::queryX(const QVRxClass* protocol) const {                                      \
    bool answered = false;                                                                          \
    QVRxObject* own = QVFdRuntime::ownQuery(this, desc(), protocol, answered);                      \
    return answered ? own : Parent::queryX(protocol);                                               \
  }                                                                                                 \
  QVRxClass* Class::isA() const { return desc(); }                                                  \
  QVRxClass* Class::desc() { return dwgClassMapDesc(name); }                                        \
  void Class::rxInit() { QVFdRuntime::registerClass(name, parentDesc, &Class::pseudoConstructor); } \
  void Class::rxUninit() { deleteQVRxClass(desc()); }
