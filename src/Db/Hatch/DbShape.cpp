/*
 * Gives a shape entity its class registration and its read access. The entity holds no shape data
 * of its own: the getters fetch the QVDbShapeImpl behind it through implOf and return what is
 * stored there, except that position() converts its value first. rxInit registers the class under
 * kDwgType, and desc(), isA() and queryX() look it up by that same number, so they depend on
 * rxInit having run.
 */
#include <QV/Db/DbShape.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Curves/DbCurveImpl.h"
#include "Hatch/DbShapeImpl.h"

namespace {

constexpr unsigned short kDwgType = 33;
constexpr wchar_t kDxfName[] = L"SHAPE";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbShapeImpl* implOf(const QVDbShape* shape) { return curveImplOf<QVDbShapeImpl>(shape); }

}  // namespace

QVDbShape::QVDbShape() : QVDbEntity(new QVDbShapeImpl) {}

QVDbShape::~QVDbShape() = default;

// Asks in a fixed order: the class itself, then an extension registered on its descriptor for the
// protocol, then the base class. A null descriptor ends the search at once, before the base is
// asked.
QVRxObject* QVDbShape::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbShape*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbShape::isA() const { return desc(); }

// A shape known only by its number is written too (with group 70 in place
// of the name): leaving it out would lose it from the drawing.
QVDB::ErrorStatus QVDbShape::dxfOut(QVDbDxfFiler* filer) { return QVDbEntity::dxfOut(filer); }

bool QVDbShape::isPlanar() const { QV_NOT_IMPLEMENTED("isPlanar"); }

// Returns a pointer into the string held by the implementation, so it must not be used after the
// name changes or the shape is gone. The reference from storedName() matters: name() returns a
// copy that would die with this call. An empty name gives null.
const wchar_t* QVDbShape::name() const {
  const QVDB::String& name = implOf(this)->storedName();
  return name.isEmpty() ? nullptr : name.c_str();
}

QVDbObjectId QVDbShape::styleId() const { return implOf(this)->m_styleId; }

short QVDbShape::shapeNumber() const { return implOf(this)->m_shapeNumber; }

double QVDbShape::size() const { return implOf(this)->m_size; }

double QVDbShape::rotation() const { return implOf(this)->m_rotation; }

double QVDbShape::widthFactor() const { return implOf(this)->m_widthFactor; }

double QVDbShape::oblique() const { return implOf(this)->m_oblique; }

double QVDbShape::thickness() const { return implOf(this)->thickness(); }

QVGeVector3d QVDbShape::normal() const { return implOf(this)->normal(); }

// The stored position is in the plane given by the normal, so it is turned into world coordinates
// here. Code that reads m_position directly gets plane coordinates.
QVGePoint3d QVDbShape::position() const {
  const QVDbShapeImpl* impl = implOf(this);
  return QVGeMatrix3d::planeToWorld(impl->normal()) * impl->m_position;
}

QVDB::ErrorStatus QVDbShape::setName(const wchar_t*) { QV_NOT_IMPLEMENTED("setName"); }
QVDB::ErrorStatus QVDbShape::setNormal(const QVGeVector3d&) { QV_NOT_IMPLEMENTED("setNormal"); }
QVDB::ErrorStatus QVDbShape::setOblique(double) { QV_NOT_IMPLEMENTED("setOblique"); }
QVDB::ErrorStatus QVDbShape::setPosition(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setPosition"); }
QVDB::ErrorStatus QVDbShape::setRotation(double) { QV_NOT_IMPLEMENTED("setRotation"); }
QVDB::ErrorStatus QVDbShape::setShapeNumber(short) { QV_NOT_IMPLEMENTED("setShapeNumber"); }
QVDB::ErrorStatus QVDbShape::setSize(double) { QV_NOT_IMPLEMENTED("setSize"); }
QVDB::ErrorStatus QVDbShape::setStyleId(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("setStyleId"); }
QVDB::ErrorStatus QVDbShape::setThickness(double) { QV_NOT_IMPLEMENTED("setThickness"); }
QVDB::ErrorStatus QVDbShape::setWidthFactor(double) { QV_NOT_IMPLEMENTED("setWidthFactor"); }

QVRxClass* QVDbShape::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbShape::pseudoConstructor() { return new QVDbShape; }

void QVDbShape::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbShape::pseudoConstructor, QVDB::String(L"AcDb") + L"Shape", kDxfName,
            kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbShape::rxUninit() { uninitEntry(kDwgType); }
