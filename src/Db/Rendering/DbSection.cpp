/*
 * Connects the section entity to its impl and to the runtime class system. The constructors pass
 * an impl to QVDbEntity, and the four filing methods hand their filer straight to that impl and
 * return its status, so the file format is not decided here. A macro produces the remaining entity
 * methods from their signatures. Registration follows the usual order: rxInit creates the class
 * descriptor, desc finds it by name, and rxUninit deletes it.
 */
#include <QV/Db/DbSection.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Rendering/DbSectionImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSection";
constexpr wchar_t kDxfName[] = L"SECTIONOBJECT";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kDwgVersion = 26;
// Erase allowed, no proxy warning.
constexpr int kProxyFlags = 1025;

QVDbSectionImpl* data(const QVDbSection* section) { return QVDbSectionImpl::getImpl(section); }

}  // namespace

QVDbSection::QVDbSection() : QVDbEntity(new QVDbSectionImpl) {}

// For derived sections. The methods here reach the impl as a QVDbSectionImpl, so the one passed in
// has to be of that type or derived from it.
QVDbSection::QVDbSection(QVDbEntityImpl* impl) : QVDbEntity(impl) {}

QVDbSection::~QVDbSection() = default;

// The class itself is tried first, then an extension on its descriptor, then QVDbEntity. While no
// descriptor is found the result is null, even for protocols that QVDbEntity could answer.
QVRxObject* QVDbSection::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSection*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbSection::isA() const { return desc(); }

// The base class is not called from here, so reading the entity's common data is up to the impl.
// The same holds for the three methods below.
QVDB::ErrorStatus QVDbSection::dwgInFields(QVDbDwgFiler* filer) { return data(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbSection::dwgOutFields(QVDbDwgFiler* filer) const { return data(this)->dwgOutFields(filer); }

QVDB::ErrorStatus QVDbSection::dxfInFields(QVDbDxfFiler* filer) { return data(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbSection::dxfOutFields(QVDbDxfFiler* filer) const { return data(this)->dxfOutFields(filer); }

// Turns a signature and a name into a method definition. Commas inside the parentheses of a
// parameter list are harmless, as in addVertex with its two parameters, but a comma outside them
// would split the signature into a further macro argument. The name is typed separately from the
// signature, so a renamed method needs both changed.
#define QV_NI(SIGNATURE, NAME) \
  SIGNATURE { QV_NOT_IMPLEMENTED(NAME); }

QV_NI(QVDB::ErrorStatus QVDbSection::addVertex(int, const QVGePoint3d&), "addVertex")
QV_NI(double QVDbSection::bottomPlane() const, "bottomPlane")
QV_NI(QVDB::ErrorStatus QVDbSection::createJog(const QVGePoint3d&), "createJog")
QV_NI(double QVDbSection::elevation() const, "elevation")
QV_NI(void QVDbSection::enableLiveSection(bool), "enableLiveSection")
QV_NI(QVDB::ErrorStatus QVDbSection::getSettings(QVDbObjectId&) const, "getSettings")
QV_NI(QVDB::ErrorStatus QVDbSection::getVertex(int, QVGePoint3d&) const, "getVertex")
QV_NI(void QVDbSection::getVertices(QVGePoint3dArray&) const, "getVertices")
QV_NI(bool QVDbSection::hasJogs() const, "hasJogs")
QV_NI(int QVDbSection::indicatorTransparency() const, "indicatorTransparency")
QV_NI(bool QVDbSection::isLiveSectionEnabled() const, "isLiveSectionEnabled")
QV_NI(bool QVDbSection::isSlice() const, "isSlice")
QV_NI(QVGeVector3d QVDbSection::normal() const, "normal")
QV_NI(int QVDbSection::numVertices() const, "numVertices")
QV_NI(QVDB::ErrorStatus QVDbSection::plane(QVGeVector3d&, QVGeVector3d&) const, "plane")
QV_NI(QVDB::ErrorStatus QVDbSection::removeVertex(int), "removeVertex")
QV_NI(double QVDbSection::sectionPlaneOffset() const, "sectionPlaneOffset")
QV_NI(QVDB::ErrorStatus QVDbSection::setBottomPlane(double), "setBottomPlane")
QV_NI(QVDB::ErrorStatus QVDbSection::setElevation(double), "setElevation")
QV_NI(void QVDbSection::setIndicatorTransparency(int), "setIndicatorTransparency")
QV_NI(QVDB::ErrorStatus QVDbSection::setIsSlice(bool), "setIsSlice")
QV_NI(QVDB::ErrorStatus QVDbSection::setName(const wchar_t*), "setName")
QV_NI(QVDB::ErrorStatus QVDbSection::setSectionPlaneOffset(double), "setSectionPlaneOffset")
QV_NI(QVDB::ErrorStatus QVDbSection::setThicknessDepth(double), "setThicknessDepth")
QV_NI(QVDB::ErrorStatus QVDbSection::setTopPlane(double), "setTopPlane")
QV_NI(QVDB::ErrorStatus QVDbSection::setVertex(int, const QVGePoint3d&), "setVertex")
QV_NI(QVDB::ErrorStatus QVDbSection::setVerticalDirection(const QVGeVector3d&), "setVerticalDirection")
QV_NI(QVDB::ErrorStatus QVDbSection::setVertices(const QVGePoint3dArray&), "setVertices")
QV_NI(QVDB::ErrorStatus QVDbSection::setViewingDirection(const QVGeVector3d&), "setViewingDirection")
QV_NI(double QVDbSection::thicknessDepth() const, "thicknessDepth")
QV_NI(double QVDbSection::topPlane() const, "topPlane")
QV_NI(QVGeVector3d QVDbSection::verticalDirection() const, "verticalDirection")
QV_NI(QVGeVector3d QVDbSection::viewingDirection() const, "viewingDirection")

#undef QV_NI

QVRxClass* QVDbSection::desc() { return dwgClassMapDesc(kClassName); }

// Goes through the default constructor, so an object created from the class descriptor gets a
// fresh QVDbSectionImpl.
QVRxObject* QVDbSection::pseudoConstructor() { return new QVDbSection; }

void QVDbSection::rxInit() {
  // QVDbEntity has to be registered before this call, since its descriptor is fetched as the
  // parent. The proxy flags 1025 are 1024 + 1: the bit that the render presets use as well, plus
  // the one that allows erasing.
  newQVRxClass(kClassName, QVDbEntity::desc(), &QVDbSection::pseudoConstructor, kDwgVersion, 0, kProxyFlags, kDxfName,
               kAppName, 0);
}

// Does the same registration and leaves the function argument unused.
void QVDbSection::rxInit(void (*)()) { rxInit(); }

// The descriptor is looked up by name at this point, so rxUninit belongs after a matching rxInit,
// and before the parent class is removed.
void QVDbSection::rxUninit() { deleteQVRxClass(desc()); }
