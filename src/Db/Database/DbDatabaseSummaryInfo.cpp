#include <QV/Db/DbDatabaseSummaryInfo.h>

#include "Database/DatabaseImpl.h"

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

QVDB::ErrorStatus qvdbGetSummaryInfo(QVDbDatabase* db, QVDbDatabaseSummaryInfo*& info) {
  if (db == nullptr)
    return QVDB::eNullPtr;
  info = &QVDbDatabaseImpl::getImpl(db)->summaryInfo();
  return QVDB::eOk;
}

QVDB::ErrorStatus qvdbPutSummaryInfo(const QVDbDatabaseSummaryInfo* info, QVDbDatabase* db) {
  // The class is normally not registered, so isA() cannot tell the kind.
  const auto* source = dynamic_cast<const QVDbDatabaseSummaryInfoImpl*>(info);
  if (source == nullptr || db == nullptr)
    return QVDB::eNullPtr;
  QVDbDatabaseSummaryInfoImpl& own = QVDbDatabaseImpl::getImpl(db)->summaryInfo();
  if (&own != source)
    own = *source;
  own.setDatabase(db);
  return QVDB::eOk;
}
