/*
 * Runs the page export dialog on a settings record that its events edit directly while it is open.
 * Most events end in the same three steps, whose order matters: CheckError rebuilds the page list
 * and sets the error flags, UpdateControls derives the shown position and paper size from them,
 * and UpdatePreview draws the page at that position. ShowDialog runs the same steps once before
 * the dialog opens. On confirmation the dialog's parameters are read back with their limits
 * applied.
 */
#include "Utils/Convert/PdfExportDialog.h"

#include "Utils/Convert/PdfPageUtils.h"
#include "Utils/PdfExportUtils.h"
#include "res/PdfExportRes.h"

#include <tarven/Gui.h>

#include <algorithm>

using PdfExportUtils::Data::PdfInitStruct;
using Param = dialogs::SaveToPDFEXPORTParam;

namespace {

// The scale limits serve twice: to clamp the value on confirmation and to decide which typed scale
// the preview may use.
constexpr double kMinScale = 0.01;
constexpr double kMaxScale = 100;
constexpr int kMaxResolution = 10000;
constexpr double kSmallRaster = 50;
constexpr double kBigRaster = 1431655765.0;

Param::LongTermStore longTermOf(ePdfA_type format) {
  if (format == pdfA_Unused)
    return Param::disabled;
  if (format <= pdfA_1B)
    return Param::formatISO2005;
  return Param::formatISO2011;
}

// Returns the A level of the chosen standard, so a record with pdfA_1B becomes pdfA_1A once the
// dialog is confirmed.
ePdfA_type formatOf(Param::LongTermStore store) {
  switch (store) {
    case Param::formatISO2005:
      return pdfA_1A;
    case Param::formatISO2011:
      return pdfA_2A;
    default:
      return pdfA_Unused;
  }
}

int pageCountOf(const PdfInitStruct& str) { return str.m_doc ? str.m_doc->GetPageCount() : 0; }

// Rebuilds numPageArr from the range text and sorts it. An empty text fails before MakePageArray
// is called, so the list then stays as it was. Success does not promise a page: the list may still
// be empty.
bool evaluateRange(PdfInitStruct& str) {
  if (str.pageRangeStr.empty() ||
      !MakePageArray(str, str.m_doc, str.pageRangeStr, str.pageRange == 0, str.pageRange == 1))
    return false;
  std::sort(str.numPageArr.begin(), str.numPageArr.end());
  return true;
}

}  // namespace

PdfExportDialog::PdfExportDialog(tvapi::WindowHandle parent, PdfInitStruct& str)
    : m_params(m_handler),
      m_str(str),
      m_hwnd(parent),
      m_prevRange(str.pageRangeStr),
      m_currentPage(str.curentPage),
      m_lastValidScale(str.extScale) {}

// The preview window goes before the view it points to, and the dialog goes last.
PdfExportDialog::~PdfExportDialog() {
  m_preview.reset();
  m_view.reset();
  m_dlg.reset();
}

// `position` is a place in the page list, not a page: with the list 2, 4, 6, position 1 shows page
// index 4. A position outside the list gives null.
std::unique_ptr<PrView> PdfExportDialog::viewOf(int position, bool lastValidScale) {
  if (position < 0 || std::size_t(position) >= m_str.numPageArr.size())
    return nullptr;
  const double scale = m_str.extScale;
  // The scale in the record is replaced just while the view is made and then put back. If the user
  // types 500, beyond the limit of 100, the preview goes on showing the last accepted scale while
  // the record keeps 500 for the checks.
  if (lastValidScale)
    m_str.extScale = m_lastValidScale;
  auto view = PdfExportUtils::MakeView(nullptr, m_str, BMPOutProjection(), m_str.numPageArr[std::size_t(position)]);
  m_str.extScale = scale;
  return view;
}

bool PdfExportDialog::ShowDialog() {
  dialogs::IDialogsPresenterPtr presenter = GuiApp().GetDialogsPresenter();
  auto* pdfPresenter = dynamic_cast<dialogs::IPdfDialogsPresenter*>(presenter.get());
  if (!pdfPresenter)
    return false;
  m_handler.SetDialog(this);
  FillDialogParamsByModel();
  m_dlg = pdfPresenter->CreateSaveToPDFEXPORTDlg(m_params);
  if (!m_dlg)
    return false;
  // These need the dialog object, since CheckError and UpdateControls return at once without it,
  // so they can run only after its creation. They also build the page list that
  // FillDialogParamsByModel emptied.
  m_handler.CheckError();
  m_handler.UpdateControls();
  m_handler.UpdatePreview();
  if (!m_dlg->RunModal())
    return false;
  FillModelParamsByDialog(m_dlg->Params());
  if (PdfExportUtils::Data::g_dialogSaveSettings)
    PdfExportUtils::Data::SaveDataToOptContainer(m_str);
  return true;
}

void PdfExportDialog::FillDialogParamsByModel() {
  m_str.numPageArr.clear();
  const int code = m_str.m_doc ? m_str.m_doc->GetDocType() : 0;
  m_params.type = code == 2 ? Param::Fragment : (code == 3 || code == 5) ? Param::Text : Param::Sheet;
  // The colour is cast by number, so both enums must list the four modes in the same order. A mode
  // outside them is shown as black.
  m_params.color = m_str.colorType >= oct_BlackWhite && m_str.colorType <= oct_ColorElm ? Param::Color(m_str.colorType)
                                                                                         : Param::Black;
  m_params.isGrayScale = m_str.grayScale;
  m_params.isAllLinesThin = m_str.onlyThinLine;
  m_params.scale = m_str.extScale;
  m_params.resolution = m_str.extResolution;
  m_params.isBuiltInFonts = m_str.embedFonts;
  m_params.isCutByFormat = m_str.cutByFormat;
  m_params.longTerm = longTermOf(m_str.formatPdfA);
  m_params.currentPreviewPage = 0;
  const int pages = pageCountOf(m_str);
  m_params.totalPages = m_params.countPreviewPages = pages;
  // With fewer than two pages there is nothing to choose, so the range settings are fixed to page
  // 1.
  if (pages < 2) {
    m_str.pageOddEven = 0;
    m_str.pageRange = 0;
    m_str.m_rangeIndex = p_All;
    m_str.pageRangeStr = L"1";
  } else {
    m_params.isPagesInSameFile = m_str.multiPageOutput;
    m_params.range = m_str.pageRangeStr.empty() ? L"1-" + std::to_wstring(pages) : m_str.pageRangeStr;
    // The range text is remembered before the branches below replace it. With "2-4" stored, eight
    // pages and the mode set to all, the record gets "1-8" while "2-4" waits in m_prevRange.
    m_prevRange = m_params.range;
    if (m_str.pageRange == 2) {
      m_params.pageExport = Param::Range;
    } else if (m_str.pageRange == 1) {
      m_params.pageExport = Param::Current;
      // curentPage counts from zero and the range text from one, so index 4 is written as "5".
      m_str.pageRangeStr = std::to_wstring(m_str.curentPage + 1);
      m_params.currentPreviewPage = 1;
    } else {
      m_params.pageExport = Param::All;
      m_str.pageRangeStr = L"1-" + std::to_wstring(m_params.totalPages);
    }
    // Odd and even pages can be chosen only for text documents; for the others a value left from
    // earlier is reset.
    if (m_params.type == Param::Text) {
      m_params.sequence = Param::PageSequence(std::clamp(m_str.pageOddEven, 0, 2));
      m_str.m_rangeIndex = PageRange(m_params.sequence);
    } else {
      m_str.pageOddEven = 0;
      m_str.m_rangeIndex = p_All;
    }
  }
  m_params.isSaveSettings = PdfExportUtils::Data::g_dialogSaveSettings;
  if (code == 3 || code == 5)
    m_params.helpId_ = 15711;
  else
    m_params.helpId_ = m_str.countPageInDoc < 2 ? 15712 : 15713;
  m_params.parent_ = m_hwnd;
}

void PdfExportDialog::FillModelParamsByDialog(const Param& params) {
  m_str.colorType = OutColorType(std::clamp(int(params.color), 0, 3));
  m_str.grayScale = params.isGrayScale;
  m_str.onlyThinLine = params.isAllLinesThin;
  m_str.embedFonts = params.isBuiltInFonts;
  m_str.cutByFormat = params.isCutByFormat;
  m_str.multiPageOutput = params.isPagesInSameFile;
  m_str.formatPdfA = formatOf(params.longTerm);
  m_str.extScale = std::clamp(params.scale, kMinScale, kMaxScale);
  // Anything below 2 becomes 1 and anything above 10000 becomes 10000; 600 stays as it is.
  m_str.extResolution = params.resolution < 2 ? 1 : std::min(params.resolution, kMaxResolution);
  // The remembered range text returns to the record, whatever the current-page or all-pages mode
  // had put there. The list is then built from it together with pageRange.
  m_str.pageRangeStr = m_prevRange;
  if (!m_str.pageRangeStr.empty())
    evaluateRange(m_str);
  PdfExportUtils::Data::g_dialogSaveSettings = params.isSaveSettings;
  // Tells the next InitStrData to keep the page chosen here and not take the document's current
  // one.
  m_str.changedByDialog = true;
}

// More than a test: it rebuilds the page list, which CheckPageError and UpdateControls read
// afterwards.
bool SaveToPDFEXPORTParamEventHandler::CheckRangeError() { return !evaluateRange(m_dlg->m_str); }

// Checks the range first, then the pages it selected, and returns true when either is at fault.
// Without a dialog it clears both flags and reports no error.
bool SaveToPDFEXPORTParamEventHandler::CheckError() {
  PdfExportDialog& d = *m_dlg;
  d.m_rangeError = d.m_rastrError = false;
  if (!d.m_dlg)
    return false;
  if (CheckRangeError()) {
    d.m_rangeError = true;
    d.m_dlg->ShowRangeError(true);
    // The field is marked only in the range mode, where its text is the user's own.
    if (d.m_str.pageRange == 2)
      d.m_dlg->MarkRangeField(true);
  }
  const pageTypeError error = CheckPageError();
  if (error != noError) {
    d.m_rastrError = true;
    d.m_dlg->ShowPageError(true);
    const int text = error == emptyFragment ? PdfRes::IDS_NO_PS_OBJ
                     : error == smallPage   ? PdfRes::IDS_SMALL_RASTER
                                            : PdfRes::IDS_BIG_RASTER;
    d.m_dlg->SetPageErrorText(PdfExportUtils::LoadStr(text));
  }
  if (!d.m_rangeError) {
    d.m_dlg->ShowRangeError(false);
    d.m_dlg->MarkRangeField(false);
  }
  // The page error stays visible only when there are pages to which it can apply. With an empty
  // list its text is hidden, yet m_rastrError stays set and the result is still true.
  if (d.m_rastrError && !d.m_str.numPageArr.empty())
    return true;
  d.m_dlg->ShowPageError(false);
  return d.m_rangeError || d.m_rastrError;
}

// The first failing page decides the result. An empty list has no size to fail on, so only the
// fragment test for type 2 can then report an error.
SaveToPDFEXPORTParamEventHandler::pageTypeError SaveToPDFEXPORTParamEventHandler::CheckPageError() {
  PdfInitStruct& str = m_dlg->m_str;
  if (str.m_doc && str.m_doc->GetDocType() == 2 &&
      PdfExportUtils::IsFragmentEmpty(str, str.m_doc->GetTarvenDocument(), BMPOutProjection()))
    return emptyFragment;
  for (int page : str.numPageArr) {
    const GkRect gab = PdfExportUtils::GetGab(str, BMPOutProjection(), str.m_doc, page);
    const auto [w, h] = PdfExportUtils::CalcRasterSize(gab, str.onlyThinLine, str.extScale, str.extResolution,
                                                       str.m_doc);
    if (w < kSmallRaster || h < kSmallRaster)
      return smallPage;
    if (w * h >= kBigRaster)
      return enormousPage;
  }
  return noError;
}

void SaveToPDFEXPORTParamEventHandler::UpdateControls() {
  PdfExportDialog& d = *m_dlg;
  if (!d.m_dlg)
    return;
  // After a range error the page list does not answer to the typed text, so it is not read: the
  // dialog shows a single page and no paper size.
  if (d.m_rangeError) {
    d.m_dlg->SetPreviewPage(1, d.m_currentPage + 1, 1);
    d.m_dlg->SetPaperSize(0, 0);
    return;
  }
  PdfInitStruct& str = d.m_str;
  const auto& pages = str.numPageArr;
  // The page being viewed is kept when the list changes. With the list 0, 2, 4 and page index 2,
  // the position is 1 and the dialog gets 2, 3 and 3: place, page number, count. A page no longer
  // listed gives way to the first.
  const auto found = std::find(pages.begin(), pages.end(), str.curentPage);
  if (found != pages.end()) {
    d.m_currentPage = int(found - pages.begin());
  } else {
    str.curentPage = pages.empty() ? 0 : pages.front();
    d.m_currentPage = 0;
  }
  // An accepted range may select no page: nothing is read past the list.
  const int shown = pages.empty() ? 0 : pages[std::size_t(d.m_currentPage)];
  d.m_dlg->SetPreviewPage(d.m_currentPage + 1, shown + 1, int(pages.size()));
  if (d.m_rastrError || pages.empty()) {
    d.m_dlg->SetPaperSize(0, 0);
    return;
  }
  double w = 0, h = 0;
  // The paper size follows the typed scale, unlike the preview, which uses the last valid one.
  if (auto view = d.viewOf(d.m_currentPage, false))
    view->GetPaperPageSize(w, h);
  str.docPage = PdfExportUtils::GetGab(str, BMPOutProjection(), str.m_doc, shown);
  d.m_dlg->SetPaperSize(w, h);
}

void SaveToPDFEXPORTParamEventHandler::UpdatePreview() {
  PdfExportDialog& d = *m_dlg;
  if (!d.m_preview || d.m_str.numPageArr.empty() || d.m_currentPage < 0 ||
      std::size_t(d.m_currentPage) >= d.m_str.numPageArr.size())
    return;
  // The old view is destroyed by this assignment, so the window must be given the new one before
  // it repaints.
  d.m_view = d.viewOf(d.m_currentPage, true);
  d.m_preview->SetView(d.m_view.get());
  d.m_preview->Update();
}

void SaveToPDFEXPORTParamEventHandler::OpenFilterDialog(tvapi::WindowHandle parent) {
  // The filter dialog works on a copy, so cancelling it leaves the record's filter unchanged.
  GrFilter copy = m_dlg->m_str.filter;
  if (RunFilterDialog(copy, parent, false))
    m_dlg->m_str.filter = copy;
  CheckError();
  UpdateControls();
  UpdatePreview();
}

void SaveToPDFEXPORTParamEventHandler::OnColorChanged(int color) {
  if (color >= 0 && color <= 3)
    m_dlg->m_str.colorType = OutColorType(color);
  UpdatePreview();
}

void SaveToPDFEXPORTParamEventHandler::OnGrayScaleChanged(bool on) { m_dlg->m_str.grayScale = on; }

void SaveToPDFEXPORTParamEventHandler::OnThinLineChanged(bool on) {
  m_dlg->m_str.onlyThinLine = on;
  UpdatePreview();
}

void SaveToPDFEXPORTParamEventHandler::OnScaleChanged(double scale) {
  // The scale is stored even when out of limits, so that the checks judge what was typed; only an
  // accepted value becomes the preview's scale.
  m_dlg->m_str.extScale = scale;
  if (scale >= kMinScale && scale <= kMaxScale)
    m_dlg->m_lastValidScale = scale;
  CheckError();
  UpdateControls();
  UpdatePreview();
}

void SaveToPDFEXPORTParamEventHandler::OnResolutionChanged(int resolution) {
  // Stored as typed; the limits are applied when the dialog is confirmed.
  m_dlg->m_str.extResolution = resolution;
  CheckError();
  UpdateControls();
  UpdatePreview();
}

void SaveToPDFEXPORTParamEventHandler::OnPagesInSingleFileChanged(bool on) { m_dlg->m_str.multiPageOutput = on; }

void SaveToPDFEXPORTParamEventHandler::OnCutByFormatChanged(bool on) {
  PdfExportDialog& d = *m_dlg;
  d.m_str.cutByFormat = on;
  CheckError();
  // The preview comes before the paper size here, because the size is read from the view that
  // UpdatePreview has just rebuilt.
  UpdatePreview();
  if (!d.m_dlg)
    return;
  double w = 0, h = 0;
  if (!d.m_rastrError && d.m_view)
    d.m_view->GetPaperPageSize(w, h);
  d.m_dlg->SetPaperSize(w, h);
}

void SaveToPDFEXPORTParamEventHandler::OnPagesExportChanged(int mode) {
  PdfInitStruct& str = m_dlg->m_str;
  switch (mode) {
    case Param::Range:
      str.pageRangeStr = m_dlg->m_prevRange;
      str.pageRange = mode;
      break;
    case Param::Current:
      // Only in the range mode is the text the user's own. Going from "2-4" to all pages and back
      // therefore restores "2-4"; saving it in the other modes would overwrite it with generated
      // text.
      if (str.pageRange == Param::Range)
        m_dlg->m_prevRange = str.pageRangeStr;
      str.pageRangeStr = std::to_wstring(str.curentPage + 1);
      str.pageRange = mode;
      break;
    case Param::All:
      if (str.pageRange == Param::Range)
        m_dlg->m_prevRange = str.pageRangeStr;
      str.pageRangeStr = L"1-" + std::to_wstring(pageCountOf(str));
      str.pageRange = mode;
      break;
    default:
      break;
  }
  CheckError();
  UpdateControls();
  UpdatePreview();
}

void SaveToPDFEXPORTParamEventHandler::OnRangeChanged(const std::wstring& text) {
  m_dlg->m_str.pageRangeStr = text;
  m_dlg->m_prevRange = text;
  // Starts again from the first page. If index 0 is not selected, UpdateControls moves on to the
  // first listed page: "3-5" leads to index 2.
  m_dlg->m_str.curentPage = 0;
  CheckError();
  UpdateControls();
  UpdatePreview();
}

void SaveToPDFEXPORTParamEventHandler::OnBuildInFontsChanged(bool on) { m_dlg->m_str.embedFonts = on; }

void SaveToPDFEXPORTParamEventHandler::OnPageSequenceChanged(int sequence) {
  // A sequence outside 0 to 2 is ignored. Both fields take the same number and must be changed
  // together.
  if (sequence >= 0 && sequence <= 2) {
    m_dlg->m_str.pageOddEven = sequence;
    m_dlg->m_str.m_rangeIndex = PageRange(sequence);
  }
  CheckError();
  UpdateControls();
  UpdatePreview();
}

void SaveToPDFEXPORTParamEventHandler::OnLongTermStoreChanged() {
  // The event carries no value, so it is read from the open dialog's parameters, or from the
  // initial ones while there is no dialog yet.
  const Param& params = m_dlg->m_dlg ? m_dlg->m_dlg->Params() : m_dlg->m_params;
  m_dlg->m_str.formatPdfA = formatOf(params.longTerm);
}

void SaveToPDFEXPORTParamEventHandler::OnSaveSettingsChanged(bool on) {
  PdfExportUtils::Data::g_dialogSaveSettings = on;
}

void SaveToPDFEXPORTParamEventHandler::OnCurrentPageChanged(int page) {
  PdfExportDialog& d = *m_dlg;
  // `page` is a place in the list counted from one: 2 with the list 4, 6, 9 selects index 6. A
  // place outside the list gives page 0, which UpdateControls then matches against the list.
  d.m_currentPage = page - 1;
  const auto& pages = d.m_str.numPageArr;
  d.m_str.curentPage = d.m_currentPage >= 0 && std::size_t(d.m_currentPage) < pages.size()
                           ? pages[std::size_t(d.m_currentPage)]
                           : 0;
  CheckError();
  UpdateControls();
  UpdatePreview();
}

void* SaveToPDFEXPORTParamEventHandler::OnCreatePreview(void* parent) {
  PdfExportDialog& d = *m_dlg;
  // The view may be null here, since the page list is empty until the first CheckError; a later
  // UpdatePreview supplies it.
  d.m_view = d.viewOf(d.m_currentPage, true);
  return PdfExportUtils::OpenPreview(d.m_preview, parent, d.m_view.get());
}

void SaveToPDFEXPORTParamEventHandler::OnDeletePreview() {
  PdfExportDialog& d = *m_dlg;
  // The view is still needed at this point to unbind its draw tool, and m_view keeps it after the
  // window is closed.
  PdfExportUtils::ClosePreview(d.m_preview, d.m_view.get());
}
