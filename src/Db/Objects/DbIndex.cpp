/*
 * Gives the public face of the index object and the base for the more specific indexes. It
 * registers the runtime class, finds it again by name for type queries, and hands the base object
 * an implementation that holds the date of the last update. A derived index supplies its own
 * implementation through the second constructor.
 */
#include <QV/Db/DbIndex.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDate.h>

#include "Objects/DbIndexImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbIndex";
constexpr wchar_t kDxfName[] = L"INDEX";
constexpr wchar_t kAppName[] = L"AutoCAD 2000";

}  // namespace

QVDbIndex::QVDbIndex() : QVDbObject(new QVDbIndexImpl) {}

// For derived classes: the layer index passes its own implementation here. It should derive from
// QVDbIndexImpl, because getImpl() there casts without a check.
QVDbIndex::QVDbIndex(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbIndex::~QVDbIndex() = default;

QVRxObject* QVDbIndex::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered class there is nothing to compare or search, so the query ends before own
  // is dereferenced.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbIndex*>(this);
  // An extension attached to this class takes precedence over what the base classes offer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbIndex::isA() const { return desc(); }

QVDbFilteredBlockIterator* QVDbIndex::newIterator(const QVDbFilter*) const { QV_NOT_IMPLEMENTED("newIterator"); }

QVDB::ErrorStatus QVDbIndex::rebuildFull(QVDbIndexUpdateData*) { QV_NOT_IMPLEMENTED("rebuildFull"); }

QVDbObjectId QVDbIndex::objectBeingIndexedId() const { QV_NOT_IMPLEMENTED("objectBeingIndexedId"); }

QVDB::ErrorStatus QVDbIndex::rebuildModified(QVDbBlockChangeIterator*) { QV_NOT_IMPLEMENTED("rebuildModified"); }

void QVDbIndex::setLastUpdatedAt(const QVDbDate&) { QV_NOT_IMPLEMENTED("setLastUpdatedAt"); }

QVDbDate QVDbIndex::lastUpdatedAt() const { QV_NOT_IMPLEMENTED("lastUpdatedAt"); }

void QVDbIndex::setLastUpdatedAtU(const QVDbDate&) { QV_NOT_IMPLEMENTED("setLastUpdatedAtU"); }

QVDbDate QVDbIndex::lastUpdatedAtU() const { QV_NOT_IMPLEMENTED("lastUpdatedAtU"); }

bool QVDbIndex::isUptoDate() const { QV_NOT_IMPLEMENTED("isUptoDate"); }

QVRxClass* QVDbIndex::desc() { return dwgClassMapDesc(kClassName); }

// Used by the class system to create an index by class, for example when one is met in a file.
QVRxObject* QVDbIndex::pseudoConstructor() { return new QVDbIndex; }

void QVDbIndex::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbIndex::pseudoConstructor, QVDB::kDHL_1013, QVDB::kMRelease0, 0,
               kDxfName, kAppName, 0);
}

// Takes a callback only to fit the signature; it is not called.
void QVDbIndex::rxInit(void (*)()) { rxInit(); }

void QVDbIndex::rxUninit() { deleteQVRxClass(desc()); }
