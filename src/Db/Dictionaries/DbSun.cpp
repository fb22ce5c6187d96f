/*
 * Registers the sun object as a runtime class and gives each new one a QVDbSunImpl. No property of
 * the sun is reachable from here; the code covers identity, creation and registration.
 */
#include <QV/Db/DbSun.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbSunImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSun";
constexpr wchar_t kDxfName[] = L"SUN";
constexpr wchar_t kAppName[] = L"SCENEOE";
constexpr int kClassVersion = 27;
constexpr int kMaintenanceVersion = 1;
constexpr int kProxyFlags = 1153;

}  // namespace

QVDbSun::QVDbSun() : QVDbObject(new QVDbSunImpl) {}

QVDbSun::QVDbSun(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbSun::~QVDbSun() = default;

// Gives null for any protocol, those of the base included, as long as desc() finds no class.
QVRxObject* QVDbSun::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSun*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbSun::isA() const { return desc(); }

QVRxClass* QVDbSun::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSun::pseudoConstructor() { return new QVDbSun; }

void QVDbSun::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbSun::pseudoConstructor, kClassVersion, kMaintenanceVersion,
               kProxyFlags, kDxfName, kAppName, 0);
}

// The callback is ignored; both overloads make the same entry.
void QVDbSun::rxInit(void (*)()) { rxInit(); }

// Looks the class up at this moment, so it has to run while the entry still exists.
void QVDbSun::rxUninit() { deleteQVRxClass(desc()); }
