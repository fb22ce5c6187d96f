/*
 * Runs the 3D export dialog over a settings record and a live model document. The constructor
 * saves the model's presentation state and changes it, and the destructor puts it back, so the
 * object's lifetime brackets the whole session. In between, ShowDialog fills the dialog's
 * parameters from the record and, once confirmed, reads most of them back. While the dialog runs,
 * its events reach the handler, which writes into the same record and rebuilds the preview's view
 * from it.
 */
#include "Utils/Convert/Pdf3DDialog.h"

#include "Utils/Convert/PdfPageUtils.h"

#include <tarven/Gui.h>

using PdfExportUtils::Data::PdfInitStruct;
using Param = dialogs::SaveToPDF3DParam;

namespace {

constexpr int kHelpTopic = 15714;
// The colour mode of the object while the dialog is open.
constexpr OutColorType kDialogColour = oct_ColorElm;
// The preview shows paper only between these sizes, millimetres.
constexpr double kPreviewMin = 90;
constexpr double kPreviewMax = 10000;

// The comparison relies on the order of the enum: a used level up to pdfA_1B counts as the 2005
// standard, a later one as the 2011 standard.
Param::LongTermSavingType savingTypeOf(ePdfA_type level) {
  if (level == pdfA_Unused)
    return Param::disabled;
  return level <= pdfA_1B ? Param::formatISO2005 : Param::formatISO2011;
}

// The dialog knows the standard but not the conformance level, so each standard comes back as its
// A level: pdfA_1B is shown as formatISO2005 and stored as pdfA_1A.
ePdfA_type levelOf(Param::LongTermSavingType type) {
  switch (type) {
    case Param::formatISO2005:
      return pdfA_1A;
    case Param::formatISO2011:
      return pdfA_2A;
    default:
      return pdfA_Unused;
  }
}

// The model of the document's top component, or null.
Component3D* topComponent(const D3Document& doc) {
  std::wstring path;
  IfComponent* top = doc.GetTopComponent(true, path);
  return top ? ComponentModel(*top) : nullptr;
}

}  // namespace

// Both limits are inclusive and both sides must pass: 210 by 297 comes back as it is, 210 by 80
// gives 0 by 0.
std::pair<double, double> Pdf3DPreviewPaper(double width, double height) {
  const bool shown = width >= kPreviewMin && width <= kPreviewMax && height >= kPreviewMin && height <= kPreviewMax;
  return shown ? std::pair{width, height} : std::pair{0.0, 0.0};
}

// m_handler is declared ahead of m_params in the class, so it is already constructed when m_params
// takes it. Keep that order.
Pdf3DDialog::Pdf3DDialog(tvapi::WindowHandle parent, PdfInitStruct& str, const BMPOutProjection& winData)
    : m_params(m_handler), m_str(str), m_hwnd(parent) {
  m_handler.SetDialog(this);
  if (D3Document* doc = document()) {
    // The selection and the cross-section are the scripted document's.
    if (D3ModelDocument* scripted = model()) {
      // The selection is copied before it is cleared; the destructor writes the copy back.
      m_dataCopy.selected = scripted->selection;
      scripted->selection.clear();
      if (scripted->crossSectionApplied) {
        m_dataCopy.crossSection = true;
        scripted->crossSectionApplied = false;
      }
    }
    // hideAllSurfaces is saved with the others but never switched on here, and the destructor
    // skips it likewise.
    for (int f = 0; f < d3DisplayFlagCount; ++f) {
      const auto flag = D3DisplayFlag(f);
      m_dataCopy.flags[f] = doc->GetDisplayFlag(flag);
      if (flag != hideAllSurfaces)
        doc->SetDisplayFlag(flag, true);
    }
    // The display mode and flags are changed on a private copy, so the caller's projection stays
    // as it was. The pointer is a bare one that the destructor deletes.
    if (winData.m_vp) {
      auto* copy = new ViewProjection(*winData.m_vp);
      copy->displayMode = 3;
      copy->flags |= 1;
      m_winData.m_vp = copy;
    }
    Component3D* top = topComponent(*doc);
    // Only an assembly that is exploded now is collapsed, and the flag records it, so the
    // destructor explodes nothing that was not exploded before.
    if (top && top->kind == ComponentKind::Assembly && top->exploded) {
      m_dataCopy.dismantle = true;
      controller::component::Dismantle(*top, false);
    }
  }
  // Saved outside the document test, because the destructor restores the colour whether or not
  // there is a model.
  m_dataCopy.prevColor = m_str.colorType;
  m_str.colorType = kDialogColour;
}

Pdf3DDialog::~Pdf3DDialog() {
  if (D3Document* doc = document()) {
    Component3D* top = topComponent(*doc);
    if (m_dataCopy.dismantle && top)
      controller::component::Dismantle(*top, true);
    delete m_winData.m_vp;
    m_winData.m_vp = nullptr;
    for (int f = 0; f < d3DisplayFlagCount; ++f)
      if (D3DisplayFlag(f) != hideAllSurfaces)
        doc->SetDisplayFlag(D3DisplayFlag(f), m_dataCopy.flags[f]);
    if (D3ModelDocument* scripted = model()) {
      if (m_dataCopy.crossSection)
        scripted->crossSectionApplied = true;
      scripted->selection = m_dataCopy.selected;
    }
  }
  // The preview keeps a bare pointer to the view, so its window goes first, while m_view is still
  // alive; the view follows with the other members.
  if (m_view)
    m_view->BindDrawTool(nullptr, false);
  m_preview.reset();
  m_dataCopy.selected.clear();
  m_str.colorType = m_dataCopy.prevColor;
}

// A pointer cast gives null for a document that is not a model, and the constructor then leaves
// the document alone.
D3Document* Pdf3DDialog::document() const {
  return m_str.m_doc ? dynamic_cast<D3Document*>(&m_str.m_doc->GetTarvenDocument()) : nullptr;
}

D3ModelDocument* Pdf3DDialog::model() const { return dynamic_cast<D3ModelDocument*>(document()); }

std::unique_ptr<PrView> Pdf3DDialog::makeView() const {
  return PdfExportUtils::MakeView(nullptr, m_str, m_winData, m_str.curentPage);
}

bool Pdf3DDialog::ShowDialog() {
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  auto* pdfPresenter = dynamic_cast<dialogs::IPdf3DDialogsPresenter*>(presenter.get());
  if (!pdfPresenter)
    return false;
  m_handler.SetDialog(this);
  const PageSize& sheet = m_str.pageSize;
  // An empty paperSize stands for a user format. Reading back mirrors this: no chosen size sets
  // userFormat and leaves A4 as the stored id.
  if (sheet.userFormat)
    m_params.paperSize.reset();
  else
    m_params.paperSize = Param::EnPaperSize(sheet.isoId);
  m_params.multiplicity = sheet.multiplicity;
  m_params.width = sheet.width;
  m_params.height = sheet.height;
  m_params.isShadesOfGray = m_str.grayScale;
  m_params.isSettingsSaved = PdfExportUtils::Data::g_dialogSaveSettings;
  m_params.orientation = sheet.horizontal ? Param::horizontal : Param::vertical;
  m_params.accuracy = unsigned(m_str.drawQuality);
  m_params.savingType = savingTypeOf(m_str.formatPdfA);
  m_params.parent_ = m_hwnd;
  m_params.helpId_ = kHelpTopic;
  m_dlg = pdfPresenter->CreateSaveToPDF3DDlg(m_params);
  if (!m_dlg || !m_dlg->RunModal())
    return false;
  // Width, height and orientation are not read here, as the events wrote them into m_str while the
  // dialog ran.
  const Param& chosen = m_dlg->Params();
  m_str.pageSize.isoId = chosen.paperSize ? int(*chosen.paperSize) : int(Param::SF_A4);
  m_str.pageSize.userFormat = !chosen.paperSize.has_value();
  m_str.grayScale = chosen.isShadesOfGray;
  PdfExportUtils::Data::g_dialogSaveSettings = chosen.isSettingsSaved;
  m_str.drawQuality = int(chosen.accuracy);
  m_str.pageSize.multiplicity = uint8_t(chosen.multiplicity & 0xFF);
  m_str.formatPdfA = levelOf(chosen.savingType);
  // The user's colour mode must return before the settings are saved below, or the dialog's
  // temporary mode would be stored with them.
  m_str.colorType = m_dataCopy.prevColor;
  if (PdfExportUtils::Data::g_dialogSaveSettings)
    PdfExportUtils::Data::SaveDataToOptContainer(m_str);
  return true;
}

void SaveToPDF3DParamEventHandler::OnSizeChanged(double width, double height) {
  m_dlg->m_str.pageSize.width = float(width);
  m_dlg->m_str.pageSize.height = float(height);
  UpdatePreview();
}

void SaveToPDF3DParamEventHandler::OnOrientationChanged(int orientation) {
  m_dlg->m_str.pageSize.horizontal = orientation == Param::horizontal;
}

void SaveToPDF3DParamEventHandler::OnGrayScaleChanged(bool on) { m_dlg->m_str.grayScale = on; }

void SaveToPDF3DParamEventHandler::OnAccuracyChanged(unsigned accuracy) { m_dlg->m_str.drawQuality = int(accuracy); }

void* SaveToPDF3DParamEventHandler::OnCreatePreview(void* parent) {
  Pdf3DDialog& d = *m_dlg;
  d.m_view = d.makeView();
  if (d.m_view)
    d.m_view->SetPaperPageSize(d.m_str.pageSize.width, d.m_str.pageSize.height);
  return PdfExportUtils::OpenPreview(d.m_preview, parent, d.m_view.get());
}

void SaveToPDF3DParamEventHandler::OnDeletePreview() {
  Pdf3DDialog& d = *m_dlg;
  PdfExportUtils::ClosePreview(d.m_preview, d.m_view.get());
}

void SaveToPDF3DParamEventHandler::UpdatePreview() {
  Pdf3DDialog& d = *m_dlg;
  if (!d.m_preview)
    return;
  // Assigning m_view destroys the view the window still points to, so SetView has to follow before
  // anything paints, even when the new view is null.
  d.m_view = d.makeView();
  if (d.m_view) {
    const auto [w, h] = Pdf3DPreviewPaper(d.m_str.pageSize.width, d.m_str.pageSize.height);
    d.m_view->SetPaperPageSize(w, h);
  }
  d.m_preview->SetView(d.m_view.get());
  d.m_preview->Update();
}
