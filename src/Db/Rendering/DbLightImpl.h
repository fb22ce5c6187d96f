// QVDbLightImpl: the stored settings of a light, in the order its forms
// file them. The photometric values (m_hasPhotometricData on) travel in
// files as the record "ADSK_XREC_PHOTOMETRICLIGHTINFO" of the extension
// dictionary, which the save conversion writes and the load conversion
// takes back; filers that work in memory carry them in the object data.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/GiLight.h>

#include "Entity/EntityImpl.h"

#include <cstdint>

class IQVXmlDBFiler;
class QVDbLight;

class QVDbLightImpl : public QVDbEntityImpl {
 public:
  QVDbLightImpl();
  ~QVDbLightImpl() override;

  static QVDbLightImpl* getImpl(const QVDbLight* light);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbLight" marker keeps the light as it is.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // Filers other than file filers write all and then report the operation
  // as not implemented.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Writes the photometric record; files up to AC1018 get the save marker.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Takes the photometric record back and, for files up to AC1018, the
  // save marker out. It runs the entity's own load conversion first, as
  // every entity's does: the save ran the entity's conversion, which keeps
  // what older files have no field for (the material among them) in the
  // extended data, and only the entity's load takes it back from there.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // --- the in-memory photometric block
  void readPhotometricData(QVDbDwgFiler* filer);
  void writePhotometricData(QVDbDwgFiler* filer) const;
  // The values after group 295, one from each group of the block; false,
  // with the values read so far, when a group is missing or of the wrong
  // code.
  bool readPhotometricData(QVDbDxfFiler* filer);
  // --- the photometric record of the extension dictionary
  void readPhotometricData(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  void writePhotometricData(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // --- the XML properties "PhotometricData" to "GlyphType"
  void writePhotometricData(IQVXmlDBFiler* filer) const;

  std::int32_t m_version = 1;
  QVDB::String m_name;
  // 1 distant, 2 point, 3 spot.
  std::int32_t m_lightType = 3;
  bool m_isOn = true;
  bool m_isPlottable = false;
  QVCmColor m_color;
  double m_intensity = 1.0;
  QVGePoint3d m_position;
  QVGePoint3d m_targetLocation{1.0, 1.0, 1.0};
  QVGiLightAttenuation m_attenuation;
  double m_hotspotAngle;
  double m_falloffAngle;
  QVGiShadowParameters m_shadowParameters;
  bool m_hasPhotometricData = false;
  double m_physicalIntensity = 1500.0;
  double m_illuminanceDistance = 1.0;
  std::int16_t m_physicalIntensityMethod = 0;
  std::int16_t m_lampColorType = 1;
  std::int16_t m_lampColorPreset = 0;
  std::int16_t m_glyphType = 0;
  double m_lampColorTemp = 3600.0;
  QVDB::String m_webFile;
  QVGeVector3d m_webRotation;
  bool m_hasTarget = false;
  // Values without a meaning here, kept for the round trip.
  double m_extraDouble1 = 0.0;
  double m_extraAngle1 = 0.0;
  double m_extraAngle2 = 0.0;
  double m_extraAngle3 = 1.0;
  double m_extraAngle4 = 0.0;
  double m_extraAngle5 = 0.0;
  // The handles of the record the last load took back and of the extension
  // dictionary that held it; in memory only, so that what a file held
  // beyond the drawing can be told.
  QVDbHandle m_takenRecord;
  QVDbHandle m_takenDictionary;
};
