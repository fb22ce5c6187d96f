// The converter base's class registration as the SDK asks for it.
#include "ACADRead/acadObj1.h"

#include <oda-extra/OdGiSdkTypes.h>
#include <oda-extra/OdRxClassSdk.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Wrapper/OdError.h>

namespace {

constexpr const wchar_t* kClassName = L"OdDbEntity_Dumper";

// Gives a reference, so that rxInit and rxUninit can write the one pointer that desc() reads.
OdRxClass*& description() {
  static OdRxClass* cls = nullptr;
  return cls;
}

}  // namespace

void OdDbEntity_Dumper::rxInit(AppNameChangeFuncPtr appNameChange) {
  // Refuses a second registration, whether made here or under the same name elsewhere in the
  // engine.
  if (description() || QVDbCoreModule::isRegistered(QVDB::String(kClassName)))
    throw OdError(eExtendedError);
  description() = newOdRxClass(OdString(kClassName), OdRxObject::desc(), &OdDbEntity_Dumper::pseudoConstructor, 0,
                               0, 0, OdString::kEmpty, OdString::kEmpty, appNameChange, 0, nullptr, nullptr);
}

void OdDbEntity_Dumper::rxUninit() {
  deleteOdRxClass(description());
  // Cleared so that rxInit can run again and desc() does not return a deleted class.
  description() = nullptr;
}

// Null before rxInit and after rxUninit.
QVRxClass* OdDbEntity_Dumper::desc() { return description(); }

QVRxClass* OdDbEntity_Dumper::isA() const { return desc(); }
