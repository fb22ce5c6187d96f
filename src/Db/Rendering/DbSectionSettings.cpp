/*
 * Gives section settings their public database object, while the stored state lives in a
 * QVDbSectionSettingsImpl. The field readers and writers hand the filer straight to that impl. The
 * class description is looked up by name, so rxInit has to register it before desc() can find it,
 * and rxUninit removes it again.
 */
#include <QV/Db/DbSectionSettings.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Leaders/ClassQuery.h"
#include "Rendering/DbSectionSettingsImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSectionSettings";
constexpr wchar_t kDxfName[] = L"SECTION_SETTINGS";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kDwgVersion = 26;
// No proxy warning.
constexpr int kProxyFlags = 1024;

QVDbSectionSettingsImpl* data(const QVDbSectionSettings* settings) { return QVDbSectionSettingsImpl::getImpl(settings); }

}  // namespace

QVDbSectionSettings::QVDbSectionSettings() : QVDbObject(new QVDbSectionSettingsImpl) {}

// Lets the caller supply the impl. data() casts it unchecked, so it must be a
// QVDbSectionSettingsImpl.
QVDbSectionSettings::QVDbSectionSettings(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbSectionSettings::~QVDbSectionSettings() = default;

QVRxObject* QVDbSectionSettings::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbObject>(this, protocol);
}

QVRxClass* QVDbSectionSettings::isA() const { return desc(); }

QVDB::ErrorStatus QVDbSectionSettings::dwgInFields(QVDbDwgFiler* filer) { return data(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbSectionSettings::dwgOutFields(QVDbDwgFiler* filer) const {
  return data(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbSectionSettings::dxfInFields(QVDbDxfFiler* filer) { return data(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbSectionSettings::dxfOutFields(QVDbDxfFiler* filer) const {
  return data(this)->dxfOutFields(filer);
}

QVRxClass* QVDbSectionSettings::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSectionSettings::pseudoConstructor() { return new QVDbSectionSettings; }

void QVDbSectionSettings::rxInit() {
  // The pseudo-constructor registered here builds an object complete with its impl and the default
  // type settings.
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbSectionSettings::pseudoConstructor, kDwgVersion, 0, kProxyFlags,
               kDxfName, kAppName, 0);
}

void QVDbSectionSettings::rxInit(void (*)()) { rxInit(); }

void QVDbSectionSettings::rxUninit() { deleteQVRxClass(desc()); }
