#include <QV/XmlIO/DB2XmlWriter.h>

#include "FsPath.h"

#include <QV/XmlIO/XmlLibrary.h>

#include <cstdio>
#include <stdexcept>

namespace {

int writeToFile(void* context, const char* buffer, int length) {
  if (length <= 0)
    return 0;
  const std::size_t n = std::fwrite(buffer, 1, static_cast<std::size_t>(length), static_cast<std::FILE*>(context));
  return n == static_cast<std::size_t>(length) ? length : -1;
}

int closeFile(void* context) { return std::fclose(static_cast<std::FILE*>(context)) == 0 ? 0 : -1; }

// The file is opened here, not by libxml2, which would read the name as a URI
// and unescape "%" sequences in it.
xmlTextWriterPtr openWriter(const std::wstring& fileName) {
  std::string path;
  try {
    path = QVFsPath::toUtf8(fileName);
  } catch (const std::runtime_error&) {
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return nullptr;
  xmlOutputBufferPtr out = QVXml::xmlOutputBufferCreateIO(writeToFile, closeFile, file, nullptr);
  if (!out) {
    std::fclose(file);
    return nullptr;
  }
  xmlTextWriterPtr writer = QVXml::xmlNewTextWriter(out);
  if (!writer)
    QVXml::xmlOutputBufferClose(out);
  return writer;
}

}  // namespace

QVDB2XmlWriter::QVDB2XmlWriter(const std::wstring& fileName, const std::wstring& rootName) {
  m_pWriter = openWriter(fileName);
  setName(rootName);
  if (m_pWriter) {
    QVXml::xmlTextWriterSetIndent(m_pWriter, 1);
    QVXml::xmlTextWriterSetIndentString(m_pWriter, reinterpret_cast<const xmlChar*>("  "));
    m_lastResult = QVXml::xmlTextWriterStartDocument(m_pWriter, nullptr, "UTF-8", nullptr);
  }
}

QVDB2XmlWriter::~QVDB2XmlWriter() {
  if (!m_pWriter)
    return;
  m_lastResult = QVXml::xmlTextWriterStartElement(m_pWriter, reinterpret_cast<const xmlChar*>(m_name.c_str()));
  QVDB2XmlNode::WriteContentAndChildren();
  m_lastResult = QVXml::xmlTextWriterEndDocument(m_pWriter);
  QVXml::xmlFreeTextWriter(m_pWriter);
  m_pWriter = nullptr;
}

IQVXmlDBFiler* QVDB2XmlWriter::AddChildFiler(const std::wstring& name) { return QVDB2XmlNode::AddChildFiler(name); }
