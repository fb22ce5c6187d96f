#include "XmlLoader/DbXmlLoader.h"

#include "Database/DatabaseImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/XmlDocument.h"
#include "XmlLoader/XmlLoaderMessages.h"

#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Logger/Log.h>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {

using namespace QVDB::XmlLoaderMessages;

constexpr char kRootName[] = "QVDB_DOCUMENT";

// The record of one parse with what only the driver looks at.
struct ParseState : XmlProcessor::XmlfileSAXHandler {
  std::exception_ptr error;
  bool rootSeen = false;
  std::size_t outside = 0;  // open elements around or beside the document's

  ~ParseState() {
    // Innermost first, without their ends.
    while (!stack.empty())
      stack.pop_back();
  }
};

ParseState* stateOf(void* ctx) { return static_cast<ParseState*>(ctx); }

// Keeps the first exception of a callback and stops the parser, so that no
// engine error travels through libxml2's frames.
template <class Body>
void guarded(ParseState* state, Body body) {
  if (state->error)
    return;
  try {
    body();
    return;
  } catch (const std::exception&) {
    state->error = std::current_exception();
  } catch (const QVError& e) {
    char text[64];
    std::snprintf(text, sizeof text, kEngineError, static_cast<unsigned>(e.code()));
    state->error = std::make_exception_ptr(std::runtime_error(text));
  } catch (...) {
    state->error = std::make_exception_ptr(std::runtime_error(kUnknownError));
  }
  xmlStopParser(static_cast<xmlParserCtxtPtr>(state->parser));
}

int readFile(void* context, char* buffer, int length) {
  auto* file = static_cast<std::FILE*>(context);
  const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(length), file);
  if (got == 0 && std::ferror(file))
    return -1;
  return static_cast<int>(got);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ParserFree {
  void operator()(xmlParserCtxtPtr parser) const { xmlFreeParserCtxt(parser); }
};

}  // namespace

QVDbXmlLoader::QVDbXmlLoader(const wchar_t* path, QVDbDatabase* db)
    : m_pDb(db), m_pDbImpl(db != nullptr ? QVDbDatabaseImpl::getImpl(db) : nullptr),
      m_path(path != nullptr ? path : L"") {}

QVDbXmlLoader::~QVDbXmlLoader() = default;

void QVDbXmlLoader::setFiler(QVDbXmlFiler* filer) {
  m_pFiler = filer;
  if (filer != nullptr)
    filer->setController(this);
}

QVDB::ErrorStatus QVDbXmlLoader::loadDrawing() {
  m_counts = XmlProcessor::LoadCounts();
  const std::string path = m_path.ToUtf8().c_str();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  struct stat info {};
  if (!file || ::fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode) || m_pDb == nullptr ||
      m_pFiler == nullptr)
    throw std::logic_error(kParserIsNull);

  ParseState state;
  state.db = m_pDbImpl;
  state.database = m_pDb;
  state.filer = m_pFiler;
  state.fileSize = static_cast<std::uint64_t>(info.st_size);

  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = &QVDbXmlLoader::onStartElementNs;
  sax.endElementNs = &QVDbXmlLoader::onEndElementNs;
  sax.cdataBlock = &QVDbXmlLoader::onCdataBlock;

  std::unique_ptr<xmlParserCtxt, ParserFree> parser(
      xmlCreateIOParserCtxt(&sax, &state, &readFile, nullptr, file.get(), XML_CHAR_ENCODING_NONE));
  if (!parser)
    throw std::logic_error(kParserIsNull);
  xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  state.parser = parser.get();
  xmlParseDocument(parser.get());

  const bool wellFormed = parser->wellFormed != 0;
  std::string problem;
  int line = 0;
  if (const xmlError* last = xmlCtxtGetLastError(parser.get())) {
    problem = last->message != nullptr ? last->message : "";
    line = last->line;
  }
  while (!problem.empty() && (problem.back() == '\n' || problem.back() == '\r'))
    problem.pop_back();
  state.parser = nullptr;
  parser.reset();
  m_counts = state.counts;

  if (state.error) {
    // Processors first, then the error goes to the caller.
    std::exception_ptr error = state.error;
    while (!state.stack.empty())
      state.stack.pop_back();
    std::rethrow_exception(error);
  }
  Log::ILog* log = Log::Get("core");
  if (!wellFormed) {
    log->error(kNotWellFormedLog, path.c_str(), line, problem.c_str());
    return QVDB::eInvalidOpenState;
  }
  if (!state.rootSeen) {
    log->error(kForeignRootLog, path.c_str());
    return QVDB::eInvalidOpenState;
  }
  if (!state.sawHeader || m_pDbImpl->getBlockTableId().openObject() == nullptr) {
    log->error(kNoDrawingLog, path.c_str());
    return QVDB::eInvalidOpenState;
  }
  return QVDB::eOk;
}

void QVDbXmlLoader::onStartElementNs(void* ctx, const unsigned char* localname, const unsigned char*,
                                     const unsigned char*, int, const unsigned char**, int nbAttributes, int,
                                     const unsigned char** attributes) {
  ParseState* state = stateOf(ctx);
  guarded(state, [&] {
    const char* name = reinterpret_cast<const char*>(localname);
    auto** values = reinterpret_cast<const char**>(attributes);
    if (state->stack.empty()) {
      // Only the document element starts the drawing.
      if (state->outside == 0 && !state->rootSeen && std::strcmp(name, kRootName) == 0) {
        state->rootSeen = true;
        state->stack.push_back(std::make_unique<XmlProcessor::QVDB_DOCUMENT>());
        state->blocks.elementStarted(state->stack.size());
        return;
      }
      ++state->outside;
      return;
    }
    std::unique_ptr<XmlProcessor::IBase> child = state->stack.back()->onStart(state, name, nbAttributes, values);
    if (!child)
      child = std::make_unique<XmlProcessor::Base>();
    state->stack.push_back(std::move(child));
    state->blocks.elementStarted(state->stack.size());
  });
}

void QVDbXmlLoader::onEndElementNs(void* ctx, const unsigned char* localname, const unsigned char*,
                                   const unsigned char*) {
  ParseState* state = stateOf(ctx);
  guarded(state, [&] {
    if (state->stack.empty()) {
      if (state->outside != 0)
        --state->outside;
      return;
    }
    state->stack.back()->onEnd(state, reinterpret_cast<const char*>(localname));
    state->blocks.elementEnded(state->stack.size());
    state->stack.pop_back();
  });
}

void QVDbXmlLoader::onCdataBlock(void* ctx, const unsigned char* value, int len) {
  ParseState* state = stateOf(ctx);
  guarded(state, [&] {
    if (!state->stack.empty())
      state->blocks.store(state->stack.size(), value, len);
  });
}
