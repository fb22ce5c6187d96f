// The events of Tarven's 2D import dialog, turned into operations of the
// dialog object that owns it.
#pragma once

#include <tarven/ImportDialogs.h>

#include <atomic>
#include <cstdint>

class RDXFParReadGroupDocs;

class ParamsDialogImpEventHandler : public dialogs::IConvDwgDxfImpDlgEventsHandler {
 public:
  // The count starts at 1, the creator's reference.
  explicit ParamsDialogImpEventHandler(RDXFParReadGroupDocs& dlg) : dlg_(dlg) {}
  ~ParamsDialogImpEventHandler() override = default;
  long AddRef() override;
  long Release() override;

  void SourceFileButtonClick() override;
  void FileButtonClick() override;
  bool TryPositiveClose() override;
  void ReadDataFromSheetSpaceChanged(bool on) override;
  void SymbolsFileButtonClick() override;
  void SymbolsDefaultFileButtonClick() override;
  void SymbolsSaveButtonClick() override;
  void LineTypesFileButtonClick() override;
  void LineTypesDefaultFileButtonClick() override;
  void LineTypesSaveButtonClick() override;
  void LineTypesReadFromAcadButtonClick() override;
  void LineTypesAddButtonClick(int row) override;
  void LineTypesDeleteButtonClick(int row) override;

 private:
  void reloadSymbols();

  RDXFParReadGroupDocs& dlg_;
  std::atomic<int64_t> m_counter{1};
};
