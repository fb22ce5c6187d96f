/*
 * Gives a drawing one list of its fields, kept in the named objects dictionary under a fixed key.
 * The class is a thin shell: its methods pass to the implementation object, which holds the ids.
 * The free functions at the end find the list through the dictionary; adding makes a missing list,
 * removing does not. The class must be registered by rxInit before desc, and what relies on it,
 * can find its description.
 */
#include <QV/Db/DbFieldList.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include "Text/DbFieldListImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbFieldList";
constexpr wchar_t kDxfName[] = L"FIELDLIST";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr wchar_t kFieldListKey[] = L"ACAD_FIELDLIST";
constexpr QVDB::AcDbDwgVersion kClassVersion = static_cast<QVDB::AcDbDwgVersion>(25);
constexpr int kProxyFlags = 0x480;

QVDbFieldListImpl* implOf(const QVDbFieldList* list) { return QVDbFieldListImpl::getImpl(list); }

// Null when the dictionary does not open or is of another class. The database itself must not be
// null; callers test it first.
QVDbDictionary* namedObjects(QVDbDatabase* database, QVDB::OpenMode mode) {
  return dynamic_cast<QVDbDictionary*>(database->getNamedObjectsDictionaryId().openObject(mode));
}

}  // namespace

QVDbFieldList::QVDbFieldList() : QVDbObject(new QVDbFieldListImpl) {}

// The implementation must be a QVDbFieldListImpl or derived from it, since getImpl casts to that
// type without a check.
QVDbFieldList::QVDbFieldList(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbFieldList::~QVDbFieldList() = default;

QVRxObject* QVDbFieldList::queryX(const QVRxClass* protocol) const {
  // The class itself is tried first, then an extension registered for it, then the base class. An
  // unregistered class answers null without asking the base.
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbFieldList*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbFieldList::isA() const { return desc(); }

QVDB::ErrorStatus QVDbFieldList::addField(QVDbObjectId id) { return implOf(this)->addField(id); }

QVDB::ErrorStatus QVDbFieldList::removeField(QVDbObjectId id) { return implOf(this)->removeField(id); }

int QVDbFieldList::fieldCount() const { return static_cast<int>(implOf(this)->ids().size()); }

QVDbObjectId QVDbFieldList::getFieldAt(int index) const {
  const QVArray<QVDbObjectId>& ids = implOf(this)->ids();
  // The sign is tested before the cast to unsigned. With three ids, 0 to 2 are valid, and -1 or 3
  // throws.
  if (index < 0 || static_cast<unsigned>(index) >= ids.size())
    throw std::out_of_range("Out of range");
  return ids[static_cast<unsigned>(index)];
}

QVRxClass* QVDbFieldList::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbFieldList::pseudoConstructor() { return new QVDbFieldList; }

void QVDbFieldList::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbFieldList::pseudoConstructor, kClassVersion, QVDB::kMRelease0,
               kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbFieldList::rxUninit() { deleteQVRxClass(desc()); }

QVDbObjectId QVDbFieldListgetFieldAt(int) { QV_NOT_IMPLEMENTED("QVDbFieldListgetFieldAt"); }

namespace {

// The drawing's field list, made when missing, with the field listed in it
// (a null id lists nothing).
QVDbFieldList* addToFieldList(QVDbDatabase* database, const QVDbObjectId& fieldId, QVDB::ErrorStatus& status) {
  // This status stands for both early returns: no database, and no named objects dictionary.
  status = QVDB::eNoDatabase;
  if (database == nullptr)
    return nullptr;
  QVDbDictionary* root = namedObjects(database, QVDB::kForWrite);
  if (root == nullptr)
    return nullptr;
  QVDbObjectId listId;
  if (root->getAt(kFieldListKey, listId) != QVDB::eOk || listId.isNull()) {
    auto* list = new QVDbFieldList;
    // A null id means the dictionary did not take the list, which is then still owned here and has
    // to be deleted.
    if (root->setAt(kFieldListKey, list).isNull()) {
      delete list;
      status = QVDB::eInvalidInput;
      return nullptr;
    }
  }
  // Looked up again because a list just made has not set listId; for a list that was there this
  // repeats the first answer.
  status = root->getAt(kFieldListKey, listId);
  if (status != QVDB::eOk)
    return nullptr;
  auto* list = dynamic_cast<QVDbFieldList*>(listId.openObject(QVDB::kForWrite));
  // An entry of another class under the key is left in place and reported, not replaced.
  if (list == nullptr) {
    status = QVDB::eInvalidInput;
    return nullptr;
  }
  if (!fieldId.isNull())
    list->addField(fieldId);
  return list;
}

}  // namespace

// Same work as the function below, for callers that want the status and not the list.
QVDB::ErrorStatus qvdbAddToFieldList(QVDbDatabase* database, QVDbObjectId fieldId) {
  QVDB::ErrorStatus status = QVDB::eOk;
  addToFieldList(database, fieldId, status);
  return status;
}

// The list comes back open for writing, or null on failure, with the reason dropped. A null field
// id just fetches or makes the list.
QVDbFieldList* QvDbAddToFieldList(QVDbDatabase* database, QVDbObjectId fieldId) {
  QVDB::ErrorStatus status = QVDB::eOk;
  return addToFieldList(database, fieldId, status);
}

QVDB::ErrorStatus qvdbRemoveFromFieldList(QVDbDatabase* database, QVDbObjectId fieldId) {
  if (database == nullptr)
    return QVDB::eNoDatabase;
  QVDbDictionary* root = namedObjects(database, QVDB::kForRead);
  QVDbObjectId listId;
  // With no list there is nothing to remove, which counts as success. An id missing from an
  // existing list is different: removeField answers eInvalidObjectId.
  if (root == nullptr || root->getAt(kFieldListKey, listId) != QVDB::eOk || listId.isNull())
    return QVDB::eOk;
  auto* list = dynamic_cast<QVDbFieldList*>(listId.openObject(QVDB::kForWrite));
  if (list == nullptr) {
    // A list of a class this engine does not know keeps its ids.
    Log::Get("core")->warn(QVDB::DbMessages::kFieldListLeftLog,
                           static_cast<unsigned long long>(static_cast<std::uint64_t>(fieldId.handle())));
    return QVDB::eOk;
  }
  return list->removeField(fieldId);
}
