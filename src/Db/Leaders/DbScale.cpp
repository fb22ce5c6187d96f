#include <QV/Db/DbScale.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Leaders/DbScaleImpl.h"

#include <cmath>

namespace {

constexpr wchar_t kClassName[] = L"AcDbScale";
constexpr wchar_t kDxfName[] = L"SCALE";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr double kZeroUnits = 1e-10;

}  // namespace

QVDbScale::QVDbScale() : QVDbObject(new QVDbScaleImpl) {}

QVDbScale::QVDbScale(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbScale::~QVDbScale() = default;

QVRxObject* QVDbScale::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbScale*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbScale::isA() const { return desc(); }

double QVDbScale::scale() const {
  const QVDbScaleImpl* impl = QVDbScaleImpl::getImpl(this);
  if (std::fabs(impl->m_drawingUnits) <= kZeroUnits)
    return 0.0;
  return impl->m_paperUnits / impl->m_drawingUnits;
}

QVDB::String QVDbScale::scaleName() const { return QVDbScaleImpl::getImpl(this)->m_name; }

void QVDbScale::setScaleName(const QVDB::String& name) {
  QVDbScaleImpl* impl = QVDbScaleImpl::getImpl(this);
  if (name != impl->m_name && database() == nullptr)
    impl->m_name = name;
}

double QVDbScale::paperUnits() const { return QVDbScaleImpl::getImpl(this)->m_paperUnits; }

void QVDbScale::setPaperUnits(double units) { QVDbScaleImpl::getImpl(this)->m_paperUnits = units; }

double QVDbScale::drawingUnits() const { return QVDbScaleImpl::getImpl(this)->m_drawingUnits; }

void QVDbScale::setDrawingUnits(double units) { QVDbScaleImpl::getImpl(this)->m_drawingUnits = units; }

QVRxClass* QVDbScale::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbScale::pseudoConstructor() { return new QVDbScale; }

void QVDbScale::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbScale::pseudoConstructor, QVDB::kDHL_1021, 1, 0x481, kDxfName,
               kAppName, 0);
}

void QVDbScale::rxInit(void (*)()) { rxInit(); }

void QVDbScale::rxUninit() { deleteQVRxClass(desc()); }
