// QVDbPlotSettingsValidator: what a host that knows its plot devices tells
// the engine about them. The engine's own services have none; a host's
// services hand one out through plotSettingsValidator().
#pragma once

#include <QV/Base/String.h>

class QVDbPlotSettings;

class QVDbPlotSettingsValidator {
 public:
  virtual ~QVDbPlotSettingsValidator();

  // The name the user sees for the paper `canonicalName` of the device
  // that `settings` plot to.
  virtual QVDB::String getMediaDisplayName(const QVDbPlotSettings* settings, const QVDB::String& canonicalName) = 0;
};
