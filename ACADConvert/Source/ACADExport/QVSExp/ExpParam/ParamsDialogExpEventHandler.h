// The handler of the export dialog's page buttons, given to the host.
#pragma once

#include <tarven/ExportDialogs.h>

#include <atomic>

class ExpDWGDXFDialog;

class ParamsDialogExpEventHandler : public dialogs::IConvDwgDxfExpDlgEventsHandler {
 public:
  explicit ParamsDialogExpEventHandler(ExpDWGDXFDialog& dlg) : dlg_(dlg) {}

  long AddRef() override { return ++m_counter; }
  long Release() override;
  // The file page's buttons serve only a dialog with that page.
  void DocButtonClick() override;
  void FileButtonClick() override;
  void CurrentDocumentCheckBoxValueChanged(bool checked) override;
  void SymbolsFileButtonClick() override;
  void SymbolsDefaultFileButtonClick() override;
  void SymbolsSaveButtonClick() override;
  void LACFileButtonClick() override;
  void LACDefaultFileButtonClick() override;
  void LACSaveButtonClick() override;

 private:
  ExpDWGDXFDialog& dlg_;
  std::atomic<long> m_counter{0};
};
