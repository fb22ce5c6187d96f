#include "DatabaseImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbStubFactory.h>
#include <QV/Db/ProxyClass.h>

QVDbDatabaseImpl::QVDbDatabaseImpl() = default;

QVDbDatabaseImpl::~QVDbDatabaseImpl() {
  // A pass still under way keeps no pointer to a database that is gone.
  if (m_pFilerController != nullptr)
    m_pFilerController->SetDatabase(nullptr);
  for (QVDbObject* object : m_ownedObjects)
    delete object;
  m_ownedObjects.clear();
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
