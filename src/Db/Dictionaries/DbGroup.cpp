/*
 * Public side of an entity group: membership calls pass straight to QVDbGroupImpl, which keeps the
 * ids. The class is registered and looked up under a DWG type number instead of its name, so
 * initEntry(), desc() and uninitEntry() must all use the same constant.
 */
#include <QV/Db/DbGroup.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbGroupImpl.h"

namespace {

constexpr unsigned short kDwgType = 72;
constexpr wchar_t kClassName[] = L"AcDbGroup";
constexpr wchar_t kDxfName[] = L"GROUP";
constexpr int kClassVersion = 19;
constexpr unsigned kCustomFlags = 387;

}  // namespace

QVDbGroup::QVDbGroup() : QVDbObject(new QVDbGroupImpl) {}

QVDbGroup::QVDbGroup(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbGroup::~QVDbGroup() = default;

QVRxObject* QVDbGroup::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbGroup*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbGroup::isA() const { return desc(); }

// Gives eAlreadyInGroup, and changes nothing, for an id the group already holds.
QVDB::ErrorStatus QVDbGroup::append(QVDbObjectId id) { return QVDbGroupImpl::getImpl(this)->append(id); }

// Replaces the contents of ids and returns how many live members were put there.
unsigned QVDbGroup::allEntityIds(QVDbObjectIdArray& ids) const {
  return QVDbGroupImpl::getImpl(this)->allEntityIds(ids);
}

QVRxClass* QVDbGroup::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbGroup::pseudoConstructor() { return new QVDbGroup; }

void QVDbGroup::rxInit() {
  initEntry(kDwgType, QVDbObject::desc(), &QVDbGroup::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(kClassVersion), QVDB::kMRelease0, 0, kCustomFlags);
}

void QVDbGroup::rxUninit() { uninitEntry(kDwgType); }
