/*
 * Forwards drawing, DWG output, body assignment and ACIS output of a 3D solid to the
 * implementation object that the constructor hands to the entity base. Class identity rests on one
 * numeric key: rxInit registers the descriptor under it, desc looks it up and rxUninit removes it,
 * so the three must keep using the same constant.
 */
#include <QV/Db/Db3dSolid.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Solids/Db3dSolidImpl.h"
#include "Solids/SolidClasses.h"

#include <stdexcept>

namespace {

constexpr unsigned short kDwgType = 38;
constexpr wchar_t kDxfName[] = L"3DSOLID";

// A const solid yields a mutable implementation, which lets const and non-const methods share this
// accessor.
QVDb3dSolidImpl* implOf(const QVDb3dSolid* solid) { return solidImplOf<QVDb3dSolidImpl>(solid); }

}  // namespace

void throwWrongSolidImpl() { throw std::logic_error(QVDB::DbMessages::kObjectNotInitialized); }

QVDb3dSolid::QVDb3dSolid() : QVDbEntity(new QVDb3dSolidImpl) {}

QVDb3dSolid::QVDb3dSolid(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDb3dSolid::~QVDb3dSolid() = default;

QVRxObject* QVDb3dSolid::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a descriptor there is nothing to compare or extend, so the query ends here and the
  // base class is not asked.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDb3dSolid*>(this);
  // An extension found on this class wins over whatever the base class would answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDb3dSolid::isA() const { return desc(); }

bool QVDb3dSolid::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDb3dSolid::dwgOutFields(QVDbDwgFiler* filer) const { return implOf(this)->dwgOutFields(filer); }

QVDB::ErrorStatus QVDb3dSolid::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

QVDB::ErrorStatus QVDb3dSolid::setASMBody(const void* body) {
  implOf(this)->setASMBody(body);
  return QVDB::eOk;
}

bool QVDb3dSolid::isNull() const { QV_NOT_IMPLEMENTED("isNull"); }

QVDB::ErrorStatus QVDb3dSolid::acisOut(IQVDbRWFileBuf* buffer, QVAcisTypeVer version) const {
  return implOf(this)->acisOut(buffer, version);
}

QVRxClass* QVDb3dSolid::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDb3dSolid::pseudoConstructor() { return new QVDb3dSolid; }

void QVDb3dSolid::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDb3dSolid::pseudoConstructor, QVDB::String(L"AcDb") + L"3dSolid",
            kDxfName, kSolidClassVersion, QVDB::kMRelease0, 0, kSolidClassFlags);
}

void QVDb3dSolid::rxUninit() { uninitEntry(kDwgType); }
