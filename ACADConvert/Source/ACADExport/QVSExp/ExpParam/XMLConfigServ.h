// Typed access to one section of a small XML configuration file: one element
// under the root, whose attributes are the values. Files are written in
// UTF-16LE with a byte-order mark; reading detects the encoding.
#pragma once

#include <pugixml.hpp>

#include <string>

class XMLConfigServ {
 public:
  XMLConfigServ(const std::wstring& fname, const std::wstring& Sectionname);

  // OpenConfFile then OpenConfigSection; true in every case.
  bool Load();
  // A file that does not parse starts a fresh document (declaration, "Root").
  void OpenConfFile();
  // The first child of the document element of that name, appended when there is none.
  bool OpenConfigSection();
  // The library's report of writing the whole document.
  bool Save();
  // The declaration and the root element "Root" appended; the root is returned.
  pugi::xml_node CreateConfFile();
  // Parses the file; false, nothing appended, when it does not parse.
  bool LoadConfFile();

  // False, val untouched, when the attribute (or the section) is absent.
  bool ReadStringAtr(const std::wstring& atr, std::wstring& val) const;
  bool ReadIntAtr(const std::wstring& atr, int& val) const;
  bool ReadDoubleAtr(const std::wstring& atr, double& val) const;
  bool ReadBoolAtr(const std::wstring& atr, bool& val) const;

  // Overwritten in place when present, appended otherwise.
  void WriteStringAtr(const std::wstring& atr, const std::wstring& val);
  void WriteIntAtr(const std::wstring& atr, int val);
  // 17 significant digits.
  void WriteDoubleAtr(const std::wstring& atr, double val);
  void WriteBoolAtr(const std::wstring& atr, bool val);

 private:
  pugi::xml_attribute attribute(const std::wstring& atr) const;
  pugi::xml_attribute attributeForWrite(const std::wstring& atr);

  std::wstring m_confFName;
  std::wstring m_confSectionName;
  pugi::xml_document m_confDoc;
  pugi::xml_node m_confSection;
};
