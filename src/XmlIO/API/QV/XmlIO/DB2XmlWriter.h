// The root of one XML dump file. It owns the file's libxml2 writer and
// writes the whole document when it is finished or destroyed.
#pragma once

#include <QV/XmlIO/DB2XmlNode.h>

#include <memory>
#include <string>

// The root element of every XML file of the dump.
inline constexpr const wchar_t kQvdbDocumentRoot[] = L"QVDB_DOCUMENT";

class QVDB2XmlWriter : public QVDB2XmlNode {
 public:
  // Opens `fileName` (UTF-8 on disk) and writes the XML declaration. A file
  // that cannot be created leaves the writer without a libxml2 writer: adding
  // to it throws invalid_argument "xmlWriter is NULL." and it writes nothing.
  QVDB2XmlWriter(const std::wstring& fileName, const std::wstring& rootName);
  // Finishes the document unless that was done.
  ~QVDB2XmlWriter() override;

  IQVXmlDBFiler* AddChildFiler(const std::wstring& name) override;

  // Writes the root element with everything added below it and closes the
  // file; true when the whole document reached the file. Later calls answer
  // as the first did.
  bool finish();
  // Whether the file was made.
  bool opened() const;
  // The system's error number of the first failure of the file: not made,
  // a write, its close; 0 while there is none.
  int error() const;
  const std::wstring& fileName() const { return m_fileName; }

  // The file under the libxml2 writer, kept apart from it: its error
  // outlives the libxml2 writer.
  struct Output;

 private:

  std::wstring m_fileName;
  std::unique_ptr<Output> m_output;
  bool m_finished = false;
};
