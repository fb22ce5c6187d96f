// The 3D export dialog's controller: it fills Tarven's dialog record from the
// settings, answers its events on the working record, and keeps the model
// in a clean presentation state (no auxiliary objects, selection,
// cross-section or explosion) while the dialog is open.
#pragma once

#include "Utils/Convert/BMPOutProjection.h"
#include "Utils/Convert/PagePreview.h"
#include "Utils/PdfInitStruct.h"

#include <tarven/PdfDialogs.h>
#include <tarven/PrintView.h>
#include <tarven3d/model/D3ModelDocument.h>

#include <memory>
#include <utility>
#include <vector>

class Pdf3DDialog;

// The paper the preview shows for a user size: the size itself between 90
// and 10000 millimetres on both sides, else none (0 by 0).
std::pair<double, double> Pdf3DPreviewPaper(double width, double height);

class SaveToPDF3DParamEventHandler : public dialogs::ISaveToPDF3DParamEventHandler {
 public:
  void* OnCreatePreview(void* parent) override;
  void OnDeletePreview() override;
  void OnSizeChanged(double width, double height) override;
  void OnOrientationChanged(int orientation) override;
  void OnGrayScaleChanged(bool on) override;
  void OnAccuracyChanged(unsigned accuracy) override;

  void SetDialog(Pdf3DDialog* dialog) { m_dlg = dialog; }
  void UpdatePreview();

 private:
  Pdf3DDialog* m_dlg = nullptr;
};

// The model's presentation state saved when the dialog opens.
struct Lod3DDocument {
  bool flags[d3DisplayFlagCount] = {};
  int drawMode = 0;
  bool crossSection = false;
  bool dismantle = false;
  std::vector<const void*> selected;
  OutColorType prevColor = oct_ColorElm;
};

class Pdf3DDialog {
 public:
  Pdf3DDialog(tvapi::WindowHandle parent, PdfExportUtils::Data::PdfInitStruct& str, const BMPOutProjection& winData);
  ~Pdf3DDialog();
  Pdf3DDialog(const Pdf3DDialog&) = delete;
  Pdf3DDialog& operator=(const Pdf3DDialog&) = delete;

  bool ShowDialog();
  dialogs::SaveToPDF3DParam& Params() { return m_params; }
  SaveToPDF3DParamEventHandler& Handler() { return m_handler; }
  // The previewed view, null without a preview.
  PrView* View() const { return m_view.get(); }
  const BMPOutProjection& WinData() const { return m_winData; }

 private:
  friend class SaveToPDF3DParamEventHandler;
  // The record's model document, or null; the scripted one, or null.
  D3Document* document() const;
  D3ModelDocument* model() const;
  std::unique_ptr<PrView> makeView() const;

  SaveToPDF3DParamEventHandler m_handler;
  dialogs::SaveToPDF3DParam m_params;
  dialogs::ISaveToPDF3DDlgPtr m_dlg;
  PdfExportUtils::Data::PdfInitStruct& m_str;
  tvapi::WindowHandle m_hwnd;
  std::unique_ptr<PdfExportUtils::PagePreview> m_preview;
  std::unique_ptr<PrView> m_view;
  BMPOutProjection m_winData;
  Lod3DDocument m_dataCopy;
};
