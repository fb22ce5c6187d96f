/*
 * Public face of the object that keeps a drawing's show-frame setting for wipeouts. The value
 * itself lives in QVDbWipeoutVariablesImpl, which the calls reach through implOf. The class
 * descriptor is looked up by class name at each use, so rxInit has to register the name before
 * desc() can find it.
 */
#include <QV/Db/DbWipeoutVariables.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>

#include "Dictionaries/DbWipeoutVariablesImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbWipeoutVariables";
constexpr wchar_t kDxfName[] = L"WIPEOUTVARIABLES";

QVDbWipeoutVariablesImpl* implOf(const QVDbWipeoutVariables* variables) {
  return QVDbWipeoutVariablesImpl::getImpl(variables);
}

}  // namespace

QVDbWipeoutVariables::QVDbWipeoutVariables() : QVDbObject(new QVDbWipeoutVariablesImpl) {}

QVDbWipeoutVariables::QVDbWipeoutVariables(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbWipeoutVariables::~QVDbWipeoutVariables() = default;

// Asks this class first, then the extensions registered on it, then the base. Without a descriptor
// the answer is null, even for a protocol the base would know.
QVRxObject* QVDbWipeoutVariables::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbWipeoutVariables*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbWipeoutVariables::isA() const { return desc(); }

bool QVDbWipeoutVariables::showFrame() const { return implOf(this)->m_showFrame == 1; }

void QVDbWipeoutVariables::setShowFrame(bool show, bool setDatabaseToo) {
  const short value = show ? 1 : 0;
  implOf(this)->m_showFrame = value;
  // The drawing's own variable follows only on request and only once the object is in a database;
  // before that the value stays in the object alone.
  if (setDatabaseToo && database() != nullptr)
    database()->setWipeoutframe(value);
}

QVDbWipeoutVariables* QVDbWipeoutVariables::openWipeoutVariables(QVDbDatabase* database, bool create,
                                                                 QVDB::OpenMode mode) {
  return QVDbWipeoutVariablesImpl::openWipeoutVariables(database, create, mode);
}

QVRxClass* QVDbWipeoutVariables::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbWipeoutVariables::pseudoConstructor() { return new QVDbWipeoutVariables; }

void QVDbWipeoutVariables::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbWipeoutVariables::pseudoConstructor, QVDB::kDHL_1015,
               QVDB::kMRelease0, 0, kDxfName, kWipeoutAppName, 0);
}

void QVDbWipeoutVariables::rxInit(void (*)()) { rxInit(); }

void QVDbWipeoutVariables::rxUninit() { deleteQVRxClass(desc()); }
