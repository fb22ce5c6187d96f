// QVDbDatabaseImpl: the state of a database. It is also the implementation
// object of the database as a database object and carries its id.
#pragma once

#include <QV/Base/CodePageId.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/String.h>

#include "DbObjectImpl.h"

#include <map>
#include <set>

class QVDbDatabase;
class QVDbFilerController;
class QVDbHostApplicationServices;
class QVDbObject;
class QVDbStubFactory;
class QVHandleTree;
class QVProxyClass;

class QVDbDatabaseImpl : public QVDbObjectImpl {
 public:
  // The version numbers of a database that holds no file yet.
  static constexpr QVDB::AcDbDwgVersion kUnknownVersion = static_cast<QVDB::AcDbDwgVersion>(32766);
  static constexpr QVDB::MaintenanceReleaseVersion kUnknownMaintenance =
      static_cast<QVDB::MaintenanceReleaseVersion>(126);

  QVDbDatabaseImpl();
  // Deletes the owned objects, then the class records and the stub factory.
  ~QVDbDatabaseImpl() override;

  static QVDbDatabaseImpl* getImpl(const QVDbDatabase* database);

  // Gives the object a stub in the handle tree (the next available handle
  // for a null one), its id, database and owner, and takes ownership.
  // eAmbiguousInput for a null object or one already in this database,
  // eInvalidInput for an object of another database; a handle already in the
  // tree throws logic_error "Handle already exists.".
  QVDB::ErrorStatus addAcDbObject(QVDbObjectId& id, QVDbObject* object, QVDbObjectId owner, QVDbHandle handle,
                                  QVDbDatabase* database);
  // The stub of a non-null handle, made empty when it is missing and
  // `create` is set; a null handle with `create` is eInvalidInput.
  QVDB::ErrorStatus getAcDbObjectId(QVDbDatabase* database, QVDbObjectId& id, bool create, const QVDbHandle& handle,
                                    unsigned xrefId);
  // The larger of HANDSEED and the handle tree's next handle.
  QVDbHandle getNextAvailableHandle() const;
  const QVDbHandle& handseed() const { return m_HANDSEED; }
  void setHANDSEED(const QVDbHandle& handle) { m_HANDSEED = handle; }
  QVHandleTree* handleTree() const { return m_pHandleTree; }
  // Clears the marks 0x20 and 0x40 on every stub of the handle tree.
  void clearOwnershipCheckFlags();

  // Adds the object to those the database deletes with itself, once.
  void takeOwnership(QVDbObject* object);
  bool ownsObject(const QVDbObject* object) const { return m_ownedObjects.count(const_cast<QVDbObject*>(object)) != 0; }

  QVDbStubFactory* stubFactory() const { return m_pStubFactory; }
  void setStubFactory(QVDbStubFactory* factory) { m_pStubFactory = factory; }

  // The class list, by signed 16-bit number.
  QVProxyClass* addClass(QVProxyClass* cls, int number);
  QVProxyClass* classAt(int number) const;
  // The first listed class of that name, in number order.
  QVProxyClass* classAt(const QVDB::String& name) const;
  unsigned short classId(const QVDB::String& name) const;
  const std::map<short, QVProxyClass*>& classes() const { return m_classes; }

  QVDbHostApplicationServices* appServices(QVDbDatabase* database);
  // The services kept, without obtaining any.
  QVDbHostApplicationServices* cachedAppServices() const { return m_pAppServices; }

  const QVDB::String& fileName() const { return m_fileName; }
  // Set by the file readers before a read and the writers after a save.
  void setFileName(const QVDB::String& name) { m_fileName = name; }

  QVDbFilerController* filerController() const { return m_pFilerController; }
  void setFilerController(QVDbFilerController* controller) { m_pFilerController = controller; }
  // Objects are converted one by one while a filer controller is attached.
  bool isPerObjectConverting() const { return m_pFilerController != nullptr; }
  bool isDatabaseLoading() const { return m_bDatabaseLoading; }
  void setDatabaseLoading() { m_bDatabaseLoading = true; }

  QVDB::AcDbDwgVersion lastSavedAsVersion() const { return m_lastSavedAsVersion; }
  QVDB::MaintenanceReleaseVersion lastSavedAsMaintenanceVersion() const { return m_lastSavedAsMaintenance; }
  QVDB::AcDbDwgVersion originalFileVersion() const { return m_originalFileVersion; }
  QVDB::MaintenanceReleaseVersion originalFileMaintenanceVersion() const { return m_originalFileMaintenance; }
  // The version of the content in memory, and the maintenance release kept
  // beside it.
  QVDB::AcDbDwgVersion fileVersion() const { return m_fileVersion; }
  QVDB::MaintenanceReleaseVersion fileMaintenanceVersion() const { return m_originalFileMaintenance; }

  // DWGCODEPAGE.
  QVDB::code_page_id dwgCodePage() const { return m_DWGCODEPAGE; }
  void setDwgCodePage(QVDB::code_page_id page) { m_DWGCODEPAGE = page; }

 private:
  friend class QVDbHostApplicationServices;
  // The services object that this database keeps is being destroyed.
  void appServicesGone(const QVDbHostApplicationServices* services);

  std::set<QVDbObject*> m_ownedObjects;
  QVDbStubFactory* m_pStubFactory = nullptr;
  QVHandleTree* m_pHandleTree;
  QVDbHandle m_HANDSEED;
  std::map<short, QVProxyClass*> m_classes;
  bool m_bDatabaseLoading = false;
  QVDB::AcDbDwgVersion m_lastSavedAsVersion = kUnknownVersion;
  QVDB::MaintenanceReleaseVersion m_lastSavedAsMaintenance = kUnknownMaintenance;
  QVDB::AcDbDwgVersion m_originalFileVersion = kUnknownVersion;
  QVDB::AcDbDwgVersion m_fileVersion = kUnknownVersion;
  QVDB::MaintenanceReleaseVersion m_originalFileMaintenance = kUnknownMaintenance;
  QVDB::code_page_id m_DWGCODEPAGE = QVDB::CODE_PAGE_ANSI_1252;
  QVDB::String m_fileName;
  QVDbHostApplicationServices* m_pAppServices = nullptr;
  QVDbFilerController* m_pFilerController = nullptr;
};
