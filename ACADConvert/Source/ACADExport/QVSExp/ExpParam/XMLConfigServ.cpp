#include "XMLConfigServ.h"

#include "Utf8Text.h"

#include <QV/Logger/FileName.h>

#include <array>
#include <charconv>
#include <cstring>
#include <sstream>
#include <string>

namespace {

constexpr char kRootName[] = "Root";

void appendDeclaration(pugi::xml_document& doc) {
  // Prepended: a declaration anywhere but first makes the file unreadable to
  // other XML readers. The bytes are UTF-16, and so is the declared encoding.
  pugi::xml_node decl = doc.first_child() ? doc.insert_child_before(pugi::node_declaration, doc.first_child())
                                          : doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-16";
  decl.append_attribute("standalone") = "yes";
}

// A real in the C form, whatever the process's locale: the file is written
// so and read by other programs; 0 for text that is no number.
double cNumber(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
    ++text;
  if (*text == '+')
    ++text;
  double value = 0;
  if (std::from_chars(text, text + std::strlen(text), value, std::chars_format::general).ec != std::errc())
    return 0;
  return value;
}

}  // namespace

XMLConfigServ::XMLConfigServ(const std::wstring& fname, const std::wstring& Sectionname)
    : m_confFName(fname), m_confSectionName(Sectionname) {}

bool XMLConfigServ::Load() {
  OpenConfFile();
  OpenConfigSection();
  return true;
}

void XMLConfigServ::OpenConfFile() {
  if (!LoadConfFile())
    CreateConfFile();
}

bool XMLConfigServ::LoadConfFile() {
  const pugi::xml_parse_result result =
      m_confDoc.load_file(exptext::toUtf8(m_confFName).c_str(), pugi::parse_default, pugi::encoding_auto);
  return bool(result);
}

pugi::xml_node XMLConfigServ::CreateConfFile() {
  appendDeclaration(m_confDoc);
  // What a broken file held before the fault stays the document element;
  // a second top-level element would make the written file unreadable.
  if (pugi::xml_node kept = m_confDoc.document_element())
    return kept;
  return m_confDoc.append_child(kRootName);
}

bool XMLConfigServ::OpenConfigSection() {
  pugi::xml_node root = m_confDoc.document_element();
  if (!root)
    root = m_confDoc.append_child(kRootName);
  const std::string name = exptext::toUtf8(m_confSectionName);
  pugi::xml_node section = root.child(name.c_str());
  if (!section)
    section = root.append_child(name.c_str());
  m_confSection = section;
  return true;
}

bool XMLConfigServ::Save() {
  // As every save writes a file: whole or not at all, keeping the owner,
  // group and mode of the settings it replaces.
  std::ostringstream text;
  m_confDoc.save(text, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf16_le);
  return QVFileName::saveBytes(QVFileName::toPath(m_confFName), text.str()).written();
}

pugi::xml_attribute XMLConfigServ::attribute(const std::wstring& atr) const {
  if (!m_confSection)
    return {};
  return m_confSection.attribute(exptext::toUtf8(atr).c_str());
}

pugi::xml_attribute XMLConfigServ::attributeForWrite(const std::wstring& atr) {
  if (!m_confSection)
    return {};
  const std::string name = exptext::toUtf8(atr);
  pugi::xml_attribute found = m_confSection.attribute(name.c_str());
  return found ? found : m_confSection.append_attribute(name.c_str());
}

bool XMLConfigServ::ReadStringAtr(const std::wstring& atr, std::wstring& val) const {
  const pugi::xml_attribute a = attribute(atr);
  if (!a)
    return false;
  val = exptext::fromUtf8(a.value());
  return true;
}

bool XMLConfigServ::ReadIntAtr(const std::wstring& atr, int& val) const {
  const pugi::xml_attribute a = attribute(atr);
  if (!a)
    return false;
  val = a.as_int();
  return true;
}

bool XMLConfigServ::ReadDoubleAtr(const std::wstring& atr, double& val) const {
  const pugi::xml_attribute a = attribute(atr);
  if (!a)
    return false;
  val = cNumber(a.value());
  return true;
}

bool XMLConfigServ::ReadBoolAtr(const std::wstring& atr, bool& val) const {
  const pugi::xml_attribute a = attribute(atr);
  if (!a)
    return false;
  val = a.as_bool();
  return true;
}

void XMLConfigServ::WriteStringAtr(const std::wstring& atr, const std::wstring& val) {
  if (pugi::xml_attribute a = attributeForWrite(atr))
    a.set_value(exptext::toUtf8(val).c_str());
}

void XMLConfigServ::WriteIntAtr(const std::wstring& atr, int val) {
  if (pugi::xml_attribute a = attributeForWrite(atr))
    a.set_value(std::to_string(val).c_str());
}

void XMLConfigServ::WriteDoubleAtr(const std::wstring& atr, double val) {
  // "%.17g" without the locale's decimal separator.
  std::array<char, 40> text{};
  const auto done = std::to_chars(text.data(), text.data() + text.size() - 1, val,
                                  std::chars_format::general, 17);
  *done.ptr = '\0';
  if (pugi::xml_attribute a = attributeForWrite(atr))
    a.set_value(text.data());
}

void XMLConfigServ::WriteBoolAtr(const std::wstring& atr, bool val) {
  if (pugi::xml_attribute a = attributeForWrite(atr))
    a.set_value(val ? "true" : "false");
}
