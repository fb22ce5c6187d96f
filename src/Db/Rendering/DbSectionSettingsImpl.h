// QVDbSectionSettingsImpl: the records of a section's settings, one per
// section type with one per kind of geometry, the built-in defaults they
// fall back on, and their DWG, DXF and XML forms. Only the stored records
// are filed; the destination file is kept as a name, never opened.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbSectionSettings.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>
#include <map>

class QVDbSectionSettingsImpl : public QVDbObjectImpl {
 public:
  struct TypeSettings {
    struct GeometrySettings {
      std::int32_t geometryType = 1;
      std::int32_t patternType = 0;
      QVDB::String patternName;
      bool visibility = false;
      QVCmColor color;
      double linetypeScale = 1.0;
      QVDB::String plotStyleName = QVDB::String(L"ByColor");
      QVDB::String layerName = QVDB::String(L"0");
      QVDB::String linetypeName = QVDB::String(L"Continuous");
      std::int32_t lineWeight = -1;
      std::int32_t faceTransparency = 0;
      std::int32_t edgeTransparency = 0;
      bool hatchVisibility = false;
      double hatchAngle = 0.0;
      double hatchSpacing = 1.0;
      double hatchScale = 1.0;
      bool hiddenLine = false;
      bool divisionLines = true;

      std::int32_t flags() const;
      void setFlags(std::int32_t word);
      // eMakeMeProxy when the data left cannot hold the record.
      QVDB::ErrorStatus dwgIn(QVDbDwgFiler* filer);
      void dwgOut(QVDbDwgFiler* filer, QVDbSectionSettings::SectionType type) const;
      QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer);
      void dxfOut(QVDbDxfFiler* filer, QVDbSectionSettings::SectionType type) const;
      void xmlOut(IQVXmlDBFiler& filer, QVDbSectionSettings::SectionType type) const;
    };

    std::int32_t sectionType = 2;
    std::int32_t generationOptions = 17;
    QVArray<QVDbObjectId> sourceObjects;
    QVDbObjectId destinationBlock;
    QVDB::String destinationFile;
    std::map<std::int32_t, GeometrySettings> geometrySettings;

    // eMakeMeProxy for a count the data left cannot hold.
    QVDB::ErrorStatus dwgIn(QVDbDwgFiler* filer);
    void dwgOut(QVDbDwgFiler* filer) const;
    QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer);
    void dxfOut(QVDbDxfFiler* filer) const;
    void xmlOut(IQVXmlDBFiler& filer) const;
  };

  QVDbSectionSettingsImpl();
  ~QVDbSectionSettingsImpl() override;

  static QVDbSectionSettingsImpl* getImpl(const QVDbSectionSettings* settings);

  // eMakeMeProxy for a count the data left cannot hold.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // eInvalidInput without the subclass data; eBadDxfSequence for a record
  // that does not open with its marker group.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Names the settings whose lineweights a DXF file before AC1015 leaves out.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // The record to use for the section type: the stored one when it holds
  // the geometry, else the default one; with `create` the stored record,
  // made when missing, with the defaults of every geometry bit copied in.
  TypeSettings* settings(QVDbSectionSettings::SectionType type, QVDbSectionSettings::Geometry geometry, bool create);

  // A live section until a reader sets another.
  std::int32_t currentSectionType = QVDbSectionSettings::kLiveSection;
  std::map<std::int32_t, TypeSettings> typeSettings;
  std::map<std::int32_t, TypeSettings> defaultTypeSettings;
};
