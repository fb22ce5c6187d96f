/*
 * Registers four run-time classes for object contexts and implements the manager, which maps names
 * to context collections. For each class, rxInit enters it in the class registry, desc() finds it
 * again by the same name constant, and rxUninit drops it. Three of the classes are abstract to the
 * registry, while the manager can be created through it. The manager owns the collections
 * registered in it and answers lookups by name with plain pointers.
 */
#include <QV/Db/DbObjectContextManager.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"

namespace {

// The first three strings differ from the C++ class names. rxInit and desc() must keep sharing one
// constant per class, or desc() would ask for a name that was not registered.
constexpr wchar_t kCollectionName[] = L"AcDbObjectContextCollection";
constexpr wchar_t kIteratorName[] = L"AcDbObjectContextCollectionIterator";
constexpr wchar_t kInterfaceName[] = L"AcDbObjectContextInterface";
constexpr wchar_t kManagerName[] = L"QVDbObjectContextManager";

// Each class registered here has QVRxObject as its parent, so that class's description is needed
// before these rxInit calls run.
void registerByName(const wchar_t* name, QVPseudoConstructor constructor) {
  newQVRxClass(name, QVRxObject::desc(), constructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

}  // namespace

// --- collection

QVDbObjectContextCollection::~QVDbObjectContextCollection() = default;

QVRxObject* QVDbObjectContextCollection::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVRxObject>(this, protocol);
}

QVRxClass* QVDbObjectContextCollection::isA() const { return desc(); }

QVRxClass* QVDbObjectContextCollection::desc() { return dwgClassMapDesc(kCollectionName); }

// Registration takes a constructor even for an abstract class. There is no return statement, so
// abstractClassCreated must not come back.
QVRxObject* QVDbObjectContextCollection::pseudoConstructor() {
  QVDB::abstractClassCreated("QVDbObjectContextCollection");
}

void QVDbObjectContextCollection::rxInit() { registerByName(kCollectionName, &pseudoConstructor); }

// The argument is ignored; both overloads do the same registration.
void QVDbObjectContextCollection::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContextCollection::rxUninit() { deleteQVRxClass(desc()); }

// --- iterator

QVDbObjectContextCollectionIterator::~QVDbObjectContextCollectionIterator() = default;

QVRxObject* QVDbObjectContextCollectionIterator::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVRxObject>(this, protocol);
}

QVRxClass* QVDbObjectContextCollectionIterator::isA() const { return desc(); }

QVRxClass* QVDbObjectContextCollectionIterator::desc() { return dwgClassMapDesc(kIteratorName); }

QVRxObject* QVDbObjectContextCollectionIterator::pseudoConstructor() {
  QVDB::abstractClassCreated("QVDbObjectContextCollectionIterator");
}

void QVDbObjectContextCollectionIterator::rxInit() { registerByName(kIteratorName, &pseudoConstructor); }

void QVDbObjectContextCollectionIterator::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContextCollectionIterator::rxUninit() { deleteQVRxClass(desc()); }

// --- object interface

QVDbObjectContextInterface::~QVDbObjectContextInterface() = default;

QVRxObject* QVDbObjectContextInterface::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVRxObject>(this, protocol);
}

QVRxClass* QVDbObjectContextInterface::isA() const { return desc(); }

QVRxClass* QVDbObjectContextInterface::desc() { return dwgClassMapDesc(kInterfaceName); }

QVRxObject* QVDbObjectContextInterface::pseudoConstructor() {
  QVDB::abstractClassCreated("QVDbObjectContextInterface");
}

void QVDbObjectContextInterface::rxInit() { registerByName(kInterfaceName, &pseudoConstructor); }

void QVDbObjectContextInterface::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContextInterface::rxUninit() { deleteQVRxClass(desc()); }

// --- manager

QVDbObjectContextManager::QVDbObjectContextManager() : m_collections(std::make_unique<Collections>()) {}

// Takes ownership of the map passed in. A null pointer is replaced by an empty map, because the
// other methods dereference m_collections without a check.
QVDbObjectContextManager::QVDbObjectContextManager(Collections* collections)
    : m_collections(collections != nullptr ? collections : new Collections) {}

// The map holds raw pointers, so the collections still registered must be deleted here before the
// map itself goes.
QVDbObjectContextManager::~QVDbObjectContextManager() {
  for (auto& entry : *m_collections)
    delete entry.second;
}

QVRxObject* QVDbObjectContextManager::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVRxObject>(this, protocol);
}

QVRxClass* QVDbObjectContextManager::isA() const { return desc(); }

QVDB::ErrorStatus QVDbObjectContextManager::registerContextCollection(const QVDB::String& name,
                                                                      QVDbObjectContextCollection* collection) {
  // Null is refused so that a null result from contextCollection can only mean that the name is
  // not registered.
  if (collection == nullptr || name.isEmpty())
    return QVDB::eInvalidInput;
  m_collections->emplace(name, collection);
  return QVDB::eOk;
}

// Erasing drops only the map entry. The collection is not deleted, and the manager's destructor no
// longer reaches it, so its lifetime passes to the caller.
QVDB::ErrorStatus QVDbObjectContextManager::unregisterContextCollection(const QVDB::String& name) {
  return m_collections->erase(name) != 0 ? QVDB::eOk : QVDB::eKeyNotFound;
}

QVDbObjectContextCollection* QVDbObjectContextManager::contextCollection(const QVDB::String& name) const {
  const auto found = m_collections->find(name);
  return found != m_collections->end() ? found->second : nullptr;
}

QVRxClass* QVDbObjectContextManager::desc() { return dwgClassMapDesc(kManagerName); }

QVRxObject* QVDbObjectContextManager::pseudoConstructor() { return new QVDbObjectContextManager; }

void QVDbObjectContextManager::rxInit() { registerByName(kManagerName, &pseudoConstructor); }

void QVDbObjectContextManager::rxInit(void (*)()) { rxInit(); }

void QVDbObjectContextManager::rxUninit() { deleteQVRxClass(desc()); }
