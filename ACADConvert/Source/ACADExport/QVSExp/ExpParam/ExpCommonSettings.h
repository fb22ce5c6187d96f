// Two free texts kept with the export settings for the host.
#pragma once

#include <string>

class XMLConfigServ;

class ExpCommonSettings {
 public:
  virtual ~ExpCommonSettings() = default;

  const std::wstring& GetAuthor() const { return m_bstrAuthor; }
  void SetAuthor(const std::wstring& v) { m_bstrAuthor = v; }
  const std::wstring& GetComments() const { return m_bstrComments; }
  void SetComments(const std::wstring& v) { m_bstrComments = v; }
  void Reset();
  bool SaveToXML(XMLConfigServ& xml) const;
  // "Author" then "Comments"; a missing author keeps both.
  bool LoadFromXML(XMLConfigServ& xml);

 private:
  std::wstring m_bstrComments;
  std::wstring m_bstrAuthor;
};
