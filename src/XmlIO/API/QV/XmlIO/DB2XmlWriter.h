// The root of one XML dump file. It owns the file's libxml2 writer and
// writes the whole document when it is destroyed.
#pragma once

#include <QV/XmlIO/DB2XmlNode.h>

#include <string>

// The root element of every XML file of the dump.
inline constexpr const wchar_t kQvdbDocumentRoot[] = L"QVDB_DOCUMENT";

class QVDB2XmlWriter : public QVDB2XmlNode {
 public:
  // Opens `fileName` (UTF-8 on disk) and writes the XML declaration. A file
  // that cannot be created leaves the writer without a libxml2 writer: adding
  // to it throws invalid_argument "xmlWriter is NULL." and it writes nothing.
  QVDB2XmlWriter(const std::wstring& fileName, const std::wstring& rootName);
  // Writes the root element with everything added below it and closes the file.
  ~QVDB2XmlWriter() override;

  IQVXmlDBFiler* AddChildFiler(const std::wstring& name) override;
};
