// The export dialogs' preview of a page: a child window that paints a print
// view fitted into its client area.
#pragma once

#include <memory>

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

// The dialogs' preview slot: opened on `parent` showing `view`, its window
// answered (null and the slot empty when the window cannot be made); closed
// with the view's draw tool unbound first.
void* OpenPreview(std::unique_ptr<PagePreview>& slot, void* parent, PrView* view);
void ClosePreview(std::unique_ptr<PagePreview>& slot, PrView* view);

}  // namespace PdfExportUtils
