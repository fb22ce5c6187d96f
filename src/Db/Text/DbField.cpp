#include <QV/Db/DbField.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Text/DbFieldImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbField";
constexpr wchar_t kDxfName[] = L"FIELD";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr unsigned kProxyFlags = 0x480;
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(25);

QVDbFieldImpl* implOf(const QVDbField* field) {
  QVDbFieldImpl* impl = QVDbFieldImpl::getImpl(field);
  if (impl == nullptr)
    throw std::runtime_error(QVDB::DbMessages::kObjectNotInitialized);
  return impl;
}

}  // namespace

QVDbField::QVDbField() : QVDbObject(new QVDbFieldImpl) {}

QVDbField::QVDbField(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbField::~QVDbField() = default;

QVRxObject* QVDbField::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbField*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbField::isA() const { return desc(); }

int QVDbField::state() const { return implOf(this)->state; }

int QVDbField::evaluationStatus() const { return implOf(this)->evaluationStatus; }

bool QVDbField::isTextField() const { return implOf(this)->isTextField(); }

int QVDbField::childCount() const { return static_cast<int>(implOf(this)->childFields.numEntries()); }

QVDB::ErrorStatus QVDbField::getChild(int index, QVDbField*& child, QVDB::OpenMode mode) {
  QVDbFieldImpl* impl = QVDbFieldImpl::getImpl(this);
  if (impl == nullptr || index < 0)
    return QVDB::eInvalidInput;
  child = impl->childFields.getFieldAt(static_cast<unsigned>(index), mode);
  return child == nullptr ? QVDB::eInvalidIndex : QVDB::eOk;
}

QVDB::String QVDbField::getFieldCode(FieldCodeFlag flags, QVArray<QVDbField*>* fields, QVDB::OpenMode mode) const {
  QVDB::String code;
  getFieldCode(code, flags, fields, mode);
  return code;
}

QVDB::ErrorStatus QVDbField::getFieldCode(QVDB::String& code, FieldCodeFlag flags, QVArray<QVDbField*>* fields,
                                          QVDB::OpenMode) const {
  QVArray<QVDbField*> self;
  if (fields == nullptr) {
    self.push_back(const_cast<QVDbField*>(this));
    fields = &self;
  }
  return implOf(this)->getFieldCode(code, flags, fields);
}

const wchar_t* QVDbField::getValue() const { return implOf(this)->valueString.c_str(); }

QVDB::ErrorStatus QVDbField::postInDatabase(QVDbDatabase*) { QV_NOT_IMPLEMENTED("postInDatabase"); }

QVDB::ErrorStatus QVDbField::setFieldCode(const wchar_t*, int, QVArray<QVDbField*>*) {
  QV_NOT_IMPLEMENTED("setFieldCode");
}

QVDB::String QVDbField::evaluatorId() const { QV_NOT_IMPLEMENTED("evaluatorId"); }

QVDB::ErrorStatus QVDbField::setEvaluatorId(const wchar_t*) { QV_NOT_IMPLEMENTED("setEvaluatorId"); }

QVRxClass* QVDbField::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbField::pseudoConstructor() { return new QVDbField; }

void QVDbField::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbField::pseudoConstructor, kClassVersion, QVDB::kMRelease0,
               kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbField::rxUninit() { deleteQVRxClass(desc()); }
