/*
 * Connects the public block properties table class to its implementation object and to the runtime
 * class registry. Default construction allocates the implementation and hands it up to the
 * one-point parameter base, while rxInit() registers the class under the name by which desc()
 * looks it up, so isA(), queryX() and rxUninit() depend on that registration.
 */
#include <QV/Db/DbBlockPropertiesTable.h>

#include "Blocks/DbBlockPropertiesTableImpl.h"
#include "Blocks/DynBlockClasses.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbBlockPropertiesTable";
constexpr wchar_t kDxfName[] = L"BLOCKPROPERTIESTABLE";
// The table came with AC1021.
constexpr int kTableDwgVersion = 28;

}  // namespace

QVDbBlockPropertiesTable::QVDbBlockPropertiesTable() : QVDbBlock1PtParameter(new QVDbBlockPropertiesTableImpl) {}

QVDbBlockPropertiesTable::QVDbBlockPropertiesTable(QVDbObjectImpl* impl) : QVDbBlock1PtParameter(impl) {}

QVDbBlockPropertiesTable::~QVDbBlockPropertiesTable() = default;

QVRxObject* QVDbBlockPropertiesTable::queryX(const QVRxClass* protocol) const {
  return qvdynblock::queryX<QVDbBlock1PtParameter>(this, desc(), protocol);
}

QVRxClass* QVDbBlockPropertiesTable::isA() const { return desc(); }

QVRxClass* QVDbBlockPropertiesTable::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbBlockPropertiesTable::pseudoConstructor() { return new QVDbBlockPropertiesTable; }

void QVDbBlockPropertiesTable::rxInit() {
  // The parent descriptor is fetched here, so the one-point parameter class has to be registered
  // first.
  newQVRxClass(kClassName, QVDbBlock1PtParameter::desc(), &QVDbBlockPropertiesTable::pseudoConstructor,
               kTableDwgVersion, qvdynblock::kMaintenance, qvdynblock::kFiledProxyFlags, kDxfName,
               qvdynblock::kAppName, 0);
}

void QVDbBlockPropertiesTable::rxInit(void (*)()) { rxInit(); }

void QVDbBlockPropertiesTable::rxUninit() { deleteQVRxClass(desc()); }
