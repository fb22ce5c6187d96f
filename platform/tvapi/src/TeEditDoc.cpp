#include <tarven/TeEditDoc.h>

#include <tvhost/Host.h>

#include <string>

void TeEditDoc::SetPageMode(bool on) {
  m_pageMode = on;
  tvhost::LogEvent(std::string("text-page-mode on=") + (on ? "1" : "0"));
}

void TeEditDoc::SetUpdateFlag(bool on) {
  m_update = on;
  tvhost::LogEvent(std::string("text-update on=") + (on ? "1" : "0"));
}
