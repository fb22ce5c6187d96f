// QVDbRapidRTRenderSettings: a render preset of the RapidRT renderer
// ("AcDbRapidRTRenderSettings", DXF name "RAPIDRTRENDERSETTINGS"): the
// common values, the render target, level and time, the lighting model and
// the filter with its size. The one kind of preset that files the
// predefined flag.
#pragma once

#include <QV/Db/DbRenderSettings.h>
#include <QV/Gi/GiRenderModes.h>

class QVDbRapidRTRenderSettings : public QVDbRenderSettings {
 public:
  enum RenderTarget : int { kLevel = 0, kTime = 1, kInfinite = 2 };

  // Target 0, level 1, time 1, lighting 1, filter 0 of 1 by 1.
  QVDbRapidRTRenderSettings();
  ~QVDbRapidRTRenderSettings() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Sets nothing: 0.
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;

  // The setters answer eInvalidInput, nothing changed, for a value out of
  // range: target 0 to 2, level 1 to 50, time 1 to 1440 (minutes), lighting
  // 0 to 2, filter type 0 to 4, width and height 0 to 8.
  RenderTarget renderTarget() const;
  QVDB::ErrorStatus setRenderTarget(RenderTarget target);
  int renderLevel() const;
  QVDB::ErrorStatus setRenderLevel(int level);
  int renderTime() const;
  QVDB::ErrorStatus setRenderTime(int minutes);
  QVGiLightingMode lightingModel() const;
  QVDB::ErrorStatus setLightingModel(QVGiLightingMode mode);
  QVGiFilterType filterType() const;
  // The filter size becomes the type's default.
  QVDB::ErrorStatus setFilterType(QVGiFilterType type);
  float filterWidth() const;
  QVDB::ErrorStatus setFilterWidth(float width);
  float filterHeight() const;
  QVDB::ErrorStatus setFilterHeight(float height);
  void filterDimensions(float& width, float& height) const;
  // The width first: a refused height leaves the new width stored.
  QVDB::ErrorStatus setFilterDimensions(float width, float height);

  using QVDbRenderSettings::operator==;
  // The common comparison and the RapidRT values.
  virtual bool operator==(const QVDbRapidRTRenderSettings& other) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
