#include "Rendering/DbMaterialImpl.h"

#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbObject.h>

namespace {

constexpr const wchar_t* kChannelNames[] = {L"DIFFUSE", L"SPECULAR", L"REFLECTION", L"OPACITY", L"BUMP", L"REFRACTION"};

}  // namespace

QVDbMaterialImpl::QVDbMaterialImpl() {
  // The refraction channel alone looks at the scene.
  m_refractionMap.setSource(QVGiMaterialMap::kScene);
  m_refractionWorkingMap.setSource(QVGiMaterialMap::kScene);
}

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

QVDB::String QVDbMaterialImpl::XRecTypeToStr(int channel) {
  if (channel < 0 || channel > kRefraction)
    return QVDB::String();
  return QVDB::String(kChannelNames[channel]);
}
