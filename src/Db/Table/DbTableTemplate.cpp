/*
 * Registers a table content class under its own class and DXF names, with its data held in a
 * QVDbTableContentImpl unless a constructor is given another implementation. rxInit has to run
 * before desc can find the class by name, and it takes the base class's descriptor as parent.
 */
#include <QV/Db/DbTableTemplate.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Table/DbTableContentImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbTableTemplate";
constexpr wchar_t kDxfName[] = L"TABLETEMPLATE";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(25);
constexpr auto kMaintenanceVersion = static_cast<QVDB::MaintenanceReleaseVersion>(21);
constexpr int kProxyFlags = 0x480;

}  // namespace

QVDbTableTemplate::QVDbTableTemplate() : QVDbTableContent(new QVDbTableContentImpl) {}

QVDbTableTemplate::QVDbTableTemplate(QVDbObjectImpl* impl) : QVDbTableContent(impl) {}

QVDbTableTemplate::~QVDbTableTemplate() = default;

QVRxObject* QVDbTableTemplate::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a registered class there is nothing to compare with, so the query ends in null and
  // does not reach the base class.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbTableTemplate*>(this);
  // An extension attached to this class comes before whatever the base class would answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbTableContent::queryX(protocol);
}

QVRxClass* QVDbTableTemplate::isA() const { return desc(); }

QVRxClass* QVDbTableTemplate::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbTableTemplate::pseudoConstructor() { return new QVDbTableTemplate; }

void QVDbTableTemplate::rxInit() {
  newQVRxClass(kClassName, QVDbTableContent::desc(), &QVDbTableTemplate::pseudoConstructor, kClassVersion,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbTableTemplate::rxInit(void (*)()) { rxInit(); }

void QVDbTableTemplate::rxUninit() { deleteQVRxClass(desc()); }
