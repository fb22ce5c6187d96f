// PDF/A conformance and output intents.
#include "QV/PDFW/pdfw_pdfa.h"

#include "QV/PDFW/pdfw_info.h"
#include "QV/PDFW/pdfw_utf.h"
#include "QV/PDFW/pdfw_utils.h"

#include <cstring>
#include <ctime>
#include <initializer_list>

namespace {

// Leaves x:xmpmeta and rdf:RDF open; kPacketEnd closes both, so whatever goes between the two must
// be complete rdf:Description elements.
constexpr char kPacketBegin[] =
    "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
    "<x:xmpmeta xmlns:x='adobe:ns:meta/' x:xmptk='XMP toolkit 2.9.1-13, framework 1.6'>"
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' "
    "xmlns:iX='http://ns.adobe.com/iX/1.0/'>";
constexpr char kPacketEnd[] = "</rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
// This and the next two openers each declare the one namespace prefix their child elements use,
// and each needs a kDescriptionEnd after its children.
constexpr char kDcBegin[] =
    "<rdf:Description xmlns:dc='http://purl.org/dc/elements/1.1/' rdf:about=''>";
constexpr char kXmpBegin[] = "<rdf:Description xmlns:xmp='http://ns.adobe.com/xap/1.0/' rdf:about=''>";
constexpr char kPdfBegin[] = "<rdf:Description xmlns:pdf='http://ns.adobe.com/pdf/1.3/' rdf:about=''>";
constexpr char kDescriptionEnd[] = "</rdf:Description>";
// Stops inside the quoted part attribute. WritePacket supplies the digit, the closing quote, the
// conformance attribute and a self-closing end, so no kDescriptionEnd follows.
constexpr char kPdfaIdBegin[] =
    "<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/' pdfaid:part='";

// A null result means the entry is absent, whether the document has no information dictionary or
// the key holds no string. The cast relies on the lookup being limited to the string class.
PDFW_String InfoString(PDFW_Doc pdf, const char* key) {
  if (!pdf->info)
    return nullptr;
  return static_cast<PDFW_String>(PDFW_Dict_GetItem(pdf->info, key, PDFW_OCLASS_STRING));
}

// The character set of XML 1.0: of the control characters below 0x20 only tab, line feed and
// carriage return pass, and the surrogates, 0xFFFE and 0xFFFF are refused. A single one of those
// in the packet would make the whole of it ill-formed.
bool XmlAllowed(PDFW_UCS4 c) {
  return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Both quote characters are escaped too, so the result suits attribute values as well as text. A
// character that is left out still returns PDFW_OK, so the rest of the value goes on being
// written.
PDFW_STATUS WriteXmlChar(PDFW_Stream stream, PDFW_UCS4 c) {
  switch (c) {
    case '&':
      return PDFW_Stream_WriteStr(stream, "&amp;");
    case '<':
      return PDFW_Stream_WriteStr(stream, "&lt;");
    case '>':
      return PDFW_Stream_WriteStr(stream, "&gt;");
    case '"':
      return PDFW_Stream_WriteStr(stream, "&quot;");
    case '\'':
      return PDFW_Stream_WriteStr(stream, "&apos;");
    default:
      break;
  }
  // Characters XML cannot hold are left out.
  if (!XmlAllowed(c))
    return PDFW_OK;
  // Four bytes are enough because XmlAllowed has already capped c at 0x10FFFF, the longest UTF-8
  // case.
  PDFW_BYTE buf[4];
  return PDFW_Stream_Write(stream, buf, PDFW_Ucs4ToUTF8(buf, c));
}

// An information value as XML text in UTF-8: its characters as its encoder
// reads them (bytes stand for themselves without one), escaped.
PDFW_STATUS WriteXmlValue(PDFW_Stream stream, PDFW_String s) {
  PDFW_Encoder encoder = s->encoder;
  PDFW_STATUS ret = PDFW_OK;
  // Without a valid encoder each byte is taken as the code point of the same number: byte 0xE9
  // becomes U+00E9 and leaves as the two bytes C3 A9.
  if (!PDFW_Encoder_Validate(encoder)) {
    for (PDFW_UINT i = 0; ret == PDFW_OK && i < s->len; ++i)
      ret = WriteXmlChar(stream, s->value[i]);
    return ret;
  }
  PDFW_ParseText_Rec state;
  PDFW_Encoder_SetParseText(encoder, &state, s->value, s->len);
  // The index moves one byte at a time, not one character, because the parse state has to see
  // every byte in order. For a two-byte character the first step writes the whole character and
  // the second finds a trail byte and skips it.
  for (PDFW_UINT i = 0; ret == PDFW_OK && i < s->len; ++i) {
    PDFW_UINT bytes = 0;
    const PDFW_ByteType type = PDFW_Encoder_ByteType(encoder, &state, &bytes);
    if (type == PDFW_BYTE_TYPE_TRIAL)
      continue;
    // The length test keeps a character cut off at the end from being read past the value: at the
    // last byte s->len - i is 1, so a lead byte that wants 2 is dropped.
    if (type == PDFW_BYTE_TYPE_UNKNOWN || bytes == 0 || bytes > s->len - i)
      continue;
    ret = WriteXmlChar(stream, PDFW_Encoder_ToUcs4(encoder, s->value + i, bytes));
  }
  return ret;
}

// Only the value is escaped; open and close go out as they stand and must be matching markup.
// After a failure nothing more is written, which leaves the element unfinished.
PDFW_STATUS WriteElement(PDFW_Stream stream, const char* open, PDFW_String value, const char* close) {
  PDFW_STATUS ret = PDFW_Stream_WriteStr(stream, open);
  if (ret == PDFW_OK)
    ret = WriteXmlValue(stream, value);
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(stream, close);
  return ret;
}

// The date skips the encoder and the escaping: its raw bytes are parsed as a C string, so they
// must end in a zero byte. A malformed date is an error here, not an omitted element, and it fails
// the whole packet.
PDFW_STATUS WriteDate(PDFW_Stream stream, const char* open, PDFW_String value, const char* close) {
  PDFW_STATUS ret = PDFW_Stream_WriteStr(stream, open);
  if (ret == PDFW_OK)
    ret = ConvertDateToXMDate(stream, reinterpret_cast<const char*>(value->value));
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(stream, close);
  return ret;
}

// Part and level are parallel tables indexed by the PDFW_PDFAType value, with slot 0 a filler.
// Index 5 gives '2' and 'U', for example. A change to the enumeration's order or range must be
// made in both.
const char kParts[] = {0, '1', '1', '2', '2', '2', '3', '3', '3'};
const char kLevels[] = {0, 'A', 'B', 'A', 'B', 'U', 'A', 'B', 'U'};

struct Entries {
  // The order matters: SetPDFAConformance fills these by position, and since all have the same
  // type a swap would compile and put values under the wrong elements. A null pointer means
  // absent, while an empty string counts as present.
  PDFW_String title, author, subject, creation, mod, creator, keywords, producer;
  bool Any() const {
    return title || author || subject || creation || mod || creator || keywords || producer;
  }
};

// Each group is opened only if it has at least one value, so no empty rdf:Description is written.
// Every step runs only while ret is PDFW_OK, so the first failure is what comes back.
PDFW_STATUS WritePacket(PDFW_Stream stream, const Entries& e, PDFW_PDFAType type) {
  PDFW_STATUS ret = PDFW_Stream_WriteStr(stream, kPacketBegin);
  if (ret == PDFW_OK && (e.title || e.author || e.subject)) {
    ret = PDFW_Stream_WriteStr(stream, kDcBegin);
    if (ret == PDFW_OK && e.title)
      ret = WriteElement(stream, "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">", e.title,
                         "</rdf:li></rdf:Alt></dc:title>");
    if (ret == PDFW_OK && e.author)
      ret = WriteElement(stream, "<dc:creator><rdf:Seq><rdf:li>", e.author,
                         "</rdf:li></rdf:Seq></dc:creator>");
    if (ret == PDFW_OK && e.subject)
      ret = WriteElement(stream, "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">",
                         e.subject, "</rdf:li></rdf:Alt></dc:description>");
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteStr(stream, kDescriptionEnd);
  }
  if (ret == PDFW_OK && (e.creation || e.mod || e.creator)) {
    ret = PDFW_Stream_WriteStr(stream, kXmpBegin);
    if (ret == PDFW_OK && e.creator)
      ret = WriteElement(stream, "<xmp:CreatorTool>", e.creator, "</xmp:CreatorTool>");
    if (ret == PDFW_OK && e.creation)
      ret = WriteDate(stream, "<xmp:CreateDate>", e.creation, "</xmp:CreateDate>");
    if (ret == PDFW_OK && e.mod)
      ret = WriteDate(stream, "<xmp:ModifyDate>", e.mod, "</xmp:ModifyDate>");
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteStr(stream, kDescriptionEnd);
  }
  if (ret == PDFW_OK && (e.keywords || e.producer)) {
    ret = PDFW_Stream_WriteStr(stream, kPdfBegin);
    if (ret == PDFW_OK && e.keywords)
      ret = WriteElement(stream, "<pdf:Keywords>", e.keywords, "</pdf:Keywords>");
    if (ret == PDFW_OK && e.producer)
      ret = WriteElement(stream, "<pdf:Producer>", e.producer, "</pdf:Producer>");
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteStr(stream, kDescriptionEnd);
  }
  if (ret == PDFW_OK && type >= PDFW_PDFA_1A && type <= PDFW_PDFA_3U) {
    // Both pieces are zero-terminated by hand for WriteStr. For index 5 the output after the
    // opener reads 2' pdfaid:conformance='U'/> and completes the element.
    const char tail[] = {kParts[type], '\'', ' ', 0};
    const char level[] = {kLevels[type], '\'', '/', '>', 0};
    ret = PDFW_Stream_WriteStr(stream, kPdfaIdBegin);
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteStr(stream, tail);
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteStr(stream, "pdfaid:conformance='");
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteStr(stream, level);
  }
  if (ret == PDFW_OK)
    ret = PDFW_Stream_WriteStr(stream, kPacketEnd);
  return ret;
}

// Stops at the first character that is not a digit, and a terminating zero is one, so it can be
// asked for more digits than a short string has without running past its end.
bool Digits(const char* s, PDFW_UINT n) {
  for (PDFW_UINT i = 0; i < n; ++i)
    if (s[i] < '0' || s[i] > '9')
      return false;
  return true;
}

}  // namespace

// Turns D:20240131120000+09'00' into 2024-01-31T12:00:00+09:00. All fields down to the seconds are
// required: "D:" and 14 digits make the minimum of 16 characters.
PDFW_STATUS ConvertDateToXMDate(PDFW_Stream stream, const char* pDate) {
  if (!pDate || PDFW_StrLen(pDate, 17) < 16 || pDate[0] != 'D' || pDate[1] != ':' ||
      !Digits(pDate + 2, 14))
    return PDFW_ERR_PARAMETER_OUT_OF_RANGE;
  const char* d = pDate + 2;
  char out[32];
  char* p = out;
  // Offset and length of each field, counted from after "D:". The matching entry in seps follows
  // the field, and its final 0 means nothing follows the seconds. That makes 19 characters, and
  // with a six-character zone and the terminator 26 of the 32 in out.
  const PDFW_UINT parts[][2] = {{0, 4}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}};
  const char seps[] = {'-', '-', 'T', ':', ':', 0};
  for (PDFW_UINT i = 0; i < 6; ++i) {
    std::memcpy(p, d + parts[i][0], parts[i][1]);
    p += parts[i][1];
    if (seps[i])
      *p++ = seps[i];
  }
  // Index 16 is always readable, being at worst the terminator of a 16-character date. A missing
  // zone is written as Z, that is, as UTC.
  const char* zone = pDate + 16;
  if (*zone == 0 || *zone == 'Z') {
    *p++ = 'Z';
  } else if (*zone == '+' || *zone == '-') {
    // The zone is read only as far as it goes: a cut one is no date.
    if (!Digits(zone + 1, 2) || zone[3] != '\'' || !Digits(zone + 4, 2))
      return PDFW_ERR_PARAMETER_OUT_OF_RANGE;
    *p++ = *zone;
    *p++ = zone[1];
    *p++ = zone[2];
    *p++ = ':';
    *p++ = zone[4];
    *p++ = zone[5];
  } else {
    return PDFW_ERR_PARAMETER_OUT_OF_RANGE;
  }
  *p = 0;
  // Reached only when the whole date has been accepted, so a rejected one adds nothing to the
  // stream from here.
  return PDFW_Stream_WriteStr(stream, out);
}

PDFW_STATUS PDFW_PDFA_GenerateID(PDFW_Doc pdf) {
  if (!PDFW_Doc_Validate(pdf) || !pdf->trailer)
    return PDFW_ERR_INVALID_DOCUMENT;
  // An identifier already in the trailer is kept, so repeated calls do not change it.
  if (PDFW_Dict_GetItem(pdf->trailer, "ID", PDFW_OCLASS_ARRAY))
    return PDFW_OK;
  const std::time_t now = std::time(nullptr);
  char when[64] = {0};
  ctime_r(&now, when);
  PDFW_MD5_CTX ctx;
  PDFW_MD5Init(&ctx);
  PDFW_MD5Update(&ctx, reinterpret_cast<const PDFW_BYTE*>("PdfwLib"), 7);
  PDFW_MD5Update(&ctx, reinterpret_cast<const PDFW_BYTE*>(when),
                 static_cast<PDFW_UINT32>(std::strlen(when)));
  PDFW_BYTE digest[16];
  PDFW_MD5Final(digest, &ctx);
  PDFW_Array id = PDFW_Array_New(pdf->mmgr);
  PDFW_STATUS ret = id ? PDFW_Dict_Add(pdf->trailer, "ID", id) : PDFW_ERR_NO_MEMORY;
  if (ret == PDFW_OK)
    ret = PDFW_Array_Add(id, PDFW_Binary_New(pdf->mmgr, digest, sizeof(digest)));
  // The file identifier is a pair of strings, and here both halves hold the same digest, each in
  // its own binary object.
  if (ret == PDFW_OK)
    ret = PDFW_Array_Add(id, PDFW_Binary_New(pdf->mmgr, digest, sizeof(digest)));
  return ret == PDFW_OK ? PDFW_OK : PDFW_GetError(pdf);
}

PDFW_STATUS PDFW_PDFA_SetPDFAConformance(PDFW_Doc pdf, PDFW_PDFAType pdfatype) {
  if (!PDFW_Doc_Validate(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  if (pdfatype == PDFW_PDFA_NO)
    return PDFW_OK;
  // PDFW_PDFA_NO has already returned, so what passes lies within the bounds of kParts and
  // kLevels. The rejected value goes along as the error's detail.
  if (pdfatype < PDFW_PDFA_NO || pdfatype > PDFW_PDFA_3U)
    return PDFW_RaiseError(&pdf->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, static_cast<PDFW_STATUS>(pdfatype));
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  pdf->pdfa_type = pdfatype;
  PDFW_MMgr mmgr = pdf->mmgr;
  PDFW_Dict root = PDFW_Dict_New(mmgr);
  PDFW_STATUS ret = root ? PDFW_Dict_Add(pdf->catalog, "StructTreeRoot", root) : PDFW_ERR_NO_MEMORY;
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(root, "Type", "StructTreeRoot");
  PDFW_Dict mark = ret == PDFW_OK ? PDFW_Dict_New(mmgr) : nullptr;
  if (ret == PDFW_OK)
    ret = mark ? PDFW_Dict_Add(pdf->catalog, "MarkInfo", mark) : PDFW_ERR_NO_MEMORY;
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddBoolean(mark, "Marked", PDFW_TRUE);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddBoolean(mark, "Suspects", PDFW_TRUE);
  if (ret != PDFW_OK)
    return ret;

  // The values are read now and written into the packet below, so the information dictionary must
  // be filled before this call; later changes to it do not reach the metadata.
  const Entries e = {InfoString(pdf, "Title"),    InfoString(pdf, "Author"),
                     InfoString(pdf, "Subject"),  InfoString(pdf, "CreationDate"),
                     InfoString(pdf, "ModDate"),  InfoString(pdf, "Creator"),
                     InfoString(pdf, "Keywords"), InfoString(pdf, "Producer")};
  if (!e.Any())
    return PDFW_OK;
  PDFW_Dict meta = PDFW_DictStream_New(mmgr, pdf->xref);
  if (!meta)
    return PDFW_ERR_INVALID_STREAM;
  ret = PDFW_Dict_AddName(meta, "Type", "Metadata");
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(meta, "Subtype", "XML");
  if (ret != PDFW_OK)
    return PDFW_ERR_INVALID_STREAM;
  // Metadata streams came with PDF 1.4.
  ret = PDFW_Doc_RequireVersion(pdf, PDFW_VER_14);
  if (ret != PDFW_OK)
    return ret;
  // The packet is read as it stands: never compressed.
  meta->filter = PDFW_STREAM_FILTER_NONE;
  // Any failure inside the packet, a malformed date included, is reported as an invalid stream.
  // The catalog gets its Metadata entry only afterwards, so it never points to a half-written
  // packet.
  if (WritePacket(meta->stream, e, pdfatype) != PDFW_OK)
    return PDFW_ERR_INVALID_STREAM;
  ret = PDFW_Dict_Add(pdf->catalog, "Metadata", meta);
  if (ret != PDFW_OK)
    return ret;
  return PDFW_PDFA_GenerateID(pdf);
}

PDFW_STATUS PDFW_PDFA_AppendOutputIntents(PDFW_Doc pdf, const char* iccname, PDFW_Dict iccdict) {
  if (!PDFW_HasDoc(pdf))
    return PDFW_ERR_INVALID_DOCUMENT;
  PDFW_MMgr mmgr = pdf->mmgr;
  PDFW_Dict intent = PDFW_Dict_New(mmgr);
  if (!intent)
    return PDFW_CheckError(&pdf->error);
  PDFW_STATUS ret = PDFW_Xref_Add(pdf->xref, intent);
  if (ret != PDFW_OK)
    return ret;
  // The first failure is the result (the registered intent stays with the
  // table).
  ret = PDFW_Dict_AddName(intent, "Type", "OutputIntent");
  // The same subtype is used whatever conformance level the document has.
  if (ret == PDFW_OK)
    ret = PDFW_Dict_AddName(intent, "S", "GTS_PDFA1");
  // One name serves all three keys, but each gets a string object of its own.
  for (const char* key : {"OutputConditionIdentifier", "OutputCondition", "Info"})
    if (ret == PDFW_OK)
      ret = PDFW_Dict_Add(intent, key, PDFW_String_New(mmgr, iccname, nullptr));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(intent, "DestOutputProfile", iccdict);
  if (ret != PDFW_OK)
    return ret;
  auto intents =
      static_cast<PDFW_Array>(PDFW_Dict_GetItem(pdf->catalog, "OutputIntents", PDFW_OCLASS_ARRAY));
  // The array is made on the first call and reused later, so a second call gives a catalog with
  // two intents.
  if (!intents) {
    intents = PDFW_Array_New(mmgr);
    ret = intents ? PDFW_Dict_Add(pdf->catalog, "OutputIntents", intents) : PDFW_ERR_NO_MEMORY;
    if (ret != PDFW_OK) {
      PDFW_CheckError(&pdf->error);
      return ret;
    }
  }
  // The status of the addition, not the error record's detail code (which
  // is 0 for most failures).
  ret = PDFW_Array_Add(intents, intent);
  if (ret != PDFW_OK)
    PDFW_CheckError(&pdf->error);
  return ret;
}
