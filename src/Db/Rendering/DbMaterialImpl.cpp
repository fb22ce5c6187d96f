#include "Rendering/DbMaterialImpl.h"

#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbObject.h>

QVDbMaterialImpl::~QVDbMaterialImpl() = default;

QVDbMaterialImpl* QVDbMaterialImpl::getImpl(const QVDbObject* material) {
  return static_cast<QVDbMaterialImpl*>(QVDbObjectImpl::getImpl(material));
}

QVDB::String QVDbMaterialImpl::name() const {
  auto* owner = dynamic_cast<QVDbDictionary*>(ownerId().openObject(QVDB::kForRead));
  if (owner == nullptr)
    return m_name;
  return owner->nameAt(objectId());
}
