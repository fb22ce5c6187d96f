/*
 * Holds one value with its kind and writes it as a child element, as an attribute of the enclosing
 * element, or as a comment. The setters convert and store the value; writeNow later turns it into
 * libxml2 calls, either when the parent collects its attributes or when the node is destroyed, and
 * the pending mark prevents a second writing. Outside the inline form, each number of a point,
 * vector or id gets its own attribute. An inline node has one attribute, so its numbers are joined
 * with commas.
 */
#include <QV/XmlIO/DB2XmlPropertyNode.h>

#include "NumberText.h"
#include "XmlText.h"

#include <QV/Logger/Log.h>
#include <QV/XmlIO/DB2XmlUtil.h>
#include <QV/XmlIO/XmlIOMessages.h>
#include <QV/XmlIO/XmlLibrary.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <utility>

namespace {

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Room for one attribute text of any numeric kind: four 64-bit decimals or
// three doubles with their separators.
constexpr std::size_t kTextRoom = 4 * 21 + 4;

constexpr char kUnnamedElement[] = "Item";

void logReplaced(const std::string& what) { Log::Get("xml")->error(QVXmlIOMessages::kTextReplaced, what.c_str()); }

}  // namespace

QVDB2XmlPropertyNode::QVDB2XmlPropertyNode(_xmlTextWriter* writer, std::wstring name, bool inlineForm)
    : QVDB2XmlNode(writer, name, inlineForm) {}

// The value must be written here, while the kind and the text still exist: the base destructor
// runs after they are gone. writeNow also clears m_bPending, which stops the base class from
// writing an element of its own.
QVDB2XmlPropertyNode::~QVDB2XmlPropertyNode() {
  writeNow();
  releaseData();
}

// Swapping with an empty string gives the memory back, which clear() need not do. The kind stays
// as it is, so setters call this first and then set the new kind.
void QVDB2XmlPropertyNode::releaseData() {
  std::string().swap(m_data);
  std::string().swap(m_exact);
  m_length = 0;
}

// Bytes and comments are content, not attributes. Written in the parent's attribute pass they
// would close the start tag, and the attributes after them would be refused, so they wait for the
// second pass.
bool QVDB2XmlPropertyNode::isInlineAttribute() const {
  return m_bInline && m_kind != kNone && m_kind != kBytes && m_kind != kComment;
}

// Must agree with what writeNow produces, because parents decide by it whether to start their
// element. A property that is neither inline nor a comment counts even without a value, as its
// empty element is still written.
bool QVDB2XmlPropertyNode::hasOutput() const {
  if (m_kind == kComment)
    return !m_data.empty();
  if (m_bInline)
    return m_kind != kNone;
  return true;
}

void QVDB2XmlPropertyNode::writeNow() {
  if (!m_pWriter || !m_bPending)
    return;
  // libxml2 starts no element without a name, and ending one that did not
  // start would close the parent's: an unnamed value is a list item.
  const char* name = m_name.empty() ? kUnnamedElement : m_name.c_str();
  bool started = false;
  // Inline values and comments go straight into the enclosing element, so they neither start nor
  // end one.
  if (m_kind != kComment && !m_bInline) {
    m_lastResult = QVXml::xmlTextWriterStartElement(m_pWriter, xml(name));
    // Kept apart from m_lastResult, which the calls that write the content overwrite.
    started = m_lastResult >= 0;
  }
  WriteContentAndChildren();
  if (started)
    m_lastResult = QVXml::xmlTextWriterEndElement(m_pWriter);
  m_bPending = false;
}

// Needs an open start tag for attribute kinds: the one writeNow has just started or, inline, the
// enclosing element's.
void QVDB2XmlPropertyNode::WriteContentAndChildren() {
  if (!m_pWriter)
    return;
  char text[kTextRoom];
  // Narrower integers were widened to 64 bits by their setters, so one format per signedness
  // serves every width.
  auto decimal = [&](const char* attribute) {
    std::snprintf(text, sizeof text, "%" PRId64, m_value.i64);
    WriteValue(attribute, text);
  };
  auto udecimal = [&](const char* attribute) {
    std::snprintf(text, sizeof text, "%" PRIu64, m_value.u64);
    WriteValue(attribute, text);
  };
  // Upper-case digits without padding: 26 gives "0x1A" and 0 gives "0x0".
  auto hex = [&](const char* attribute) {
    std::snprintf(text, sizeof text, "0x%" PRIX64, m_value.u64);
    WriteValue(attribute, text);
  };
  auto real = [&](const char* attribute) {
    QVNumberText::formatDouble(m_value.d, text, sizeof text);
    WriteValue(attribute, text);
  };
  // Filled whatever the kind is, but used just by the kinds with three coordinates.
  const QVDBGeVector3d triple{m_value.xyz[0], m_value.xyz[1], m_value.xyz[2]};

  switch (m_kind) {
    case kNone:
      break;
    case kAddress:
    case kUInt16Hex:
    case kUInt32Hex:
    case kUInt64Hex:
    case kUInt8Hex:
      hex("value");
      break;
    case kBool:
      WriteValue("value", m_value.flag ? "1" : "0");
      break;
    case kBytes:
      // The bytes become Base64 text in a CDATA section. Inline bytes have no element of their
      // own, so the section stands directly in the enclosing element.
      if (!m_data.empty()) {
        m_lastResult = QVXml::xmlTextWriterStartCDATA(m_pWriter);
        // libxml2 counts in int: very large blocks go in pieces.
        constexpr std::size_t kPiece = std::size_t{54} << 20;
        // The piece size, 56,623,104 bytes, is a multiple of 3, so a full piece encodes without
        // padding and the pieces join into one valid Base64 text. 62,914,560 bytes, for example,
        // go as one full piece and one of 6,291,456.
        for (std::size_t done = 0; done < m_data.size(); done += kPiece) {
          const std::size_t n = std::min(kPiece, m_data.size() - done);
          m_lastResult = QVXml::xmlTextWriterWriteBase64(m_pWriter, m_data.data() + done, 0, static_cast<int>(n));
        }
        m_lastResult = QVXml::xmlTextWriterEndCDATA(m_pWriter);
      }
      break;
    case kDbHandle:
      hex("handle");
      break;
    case kDouble:
    case kThickness:
      real("value");
      break;
    case kExtrusion:
    case kPoint3d:
    case kVector3d:
      WriteVector3d(triple);
      break;
    // The four kinds of id give the same output; the difference between them does not reach the
    // file.
    case kHardOwnershipId:
    case kHardPointerId:
    case kSoftOwnershipId:
    case kSoftPointerId:
      WriteObjectId(m_value.id);
      break;
    case kInt16:
    case kInt32:
    case kInt64:
    case kInt8:
      decimal("value");
      break;
    case kPoint2d:
    case kVector2d:
      WriteVector2d(QVDBGeVector2d{m_value.xyz[0], m_value.xyz[1]});
      break;
    case kScale3d:
      WriteScale3d(triple);
      break;
    case kString:
      // An empty string still needs its attribute when inline, since nothing else would show it.
      // In an element of its own the missing attribute stands for the empty text.
      if (m_bInline || !m_data.empty())
        WriteValue("value", m_data.c_str());
      if (!m_exact.empty()) {
        // An inline value named Title gets a second attribute, Title plus the suffix; otherwise
        // the base name is "value". WriteValue cannot be used here, because inline it would take
        // the plain name again and repeat the first attribute.
        const std::string exactName = (m_bInline ? m_name : std::string("value")) + QVDB2XmlUtil::kExactSuffix;
        m_lastResult = QVXml::xmlTextWriterWriteAttribute(m_pWriter, xml(exactName.c_str()), xml(m_exact.c_str()));
      }
      break;
    case kUInt16:
    case kUInt32:
    case kUInt64:
    case kUInt8:
      udecimal("value");
      break;
    case kComment:
      if (!m_data.empty())
        m_lastResult = QVXml::xmlTextWriterWriteComment(m_pWriter, xml(m_data.c_str()));
      break;
  }
  // An inline node lives on until its parent's second pass, so its text is freed as soon as it has
  // been written.
  releaseData();
}

// Inline, the node's own name becomes the attribute name and `attribute` is ignored, which is why
// the inline callers may pass null.
void QVDB2XmlPropertyNode::WriteValue(const char* attribute, const char* text) {
  const char* name = m_bInline ? m_name.c_str() : attribute;
  m_lastResult = QVXml::xmlTextWriterWriteAttribute(m_pWriter, xml(name), xml(text));
}

// Writes three attributes named a, b and c, or a single one with the numbers in the order x,y,z
// when inline.
void QVDB2XmlPropertyNode::writeTriple(const char* a, const char* b, const char* c, const QVDBGeVector3d& value) {
  char x[QVNumberText::kDoubleRoom], y[QVNumberText::kDoubleRoom], z[QVNumberText::kDoubleRoom];
  QVNumberText::formatDouble(value.x, x, sizeof x);
  QVNumberText::formatDouble(value.y, y, sizeof y);
  QVNumberText::formatDouble(value.z, z, sizeof z);
  if (m_bInline) {
    // Each number fits kDoubleRoom including its terminator, so three of them with two commas and
    // one terminator fit here.
    char joined[3 * QVNumberText::kDoubleRoom + 2];
    std::snprintf(joined, sizeof joined, "%s,%s,%s", x, y, z);
    WriteValue(nullptr, joined);
    return;
  }
  WriteValue(a, x);
  WriteValue(b, y);
  WriteValue(c, z);
}

void QVDB2XmlPropertyNode::WriteVector2d(const QVDBGeVector2d& value) {
  char x[QVNumberText::kDoubleRoom], y[QVNumberText::kDoubleRoom];
  QVNumberText::formatDouble(value.x, x, sizeof x);
  QVNumberText::formatDouble(value.y, y, sizeof y);
  // Inline, both numbers share the one attribute the node has.
  if (m_bInline) {
    char joined[2 * QVNumberText::kDoubleRoom + 1];
    std::snprintf(joined, sizeof joined, "%s,%s", x, y);
    WriteValue(nullptr, joined);
    return;
  }
  WriteValue("x", x);
  WriteValue("y", y);
}

void QVDB2XmlPropertyNode::WriteVector3d(const QVDBGeVector3d& value) { writeTriple("x", "y", "z", value); }

// Scales differ from points and vectors in their attribute names, but not in the inline form.
void QVDB2XmlPropertyNode::WriteScale3d(const QVDBGeVector3d& value) { writeTriple("sx", "sy", "sz", value); }

// The handle is decimal here, unlike the value of SetDbHandleValue: 255 gives "255" in an id and
// "0xFF" there.
void QVDB2XmlPropertyNode::WriteObjectId(const QVDBDbObjectId& id) {
  char text[kTextRoom];
  if (m_bInline) {
    // A 64-bit decimal takes at most 20 characters with its sign, so four of them, three commas
    // and the terminator need 84 of the 88 characters.
    std::snprintf(text, sizeof text, "%" PRIu64 ",%" PRId64 ",%" PRId64 ",%" PRId64, id.handle, id.object, id.owner,
                  id.db);
    WriteValue(nullptr, text);
    return;
  }
  std::snprintf(text, sizeof text, "%" PRIu64, id.handle);
  WriteValue("handle", text);
  std::snprintf(text, sizeof text, "%" PRId64, id.object);
  WriteValue("object", text);
  std::snprintf(text, sizeof text, "%" PRId64, id.owner);
  WriteValue("owner", text);
  std::snprintf(text, sizeof text, "%" PRId64, id.db);
  WriteValue("db", text);
}

void QVDB2XmlPropertyNode::WriteType(const char*) {}

// --- setters

void QVDB2XmlPropertyNode::setTriple(Kind kind, double x, double y, double z) {
  releaseData();
  m_kind = kind;
  m_value.xyz[0] = x;
  m_value.xyz[1] = y;
  // The two-coordinate kinds store 0.0 here, and it is not written.
  m_value.xyz[2] = z;
}

void QVDB2XmlPropertyNode::setId(Kind kind, const QVDBDbObjectId& id) {
  releaseData();
  m_kind = kind;
  m_value.id = id;
}

// `member` must be the slot that WriteContentAndChildren reads for `kindValue`: i64 for signed
// decimals, u64 for unsigned and hexadecimal ones, d for reals, flag for booleans.
#define QV_XML_SETTER(function, type, kindValue, member) \
  void QVDB2XmlPropertyNode::function(type value) {      \
    releaseData();                                       \
    m_kind = kindValue;                                  \
    m_value.member = value;                              \
  }

// Storing into the 64-bit slot keeps the number: an 8-bit -1 becomes a 64-bit -1 and is written
// "-1", and an unsigned 255 stays 255.
QV_XML_SETTER(SetBoolValue, bool, kBool, flag)
QV_XML_SETTER(SetDbHandleValue, std::uint64_t, kDbHandle, u64)
QV_XML_SETTER(SetDoubleValue, double, kDouble, d)
QV_XML_SETTER(SetThicknessValue, double, kThickness, d)
QV_XML_SETTER(SetInt8Value, std::int8_t, kInt8, i64)
QV_XML_SETTER(SetInt16Value, std::int16_t, kInt16, i64)
QV_XML_SETTER(SetInt32Value, std::int32_t, kInt32, i64)
QV_XML_SETTER(SetInt64Value, std::int64_t, kInt64, i64)
QV_XML_SETTER(SetUInt8Value, std::uint8_t, kUInt8, u64)
QV_XML_SETTER(SetUInt16Value, std::uint16_t, kUInt16, u64)
QV_XML_SETTER(SetUInt32Value, std::uint32_t, kUInt32, u64)
QV_XML_SETTER(SetUInt64Value, std::uint64_t, kUInt64, u64)
QV_XML_SETTER(SetUInt8ValueHex, std::uint8_t, kUInt8Hex, u64)
QV_XML_SETTER(SetUInt16ValueHex, std::uint16_t, kUInt16Hex, u64)
QV_XML_SETTER(SetUInt32ValueHex, std::uint32_t, kUInt32Hex, u64)
QV_XML_SETTER(SetUInt64ValueHex, std::uint64_t, kUInt64Hex, u64)
#undef QV_XML_SETTER

void QVDB2XmlPropertyNode::SetAddressValue(std::int64_t value) {
  releaseData();
  m_kind = kAddress;
  // The address is printed from the unsigned slot, so -1 comes out as "0xFFFFFFFFFFFFFFFF".
  m_value.u64 = static_cast<std::uint64_t>(value);
}

// Null data or a zero count leaves the node as it was, with any earlier value still in place.
void QVDB2XmlPropertyNode::SetBytesValue(const unsigned char* data, std::uint64_t count) {
  if (!data || count == 0)
    return;
  // Copied before the old value is released, so a failed allocation leaves the node unchanged.
  std::string copy(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count));
  releaseData();
  m_kind = kBytes;
  m_data.swap(copy);
  m_length = count;
}

void QVDB2XmlPropertyNode::SetExtrusionValue(double x, double y, double z) { setTriple(kExtrusion, x, y, z); }
void QVDB2XmlPropertyNode::SetExtrusionValue(const QVDBGeVector3d& v) { setTriple(kExtrusion, v.x, v.y, v.z); }
void QVDB2XmlPropertyNode::SetPoint2dValue(double x, double y) { setTriple(kPoint2d, x, y, 0.0); }
void QVDB2XmlPropertyNode::SetPoint2dValue(const QVDBGeVector2d& v) { setTriple(kPoint2d, v.x, v.y, 0.0); }
void QVDB2XmlPropertyNode::SetPoint3dValue(double x, double y, double z) { setTriple(kPoint3d, x, y, z); }
void QVDB2XmlPropertyNode::SetPoint3dValue(const QVDBGeVector3d& v) { setTriple(kPoint3d, v.x, v.y, v.z); }
void QVDB2XmlPropertyNode::SetScale3dValue(double x, double y, double z) { setTriple(kScale3d, x, y, z); }
void QVDB2XmlPropertyNode::SetScale3dValue(const QVDBGeVector3d& v) { setTriple(kScale3d, v.x, v.y, v.z); }
void QVDB2XmlPropertyNode::SetVector2dValue(double x, double y) { setTriple(kVector2d, x, y, 0.0); }
void QVDB2XmlPropertyNode::SetVector2dValue(const QVDBGeVector2d& v) { setTriple(kVector2d, v.x, v.y, 0.0); }
void QVDB2XmlPropertyNode::SetVector3dValue(double x, double y, double z) { setTriple(kVector3d, x, y, z); }
void QVDB2XmlPropertyNode::SetVector3dValue(const QVDBGeVector3d& v) { setTriple(kVector3d, v.x, v.y, v.z); }

void QVDB2XmlPropertyNode::SetHardOwnershipIdValue(const QVDBDbObjectId& id) { setId(kHardOwnershipId, id); }
void QVDB2XmlPropertyNode::SetHardPointerIdValue(const QVDBDbObjectId& id) { setId(kHardPointerId, id); }
void QVDB2XmlPropertyNode::SetSoftOwnershipIdValue(const QVDBDbObjectId& id) { setId(kSoftOwnershipId, id); }
void QVDB2XmlPropertyNode::SetSoftPointerIdValue(const QVDBDbObjectId& id) { setId(kSoftPointerId, id); }

bool QVDB2XmlPropertyNode::SetStringValue(const std::wstring& text) {
  return SetStringValue(text.data(), text.size());
}

// False means that m_data holds replaced characters. The conversion comes before the release, so
// an exception in it leaves the old value intact.
bool QVDB2XmlPropertyNode::SetStringValue(const wchar_t* text, std::uint64_t count) {
  std::string utf8;
  const bool exact = QVXmlText::toXmlUtf8(text, static_cast<std::size_t>(count), utf8);
  releaseData();
  m_kind = kString;
  m_data.swap(utf8);
  // Counts the wide characters given, not the UTF-8 bytes in m_data, which can be more.
  m_length = count;
  // Nothing is lost: the exact form goes beside the value.
  if (!exact)
    m_exact = QVXmlText::exactForm(text, static_cast<std::size_t>(count));
  return exact;
}

bool QVDB2XmlPropertyNode::SetCommentValue(const wchar_t* text, std::uint64_t count) {
  std::string utf8;
  const bool exact = QVXmlText::toXmlUtf8(text, static_cast<std::size_t>(count), utf8);
  // A comment has no second attribute for an exact form as a string has, so the replacement is at
  // least logged.
  if (!exact)
    logReplaced("a comment");
  // libxml2 writes comment text without escaping it, and XML forbids "--" inside a comment, so the
  // text is adjusted beforehand. The result of this function does not cover that change: it
  // reports the UTF-8 conversion alone.
  QVXmlText::makeCommentSafe(utf8);
  releaseData();
  m_kind = kComment;
  m_data.swap(utf8);
  m_length = count;
  return exact;
}
