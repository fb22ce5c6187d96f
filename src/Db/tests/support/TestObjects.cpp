#include "support/TestObjects.h"

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/GiDrawable.h>

namespace qvtest {

void registerObjectClasses() {
  static const bool once = [] {
    QVGiDrawable::rxInit();
    QVDbObject::rxInit();
    newQVRxClass(L"QvTestObject", QVDbObject::desc(), nullptr, 27, 0, 0, L"QVTESTOBJECT", L"QvTests", 0);
    return true;
  }();
  (void)once;
}

QVRxClass* TestObject::desc() { return dwgClassMapDesc(L"QvTestObject"); }

QVDB::ErrorStatus TestObject::subErase(bool) {
  ++m_subEraseCalls;
  return m_subEraseStatus;
}

}  // namespace qvtest
