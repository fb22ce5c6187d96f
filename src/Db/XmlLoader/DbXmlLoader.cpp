/*
 * Streams an XML drawing into a database through a stack of processors that mirrors the open
 * elements. loadDrawing gives libxml2 three callbacks and one ParseState as their context: a start
 * tag asks the top processor for a child and pushes it, an end tag finishes that child and pops
 * it. Work that needs the whole document waits until the parse has ended and its result has passed
 * the checks. A database and a filer must be set first, or loadDrawing throws.
 */
#include "XmlLoader/DbXmlLoader.h"

#include "XmlLoader/XmlLoadFinish.h"

#include "Database/DatabaseImpl.h"
#include "SymbolTables/DbLayoutImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/SaxParsing.h"
#include "XmlLoader/XmlDocument.h"
#include "XmlLoader/XmlLoaderMessages.h"

#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayout.h>
#include <QV/Db/HandleTree.h>
#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>

#include <libxml/parser.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace QVDB::XmlLoaderMessages;

constexpr char kRootName[] = "QVDB_DOCUMENT";

// The record of one parse with what only the driver looks at.
struct ParseState : XmlProcessor::XmlfileSAXHandler {
  QVDbSax::CallbackGuard guard;
  bool rootSeen = false;
  std::size_t outside = 0;  // open elements around or beside the document's

  // A parse that stops early leaves processors here. Popping by hand fixes the order, which a
  // container's own destructor does not promise.
  ~ParseState() {
    // Innermost first, without their ends.
    while (!stack.empty())
      stack.pop_back();
  }

  // Callback bodies run through here because a C++ exception must not unwind through libxml2's C
  // frames.
  template <class Body>
  void guarded(Body body) {
    guard.run(static_cast<xmlParserCtxtPtr>(parser), body);
  }
};

// The cast is valid only because loadDrawing passes a ParseState pointer, not one to its base, as
// user data.
ParseState* stateOf(void* ctx) { return static_cast<ParseState*>(ctx); }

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
  // Reset before anything can throw, so a failed load does not show the counts of the one before.
  m_counts = XmlProcessor::LoadCounts();
  if (m_pDb == nullptr || m_pFiler == nullptr)
    throw std::logic_error(kParserIsNull);
  const std::string path = QVFileName::toPath(m_path.c_str()).native();

  xmlSAXHandler sax;
  // Callbacks left null are not called, so character data outside CDATA sections is dropped. The
  // magic number makes libxml2 use the namespace-aware callbacks.
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = &QVDbXmlLoader::onStartElementNs;
  sax.endElementNs = &QVDbXmlLoader::onEndElementNs;
  sax.cdataBlock = &QVDbXmlLoader::onCdataBlock;

  ParseState state;
  state.db = m_pDbImpl;
  state.database = m_pDb;
  state.filer = m_pFiler;
  bool wellFormed = false;
  std::string problem;
  int line = 0;
  {
    QVDbSax::FileParser parser(path, &sax, &state, kParserIsNull);
    state.parser = parser.context();
    state.fileSize = parser.fileSize();
    parser.parse();
    wellFormed = parser.wellFormed();
    // Copied while the context is alive; the block's end frees the parser and closes the file.
    problem = parser.lastError(line);
    state.parser = nullptr;
  }
  m_counts = state.counts;
  // Tested before wellFormed: after a callback's exception has stopped the parser, well-formedness
  // no longer tells why the load ended.
  if (state.guard.failed()) {
    // Processors first, then the error goes to the caller.
    while (!state.stack.empty())
      state.stack.pop_back();
    state.guard.rethrow();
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
  if (!state.sawHeader || dynamic_cast<QVDbBlockTable*>(m_pDbImpl->getBlockTableId().openObject()) == nullptr) {
    log->error(kNoDrawingLog, path.c_str());
    return QVDB::eInvalidOpenState;
  }
  // Reached only by an accepted document. The counts are copied again after these steps, which
  // still work on the state.
  for (const auto& settle : state.atEnd)
    settle(&state);
  state.checkLayerReferences();
  m_counts = state.counts;
  XmlProcessor::finishLoad(m_pDb);
  // The handles the drawing had given out stay taken, as in the drawing
  // dumped: the handle below its next one gets a stub.
  if (QVHandleTree* tree = m_pDbImpl->handleTree();
      tree != nullptr && state.nextHandle > 1 && static_cast<std::uint64_t>(tree->nextHandle()) < state.nextHandle)
    state.idOf(state.nextHandle - 1);
  // Pairs a layout's id with its viewport's id; an id that does not open as a layout is skipped.
  for (const auto& active : state.activeViewports)
    if (auto* layout = dynamic_cast<QVDbLayout*>(active.first.openObject(QVDB::kForWrite)))
      QVDbLayoutImpl::getImpl(layout)->setActiveViewportId(active.second);
  return QVDB::eOk;
}

void QVDbXmlLoader::onStartElementNs(void* ctx, const unsigned char* localname, const unsigned char*,
                                     const unsigned char*, int, const unsigned char**, int nbAttributes, int,
                                     const unsigned char** attributes) {
  ParseState* state = stateOf(ctx);
  state->guarded([&] {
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
      // Counting foreign elements keeps a nested document element from being accepted: in
      // <a><QVDB_DOCUMENT/></a>, "a" makes the count 1, the inner element fails the test and makes
      // it 2, and the two end tags bring it back to 0.
      ++state->outside;
      return;
    }
    // The parent chooses the processor. A null answer is replaced by a plain Base, so each start
    // tag inside the drawing pushes exactly one entry and the end tags stay in step.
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
  state->guarded([&] {
    if (state->stack.empty()) {
      if (state->outside != 0)
        --state->outside;
      return;
    }
    // The pop comes last, so elementEnded gets the same depth as elementStarted did, 1 for the
    // document element.
    state->stack.back()->onEnd(state, reinterpret_cast<const char*>(localname));
    state->blocks.elementEnded(state->stack.size());
    state->stack.pop_back();
  });
}

// The bytes go on with their length and the depth of the innermost open element; CDATA outside the
// drawing is ignored.
void QVDbXmlLoader::onCdataBlock(void* ctx, const unsigned char* value, int len) {
  ParseState* state = stateOf(ctx);
  state->guarded([&] {
    if (!state->stack.empty())
      state->blocks.store(state->stack.size(), value, len);
  });
}
