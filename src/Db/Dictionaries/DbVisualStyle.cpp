/*
 * Forwards the public calls of a visual style to the QVDbVisualStyleImpl it is built on, and
 * registers the class with the runtime class system. The setters for description, type and
 * internal use write straight to the fields of that object, while name is worked out there from
 * the owner. desc() looks the class up by its name, so isA and queryX depend on rxInit having run.
 */
#include <QV/Db/DbVisualStyle.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbVisualStyleImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbVisualStyle";
constexpr wchar_t kDxfName[] = L"VISUALSTYLE";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kClassVersion = 26;
constexpr int kProxyFlags = 4095;

// Takes a const style yet returns a writable implementation, so setters and getters share it; a
// getter must take care not to change anything.
QVDbVisualStyleImpl* implOf(const QVDbVisualStyle* style) { return QVDbVisualStyleImpl::getImpl(style); }

}  // namespace

QVDbVisualStyle::QVDbVisualStyle() : QVDbObject(new QVDbVisualStyleImpl) {}

QVDbVisualStyle::QVDbVisualStyle(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbVisualStyle::~QVDbVisualStyle() = default;

QVRxObject* QVDbVisualStyle::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // An unregistered class has no descriptor. Without this exit a null protocol would compare equal
  // below, and getX would be called on a null pointer.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbVisualStyle*>(this);
  // An extension attached to this class is preferred to whatever the base class would answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbVisualStyle::isA() const { return desc(); }

void QVDbVisualStyle::setDescription(const QVDB::String& description) { implOf(this)->m_description = description; }

QVDB::String QVDbVisualStyle::description() const { return implOf(this)->m_description; }

void QVDbVisualStyle::setType(QVGiVisualStyle::Type type) { implOf(this)->m_type = type; }

void QVDbVisualStyle::setInternalUseOnly(bool internalUseOnly) { implOf(this)->m_internalUseOnly = internalUseOnly; }

QVDB::ErrorStatus QVDbVisualStyle::name(QVDB::String& name) const { return implOf(this)->name(name); }

bool QVDbVisualStyle::setTrait(QVGiVisualStyleProperties::Property, const QVCmColor*,
                               QVGiVisualStyleOperations::Operation) {
  QV_NOT_IMPLEMENTED("setTrait");
}

bool QVDbVisualStyle::setTrait(QVGiVisualStyleProperties::Property, const QVGiVariant*,
                               QVGiVisualStyleOperations::Operation) {
  QV_NOT_IMPLEMENTED("setTrait");
}

bool QVDbVisualStyle::setTrait(QVGiVisualStyleProperties::Property, bool, QVGiVisualStyleOperations::Operation) {
  QV_NOT_IMPLEMENTED("setTrait");
}

bool QVDbVisualStyle::setTrait(QVGiVisualStyleProperties::Property, double, QVGiVisualStyleOperations::Operation) {
  QV_NOT_IMPLEMENTED("setTrait");
}

bool QVDbVisualStyle::setTrait(QVGiVisualStyleProperties::Property, double, double, double,
                               QVGiVisualStyleOperations::Operation) {
  QV_NOT_IMPLEMENTED("setTrait");
}

bool QVDbVisualStyle::setTrait(QVGiVisualStyleProperties::Property, int, QVGiVisualStyleOperations::Operation) {
  QV_NOT_IMPLEMENTED("setTrait");
}

bool QVDbVisualStyle::setTraitFlag(QVGiVisualStyleProperties::Property, unsigned int, bool) {
  QV_NOT_IMPLEMENTED("setTraitFlag");
}

bool QVDbVisualStyle::traitFlag(QVGiVisualStyleProperties::Property, unsigned int) const {
  QV_NOT_IMPLEMENTED("traitFlag");
}

QVGiVisualStyle::Type QVDbVisualStyle::type() const { QV_NOT_IMPLEMENTED("type"); }

const QVGiVariant* QVDbVisualStyle::trait(QVGiVisualStyleProperties::Property,
                                          QVGiVisualStyleOperations::Operation*) const {
  QV_NOT_IMPLEMENTED("trait");
}

QVRxClass* QVDbVisualStyle::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbVisualStyle::pseudoConstructor() { return new QVDbVisualStyle; }

void QVDbVisualStyle::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbVisualStyle::pseudoConstructor, kClassVersion, 0, kProxyFlags,
               kDxfName, kAppName, 0);
}

void QVDbVisualStyle::rxInit(void (*)()) { rxInit(); }

void QVDbVisualStyle::rxUninit() { deleteQVRxClass(desc()); }

// The cast turns a negative number into a huge one, so a single comparison checks both ends: -1
// becomes 4294967295 and is refused, 57 passes and 58 does not.
bool checkPropRange(QVGiVisualStyleProperties::Property property) {
  return static_cast<unsigned>(property) < static_cast<unsigned>(QVGiVisualStyleProperties::kPropertyCount);
}

// True for a name that begins with an asterisk, such as "*A". A null style, a failed name lookup
// and an empty name give false, and the empty test comes before the first character is read.
bool checkForAnonStyle(const QVDbVisualStyle* style) {
  QVDB::String name;
  return style != nullptr && style->name(name) == QVDB::eOk && !name.isEmpty() && name[0] == L'*';
}
