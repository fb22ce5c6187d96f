// QVDbXmlLoader: reads the engine's XML form of a drawing (root element
// "QVDB_DOCUMENT") into a database. The file is streamed through libxml2's
// SAX2 interface, no tree is built, and each element is handed to the
// processor stack of XmlProcessor.h.
//
// The parser takes no DTD, substitutes no entity, touches no network and
// keeps libxml2's default size limits. libxml2's global state is left as it
// is after a load, so other threads may go on using libxml2.
#pragma once

#include "XmlLoader/XmlProcessor.h"

#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>

class QVDbDatabase;
class QVDbDatabaseImpl;
class QVDbXmlFiler;

class QVDbXmlLoader {
 public:
  QVDbXmlLoader() = default;
  QVDbXmlLoader(const wchar_t* path, QVDbDatabase* db);
  ~QVDbXmlLoader();
  QVDbXmlLoader(const QVDbXmlLoader&) = delete;
  QVDbXmlLoader& operator=(const QVDbXmlLoader&) = delete;

  void setXmlFile(const QVDB::String& path) { m_path = path; }
  // Not owned; its controller becomes this loader.
  void setFiler(QVDbXmlFiler* filer);

  // Parses the file into the database: eOk, or eInvalidOpenState (logged)
  // for a document that is not well-formed, one of another root element, and
  // one without header and block table; what was built until then stays in
  // the database. A file that cannot be opened throws logic_error "XmlLoader:
  // Xml Parser is NULL"; an exception of a processor or of the filer stops
  // the parser and passes out once the parse is cleaned up (engine errors as
  // runtime_error).
  QVDB::ErrorStatus loadDrawing();

  // What the last load made.
  const XmlProcessor::LoadCounts& counts() const { return m_counts; }

  // libxml2's SAX2 callbacks; the context is the parse's record.
  static void onStartElementNs(void* ctx, const unsigned char* localname, const unsigned char* prefix,
                               const unsigned char* uri, int nbNamespaces, const unsigned char** namespaces,
                               int nbAttributes, int nbDefaulted, const unsigned char** attributes);
  static void onEndElementNs(void* ctx, const unsigned char* localname, const unsigned char* prefix,
                             const unsigned char* uri);
  static void onCdataBlock(void* ctx, const unsigned char* value, int len);

 private:
  QVDbDatabase* m_pDb = nullptr;
  QVDbDatabaseImpl* m_pDbImpl = nullptr;
  QVDB::String m_path;
  QVDbXmlFiler* m_pFiler = nullptr;
  XmlProcessor::LoadCounts m_counts;
};
