/*
 * Gives a UCS record its public face: the DWG and DXF calls go straight to the implementation
 * object that the constructor creates, and their status comes back unchanged. The class number
 * links the runtime class functions, as rxInit registers the entry that desc later finds and
 * rxUninit removes. Queries try the class itself first, then its registered extensions, then the
 * symbol table record base.
 */
#include <QV/Db/DbUCSTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "SymbolTables/DbUCSTableRecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 63;
constexpr wchar_t kClassName[] = L"AcDbUCSTableRecord";
constexpr wchar_t kDxfName[] = L"UCS";

// The implementation pointer comes back non-const even for a const record, so const callers have
// to keep constness themselves.
QVDbUCSTableRecordImpl* impl(const QVDbUCSTableRecord* record) { return QVDbUCSTableRecordImpl::getImpl(record); }

}  // namespace

QVDbUCSTableRecord::QVDbUCSTableRecord() : QVDbSymbolTableRecord(new QVDbUCSTableRecordImpl) {}

QVDbUCSTableRecord::~QVDbUCSTableRecord() = default;

QVRxObject* QVDbUCSTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // A null descriptor ends the query here, since the extension lookup goes through own.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbUCSTableRecord*>(this);
  // An extension registered on this class wins over one that the base class query would find.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTableRecord::queryX(protocol);
}

QVRxClass* QVDbUCSTableRecord::isA() const { return desc(); }

QVDB::ErrorStatus QVDbUCSTableRecord::dwgInFields(QVDbDwgFiler* filer) { return impl(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbUCSTableRecord::dwgOutFields(QVDbDwgFiler* filer) const {
  return impl(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbUCSTableRecord::dxfInFields(QVDbDxfFiler* filer) { return impl(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbUCSTableRecord::dxfOutFields(QVDbDxfFiler* filer) const {
  return impl(this)->dxfOutFields(filer);
}

QVGePoint3d QVDbUCSTableRecord::origin() const { QV_NOT_IMPLEMENTED("origin"); }

void QVDbUCSTableRecord::setOrigin(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setOrigin"); }

QVGeVector3d QVDbUCSTableRecord::xAxis() const { QV_NOT_IMPLEMENTED("xAxis"); }

void QVDbUCSTableRecord::setXAxis(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setXAxis"); }

QVGeVector3d QVDbUCSTableRecord::yAxis() const { QV_NOT_IMPLEMENTED("yAxis"); }

void QVDbUCSTableRecord::setYAxis(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setYAxis"); }

QVGePoint3d QVDbUCSTableRecord::ucsBaseOrigin(QVDB::OrthographicView) const { QV_NOT_IMPLEMENTED("ucsBaseOrigin"); }

QVDB::ErrorStatus QVDbUCSTableRecord::setUcsBaseOrigin(const QVGePoint3d&, QVDB::OrthographicView) {
  QV_NOT_IMPLEMENTED("setUcsBaseOrigin");
}

QVRxClass* QVDbUCSTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbUCSTableRecord::pseudoConstructor() { return new QVDbUCSTableRecord; }

void QVDbUCSTableRecord::rxInit() {
  // The parent descriptor is looked up while the arguments are evaluated, so the base record class
  // has to be registered before this one.
  initEntry(kDwgType, QVDbSymbolTableRecord::desc(), &QVDbUCSTableRecord::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbUCSTableRecord::rxUninit() { uninitEntry(kDwgType); }
