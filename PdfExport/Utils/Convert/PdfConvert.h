// The export pipeline: one Tarven document into one PDF file, or one file
// per page, through a drawing tool and an export device made for the run.
#pragma once

#include "Utils/Convert/BMPOutProjection.h"
#include "Utils/PdfInitStruct.h"

#include <tvapi/Library.h>

#include <string>

class GrDrawPDF;
class DevicePDF;
class SpcViewObject;
class TeEditDoc;

// An open parts list or text document is written as laid out on its pages:
// for the scope's life its page-layout view or page mode is on and its
// redrawing held; whatever ends the export, it goes back to how it was.
class PageLayoutScope {
 public:
  explicit PageLayoutScope(IfDocPreviewInfo& host);
  ~PageLayoutScope();
  PageLayoutScope(const PageLayoutScope&) = delete;
  PageLayoutScope& operator=(const PageLayoutScope&) = delete;

 private:
  SpcViewObject* m_spc = nullptr;
  TeEditDoc* m_text = nullptr;
  bool m_was = false;
};

// True when a file was written; an empty input means the active document.
bool PdfConvert(const std::wstring& inputFile, const std::wstring& outFile, bool showParam, bool flagPDF);
// The parameters dialog for the active document; true when confirmed.
bool ShowPropDlg(tvapi::WindowHandle parent);
bool ExecuteOutDialog(tvapi::WindowHandle parent, PdfExportUtils::Data::PdfInitStruct& str);
// True when every file of the run was written.
bool RunConverter(const std::wstring& outFile, PdfExportUtils::Data::PdfInitStruct& str, IfDocPreviewInfo& doc,
                  const BMPOutProjection& winData, bool flagPDF);
void InitStrData(PdfExportUtils::Data::PdfInitStruct& str, IfDocPreviewInfo& doc, const ViewProjection* vp,
                 bool showParam);
bool D2DocumentToPdf(DevicePDF& device, GrDrawPDF& tool, PdfExportUtils::Data::PdfInitStruct& str,
                     IfDocPreviewInfo& doc, const BMPOutProjection& winData, const std::wstring& outFile);
// A model document's single sheet, through the 3D scene.
bool LtBMPOutLocal3D(IfDocPreviewInfo& doc, const BMPOutProjection& winData, const std::wstring& outName,
                     PdfExportUtils::Data::PdfInitStruct& str, GrDrawPDF& tool, DevicePDF& device);
bool DocumentOut(DevicePDF& device, GrDrawPDF& tool, PdfExportUtils::Data::PdfInitStruct& str,
                 IfDocPreviewInfo& doc, const BMPOutProjection& winData, const std::wstring& outFile);
