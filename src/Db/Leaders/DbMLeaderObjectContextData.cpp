#include <QV/Db/DbMLeaderObjectContextData.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"
#include "Leaders/DbMLeaderAnnotContextImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbMLeaderObjectContextData";
constexpr wchar_t kDxfName[] = L"ACDB_MLEADEROBJECTCONTEXTDATA_CLASS";

QVDbMLeaderObjectContextDataImpl* recordOf(const QVDbMLeaderObjectContextData* data) {
  return QVDbMLeaderObjectContextDataImpl::getImpl(data);
}

}  // namespace

QVDbMLeaderObjectContextData::QVDbMLeaderObjectContextData()
    : QVDbAnnotScaleObjectContextData(new QVDbMLeaderObjectContextDataImpl) {}

QVDbMLeaderObjectContextData::QVDbMLeaderObjectContextData(QVDbObjectImpl* impl)
    : QVDbAnnotScaleObjectContextData(impl) {}

QVDbMLeaderObjectContextData::~QVDbMLeaderObjectContextData() = default;

void QVDbMLeaderObjectContextData::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbMLeaderObjectContextDataImpl* record = recordOf(this);
  record->xmlOutContextDataEx(filer);
  record->QVDbMLeaderAnnotContextImpl::WriteXmlDump(filer);
}

QVRxObject* QVDbMLeaderObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotScaleObjectContextData>(this, protocol);
}

QVRxClass* QVDbMLeaderObjectContextData::isA() const { return desc(); }

QVDB::ErrorStatus QVDbMLeaderObjectContextData::dwgOutFields(QVDbDwgFiler* filer) const {
  return recordOf(this)->dwgOutContextData(filer);
}

QVDB::ErrorStatus QVDbMLeaderObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  return recordOf(this)->dxfInFields(filer, true);
}

QVDB::ErrorStatus QVDbMLeaderObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::dxfOutCommonLevels(this, filer);
  return recordOf(this)->dxfOutFields(filer, true);
}

QVRxClass* QVDbMLeaderObjectContextData::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbMLeaderObjectContextData::pseudoConstructor() { return new QVDbMLeaderObjectContextData; }

void QVDbMLeaderObjectContextData::rxInit() {
  QVDB::registerContextDataClass(kClassName, QVDbAnnotScaleObjectContextData::desc(), kDxfName, &pseudoConstructor);
}

void QVDbMLeaderObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbMLeaderObjectContextData::rxUninit() { deleteQVRxClass(desc()); }
