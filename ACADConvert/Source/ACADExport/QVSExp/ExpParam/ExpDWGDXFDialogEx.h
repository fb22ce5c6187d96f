// The export settings dialog with the page that pairs the source documents
// with their output files.
#pragma once

#include "ExpDWGDXFDialog.h"

#include <string>
#include <vector>

class ExpDWGDXFDialogEx : public ExpDWGDXFDialog {
 public:
  ExpDWGDXFDialogEx(tvapi::WindowHandle pParent, unsigned uResID, unsigned uHelpID,
                    ExpDXFDWGSettingsBase& rSettings, std::wstring strExt, std::wstring strFilter);
  ~ExpDWGDXFDialogEx() override;
  // The parallel lists: destination i belongs to source i.
  void getFileNames(std::vector<std::wstring>& src, std::vector<std::wstring>& dst) const override;
  bool ShowDialog() override;
  // Reports outputs that cannot be written in the dialog.
  void ChekcOutFilesPaths() override;

  void DocButtonClick();
  void FileButtonClick();
  void CurrentDocumentCheckBoxValueChanged(bool checked);

 private:
  void PreparePage();
  void ApplyCurrentDocument(bool state);
  void BuildDestinations();
  void SetSourcesText();

  std::vector<std::wstring> m_vSrcFiles;
  std::vector<std::wstring> m_vDstFiles;
  std::wstring m_strFolder;
  std::wstring m_strFilter;
  std::wstring m_strExt;
};
