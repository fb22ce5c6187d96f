// QVDbRapidRTRenderSettingsImpl: the RapidRT values behind the common ones,
// with their DWG, DXF and XML forms. Readers store every value as it comes;
// only the public setters check ranges.
#pragma once

#include <QV/Db/DbRapidRTRenderSettings.h>

#include "Rendering/DbRenderSettingsImpl.h"

#include <cstdint>

class QVDbRapidRTRenderSettingsImpl : public QVDbRenderSettingsImpl {
 public:
  // The default width and height of each filter type.
  static const float gFilterDefs[5];

  QVDbRapidRTRenderSettingsImpl();
  ~QVDbRapidRTRenderSettingsImpl() override;

  static QVDbRapidRTRenderSettingsImpl* getImpl(const QVDbRapidRTRenderSettings* settings);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // No "AcDbRapidRTRenderSettings" marker: eOk, nothing more read. A group
  // out of order: eBadDxfSequence.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  bool supportsIsPredefinedFlag() const override;

  // The size of the filter type, from gFilterDefs; a type outside the table
  // keeps the size.
  void resetFilterDimensions();

  std::int32_t m_rtClassVersion = 3;
  QVDbRapidRTRenderSettings::RenderTarget m_renderTarget = QVDbRapidRTRenderSettings::kLevel;
  std::int32_t m_renderLevel = 1;
  std::int32_t m_renderTime = 1;
  QVGiLightingMode m_lightingModel = kLightingBasic;
  QVGiFilterType m_filterType = kFilterBox;
  float m_filterWidth = 1.0f;
  float m_filterHeight = 1.0f;
};
