/*
 * Stores the two texts as XML attributes and reads them back in the same order.
 */
#include "ExpCommonSettings.h"

#include "XMLConfigServ.h"

void ExpCommonSettings::Reset() {
  m_bstrComments.clear();
  m_bstrAuthor.clear();
}

bool ExpCommonSettings::SaveToXML(XMLConfigServ& xml) const {
  xml.WriteStringAtr(L"Author", m_bstrAuthor);
  xml.WriteStringAtr(L"Comments", m_bstrComments);
  return true;
}

bool ExpCommonSettings::LoadFromXML(XMLConfigServ& xml) {
  std::wstring value;
  bool ok = xml.ReadStringAtr(L"Author", value);
  if (ok)
    m_bstrAuthor = value;
  ok = xml.ReadStringAtr(L"Comments", value) && ok;
  // With the comments missing, a newly read author stays in place although the result is false.
  if (ok)
    m_bstrComments = value;
  return ok;
}
