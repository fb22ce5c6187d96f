/*
 * Forwards the dictionary's public calls to its QVDbDictionaryImpl, where the entries are kept,
 * and registers the runtime class. What is settled here is mostly the handling of null keys and
 * null objects, since the data object takes strings rather than raw pointers. The class is
 * registered and looked up by type number instead of by name, and rxInit() has to run before
 * desc() can find it.
 */
#include <QV/Db/DbDictionary.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbDictionaryImpl.h"
#include "Dictionaries/DbDictionaryIteratorImpl.h"

namespace {

// The key of the class entry: rxInit(), desc() and rxUninit() must all use the same number.
constexpr unsigned short kDwgType = 42;
constexpr wchar_t kClassName[] = L"AcDbDictionary";
constexpr wchar_t kDxfName[] = L"DICTIONARY";

QVDbDictionaryImpl* implOf(const QVDbDictionary* dictionary) { return QVDbDictionaryImpl::getImpl(dictionary); }

// Turns a null key into an empty string, so setAt() leaves the decision about unnamed entries to
// the data object.
QVDB::String keyOf(const wchar_t* key) { return key ? QVDB::String(key) : QVDB::String(); }

}  // namespace

QVDbDictionary::QVDbDictionary() : QVDbObject(new QVDbDictionaryImpl) {}

// The forwarding methods treat the data object as a QVDbDictionaryImpl, so it has to be one.
QVDbDictionary::QVDbDictionary(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbDictionary::~QVDbDictionary() = default;

// Tries this class, then extensions on its descriptor, then the base class; an unregistered class
// answers null at once.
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

int QVDbDictionary::mergeStyle() const { QV_NOT_IMPLEMENTED("mergeStyle"); }

void QVDbDictionary::setMergeStyle(QVDB::DuplicateRecordCloning) { QV_NOT_IMPLEMENTED("setMergeStyle"); }

// A null key also clears the object pointer, so the caller is not left with an old one.
QVDB::ErrorStatus QVDbDictionary::getAt(const wchar_t* key, QVDbObject*& object, QVDB::OpenMode mode) const {
  if (key == nullptr) {
    object = nullptr;
    return QVDB::eKeyNotFound;
  }
  return implOf(this)->getAt(QVDB::String(key), object, mode);
}

// Unlike the overload that opens the object, a null key leaves the id untouched here; check the
// status before using it.
QVDB::ErrorStatus QVDbDictionary::getAt(const wchar_t* key, QVDbObjectId& id) const {
  if (key == nullptr)
    return QVDB::eKeyNotFound;
  return implOf(this)->getAt(QVDB::String(key), id);
}

QVDbObjectId QVDbDictionary::setAt(const wchar_t* key, QVDbObject* object) {
  if (object == nullptr)
    return QVDbObjectId();
  return implOf(this)->setAt(keyOf(key), object);
}

// Reports the outcome of the other overload as a status. A null object leaves the id alone;
// otherwise the id is overwritten, and a null one becomes eInvalidKey whatever the reason for it.
QVDB::ErrorStatus QVDbDictionary::setAt(const wchar_t* key, QVDbObject* object, QVDbObjectId& id) {
  if (object == nullptr)
    return QVDB::eNullEntityPointer;
  id = setAt(key, object);
  return id.isNull() ? QVDB::eInvalidKey : QVDB::eOk;
}

bool QVDbDictionary::has(const QVDB::String& key) const { return implOf(this)->has(key); }

bool QVDbDictionary::has(QVDbObjectId id) const { return implOf(this)->has(id); }

bool QVDbDictionary::setName(const QVDB::String& oldKey, const QVDB::String& newKey) {
  return implOf(this)->setName(oldKey, newKey);
}

QVDB::String QVDbDictionary::nameAt(const QVDbObjectId& id) const { return implOf(this)->nameAt(id); }

// The status is eOk whatever the lookup gives, so the name itself has to be examined.
QVDB::ErrorStatus QVDbDictionary::nameAt(QVDbObjectId id, QVDB::String& name) const {
  name = implOf(this)->nameAt(id);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionary::nameAt(QVDbObjectId, wchar_t*&) const { QV_NOT_IMPLEMENTED("nameAt"); }

// A null key gives eInvalidKey here, whereas getAt() answers eKeyNotFound.
QVDB::ErrorStatus QVDbDictionary::remove(const wchar_t* key) {
  if (key == nullptr)
    return QVDB::eInvalidKey;
  return implOf(this)->remove(QVDB::String(key));
}

QVDB::ErrorStatus QVDbDictionary::remove(const wchar_t*, QVDbObjectId&) { QV_NOT_IMPLEMENTED("remove"); }

QVDB::ErrorStatus QVDbDictionary::remove(QVDbObjectId id) { return implOf(this)->remove(id); }

unsigned QVDbDictionary::numEntries() const { return implOf(this)->numEntries(); }

void QVDbDictionary::setTreatElementsAsHard(bool hard) { implOf(this)->setTreatElementsAsHard(hard); }

bool QVDbDictionary::isTreatElementsAsHard() const { QV_NOT_IMPLEMENTED("isTreatElementsAsHard"); }

QVDbDictionaryIterator* QVDbDictionary::newIterator() const { return implOf(this)->newIterator(); }

QVRxClass* QVDbDictionary::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbDictionary::pseudoConstructor() { return new QVDbDictionary; }

void QVDbDictionary::rxInit() {
  initEntry(kDwgType, QVDbObject::desc(), &QVDbDictionary::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbDictionary::rxUninit() { uninitEntry(kDwgType); }

QVRxObject* QVDbDictionaryIterator::queryX(const QVRxClass*) const { QV_NOT_IMPLEMENTED("queryX"); }
