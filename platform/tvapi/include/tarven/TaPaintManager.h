// What paints a view editor's windows; the active one takes the input.
#pragma once

class ApGraphWindow;

class TaPaintManager {
 public:
  ApGraphWindow* GetActiveView() const { return m_active; }
  void SetActiveView(ApGraphWindow* window) { m_active = window; }

 private:
  ApGraphWindow* m_active = nullptr;
};
