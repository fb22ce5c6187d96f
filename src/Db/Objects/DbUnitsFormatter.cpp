/*
 * Gives the units formatter base its runtime class identity, looked up by name in the class map on
 * each call. rxInit has to run before desc can find the descriptor, and rxUninit removes it again.
 */
#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbUnitsFormatter.h>

#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"QVDbUnitsFormatter";

}  // namespace

QVRxObject* QVDbUnitsFormatter::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbUnitsFormatter*>(this);
  // An extension registered on this class wins over whatever the base class would answer for the
  // same protocol.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbBaseUnitsFormatter::queryX(protocol);
}

QVRxClass* QVDbUnitsFormatter::isA() const { return desc(); }

QVRxClass* QVDbUnitsFormatter::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbUnitsFormatter::pseudoConstructor() {
  throw std::runtime_error(std::string("QVDbUnitsFormatter") + QVDB::BaseMessages::kPseudoConstructorCalled);
}

void QVDbUnitsFormatter::rxInit() {
  newQVRxClass(kClassName, QVDbBaseUnitsFormatter::desc(), &QVDbUnitsFormatter::pseudoConstructor, 0, 0, 0,
               QVDB::String(), QVDB::String(), 0);
}

void QVDbUnitsFormatter::rxInit(void (*)()) { rxInit(); }

void QVDbUnitsFormatter::rxUninit() { deleteQVRxClass(desc()); }
