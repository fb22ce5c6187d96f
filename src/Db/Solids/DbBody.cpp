/*
 * Public face of the body entity, a thin shell over the implementation object created in its
 * constructor. Type queries go through a class descriptor registered under a numeric key: rxInit
 * puts it there, desc fetches it for isA and queryX, and rxUninit takes it out again.
 */
#include <QV/Db/DbBody.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Solids/DbBodyImpl.h"
#include "Solids/SolidClasses.h"

namespace {

constexpr unsigned short kDwgType = 39;
constexpr wchar_t kDxfName[] = L"BODY";

// Takes a const body and returns a mutable implementation, so that constness of the public object
// does not restrict the caller.
QVDbBodyImpl* implOf(const QVDbBody* body) { return solidImplOf<QVDbBodyImpl>(body); }

}  // namespace

QVDbBody::QVDbBody() : QVDbEntity(new QVDbBodyImpl) {}

QVDbBody::QVDbBody(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbBody::~QVDbBody() = default;

QVRxObject* QVDbBody::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // With no descriptor registered the answer is null at once, even for protocols the entity base
  // could serve.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbBody*>(this);
  // The search runs from the specific to the general: the body itself, then extensions on its
  // class, then the entity base.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbBody::isA() const { return desc(); }

void* QVDbBody::ASMBodyCopy(bool) const { QV_NOT_IMPLEMENTED("ASMBodyCopy"); }

QVDbEntity* QVDbBody::internalSubentPtr(const QVDbFullSubentPath&) const { QV_NOT_IMPLEMENTED("internalSubentPtr"); }

bool QVDbBody::isNull() const { QV_NOT_IMPLEMENTED("isNull"); }

unsigned QVDbBody::numChanges() const { QV_NOT_IMPLEMENTED("numChanges"); }

// The implementation call returns nothing that is looked at here, so eOk says only that it came
// back without throwing.
QVDB::ErrorStatus QVDbBody::setASMBody(const void* body) {
  implOf(this)->setASMBody(body);
  return QVDB::eOk;
}

bool QVDbBody::usesGraphicsCache() { QV_NOT_IMPLEMENTED("usesGraphicsCache"); }

QVDB::ErrorStatus QVDbBody::acisIn(const QVDB::String&, QVArray<QVDbEntity*>&) { QV_NOT_IMPLEMENTED("acisIn"); }

QVDB::ErrorStatus QVDbBody::acisOut(const QVDB::String&, const QVArray<QVDbEntity*>&) const {
  QV_NOT_IMPLEMENTED("acisOut");
}

QVDB::ErrorStatus QVDbBody::acisOut(IQVDbRWFileBuf*, QVAcisTypeVer) const { QV_NOT_IMPLEMENTED("acisOut"); }

QVRxClass* QVDbBody::desc() { return dwgClassMapDesc(kDwgType); }

// Registered by rxInit as the factory for this class; the caller receives a new object.
QVRxObject* QVDbBody::pseudoConstructor() { return new QVDbBody; }

void QVDbBody::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbBody::pseudoConstructor, QVDB::String(L"AcDb") + L"Body", kDxfName,
            kSolidClassVersion, QVDB::kMRelease0, 0, kSolidClassFlags);
}

void QVDbBody::rxUninit() { uninitEntry(kDwgType); }
