/*
 * Ties a database object to its QVDbDatabaseImpl and forwards the public calls to it. The state
 * lives in the implementation, which each forwarding method fetches anew through getImpl(this).
 * The constructor gives the implementation its stub factory, its own object id and its way back to
 * this object; the destructor undoes the links that would otherwise outlast the database.
 */
#include <QV/Db/DbDatabase.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbStubFactory.h>

#include "DatabaseImpl.h"

QVDbDatabase::QVDbDatabase(bool, bool) : QVDbObject(new QVDbDatabaseImpl) {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(this);
  // The factory has to be in place first, because the next statement asks it for the stub that
  // becomes the database's own object id.
  impl->setStubFactory(g_StubFactoryFn());
  *impl->objectIdPtr() = impl->stubFactory()->createStub(this, QVDbHandle());
  impl->setDatabase(this);
  impl->summaryInfo().setDatabase(this);
}

// The body runs before the base class destructor, so the implementation can still be asked for its
// controller, factory and services. In the loop at the end, the two services may be null or one
// and the same object; the tests allow for both, and services working on another database are left
// alone.
QVDbDatabase::~QVDbDatabase() {
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(this);
  // A pass still under way keeps no pointer to a database that is gone.
  if (QVDbFilerController* controller = impl->filerController())
    controller->SetDatabase(nullptr);
  // The id is cleared right after its stub is freed, so that the implementation does not go on
  // holding an id that points to released memory.
  impl->stubFactory()->freeStub(static_cast<QVDbStub*>(impl->objectId()));
  *impl->objectIdPtr() = QVDbObjectId();
  // Services outlive databases; none keeps this one as its working database.
  for (QVDbHostApplicationServices* services : {qvdbHostApplicationServices(), impl->cachedAppServices()})
    if (services != nullptr && services->workingDatabase() == this)
      services->setWorkingDatabase(nullptr);
}

void QVDbDatabase::WriteXmlDump(IQVXmlDBFiler&) {}

QVDB::ErrorStatus QVDbDatabase::audit(QVDbAuditInfo* info) { return QVDbDatabaseImpl::getImpl(this)->audit(info); }

void QVDbDatabase::SetXmlDump(QVDwgXmlDump* dump) { QVDbDatabaseImpl::getImpl(this)->SetXmlDump(dump); }

QVDwgXmlDump* QVDbDatabase::GetXmlDump() const { return QVDbDatabaseImpl::getImpl(this)->GetXmlDump(); }

QVDbHostApplicationServices* QVDbDatabase::appServices() const {
  // The implementation takes a non-const database, hence the cast; the const on this method is
  // therefore no promise that the call leaves the database unchanged.
  return QVDbDatabaseImpl::getImpl(this)->appServices(const_cast<QVDbDatabase*>(this));
}

QVDB::ErrorStatus QVDbDatabase::addAcDbObject(QVDbObjectId& id, QVDbObject* object, QVDbObjectId owner,
                                              QVDbHandle handle) {
  return QVDbDatabaseImpl::getImpl(this)->addAcDbObject(id, object, owner, handle, this);
}

void QVDbDatabase::addAcDbObject(QVDbObject*) { QV_NOT_IMPLEMENTED("addAcDbObject"); }

QVDB::ErrorStatus QVDbDatabase::getAcDbObjectId(QVDbObjectId& id, bool create, const QVDbHandle& handle,
                                                unsigned xrefId) {
  return QVDbDatabaseImpl::getImpl(this)->getAcDbObjectId(this, id, create, handle, xrefId);
}

QVDB::ErrorStatus QVDbDatabase::getFilename(const wchar_t*& name) const {
  const QVDB::String& fileName = QVDbDatabaseImpl::getImpl(this)->fileName();
  // The pointer is set before the name is tested, so a caller gets one along with
  // eInvalidOpenState too and must go by the status, not by a null check. The characters are
  // borrowed, not the caller's to free.
  name = fileName.c_str();
  return fileName.isEmpty() ? QVDB::eInvalidOpenState : QVDB::eOk;
}

QVDB::ErrorStatus QVDbDatabase::registerApp(const wchar_t* name) {
  return QVDbDatabaseImpl::getImpl(this)->registerApp(name);
}

QVDbObjectId QVDbDatabase::getNamedObjectsDictionaryId() const {
  return QVDbDatabaseImpl::getImpl(this)->getNamedObjectsDictionaryId();
}

QVDbObjectId QVDbDatabase::namedObjectsDictionaryId() const { return getNamedObjectsDictionaryId(); }

QVDbObjectId QVDbDatabase::regAppTableId() const { return QVDbDatabaseImpl::getImpl(this)->getRegAppTableId(); }

QVProxyClass* QVDbDatabase::addClass(QVProxyClass* cls, int number) {
  return QVDbDatabaseImpl::getImpl(this)->addClass(cls, number);
}

// The destructor calls SetDatabase on the controller the implementation still reports, so a
// controller that is destroyed before the database must first be taken out here with null.
void QVDbDatabase::setFilerController(QVDbFilerController* controller) {
  QVDbDatabaseImpl::getImpl(this)->setFilerController(controller);
}

QVDbFilerController* QVDbDatabase::filerController() const {
  return QVDbDatabaseImpl::getImpl(this)->filerController();
}

// This and the settings below are read from the implementation on each call; no copy is kept here
// that could go stale.
short QVDbDatabase::lunits() const { return QVDbDatabaseImpl::getImpl(this)->lunits(); }

short QVDbDatabase::luprec() const { return QVDbDatabaseImpl::getImpl(this)->luprec(); }

short QVDbDatabase::aunits() const { return QVDbDatabaseImpl::getImpl(this)->aunits(); }

short QVDbDatabase::auprec() const { return QVDbDatabaseImpl::getImpl(this)->auprec(); }

double QVDbDatabase::angbase() const { return QVDbDatabaseImpl::getImpl(this)->angbase(); }

bool QVDbDatabase::angdir() const { return QVDbDatabaseImpl::getImpl(this)->angdir(); }

QVDB::code_page_id QVDbDatabase::getDWGCODEPAGE() const { return QVDbDatabaseImpl::getImpl(this)->dwgCodePage(); }

QVDbObjectId QVDbDatabase::getScaleListDictionaryId(bool create) {
  if (create)
    QV_NOT_IMPLEMENTED("getScaleListDictionaryId");
  return QVDbDatabaseImpl::getImpl(this)->getScaleListDictionaryId();
}
