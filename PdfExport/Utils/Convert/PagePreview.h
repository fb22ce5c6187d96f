// The export dialogs' preview of a page: a child window that paints a print
// view fitted into its client area.
#pragma once

#include <tarven/BasePreviewControl.h>
#include <tarven/PrintView.h>

namespace PdfExportUtils {

class PagePreview : public BasePreviewControl {
 public:
  PagePreview();
  ~PagePreview() override;

  bool Create(void* parent, const LRect& rect);
  // Not owned; its first document is centred on its paper.
  void SetView(PrView* view);
  PrView* View() const { return m_pView; }
  // Repaints the whole window.
  void Update();
  void* Window() const { return GetWindow(); }

 protected:
  void OnPaint() override;

 private:
  PrView* m_pView = nullptr;
};

}  // namespace PdfExportUtils
