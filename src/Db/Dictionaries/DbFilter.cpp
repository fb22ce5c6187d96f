/*
 * Serves as the common base of filters: it is registered so that derived filters can name it as
 * their parent, but it cannot be created through its class entry. Derived classes pass their own
 * implementation object to the second constructor.
 */
#include <QV/Db/DbFilter.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>

#include "Dictionaries/DbFilterImpl.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbFilter";

}  // namespace

QVDbFilter::QVDbFilter() : QVDbObject(new QVDbFilterImpl) {}

QVDbFilter::QVDbFilter(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbFilter::~QVDbFilter() = default;

QVRxObject* QVDbFilter::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbFilter*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbFilter::isA() const { return desc(); }

// No return follows the macro, so the macro itself has to keep control from reaching the end of
// the function.
QVRxClass* QVDbFilter::indexClass() const { QV_NOT_IMPLEMENTED("indexClass"); }

QVRxClass* QVDbFilter::desc() { return dwgClassMapDesc(kClassName); }

// Throws instead of returning null, so code that creates objects by class gets an exception and
// never a bare filter.
QVRxObject* QVDbFilter::pseudoConstructor() { throw std::runtime_error(QVDB::DbMessages::kFilterPseudoConstructor); }

void QVDbFilter::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbFilter::pseudoConstructor, static_cast<QVDB::AcDbDwgVersion>(0),
               QVDB::kMRelease0, 0, L"", L"", 0);
}

void QVDbFilter::rxInit(void (*)()) { rxInit(); }

void QVDbFilter::rxUninit() { deleteQVRxClass(desc()); }
