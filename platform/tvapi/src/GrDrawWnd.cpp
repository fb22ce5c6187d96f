/*
 * Stands in for a drawing window by appending a line of text to m_calls for nearly every call
 * instead of painting. The client rectangle and the two colours are also kept as state, which
 * SaveContext and RestoreContext push and pop as a stack. Because the lines are kept in call
 * order, both their wording and their sequence are the output of this class.
 */
#include <tarven/GrDrawWnd.h>

#include <cmath>
#include <cstdio>

namespace {

std::string rect(int64_t l, int64_t t, int64_t r, int64_t b) {
  return std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " + std::to_string(b);
}

// The top byte is masked off. Red is the low byte of a COLORREF, so RGB(255, 0, 0) reads 0x0000FF.
std::string hex(COLORREF color) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%06X", unsigned(color & 0xFFFFFF));
  return buffer;
}

// Stops at count or at a null character, whichever comes first; characters outside ASCII become
// '?'.
std::string narrow(const wchar_t* text, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && text[i]; ++i)
    out += text[i] < 0x80 ? char(text[i]) : '?';
  return out;
}

}  // namespace

void GrDrawWnd::SetClientRect(const LRect& r) {
  m_client = r;
  m_calls.push_back("client " + rect(r.left, r.top, r.right, r.bottom));
}

void GrDrawWnd::SetBkgColor(COLORREF color) {
  m_bkColor = color;
  m_calls.push_back("bkg " + hex(color));
}

void GrDrawWnd::BeginDraw(const LRect& r, DrawMode mode) {
  m_drawing = true;
  m_calls.push_back("begin " + rect(r.left, r.top, r.right, r.bottom) + " mode=" + std::to_string(int(mode)));
}

void GrDrawWnd::EndDraw(DrawMode mode) {
  m_drawing = false;
  m_calls.push_back("end mode=" + std::to_string(int(mode)));
}

void GrDrawWnd::PushClipRect(const FRect& r) {
  // Rounds to the nearest whole number, halves away from zero: 10.5 becomes 11.
  m_calls.push_back("clip " + rect(std::lround(r.left), std::lround(r.top), std::lround(r.right), std::lround(r.bottom)));
}

void GrDrawWnd::PopClipRgn() { m_calls.push_back("unclip"); }

void GrDrawWnd::DrawPolyline(const std::vector<GkCartPoint>& polyline, const tdrawtool::Pen&) {
  if (polyline.empty())
    return;
  const GkCartPoint& a = polyline.front();
  const GkCartPoint& b = polyline.back();
  m_calls.push_back("line " + std::to_string(polyline.size()) + " " +
                    rect(std::lround(a.x), std::lround(a.y), std::lround(b.x), std::lround(b.y)));
}

bool GrDrawWnd::GetToolInfo(std::wstring& buffer) {
  buffer = L"window";
  return true;
}

// Returns the former colour so the caller can put it back; unlike the background colour, the
// change is not recorded.
COLORREF GrDrawWnd::SetTextColor(COLORREF color) {
  const COLORREF old = m_textColor;
  m_textColor = color;
  return old;
}

void GrDrawWnd::ModelTextOut(double, double, const wchar_t* text, int count, GkMatrix*) {
  // A negative count means the text is null-terminated and its length is measured.
  if (text)
    m_calls.push_back("text " + narrow(text, count < 0 ? std::wstring(text).size() : std::size_t(count)));
}

void GrDrawWnd::ModelTextOut(double, double, const TextBlock& block, GkMatrix*) {
  std::wstring text;
  for (const auto& [advance, ch] : block)
    text += ch;
  m_calls.push_back("text " + narrow(text.c_str(), text.size()));
}

void GrDrawWnd::FillRect(const LRect& r, const RGBA32& color) {
  m_calls.push_back("fill " + rect(r.left, r.top, r.right, r.bottom) + " " + hex(RGB(color.r, color.g, color.b)) +
                    " alpha=" + std::to_string(int(color.a)));
}

void GrDrawWnd::SaveContext() {
  m_saved.push_back({m_client, m_bkColor, m_textColor});
  m_calls.push_back("save");
}

void GrDrawWnd::RestoreContext() {
  // With nothing saved the state stays as it is, but the call is still recorded.
  if (!m_saved.empty()) {
    m_client = m_saved.back().client;
    m_bkColor = m_saved.back().bkColor;
    m_textColor = m_saved.back().textColor;
    m_saved.pop_back();
  }
  m_calls.push_back("restore");
}
