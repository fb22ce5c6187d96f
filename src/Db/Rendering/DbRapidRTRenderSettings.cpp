/*
 * Gives callers the public face of the RapidRT render preset, while the values themselves live in
 * an impl object that the constructor hands to the base class. Getters read the impl's fields
 * directly; the single-value setters check the range first and answer eInvalidInput with the old
 * value kept. Choosing a filter type also resets both filter sizes, so custom sizes have to be set
 * after the type. The class is known to the runtime between rxInit and rxUninit, and desc looks
 * its descriptor up by name.
 */
#include <QV/Db/DbRapidRTRenderSettings.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Rendering/DbRapidRTRenderSettingsImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbRapidRTRenderSettings";
constexpr wchar_t kDxfName[] = L"RAPIDRTRENDERSETTINGS";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kDwgVersion = 31;  // AC1027
constexpr int kMaintenanceVersion = 105;
// No proxy warning.
constexpr int kProxyFlags = 1024;

constexpr unsigned kLastTarget = 2;
constexpr int kLevels = 50;
// A day in minutes.
constexpr int kLongestTime = 1440;
constexpr unsigned kLastLightingModel = 2;
constexpr unsigned kLastFilterType = 4;
constexpr float kLargestFilter = 8.0f;

// Returns a writable impl even for a const object, so the compiler does not stop a const method
// from changing a field through it.
QVDbRapidRTRenderSettingsImpl* data(const QVDbRapidRTRenderSettings* settings) {
  return QVDbRapidRTRenderSettingsImpl::getImpl(settings);
}

// Enumerations compare unsigned: negative values are out of range too.
template <class Enum>
bool upTo(Enum value, unsigned last) {
  // With last = 2, the values 0 to 2 pass and 3 fails; -1 turns into 4294967295 and fails as well.
  return static_cast<unsigned>(value) <= last;
}

// Both ends are allowed, so 0.0 and 8.0 pass. A NaN fails both comparisons and is refused.
bool filterSizeFits(float size) { return size >= 0.0f && size <= kLargestFilter; }

}  // namespace

QVDbRapidRTRenderSettings::QVDbRapidRTRenderSettings() : QVDbRenderSettings(new QVDbRapidRTRenderSettingsImpl) {}

QVDbRapidRTRenderSettings::~QVDbRapidRTRenderSettings() = default;

// Tries the class itself, then an extension registered on its descriptor, then the base class.
// Without a descriptor the answer is null and the base class is not asked.
QVRxObject* QVDbRapidRTRenderSettings::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRapidRTRenderSettings*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbRenderSettings::queryX(protocol);
}

QVRxClass* QVDbRapidRTRenderSettings::isA() const { return desc(); }

// Ignores the traits and does not call the base class, whose own version forwards to QVDbObject.
unsigned QVDbRapidRTRenderSettings::subSetAttributes(QVGiDrawableTraits*) { return 0; }

QVDbRapidRTRenderSettings::RenderTarget QVDbRapidRTRenderSettings::renderTarget() const {
  return data(this)->m_renderTarget;
}

QVDB::ErrorStatus QVDbRapidRTRenderSettings::setRenderTarget(RenderTarget target) {
  if (!upTo(target, kLastTarget))
    return QVDB::eInvalidInput;
  data(this)->m_renderTarget = target;
  return QVDB::eOk;
}

int QVDbRapidRTRenderSettings::renderLevel() const { return data(this)->m_renderLevel; }

// Levels 1 to 50 are stored; 0 and 51 are refused.
QVDB::ErrorStatus QVDbRapidRTRenderSettings::setRenderLevel(int level) {
  if (level < 1 || level > kLevels)
    return QVDB::eInvalidInput;
  data(this)->m_renderLevel = level;
  return QVDB::eOk;
}

int QVDbRapidRTRenderSettings::renderTime() const { return data(this)->m_renderTime; }

// Accepts 1 to 1440 minutes, so zero is refused and cannot stand for "no limit".
QVDB::ErrorStatus QVDbRapidRTRenderSettings::setRenderTime(int minutes) {
  if (minutes < 1 || minutes > kLongestTime)
    return QVDB::eInvalidInput;
  data(this)->m_renderTime = minutes;
  return QVDB::eOk;
}

QVGiLightingMode QVDbRapidRTRenderSettings::lightingModel() const { return data(this)->m_lightingModel; }

QVDB::ErrorStatus QVDbRapidRTRenderSettings::setLightingModel(QVGiLightingMode mode) {
  if (!upTo(mode, kLastLightingModel))
    return QVDB::eInvalidInput;
  data(this)->m_lightingModel = mode;
  return QVDB::eOk;
}

QVGiFilterType QVDbRapidRTRenderSettings::filterType() const { return data(this)->m_filterType; }

QVDB::ErrorStatus QVDbRapidRTRenderSettings::setFilterType(QVGiFilterType type) {
  if (!upTo(type, kLastFilterType))
    return QVDB::eInvalidInput;
  data(this)->m_filterType = type;
  // Has to follow the store above, because the reset uses the new type as its table index. Type
  // value 2, for example, sets width and height to 3.0 and replaces sizes set earlier.
  data(this)->resetFilterDimensions();
  return QVDB::eOk;
}

float QVDbRapidRTRenderSettings::filterWidth() const { return data(this)->m_filterWidth; }

QVDB::ErrorStatus QVDbRapidRTRenderSettings::setFilterWidth(float width) {
  if (!filterSizeFits(width))
    return QVDB::eInvalidInput;
  data(this)->m_filterWidth = width;
  return QVDB::eOk;
}

float QVDbRapidRTRenderSettings::filterHeight() const { return data(this)->m_filterHeight; }

QVDB::ErrorStatus QVDbRapidRTRenderSettings::setFilterHeight(float height) {
  if (!filterSizeFits(height))
    return QVDB::eInvalidInput;
  data(this)->m_filterHeight = height;
  return QVDB::eOk;
}

void QVDbRapidRTRenderSettings::filterDimensions(float& width, float& height) const {
  width = data(this)->m_filterWidth;
  height = data(this)->m_filterHeight;
}

QVDB::ErrorStatus QVDbRapidRTRenderSettings::setFilterDimensions(float width, float height) {
  // Width goes first and is stored before the height is looked at: for (2.0, 9.0) the call returns
  // eInvalidInput and the width is 2.0 from then on.
  const QVDB::ErrorStatus status = setFilterWidth(width);
  if (status != QVDB::eOk)
    return status;
  return setFilterHeight(height);
}

bool QVDbRapidRTRenderSettings::operator==(const QVDbRapidRTRenderSettings& other) const {
  // The base class compares the common values first. Neither part compares the class versions or
  // the predefined flag, and the filter sizes have to match exactly, without a tolerance.
  if (!QVDbRenderSettings::operator==(other))
    return false;
  const QVDbRapidRTRenderSettingsImpl* a = data(this);
  const QVDbRapidRTRenderSettingsImpl* b = data(&other);
  return a->m_renderTarget == b->m_renderTarget && a->m_renderLevel == b->m_renderLevel &&
         a->m_renderTime == b->m_renderTime && a->m_lightingModel == b->m_lightingModel &&
         a->m_filterType == b->m_filterType && a->m_filterWidth == b->m_filterWidth &&
         a->m_filterHeight == b->m_filterHeight;
}

QVRxClass* QVDbRapidRTRenderSettings::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbRapidRTRenderSettings::pseudoConstructor() { return new QVDbRapidRTRenderSettings; }

// The parent's descriptor is looked up during this call, so the base class has to be registered
// before this one.
void QVDbRapidRTRenderSettings::rxInit() {
  newQVRxClass(kClassName, QVDbRenderSettings::desc(), &QVDbRapidRTRenderSettings::pseudoConstructor, kDwgVersion,
               kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbRapidRTRenderSettings::rxInit(void (*)()) { rxInit(); }

void QVDbRapidRTRenderSettings::rxUninit() { deleteQVRxClass(desc()); }
