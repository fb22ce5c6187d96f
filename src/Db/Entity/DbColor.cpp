/*
 * This is the database object wrapping a single colour: the value lives in the implementation
 * object, and the methods here pass it through or deal with the runtime class. Registration by
 * rxInit has to come before createObject, which builds instances through the registered class.
 */
#include <QV/Db/DbColor.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Entity/DbColorImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbColor";
constexpr wchar_t kDxfName[] = L"DBCOLOR";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kMaintenanceVersion = 14;

QVDbColorImpl* implOf(const QVDbColor* color) { return QVDbColorImpl::getImpl(color); }

}  // namespace

QVDbColor::QVDbColor() : QVDbObject(new QVDbColorImpl) {}

QVDbColor::QVDbColor(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbColor::~QVDbColor() = default;

// The object's own class is matched first, then extensions attached to that class, and only then
// the base class is asked. An unregistered class gives null.
QVRxObject* QVDbColor::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbColor*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbColor::isA() const { return desc(); }

void QVDbColor::getColor(QVCmColor& color) const { color = implOf(this)->m_color; }

void QVDbColor::setColor(const QVCmColor& color) { implOf(this)->m_color = color; }

QVCmEntityColor QVDbColor::entityColor() const { return implOf(this)->m_color.entityColor(); }

QVDbColor* QVDbColor::createObject() {
  QVRxClass* cls = desc();
  if (cls == nullptr)
    return nullptr;
  QVRxObject* made = cls->create();
  // The class returns a general object; one of another type is deleted here so that it does not
  // leak.
  auto* color = dynamic_cast<QVDbColor*>(made);
  if (color == nullptr)
    delete made;
  return color;
}

QVRxClass* QVDbColor::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbColor::pseudoConstructor() { return new QVDbColor; }

void QVDbColor::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbColor::pseudoConstructor, QVDB::kDHL_1015,
               kMaintenanceVersion, 0, kDxfName, kAppName, 0);
}

void QVDbColor::rxInit(void (*)()) { rxInit(); }

void QVDbColor::rxUninit() { deleteQVRxClass(desc()); }
