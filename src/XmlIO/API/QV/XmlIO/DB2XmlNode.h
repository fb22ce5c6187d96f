// An element of the XML dump, held in memory until it is written.
//
// A node writes its element when it is destroyed: the element, its inline
// properties as attributes, then its children in the order in which they were
// added. A node with an empty name writes its children straight into its
// parent's element; a node with nothing to write writes no element at all.
// Names and texts are converted when they are added, so writing never throws.
#pragma once

#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>
#include <string>
#include <vector>

struct _xmlTextWriter;
struct _xmlTextReader;

class QVDB2XmlPropertyNode;

class QVDB2XmlNode : public IQVXmlDBFiler {
 public:
  QVDB2XmlNode();
  // Throws invalid_argument "xmlWriter is NULL." for a null writer.
  QVDB2XmlNode(_xmlTextWriter* writer, const std::wstring& name, bool inlineForm);
  // Throws invalid_argument "xmlReader is NULL." for a null reader.
  explicit QVDB2XmlNode(_xmlTextReader* reader);
  QVDB2XmlNode(const QVDB2XmlNode&) = delete;
  QVDB2XmlNode& operator=(const QVDB2XmlNode&) = delete;
  ~QVDB2XmlNode() override;

  IQVXmlDBFiler* AddChildFiler(const std::wstring& name) override;
  int Direction() override;
  bool WriteAddress(std::uint64_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteBool(bool& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteBytes(const unsigned char* data, std::uint64_t count, const std::wstring& name, short code,
                  bool inlineForm) override;
  bool WriteDbHandle(std::uint64_t& handle, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteDouble(double& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteExtrusion(double& x, double& y, double& z, const std::wstring& name, short code,
                      bool inlineForm) override;
  bool WriteInt16(std::int16_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteInt32(std::int32_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteInt64(std::int64_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteInt8(std::int8_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WritePoint2d(double& x, double& y, const std::wstring& name, short code, bool inlineForm) override;
  bool WritePoint3d(double& x, double& y, double& z, const std::wstring& name, short code,
                    bool inlineForm) override;
  bool WriteScale3d(double& x, double& y, double& z, const std::wstring& name, short code,
                    bool inlineForm) override;
  bool WriteString(const wchar_t* text, std::uint64_t count, const std::wstring& name, short code,
                   bool inlineForm) override;
  bool WriteString(const std::wstring& text, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteSubclassMarker(std::wstring marker, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteThickness(double& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteUInt16(std::uint16_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteUInt32(const std::uint32_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteUInt64(std::uint64_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteUInt8(std::uint8_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteUInt16Hex(std::uint16_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteUInt32Hex(const std::uint32_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteUInt64Hex(std::uint64_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteUInt8Hex(std::uint8_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteVector2d(double& x, double& y, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteVector3d(double x, double y, double z, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteColor(const std::uint32_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteComment(const std::wstring& text) override;
  bool IsStructuredForm() override;

  // Writes the inline properties as attributes of the open element, then
  // each child in order, freeing it.
  virtual void WriteContentAndChildren();

  QVDB2XmlNode* AddChildElement(const std::wstring& name);
  QVDB2XmlPropertyNode* AddChildPropertyNode(const std::wstring& name, bool inlineForm);

  // Set by the code that builds a dump; child elements made later inherit it.
  bool m_bStructuredForm = false;

 protected:
  // Whether writing this pending node puts anything into the document.
  virtual bool hasOutput() const;
  // Writes the inline properties of this node's children, and of children
  // without a name of their own, into the open element.
  void writeInlineAttributes();
  // Sets the name; false when characters had to be replaced.
  bool setName(const std::wstring& name);

  bool m_bPending = false;
  _xmlTextWriter* m_pWriter = nullptr;
  _xmlTextReader* m_pReader = nullptr;
  bool m_bReading = false;
  bool m_bInline = false;
  bool m_bNameExact = true;
  std::string m_name;  // UTF-8
  std::vector<std::unique_ptr<QVDB2XmlNode>> m_children;
  int m_lastResult = 0;

 private:
  template <class Setter>
  bool addProperty(const std::wstring& name, bool inlineForm, Setter set);
};
