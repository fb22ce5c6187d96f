// What the two SAX readers of the XML form share: a file read through one of
// libxml2's push-free parsers with the safe options (no DTD, no entity
// substitution, no network, the default size limits, no messages on
// standard error), and the guard that keeps an exception of a callback from
// crossing libxml2's frames.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

struct _xmlParserCtxt;
struct _xmlSAXHandler;

namespace QVDbSax {

class FileParser {
 public:
  // Opens the regular file `path` (UTF-8) for `sax` with `userData` as the
  // callbacks' context; logic_error `cannotOpen` when there is no such file
  // or no parser.
  FileParser(const std::string& path, _xmlSAXHandler* sax, void* userData, const char* cannotOpen);
  ~FileParser();
  FileParser(const FileParser&) = delete;
  FileParser& operator=(const FileParser&) = delete;

  _xmlParserCtxt* context() const { return m_pParser; }
  std::uint64_t fileSize() const { return m_size; }
  // The whole document: libxml2's result, 0 when well-formed.
  int parse();
  bool wellFormed() const;
  // The parser's last error, without its line end, and its line.
  std::string lastError(int& line) const;

 private:
  std::FILE* m_pFile = nullptr;
  _xmlParserCtxt* m_pParser = nullptr;
  std::uint64_t m_size = 0;
};

// The first exception of any callback, kept until the parse is cleaned up;
// the parser stops at it. Engine errors become runtime_error.
class CallbackGuard {
 public:
  template <class Body>
  void run(_xmlParserCtxt* parser, Body body) {
    if (m_error)
      return;
    try {
      body();
      return;
    } catch (...) {
      keep();
    }
    stop(parser);
  }
  bool failed() const { return static_cast<bool>(m_error); }
  // Throws what was kept, if anything.
  void rethrow() const;

 private:
  void keep();
  static void stop(_xmlParserCtxt* parser);
  std::exception_ptr m_error;
};

}  // namespace QVDbSax
