/*
 * Builds XML elements as a tree of nodes and writes them out when the tree is destroyed. The Write
 * operations send nothing to the text writer: they add property nodes that hold a value, through
 * addProperty. When a node is destroyed it starts its element, turns the inline values below it
 * into attributes, then destroys its children in order, which makes them write themselves. The
 * nodes share one text writer, and m_bPending marks a node that is still to be written, so one
 * handled early is skipped later.
 */
#include <QV/XmlIO/DB2XmlNode.h>

#include "XmlText.h"

#include <QV/Logger/Log.h>
#include <QV/XmlIO/DB2XmlPropertyNode.h>
#include <QV/XmlIO/DbConfig.h>
#include <QV/XmlIO/XmlIOMessages.h>
#include <QV/XmlIO/XmlLibrary.h>

#include <stdexcept>

namespace {

const xmlChar* xml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

}  // namespace

QVDB2XmlNode::QVDB2XmlNode() = default;

// The writer is borrowed: the destructor uses it again and nothing here frees it, so it must
// outlive the node. A null writer throws, and since children are built with the parent's writer,
// adding a child to a node that has none throws too.
QVDB2XmlNode::QVDB2XmlNode(_xmlTextWriter* writer, const std::wstring& name, bool inlineForm)
    : m_bPending(true), m_pWriter(writer), m_bInline(inlineForm) {
  if (!writer)
    throw std::invalid_argument(QVXmlIOMessages::kWriterIsNull);
  setName(name);
}

QVDB2XmlNode::QVDB2XmlNode(_xmlTextReader* reader) : m_bPending(true), m_pReader(reader), m_bReading(true) {
  if (!reader)
    throw std::invalid_argument(QVXmlIOMessages::kReaderIsNull);
}

// A node without children, or whose children have nothing to write, leaves no trace in the output,
// not even an empty element. Virtual calls made here no longer reach a derived class, so a class
// that writes differently must do it in its own destructor and clear m_bPending, as the property
// node does.
QVDB2XmlNode::~QVDB2XmlNode() {
  if (m_pWriter && m_bPending && !m_children.empty()) {
    if (hasOutput()) {
      // An element that did not start is not ended: that would close the parent's.
      bool started = false;
      // A node without a name starts no element; what its children write lands in the element open
      // around it.
      if (!m_name.empty()) {
        m_lastResult = QVXml::xmlTextWriterStartElement(m_pWriter, xml(m_name));
        started = m_lastResult >= 0;
      }
      QVDB2XmlNode::WriteContentAndChildren();
      if (started)
        m_lastResult = QVXml::xmlTextWriterEndElement(m_pWriter);
    }
    m_bPending = false;
  }
  m_children.clear();
}

// Keeps the UTF-8 form even when characters had to be replaced. The false result and the stored
// flag tell callers that the name in the file differs from the one they gave.
bool QVDB2XmlNode::setName(const std::wstring& name) {
  m_bNameExact = QVXmlText::toXmlUtf8(name, m_name);
  if (!m_bNameExact)
    Log::Get("xml")->error(QVXmlIOMessages::kTextReplaced, m_name.c_str());
  return m_bNameExact;
}

// Looks down the tree before anything is started, because a start tag cannot be taken back. If A
// holds B and B holds just an empty comment, neither A nor B is written. Children already written
// as attributes no longer count.
bool QVDB2XmlNode::hasOutput() const {
  for (const auto& child : m_children)
    if (child->m_bPending && child->hasOutput())
      return true;
  return false;
}

void QVDB2XmlNode::writeInlineAttributes() {
  for (const auto& child : m_children) {
    if (!child->m_bPending)
      continue;
    if (auto* property = dynamic_cast<QVDB2XmlPropertyNode*>(child.get())) {
      // writeNow clears the property's pending mark, so destroying it in the later pass does not
      // write the attribute again.
      if (property->isInlineAttribute())
        property->writeNow();
    } else if (child->m_name.empty()) {
      // An unnamed child has no start tag of its own, so its inline values belong to the tag that
      // is open now. A named child is left alone: it handles its attributes when it is destroyed.
      child->writeInlineAttributes();
    }
  }
}

void QVDB2XmlNode::WriteContentAndChildren() {
  if (!m_pWriter)
    return;
  // Attributes are only accepted while the start tag is open, so every inline
  // property goes first, wherever it was added.
  writeInlineAttributes();
  // Destroying a child is what writes it. The explicit loop fixes the order of the output to the
  // order of adding; clear() alone promises no order of destruction.
  for (auto& child : m_children)
    child.reset();
  m_children.clear();
}

// The new node belongs to m_children. The returned pointer can be used to fill it until this node
// writes its content, which destroys it.
QVDB2XmlNode* QVDB2XmlNode::AddChildElement(const std::wstring& name) {
  auto child = std::make_unique<QVDB2XmlNode>(m_pWriter, name, false);
  // The constructor does not take this setting, so it is handed down here; otherwise
  // WriteSubclassMarker would behave differently in nested elements.
  child->m_bStructuredForm = m_bStructuredForm;
  QVDB2XmlNode* raw = child.get();
  m_children.push_back(std::move(child));
  return raw;
}

// The property starts without a value and is written later with whatever was set by then. Without
// one, an inline property writes nothing, while any other still gives an empty element.
QVDB2XmlPropertyNode* QVDB2XmlNode::AddChildPropertyNode(const std::wstring& name, bool inlineForm) {
  auto child = std::make_unique<QVDB2XmlPropertyNode>(m_pWriter, name, inlineForm);
  QVDB2XmlPropertyNode* raw = child.get();
  m_children.push_back(std::move(child));
  return raw;
}

IQVXmlDBFiler* QVDB2XmlNode::AddChildFiler(const std::wstring& name) { return AddChildElement(name); }

int QVDB2XmlNode::Direction() { return 0; }

bool QVDB2XmlNode::IsStructuredForm() { return m_bStructuredForm; }

// The result tells whether name and value were kept character for character, not whether writing
// worked: nothing has reached libxml2 yet, and its later results go to m_lastResult of the nodes.
template <class Setter>
bool QVDB2XmlNode::addProperty(const std::wstring& name, bool inlineForm, Setter set) {
  QVDB2XmlPropertyNode* node = AddChildPropertyNode(name, inlineForm);
  const bool valueExact = set(*node);
  return valueExact && node->nameIsExact();
}

// Wraps a setter that cannot alter its value, so it reports true. Commas inside the setter's own
// parentheses do not split the macro argument.
#define QV_XML_SET(call)                 \
  [&](QVDB2XmlPropertyNode& node) {      \
    node.call;                           \
    return true;                         \
  }

// The cast to signed and the setter's cast back keep the 64 bits, so an address with the top bit
// set is still written as a positive hexadecimal number.
bool QVDB2XmlNode::WriteAddress(std::uint64_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetAddressValue(static_cast<std::int64_t>(value))));
}

bool QVDB2XmlNode::WriteBool(bool& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetBoolValue(value)));
}

// The bytes are copied at once. With null data or a zero count no value is set: a child element
// comes out empty, an inline one is left out.
bool QVDB2XmlNode::WriteBytes(const unsigned char* data, std::uint64_t count, const std::wstring& name, short,
                              bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetBytesValue(data, count)));
}

// A zero handle counts as a default value and is skipped unless the options ask for defaults.
// Skipping returns true because no text was altered.
bool QVDB2XmlNode::WriteDbHandle(std::uint64_t& handle, const std::wstring& name, short, bool inlineForm) {
  if (handle == 0 && !DbConfig::get()->optXmlExportDefaultValues())
    return true;
  return addProperty(name, inlineForm, QV_XML_SET(SetDbHandleValue(handle)));
}

bool QVDB2XmlNode::WriteDouble(double& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetDoubleValue(value)));
}

bool QVDB2XmlNode::WriteExtrusion(double& x, double& y, double& z, const std::wstring& name, short,
                                  bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetExtrusionValue(x, y, z)));
}

// The value is copied into the node, so the caller's variable may change afterwards. For -5 under
// the name Flags, a child element Flags gets value="-5"; inline, the enclosing element gets
// Flags="-5".
bool QVDB2XmlNode::WriteInt16(std::int16_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetInt16Value(value)));
}

bool QVDB2XmlNode::WriteInt32(std::int32_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetInt32Value(value)));
}

bool QVDB2XmlNode::WriteInt64(std::int64_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetInt64Value(value)));
}

bool QVDB2XmlNode::WriteInt8(std::int8_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetInt8Value(value)));
}

bool QVDB2XmlNode::WritePoint2d(double& x, double& y, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetPoint2dValue(x, y)));
}

bool QVDB2XmlNode::WritePoint3d(double& x, double& y, double& z, const std::wstring& name, short,
                                bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetPoint3dValue(x, y, z)));
}

bool QVDB2XmlNode::WriteScale3d(double& x, double& y, double& z, const std::wstring& name, short,
                                bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetScale3dValue(x, y, z)));
}

// False means that the name or the value holds replaced characters; for the value, the property
// keeps an exact form to write beside it.
bool QVDB2XmlNode::WriteString(const wchar_t* text, std::uint64_t count, const std::wstring& name, short,
                               bool inlineForm) {
  return addProperty(name, inlineForm,
                     [&](QVDB2XmlPropertyNode& node) { return node.SetStringValue(text, count); });
}

bool QVDB2XmlNode::WriteString(const std::wstring& text, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, [&](QVDB2XmlPropertyNode& node) { return node.SetStringValue(text); });
}

// In structured form the marker is just a comment, and so disappears when comments are switched
// off. Otherwise it is a child element, whatever form the caller asked for.
bool QVDB2XmlNode::WriteSubclassMarker(std::wstring marker, const std::wstring& name, short code, bool) {
  if (IsStructuredForm())
    return WriteComment(marker);
  return WriteString(marker, name, code, false);
}

bool QVDB2XmlNode::WriteThickness(double& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetThicknessValue(value)));
}

bool QVDB2XmlNode::WriteUInt16(std::uint16_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetUInt16Value(value)));
}

bool QVDB2XmlNode::WriteUInt32(const std::uint32_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetUInt32Value(value)));
}

bool QVDB2XmlNode::WriteUInt64(std::uint64_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetUInt64Value(value)));
}

bool QVDB2XmlNode::WriteUInt8(std::uint8_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetUInt8Value(value)));
}

// The Hex variants differ from the plain ones in notation alone: 255 is written as "0xFF" here and
// as "255" by WriteUInt16.
bool QVDB2XmlNode::WriteUInt16Hex(std::uint16_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetUInt16ValueHex(value)));
}

bool QVDB2XmlNode::WriteUInt32Hex(const std::uint32_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetUInt32ValueHex(value)));
}

bool QVDB2XmlNode::WriteUInt64Hex(std::uint64_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetUInt64ValueHex(value)));
}

bool QVDB2XmlNode::WriteUInt8Hex(std::uint8_t& value, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetUInt8ValueHex(value)));
}

bool QVDB2XmlNode::WriteVector2d(double& x, double& y, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetVector2dValue(x, y)));
}

bool QVDB2XmlNode::WriteVector3d(double x, double y, double z, const std::wstring& name, short, bool inlineForm) {
  return addProperty(name, inlineForm, QV_XML_SET(SetVector3dValue(x, y, z)));
}

bool QVDB2XmlNode::WriteColor(const std::uint32_t& value, const std::wstring& name, short code, bool inlineForm) {
  return WriteUInt32Hex(value, name, code, inlineForm);
}

// With comments switched off nothing is added, and true is returned because no text was altered.
// The property has no name, since a comment is written without an element.
bool QVDB2XmlNode::WriteComment(const std::wstring& text) {
  if (!DbConfig::get()->optXmlExportComments())
    return true;
  return addProperty(std::wstring(), false, [&](QVDB2XmlPropertyNode& node) {
    return node.SetCommentValue(text.data(), text.size());
  });
}

#undef QV_XML_SET
