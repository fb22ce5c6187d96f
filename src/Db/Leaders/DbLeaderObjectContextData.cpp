/*
 * Gives a leader's geometry for one annotation scale its runtime class and its DXF entry points.
 * The data sits in the impl object that the constructor makes or receives, and leaderOf reaches
 * it. rxInit registers the class under kClassName, the name desc() looks up, together with
 * pseudoConstructor for making instances; rxUninit deletes that class again.
 */
#include <QV/Db/DbLeaderObjectContextData.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"
#include "Leaders/DbLeaderObjectContextDataImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbLeaderObjectContextData";
constexpr wchar_t kDxfName[] = L"ACDB_LEADEROBJECTCONTEXTDATA_CLASS";

QVDbLeaderObjectContextDataImpl* leaderOf(const QVDbLeaderObjectContextData* data) {
  return QVDbLeaderObjectContextDataImpl::getImpl(data);
}

}  // namespace

QVDbLeaderObjectContextData::QVDbLeaderObjectContextData()
    : QVDbAnnotScaleObjectContextData(new QVDbLeaderObjectContextDataImpl) {}

QVDbLeaderObjectContextData::QVDbLeaderObjectContextData(QVDbObjectImpl* impl)
    : QVDbAnnotScaleObjectContextData(impl) {}

QVDbLeaderObjectContextData::~QVDbLeaderObjectContextData() = default;

QVRxObject* QVDbLeaderObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotScaleObjectContextData>(this, protocol);
}

QVRxClass* QVDbLeaderObjectContextData::isA() const { return desc(); }

QVDB::ErrorStatus QVDbLeaderObjectContextData::dxfInFields(QVDbDxfFiler* filer) {
  // The base fields go first, because dxfInFieldsEx then reads every group that is left up to the
  // end.
  QVDbAnnotScaleObjectContextData::dxfInFields(filer);
  return leaderOf(this)->dxfInFieldsEx(filer);
}

QVDB::ErrorStatus QVDbLeaderObjectContextData::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::dxfOutCommonLevels(this, filer);
  return leaderOf(this)->dxfOutFieldsEx(filer);
}

QVRxClass* QVDbLeaderObjectContextData::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbLeaderObjectContextData::pseudoConstructor() { return new QVDbLeaderObjectContextData; }

void QVDbLeaderObjectContextData::rxInit() {
  QVDB::registerContextDataClass(kClassName, QVDbAnnotScaleObjectContextData::desc(), kDxfName, &pseudoConstructor);
}

void QVDbLeaderObjectContextData::rxInit(void (*)()) { rxInit(); }

void QVDbLeaderObjectContextData::rxUninit() { deleteQVRxClass(desc()); }
