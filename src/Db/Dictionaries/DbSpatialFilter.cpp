/*
 * Makes the spatial filter known to the runtime class system and ties it to a
 * QVDbSpatialFilterImpl. Only identity, creation and registration are handled here; the rest comes
 * from QVDbFilter, which must be registered first because its descriptor is passed as the parent.
 */
#include <QV/Db/DbSpatialFilter.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Objects/DbSpatialFilterImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSpatialFilter";
constexpr wchar_t kDxfName[] = L"SPATIAL_FILTER";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kProxyFlags = 0;

}  // namespace

QVDbSpatialFilter::QVDbSpatialFilter() : QVDbFilter(new QVDbSpatialFilterImpl) {}

// Hands impl up through QVDbFilter, so the filter base does not make a plain QVDbFilterImpl of its
// own.
QVDbSpatialFilter::QVDbSpatialFilter(QVDbObjectImpl* impl) : QVDbFilter(impl) {}

QVDbSpatialFilter::~QVDbSpatialFilter() = default;

QVRxObject* QVDbSpatialFilter::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSpatialFilter*>(this);
  // Comes before the base call, so an extension attached to this class takes precedence over one
  // on QVDbFilter.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbFilter::queryX(protocol);
}

QVRxClass* QVDbSpatialFilter::isA() const { return desc(); }

QVRxClass* QVDbSpatialFilter::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSpatialFilter::pseudoConstructor() { return new QVDbSpatialFilter; }

void QVDbSpatialFilter::rxInit() {
  newQVRxClass(kClassName, QVDbFilter::desc(), &QVDbSpatialFilter::pseudoConstructor, QVDB::kDHL_1013,
               QVDB::kMRelease0, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbSpatialFilter::rxInit(void (*)()) { rxInit(); }

void QVDbSpatialFilter::rxUninit() { deleteQVRxClass(desc()); }
