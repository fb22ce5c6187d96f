// The libxml2 functions the engine calls, opened on the first call of any of
// them: a program that reads and writes no XML never maps libxml2 nor the ICU
// libraries it depends on. Same meaning as the libxml2 functions of the same
// names; each throws std::runtime_error when libxml2 cannot be opened.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlwriter.h>

namespace QVXml {

// Opens libxml2 now; a no-op once it is open.
void load();

// libxml2's xmlFree, for memory that libxml2 returned.
void freeMemory(void* memory);

// Reading.
xmlDocPtr xmlReadFile(const char* url, const char* encoding, int options);
void xmlFreeDoc(xmlDocPtr doc);
xmlChar* xmlGetProp(const xmlNode* node, const xmlChar* name);
xmlParserCtxtPtr xmlCreateIOParserCtxt(xmlSAXHandlerPtr sax, void* userData, xmlInputReadCallback read,
                                       xmlInputCloseCallback close, void* context, xmlCharEncoding encoding);
int xmlCtxtUseOptions(xmlParserCtxtPtr parser, int options);
void xmlFreeParserCtxt(xmlParserCtxtPtr parser);
int xmlParseDocument(xmlParserCtxtPtr parser);
xmlErrorPtr xmlCtxtGetLastError(void* parser);
void xmlStopParser(xmlParserCtxtPtr parser);
long xmlByteConsumed(xmlParserCtxtPtr parser);

// Writing.
xmlOutputBufferPtr xmlOutputBufferCreateIO(xmlOutputWriteCallback write, xmlOutputCloseCallback close,
                                           void* context, xmlCharEncodingHandlerPtr encoder);
int xmlOutputBufferClose(xmlOutputBufferPtr out);
xmlTextWriterPtr xmlNewTextWriter(xmlOutputBufferPtr out);
void xmlFreeTextWriter(xmlTextWriterPtr writer);
int xmlTextWriterSetIndent(xmlTextWriterPtr writer, int indent);
int xmlTextWriterSetIndentString(xmlTextWriterPtr writer, const xmlChar* text);
int xmlTextWriterStartDocument(xmlTextWriterPtr writer, const char* version, const char* encoding,
                               const char* standalone);
int xmlTextWriterEndDocument(xmlTextWriterPtr writer);
int xmlTextWriterStartElement(xmlTextWriterPtr writer, const xmlChar* name);
int xmlTextWriterEndElement(xmlTextWriterPtr writer);
int xmlTextWriterWriteAttribute(xmlTextWriterPtr writer, const xmlChar* name, const xmlChar* content);
int xmlTextWriterWriteComment(xmlTextWriterPtr writer, const xmlChar* content);
int xmlTextWriterStartCDATA(xmlTextWriterPtr writer);
int xmlTextWriterEndCDATA(xmlTextWriterPtr writer);
int xmlTextWriterWriteBase64(xmlTextWriterPtr writer, const char* data, int start, int length);

}  // namespace QVXml
