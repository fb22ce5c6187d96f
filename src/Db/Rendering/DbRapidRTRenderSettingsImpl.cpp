/*
 * Files the RapidRT values of a render preset to DWG and DXF and dumps them to XML, in each case
 * after the base class has handled the common values. The order of the fields is the format, so
 * reader and writer have to change together. The class version tells the reader where the
 * predefined flag is: 2 means that the common part already held it, another value means that it
 * ends this part. In memory a version of 2 is turned into 3, so that a later save can choose the
 * place again for its own target.
 */
#include "Rendering/DbRapidRTRenderSettingsImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbRapidRTRenderSettings";
constexpr wchar_t kXmlName[] = L"QvDbRapidRTRenderSettings";
constexpr short kNoCode = -1;
constexpr short kMarkerCode = 100;
// The RapidRT version written where the common part carries the flag; a
// reader takes it as the current version without a flag.
constexpr std::int32_t kVersionWithoutFlag = 2;

}  // namespace

// Indexed by the value of the filter type. The five entries cover the types 0 to 4 that the public
// setter admits; types 3 and 4 share the size 4.0.
const float QVDbRapidRTRenderSettingsImpl::gFilterDefs[5] = {1.0f, 2.0f, 3.0f, 4.0f, 4.0f};

QVDbRapidRTRenderSettingsImpl::QVDbRapidRTRenderSettingsImpl() = default;

QVDbRapidRTRenderSettingsImpl::~QVDbRapidRTRenderSettingsImpl() = default;

QVDbRapidRTRenderSettingsImpl* QVDbRapidRTRenderSettingsImpl::getImpl(const QVDbRapidRTRenderSettings* settings) {
  // The cast is unchecked. It holds because the public constructor creates this impl type.
  return static_cast<QVDbRapidRTRenderSettingsImpl*>(QVDbObjectImpl::getImpl(settings));
}

// Lets setIsPredefined succeed for this kind and allows predefinedInBasePart to choose the common
// part for the flag.
bool QVDbRapidRTRenderSettingsImpl::supportsIsPredefinedFlag() const { return true; }

void QVDbRapidRTRenderSettingsImpl::resetFilterDimensions() {
  const auto type = static_cast<unsigned>(m_filterType);
  // The table has 5 entries, so types 0 to 4 pass. The readers store a type without a check, and a
  // negative one becomes a large unsigned value that is stopped here before it can index the
  // table.
  if (type >= sizeof gFilterDefs / sizeof gFilterDefs[0])
    return;
  m_filterWidth = gFilterDefs[type];
  m_filterHeight = gFilterDefs[type];
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbRapidRTRenderSettingsImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The common values come first in the stream. When they fail, the RapidRT fields keep their
  // present values.
  const QVDB::ErrorStatus status = QVDbRenderSettingsImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_rtClassVersion = filer->ReadInt32();
  m_renderTarget = static_cast<QVDbRapidRTRenderSettings::RenderTarget>(filer->ReadInt32());
  m_renderLevel = filer->ReadInt32();
  m_renderTime = filer->ReadInt32();
  m_lightingModel = static_cast<QVGiLightingMode>(filer->ReadInt32());
  m_filterType = static_cast<QVGiFilterType>(filer->ReadInt32());
  // The sizes travel as doubles and are narrowed to the float fields.
  m_filterWidth = static_cast<float>(filer->ReadDouble());
  m_filterHeight = static_cast<float>(filer->ReadDouble());
  // Version 2 has no flag behind the sizes, and reading one would consume data that belongs to
  // whatever follows. The base reader has then already set m_isPredefined, which is left as it is.
  if (m_rtClassVersion == kVersionWithoutFlag)
    m_rtClassVersion = kVersionWithoutFlag + 1;
  else
    m_isPredefined = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRapidRTRenderSettingsImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbRenderSettingsImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The base writer made its choice with the same test, so the flag is written once, in one part
  // or the other.
  const bool flagHere = !predefinedInBasePart(filer);
  // For AC1027 with maintenance release 57 a version of 3 is written as 2, and the reader turns it
  // back into 3. Other targets get 3 and the flag at the end.
  filer->WriteInt32(flagHere ? m_rtClassVersion : m_rtClassVersion - 1);
  filer->WriteInt32(m_renderTarget);
  filer->WriteInt32(m_renderLevel);
  filer->WriteInt32(m_renderTime);
  filer->WriteInt32(m_lightingModel);
  filer->WriteInt32(m_filterType);
  filer->WriteDouble(m_filterWidth);
  filer->WriteDouble(m_filterHeight);
  if (flagHere)
    filer->WriteBool(m_isPredefined);
  return QVDB::eOk;
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbRapidRTRenderSettingsImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbRenderSettingsImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Codes 90, 70 and 40 each occur more than once here, so a value is known only by its position.
  // On a mismatch the fields read so far keep their new values.
  if (!nextGroupIs(filer, 90))
    return QVDB::eBadDxfSequence;
  m_rtClassVersion = filer->ReadInt32();
  if (!nextGroupIs(filer, 70))
    return QVDB::eBadDxfSequence;
  // DXF carries the target, the lighting model and the filter type as 16-bit groups, whereas DWG
  // uses 32-bit integers for them.
  m_renderTarget = static_cast<QVDbRapidRTRenderSettings::RenderTarget>(filer->ReadInt16());
  if (!nextGroupIs(filer, 90))
    return QVDB::eBadDxfSequence;
  m_renderLevel = filer->ReadInt32();
  if (!nextGroupIs(filer, 90))
    return QVDB::eBadDxfSequence;
  m_renderTime = filer->ReadInt32();
  if (!nextGroupIs(filer, 70))
    return QVDB::eBadDxfSequence;
  m_lightingModel = static_cast<QVGiLightingMode>(filer->ReadInt16());
  if (!nextGroupIs(filer, 70))
    return QVDB::eBadDxfSequence;
  m_filterType = static_cast<QVGiFilterType>(filer->ReadInt16());
  if (!nextGroupIs(filer, 40))
    return QVDB::eBadDxfSequence;
  m_filterWidth = static_cast<float>(filer->ReadDouble());
  if (!nextGroupIs(filer, 40))
    return QVDB::eBadDxfSequence;
  m_filterHeight = static_cast<float>(filer->ReadDouble());
  if (m_rtClassVersion == kVersionWithoutFlag) {
    m_rtClassVersion = kVersionWithoutFlag + 1;
    // Leaves before the 290 check, which would refuse a valid version 2 record with
    // eBadDxfSequence.
    return QVDB::eOk;
  }
  if (!nextGroupIs(filer, 290))
    return QVDB::eBadDxfSequence;
  m_isPredefined = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRapidRTRenderSettingsImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbRenderSettingsImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  const bool flagHere = !predefinedInBasePart(filer);
  // Comes after all groups of the common part, as the reader looks for this marker once the base
  // class has finished.
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt32(90, flagHere ? m_rtClassVersion : m_rtClassVersion - 1);
  filer->WriteInt16(70, static_cast<short>(m_renderTarget));
  filer->WriteInt32(90, m_renderLevel);
  filer->WriteInt32(90, m_renderTime);
  filer->WriteInt16(70, static_cast<short>(m_lightingModel));
  filer->WriteInt16(70, static_cast<short>(m_filterType));
  filer->WriteDouble(40, m_filterWidth);
  filer->WriteDouble(40, m_filterHeight);
  if (flagHere)
    filer->WriteBool(290, m_isPredefined);
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbRapidRTRenderSettingsImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbRenderSettingsImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbRapidRTRenderSettings::desc();
  // Without a registered class descriptor the fixed XML name is used, so the dump does not depend
  // on registration.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  // Shows the version held in memory, not the lowered one that some targets receive. The
  // predefined flag is dumped by the base class.
  filer.WriteInt32(m_rtClassVersion, L"RTClassVersion", kNoCode, false);
  std::int16_t target = static_cast<std::int16_t>(m_renderTarget);
  filer.WriteInt16(target, L"RenderTarget", kNoCode, false);
  filer.WriteInt32(m_renderLevel, L"RenderLevel", kNoCode, false);
  filer.WriteInt32(m_renderTime, L"RenderTime", kNoCode, false);
  std::int16_t lighting = static_cast<std::int16_t>(m_lightingModel);
  filer.WriteInt16(lighting, L"LightingModel", kNoCode, false);
  std::int16_t filter = static_cast<std::int16_t>(m_filterType);
  filer.WriteInt16(filter, L"FilterType", kNoCode, false);
  double width = m_filterWidth;
  filer.WriteDouble(width, L"FilterWidth", kNoCode, false);
  double height = m_filterHeight;
  filer.WriteDouble(height, L"FilterHeight", kNoCode, false);
}
