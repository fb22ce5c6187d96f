// The 2D export dialog's controller: it fills Tarven's dialog record from the
// settings, answers the dialog's events on the working record, checks pages
// and ranges as the user edits, and shows the previewed page.
#pragma once

#include "Utils/Convert/PagePreview.h"
#include "Utils/PdfInitStruct.h"

#include <tarven/PdfDialogs.h>
#include <tarven/PrintView.h>

#include <memory>
#include <string>

// Declared ahead because the handler keeps a pointer to the controller, while the controller
// embeds the handler by value and so needs its full definition first.
class PdfExportDialog;

// Holds no settings of its own: it works through m_dlg, whose private members it can reach as a
// friend. That pointer starts out null, so SetDialog has to run before an event needs it.
class SaveToPDFEXPORTParamEventHandler : public dialogs::ISaveToPDFEXPORTParamEventHandler {
 public:
  enum pageTypeError { noError = 0, emptyFragment = 1, enormousPage = 2, smallPage = 3 };

  void OpenFilterDialog(tvapi::WindowHandle parent) override;
  void OnColorChanged(int color) override;
  void OnGrayScaleChanged(bool on) override;
  void OnThinLineChanged(bool on) override;
  void OnScaleChanged(double scale) override;
  void OnResolutionChanged(int resolution) override;
  void OnPagesInSingleFileChanged(bool on) override;
  void OnCutByFormatChanged(bool on) override;
  void OnPagesExportChanged(int mode) override;
  void OnRangeChanged(const std::wstring& text) override;
  void OnBuildInFontsChanged(bool on) override;
  void OnPageSequenceChanged(int sequence) override;
  void OnLongTermStoreChanged() override;
  void OnSaveSettingsChanged(bool on) override;
  void OnCurrentPageChanged(int page) override;
  void* OnCreatePreview(void* parent) override;
  void OnDeletePreview() override;

  // Stores a plain pointer without taking ownership.
  void SetDialog(PdfExportDialog* dialog) { m_dlg = dialog; }
  bool CheckError();
  void UpdateControls();
  void UpdatePreview();
  pageTypeError CheckPageError();
  bool CheckRangeError();

 private:
  PdfExportDialog* m_dlg = nullptr;
};

class PdfExportDialog {
 public:
  PdfExportDialog(tvapi::WindowHandle parent, PdfExportUtils::Data::PdfInitStruct& str);
  ~PdfExportDialog();
  // A copied controller would also copy the handler's raw pointer, leaving the copy's events tied
  // to the first dialog.
  PdfExportDialog(const PdfExportDialog&) = delete;
  PdfExportDialog& operator=(const PdfExportDialog&) = delete;

  bool ShowDialog();
  // The record shown to Tarven's dialog; filled by ShowDialog.
  dialogs::SaveToPDFEXPORTParam& Params() { return m_params; }
  SaveToPDFEXPORTParamEventHandler& Handler() { return m_handler; }

 private:
  friend class SaveToPDFEXPORTParamEventHandler;
  void FillDialogParamsByModel();
  void FillModelParamsByDialog(const dialogs::SaveToPDFEXPORTParam& params);
  std::unique_ptr<PrView> viewOf(int position, bool lastValidScale);

  // Members are destroyed in reverse order, so the view and the preview go before m_dlg, and the
  // handler outlives all three.
  SaveToPDFEXPORTParamEventHandler m_handler;
  dialogs::SaveToPDFEXPORTParam m_params;
  dialogs::ISaveToPDFEXPORTDlgPtr m_dlg;
  // A reference, not a copy: the caller's record must outlive this object.
  PdfExportUtils::Data::PdfInitStruct& m_str;
  tvapi::WindowHandle m_hwnd;
  std::unique_ptr<PdfExportUtils::PagePreview> m_preview;
  std::unique_ptr<PrView> m_view;
  std::wstring m_prevRange;
  // This and the scale below have no default here, unlike the two flags, so the constructor must
  // set them.
  int m_currentPage;
  double m_lastValidScale;
  bool m_rastrError = false;
  bool m_rangeError = false;
};
