// QVDbGroupImpl: the description, the two flag values and the member ids of
// a group.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

class QVDbGroup;

class QVDbGroupImpl : public QVDbObjectImpl {
 public:
  QVDbGroupImpl() = default;
  ~QVDbGroupImpl() override;

  static QVDbGroupImpl* getImpl(const QVDbObject* group);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  QVDB::ErrorStatus append(const QVDbObjectId& id);
  bool has(const QVDbObjectId& id) const;
  unsigned allEntityIds(QVDbObjectIdArray& ids) const;

  QVDB::String m_description;
  // Stored and filed, not interpreted. A group made here is named and
  // selectable.
  short m_flags = 0;
  bool m_selectable = true;
  QVDbObjectIdArray m_entityIds;

 private:
  // The entity takes this group as a persistent reactor.
  void becomeReactorOf(const QVDbObjectId& id) const;
};
