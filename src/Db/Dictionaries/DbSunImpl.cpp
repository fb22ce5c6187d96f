/*
 * Holds the values of a sun and carries them through DWG, DXF and an XML dump. Each reader and
 * writer lets the QVDbObjectImpl base do its part first, and the four file methods stop with the
 * base's status if that fails. DWG goes by field order alone and DXF by group codes, so
 * dwgInFields and dwgOutFields must change together. Around the file work, the conversion methods
 * add or remove a save marker, and for old DXF files they erase the sun and report it through
 * leftOutByVersionOf.
 */
#include "Dictionaries/DbSunImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbSun.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/SaveMarker.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSun";
constexpr wchar_t kXmlName[] = L"QvDbSun";
// 21 September 2011, 15:00.
constexpr unsigned kDefaultJulianDay = 2455826;
// 15 hours of 3,600 seconds of 1,000 milliseconds give 54,000,000.
constexpr unsigned kDefaultMsecs = 54000000;
// Used for both reading and writing the colour in DXF: the usual colour group 62 plus 1 gives the
// 63 that dxfInFields looks for.
constexpr int kColorOffset = 1;
// Files of this version and older keep a save marker on the sun.
constexpr int kMarkedUpTo = 31;
constexpr int kFirstTrueColor = 24;

}  // namespace

QVDbSunImpl::QVDbSunImpl() {
  m_shadow.setShadowType(QVGiShadowParameters::kAreaSampled);
  m_color.setRGB(255, 255, 255);
  m_date.setJulianDate(kDefaultJulianDay, kDefaultMsecs);
}

QVDbSunImpl::~QVDbSunImpl() = default;

QVDbSunImpl* QVDbSunImpl::getImpl(const QVDbSun* sun) {
  return static_cast<QVDbSunImpl*>(QVDbObjectImpl::getImpl(sun));
}

QVDB::ErrorStatus QVDbSunImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Any version above 0 is read with the one layout below. Order and widths must mirror
  // dwgOutFields, since a field read out of place shifts the ones after it.
  if (filer->ReadInt32() <= 0)
    return QVDB::eOk;
  m_on = filer->ReadBool();
  m_color.dwgIn(filer);
  m_intensity = filer->ReadDouble();
  m_shadow.setShadowsOn(filer->ReadBool());
  m_date.dwgIn(filer);
  m_daylightSavingsOn = filer->ReadBool();
  m_shadow.setShadowType(static_cast<QVGiShadowParameters::ShadowType>(filer->ReadInt32()));
  // The size travels as a signed 16-bit number and the cast restores it: 40000 is written as
  // -25536 and comes back as 40000.
  m_shadow.setShadowMapSize(static_cast<unsigned short>(filer->ReadInt16()));
  m_shadow.setShadowMapSoftness(filer->ReadUInt8());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSunImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt32(kCurrentVersion);
  filer->WriteBool(m_on);
  m_color.dwgOut(filer);
  filer->WriteDouble(m_intensity);
  filer->WriteBool(m_shadow.shadowsOn());
  m_date.dwgOut(filer);
  filer->WriteBool(m_daylightSavingsOn);
  filer->WriteInt32(m_shadow.shadowType());
  filer->WriteInt16(static_cast<short>(m_shadow.shadowMapSize()));
  filer->WriteUInt8(m_shadow.shadowMapSoftness());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSunImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the subclass marker the sun keeps the values it has, and the read still counts as a
  // success.
  if (!filer->atSubclassData(kClassName))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 40: m_intensity = filer->ReadDouble(); break;
      case 63:
        // The colour reads its own group, so the 63 just taken goes back first; otherwise dxfIn
        // would begin at the item after it.
        filer->pushBackItem();
        m_color.dxfIn(filer, kColorOffset, true);
        break;
      case 70: m_shadow.setShadowType(static_cast<QVGiShadowParameters::ShadowType>(filer->ReadInt16())); break;
      case 71: m_shadow.setShadowMapSize(static_cast<unsigned short>(filer->ReadInt16())); break;
      // The version is read past and not tested, so it does not end the read here as it can in
      // dwgInFields.
      case 90: filer->ReadInt32(); break;
      // Day and time come in two groups. Each case sets its own half and passes the other back
      // unchanged, so 91 and 92 may arrive in either order.
      case 91: m_date.setJulianDate(static_cast<unsigned>(filer->ReadInt32()), m_date.msecsPastMidnight()); break;
      case 92: m_date.setJulianDate(m_date.julianDay(), static_cast<unsigned>(filer->ReadInt32())); break;
      case 280: m_shadow.setShadowMapSoftness(filer->ReadUInt8()); break;
      case 290: m_on = filer->ReadBool(); break;
      case 291: m_shadow.setShadowsOn(filer->ReadBool()); break;
      case 292: m_daylightSavingsOn = filer->ReadBool(); break;
      default: break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSunImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kClassName);
  filer->WriteInt32(90, kCurrentVersion);
  filer->WriteBool(290, m_on);
  m_color.dxfOut(filer, kColorOffset);
  filer->WriteDouble(40, m_intensity);
  filer->WriteBool(291, m_shadow.shadowsOn());
  filer->WriteInt32(91, static_cast<int>(m_date.julianDay()));
  filer->WriteInt32(92, static_cast<int>(m_date.msecsPastMidnight()));
  filer->WriteBool(292, m_daylightSavingsOn);
  filer->WriteUInt16(70, static_cast<unsigned short>(m_shadow.shadowType()));
  filer->WriteUInt16(71, m_shadow.shadowMapSize());
  filer->WriteUInt8(280, m_shadow.shadowMapSoftness());
  return QVDB::eOk;
}

void QVDbSunImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbSun::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  std::int32_t version = kCurrentVersion;
  filer.WriteInt32(version, L"CurrentVersion", 90, false);
  filer.WriteBool(m_on, L"On", 290, false);
  m_color.xmlOut(filer, 0, L"Color");
  filer.WriteDouble(m_intensity, L"Intensity", 40, false);
  bool shadowsOn = m_shadow.shadowsOn();
  filer.WriteBool(shadowsOn, L"ShadowsOn", 291, false);
  std::int32_t day = static_cast<std::int32_t>(m_date.julianDay());
  filer.WriteInt32(day, L"JulianDay", 91, false);
  // The value under this label is in milliseconds, 54000000 for a new sun, the same number that
  // DXF group 92 carries.
  std::int32_t msecs = static_cast<std::int32_t>(m_date.msecsPastMidnight());
  filer.WriteInt32(msecs, L"SecsPastMidnight", 92, false);
  filer.WriteBool(m_daylightSavingsOn, L"DayLightSavingsOn", 292, false);
  std::uint16_t shadowType = static_cast<std::uint16_t>(m_shadow.shadowType());
  filer.WriteUInt16(shadowType, L"ShadowType", 70, false);
  std::uint16_t mapSize = m_shadow.shadowMapSize();
  filer.WriteUInt16(mapSize, L"ShadowMapSize", 71, false);
  std::uint8_t softness = m_shadow.shadowMapSoftness();
  filer.WriteUInt8(softness, L"ShadowMapSoftness", 280, false);
}

void QVDbSunImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  QVDbObjectImpl::convertOnLoad(object, type, version);
  if (version <= kMarkedUpTo)
    QVDB::removeSaveMarker(object, true);
}

void QVDbSunImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  if (type == QVDB::kDxf && version <= QVDB::kSaveMarkerLastVersion) {
    // The sun is erased before the base conversion, and the return skips the marker below, as
    // nothing is left to mark.
    QVDbDatabaseImpl::leftOutByVersionOf(object);
    object->erase(true);
    return;
  }
  // A file before true colours holds the colour's index alone.
  if (version < kFirstTrueColor && (m_color.isByColor() || !m_color.colorName().isEmpty()))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  QVDbObjectImpl::convertOnSave(object, type, version);
  // The read of such a file takes a marker out.
  if (version <= kMarkedUpTo)
    QVDB::appendSaveMarker(object);
}

void QVDbSunImpl::convertOwnedOnSave(QVDbObject* owner, const QVDbObjectId& sunId, QVDB::SaveFileType type,
                                     QVDB::AcDbDwgVersion version) {
  if (sunId.isNull())
    return;
  // The sun may be an entry of a dictionary too, converted already.
  if (auto* sun = sunId.openObject<QVDbObject>(QVDB::kForWrite); sun != nullptr && !sun->isErased()) {
    QVDbObjectImpl::getImpl(sun)->convertOnSave(sun, type, version);
    // The conversion may have erased the sun, so its state is tested again before the write open
    // is downgraded.
    if (!sun->isErased())
      sun->downgradeOpen();
  }
  // The test is on the id and outside the block above, so the owner is also reported when the sun
  // was erased earlier, through its dictionary entry.
  if (sunId.isErased() && type == QVDB::kDxf && version <= QVDB::kSaveMarkerLastVersion)
    QVDbDatabaseImpl::leftOutByVersionOf(owner);
}
