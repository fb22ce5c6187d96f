#include <QV/Db/DbText.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Entities/DbTextImpl.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr unsigned short kDwgType = 1;
// Larger rotations are damaged values.
constexpr double kMaxRotation = 1e16;

QVDbTextImpl* implOf(const QVDbText* text) {
  QVDbTextImpl* impl = QVDbTextImpl::getImpl(text);
  if (impl == nullptr)
    throw std::logic_error(QVDB::DbMessages::kObjectNotInitialized);
  return impl;
}

}  // namespace

// ============================================================ implementation

QVDbTextImpl::QVDbTextImpl() = default;

QVDbTextImpl::~QVDbTextImpl() = default;

QVDbTextImpl* QVDbTextImpl::getImpl(const QVDbText* text) {
  return dynamic_cast<QVDbTextImpl*>(QVDbObjectImpl::getImpl(text));
}

bool QVDbTextImpl::subWorldDraw(QVGiWorldDraw* draw) {
  QVGeVector3d direction = QVGeVector3d::kXAxis;
  direction.rotateBy(m_rotation, QVGeVector3d::kZAxis);
  direction.transformBy(QVGeMatrix3d::planeToWorld(m_normal));
  draw->geometry().text(m_position, m_normal, direction, m_height, 1.0, 0.0, m_text.c_str());
  return true;
}

// ============================================================ public object

QVDbText::QVDbText() : QVDbEntity(new QVDbTextImpl) {}

QVDbText::QVDbText(QVDbObjectImpl* impl) : QVDbEntity(impl) {}

QVDbText::~QVDbText() = default;

QVRxObject* QVDbText::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbText*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbText::isA() const { return desc(); }

bool QVDbText::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

QVDB::ErrorStatus QVDbText::setPosition(const QVGePoint3d& position) {
  implOf(this)->m_position = position;
  return QVDB::eOk;
}

QVGePoint3d QVDbText::position() const { return implOf(this)->m_position; }

QVGeVector3d QVDbText::normal() const { return implOf(this)->m_normal; }

QVDB::ErrorStatus QVDbText::setNormal(const QVGeVector3d& normal) {
  implOf(this)->m_normal = normal;
  return QVDB::eOk;
}

double QVDbText::height() const { return implOf(this)->m_height; }

QVDB::ErrorStatus QVDbText::setHeight(double height) {
  if (!(height > 0.0))
    throw std::logic_error("eInvalidInput");
  implOf(this)->m_height = height;
  return QVDB::eOk;
}

double QVDbText::rotation() const { return implOf(this)->m_rotation; }

QVDB::ErrorStatus QVDbText::setRotation(double rotation) {
  implOf(this)->m_rotation = rotation > kMaxRotation ? 0.0 : rotation;
  return QVDB::eOk;
}

QVDB::String QVDbText::textString() const { return implOf(this)->m_text; }

const wchar_t* QVDbText::textStringConst() const { return implOf(this)->m_text.c_str(); }

QVDB::ErrorStatus QVDbText::setTextString(const wchar_t* text) {
  implOf(this)->m_text = text != nullptr ? text : L"";
  return QVDB::eOk;
}

QVDbObjectId QVDbText::textStyle() const { return implOf(this)->m_style; }

QVDB::ErrorStatus QVDbText::setTextStyle(QVDbObjectId style) {
  implOf(this)->m_style = style;
  return QVDB::eOk;
}

// TEXT records are read as they were until the text's filing exists: the
// class is found by its type only once it registers.
QVRxClass* QVDbText::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbText::pseudoConstructor() { return new QVDbText; }

void QVDbText::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbText::pseudoConstructor, QVDB::String(L"AcDb") + L"Text", L"TEXT",
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbText::rxUninit() { uninitEntry(kDwgType); }
