/*
 * Keeps one field engine in the system registry, creates it on first request and lets it pass
 * questions to its evaluator loaders in the order they were registered. An evaluator reports
 * status and value through the result object, which the field reads afterwards. The functions for
 * the error text use the registered engine, and fall back on a default or store nothing when it is
 * of another class. Runtime classes are looked up by name, so a parent has to be registered before
 * the classes derived from it.
 */
#include "Text/FdFieldImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/RxDictionary.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/FdFieldEnginePE.h>
#include <QV/Db/FdFieldEvaluator.h>
#include <QV/Db/FdFieldEvaluatorLoader.h>
#include <QV/Db/InitApp.h>

#include "SymbolTables/StandardNames.h"

#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kEvaluatorClass[] = L"AcFdFieldEvaluator";
constexpr wchar_t kLoaderClass[] = L"AcFdFieldEvaluatorLoader";
constexpr wchar_t kResultClass[] = L"AcFdFieldResult";
constexpr wchar_t kEngineClass[] = L"AcFdFieldEngine";
constexpr wchar_t kEnginePEClass[] = L"AcFdFieldEnginePE";
constexpr wchar_t kResultImplClass[] = L"QVFdFieldResultImpl";
constexpr wchar_t kDefaultValueByError[] = L"####";
// The one place of a failed field's text where its former text goes.
constexpr wchar_t kTextToken[] = L"%s";

// Null when the registered engine is of another class. Asking also creates the engine if there is
// none yet.
QVFdFieldEngineImpl* engineImpl() { return dynamic_cast<QVFdFieldEngineImpl*>(qvdbGetFieldEngine()); }

}  // namespace

// ============================================================ runtime classes

QVRxObject* QVFdRuntime::ownQuery(const QVRxObject* self, QVRxClass* own, const QVRxClass* protocol,
                                  bool& answered) {
  answered = true;
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVRxObject*>(self);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  answered = false;
  return nullptr;
}

void QVFdRuntime::registerClass(const wchar_t* name, QVRxClass* parent, QVRxObject* (*pseudoConstructor)()) {
  newQVRxClass(name, parent, pseudoConstructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

QV_FD_RUNTIME_CLASS(QVFdFieldEvaluator, QVRxObject, kEvaluatorClass, QVRxObject::desc())
QV_FD_RUNTIME_CLASS(QVFdFieldEvaluatorLoader, QVRxObject, kLoaderClass, QVRxObject::desc())
QV_FD_RUNTIME_CLASS(QVFdFieldResult, QVRxObject, kResultClass, QVRxObject::desc())
QV_FD_RUNTIME_CLASS(QVFdFieldEngine, QVRxObject, kEngineClass, QVRxObject::desc())
QV_FD_RUNTIME_CLASS(QVFdFieldEnginePE, QVRxObject, kEnginePEClass, QVRxObject::desc())

QVRxObject* QVFdFieldEvaluator::pseudoConstructor() {
  // Registered as the class's constructor, so creating an object by this class name raises an
  // error instead of giving null.
  throw std::runtime_error(Msg::kFieldEvaluatorPseudoConstructor);
}

QVRxObject* QVFdFieldEvaluatorLoader::pseudoConstructor() {
  throw std::runtime_error(Msg::kFieldEvaluatorLoaderPseudoConstructor);
}

QVRxObject* QVFdFieldResult::pseudoConstructor() { throw std::runtime_error(Msg::kFieldResultPseudoConstructor); }

QVRxObject* QVFdFieldEngine::pseudoConstructor() { throw std::runtime_error(Msg::kFieldEnginePseudoConstructor); }

QVRxObject* QVFdFieldEnginePE::pseudoConstructor() {
  throw std::runtime_error(Msg::kFieldEnginePEPseudoConstructor);
}

// ============================================================ the result

QVDB::ErrorStatus QVFdFieldResultImpl::setEvaluationStatus(int newStatus, int newErrorCode,
                                                           const wchar_t* newMessage) {
  status = newStatus;
  errorCode = newErrorCode;
  // Without a new message the former one stays, while status and code are overwritten by each
  // call.
  if (newMessage != nullptr)
    message = newMessage;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVFdFieldResultImpl::setFieldValue(const QVFdFieldValue* newValue) {
  // Evaluators pass null to clear the value: the old one is dropped even though the call answers
  // invalid input.
  if (newValue == nullptr) {
    value = QVFdFieldValue();
    return QVDB::eInvalidInput;
  }
  value = *newValue;
  return QVDB::eOk;
}

QV_FD_RUNTIME_CLASS(QVFdFieldResultImpl, QVFdFieldResult, kResultImplClass, QVFdFieldResult::desc())

QVRxObject* QVFdFieldResultImpl::pseudoConstructor() { return new QVFdFieldResultImpl; }

// ============================================================ the engine

QVFdFieldEngineImpl::QVFdFieldEngineImpl() : m_valueFormatByError(kDefaultValueByError) {}

QVFdFieldEngineImpl::~QVFdFieldEngineImpl() {
  // A registered loader belongs to the engine. One that was unregistered is no longer in the list
  // and stays with its caller.
  for (QVFdFieldEvaluatorLoader* loader : m_loaders)
    delete loader;
}

QVDbField::EvalOption QVFdFieldEngineImpl::evaluationOption() const { QV_NOT_IMPLEMENTED("evaluationOption"); }

int QVFdFieldEngineImpl::evaluatorLoaderCount() const { QV_NOT_IMPLEMENTED("evaluatorLoaderCount"); }

QVFdFieldEvaluatorLoader* QVFdFieldEngineImpl::getEvaluatorLoader(int) { QV_NOT_IMPLEMENTED("getEvaluatorLoader"); }

void QVFdFieldEngineImpl::setEvaluationOption(QVDbField::EvalOption) { QV_NOT_IMPLEMENTED("setEvaluationOption"); }

QVFdFieldEvaluator* QVFdFieldEngineImpl::findEvaluator(QVDbField* field, const wchar_t*& evaluatorId) {
  // The first loader with an answer wins, so the order of registration is the priority. Each
  // loader asked may overwrite evaluatorId, which therefore counts only together with a non-null
  // evaluator.
  for (QVFdFieldEvaluatorLoader* loader : m_loaders)
    if (QVFdFieldEvaluator* evaluator = loader->findEvaluator(field, evaluatorId))
      return evaluator;
  return nullptr;
}

QVFdFieldEvaluator* QVFdFieldEngineImpl::getEvaluator(const wchar_t* evaluatorId) {
  for (QVFdFieldEvaluatorLoader* loader : m_loaders)
    if (QVFdFieldEvaluator* evaluator = loader->getEvaluator(evaluatorId))
      return evaluator;
  return nullptr;
}

QVDB::ErrorStatus QVFdFieldEngineImpl::registerEvaluatorLoader(QVFdFieldEvaluatorLoader* loader) {
  // A second entry for the same loader would be deleted twice by the destructor.
  if (!m_loaders.contains(loader))
    m_loaders.push_back(loader);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVFdFieldEngineImpl::unregisterEvaluatorLoader(QVFdFieldEvaluatorLoader* loader) {
  unsigned at = 0;
  // An unknown loader counts as already removed and is no error.
  if (!m_loaders.find(loader, at))
    return QVDB::eOk;
  // Moved to the end past the others, which keep their order.
  for (unsigned i = at; i + 1 < m_loaders.size(); ++i)
    std::swap(m_loaders[i], m_loaders[i + 1]);
  // With loaders A, B, C and A to go, the swaps give B, A, C and then B, C, A, and the last entry
  // is dropped. The loader itself is not deleted.
  m_loaders.pop_back();
  return QVDB::eOk;
}

// ============================================================ free functions

QVFdFieldEngine* qvdbGetFieldEngine() {
  QVRxDictionary* registry = qvrxSysRegistry();
  constexpr const wchar_t* key = QVDB::StandardNames::kFieldEngine;
  if (auto* engine = dynamic_cast<QVFdFieldEngine*>(registry->at(key)))
    return engine;
  auto* engine = new QVFdFieldEngineImpl;
  // Something else under the engine's name is replaced, not leaked.
  delete registry->atPut(key, engine);
  return engine;
}

QVDB::String qvdbGetFieldEngineValueByError(const QVDB::String& text) {
  QVFdFieldEngineImpl* engine = engineImpl();
  QVDB::String shown = engine != nullptr ? engine->getValueFormatByError() : QVDB::String(kDefaultValueByError);
  // The text is put in as it is: a format taken from a setting is no printf
  // format, so a conversion in it cannot read beyond the one argument.
  const auto at = shown.find(kTextToken);
  // Only the first token is replaced: "Err: %s!" with the text "12" has it at 5, keeps what stands
  // before 5 and from 7 on, and gives "Err: 12!". The default has no token and is shown unchanged.
  if (at != QVDB::String::npos)
    shown = shown.substr(0, at) + text + shown.substr(at + 2);
  return shown;
}

QVDB::String qvdbSetFieldEngineValueFormatByError(const QVDB::String& format) {
  // The format is given back whether or not an engine took it.
  if (QVFdFieldEngineImpl* engine = engineImpl())
    engine->setValueFormatByError(format);
  return format;
}

QVFdFieldEnginePE* qvfdFieldEnginePE() {
  QVRxClass* engineClass = QVFdFieldEngine::desc();
  QVRxClass* extensionClass = QVFdFieldEnginePE::desc();
  // Both classes must be registered before an extension can be found; until then callers get null
  // and have to do without a host.
  if (engineClass == nullptr || extensionClass == nullptr)
    return nullptr;
  return dynamic_cast<QVFdFieldEnginePE*>(engineClass->getX(extensionClass));
}
