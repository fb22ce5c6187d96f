#include "Utils/Convert/PagePreview.h"

#include <tarven/SysVars.h>

namespace PdfExportUtils {

PagePreview::PagePreview() { SyVariables::GetVars().previewFlag = 1; }

PagePreview::~PagePreview() { SyVariables::GetVars().previewFlag = 0; }

// The host has no window to make a child of.
bool PagePreview::Create(void*, const LRect&) { return false; }

void PagePreview::SetView(PrView* view) {
  m_pView = view;
  if (!view)
    return;
  double w = 0, h = 0;
  view->GetPaperPageSize(w, h);
  if (DocInfo* info = view->GetDocInfo(0))
    info->CenterOnPaper(w, h);
}

}  // namespace PdfExportUtils
