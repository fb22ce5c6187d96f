#include "DbProxyEntityImpl.h"

#include <QV/Db/DbDwgFiler.h>

QVDbProxyEntityImpl::QVDbProxyEntityImpl() { setFlag(kProxy, true); }

QVDbProxyEntityImpl::~QVDbProxyEntityImpl() = default;

QVDB::ErrorStatus QVDbProxyEntityImpl::dwgInFields(QVDbDwgFiler* filer) {
  if (originalClass() != nullptr)
    return QVProxyStuff::dwgInFields(filer);
  QVDB::AcDbDwgVersion version;
  QVDB::MaintenanceReleaseVersion maintenance;
  const QVDB::ErrorStatus status = filer->dwgVersion(version, maintenance);
  if (status != QVDB::eOk)
    return status;
  setDataVersion(version);
  setMaintenanceVersion(maintenance);
  return dwgInKeptData(filer);
}

QVProxyStuff* QVDbProxyEntityImpl::getProxyStuff() const { return const_cast<QVDbProxyEntityImpl*>(this); }

QVDbEntityImpl* QVDbProxyEntityImpl::getEntityImpl() const { return const_cast<QVDbProxyEntityImpl*>(this); }
