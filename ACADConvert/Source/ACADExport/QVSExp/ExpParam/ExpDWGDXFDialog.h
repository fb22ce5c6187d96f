// The export settings dialog: fills the host dialog's record from a settings
// record, shows it, and after OK writes the user's choices back.
#pragma once

#include "ExpDXFDWGSettingsBase.h"

#include <tarven/ExportDialogs.h>

#include <string>
#include <vector>

class ExpDWGDXFDialog {
 public:
  ExpDWGDXFDialog(tvapi::WindowHandle pParent, unsigned uResID, unsigned uHelpID,
                  ExpDXFDWGSettingsBase& rSettings);
  ExpDWGDXFDialog(const ExpDWGDXFDialog&) = delete;
  ExpDWGDXFDialog& operator=(const ExpDWGDXFDialog&) = delete;
  virtual ~ExpDWGDXFDialog();
  // This dialog chooses no files: both emptied.
  virtual void getFileNames(std::vector<std::wstring>& src, std::vector<std::wstring>& dst) const;
  // False, nothing shown, without a dialogs presenter.
  virtual bool ShowDialog();
  virtual void ChekcOutFilesPaths() {}

  // The page buttons, as the events handler forwards them.
  void SymbolsFileButtonClick();
  void SymbolsDefaultFileButtonClick();
  void SymbolsSaveButtonClick();
  void LACFileButtonClick();
  void LACDefaultFileButtonClick();
  void LACSaveButtonClick();

  const dialogs::ConverterDwgDxfExportDialogParam& Param() const { return dlgParam_; }

  static constexpr unsigned s_nMaxDistance = 50;

  // The text of each file version, 2000 to 2018, fetched once.
  static const std::vector<std::wstring>& VersionTexts();
  // 4 (2000) for a text of no other version.
  static tv_AutoCadFileVersionEnum VersionOfText(const std::wstring& text);

 protected:
  void FillSymbolRows();
  void SymbolRowsToMap();
  void FillLayerRows();
  void LayerRowsToMap();

  ExpDXFDWGSettingsBase& m_rSettings;
  tvapi::WindowHandle m_hWnd;
  dialogs::ConverterDwgDxfExportDialogParam dlgParam_;
  dialogs::IConverterDwgDxfExportDlgPtr dlg_;
  std::wstring dlgTitle_;
};
