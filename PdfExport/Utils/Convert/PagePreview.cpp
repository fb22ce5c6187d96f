/*
 * Shows a print view's page in a preview window. OpenPreview creates the window and attaches the
 * view; each paint then fits the paper into the client area, binds the view to the window's draw
 * tool and lets the view draw itself. The view is borrowed, not owned, so it must outlive its use
 * here, and ClosePreview unbinds it before the window goes.
 */
#include "Utils/Convert/PagePreview.h"

#include "Utils/Convert/PdfPageUtils.h"

#include <tarven/SysVars.h>

namespace PdfExportUtils {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

// The tool's state as the paint found it comes back however the paint ends.
class KeptContext {
 public:
  explicit KeptContext(GrDrawWnd* tool) : m_tool(tool) {
    if (m_tool)
      m_tool->SaveContext();
  }
  ~KeptContext() {
    if (m_tool)
      m_tool->RestoreContext();
  }
  KeptContext(const KeptContext&) = delete;
  KeptContext& operator=(const KeptContext&) = delete;

 private:
  GrDrawWnd* m_tool;
};

}  // namespace

PagePreview::PagePreview() { SyVariables::GetVars().previewFlag = 1; }

PagePreview::~PagePreview() { SyVariables::GetVars().previewFlag = 0; }

bool PagePreview::Create(void* parent, const LRect& rect) {
  return BasePreviewControl::Create(parent, rect, L"PagePreview");
}

// Null detaches the view, after which painting stops early. Otherwise the first document is
// centred on the paper.
void PagePreview::SetView(PrView* view) {
  m_pView = view;
  if (!view)
    return;
  double w = 0, h = 0;
  view->GetPaperPageSize(w, h);
  if (DocInfo* info = view->GetDocInfo(0))
    info->CenterOnPaper(w, h);
}

void PagePreview::Update() { Invalidate(true); }

void PagePreview::OnPaint() {
  BasePreviewControl::OnPaint();
  GrDrawWnd* tool = GetDrawTool();
  // Declared before the early return, so it has to cope with a null tool.
  KeptContext kept(tool);
  if (!tool || !m_pView)
    return;
  const LRect client = GetClientRect();
  tool->SetClientRect(client);
  const COLORREF background = m_pView->GetColorType() == oct_CurrentColorScheme ? GetWorkWindowColor() : kWhite;
  tool->SetBkgColor(background);

  double paperW = 0, paperH = 0;
  m_pView->GetPaperPageSize(paperW, paperH);
  const LRect page = FitPaperIntoClient(client, paperW, paperH);

  m_pView->BindDrawTool(tool, false);
  m_pView->SetViewArea(page);
  tool->SetBkgColor(background);
  tool->BeginDraw(client, GrDrawWnd::dmDraw);

  const COLORREF area = m_pView->GetWorkAreaColor();
  // The colour keeps red in its lowest byte, so the bytes are taken out from the bottom up.
  tool->FillRect(client, RGBA32{uint8_t(area & 0xFF), uint8_t((area >> 8) & 0xFF), uint8_t((area >> 16) & 0xFF), 255});
  // One pixel more on every side, so the paper's own edge is not cut.
  tool->PushClipRect(FRect{float(page.left - 1), float(page.top - 1), float(page.right + 1), float(page.bottom + 1)});

  int mapW = 0, mapH = 0;
  m_pView->GetPixelMapSize(mapW, mapH);
  // Recalculates only when the map is not yet 1 by 1, which spares later paints the work.
  if (mapW != 1 || mapH != 1) {
    m_pView->SetPixelMapSize(1, 1);
    m_pView->Recalc();
  }
  m_pView->PaintToGrDraw();
  tool->PopClipRgn();
  tool->EndDraw(GrDrawWnd::dmDraw);
  // Presenting is a pass of its own, begun only after the drawing pass has ended.
  tool->BeginDraw(client, GrDrawWnd::dmPresent);
  tool->EndDraw(GrDrawWnd::dmPresent);
}

// On failure the slot is left empty and null is returned, so a filled slot always has a created
// window.
void* OpenPreview(std::unique_ptr<PagePreview>& slot, void* parent, PrView* view) {
  slot = std::make_unique<PagePreview>();
  if (!slot->Create(parent, LRect())) {
    slot.reset();
    return nullptr;
  }
  slot->SetView(view);
  return slot->Window();
}

void ClosePreview(std::unique_ptr<PagePreview>& slot, PrView* view) {
  // The tool belongs to the preview window, so the view must let go of it before the slot is
  // reset.
  if (view)
    view->BindDrawTool(nullptr, false);
  slot.reset();
}

}  // namespace PdfExportUtils
