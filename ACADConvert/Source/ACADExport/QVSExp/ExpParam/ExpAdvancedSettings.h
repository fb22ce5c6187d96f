// The export's advanced options file: four switches an earlier generation kept
// apart, read to seed the settings when no settings file exists.
#pragma once

#include "AdvancedSettings.h"

class ExpAdvancedSettings final : public AdvancedSettings {
 public:
  using AdvancedSettings::AdvancedSettings;

  static const std::string exportSectionDN;
  static const std::string lineStyleByLayerODN;
  static const std::string fillingAsWipeoutODN;
  static const std::string saveThumbnailODN;
  static const std::string oneBlockFrgInsertODN;

  // An empty tree afterwards gets the built-in defaults.
  AdvancedOptReadErr Reload() override;
};
