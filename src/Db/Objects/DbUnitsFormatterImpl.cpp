/*
 * Makes the concrete units formatter known to the class registry, which creates instances through
 * the pseudoConstructor given to rxInit. Type queries start at this class and climb to
 * QVDbUnitsFormatter when neither the class itself nor its extensions match.
 */
#include "Objects/DbUnitsFormatterImpl.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

namespace {

constexpr wchar_t kClassName[] = L"QVDbUnitsFormatterImpl";

}  // namespace

QVRxObject* QVDbUnitsFormatterImpl::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbUnitsFormatterImpl*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbUnitsFormatter::queryX(protocol);
}

QVRxClass* QVDbUnitsFormatterImpl::isA() const { return desc(); }

QVRxClass* QVDbUnitsFormatterImpl::desc() { return dwgClassMapDesc(kClassName); }

// The new object has no owner here, so the caller has to take it over.
QVRxObject* QVDbUnitsFormatterImpl::pseudoConstructor() { return new QVDbUnitsFormatterImpl(); }

void QVDbUnitsFormatterImpl::rxInit() {
  newQVRxClass(kClassName, QVDbUnitsFormatter::desc(), &QVDbUnitsFormatterImpl::pseudoConstructor, 0, 0, 0,
               QVDB::String(), QVDB::String(), 0);
}

void QVDbUnitsFormatterImpl::rxInit(void (*)()) { rxInit(); }

void QVDbUnitsFormatterImpl::rxUninit() { deleteQVRxClass(desc()); }
