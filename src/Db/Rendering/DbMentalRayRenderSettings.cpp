#include <QV/Db/DbMentalRayRenderSettings.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Rendering/DbMentalRayRenderSettingsImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbMentalRayRenderSettings";
constexpr wchar_t kDxfName[] = L"MENTALRAYRENDERSETTINGS";
constexpr wchar_t kAppName[] = L"SCENEOE";
constexpr int kMaintenanceVersion = 1;
// No proxy warning.
constexpr int kProxyFlags = 1024;
constexpr int kFewestSamples = -3;
constexpr int kMostSamples = 5;

}  // namespace

QVDbMentalRayRenderSettings::QVDbMentalRayRenderSettings()
    : QVDbRenderSettings(new QVDbMentalRayRenderSettingsImpl) {}

QVDbMentalRayRenderSettings::~QVDbMentalRayRenderSettings() = default;

QVRxObject* QVDbMentalRayRenderSettings::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbMentalRayRenderSettings*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbRenderSettings::queryX(protocol);
}

QVRxClass* QVDbMentalRayRenderSettings::isA() const { return desc(); }

unsigned QVDbMentalRayRenderSettings::subSetAttributes(QVGiDrawableTraits* traits) {
  return QVDbRenderSettings::subSetAttributes(traits);
}

QVDB::ErrorStatus QVDbMentalRayRenderSettings::setSampling(int min, int max) {
  if (min > max || min < kFewestSamples || max > kMostSamples)
    return QVDB::eOutOfRange;
  QVDbMentalRayRenderSettingsImpl* data = QVDbMentalRayRenderSettingsImpl::getImpl(this);
  data->m_samplingMin = min;
  data->m_samplingMax = max;
  return QVDB::eOk;
}

void QVDbMentalRayRenderSettings::sampling(int& min, int& max) const {
  const QVDbMentalRayRenderSettingsImpl* data = QVDbMentalRayRenderSettingsImpl::getImpl(this);
  min = data->m_samplingMin;
  max = data->m_samplingMax;
}

bool QVDbMentalRayRenderSettings::operator==(const QVDbMentalRayRenderSettings&) const {
  QV_NOT_IMPLEMENTED("operator==");
}

QVRxClass* QVDbMentalRayRenderSettings::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbMentalRayRenderSettings::pseudoConstructor() { return new QVDbMentalRayRenderSettings; }

void QVDbMentalRayRenderSettings::rxInit() {
  newQVRxClass(kClassName, QVDbRenderSettings::desc(), &QVDbMentalRayRenderSettings::pseudoConstructor,
               QVDB::kDHL_1021, kMaintenanceVersion, kProxyFlags, kDxfName, kAppName, 0);
}

void QVDbMentalRayRenderSettings::rxInit(void (*)()) { rxInit(); }

void QVDbMentalRayRenderSettings::rxUninit() { deleteQVRxClass(desc()); }
