/*
 * Holds the public side of the common render preset: methods that read or write the impl's fields,
 * the comparison of two presets, and the registration of the class. Derived presets pass their own
 * impl to the second constructor, and the accessors here then work on the common part of it. The
 * setters store what they are given without a range check; setIsPredefined alone can refuse,
 * depending on the kind of impl. Filing is left to the impl.
 */
#include <QV/Db/DbRenderSettings.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Rendering/DbRenderSettingsImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbRenderSettings";
constexpr wchar_t kDxfName[] = L"RENDERSETTINGS";
constexpr wchar_t kAppName[] = L"SCENEOE";
constexpr int kMaintenanceVersion = 1;
// No proxy warning.
constexpr int kProxyFlags = 1024;

QVDbRenderSettingsImpl* data(const QVDbRenderSettings* settings) { return QVDbRenderSettingsImpl::getImpl(settings); }

}  // namespace

QVDbRenderSettings::QVDbRenderSettings() : QVDbObject(new QVDbRenderSettingsImpl) {}

// For derived presets. The impl has to be a QVDbRenderSettingsImpl or derive from it, since
// getImpl casts to that type without a check.
QVDbRenderSettings::QVDbRenderSettings(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbRenderSettings::~QVDbRenderSettings() = default;

// An exact match on this class wins over an extension on its descriptor, and the base class is
// asked last. A missing descriptor ends the search with null.
QVRxObject* QVDbRenderSettings::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRenderSettings*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbRenderSettings::isA() const { return desc(); }

unsigned QVDbRenderSettings::subSetAttributes(QVGiDrawableTraits* traits) { return QVDbObject::subSetAttributes(traits); }

// The preset is its own drawable, so the caller gets no separate object to release.
QVGiDrawable* QVDbRenderSettings::drawable() { return this; }

QVDB::String QVDbRenderSettings::name() const { return data(this)->m_name; }

// Takes every string, an empty one included, and does not compare it with the names of other
// presets.
QVDB::ErrorStatus QVDbRenderSettings::setName(const QVDB::String& name) {
  data(this)->m_name = name;
  return QVDB::eOk;
}

QVDB::String QVDbRenderSettings::description() const { return data(this)->m_description; }

void QVDbRenderSettings::setDescription(const QVDB::String& description) { data(this)->m_description = description; }

int QVDbRenderSettings::displayIndex() const { return data(this)->m_displayIndex; }

void QVDbRenderSettings::setDisplayIndex(int index) { data(this)->m_displayIndex = index; }

bool QVDbRenderSettings::materialsEnabled() const { return data(this)->m_materialsEnabled; }

void QVDbRenderSettings::setMaterialsEnabled(bool on) { data(this)->m_materialsEnabled = on; }

bool QVDbRenderSettings::textureSampling() const { return data(this)->m_textureSampling; }

void QVDbRenderSettings::setTextureSampling(bool on) { data(this)->m_textureSampling = on; }

bool QVDbRenderSettings::backFacesEnabled() const { return data(this)->m_backFacesEnabled; }

void QVDbRenderSettings::setBackFacesEnabled(bool on) { data(this)->m_backFacesEnabled = on; }

bool QVDbRenderSettings::shadowsEnabled() const { return data(this)->m_shadowsEnabled; }

void QVDbRenderSettings::setShadowsEnabled(bool on) { data(this)->m_shadowsEnabled = on; }

QVDB::String QVDbRenderSettings::previewImageFileName() const { return data(this)->m_previewImageFileName; }

// Stores the name as text; the file is neither opened nor looked for, so eOk says nothing about
// its existence.
QVDB::ErrorStatus QVDbRenderSettings::setPreviewImageFileName(const QVDB::String& fileName) {
  data(this)->m_previewImageFileName = fileName;
  return QVDB::eOk;
}

// The impl writes this value to neither DWG, DXF nor XML, so it is not carried through a file,
// although operator== does compare it.
bool QVDbRenderSettings::diagnosticBackgroundEnabled() { return data(this)->m_diagnosticBackgroundEnabled; }

void QVDbRenderSettings::setDiagnosticBackgroundEnabled(bool on) { data(this)->m_diagnosticBackgroundEnabled = on; }

bool QVDbRenderSettings::isPredefined() const { return data(this)->m_isPredefined; }

QVDB::ErrorStatus QVDbRenderSettings::setIsPredefined(bool predefined) {
  // The answer comes from the impl's virtual method: the plain preset has no place for the flag
  // and refuses, while the RapidRT preset accepts. A refusal leaves the stored flag alone.
  if (!data(this)->supportsIsPredefinedFlag())
    return QVDB::eInvalidInput;
  data(this)->m_isPredefined = predefined;
  return QVDB::eOk;
}

// The predefined flag and the class version stay out of the comparison, so a predefined preset
// equals a custom one with the same values. Derived presets call this first and then compare their
// own fields.
bool QVDbRenderSettings::operator==(const QVDbRenderSettings& other) const {
  const QVDbRenderSettingsImpl* a = data(this);
  const QVDbRenderSettingsImpl* b = data(&other);
  return a->m_name == b->m_name && a->m_description == b->m_description && a->m_displayIndex == b->m_displayIndex &&
         a->m_materialsEnabled == b->m_materialsEnabled && a->m_textureSampling == b->m_textureSampling &&
         a->m_backFacesEnabled == b->m_backFacesEnabled && a->m_shadowsEnabled == b->m_shadowsEnabled &&
         a->m_previewImageFileName == b->m_previewImageFileName &&
         a->m_diagnosticBackgroundEnabled == b->m_diagnosticBackgroundEnabled;
}

// Looked up by class name on each call. Callers such as queryX allow for null.
QVRxClass* QVDbRenderSettings::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbRenderSettings::pseudoConstructor() { return new QVDbRenderSettings; }

void QVDbRenderSettings::rxInit() {
  // QVDbObject's descriptor is fetched as the parent, and presets derived from this class fetch
  // this one in turn, so registration runs from base to derived.
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbRenderSettings::pseudoConstructor, QVDB::kDHL_1021,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

// The function argument is ignored; the registration is the same as without it.
void QVDbRenderSettings::rxInit(void (*)()) { rxInit(); }

void QVDbRenderSettings::rxUninit() { deleteQVRxClass(desc()); }
