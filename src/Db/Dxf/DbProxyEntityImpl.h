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

  // The kept data. The entity's common data is not taken apart yet: every
  // bit after the saved graphics stays in the kept data, and so does the
  // header of a proxy record, whose class then stays unknown. Then the
  // graphics metafile type from the saved graphics.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  // The kept data as read: with the common data inside them, no proxy
  // header goes before them.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVProxyStuff* getProxyStuff() const override;
  // An entity of a custom class of the file is written as a record of that
  // class, for its kept data hold the entity's common data, which a proxy
  // record would have to put before its header.
  void adjustProxyForSave(QVDbFiler* filer) override;
  QVRxClass* saveAsClass(QVRxClass* cls) const override;

  // 0 no graphics, 1 bounding box only, 2 full graphics.
  virtual int graphicsMetafileType() const { return m_graphicsMetafileType; }
  QVDbEntityImpl* getEntityImpl() const override;

 private:
  int m_graphicsMetafileType = 0;
};
