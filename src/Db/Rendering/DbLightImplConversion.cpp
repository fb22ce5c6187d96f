// The save and load conversions of a light: its photometric values travel
// in files as a record of the extension dictionary, and files up to AC1018
// carry the save marker in the "ACAD" extended data.
#include "Rendering/DbLightImpl.h"

#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/DbXrecordDxfFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/SaveMarker.h"
#include "Entity/ColorByIndex.h"

namespace {

constexpr wchar_t kRecordName[] = L"ADSK_XREC_PHOTOMETRICLIGHTINFO";
// DXF files up to AC1014 hold no lights: the save conversion erases them
// (the save puts the drawing back afterwards).
constexpr int kLastDxfWithoutLights = 21;

// The record under the name, erased, and its entry gone; the extension
// dictionary goes too once nothing is left in it. False when there is no
// record of that name.
bool dropRecord(QVDbObject* light, QVDbDictionary* dictionary) {
  QVDbObject* entry = nullptr;
  if (dictionary->getAt(kRecordName, entry, QVDB::kForWrite) != QVDB::eOk || entry == nullptr)
    return false;
  entry->erase(true);
  dictionary->remove(kRecordName);
  light->releaseExtensionDictionary();
  return true;
}

}  // namespace

void QVDbLightImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // An older record holds the light's colour by its index alone.
  if (QVDB::colorLostBy(version, m_color))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
  writePhotometricData(object, type, version);
  QVDbEntityImpl::convertOnSave(object, type, version);
  if (type == QVDB::kDxf && version <= kLastDxfWithoutLights) {
    object->erase(true);
    return;
  }
  if (version <= QVDB::kSaveMarkerLastVersion)
    QVDB::appendSaveMarker(object);
}

void QVDbLightImpl::convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) {
  // The entity's own conversion takes back what its save put into the
  // extended data of older files (the material among them).
  QVDbEntityImpl::convertOnLoad(object, type, version);
  if (object == nullptr)
    return;
  if (version <= QVDB::kSaveMarkerLastVersion)
    QVDB::removeSaveMarker(object, true);
  readPhotometricData(object, type, version);
}

void QVDbLightImpl::writePhotometricData(QVDbObject* object, QVDB::SaveFileType, QVDB::AcDbDwgVersion) {
  // A record left from before goes: the values are the light's.
  if (auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite))
    if (!dropRecord(object, dictionary))
      object->releaseExtensionDictionary();
  if (!m_hasPhotometricData)
    return;
  QVDbXrecord* record = object->createXrecord(QVDB::String(kRecordName), QVDB::kDrcIgnore);
  if (record == nullptr)
    return;
  QVDbXrecordDxfFiler filer(record, database());
  if (m_webFile.isEmpty())
    filer.WriteBool(290, false);
  else
    filer.WriteString(300, m_webFile);
  filer.WriteInt16(70, m_physicalIntensityMethod);
  filer.WriteDouble(40, m_physicalIntensity);
  filer.WriteDouble(41, m_illuminanceDistance);
  filer.WriteInt16(71, m_lampColorType);
  filer.WriteDouble(42, m_lampColorTemp);
  filer.WriteInt16(72, m_lampColorPreset);
  filer.WriteDouble(43, m_webRotation.x);
  filer.WriteDouble(44, m_webRotation.y);
  filer.WriteDouble(45, m_webRotation.z);
  filer.WriteInt16(73, static_cast<short>(m_shadowParameters.extendedLightShape()));
  filer.WriteDouble(46, m_shadowParameters.extendedLightLength());
  filer.WriteDouble(47, m_shadowParameters.extendedLightWidth());
  filer.WriteDouble(48, m_shadowParameters.extendedLightRadius());
  filer.WriteInt16(74, static_cast<short>(m_shadowParameters.shadowSamples()));
  filer.WriteInt16(75, m_shadowParameters.shapeVisibility() ? 1 : 0);
  filer.WriteInt16(76, m_hasTarget ? 1 : 0);
  filer.WriteDouble(49, m_extraDouble1);
  filer.WriteAngle(50, m_extraAngle1);
  filer.WriteAngle(51, m_extraAngle2);
  filer.WriteAngle(53, m_extraAngle3);
  filer.WriteAngle(54, m_extraAngle4);
  filer.WriteAngle(55, m_extraAngle5);
  filer.WriteUInt16Opt(77, static_cast<unsigned short>(m_glyphType), 0);
}

void QVDbLightImpl::readPhotometricData(QVDbObject* object, QVDB::SaveFileType, QVDB::AcDbDwgVersion) {
  auto* dictionary = object->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForWrite);
  if (dictionary == nullptr)
    return;
  QVDbObject* entry = nullptr;
  auto* record = dictionary->getAt(kRecordName, entry, QVDB::kForWrite) == QVDB::eOk
                     ? dynamic_cast<QVDbXrecord*>(entry)
                     : nullptr;
  if (record == nullptr) {
    object->releaseExtensionDictionary();
    return;
  }
  m_hasPhotometricData = true;
  m_takenRecord = record->objectId().handle();
  m_takenDictionary = dictionary->objectId().handle();
  {
    QVDbXrecordDxfFiler filer(record, database());
    while (!filer.atEOF()) {
      switch (filer.nextItem()) {
        case 290: m_webFile = QVDB::String(); break;
        case 300: m_webFile = filer.ReadString(); break;
        case 70: m_physicalIntensityMethod = filer.ReadInt16(); break;
        case 40: m_physicalIntensity = filer.ReadDouble(); break;
        case 41: m_illuminanceDistance = filer.ReadDouble(); break;
        case 71: m_lampColorType = filer.ReadInt16(); break;
        case 42: m_lampColorTemp = filer.ReadDouble(); break;
        case 72: m_lampColorPreset = filer.ReadInt16(); break;
        case 43: m_webRotation.x = filer.ReadDouble(); break;
        case 44: m_webRotation.y = filer.ReadDouble(); break;
        case 45: m_webRotation.z = filer.ReadDouble(); break;
        case 73:
          m_shadowParameters.setExtendedLightShape(
              static_cast<QVGiShadowParameters::ExtendedLightShape>(filer.ReadInt16()));
          break;
        case 46: m_shadowParameters.setExtendedLightLength(filer.ReadDouble()); break;
        case 47: m_shadowParameters.setExtendedLightWidth(filer.ReadDouble()); break;
        case 48: m_shadowParameters.setExtendedLightRadius(filer.ReadDouble()); break;
        case 74: m_shadowParameters.setShadowSamples(filer.ReadUInt16()); break;
        case 75: m_shadowParameters.setShapeVisibility(filer.ReadInt16() != 0); break;
        case 76: m_hasTarget = filer.ReadInt16() != 0; break;
        case 49: m_extraDouble1 = filer.ReadDouble(); break;
        case 50: m_extraAngle1 = filer.ReadAngle(); break;
        case 51: m_extraAngle2 = filer.ReadAngle(); break;
        case 53: m_extraAngle3 = filer.ReadAngle(); break;
        case 54: m_extraAngle4 = filer.ReadAngle(); break;
        case 55: m_extraAngle5 = filer.ReadAngle(); break;
        case 77: m_glyphType = static_cast<std::int16_t>(filer.ReadUInt16()); break;
        default: break;
      }
    }
  }
  dropRecord(object, dictionary);
}
