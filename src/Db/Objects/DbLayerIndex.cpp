/*
 * Gives the public face of the layer index. It extends the general index with its own runtime
 * class and implementation, which holds the entries, and passes iterator requests on to that
 * implementation. Type queries look in this class first and then climb to the general index.
 */
#include <QV/Db/DbLayerIndex.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Objects/DbLayerIndexImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbLayerIndex";
constexpr wchar_t kDxfName[] = L"LAYER_INDEX";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kProxyFlags = 0x8000;

}  // namespace

// Goes through the base's implementation constructor, so the object holds one implementation that
// covers both the date and the entries.
QVDbLayerIndex::QVDbLayerIndex() : QVDbIndex(new QVDbLayerIndexImpl) {}

QVDbLayerIndex::QVDbLayerIndex(QVDbObjectImpl* impl) : QVDbIndex(impl) {}

QVDbLayerIndex::~QVDbLayerIndex() = default;

QVRxObject* QVDbLayerIndex::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // An unregistered class ends the query here, before the base is asked.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLayerIndex*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbIndex::queryX(protocol);
}

QVRxClass* QVDbLayerIndex::isA() const { return desc(); }

QVDbFilteredBlockIterator* QVDbLayerIndex::newIterator(const QVDbFilter* filter) const {
  // A virtual call on the implementation, so a class derived from it can answer differently.
  return QVDbLayerIndexImpl::getImpl(this)->newIterator(filter);
}

QVDB::ErrorStatus QVDbLayerIndex::rebuildFull(QVDbIndexUpdateData*) { QV_NOT_IMPLEMENTED("rebuildFull"); }

QVDB::ErrorStatus QVDbLayerIndex::rebuildModified(QVDbBlockChangeIterator*) { QV_NOT_IMPLEMENTED("rebuildModified"); }

QVDB::ErrorStatus QVDbLayerIndex::compute(QVDbLayerTable*, QVDbBlockTableRecord*) { QV_NOT_IMPLEMENTED("compute"); }

QVRxClass* QVDbLayerIndex::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbLayerIndex::pseudoConstructor() { return new QVDbLayerIndex; }

void QVDbLayerIndex::rxInit() {
  // The parent class is looked up by name at this moment, so QVDbIndex::rxInit() has to run before
  // this.
  newQVRxClass(kClassName, QVDbIndex::desc(), &QVDbLayerIndex::pseudoConstructor, QVDB::kDHL_1013, QVDB::kMRelease0,
               kProxyFlags, kDxfName, kAppName, 0);
}

// The callback is ignored.
void QVDbLayerIndex::rxInit(void (*)()) { rxInit(); }

// Finds the class by name, so it must still be registered at this point.
void QVDbLayerIndex::rxUninit() { deleteQVRxClass(desc()); }
