#include "Text/FieldEvaluator.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/FdFieldResult.h>
#include <QV/Db/FdFieldValue.h>

#include "Text/FdFieldImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kBaseClass[] = L"AcEvaluatorBase";
constexpr wchar_t kDummyClass[] = L"QVDummyEvaluator";
constexpr wchar_t kTextClass[] = L"QVTextEvaluator";
constexpr wchar_t kVarClass[] = L"QVVarEvaluator";
constexpr wchar_t kExprClass[] = L"QVExprEvaluator";
constexpr wchar_t kCacheClass[] = L"QVCacheEvaluator";
constexpr wchar_t kLoaderClass[] = L"QVEvaluatorLoaderImpl";

constexpr wchar_t kDummyId[] = L"Dummy";
constexpr wchar_t kTextId[] = L"_text";
constexpr wchar_t kCacheId[] = L"Cache";
constexpr wchar_t kNotYetEvaluated[] = L"not_yet_evaluated";
// What a code holds that the text and the stand-in claim.
constexpr wchar_t kTextMarker[] = L"\\FldIdx ";
constexpr wchar_t kDummyMarker[] = L"\\_FldIdx ";

// The loader's table: every key with the class of its own evaluator.
struct TableRow {
  const wchar_t* key;
  const wchar_t* className;
};
constexpr TableRow kTable[] = {
    {L"AcVar", kVarClass},          {L"AcVar.16.2", kVarClass},      {L"AcVar.17.0", kVarClass},
    {L"_text", kTextClass},         {L"AcExpr", kExprClass},         {L"AcExpr.16.2", kExprClass},
    {L"AcDiesel", kCacheClass},     {L"AcSm", kCacheClass},          {L"AcSm.16.2", kCacheClass},
    {L"AcObjProp", kCacheClass},    {L"AcObjProp.16.2", kCacheClass}, {L"DUMMY", kDummyClass},
};

// A new object of the class registered under the name; null while the
// class makes none.
template <class T>
T* createThrough(const wchar_t* className) {
  QVRxClass* cls = dwgClassMapDesc(className);
  if (cls == nullptr || cls->constructor() == nullptr)
    return nullptr;
  QVRxObject* made = cls->create();
  auto* object = dynamic_cast<T*>(made);
  if (object == nullptr)
    delete made;
  return object;
}

QVDB::String rawCode(QVDbField* field) { return field->getFieldCode(QVDbField::kFieldCodeRaw); }

QVDB::String evaluatedText(QVDbField* field) { return field->getFieldCode(QVDbField::kEvaluatedText); }

bool holds(const QVDB::String& text, const wchar_t* part) { return text.find(part) != QVDB::String::npos; }

}  // namespace

bool QVDB::LessNoCase::operator()(const String& a, const String& b) const { return makeLower(a) < makeLower(b); }

// ============================================================ the base

QVEvaluatorBase::QVEvaluatorBase(const wchar_t* id) : m_id(id) {}

const wchar_t* QVEvaluatorBase::evaluatorId() const { return m_id.c_str(); }

QVDB::ErrorStatus QVEvaluatorBase::compile(QVDbField*, QVDbDatabase*, QVFdFieldResult* result) {
  if (result != nullptr)
    result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVEvaluatorBase::initialize(QVDbField*) { return QVDB::eOk; }

QV_FD_RUNTIME_CLASS(QVEvaluatorBase, QVFdFieldEvaluator, kBaseClass, QVFdFieldEvaluator::desc())

QVRxObject* QVEvaluatorBase::pseudoConstructor() {
  throw std::runtime_error(QVDB::DbMessages::kEvaluatorBasePseudoConstructor);
}

// ============================================================ stand-in

QVDummyEvaluator::QVDummyEvaluator() : QVEvaluatorBase(kDummyId) {}

const wchar_t* QVDummyEvaluator::evaluatorId(QVDbField* field) {
  return field != nullptr && holds(rawCode(field), kDummyMarker) ? kDummyId : nullptr;
}

QVDB::ErrorStatus QVDummyEvaluator::evaluate(QVDbField*, int, QVDbDatabase*, QVFdFieldResult* result) {
  const QVFdFieldValue value(kNotYetEvaluated);
  result->setFieldValue(&value);
  result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDummyEvaluator::format(QVDbField*, QVDB::String& text) {
  text = kNotYetEvaluated;
  return QVDB::eOk;
}

QV_FD_RUNTIME_CLASS(QVDummyEvaluator, QVEvaluatorBase, kDummyClass, QVEvaluatorBase::desc())

QVRxObject* QVDummyEvaluator::pseudoConstructor() { return new QVDummyEvaluator; }

QVDummyEvaluator* QVDummyEvaluator::createObject() { return createThrough<QVDummyEvaluator>(kDummyClass); }

// ============================================================ text

QVTextEvaluator::QVTextEvaluator() : QVEvaluatorBase(kTextId) {}

const wchar_t* QVTextEvaluator::evaluatorId(QVDbField* field) {
  return field != nullptr && holds(rawCode(field), kTextMarker) ? kTextId : nullptr;
}

QVDB::ErrorStatus QVTextEvaluator::evaluate(QVDbField* field, int, QVDbDatabase*, QVFdFieldResult* result) {
  const QVFdFieldValue value(evaluatedText(field));
  result->setFieldValue(&value);
  result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVTextEvaluator::format(QVDbField* field, QVDB::String& text) {
  text = evaluatedText(field);
  return QVDB::eOk;
}

QV_FD_RUNTIME_CLASS(QVTextEvaluator, QVEvaluatorBase, kTextClass, QVEvaluatorBase::desc())

QVRxObject* QVTextEvaluator::pseudoConstructor() { return new QVTextEvaluator; }

QVTextEvaluator* QVTextEvaluator::createObject() { return createThrough<QVTextEvaluator>(kTextClass); }

// ============================================================ stored value

QVCacheEvaluator::QVCacheEvaluator() : QVEvaluatorBase(kCacheId) {}

const wchar_t* QVCacheEvaluator::evaluatorId(QVDbField*) { QV_NOT_IMPLEMENTED("evaluatorId"); }

QVDB::ErrorStatus QVCacheEvaluator::evaluate(QVDbField* field, int, QVDbDatabase*, QVFdFieldResult* result) {
  QVFdFieldValue value;
  field->getValue(value);
  result->setFieldValue(&value);
  result->setEvaluationStatus(QVDbField::kSuccess, 0, nullptr);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVCacheEvaluator::format(QVDbField* field, QVDB::String& text) {
  text = field->getValue();
  return QVDB::eOk;
}

QV_FD_RUNTIME_CLASS(QVCacheEvaluator, QVEvaluatorBase, kCacheClass, QVEvaluatorBase::desc())

QVRxObject* QVCacheEvaluator::pseudoConstructor() { return new QVCacheEvaluator; }

QVCacheEvaluator* QVCacheEvaluator::createObject() { return createThrough<QVCacheEvaluator>(kCacheClass); }

// ============================================================ the loader

QVEvaluatorLoaderImpl::QVEvaluatorLoaderImpl() {
  for (const TableRow& row : kTable)
    if (QVFdFieldEvaluator* evaluator = createThrough<QVFdFieldEvaluator>(row.className))
      m_evaluators.emplace(row.key, evaluator);
}

QVEvaluatorLoaderImpl::~QVEvaluatorLoaderImpl() {
  for (auto& entry : m_evaluators)
    delete entry.second;
}

QVFdFieldEvaluator* QVEvaluatorLoaderImpl::findEvaluator(QVDbField* field, const wchar_t*& evaluatorId) {
  for (auto& entry : m_evaluators) {
    evaluatorId = entry.second->evaluatorId(field);
    if (evaluatorId != nullptr && *evaluatorId != L'\0')
      return entry.second;
  }
  return nullptr;
}

QVFdFieldEvaluator* QVEvaluatorLoaderImpl::getEvaluator(const wchar_t* evaluatorId) {
  if (evaluatorId == nullptr)
    return nullptr;
  const auto found = m_evaluators.find(QVDB::String(evaluatorId));
  return found != m_evaluators.end() ? found->second : nullptr;
}

QV_FD_RUNTIME_CLASS(QVEvaluatorLoaderImpl, QVFdFieldEvaluatorLoader, kLoaderClass,
                    QVFdFieldEvaluatorLoader::desc())

QVRxObject* QVEvaluatorLoaderImpl::pseudoConstructor() { return new QVEvaluatorLoaderImpl; }
