// Tarven's preview control: a child window with a drawing tool of its own,
// painted when invalidated. The host has no windows: `Create` keeps the
// rectangle as the client area (it needs a parent handle, any non-null
// value), and an invalidated control is painted at once, logged
// "preview-invalidate class=<name> erase=<0|1>".
#pragma once

#include <tarven/GrDrawWnd.h>

#include <memory>
#include <string>

class BasePreviewControl {
 public:
  BasePreviewControl();
  virtual ~BasePreviewControl();
  BasePreviewControl(const BasePreviewControl&) = delete;
  BasePreviewControl& operator=(const BasePreviewControl&) = delete;

  bool Create(void* parent, const LRect& rect, const wchar_t* className);
  bool IsCreated() const { return m_created; }
  // The window's handle; null before Create.
  void* GetWindow() const { return m_created ? const_cast<BasePreviewControl*>(this) : nullptr; }
  // Client area in pixels, (0, 0) at the top left corner.
  LRect GetClientRect() const;
  // Null before Create.
  GrDrawWnd* GetDrawTool() { return m_created ? m_tool.get() : nullptr; }
  void Invalidate(bool erase);

 protected:
  // Erases the client area with the tool's background.
  virtual void OnPaint();

 private:
  std::unique_ptr<GrDrawWnd> m_tool;
  std::wstring m_className;
  LRect m_rect;
  bool m_created = false;
};
