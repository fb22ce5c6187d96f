#include "DatabaseImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbStubFactory.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/ProxyClass.h>

#include "StubEx.h"

#include <memory>
#include <stdexcept>

namespace {

constexpr wchar_t kObjectClassName[] = L"AcDbObject";
constexpr wchar_t kEntityClassName[] = L"AcDbEntity";
constexpr short kFirstClassNumber = 500;

// Lists the class of an object that is not built in, so that the files
// written from the database name it.
void trackClass(QVDbDatabaseImpl* database, QVDbObject* object) {
  QVRxClass* cls = object->isA();
  if (cls == nullptr || cls->name() == kObjectClassName || cls->name() == kEntityClassName)
    throw std::logic_error(QVDB::DbMessages::kNoClassId);
  if (QVRxClass* registered = dwgClassMapDesc(cls->name()); registered != nullptr && getDwgType(registered) != 0)
    return;
  if (database->classAt(cls->name()) != nullptr)
    return;
  std::unique_ptr<QVProxyClass> copy;
  auto* record = dynamic_cast<QVProxyClass*>(cls);
  if (record == nullptr) {
    copy = std::make_unique<QVProxyClass>();
    if (copy->copyFrom(cls) != QVDB::eOk)
      return;
    record = copy.get();
  }
  const short number = database->classes().empty() ? kFirstClassNumber
                                                   : static_cast<short>(database->classes().rbegin()->first + 1);
  if (database->addClass(record, number) == nullptr)
    copy.release();
}

}  // namespace

QVDbDatabaseImpl::QVDbDatabaseImpl() : m_pHandleTree(new QVHandleTree) {}

QVDbDatabaseImpl::~QVDbDatabaseImpl() {
  for (QVDbObject* object : m_ownedObjects)
    delete object;
  m_ownedObjects.clear();
  delete m_pHandleTree;
  for (auto& entry : m_classes)
    delete entry.second;
  m_classes.clear();
  delete m_pStubFactory;
  if (m_pAppServices != nullptr)
    m_pAppServices->m_cachingDatabases.erase(this);
}

QVDbDatabaseImpl* QVDbDatabaseImpl::getImpl(const QVDbDatabase* database) {
  return static_cast<QVDbDatabaseImpl*>(QVDbObjectImpl::getImpl(database));
}

QVDB::ErrorStatus QVDbDatabaseImpl::addAcDbObject(QVDbObjectId& id, QVDbObject* object, QVDbObjectId owner,
                                                  QVDbHandle handle, QVDbDatabase* database) {
  if (object == nullptr)
    return QVDB::eAmbiguousInput;
  QVDbDatabase* current = object->database();
  if (current != nullptr && getImpl(current) != this)
    return QVDB::eInvalidInput;
  if (object->isDBRO() && current != nullptr)
    return QVDB::eAmbiguousInput;
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  impl->setDatabase(database);
  if (handle.isNull())
    handle = getNextAvailableHandle();
  QVDbStub* stub = m_pHandleTree->addObject(database, handle);
  stub->setObject(object);
  takeOwnership(object);
  *impl->objectIdPtr() = stub;
  impl->setOwnerId(owner);
  object->setOwnerId(owner);
  id = stub;
  trackClass(this, object);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabaseImpl::getAcDbObjectId(QVDbDatabase* database, QVDbObjectId& id, bool create,
                                                    const QVDbHandle& handle, unsigned) {
  if (handle.isNull())
    return create ? QVDB::eInvalidInput : QVDB::eOk;
  QVDbStub* stub = m_pHandleTree->getObjectId(handle);
  if (stub == nullptr && create)
    stub = m_pHandleTree->addObject(database, handle);
  id = stub;
  return QVDB::eOk;
}

QVDbHandle QVDbDatabaseImpl::getNextAvailableHandle() const {
  const QVDbHandle& next = m_pHandleTree->nextHandle();
  return static_cast<std::uint64_t>(m_HANDSEED) > static_cast<std::uint64_t>(next) ? m_HANDSEED : next;
}

void QVDbDatabaseImpl::clearOwnershipCheckFlags() {
  for (QVHandleTreeIterator it(m_pHandleTree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      stub->SetFlags(0, QVDbStubImpl::kVisited | QVDbStubImpl::kHardPointerMark);
}

void QVDbDatabaseImpl::takeOwnership(QVDbObject* object) {
  if (object != nullptr && object != publicObject())
    m_ownedObjects.insert(object);
}

QVProxyClass* QVDbDatabaseImpl::addClass(QVProxyClass* cls, int number) {
  const short key = static_cast<short>(number == -1 ? static_cast<int>(m_classes.size()) : number);
  auto found = m_classes.find(key);
  if (found != m_classes.end())
    return found->second;
  m_classes.emplace(key, cls);
  return nullptr;
}

QVProxyClass* QVDbDatabaseImpl::classAt(int number) const {
  auto found = m_classes.find(static_cast<short>(number));
  return found == m_classes.end() ? nullptr : found->second;
}

QVProxyClass* QVDbDatabaseImpl::classAt(const QVDB::String& name) const { return classAt(classId(name)); }

unsigned short QVDbDatabaseImpl::classId(const QVDB::String& name) const {
  for (const auto& entry : m_classes)
    if (entry.second != nullptr && entry.second->name() == name)
      return static_cast<unsigned short>(entry.first);
  return 0;
}

QVDbHostApplicationServices* QVDbDatabaseImpl::appServices(QVDbDatabase* database) {
  if (m_pAppServices != nullptr)
    return m_pAppServices;
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  if (services == nullptr) {
    qvdbInitializeDefaultHostAppServices();
    services = qvdbHostApplicationServices();
    if (services != nullptr)
      services->setWorkingDatabase(database);
  }
  m_pAppServices = services;
  if (services != nullptr)
    services->m_cachingDatabases.insert(this);
  return services;
}

void QVDbDatabaseImpl::appServicesGone(const QVDbHostApplicationServices* services) {
  if (m_pAppServices == services)
    m_pAppServices = nullptr;
}
