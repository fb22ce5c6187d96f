// QVDbProxyObjectImpl: the data of a proxy object: the common object data and
// the kept data of the object it stands for.
#pragma once

#include "DbObjectImpl.h"
#include "ProxyStuff.h"

class QVDbProxyObjectImpl : public QVDbObjectImpl, public QVProxyStuff {
 public:
  // Marks the implementation as a proxy's.
  QVDbProxyObjectImpl();
  ~QVDbProxyObjectImpl() override;

  // The common object data, then the kept data; eNotAllowedForThisProxy
  // after a successful read.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVProxyStuff* getProxyStuff() const override;
};
