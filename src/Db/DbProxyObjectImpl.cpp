/*
 * Reads a proxy object in two stages, common data and then kept data, where a failure in either
 * stage is returned as it is.
 */
#include "DbProxyObjectImpl.h"

QVDbProxyObjectImpl::QVDbProxyObjectImpl() { setFlag(kProxy, true); }

QVDbProxyObjectImpl::~QVDbProxyObjectImpl() = default;

QVDB::ErrorStatus QVDbProxyObjectImpl::dwgInFields(QVDbDwgFiler* filer) {
  QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  status = QVProxyStuff::dwgInFields(filer);
  return status != QVDB::eOk ? status : QVDB::eNotAllowedForThisProxy;
}

QVProxyStuff* QVDbProxyObjectImpl::getProxyStuff() const { return const_cast<QVDbProxyObjectImpl*>(this); }
