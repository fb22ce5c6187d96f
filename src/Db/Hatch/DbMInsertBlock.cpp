/*
 * Puts the multiple insert's public class on top of its implementation object: the constructor
 * creates that object, and the getters and the drawing reach it through implOf. Run-time type
 * information hangs on one class map entry, which rxInit fills, desc looks up and rxUninit gives
 * back. isA and queryX take their answer from that entry, so the class has to be registered before
 * they are of use.
 */
#include <QV/Db/DbMInsertBlock.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Hatch/DbMInsertBlockImpl.h"

namespace {

// The key of the class map entry: rxInit, desc and rxUninit have to pass the same number, or they
// would work on different entries.
constexpr unsigned short kDwgType = 8;
constexpr wchar_t kDxfName[] = L"INSERT";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbMInsertBlockImpl* implOf(const QVDbMInsertBlock* insert) { return QVDbMInsertBlockImpl::getImpl(insert); }

}  // namespace

QVDbMInsertBlock::QVDbMInsertBlock() : QVDbBlockReference(new QVDbMInsertBlockImpl) {}

QVDbMInsertBlock::~QVDbMInsertBlock() = default;

// The class itself answers first, then an extension attached to its descriptor, then the block
// reference, so an extension goes before the base class. Without a descriptor the answer is null
// and the base is not asked.
QVRxObject* QVDbMInsertBlock::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbMInsertBlock*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbBlockReference::queryX(protocol);
}

QVRxClass* QVDbMInsertBlock::isA() const { return desc(); }

bool QVDbMInsertBlock::subWorldDraw(QVGiWorldDraw* draw) {
  if (implOf(this)->getBlock() == nullptr)
    return false;
  return implOf(this)->subWorldDraw(draw);
}

std::uint16_t QVDbMInsertBlock::rows() const { return implOf(this)->rows(); }
std::uint16_t QVDbMInsertBlock::columns() const { return implOf(this)->columns(); }
double QVDbMInsertBlock::rowSpacing() const { return implOf(this)->rowSpacing(); }
double QVDbMInsertBlock::columnSpacing() const { return implOf(this)->columnSpacing(); }

QVDB::ErrorStatus QVDbMInsertBlock::setRows(std::uint16_t) { QV_NOT_IMPLEMENTED("setRows"); }
QVDB::ErrorStatus QVDbMInsertBlock::setColumns(std::uint16_t) { QV_NOT_IMPLEMENTED("setColumns"); }
QVDB::ErrorStatus QVDbMInsertBlock::setRowSpacing(double) { QV_NOT_IMPLEMENTED("setRowSpacing"); }
QVDB::ErrorStatus QVDbMInsertBlock::setColumnSpacing(double) { QV_NOT_IMPLEMENTED("setColumnSpacing"); }

QVRxClass* QVDbMInsertBlock::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbMInsertBlock::pseudoConstructor() { return new QVDbMInsertBlock; }

void QVDbMInsertBlock::rxInit() {
  // The parent's descriptor is fetched during this call, so the block reference has to be
  // registered before.
  initEntry(kDwgType, QVDbBlockReference::desc(), &QVDbMInsertBlock::pseudoConstructor,
            QVDB::String(L"AcDb") + L"MInsertBlock", kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbMInsertBlock::rxUninit() { uninitEntry(kDwgType); }
