/*
 * Adds a default object id to the dictionary class and registers the result as a runtime class of
 * its own. The id lives in the implementation object, while entry handling is inherited from
 * QVDbDictionary. rxInit() needs the dictionary class registered first, because it passes that
 * class's descriptor as the parent.
 */
#include <QV/Db/DbDictionaryWithDefault.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbDictionaryWithDefaultImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbDictionaryWithDefault";
constexpr wchar_t kDxfName[] = L"ACDBDICTIONARYWDFLT";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
// AC1500.
constexpr int kClassVersion = 22;
constexpr int kMaintenance = 42;
constexpr int kProxyFlags = 0x8000;

}  // namespace

QVDbDictionaryWithDefault::QVDbDictionaryWithDefault() : QVDbDictionary(new QVDbDictionaryWithDefaultImpl) {}

// The default id is reached through an unchecked cast, so impl must be a
// QVDbDictionaryWithDefaultImpl or derive from it.
QVDbDictionaryWithDefault::QVDbDictionaryWithDefault(QVDbObjectImpl* impl) : QVDbDictionary(impl) {}

QVDbDictionaryWithDefault::~QVDbDictionaryWithDefault() = default;

QVRxObject* QVDbDictionaryWithDefault::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDictionaryWithDefault*>(this);
  // Extensions attached to this class are tried before the dictionary base gets the question.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDictionary::queryX(protocol);
}

QVRxClass* QVDbDictionaryWithDefault::isA() const { return desc(); }

// The id is stored as given, with no test that it is live or names an entry of this dictionary.
void QVDbDictionaryWithDefault::setDefaultId(const QVDbObjectId& id) {
  QVDbDictionaryWithDefaultImpl::getImpl(this)->m_defaultId = id;
}

QVDbObjectId QVDbDictionaryWithDefault::defaultId() const {
  return QVDbDictionaryWithDefaultImpl::getImpl(this)->m_defaultId;
}

QVRxClass* QVDbDictionaryWithDefault::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbDictionaryWithDefault::pseudoConstructor() { return new QVDbDictionaryWithDefault; }

void QVDbDictionaryWithDefault::rxInit() {
  newQVRxClass(kClassName, QVDbDictionary::desc(), &QVDbDictionaryWithDefault::pseudoConstructor, kClassVersion,
               kMaintenance, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbDictionaryWithDefault::rxInit(void (*)()) { rxInit(); }

void QVDbDictionaryWithDefault::rxUninit() { deleteQVRxClass(desc()); }
