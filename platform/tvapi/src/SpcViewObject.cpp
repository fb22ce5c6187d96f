/*
 * Keeps the last value given for each of two view switches and logs every call, changed or not.
 */
#include <tarven/SpcViewObject.h>

#include <tvhost/Host.h>

#include <string>

void SpcViewObject::SetPageLayoutView(bool on, bool) {
  m_pageLayout = on;
  tvhost::LogEvent(std::string("spc-page-layout on=") + (on ? "1" : "0"));
}

void SpcViewObject::SetUpdateFlag(bool on) {
  m_update = on;
  tvhost::LogEvent(std::string("spc-update on=") + (on ? "1" : "0"));
}
