// QVDbProxyEntityImpl: the data of a proxy entity: the entity's data and the
// kept data of the entity it stands for.
#pragma once

#include "EntityImpl.h"
#include "ProxyStuff.h"

class QVDbProxyEntityImpl : public QVDbEntityImpl, public QVProxyStuff {
 public:
  // Marks the implementation as a proxy's.
  QVDbProxyEntityImpl();
  ~QVDbProxyEntityImpl() override;

  // The kept data. The entity's common data is not taken apart yet: every
  // bit after the saved graphics stays in the kept data, and so does the
  // header of a proxy record, whose class then stays unknown.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVProxyStuff* getProxyStuff() const override;
  QVDbEntityImpl* getEntityImpl() const override;
};
