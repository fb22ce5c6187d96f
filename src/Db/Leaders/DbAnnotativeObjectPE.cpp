/*
 * Registers an abstract protocol-extension class directly under QVRxObject and answers class
 * queries for it through queryOwnClass. desc() finds the class by name, so rxInit has to run
 * before queryX can answer anything but null.
 */
#include <QV/Db/DbAnnotativeObjectPE.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"

namespace {

constexpr wchar_t kClassName[] = L"QVDbAnnotativeObjectPE";

}  // namespace

QVDbAnnotativeObjectPE::~QVDbAnnotativeObjectPE() = default;

QVRxObject* QVDbAnnotativeObjectPE::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVRxObject>(this, protocol);
}

QVRxClass* QVDbAnnotativeObjectPE::isA() const { return desc(); }

QVRxClass* QVDbAnnotativeObjectPE::desc() { return dwgClassMapDesc(kClassName); }

// The class object has no instance to give, so creation through it throws.
QVRxObject* QVDbAnnotativeObjectPE::pseudoConstructor() { QVDB::abstractClassCreated("QVDbAnnotativeObjectPE"); }

void QVDbAnnotativeObjectPE::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &pseudoConstructor, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}

void QVDbAnnotativeObjectPE::rxInit(void (*)()) { rxInit(); }

void QVDbAnnotativeObjectPE::rxUninit() { deleteQVRxClass(desc()); }
