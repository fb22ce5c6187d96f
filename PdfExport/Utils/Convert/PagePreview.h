// The export dialogs' preview of a page: a child window that paints a print
// view fitted into its client area. The host opens no windows, so creating
// one fails and the dialogs run without preview.
#pragma once

#include <tarven/PrintView.h>

namespace PdfExportUtils {

class PagePreview {
 public:
  PagePreview();
  virtual ~PagePreview();
  PagePreview(const PagePreview&) = delete;
  PagePreview& operator=(const PagePreview&) = delete;

  bool Create(void* parent, const LRect& rect);
  void SetView(PrView* view);
  PrView* View() const { return m_pView; }
  void Update() {}
  void* Window() const { return nullptr; }

 private:
  PrView* m_pView = nullptr;
};

}  // namespace PdfExportUtils
