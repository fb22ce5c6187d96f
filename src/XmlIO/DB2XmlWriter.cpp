#include <QV/XmlIO/DB2XmlWriter.h>

#include "FsPath.h"

#include <QV/XmlIO/XmlLibrary.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

// The file under the libxml2 writer and the first error met on it.
struct QVDB2XmlWriter::Output {
  std::FILE* file = nullptr;
  int error = 0;
  bool opened = false;

  void failed(int why) {
    if (error == 0)
      error = why != 0 ? why : EIO;
  }
};

namespace {

using Output = QVDB2XmlWriter::Output;

// A failed write is kept as the writer's error and told to libxml2 as done:
// the document is lost either way, and libxml2 would print its own line.
int writeToFile(void* context, const char* buffer, int length) {
  auto* output = static_cast<Output*>(context);
  if (length <= 0 || output->error != 0)
    return length > 0 ? length : 0;
  const std::size_t n = std::fwrite(buffer, 1, static_cast<std::size_t>(length), output->file);
  if (n != static_cast<std::size_t>(length))
    output->failed(errno);
  return length;
}

// The close gives the error of what the stream still held.
int closeFile(void* context) {
  auto* output = static_cast<Output*>(context);
  if (output->file != nullptr && std::fclose(output->file) != 0)
    output->failed(errno);
  output->file = nullptr;
  return 0;
}

// The file is opened here, not by libxml2, which would read the name as a URI
// and unescape "%" sequences in it.
xmlTextWriterPtr openWriter(const std::wstring& fileName, Output& output) {
  std::string path;
  try {
    path = QVFsPath::toUtf8(fileName);
  } catch (const std::runtime_error&) {
    output.failed(EILSEQ);
    return nullptr;
  }
  output.file = std::fopen(path.c_str(), "wb");
  if (!output.file) {
    output.failed(errno);
    return nullptr;
  }
  output.opened = true;
  xmlOutputBufferPtr out = QVXml::xmlOutputBufferCreateIO(writeToFile, closeFile, &output, nullptr);
  if (!out) {
    closeFile(&output);
    output.failed(ENOMEM);
    return nullptr;
  }
  xmlTextWriterPtr writer = QVXml::xmlNewTextWriter(out);
  if (!writer) {
    QVXml::xmlOutputBufferClose(out);
    output.failed(ENOMEM);
  }
  return writer;
}

}  // namespace

QVDB2XmlWriter::QVDB2XmlWriter(const std::wstring& fileName, const std::wstring& rootName)
    : m_fileName(fileName), m_output(std::make_unique<Output>()) {
  m_pWriter = openWriter(fileName, *m_output);
  setName(rootName);
  if (m_pWriter) {
    QVXml::xmlTextWriterSetIndent(m_pWriter, 1);
    QVXml::xmlTextWriterSetIndentString(m_pWriter, reinterpret_cast<const xmlChar*>("  "));
    m_lastResult = QVXml::xmlTextWriterStartDocument(m_pWriter, nullptr, "UTF-8", nullptr);
  }
}

QVDB2XmlWriter::~QVDB2XmlWriter() { finish(); }

bool QVDB2XmlWriter::finish() {
  if (!m_finished && m_pWriter) {
    m_lastResult = QVXml::xmlTextWriterStartElement(m_pWriter, reinterpret_cast<const xmlChar*>(m_name.c_str()));
    QVDB2XmlNode::WriteContentAndChildren();
    m_lastResult = QVXml::xmlTextWriterEndDocument(m_pWriter);
    // Frees the output buffer, which flushes and closes the file.
    QVXml::xmlFreeTextWriter(m_pWriter);
    m_pWriter = nullptr;
  }
  m_finished = true;
  return m_output->error == 0;
}

bool QVDB2XmlWriter::opened() const { return m_output->opened; }

int QVDB2XmlWriter::error() const { return m_output->error; }

IQVXmlDBFiler* QVDB2XmlWriter::AddChildFiler(const std::wstring& name) { return QVDB2XmlNode::AddChildFiler(name); }
