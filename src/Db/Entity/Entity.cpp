#include <QV/Db/DbEntity.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Entity/EntityImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbEntity";

}  // namespace

QVDbEntity::QVDbEntity() : QVDbObject(new QVDbEntityImpl) {}

QVDbEntity::QVDbEntity(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbEntity::~QVDbEntity() = default;

QVRxObject* QVDbEntity::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbEntity*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbEntity::isA() const { return desc(); }

bool QVDbEntity::isEntity() const { return true; }

QVRxClass* QVDbEntity::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbEntity::pseudoConstructor() { throw std::runtime_error(QVDB::DbMessages::kEntityPseudoConstructor); }

void QVDbEntity::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbEntity::pseudoConstructor, 19, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbEntity::rxInit(void (*)()) { rxInit(); }

void QVDbEntity::rxUninit() { deleteQVRxClass(desc()); }
