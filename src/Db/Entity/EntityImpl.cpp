#include "Entity/EntityImpl.h"

#include <QV/Db/DbEntity.h>

#include <utility>

QVDbEntityImpl::~QVDbEntityImpl() = default;

QVDbEntityImpl* QVDbEntityImpl::getImpl(const QVDbEntity* entity) {
  return dynamic_cast<QVDbEntityImpl*>(QVDbObjectImpl::getImpl(entity));
}

void QVDbEntityImpl::attachEntityStub(const QVDbObjectId& previous, const QVDbObjectId& next) {
  if (previous.isNull() && next.isNull()) {
    m_pEntityStub.reset();
    return;
  }
  if (!m_pEntityStub)
    m_pEntityStub = std::make_shared<QVDbEntityStub>();
  m_pEntityStub->previous = previous;
  m_pEntityStub->next = next;
}

std::shared_ptr<QVDbEntityStub> QVDbEntityImpl::detachEntityStub() { return std::move(m_pEntityStub); }

QVDB::BinaryData& QVDbEntityImpl::getGraphicData(unsigned size) {
  m_graphicData.resize(size, 0);
  return m_graphicData;
}
