#include <tarven/BasePreviewControl.h>

#include <tvhost/Host.h>

namespace {

std::string narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text)
    out += c < 0x80 ? char(c) : '?';
  return out;
}

}  // namespace

BasePreviewControl::BasePreviewControl() : m_tool(std::make_unique<GrDrawWnd>()) {}

BasePreviewControl::~BasePreviewControl() = default;

bool BasePreviewControl::Create(void* parent, const LRect& rect, const wchar_t* className) {
  if (!parent || m_created)
    return false;
  m_rect = rect;
  m_className = className ? className : L"";
  m_created = true;
  return true;
}

LRect BasePreviewControl::GetClientRect() const {
  LRect client;
  client.right = m_rect.right > m_rect.left ? m_rect.right - m_rect.left : 0;
  client.bottom = m_rect.bottom > m_rect.top ? m_rect.bottom - m_rect.top : 0;
  return client;
}

void BasePreviewControl::Invalidate(bool erase) {
  if (!m_created)
    return;
  tvhost::LogEvent("preview-invalidate class=" + narrow(m_className) + " erase=" + (erase ? "1" : "0"));
  OnPaint();
}

void BasePreviewControl::OnPaint() {
  if (!m_created)
    return;
  m_tool->FillRect(GetClientRect(), RGBA32{uint8_t(m_tool->GetBkgColor() & 0xFF),
                                           uint8_t((m_tool->GetBkgColor() >> 8) & 0xFF),
                                           uint8_t((m_tool->GetBkgColor() >> 16) & 0xFF), 255});
}
