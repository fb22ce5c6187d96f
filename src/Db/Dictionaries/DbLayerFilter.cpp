/*
 * Registers a layer filter class that can be created and recognised, while its layer list and
 * index operations are stubs that consist of QV_NOT_IMPLEMENTED. Construction attaches a
 * QVDbLayerFilterImpl, and a query that neither this class nor its extensions answer passes to
 * QVDbFilter and from there to QVDbObject. The filter base has to be registered before rxInit()
 * runs here.
 */
#include <QV/Db/DbLayerFilter.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Objects/DbLayerFilterImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbLayerFilter";
constexpr wchar_t kDxfName[] = L"LAYER_FILTER";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kProxyFlags = 0x8000;

}  // namespace

QVDbLayerFilter::QVDbLayerFilter() : QVDbFilter(new QVDbLayerFilterImpl) {}

QVDbLayerFilter::QVDbLayerFilter(QVDbObjectImpl* impl) : QVDbFilter(impl) {}

QVDbLayerFilter::~QVDbLayerFilter() = default;

QVRxObject* QVDbLayerFilter::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLayerFilter*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbFilter::queryX(protocol);
}

QVRxClass* QVDbLayerFilter::isA() const { return desc(); }

QVRxClass* QVDbLayerFilter::indexClass() const { QV_NOT_IMPLEMENTED("indexClass"); }

bool QVDbLayerFilter::isValid() const { QV_NOT_IMPLEMENTED("isValid"); }

// The name is not looked at, so no argument, null included, changes the outcome.
QVDB::ErrorStatus QVDbLayerFilter::add(const wchar_t*) { QV_NOT_IMPLEMENTED("add"); }

QVDB::ErrorStatus QVDbLayerFilter::remove(const wchar_t*) { QV_NOT_IMPLEMENTED("remove"); }

// Neither the index nor the output pointer is used.
QVDB::ErrorStatus QVDbLayerFilter::getAt(int, const wchar_t*&) const { QV_NOT_IMPLEMENTED("getAt"); }

int QVDbLayerFilter::layerCount() const { QV_NOT_IMPLEMENTED("layerCount"); }

QVRxClass* QVDbLayerFilter::desc() { return dwgClassMapDesc(kClassName); }

// Returns a new object, unlike the filter base, whose own version throws.
QVRxObject* QVDbLayerFilter::pseudoConstructor() { return new QVDbLayerFilter; }

void QVDbLayerFilter::rxInit() {
  newQVRxClass(kClassName, QVDbFilter::desc(), &QVDbLayerFilter::pseudoConstructor, QVDB::kDHL_1013,
               QVDB::kMRelease0, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbLayerFilter::rxInit(void (*)()) { rxInit(); }

void QVDbLayerFilter::rxUninit() { deleteQVRxClass(desc()); }
