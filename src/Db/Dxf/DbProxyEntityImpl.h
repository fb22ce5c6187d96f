// QVDbProxyEntityImpl: the data of a proxy entity: the entity's data and the
// kept data of the entity it stands for.
#pragma once

#include "Entity/EntityImpl.h"
#include "Dxf/ProxyStuff.h"

class QVDbProxyEntityImpl : public QVDbEntityImpl, public QVProxyStuff {
 public:
  // Marks the implementation as a proxy's.
  QVDbProxyEntityImpl();
  ~QVDbProxyEntityImpl() override;

  // The entity's common data, the proxy data (with the proxy header of a
  // proxy record), then the graphics metafile type from the saved graphics.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // The common data, then the proxy data: a proxy record unless the data
  // go out in the layout of their own class.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVProxyStuff* getProxyStuff() const override;
  // Whether the next DWG write uses the layout of the original class (data
  // of the version written): the record is then one of that class.
  void adjustProxyForSave(QVDbFiler* filer) override;
  QVRxClass* saveAsClass(QVRxClass* cls) const override;

  // 0 no graphics, 1 bounding box only, 2 full graphics.
  virtual int graphicsMetafileType() const { return m_graphicsMetafileType; }
  QVDbEntityImpl* getEntityImpl() const override;

 private:
  int m_graphicsMetafileType = 0;
};
