// QVDbRenderSettingsImpl: the values every render preset has, and their
// DWG, DXF and XML forms, which the derived presets file first.
//
// The predefined flag: a kind that carries one (supportsIsPredefinedFlag)
// files it behind this part only for AC1027 with maintenance release 57,
// with the class version written one higher; every other target carries it
// in the derived part. Readers go by the value: a class version of 3 is
// stored as 2 and followed by the flag.
#pragma once

#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbRenderSettings;

class QVDbRenderSettingsImpl : public QVDbObjectImpl {
 public:
  QVDbRenderSettingsImpl();
  ~QVDbRenderSettingsImpl() override;

  static QVDbRenderSettingsImpl* getImpl(const QVDbRenderSettings* settings);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // No "AcDbRenderSettings" marker: eOk, nothing read. A group out of order:
  // eBadDxfSequence, the values read before it kept.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Files up to version 16 hold no presets, but no writer writes them:
  // the preset is never erased for a save.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  virtual bool supportsIsPredefinedFlag() const;
  // Whether the flag travels behind this part for the filer's target.
  bool predefinedInBasePart(const QVDbFiler* filer) const;
  // Takes the next group when it has the code; otherwise leaves it, and the
  // end of the object, for the caller's refusal.
  static bool nextGroupIs(QVDbDxfFiler* filer, int code);

  QVDB::String m_name;
  QVDB::String m_description;
  std::int32_t m_classVersion = 2;
  std::int32_t m_displayIndex = 0;
  bool m_materialsEnabled = true;
  bool m_textureSampling = true;
  bool m_backFacesEnabled = true;
  bool m_shadowsEnabled = true;
  QVDB::String m_previewImageFileName;
  bool m_diagnosticBackgroundEnabled = false;
  bool m_isPredefined = false;
};
