/*
 * Gives read access to the view parameters of a view record and registers its abstract runtime
 * class. The accessors hold no data themselves: they go through getImpl to the record's data
 * object, where most values sit in the shared view info and the width sits beside it. Only the
 * view direction can be changed here, and that change is checked first.
 */
#include <QV/Db/DbAbstractViewTableRecord.h>

#include <QV/Base/DbCoreModule.h>

#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "Leaders/ClassQuery.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbAbstractViewTableRecord";

// Returns a reference into the record's own data object, so it is valid only as long as the record
// is.
const QVViInfo& viewOf(const QVDbAbstractViewTableRecord* record) {
  return QVDbAbstractViewTableRecordImpl::getImpl(record)->m_viewInfo;
}

}  // namespace

QVDbAbstractViewTableRecord::QVDbAbstractViewTableRecord()
    : QVDbSymbolTableRecord(new QVDbAbstractViewTableRecordImpl) {}

QVDbAbstractViewTableRecord::QVDbAbstractViewTableRecord(QVDbObjectImpl* impl) : QVDbSymbolTableRecord(impl) {}

QVDbAbstractViewTableRecord::~QVDbAbstractViewTableRecord() = default;

QVRxObject* QVDbAbstractViewTableRecord::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbSymbolTableRecord>(this, protocol);
}

QVRxClass* QVDbAbstractViewTableRecord::isA() const { return desc(); }

QVGePoint2d QVDbAbstractViewTableRecord::centerPoint() const { return viewOf(this).m_center; }

double QVDbAbstractViewTableRecord::height() const { return viewOf(this).m_height; }

// The width is a member of the record data and not of the view info, so viewOf cannot supply it.
double QVDbAbstractViewTableRecord::width() const { return QVDbAbstractViewTableRecordImpl::getImpl(this)->m_width; }

double QVDbAbstractViewTableRecord::viewTwist() const { return viewOf(this).m_twist; }

double QVDbAbstractViewTableRecord::lensLength() const { return viewOf(this).m_lensLength; }

double QVDbAbstractViewTableRecord::frontClipDistance() const { return viewOf(this).m_frontClip; }

double QVDbAbstractViewTableRecord::backClipDistance() const { return viewOf(this).m_backClip; }

QVGePoint3d QVDbAbstractViewTableRecord::target() const { return viewOf(this).m_target; }

QVGeVector3d QVDbAbstractViewTableRecord::viewDirection() const { return viewOf(this).m_viewDirection; }

// A zero-length vector is refused and the previous direction stays. Any other vector is stored
// with its length, so (0, 0, 5) is not reduced to (0, 0, 1).
QVDB::ErrorStatus QVDbAbstractViewTableRecord::setViewDirection(const QVGeVector3d& direction) {
  if (direction.isZeroLength())
    return QVDB::eInvalidInput;
  QVDbAbstractViewTableRecordImpl::getImpl(this)->m_viewInfo.m_viewDirection = direction;
  return QVDB::eOk;
}

// This and the next three queries each test one mode of the view info; the clip distances are
// returned whether or not their clip mode is on.
bool QVDbAbstractViewTableRecord::perspectiveEnabled() const { return viewOf(this).viewMode(QVViInfo::kPerspective); }

bool QVDbAbstractViewTableRecord::frontClipEnabled() const { return viewOf(this).viewMode(QVViInfo::kFrontClip); }

bool QVDbAbstractViewTableRecord::backClipEnabled() const { return viewOf(this).viewMode(QVViInfo::kBackClip); }

bool QVDbAbstractViewTableRecord::frontClipAtEye() const { return viewOf(this).viewMode(QVViInfo::kFrontClipAtEye); }

QVDbObjectId QVDbAbstractViewTableRecord::visualStyle() const {
  return QVDbAbstractViewTableRecordImpl::getImpl(this)->visualStyle();
}

QVRxClass* QVDbAbstractViewTableRecord::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbAbstractViewTableRecord::pseudoConstructor() {
  // No return follows, so this call must not come back to the caller.
  QVDB::abstractClassCreated("QVDbAbstractViewTableRecord");
}

void QVDbAbstractViewTableRecord::rxInit() {
  newQVRxClass(kClassName, QVDbSymbolTableRecord::desc(), &pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbAbstractViewTableRecord::rxInit(void (*)()) { rxInit(); }

void QVDbAbstractViewTableRecord::rxUninit() { deleteQVRxClass(desc()); }
