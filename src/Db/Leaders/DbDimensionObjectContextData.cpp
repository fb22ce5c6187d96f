#include <QV/Db/DbDimensionObjectContextData.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"
#include "Leaders/DbDimensionObjectContextDataImpl.h"

namespace {

constexpr wchar_t kDimensionClass[] = L"AcDbDimensionObjectContextData";
constexpr wchar_t kAlignedClass[] = L"AcDbAlignedDimensionObjectContextData";

QVDbDimensionObjectContextDataImpl* dimOf(const QVDbDimensionObjectContextData* data) {
  return QVDbDimensionObjectContextDataImpl::getImpl(data);
}

}  // namespace

// ============================================================ dimension part

QVDbDimensionObjectContextData::QVDbDimensionObjectContextData()
    : QVDbAnnotScaleObjectContextData(new QVDbDimensionObjectContextDataImpl) {}

QVDbDimensionObjectContextData::QVDbDimensionObjectContextData(QVDbObjectImpl* impl)
    : QVDbAnnotScaleObjectContextData(impl) {}

QVDbDimensionObjectContextData::~QVDbDimensionObjectContextData() = default;

QVRxObject* QVDbDimensionObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAnnotScaleObjectContextData>(this, protocol);
}

QVRxClass* QVDbDimensionObjectContextData::isA() const { return desc(); }

QVDbObjectId QVDbDimensionObjectContextData::blockIndex() const { return dimOf(this)->m_blockRecordId; }

bool QVDbDimensionObjectContextData::defTextLocation() const { return dimOf(this)->m_defTextLocation; }

QVGePoint2d QVDbDimensionObjectContextData::textLocation() const { return dimOf(this)->m_textLocation; }

QVDbBlockTableRecord* QVDbDimensionObjectContextData::getNDBRDimBlock() const { return dimOf(this)->m_ndbrBlock; }

void QVDbDimensionObjectContextData::setBlockIndex(QVDbObjectId id) {
  QVDbDimensionObjectContextDataImpl* impl = dimOf(this);
  impl->m_blockRecordId = id;
  if (!id.isNull())
    impl->m_ndbrBlock = nullptr;
}

void QVDbDimensionObjectContextData::setArrowFirstIsFlipped(bool flipped) { dimOf(this)->m_flipFirstArrow = flipped; }

void QVDbDimensionObjectContextData::setArrowSecondIsFlipped(bool flipped) {
  dimOf(this)->m_flipSecondArrow = flipped;
}

void QVDbDimensionObjectContextData::setTextLocation(const QVGePoint2d& location) {
  dimOf(this)->m_textLocation = location;
}

void QVDbDimensionObjectContextData::setDefTextLocation(bool atDefault) {
  dimOf(this)->m_defTextLocation = atDefault;
}

double QVDbDimensionObjectContextData::textRotation() const { return dimOf(this)->m_textRotation; }

void QVDbDimensionObjectContextData::setTextRotation(double rotation) { dimOf(this)->m_textRotation = rotation; }

QVRxClass* QVDbDimensionObjectContextData::desc() { return dwgClassMapDesc(kDimensionClass); }

// ============================================================ aligned kind

QVDbAlignedDimensionObjectContextData::QVDbAlignedDimensionObjectContextData()
    : QVDbDimensionObjectContextData(new QVDbAlignedDimensionObjectContextDataImpl) {}

QVDbAlignedDimensionObjectContextData::QVDbAlignedDimensionObjectContextData(QVDbObjectImpl* impl)
    : QVDbDimensionObjectContextData(impl) {}

QVDbAlignedDimensionObjectContextData::~QVDbAlignedDimensionObjectContextData() = default;

QVRxObject* QVDbAlignedDimensionObjectContextData::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbDimensionObjectContextData>(this, protocol);
}

QVRxClass* QVDbAlignedDimensionObjectContextData::isA() const { return desc(); }

QVGePoint3d QVDbAlignedDimensionObjectContextData::dimLinePoint() const {
  return QVDbAlignedDimensionObjectContextDataImpl::getImpl(this)->m_point;
}

void QVDbAlignedDimensionObjectContextData::setDimLinePoint(const QVGePoint3d& point) {
  QVDbAlignedDimensionObjectContextDataImpl::getImpl(this)->m_point = point;
}

QVRxClass* QVDbAlignedDimensionObjectContextData::desc() { return dwgClassMapDesc(kAlignedClass); }
