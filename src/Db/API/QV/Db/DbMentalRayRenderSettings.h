// QVDbMentalRayRenderSettings: a render preset of the mental-ray renderer
// ("AcDbMentalRayRenderSettings", DXF name "MENTALRAYRENDERSETTINGS"): the
// common values and 44 renderer values, filed in DWG, DXF and the XML form.
// The engine's start-up does not register the class, so drawings keep such
// presets as proxies; a program that registers it can make and file them.
// Only the sampling range has accessors here.
#pragma once

#include <QV/Db/DbRenderSettings.h>

class QVDbMentalRayRenderSettings : public QVDbRenderSettings {
 public:
  // The multiplier's number, as a file gives it.
  enum ShadowSamplingMultiplier : int {};

  QVDbMentalRayRenderSettings();
  ~QVDbMentalRayRenderSettings() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;

  // eOutOfRange, nothing changed, when min > max or either lies outside -3
  // to 5.
  QVDB::ErrorStatus setSampling(int min, int max);
  void sampling(int& min, int& max) const;

  using QVDbRenderSettings::operator==;
  // Not implemented; the comparison as render settings works.
  virtual bool operator==(const QVDbMentalRayRenderSettings& other) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();
};
