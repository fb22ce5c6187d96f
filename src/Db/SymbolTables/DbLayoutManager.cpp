/*
 * Hands layout requests to the QVDbDatabase passed with the call, so the results come from the
 * database and not from the manager. A layout name is first turned into an id, and the id is what
 * selects the current layout. A null database is answered without being used: with
 * eNullObjectPointer where a status is returned, a null id where an id is, and kNoCount for the
 * count. The class is found by its registered name, so rxInit has to run before desc(), isA() and
 * queryX() can give a result.
 */
#include <QV/Db/DbLayoutManager.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbTypedOpen.h>

namespace {

constexpr wchar_t kClassName[] = L"QVDbLayoutManager";
// The largest unsigned value, 4294967295 where unsigned has 32 bits. A caller has to test for it
// before using the count as a loop bound.
constexpr unsigned kNoCount = static_cast<unsigned>(-1);

}  // namespace

QVRxObject* QVDbLayoutManager::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // With no class registered the answer is null for any protocol, and the base class is not asked.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLayoutManager*>(this);
  // An extension attached to this class is taken before the base class is asked, so it wins over
  // one attached to a base.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbLayoutManager::isA() const { return desc(); }

QVDB::ErrorStatus QVDbLayoutManager::setCurrentLayout(const wchar_t* name, QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eNullObjectPointer;
  // The id found goes on untested; the database's setCurrentLayout decides what an unknown name
  // leads to.
  return setCurrentLayoutId(findLayoutNamed(name, db), db);
}

QVDB::ErrorStatus QVDbLayoutManager::setCurrentLayoutId(QVDbObjectId id, QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eNullObjectPointer;
  return db->setCurrentLayout(id);
}

// With a null database `name` keeps what the caller had in it.
QVDB::ErrorStatus QVDbLayoutManager::getActiveLayoutName(QVDB::String& name, bool allowModel,
                                                         const QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eNullObjectPointer;
  name = db->findActiveLayout(allowModel);
  return QVDB::eOk;
}

QVDbObjectId QVDbLayoutManager::getActiveLayoutBTRId(const QVDbDatabase* db) {
  return db != nullptr ? db->getActiveLayoutBTRId() : QVDbObjectId();
}

QVDbObjectId QVDbLayoutManager::findLayoutNamed(const wchar_t* name, const QVDbDatabase* db) {
  if (db == nullptr)
    return QVDbObjectId();
  // A null name is looked up as the empty string.
  return db->findLayoutNamed(name != nullptr ? QVDB::String(name) : QVDB::String());
}

QVDB::ErrorStatus QVDbLayoutManager::copyLayout(const wchar_t*, const wchar_t*, QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eNullObjectPointer;
  QV_NOT_IMPLEMENTED("copyLayout");
}

QVDB::ErrorStatus QVDbLayoutManager::deleteLayout(const wchar_t*, QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eNullObjectPointer;
  QV_NOT_IMPLEMENTED("deleteLayout");
}

QVDB::ErrorStatus QVDbLayoutManager::createLayout(const wchar_t* name, QVDbObjectId& layoutId, QVDbObjectId& blockId,
                                                  QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eNullObjectPointer;
  return db->createLayout(name, layoutId, &blockId);
}

QVDB::ErrorStatus QVDbLayoutManager::renameLayout(const wchar_t*, const wchar_t*, QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eNullObjectPointer;
  QV_NOT_IMPLEMENTED("renameLayout");
}

QVDB::ErrorStatus QVDbLayoutManager::cloneLayout(QVDbObjectId, const wchar_t*, int, QVDbDatabase* db) {
  if (db == nullptr)
    return QVDB::eNullObjectPointer;
  QV_NOT_IMPLEMENTED("cloneLayout");
}

QVDbObjectId QVDbLayoutManager::getNonRectVPIdFromClipId(QVDbObjectId) {
  QV_NOT_IMPLEMENTED("getNonRectVPIdFromClipId");
}

bool QVDbLayoutManager::isVpnumClipped(int, const QVDbDatabase*) { QV_NOT_IMPLEMENTED("isVpnumClipped"); }

unsigned QVDbLayoutManager::countLayouts(QVDbDatabase* db) {
  if (db == nullptr)
    return kNoCount;
  auto* dictionary = db->getLayoutDictionaryId(true).openObject<QVDbDictionary>(QVDB::kForRead);
  // A dictionary that does not open counts as 0 layouts, which keeps it apart from the kNoCount of
  // a null database.
  return dictionary != nullptr ? dictionary->numEntries() : 0;
}

void QVDbLayoutManager::addReactor(QVRxObject*) { QV_NOT_IMPLEMENTED("addReactor"); }

void QVDbLayoutManager::removeReactor(QVRxObject*) { QV_NOT_IMPLEMENTED("removeReactor"); }

// Looks the class up by the same string that rxInit registers; the two have to stay in step.
QVRxClass* QVDbLayoutManager::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbLayoutManager::pseudoConstructor() { return new QVDbLayoutManager; }

void QVDbLayoutManager::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVDbLayoutManager::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

// The callback is ignored; the registration is the same as without it.
void QVDbLayoutManager::rxInit(void (*)()) { rxInit(); }

void QVDbLayoutManager::rxUninit() { deleteQVRxClass(desc()); }
