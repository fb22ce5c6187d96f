// QVDbMentalRayRenderSettingsImpl: the 44 mental-ray values behind the
// common ones, and QVDbRenderSettingsXdicHelper, which keeps 16-bit values
// of a preset in an xrecord of its extension dictionary.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/DbMentalRayRenderSettings.h>
#include <QV/Gi/GiRenderModes.h>

#include "Rendering/DbRenderSettingsImpl.h"

#include <cstdint>

class QVDbXrecord;
struct resbuf;

// 16-bit values of an object, one per group code, in the xrecord xrecName()
// of its extension dictionary; a value not stored there is the caller's
// default.
class QVDbRenderSettingsXdicHelper {
 public:
  virtual ~QVDbRenderSettingsXdicHelper() = default;

  virtual const QVDB::String& xrecName() const = 0;
  // A new chain of the codes with their default values, owned by the caller.
  virtual resbuf* xrecDefResBuf() const = 0;

  // The xrecord, with the extension dictionary, made when missing.
  QVDbXrecord* createXrec(QVDbObject* object) const;
  short getValue(const QVDbObject* object, short code, short defaultValue) const;
  // A code the record holds changes in place; otherwise the record becomes
  // the default chain with the values the record held and the new one. A
  // code the default chain lacks is an internal error (custom_fatal).
  void setValue(QVDbObject* object, short code, short value);
  void setValueIfNotEq(QVDbObject* object, short code, short value, short defaultValue);
};

class QVDbMentalRayRenderSettingsImpl : public QVDbRenderSettingsImpl, public QVDbRenderSettingsXdicHelper {
 public:
  // "ADSK_XREC_MENTALRAYSETTINGSINFO".
  static const QVDB::String s_xrecName;

  QVDbMentalRayRenderSettingsImpl();
  ~QVDbMentalRayRenderSettingsImpl() override;

  static QVDbMentalRayRenderSettingsImpl* getImpl(const QVDbMentalRayRenderSettings* settings);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // No "AcDbMentalRayRenderSettings" marker: eOk, nothing more read. A
  // group out of order: eBadDxfSequence.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The values as child elements under their keys.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  const QVDB::String& xrecName() const override;
  // 70 = 2, 71 = 4, 72 = 0.
  resbuf* xrecDefResBuf() const override;

  // Not implemented.
  void setFinalGatheringMode(QVDbObject* object, QVGiMrFinalGatheringMode mode);
  QVGiMrFinalGatheringMode finalGatheringMode(const QVDbObject* object) const;
  void setExportMIMode(QVDbObject* object, QVGiMrExportMIMode mode);
  QVGiMrExportMIMode exportMIMode(const QVDbObject* object) const;
  void setShadowSamplingMultiplier(QVDbObject* object, QVDbMentalRayRenderSettings::ShadowSamplingMultiplier value);
  QVDbMentalRayRenderSettings::ShadowSamplingMultiplier shadowSamplingMultiplier(const QVDbObject* object) const;

  // A 32-bit enumeration value filed as 16 bits (read back with its sign).
  struct Enum16 {
    std::int32_t value;
  };

  // Calls visit(key, dxfCode, value) for each value in filing order; the
  // value is an std::int32_t, an Enum16, a double, a float (filed widened),
  // a bool or a QVDB::String. The last value has no key of its own in the
  // files: "trailingfactor".
  template <class Self, class Visit>
  static void forEachValue(Self& self, Visit&& visit);

  std::int32_t m_mrClassVersion = 2;
  std::int32_t m_samplingMin = -1;
  std::int32_t m_samplingMax = 0;
  Enum16 m_samplingFilter{0};
  double m_filterWidth = 1.0;
  double m_filterHeight = 1.0;
  float m_contrastRed = 0.1f;
  float m_contrastGreen = 0.1f;
  float m_contrastBlue = 0.1f;
  float m_contrastAlpha = 0.1f;
  Enum16 m_shadowMode{0};
  bool m_shadowMapsEnabled = true;
  bool m_rayTracingEnabled = true;
  std::int32_t m_rayTraceDepthReflection = 2;
  std::int32_t m_rayTraceDepthRefraction = 2;
  std::int32_t m_rayTraceDepthSum = 4;
  bool m_globalIlluminationEnabled = false;
  std::int32_t m_giSampleCount = 500;
  bool m_giSampleRadiusEnabled = false;
  double m_giSampleRadius = 1.0;
  std::int32_t m_giPhotonsPerLight = 10000;
  std::int32_t m_photonTraceDepthReflection = 5;
  std::int32_t m_photonTraceDepthRefraction = 5;
  std::int32_t m_photonTraceDepthSum = 5;
  bool m_finalGatheringEnabled = false;
  std::int32_t m_fgRayCount = 1000;
  bool m_fgRadiusStateMin = false;
  bool m_fgRadiusStateMax = false;
  bool m_fgRadiusStatePixels = false;
  double m_fgSampleRadiusMin = 1.0;
  double m_fgSampleRadiusMax = 1.0;
  double m_lightLuminanceScale = 1500.0;
  Enum16 m_diagnosticMode{0};
  Enum16 m_diagnosticGridMode{0};
  float m_diagnosticGridSize = 10.0f;
  Enum16 m_diagnosticPhotonMode{0};
  bool m_diagnosticSamplesMode = false;
  Enum16 m_diagnosticBspMode{0};
  bool m_exportMIEnabled = false;
  // Kept as a text; nothing writes the file.
  QVDB::String m_exportMIFileName;
  std::int32_t m_tileSize = 32;
  Enum16 m_tileOrder{0};
  std::int32_t m_memoryLimit = 1048;
  float m_trailingFactor = 1.0f;
};

template <class Self, class Visit>
void QVDbMentalRayRenderSettingsImpl::forEachValue(Self& self, Visit&& visit) {
  visit(L"mr_classversion", 90, self.m_mrClassVersion);
  visit(L"samplingmin", 90, self.m_samplingMin);
  visit(L"samplingmax", 90, self.m_samplingMax);
  visit(L"samplingfilter", 70, self.m_samplingFilter);
  visit(L"width", 40, self.m_filterWidth);
  visit(L"height", 40, self.m_filterHeight);
  visit(L"samplingcontrastcolorr", 40, self.m_contrastRed);
  visit(L"samplingcontrastcolorg", 40, self.m_contrastGreen);
  visit(L"samplingcontrastcolorb", 40, self.m_contrastBlue);
  visit(L"samplingcontrastcolora", 40, self.m_contrastAlpha);
  visit(L"shadowmode", 70, self.m_shadowMode);
  visit(L"shadowmapsenabled", 290, self.m_shadowMapsEnabled);
  visit(L"raytracingenabled", 290, self.m_rayTracingEnabled);
  visit(L"raytracedepthreflection", 90, self.m_rayTraceDepthReflection);
  visit(L"raytracedepthrefraction", 90, self.m_rayTraceDepthRefraction);
  visit(L"raytracedepthsum", 90, self.m_rayTraceDepthSum);
  visit(L"globalilluminationenabled", 290, self.m_globalIlluminationEnabled);
  visit(L"gisamplecount", 90, self.m_giSampleCount);
  visit(L"gisampleradiusenabled", 290, self.m_giSampleRadiusEnabled);
  visit(L"gisampleradius", 40, self.m_giSampleRadius);
  visit(L"giphotonsperlight", 90, self.m_giPhotonsPerLight);
  visit(L"photontracedepthreflection", 90, self.m_photonTraceDepthReflection);
  visit(L"photontracedepthrefraction", 90, self.m_photonTraceDepthRefraction);
  visit(L"photontracedepthsum", 90, self.m_photonTraceDepthSum);
  visit(L"finalgatheringenabled", 290, self.m_finalGatheringEnabled);
  visit(L"fgraycount", 90, self.m_fgRayCount);
  visit(L"fgradiusstatemin", 290, self.m_fgRadiusStateMin);
  visit(L"fgradiusstatemax", 290, self.m_fgRadiusStateMax);
  visit(L"fgradiusstatepixels", 290, self.m_fgRadiusStatePixels);
  visit(L"fgsampleradiusmin", 40, self.m_fgSampleRadiusMin);
  visit(L"fgsampleradiusmax", 40, self.m_fgSampleRadiusMax);
  visit(L"lightluminancescale", 40, self.m_lightLuminanceScale);
  visit(L"diagnosticmode", 70, self.m_diagnosticMode);
  visit(L"diagnosticgridmode", 70, self.m_diagnosticGridMode);
  visit(L"diagnosticgridsize", 40, self.m_diagnosticGridSize);
  visit(L"diagnosticphotonmode", 70, self.m_diagnosticPhotonMode);
  visit(L"diagnosticbspmode", 70, self.m_diagnosticBspMode);
  visit(L"exportmienabled", 290, self.m_exportMIEnabled);
  visit(L"exportmifilename", 1, self.m_exportMIFileName);
  visit(L"tilesize", 90, self.m_tileSize);
  visit(L"tileorder", 70, self.m_tileOrder);
  visit(L"memorylimit", 90, self.m_memoryLimit);
  // Filed after the memory limit, though it belongs with the diagnostics.
  visit(L"diagnosticsamplesmode", 290, self.m_diagnosticSamplesMode);
  visit(L"trailingfactor", 40, self.m_trailingFactor);
}
