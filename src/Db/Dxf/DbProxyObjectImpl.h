// QVDbProxyObjectImpl: the data of a proxy object: the common object data and
// the kept data of the object it stands for.
#pragma once

#include "Objects/DbObjectImpl.h"
#include "Dxf/ProxyStuff.h"

class QVDbProxyObjectImpl : public QVDbObjectImpl, public QVProxyStuff {
 public:
  // Marks the implementation as a proxy's.
  QVDbProxyObjectImpl();
  ~QVDbProxyObjectImpl() override;

  // The common object data, then the kept data. A proxy record of a file
  // becomes an object of its class when that class is registered (its
  // status then); otherwise a successful read answers
  // eNotAllowedForThisProxy, for the proxy stays.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A proxy record, or the groups of an object of an unknown class; without
  // an original class the read answers eNoClassId.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVProxyStuff* getProxyStuff() const override;
  // The save-format rule of the kept data: data in the layout their class
  // has in the version written go out as a record of that class.
  void adjustProxyForSave(QVDbFiler* filer) override;
  QVRxClass* saveAsClass(QVRxClass* cls) const override;
  // Keeps nothing of the object that takes over.
  void subHandOverTo(QVDbObjectImpl* other) override;
  // The object of the implementation's id; null without one.
  QVDbObject* getObject() const override;
};
