#include <QV/Db/DbMaterial.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDictionary.h>

#include "Rendering/DbMaterialImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbMaterial";
constexpr wchar_t kDxfName[] = L"MATERIAL";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kMaintenanceVersion = 14;
// Erase allowed, cloning allowed, no proxy warning.
constexpr int kProxyFlags = 1153;

}  // namespace

QVDbMaterial::QVDbMaterial() : QVDbObject(new QVDbMaterialImpl) {}

QVDbMaterial::QVDbMaterial(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbMaterial::~QVDbMaterial() = default;

QVRxObject* QVDbMaterial::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbMaterial*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbMaterial::isA() const { return desc(); }

QVDB::ErrorStatus QVDbMaterial::setName(const QVDB::String& name) {
  QVDbMaterialImpl::getImpl(this)->m_name = name;
  auto* owner = dynamic_cast<QVDbDictionary*>(ownerId().openObject(QVDB::kForWrite));
  if (owner == nullptr)
    return QVDB::eOk;
  const QVDB::String key = owner->nameAt(objectId());
  return owner->setName(key, name) ? QVDB::eOk : QVDB::eInvalidKey;
}

QVDB::ErrorStatus QVDbMaterial::setName(const wchar_t* name) { return setName(QVDB::String(name ? name : L"")); }

const wchar_t* QVDbMaterial::name() const { QV_NOT_IMPLEMENTED("name"); }

QVRxClass* QVDbMaterial::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbMaterial::pseudoConstructor() { return new QVDbMaterial; }

void QVDbMaterial::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbMaterial::pseudoConstructor, QVDB::kDHL_1015,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbMaterial::rxInit(void (*)()) { rxInit(); }

void QVDbMaterial::rxUninit() { deleteQVRxClass(desc()); }
