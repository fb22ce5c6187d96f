// The view object of a parts list shown in a window: its page-layout view
// and the update flag that holds its redrawing while cleared. Changes are
// logged "spc-page-layout on=<0|1>" and "spc-update on=<0|1>".
#pragma once

class SpcViewObject {
 public:
  bool IsPageLayoutView() const { return m_pageLayout; }
  void SetPageLayoutView(bool on, bool redraw);
  bool GetUpdateFlag() const { return m_update; }
  void SetUpdateFlag(bool on);

 private:
  bool m_pageLayout = false;
  bool m_update = true;
};
