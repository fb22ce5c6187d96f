/*
 * Loads libxml2 at run time and forwards calls to it through a table of function pointers. The
 * first call to reach lib() opens the library and resolves every name in QV_XML_FUNCTIONS; later
 * calls reuse that table. Any wrapper can be that first call, so any of them can throw
 * runtime_error when the library or one of its symbols is missing. Calling load() beforehand
 * brings such a failure out at a chosen point.
 */
#include <QV/XmlIO/XmlLibrary.h>

#include <QV/XmlIO/XmlIOMessages.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#ifndef QV_LIBXML2_SONAME
// The name is only a default: a build that defines QV_LIBXML2_SONAME itself decides which library
// dlopen looks for.
#define QV_LIBXML2_SONAME "libxml2.so.2"
#endif

namespace {

// Every libxml2 function called through this file.
#define QV_XML_FUNCTIONS(X)                                                                              \
  X(xmlReadFile) X(xmlFreeDoc) X(xmlGetProp) X(xmlCreateIOParserCtxt) X(xmlCtxtUseOptions)               \
  X(xmlFreeParserCtxt) X(xmlParseDocument) X(xmlCtxtGetLastError) X(xmlStopParser) X(xmlByteConsumed)    \
  X(xmlOutputBufferCreateIO) X(xmlOutputBufferClose) X(xmlNewTextWriter) X(xmlFreeTextWriter)            \
  X(xmlTextWriterSetIndent) X(xmlTextWriterSetIndentString) X(xmlTextWriterStartDocument)                \
  X(xmlTextWriterEndDocument) X(xmlTextWriterStartElement) X(xmlTextWriterEndElement)                    \
  X(xmlTextWriterWriteAttribute) X(xmlTextWriterWriteComment) X(xmlTextWriterStartCDATA)                 \
  X(xmlTextWriterEndCDATA) X(xmlTextWriterWriteBase64)

// One pointer per libxml2 function, under the function's own name. The slot takes its type from
// the libxml2 declaration through decltype, which does not call or link the function. The leading
// :: is needed because the member has the same name as the function it describes.
struct Library {
#define QV_XML_SLOT(name) decltype(&::name) name = nullptr;
  QV_XML_FUNCTIONS(QV_XML_SLOT)
#undef QV_XML_SLOT
  // libxml2's xmlFree is a variable holding its deallocator.
  xmlFreeFunc* free = nullptr;
};

// Both the failed open and a missing symbol end here, so callers have one exception type to catch,
// with the reason or the symbol's name after the fixed message.
[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(QVXmlIOMessages::kXmlLibraryMissing) + what);
}

void* symbol(void* handle, const char* name) {
  void* address = ::dlsym(handle, name);
  if (address == nullptr)
    fail(name);
  return address;
}

// Fills the table completely or throws at the first missing symbol, so no caller gets a table with
// a null slot.
Library open() {
  // Kept open for the life of the process: the parsers and writers made
  // through it may outlive any one caller.
  void* handle = ::dlopen(QV_LIBXML2_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror clears its state when read and may return null, so it is called once, its result is
    // kept, and the library name stands in when there is no text.
    const char* why = ::dlerror();
    fail(why != nullptr ? why : QV_LIBXML2_SONAME);
  }
  Library lib;
// The same list makes the slots and fills them, so a function added to QV_XML_FUNCTIONS gets both.
// #name turns the entry into the text that dlsym looks up.
#define QV_XML_RESOLVE(name) lib.name = reinterpret_cast<decltype(&::name)>(symbol(handle, #name));
  QV_XML_FUNCTIONS(QV_XML_RESOLVE)
#undef QV_XML_RESOLVE
  lib.free = static_cast<xmlFreeFunc*>(symbol(handle, "xmlFree"));
  return lib;
}

const Library& lib() {
  // A failed open throws out of the initialiser, so the next call tries again.
  static const Library library = open();
  return library;
}

}  // namespace

namespace QVXml {

// Only the side effect counts: the table is filled now or the exception is thrown now.
void load() { lib(); }

// The symbol is the address of a variable, hence the extra dereference; reading it at each call
// follows a deallocator that was changed after loading.
void freeMemory(void* memory) { (*lib().free)(memory); }

// The wrappers below share their names with libxml2's functions; going through lib() reaches the
// slot, where a plain call would find the wrapper itself.
xmlDocPtr xmlReadFile(const char* url, const char* encoding, int options) {
  return lib().xmlReadFile(url, encoding, options);
}
void xmlFreeDoc(xmlDocPtr doc) { lib().xmlFreeDoc(doc); }
// The caller owns the returned string and gives it back through freeMemory.
xmlChar* xmlGetProp(const xmlNode* node, const xmlChar* name) { return lib().xmlGetProp(node, name); }
xmlParserCtxtPtr xmlCreateIOParserCtxt(xmlSAXHandlerPtr sax, void* userData, xmlInputReadCallback read,
                                       xmlInputCloseCallback close, void* context, xmlCharEncoding encoding) {
  return lib().xmlCreateIOParserCtxt(sax, userData, read, close, context, encoding);
}
int xmlCtxtUseOptions(xmlParserCtxtPtr parser, int options) { return lib().xmlCtxtUseOptions(parser, options); }
void xmlFreeParserCtxt(xmlParserCtxtPtr parser) { lib().xmlFreeParserCtxt(parser); }
int xmlParseDocument(xmlParserCtxtPtr parser) { return lib().xmlParseDocument(parser); }
xmlErrorPtr xmlCtxtGetLastError(void* parser) { return lib().xmlCtxtGetLastError(parser); }
void xmlStopParser(xmlParserCtxtPtr parser) { lib().xmlStopParser(parser); }
long xmlByteConsumed(xmlParserCtxtPtr parser) { return lib().xmlByteConsumed(parser); }

xmlOutputBufferPtr xmlOutputBufferCreateIO(xmlOutputWriteCallback write, xmlOutputCloseCallback close,
                                           void* context, xmlCharEncodingHandlerPtr encoder) {
  return lib().xmlOutputBufferCreateIO(write, close, context, encoder);
}
int xmlOutputBufferClose(xmlOutputBufferPtr out) { return lib().xmlOutputBufferClose(out); }
// On success the writer takes over `out`, and xmlFreeTextWriter closes it.
xmlTextWriterPtr xmlNewTextWriter(xmlOutputBufferPtr out) { return lib().xmlNewTextWriter(out); }
void xmlFreeTextWriter(xmlTextWriterPtr writer) { lib().xmlFreeTextWriter(writer); }
int xmlTextWriterSetIndent(xmlTextWriterPtr writer, int indent) { return lib().xmlTextWriterSetIndent(writer, indent); }
int xmlTextWriterSetIndentString(xmlTextWriterPtr writer, const xmlChar* text) {
  return lib().xmlTextWriterSetIndentString(writer, text);
}
int xmlTextWriterStartDocument(xmlTextWriterPtr writer, const char* version, const char* encoding,
                               const char* standalone) {
  return lib().xmlTextWriterStartDocument(writer, version, encoding, standalone);
}
int xmlTextWriterEndDocument(xmlTextWriterPtr writer) { return lib().xmlTextWriterEndDocument(writer); }
int xmlTextWriterStartElement(xmlTextWriterPtr writer, const xmlChar* name) {
  return lib().xmlTextWriterStartElement(writer, name);
}
int xmlTextWriterEndElement(xmlTextWriterPtr writer) { return lib().xmlTextWriterEndElement(writer); }
int xmlTextWriterWriteAttribute(xmlTextWriterPtr writer, const xmlChar* name, const xmlChar* content) {
  return lib().xmlTextWriterWriteAttribute(writer, name, content);
}
int xmlTextWriterWriteComment(xmlTextWriterPtr writer, const xmlChar* content) {
  return lib().xmlTextWriterWriteComment(writer, content);
}
int xmlTextWriterStartCDATA(xmlTextWriterPtr writer) { return lib().xmlTextWriterStartCDATA(writer); }
int xmlTextWriterEndCDATA(xmlTextWriterPtr writer) { return lib().xmlTextWriterEndCDATA(writer); }
int xmlTextWriterWriteBase64(xmlTextWriterPtr writer, const char* data, int start, int length) {
  return lib().xmlTextWriterWriteBase64(writer, data, start, length);
}

}  // namespace QVXml
