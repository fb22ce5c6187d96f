#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBaseUnitsFormatter.h>

namespace {

constexpr wchar_t kClassName[] = L"QVDbBaseUnitsFormatter";

}  // namespace

QVRxObject* QVDbBaseUnitsFormatter::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbBaseUnitsFormatter*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVUnitsFormatter::queryX(protocol);
}

QVRxClass* QVDbBaseUnitsFormatter::isA() const { return desc(); }

QVRxClass* QVDbBaseUnitsFormatter::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbBaseUnitsFormatter::pseudoConstructor() { return new QVDbBaseUnitsFormatter(); }

void QVDbBaseUnitsFormatter::rxInit() {
  newQVRxClass(kClassName, QVUnitsFormatter::desc(), &QVDbBaseUnitsFormatter::pseudoConstructor, 0, 0, 0,
               QVDB::String(), QVDB::String(), 0);
}

void QVDbBaseUnitsFormatter::rxInit(void (*)()) { rxInit(); }

void QVDbBaseUnitsFormatter::rxUninit() { deleteQVRxClass(desc()); }
