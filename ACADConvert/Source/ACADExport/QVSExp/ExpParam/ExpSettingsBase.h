// The owner of a settings record: the files chosen in the dialog and the
// advanced options shared by both output types.
#pragma once

#include "ExpAdvancedSettings.h"

#include <string>
#include <vector>

class ExpDXFDWGSettingsBase;
class ExpCommonSettings;

class ExpSettingsBase {
 public:
  ExpSettingsBase() = default;
  ExpSettingsBase(const ExpSettingsBase&) = delete;
  ExpSettingsBase& operator=(const ExpSettingsBase&) = delete;
  // Drops the shared advanced options; the next user reads them again.
  virtual ~ExpSettingsBase();
  virtual ExpDXFDWGSettingsBase& GetSettingsDXFDWG() = 0;
  virtual const ExpDXFDWGSettingsBase& GetSettingsDXFDWG() const = 0;
  virtual ExpCommonSettings& GetSettingsCommon() = 0;

  // Re-reads the advanced options file; its errors are not reported.
  void LoadConfig();
  // Made on first use, not read yet.
  static ExpAdvancedSettings* GetAdvancedSettings();
  // Copies of the source and destination lists, in place of what the vectors held.
  void getFileNames(std::vector<std::wstring>& src, std::vector<std::wstring>& dst) const;

 protected:
  std::vector<std::wstring> m_vSrcFiles;
  std::vector<std::wstring> m_vDstFiles;
  static ExpAdvancedSettings* m_advancedSet;
};
