// QVDbEntityImpl: the data every entity shares. So far it keeps the links
// of an entity of an R13 to R2000 owner list and the graphics saved with its
// DWG record.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbObjectId.h>

#include "Objects/DbObjectImpl.h"

#include <memory>

class QVDbEntity;

// The previous and the next entity of an owner's entity list as old files
// chain them.
struct QVDbEntityStub {
  QVDbObjectId previous;
  QVDbObjectId next;
};

class QVDbEntityImpl : public QVDbObjectImpl {
 public:
  QVDbEntityImpl() = default;
  ~QVDbEntityImpl() override;

  // Null for an object whose implementation is no entity's.
  static QVDbEntityImpl* getImpl(const QVDbEntity* entity);

  // Keeps the links while either is set; two null ids drop them.
  void attachEntityStub(const QVDbObjectId& previous, const QVDbObjectId& next);
  // The links, which the entity keeps no more.
  std::shared_ptr<QVDbEntityStub> detachEntityStub();
  // Null when the entity has no links.
  const QVDbEntityStub* entityStub() const { return m_pEntityStub.get(); }

  // The graphics saved with the entity's DWG record, resized to `size`
  // bytes (new bytes zero).
  QVDB::BinaryData& getGraphicData(unsigned size);
  const QVDB::BinaryData& graphicData() const { return m_graphicData; }

 private:
  QVDB::BinaryData m_graphicData;
  std::shared_ptr<QVDbEntityStub> m_pEntityStub;
};
