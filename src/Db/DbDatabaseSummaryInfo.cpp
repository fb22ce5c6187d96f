#include <QV/Db/DbDatabaseSummaryInfo.h>

#include <QV/Base/BaseMessages.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include <stdexcept>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"AcDbDatabaseSummaryInfo";

}  // namespace

QVRxObject* QVDbDatabaseSummaryInfo::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDatabaseSummaryInfo*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVDbDatabaseSummaryInfo::isA() const { return desc(); }

QVRxClass* QVDbDatabaseSummaryInfo::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbDatabaseSummaryInfo::pseudoConstructor() {
  throw std::runtime_error(std::string("QVDbDatabaseSummaryInfo") + QVDB::BaseMessages::kPseudoConstructorCalled);
}

void QVDbDatabaseSummaryInfo::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVDbDatabaseSummaryInfo::pseudoConstructor, 0, 0, 0,
               QVDB::String(), QVDB::String(), 0);
}

void QVDbDatabaseSummaryInfo::rxInit(void (*)()) { rxInit(); }

void QVDbDatabaseSummaryInfo::rxUninit() { deleteQVRxClass(desc()); }
