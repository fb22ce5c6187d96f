/*
 * Runs libxml2 over one regular file and carries C++ exceptions past its C code. FileParser holds
 * the open file and the parser context for its whole lifetime, while CallbackGuard keeps a
 * callback's exception until the caller is out of libxml2 and can rethrow it.
 */
#include "XmlLoader/SaxParsing.h"

#include "XmlLoader/XmlLoaderMessages.h"

#include <QV/Base/Error.h>
#include <QV/XmlIO/XmlLibrary.h>

#include <stdexcept>
#include <sys/stat.h>

namespace QVDbSax {
namespace {

// Returns the byte count, 0 at the end and -1 on an error. Bytes read before an error are still
// handed over.
int readFile(void* context, char* buffer, int length) {
  auto* file = static_cast<std::FILE*>(context);
  const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(length), file);
  return got == 0 && std::ferror(file) ? -1 : static_cast<int>(got);
}

}  // namespace

FileParser::FileParser(const std::string& path, _xmlSAXHandler* sax, void* userData, const char* cannotOpen) {
  m_pFile = std::fopen(path.c_str(), "rb");
  // Checking the open handle rather than the path ensures that the file tested is the one read;
  // directories and pipes are refused.
  struct stat info {};
  if (m_pFile == nullptr || ::fstat(fileno(m_pFile), &info) != 0 || !S_ISREG(info.st_mode)) {
    if (m_pFile != nullptr)
      std::fclose(m_pFile);
    throw std::logic_error(cannotOpen);
  }
  m_size = static_cast<std::uint64_t>(info.st_size);
  // libxml2 reads through our callback: no compressed input, no URL.
  m_pParser = QVXml::xmlCreateIOParserCtxt(sax, userData, &readFile, nullptr, m_pFile, XML_CHAR_ENCODING_NONE);
  // The destructor does not run when a constructor throws, and libxml2 was given no close
  // callback, so the file is closed here.
  if (m_pParser == nullptr) {
    std::fclose(m_pFile);
    throw std::logic_error(cannotOpen);
  }
  QVXml::xmlCtxtUseOptions(m_pParser, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

FileParser::~FileParser() {
  // The context goes first, since its input still refers to the file.
  QVXml::xmlFreeParserCtxt(m_pParser);
  std::fclose(m_pFile);
}

int FileParser::parse() { return QVXml::xmlParseDocument(m_pParser); }

bool FileParser::wellFormed() const { return m_pParser->wellFormed != 0; }

std::string FileParser::lastError(int& line) const {
  line = 0;
  const xmlError* last = QVXml::xmlCtxtGetLastError(m_pParser);
  if (last == nullptr || last->message == nullptr)
    return std::string();
  line = last->line;
  std::string text = last->message;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

// Call only from within a catch handler: the bare throw needs a current exception, or the program
// terminates. Standard exceptions keep their type; others become runtime_error.
void CallbackGuard::keep() {
  try {
    throw;
  } catch (const std::exception&) {
    m_error = std::current_exception();
  } catch (const QVError& e) {
    char text[64];
    std::snprintf(text, sizeof text, QVDB::XmlLoaderMessages::kEngineError, static_cast<unsigned>(e.code()));
    m_error = std::make_exception_ptr(std::runtime_error(text));
  } catch (...) {
    m_error = std::make_exception_ptr(std::runtime_error(QVDB::XmlLoaderMessages::kUnknownError));
  }
}

void CallbackGuard::stop(_xmlParserCtxt* parser) { QVXml::xmlStopParser(parser); }

void CallbackGuard::rethrow() const {
  if (m_error)
    std::rethrow_exception(m_error);
}

}  // namespace QVDbSax
