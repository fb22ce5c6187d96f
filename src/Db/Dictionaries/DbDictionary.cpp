#include <QV/Db/DbDictionary.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbDictionaryImpl.h"
#include "Dictionaries/DbDictionaryIteratorImpl.h"

namespace {

constexpr unsigned short kDwgType = 42;
constexpr wchar_t kClassName[] = L"AcDbDictionary";
constexpr wchar_t kDxfName[] = L"DICTIONARY";

QVDbDictionaryImpl* implOf(const QVDbDictionary* dictionary) { return QVDbDictionaryImpl::getImpl(dictionary); }

}  // namespace

QVDbDictionary::QVDbDictionary() : QVDbObject(new QVDbDictionaryImpl) {}

QVDbDictionary::QVDbDictionary(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbDictionary::~QVDbDictionary() = default;

QVRxObject* QVDbDictionary::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDictionary*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbDictionary::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDictionary::getAt(const wchar_t* key, QVDbObject*& object, QVDB::OpenMode mode) const {
  object = nullptr;
  const int slot = key ? implOf(this)->find(QVDB::String(key)) : -1;
  if (slot < 0)
    return QVDB::eKeyNotFound;
  object = dynamic_cast<QVDbObject*>(implOf(this)->slots()[static_cast<unsigned>(slot)].id.openObject(mode));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionary::getAt(const wchar_t* key, QVDbObjectId& id) const {
  const int slot = key ? implOf(this)->find(QVDB::String(key)) : -1;
  if (slot < 0)
    return QVDB::eKeyNotFound;
  id = implOf(this)->slots()[static_cast<unsigned>(slot)].id;
  return QVDB::eOk;
}

QVDbObjectId QVDbDictionary::setAt(const wchar_t* key, QVDbObject* object) {
  if (object == nullptr)
    return QVDbObjectId();
  return implOf(this)->setAt(key ? QVDB::String(key) : QVDB::String(), object);
}

QVDB::ErrorStatus QVDbDictionary::setAt(const wchar_t* key, QVDbObject* object, QVDbObjectId& id) {
  if (object == nullptr)
    return QVDB::eNullEntityPointer;
  id = setAt(key, object);
  return id.isNull() ? QVDB::eInvalidKey : QVDB::eOk;
}

bool QVDbDictionary::has(const QVDB::String& key) const { return implOf(this)->find(key) >= 0; }

bool QVDbDictionary::has(QVDbObjectId id) const { return implOf(this)->find(id) >= 0; }

QVDB::ErrorStatus QVDbDictionary::remove(const wchar_t* key) {
  if (key == nullptr)
    return QVDB::eInvalidKey;
  return implOf(this)->removeSlot(implOf(this)->find(QVDB::String(key))) ? QVDB::eOk : QVDB::eKeyNotFound;
}

QVDB::ErrorStatus QVDbDictionary::remove(QVDbObjectId id) {
  return implOf(this)->removeSlot(implOf(this)->find(id)) ? QVDB::eOk : QVDB::eKeyNotFound;
}

unsigned QVDbDictionary::numEntries() const { return implOf(this)->numEntries(); }

void QVDbDictionary::setTreatElementsAsHard(bool hard) { implOf(this)->setTreatElementsAsHard(hard); }

QVDbDictionaryIterator* QVDbDictionary::newIterator() const { return new QVDbDictionaryIteratorImpl(implOf(this)); }

QVRxClass* QVDbDictionary::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbDictionary::pseudoConstructor() { return new QVDbDictionary; }

void QVDbDictionary::rxInit() {
  initEntry(kDwgType, QVDbObject::desc(), &QVDbDictionary::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbDictionary::rxUninit() { uninitEntry(kDwgType); }
