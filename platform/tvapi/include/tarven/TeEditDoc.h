// Tarven's text document as page output switches it: page mode (the text
// laid out on its pages) and the update flag that holds its redrawing while
// cleared. Changes are logged "text-page-mode on=<0|1>" and
// "text-update on=<0|1>". The host program opens no text documents: they
// exist only where a test makes them.
#pragma once

#include <tarven/TarvenDocument.h>

class TeEditDoc : public TarvenDocument {
 public:
  bool IsPageMode() const { return m_pageMode; }
  void SetPageMode(bool on);
  bool GetUpdateFlag() const { return m_update; }
  void SetUpdateFlag(bool on);

 private:
  bool m_pageMode = false;
  bool m_update = true;
};
