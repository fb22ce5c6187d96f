/*
 * Turns a document into PDF output, starting from a file name, the active document or the
 * parameters dialog. InitStrData first fits the settings record to the document and builds its
 * page list; RunConverter then checks that record, suspends Tarven and makes the drawing tool and
 * device. A model goes to LtBMPOutLocal3D as one sheet, and other documents go through
 * D2DocumentToPdf to DocumentOut, which draws page by page. The settings live in a shared record
 * that is copied into the working one, so changes must reach the right copy at the right moment.
 */
#include "Utils/Convert/PdfConvert.h"

#include "Utils/Convert/Pdf3DDialog.h"
#include "Utils/Convert/PdfExportDialog.h"
#include "Utils/Convert/PdfPageUtils.h"
#include "Utils/Drawer/DevicePDF.h"
#include "Utils/Drawer/GrDrawPDF.h"
#include "Utils/PdfExportUtils.h"
#include "res/PdfExportRes.h"

#include <tarven/Core2D.h>
#include <tarven/D3Document.h>
#include <tarven/Files.h>
#include <tarven/MessageBox.h>
#include <tarven/SpcDocPreviewInfo.h>
#include <tarven/SysVars.h>
#include <tarven/TeEditDoc.h>

#include <algorithm>
#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

using PdfExportUtils::Data::PdfInitStruct;

namespace {

// Message flags of the pipeline's refusals: OK button, exclamation icon,
// task-modal.
constexpr int kRefusalFlags = 8240;
// Yes and No buttons with an exclamation icon; 7 is No.
constexpr int kOverwriteFlags = 52;
constexpr int kAnswerNo = 7;
// The export dialog's source holds the same two limits. Change them together, or the dialog would
// accept a page that the run refuses.
constexpr double kSmallRaster = 50;
constexpr double kBigRaster = 1431655765.0;
constexpr COLORREF kWhite = 0xFFFFFF;

// What a document type permits: whether its page size comes from its own extents or from the
// chosen format, and which colour modes and output options are offered.
struct TypeOptions {
  bool pageFromDocument;
  std::vector<OutColorType> colours;
  bool thinLine;
  bool multiPage;
};

// Types without a case of their own get the default row. Type 4 offers the four colour modes but
// neither thin lines nor several pages; type 3 takes its size from the document and offers two
// modes.
TypeOptions optionsOf(int code) {
  const std::vector<OutColorType> all{oct_BlackWhite, oct_ColorView, oct_ColorLayer, oct_ColorElm};
  switch (code) {
    case 1:
      return {true, all, true, true};
    case 2:
      return {true, {oct_BlackWhite, oct_ColorLayer, oct_ColorElm}, true, true};
    case 3:
    case 5:
      return {true, {oct_BlackWhite, oct_ColorElm}, true, true};
    case 4:
      return {false, all, false, false};
    case 6:
    case 8:
      return {false, all, true, false};
    default:
      return {false, all, true, true};
  }
}

int labelOf(OutColorType type) {
  switch (type) {
    case oct_BlackWhite:
      return 646;
    case oct_ColorView:
      return 498;
    case oct_ColorLayer:
      return 499;
    default:
      return 500;
  }
}

// Tarven is switched off while a run writes; whatever ends the run, it is
// switched on again.
class SuspendTarven {
 public:
  SuspendTarven() {
    CECore::ApptoolOFF();
    GetSyFileObserver().Enable(false);
  }
  // Undoes the constructor's steps in reverse order: the file observer first, then the
  // application.
  ~SuspendTarven() {
    GetSyFileObserver().Enable(true);
    CECore::ApptoolON();
  }
  SuspendTarven(const SuspendTarven&) = delete;
  SuspendTarven& operator=(const SuspendTarven&) = delete;
};

// The 32 spare characters hold what the format adds: a 32-bit number takes at most 11, the
// brackets and dot 3, the terminator 1.
std::wstring pageName(const wchar_t* format, const std::wstring& pure, int page, const std::wstring& extension) {
  std::vector<wchar_t> buffer(pure.size() + extension.size() + 32);
  std::swprintf(buffer.data(), buffer.size(), format, pure.c_str(), page, extension.c_str());
  return buffer.data();
}

// The message text with the name in place of its one argument; the text is
// never used as a format, so a stray directive in it prints as it stands.
std::wstring withArgument(const wchar_t* text, const std::wstring& argument) {
  std::wstring result = text ? text : L"";
  // The longer directive is tried first, and only one occurrence is replaced. "File %s exists"
  // with plan(1).pdf gives "File plan(1).pdf exists"; a text with neither directive comes back
  // unchanged.
  for (const wchar_t* directive : {L"%ls", L"%s"}) {
    const std::size_t at = result.find(directive);
    if (at != std::wstring::npos)
      return result.replace(at, std::wcslen(directive), argument);
  }
  return result;
}

bool exportHost(IfDocPreviewInfo& host, const std::wstring& outFile, bool showParam, bool flagPDF) {
  // The scope must open before InitStrData, which has the document lay out and count its pages,
  // and must last until the converter has drawn them.
  PageLayoutScope pageLayout(host);
  InitStrData(_str(), host, nullptr, showParam);
  BMPOutProjection projection;
  return RunConverter(outFile, _str(), host, projection, flagPDF);
}

// White, or in the colour-scheme mode the work window's background when
// there is an active work window (the frame of the active document).
COLORREF backgroundOf(const PdfInitStruct& str) {
  if (str.colorType != oct_CurrentColorScheme)
    return kWhite;
  tvapi::ITarvenDocumentPtr active = GetTarvenApplication()->GetActiveDocument();
  return active && active->GetFrame() ? COLORREF(GetWorkWindowColor()) : kWhite;
}

}  // namespace

// The parts list is tried first, the text document only if there is no view object, and any other
// document is left alone. Redrawing is held before the mode changes, so that the switch itself is
// not painted.
PageLayoutScope::PageLayoutScope(IfDocPreviewInfo& host) {
  auto* spc = dynamic_cast<SpcDocPreviewInfo*>(&host);
  m_spc = spc ? spc->GetSpcViewObject() : nullptr;
  if (m_spc) {
    m_was = m_spc->IsPageLayoutView();
    m_spc->SetUpdateFlag(false);
    m_spc->SetPageLayoutView(true, false);
  } else if ((m_text = dynamic_cast<TeEditDoc*>(&host.GetTarvenDocument()))) {
    m_was = m_text->IsPageMode();
    m_text->SetUpdateFlag(false);
    m_text->SetPageMode(true);
  }
}

// The mode goes back while redrawing is still held, and only if the constructor was the one to
// switch it on.
PageLayoutScope::~PageLayoutScope() {
  if (m_spc) {
    if (!m_was)
      m_spc->SetPageLayoutView(false, false);
    m_spc->SetUpdateFlag(true);
  } else if (m_text) {
    if (!m_was)
      m_text->SetPageMode(false);
    m_text->SetUpdateFlag(true);
  }
}

// Prepares the working record for one document. The shared record is adjusted first, then copied
// over `str`, and only then are the fields that depend on the document set, since the copy would
// otherwise overwrite them.
void InitStrData(PdfInitStruct& str, IfDocPreviewInfo& doc, const ViewProjection* vp, bool showParam) {
  // This part runs only when the record last served another document. With showParam the old
  // settings are dropped and the range goes back to all pages; the same document keeps its
  // settings between calls.
  if (str.m_doc != &doc) {
    if (showParam) {
      PdfInitStruct::ClearData();
      PdfInitStruct& fresh = PdfInitStruct::GetData();
      fresh.pageRange = 0;
      fresh.pageRangeStr.clear();
      fresh.m_rangeIndex = p_All;
      fresh.pageOddEven = 0;
    }
    PdfInitStruct& record = PdfInitStruct::GetData();
    const int code = doc.GetDocType();
    // A colour mode carried over from another document may not be offered for this type, so it
    // falls back to black and white. These tests must agree with the colour lists in optionsOf.
    if (code == 2 && record.colorType == oct_ColorView)
      record.colorType = oct_BlackWhite;
    if ((code == 3 || code == 5) && (record.colorType == oct_ColorView || record.colorType == oct_ColorLayer))
      record.colorType = oct_BlackWhite;
  }
  PdfInitStruct& record = PdfInitStruct::GetData();
  str.SetData(record);
  str.m_doc = &doc;
  str.format = static_cast<teeResterOutputFormat>(-1);
  // A page chosen in the dialog survives one call; otherwise the document's current page is taken.
  // The flag is cleared in both records, because the next call copies the shared one again.
  if (str.changedByDialog) {
    str.changedByDialog = false;
    record.changedByDialog = false;
  } else {
    str.curentPage = doc.GetCurrentPage();
  }
  BMPOutProjection projection;
  projection.m_vp = vp;
  const GkRect gab = PdfExportUtils::GetGab(str, projection, &doc, str.curentPage);
  doc.SetExportGabarit(gab);
  const int code = doc.GetDocType();
  const TypeOptions options = optionsOf(code);
  if (options.pageFromDocument) {
    str.pageDefinedFormat = false;
    str.docPage = gab;
  } else {
    str.pageDefinedFormat = true;
    // A user format keeps its stored sides; for a standard one StandardFormatSize replaces them.
    float w = str.pageSize.width, h = str.pageSize.height;
    if (!str.pageSize.userFormat)
      StandardFormatSize(str.pageSize.isoId, str.pageSize.multiplicity, str.pageSize.horizontal, w, h);
    str.docPage = GkRect(0, 0, w, h);
  }
  // The document lays its pages out anew before they are counted.
  doc.RecalcPages();
  const int count = doc.GetPageCount();
  // A range the user has given is kept. An empty one is filled when the page count has changed: 5
  // pages give "1-5", none or one gives "1".
  if (count != str.countPageInDoc && str.pageRangeStr.empty())
    str.pageRangeStr = count < 2 ? L"1" : L"1-" + std::to_wstring(count);
  str.countPageInDoc = count;
  str.startPageInDoc = doc.GetFirstPageNumber();
  str.m_enableThinLineButton = options.thinLine;
  str.m_availableColorType.clear();
  for (OutColorType type : options.colours)
    str.m_availableColorType.push_back({type, PdfExportUtils::LoadStr(labelOf(type))});
  str.multipageDocType = options.multiPage;
  str.bpp = 24;
  str.m_availableBpp = {24};
  FillPageArray(str, count, str.curentPage, str.startPageInDoc, str.pageRange == 0, str.pageRange == 1,
                str.pageRangeStr, str.pageOddEven);
  // The list holds page indexes from zero. Sorting them makes the output follow the document's
  // page order, however the range was written.
  std::sort(str.numPageArr.begin(), str.numPageArr.end());
}

// Looks for the document in three places, in order: the active one when no name is given, the
// documents already open, and last the file itself, opened for this call.
bool PdfConvert(const std::wstring& inputFile, const std::wstring& outFile, bool showParam, bool flagPDF) {
  if (inputFile.empty()) {
    IfDocPreviewInfo* host = GetActiveDocHost();
    if (!host)
      return false;
    return exportHost(*host, outFile, showParam, flagPDF);
  }
  // Both names go through MakeName, so keys are compared and not the spelling of the paths.
  const std::wstring key = FileNameCompareInfo::MakeName(inputFile, 0);
  for (ItDocIterator it; it.IsValid(); it.Next()) {
    tvapi::ITarvenDocumentPtr document = it.Get();
    if (!document || document->GetFileName().empty())
      continue;
    if (FileNameCompareInfo::MakeName(document->GetFileName(), 0) != key)
      continue;
    if (IfDocPreviewInfo* host = GetDocHost(document))
      return exportHost(*host, outFile, showParam, flagPDF);
    // The document was found but has no host, so the search ends and the editor lookup below gets
    // its turn.
    break;
  }
  GrDocumentEditor* editor = LtDocuments::FindDocEditor(inputFile);
  int opened = 0;
  // A file that already has an editor is not opened again. `opened` then stays 0, which keeps the
  // end of the method from closing a document that this call did not open.
  if (!editor) {
    opened = LtDocuments::OpenDocumentEx(inputFile, 6);
    if (opened)
      editor = LtDocuments::CheckDoc(opened, unsigned(-1));
  }
  bool result = false;
  IfDocPreviewInfo* host = editor ? GetDocHost(editor->GetApiDocument()) : nullptr;
  if (host) {
    InitStrData(_str(), *host, nullptr, showParam);
    BMPOutProjection projection;
    result = RunConverter(outFile, _str(), *host, projection, flagPDF);
  } else {
    // Missing, cut off, or no document Tarven prints: the user is told.
    PdfExportUtils::LibMessage(PdfRes::IDS_PDF_DOCNOTSUPPORT, kRefusalFlags);
  }
  if (opened) {
    // The record must not keep a document that goes now.
    if (editor && _str().m_doc == GetDocHost(editor->GetApiDocument()))
      _str().m_doc = nullptr;
    LtDocuments::CloseDocument(opened);
  }
  return result;
}

bool ShowPropDlg(tvapi::WindowHandle parent) {
  IfDocPreviewInfo* host = GetActiveDocHost();
  if (!host)
    return false;
  InitStrData(_str(), *host, nullptr, true);
  // InitStrData may have kept a page from an earlier dialog; here the host's current page takes
  // over.
  _str().curentPage = host->GetCurrentPage();
  // The filter's disable count is raised for the emptiness test and lowered again before the
  // result is acted on. The limit of 255 keeps the count from going past that value.
  GrFilter& filter = _str().filter;
  if (filter.disableCount != 255)
    ++filter.disableCount;
  BMPOutProjection projection;
  const bool empty = PdfExportUtils::IsFragmentEmpty(_str(), host->GetTarvenDocument(), projection);
  if (filter.disableCount != 0)
    --filter.disableCount;
  if (empty) {
    PdfExportUtils::LibMessage(PdfRes::IDS_NO_PS_OBJ, kRefusalFlags);
    return false;
  }
  return ExecuteOutDialog(parent, _str());
}

bool ExecuteOutDialog(tvapi::WindowHandle parent, PdfInitStruct& str) {
  if (!GetActiveDocHost())
    return false;
  // InitStrData sets this flag from the document type: types 1, 2, 3 and 5 get the page dialog,
  // the rest the 3D one.
  if (str.pageDefinedFormat) {
    // The host's windows carry no view projection.
    Pdf3DDialog dialog(parent, str, BMPOutProjection());
    if (!dialog.ShowDialog())
      return false;
  } else {
    PdfExportDialog dialog(parent, str);
    if (!dialog.ShowDialog())
      return false;
  }
  // Reached only after a confirmed dialog. The dialog object is already destroyed here, so the
  // shared record receives the user's colour mode and not the temporary one of the 3D dialog.
  PdfInitStruct::GetData().SetData(str);
  return true;
}

bool RunConverter(const std::wstring& outFile, PdfInitStruct& str, IfDocPreviewInfo& doc,
                  const BMPOutProjection& winData, bool flagPDF) {
  // The checks come before Tarven is suspended and before the tool or device exists. The first one
  // that fails gives the only message: a raster of 40 by 2000 is refused as small, since each side
  // must reach 50.
  const auto [width, height] = PdfExportUtils::CalcRasterSize(str);
  int refusal = 0;
  if (PdfExportUtils::IsFragmentEmpty(str, doc.GetTarvenDocument(), winData))
    refusal = PdfRes::IDS_NO_PS_OBJ;
  else if (width < kSmallRaster || height < kSmallRaster)
    refusal = PdfRes::IDS_SMALL_RASTER;
  else if (width * height >= kBigRaster)
    refusal = PdfRes::ERR_P_BIG_RASTER;
  else if (str.numPageArr.empty())
    refusal = PdfRes::IDS_EMPTY_RANGE;
  if (refusal) {
    PdfExportUtils::LibMessage(refusal, kRefusalFlags);
    return false;
  }
  // The order of these three matters, as they are destroyed in reverse: the device goes before the
  // tool it was built on, and Tarven is switched on again last.
  SuspendTarven suspended;
  GrDrawPDF tool(str, flagPDF);
  DevicePDF device(tool);
  // The writer's errors end at this boundary: the user is told, Tarven gets
  // a failure, and nothing half written is kept under the target's name.
  try {
    if (dynamic_cast<D3Document*>(&doc.GetTarvenDocument()))
      return LtBMPOutLocal3D(doc, winData, outFile, str, tool, device);
    return D2DocumentToPdf(device, tool, str, doc, winData, outFile);
  } catch (const std::exception&) {
    tool.DiscardPdf();
    PdfExportUtils::LibMessage(PdfRes::IDS_PDF_ERRORWRITINGDOC, 48);
    return false;
  }
}

// One file takes the whole list when pages share a file or there is just one page. Otherwise the
// list is split into a file for each page.
bool D2DocumentToPdf(DevicePDF& device, GrDrawPDF& tool, PdfInitStruct& str, IfDocPreviewInfo& doc,
                     const BMPOutProjection& winData, const std::wstring& outFile) {
  if (str.multiPageOutput || str.numPageArr.size() == 1)
    return DocumentOut(device, tool, str, doc, winData, outFile);
  std::wstring folder, extension, pure;
  IOSDirExtract(outFile, folder);
  IOSFindFileExtention(outFile, extension);
  IOSPureFileExtract(outFile, pure);
  // DocumentOut draws whatever numPageArr holds, so the loop puts one page at a time into it and
  // the full list is put back afterwards.
  const std::vector<int> pages = str.numPageArr;
  bool all = true;
  for (int p : pages) {
    str.numPageArr = {p};
    // Names count pages from one: index 2 of plan becomes plan(3) with the extension.
    const std::wstring shortName = pageName(L"%ls(%d).%ls", pure, p + 1, extension);
    std::wstring path;
    IOSMakeFullPath(folder, shortName, path);
    if (IsFileExist(path)) {
      const std::wstring question = withArgument(PdfExportUtils::LoadStr(PdfRes::ERR_PDF_FILE_EXIST), shortName);
      // Answering No skips this page and leaves `all` untouched, so a file the user declined does
      // not count as a failure.
      if (SysMessageBox(question.c_str(), PdfExportUtils::LoadStr(PdfRes::IDR_LIBID), kOverwriteFlags, 0, nullptr,
                        nullptr) == kAnswerNo)
        continue;
    }
    // The call stands left of the &&, so the remaining pages are still written after one has
    // failed.
    all = DocumentOut(device, tool, str, doc, winData, path) && all;
  }
  str.numPageArr = pages;
  return all;
}

bool DocumentOut(DevicePDF& device, GrDrawPDF& tool, PdfInitStruct& str, IfDocPreviewInfo&,
                 const BMPOutProjection& winData, const std::wstring& outFile) {
  tool.SetBkgColor(backgroundOf(str));
  device.SetOutputFile(outFile);
  device.StartDoc();
  for (int p : str.numPageArr) {
    // Each page gets its own view bound to the tool. A page without a view is left out before
    // StartPage, so no blank sheet stands in for it.
    std::unique_ptr<PrView> view = PdfExportUtils::MakeView(&tool, str, winData, p);
    if (!view)
      continue;
    double w = 0, h = 0;
    view->GetPaperPageSize(w, h);
    if (DocInfo* info = view->GetDocInfo(0)) {
      info->CenterOnPaper(w, h);
      if (info->GetDoc())
        info->GetDoc()->setPaperPenMode(str.extScale, str.colorType == oct_BlackWhite, str.onlyThinLine);
    }
    tarven::PageParams page;
    page.sizeMm.width = w;
    page.sizeMm.height = h;
    device.StartPage(page);
    // A page of a defined format keeps the drawing's paper centred on it.
    double pageW = w, pageH = h;
    if (str.pageDefinedFormat) {
      pageW = str.docPage.Width();
      pageH = str.docPage.Height();
      if (DocInfo* info = view->GetDocInfo(0))
        info->CenterOnPaper(pageW, pageH);
    }
    view->Out(0, nullptr, 0, pageH, 6, true);
    // The pen mode was set on the document itself, so it has to be put back after drawing and not
    // left for the screen.
    if (DocInfo* info = view->GetDocInfo(0))
      if (info->GetDoc())
        info->GetDoc()->setScreenPenMode();
    device.EndPage();
  }
  // The document must be ended before the device is asked whether it was saved.
  device.EndDoc();
  return device.Saved();
}

bool LtBMPOutLocal3D(IfDocPreviewInfo& doc, const BMPOutProjection& winData, const std::wstring& outName,
                     PdfInitStruct& str, GrDrawPDF& tool, DevicePDF& device) {
  const COLORREF background = backgroundOf(str);
  tool.SetBkgColor(background);
  // A rectangle given by the caller wins; an empty one means the extents of the whole document
  // under a default filter.
  const GkRect gab = winData.m_gab.IsEmpty() ? doc.GetDocumentGabarit(GrFilter(), 0, winData.m_vp) : winData.m_gab;
  device.SetOutputFile(outName);
  device.StartDoc();
  // Extents times scale give the sheet in millimetres, and the variables turn that into pixels. A
  // width of 200 at scale 0.5 makes 100 mm, and at 4 pixels per millimetre 400 pixels.
  const double wMM = gab.Width() * str.extScale, hMM = gab.Height() * str.extScale;
  tool.Init(wMM, hMM);
  const SyVariables& vars = SyVariables::GetVars();
  TRect pixels;
  // The absolute value keeps the pixel size positive whatever the sign of the product.
  pixels.right = std::llabs(PdfDrawer::PixelRound(wMM * vars.pixelsPerMmX));
  pixels.bottom = std::llabs(PdfDrawer::PixelRound(hMM * vars.pixelsPerMmY));
  tool.DrawModelToDC(doc.GetTarvenDocument(), winData.m_vp, TRect(), pixels, background, outName);
  // The model's failure was told where it happened; an empty page is not
  // written in its place.
  if (!tool.ModelWritten()) {
    device.AbandonDoc();
    return false;
  }
  device.EndDoc();
  return device.Saved();
}
