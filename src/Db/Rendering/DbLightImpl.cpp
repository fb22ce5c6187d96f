/*
 * Carries a light's settings through DWG and DXF filers in both directions, and out to XML. Each
 * form begins with the entity's own data and then adds the light's fields, and a reader has to
 * stay in step with its writer. In DWG a value is known by its position alone; in DXF by its group
 * code, except in the photometric block, whose codes must also come in a fixed order. The
 * photometric values enter the DWG object data just for filers that are not file filers; in files
 * they travel through convertOnSave and convertOnLoad.
 */
#include "Rendering/DbLightImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbLight.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cmath>

namespace {

constexpr wchar_t kClassName[] = L"AcDbLight";
constexpr wchar_t kXmlName[] = L"QvDbLight";
// Added to the usual DXF colour code: 62 + 1 = 63, the code that dxfInFields waits for. Reading
// and writing must use the same offset.
constexpr int kColorOffset = 1;
// Fills the code argument of XML properties that are known by name alone.
constexpr short kNoCode = -1;
constexpr short kMarkerCode = 100;
// Radians of the default cones: 45 and 50 degrees.
constexpr double kDefaultHotspot = M_PI / 4.0;
constexpr double kDefaultFalloff = 5.0 * M_PI / 18.0;
// The limits dxfInFields falls back on when group 41 or 42 is absent. DWG data holds both limits
// at fixed places and needs no fallback.
constexpr double kDefaultStartLimit = 1.0;
constexpr double kDefaultEndLimit = 10.0;

// Decides whether the photometric block belongs in the object data. DWG reading and writing must
// ask the same question, or all that follows the shadow settings would be read out of step.
bool isFileFiler(const QVDbFiler* filer) { return filer->filerType() == QVDB::kFileFiler; }

// The photometric group codes, in the order of the block and of the record.
enum PhotometricCode : int {
  // One of the first two codes opens the block: 300 with a file name, or 290 when there is none.
  // Several codes repeat those of the light itself (40 is m_intensity outside the block and
  // m_physicalIntensity inside), so they have this meaning only after group 295.
  kNoWebFile = 290,
  kWebFile = 300,
  kIntensityMethod = 70,
  kPhysicalIntensity = 40,
  kIlluminanceDistance = 41,
  kLampColorType = 71,
  kLampColorTemp = 42,
  kLampColorPreset = 72,
  kWebRotationX = 43,
  kWebRotationY = 44,
  kWebRotationZ = 45,
  kLightShape = 73,
  kLightLength = 46,
  kLightWidth = 47,
  kLightRadius = 48,
  kShadowSamples = 74,
  kShapeVisibility = 75,
  kHasTarget = 76,
  kExtraDouble = 49,
  kGlyphType = 77,
};
// Entry i belongs to m_extraAngle(i + 1). Code 52 is not in the sequence, so the code can't be
// computed as 50 + i: index 2 gives 53, for m_extraAngle3.
constexpr int kExtraAngleCodes[] = {50, 51, 53, 54, 55};

}  // namespace

// The two cone angles have no initializer in the class, so they must be set here; the other
// defaults stand beside their members, apart from the white colour.
QVDbLightImpl::QVDbLightImpl() : m_hotspotAngle(kDefaultHotspot), m_falloffAngle(kDefaultFalloff) {
  m_color.setRGB(255, 255, 255);
}

QVDbLightImpl::~QVDbLightImpl() = default;

// The cast is unchecked: the light must have been built with a QVDbLightImpl. The result is
// writable even though the light comes in as const.
QVDbLightImpl* QVDbLightImpl::getImpl(const QVDbLight* light) {
  return static_cast<QVDbLightImpl*>(QVDbObjectImpl::getImpl(light));
}

// ============================================================ DWG

QVDB::ErrorStatus QVDbLightImpl::dwgInFields(QVDbDwgFiler* filer) {
  // The entity's data comes first in the stream. If it fails, no member of the light has been
  // touched yet.
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // From here on each read must match the write at the same place in dwgOutFields, in type as well
  // as in order; one field too many or too few shifts all the later ones.
  m_version = filer->ReadInt32();
  m_name = filer->ReadString();
  m_lightType = filer->ReadInt32();
  m_isOn = filer->ReadBool();
  m_color.dwgIn(filer);
  m_isPlottable = filer->ReadBool();
  m_intensity = filer->ReadDouble();
  m_position = filer->ReadPoint3d();
  m_targetLocation = filer->ReadPoint3d();
  // Stored in 32 bits, but only the low 16 count, as in the writer: 65537 would come back as type
  // 1.
  m_attenuation.setAttenuationType(
      static_cast<QVGiLightAttenuation::AttenuationType>(static_cast<std::int16_t>(filer->ReadInt32())));
  m_attenuation.setUseLimits(filer->ReadBool());
  // Read into locals first, because C++ leaves the evaluation order of call arguments open; two
  // reads inside the call could swap start and end.
  const double start = filer->ReadDouble();
  const double end = filer->ReadDouble();
  m_attenuation.setLimits(start, end);
  m_hotspotAngle = filer->ReadDouble();
  m_falloffAngle = filer->ReadDouble();
  m_shadowParameters.setShadowsOn(filer->ReadBool());
  m_shadowParameters.setShadowType(static_cast<QVGiShadowParameters::ShadowType>(filer->ReadInt32()));
  // The size passes through a signed 16-bit field and the cast restores it: 40960 is written as
  // -24576 and becomes 40960 again.
  m_shadowParameters.setShadowMapSize(static_cast<unsigned short>(filer->ReadInt16()));
  m_shadowParameters.setShadowMapSoftness(filer->ReadUInt8());
  // For a file filer the flag and the photometric members stay as they were; convertOnLoad fills
  // them from the record afterwards.
  if (!isFileFiler(filer))
    readPhotometricData(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLightImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(m_version);
  filer->WriteString(m_name);
  filer->WriteInt32(m_lightType);
  filer->WriteBool(m_isOn);
  m_color.dwgOut(filer);
  filer->WriteBool(m_isPlottable);
  filer->WriteDouble(m_intensity);
  filer->WritePoint3d(m_position);
  filer->WritePoint3d(m_targetLocation);
  filer->WriteInt32(static_cast<std::int16_t>(m_attenuation.attenuationType()));
  filer->WriteBool(m_attenuation.useLimits());
  filer->WriteDouble(m_attenuation.startLimit());
  filer->WriteDouble(m_attenuation.endLimit());
  filer->WriteDouble(m_hotspotAngle);
  filer->WriteDouble(m_falloffAngle);
  filer->WriteBool(m_shadowParameters.shadowsOn());
  filer->WriteInt32(m_shadowParameters.shadowType());
  filer->WriteInt16(static_cast<short>(m_shadowParameters.shadowMapSize()));
  filer->WriteInt8(static_cast<signed char>(m_shadowParameters.shadowMapSoftness()));
  if (!isFileFiler(filer))
    writePhotometricData(filer);
  return QVDB::eOk;
}

void QVDbLightImpl::readPhotometricData(QVDbDwgFiler* filer) {
  m_hasPhotometricData = filer->ReadBool();
  // With the flag off nothing more is stored, and the other photometric members keep their earlier
  // values.
  if (!m_hasPhotometricData)
    return;
  // This flag tells whether a string follows. Without one the name is cleared, so that no earlier
  // web file survives the read.
  if (filer->ReadBool())
    m_webFile = filer->ReadString();
  else
    m_webFile = QVDB::String();
  m_physicalIntensityMethod = filer->ReadInt16();
  m_physicalIntensity = filer->ReadDouble();
  m_illuminanceDistance = filer->ReadDouble();
  m_lampColorType = filer->ReadInt16();
  m_lampColorTemp = filer->ReadDouble();
  m_lampColorPreset = filer->ReadInt16();
  const double x = filer->ReadDouble();
  const double y = filer->ReadDouble();
  const double z = filer->ReadDouble();
  m_webRotation.set(x, y, z);
  m_shadowParameters.setExtendedLightShape(static_cast<QVGiShadowParameters::ExtendedLightShape>(filer->ReadInt16()));
  m_shadowParameters.setExtendedLightLength(filer->ReadDouble());
  m_shadowParameters.setExtendedLightWidth(filer->ReadDouble());
  m_shadowParameters.setExtendedLightRadius(filer->ReadDouble());
  m_shadowParameters.setShadowSamples(static_cast<unsigned short>(filer->ReadInt16()));
  m_shadowParameters.setShapeVisibility(filer->ReadInt16() != 0);
  m_hasTarget = filer->ReadInt16() != 0;
  m_extraDouble1 = filer->ReadDouble();
  // The order of the list is the order in the stream and must equal that of the loop in
  // writePhotometricData.
  for (double* angle : {&m_extraAngle1, &m_extraAngle2, &m_extraAngle3, &m_extraAngle4, &m_extraAngle5})
    *angle = filer->ReadDouble();
  m_glyphType = filer->ReadInt16();
}

void QVDbLightImpl::writePhotometricData(QVDbDwgFiler* filer) const {
  filer->WriteBool(m_hasPhotometricData);
  if (!m_hasPhotometricData)
    return;
  // The flag is written in both cases, the string only when it has text; the reader relies on this
  // to know whether to read one.
  filer->WriteBool(!m_webFile.isEmpty());
  if (!m_webFile.isEmpty())
    filer->WriteString(m_webFile);
  filer->WriteInt16(m_physicalIntensityMethod);
  filer->WriteDouble(m_physicalIntensity);
  filer->WriteDouble(m_illuminanceDistance);
  filer->WriteInt16(m_lampColorType);
  filer->WriteDouble(m_lampColorTemp);
  filer->WriteInt16(m_lampColorPreset);
  filer->WriteDouble(m_webRotation.x);
  filer->WriteDouble(m_webRotation.y);
  filer->WriteDouble(m_webRotation.z);
  filer->WriteInt16(static_cast<short>(m_shadowParameters.extendedLightShape()));
  filer->WriteDouble(m_shadowParameters.extendedLightLength());
  filer->WriteDouble(m_shadowParameters.extendedLightWidth());
  filer->WriteDouble(m_shadowParameters.extendedLightRadius());
  filer->WriteInt16(static_cast<short>(m_shadowParameters.shadowSamples()));
  filer->WriteInt16(m_shadowParameters.shapeVisibility() ? 1 : 0);
  filer->WriteInt16(m_hasTarget ? 1 : 0);
  filer->WriteDouble(m_extraDouble1);
  for (double angle : {m_extraAngle1, m_extraAngle2, m_extraAngle3, m_extraAngle4, m_extraAngle5})
    filer->WriteDouble(angle);
  filer->WriteInt16(m_glyphType);
}

// ============================================================ DXF

QVDB::ErrorStatus QVDbLightImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Leaves before the fallback limits come into play, so the attenuation keeps its limits too.
  if (!filer->atSubclassData(kClassName))
    return QVDB::eOk;
  // Groups 41 and 42 arrive separately while setLimits takes both, so they are gathered here and
  // set at the end. A record with 42 = 25 and no 41 gets the limits 1 and 25, whatever the light
  // held before.
  double start = kDefaultStartLimit;
  double end = kDefaultEndLimit;
  // Files of AC1015 give the colour as its word in a second group 90.
  bool versionRead = false;
  // The groups may come in any order, apart from the repeated 90 and the block after 295. Unknown
  // codes are passed over, and of a repeated code the last value stays.
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 1: m_name = filer->ReadString(); break;
      case 10: filer->ReadPoint3d(m_position); break;
      case 11: filer->ReadPoint3d(m_targetLocation); break;
      case 40: m_intensity = filer->ReadDouble(); break;
      case 41: start = filer->ReadDouble(); break;
      case 42: end = filer->ReadDouble(); break;
      case 50: m_hotspotAngle = filer->ReadAngle(); break;
      case 51: m_falloffAngle = filer->ReadAngle(); break;
      case 63:
        // nextItem has already taken the group, so it goes back for the colour to read it whole,
        // code included.
        filer->pushBackItem();
        m_color.dxfIn(filer, kColorOffset, true);
        break;
      case 70: m_lightType = filer->ReadInt16(); break;
      case 72:
        m_attenuation.setAttenuationType(static_cast<QVGiLightAttenuation::AttenuationType>(filer->ReadInt16()));
        break;
      case 73:
        m_shadowParameters.setShadowType(static_cast<QVGiShadowParameters::ShadowType>(filer->ReadInt16()));
        break;
      case 90:
        // The first 90 is the version, a later one the colour. With a single group 90 the colour
        // is left alone.
        if (versionRead) {
          m_color.setColor(static_cast<unsigned>(filer->ReadInt32()));
        } else {
          m_version = filer->ReadInt32();
          versionRead = true;
        }
        break;
      // A 32-bit group cut to 16 bits: 65535 is the largest size that survives, and 65536 would
      // become 0.
      case 91: m_shadowParameters.setShadowMapSize(static_cast<unsigned short>(filer->ReadInt32())); break;
      case 280: m_shadowParameters.setShadowMapSoftness(static_cast<unsigned char>(filer->ReadInt8())); break;
      case 290: m_isOn = filer->ReadBool(); break;
      case 291: m_isPlottable = filer->ReadBool(); break;
      case 292: m_attenuation.setUseLimits(filer->ReadBool()); break;
      case 293: m_shadowParameters.setShadowsOn(filer->ReadBool()); break;
      case 295:
        // The block must be consumed by readPhotometricData and not by this switch, where its 40,
        // 41, 42, 70, 72 and 73 would overwrite the light's own values.
        m_hasPhotometricData = true;
        if (!readPhotometricData(filer)) {
          // The limits gathered so far are still applied before the error is reported.
          m_attenuation.setLimits(start, end);
          return QVDB::eBadDxfSequence;
        }
        break;
      default: break;
    }
  }
  m_attenuation.setLimits(start, end);
  return QVDB::eOk;
}

bool QVDbLightImpl::readPhotometricData(QVDbDxfFiler* filer) {
  // Each value comes under its own code: a group of another code, or the
  // end of the light, ends the block short.
  const auto take = [filer](int code) {
    if (filer->atEOF())
      return false;
    if (filer->nextItem() == code)
      return true;
    // The group goes back unread. That lets the head of the block test one and the same group
    // first for 290 and then for 300.
    filer->pushBackItem();
    return false;
  };
  if (take(kNoWebFile)) {
    // The value is read and dropped; the code itself says that there is no web file.
    filer->ReadBool();
    m_webFile = QVDB::String();
  } else if (take(kWebFile)) {
    m_webFile = filer->ReadString();
  } else {
    return false;
  }
  const auto int16 = [&](int code, std::int16_t& value) {
    if (!take(code))
      return false;
    value = filer->ReadInt16();
    return true;
  };
  const auto real = [&](int code, double& value) {
    if (!take(code))
      return false;
    value = filer->ReadDouble();
    return true;
  };
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  std::int16_t shape = 0;
  double length = 0.0;
  double width = 0.0;
  double radius = 0.0;
  // The || chain runs left to right and stops at the first failure, so the order of the operands
  // is the required order of the groups. The rotation waits in locals: if z is missing,
  // m_webRotation stays whole, though the values before it are already stored.
  if (!int16(kIntensityMethod, m_physicalIntensityMethod) || !real(kPhysicalIntensity, m_physicalIntensity) ||
      !real(kIlluminanceDistance, m_illuminanceDistance) || !int16(kLampColorType, m_lampColorType) ||
      !real(kLampColorTemp, m_lampColorTemp) || !int16(kLampColorPreset, m_lampColorPreset) ||
      !real(kWebRotationX, x) || !real(kWebRotationY, y) || !real(kWebRotationZ, z))
    return false;
  m_webRotation.set(x, y, z);
  if (!int16(kLightShape, shape))
    return false;
  m_shadowParameters.setExtendedLightShape(static_cast<QVGiShadowParameters::ExtendedLightShape>(shape));
  if (!real(kLightLength, length))
    return false;
  m_shadowParameters.setExtendedLightLength(length);
  if (!real(kLightWidth, width))
    return false;
  m_shadowParameters.setExtendedLightWidth(width);
  if (!real(kLightRadius, radius))
    return false;
  m_shadowParameters.setExtendedLightRadius(radius);
  if (!take(kShadowSamples))
    return false;
  m_shadowParameters.setShadowSamples(filer->ReadUInt16());
  if (!take(kShapeVisibility))
    return false;
  m_shadowParameters.setShapeVisibility(filer->ReadUInt16() != 0);
  std::int16_t hasTarget = 0;
  if (!int16(kHasTarget, hasTarget))
    return false;
  m_hasTarget = hasTarget != 0;
  if (!real(kExtraDouble, m_extraDouble1))
    return false;
  double* angles[] = {&m_extraAngle1, &m_extraAngle2, &m_extraAngle3, &m_extraAngle4, &m_extraAngle5};
  for (int i = 0; i < 5; ++i) {
    if (!take(kExtraAngleCodes[i]))
      return false;
    *angles[i] = filer->ReadAngle();
  }
  // The glyph type closes the block and is required like the rest; without it the whole read
  // counts as failed.
  return int16(kGlyphType, m_glyphType);
}

QVDB::ErrorStatus QVDbLightImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kClassName);
  // Must stay the first group 90 after the marker, since dxfInFields takes any further 90 as a
  // colour.
  filer->WriteInt32(90, m_version);
  filer->WriteString(1, m_name);
  filer->WriteInt16(70, static_cast<short>(m_lightType));
  filer->WriteBool(290, m_isOn);
  m_color.dxfOut(filer, kColorOffset);
  filer->WriteBool(291, m_isPlottable);
  filer->WriteDouble(40, m_intensity);
  filer->WritePoint3d(10, m_position);
  filer->WritePoint3d(11, m_targetLocation);
  filer->WriteInt16(72, static_cast<short>(m_attenuation.attenuationType()));
  filer->WriteBool(292, m_attenuation.useLimits());
  filer->WriteDouble(41, m_attenuation.startLimit());
  filer->WriteDouble(42, m_attenuation.endLimit());
  // WriteAngle pairs with ReadAngle in dxfInFields, whereas DWG and XML pass the same members as
  // plain doubles. Changing one side alone would alter the angles on a round trip.
  filer->WriteAngle(50, m_hotspotAngle);
  filer->WriteAngle(51, m_falloffAngle);
  filer->WriteBool(293, m_shadowParameters.shadowsOn());
  filer->WriteInt16(73, static_cast<short>(m_shadowParameters.shadowType()));
  filer->WriteInt32(91, m_shadowParameters.shadowMapSize());
  filer->WriteUInt8(280, m_shadowParameters.shadowMapSoftness());
  if (!isFileFiler(filer))
    QV_NOT_IMPLEMENTED("dxfOutFields");
  return QVDB::eOk;
}

// ============================================================ XML

void QVDbLightImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbLight::desc();
  // The fallback name serves when the class has no descriptor, for instance while it is not
  // registered.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", kMarkerCode, false);
  filer.WriteUInt32(static_cast<std::uint32_t>(m_version), L"Version", kNoCode, false);
  filer.WriteString(m_name.c_str(), L"Name", kNoCode, false);
  filer.WriteInt32(m_lightType, L"LightType", kNoCode, false);
  filer.WriteBool(m_isOn, L"On", kNoCode, false);
  m_color.xmlOut(filer, 0, L"Color");
  filer.WriteBool(m_isPlottable, L"PlotGlyph", kNoCode, false);
  filer.WriteDouble(m_intensity, L"Intensity", kNoCode, false);
  QVDB::WriteXmlDump(filer, m_position, L"Position", kNoCode);
  QVDB::WriteXmlDump(filer, m_targetLocation, L"Target", kNoCode);
  filer.WriteDouble(m_hotspotAngle, L"HotSpot", kNoCode, false);
  filer.WriteDouble(m_falloffAngle, L"FallOff", kNoCode, false);
  m_attenuation.WriteXmlDump(filer);
  m_shadowParameters.WriteXmlDump(filer);
  // The pointer type picks the overload: the address of an XML filer selects the one that writes
  // named properties.
  writePhotometricData(&filer);
}

void QVDbLightImpl::writePhotometricData(IQVXmlDBFiler* filer) const {
  bool has = m_hasPhotometricData;
  filer->WriteBool(has, L"PhotometricData", kNoCode, false);
  if (!has)
    return;
  // The property is left out when there is no web file. No separate flag is written as in DWG, so
  // its absence is the sign.
  if (!m_webFile.isEmpty())
    filer->WriteString(m_webFile.c_str(), L"WebFile", kNoCode, false);
  std::int16_t method = m_physicalIntensityMethod;
  filer->WriteInt16(method, L"PhysIntMethod", kNoCode, false);
  double intensity = m_physicalIntensity;
  filer->WriteDouble(intensity, L"PhysicalIntensity", kNoCode, false);
  double distance = m_illuminanceDistance;
  filer->WriteDouble(distance, L"IllumDist", kNoCode, false);
  std::int16_t colorType = m_lampColorType;
  filer->WriteInt16(colorType, L"LampColorType", kNoCode, false);
  double temperature = m_lampColorTemp;
  filer->WriteDouble(temperature, L"LampColorTemp", kNoCode, false);
  std::int16_t preset = m_lampColorPreset;
  filer->WriteInt16(preset, L"LampColorPreset", kNoCode, false);
  QVGeVector3d rotation = m_webRotation;
  QVDB::WriteXmlDump(*filer, rotation, L"WebRotation", kNoCode);
  bool target = m_hasTarget;
  filer->WriteBool(target, L"HasTarget", kNoCode, false);
  double extra = m_extraDouble1;
  filer->WriteDouble(extra, L"UknownDouble1", kNoCode, false);
  const double angles[] = {m_extraAngle1, m_extraAngle2, m_extraAngle3, m_extraAngle4, m_extraAngle5};
  for (int i = 0; i < 5; ++i) {
    double angle = angles[i];
    // Names count from 1 like the members: i = 0 writes m_extraAngle1 under the name ending in 1.
    filer->WriteDouble(angle, L"UknownAngle" + std::to_wstring(i + 1), kNoCode, false);
  }
  std::int16_t glyph = m_glyphType;
  filer->WriteInt16(glyph, L"GlyphType", kNoCode, false);
}
