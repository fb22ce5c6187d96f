// One value of the XML dump: an element of its own with the value in
// attributes, or (inline) an attribute of the enclosing element.
#pragma once

#include <QV/XmlIO/DB2XmlNode.h>
#include <QV/XmlIO/DBDbObjectId.h>
#include <QV/XmlIO/DBGeVector2d.h>
#include <QV/XmlIO/DBGeVector3d.h>

#include <cstdint>
#include <string>

class QVDB2XmlPropertyNode : public QVDB2XmlNode {
 public:
  // Value kinds, in their stored order.
  enum Kind : std::int32_t {
    kNone,
    kAddress,
    kBool,
    kBytes,
    kDbHandle,
    kDouble,
    kExtrusion,
    kHardOwnershipId,
    kHardPointerId,
    kInt16,
    kInt32,
    kInt64,
    kInt8,
    kPoint2d,
    kPoint3d,
    kScale3d,
    kSoftOwnershipId,
    kSoftPointerId,
    kString,
    kThickness,
    kUInt16,
    kUInt32,
    kUInt64,
    kUInt8,
    kUInt16Hex,
    kUInt32Hex,
    kUInt64Hex,
    kUInt8Hex,
    kVector2d,
    kVector3d,
    kComment,
  };

  QVDB2XmlPropertyNode(_xmlTextWriter* writer, std::wstring name, bool inlineForm);
  ~QVDB2XmlPropertyNode() override;

  void WriteContentAndChildren() override;

  Kind kind() const { return m_kind; }
  bool nameIsExact() const { return m_bNameExact; }

  void SetAddressValue(std::int64_t value);
  void SetBoolValue(bool value);
  // Copies the bytes; a null pointer or a count of 0 changes nothing.
  void SetBytesValue(const unsigned char* data, std::uint64_t count);
  void SetDbHandleValue(std::uint64_t handle);
  void SetDoubleValue(double value);
  void SetExtrusionValue(double x, double y, double z);
  void SetExtrusionValue(const QVDBGeVector3d& value);
  void SetPoint2dValue(double x, double y);
  void SetPoint2dValue(const QVDBGeVector2d& value);
  void SetPoint3dValue(double x, double y, double z);
  void SetPoint3dValue(const QVDBGeVector3d& value);
  void SetScale3dValue(double x, double y, double z);
  void SetScale3dValue(const QVDBGeVector3d& value);
  void SetVector2dValue(double x, double y);
  void SetVector2dValue(const QVDBGeVector2d& value);
  void SetVector3dValue(double x, double y, double z);
  void SetVector3dValue(const QVDBGeVector3d& value);
  void SetHardOwnershipIdValue(const QVDBDbObjectId& id);
  void SetHardPointerIdValue(const QVDBDbObjectId& id);
  void SetSoftOwnershipIdValue(const QVDBDbObjectId& id);
  void SetSoftPointerIdValue(const QVDBDbObjectId& id);
  void SetInt8Value(std::int8_t value);
  void SetInt16Value(std::int16_t value);
  void SetInt32Value(std::int32_t value);
  void SetInt64Value(std::int64_t value);
  void SetUInt8Value(std::uint8_t value);
  void SetUInt16Value(std::uint16_t value);
  void SetUInt32Value(std::uint32_t value);
  void SetUInt64Value(std::uint64_t value);
  void SetUInt8ValueHex(std::uint8_t value);
  void SetUInt16ValueHex(std::uint16_t value);
  void SetUInt32ValueHex(std::uint32_t value);
  void SetUInt64ValueHex(std::uint64_t value);
  void SetThicknessValue(double value);
  // The text setters answer false when characters that XML cannot hold were
  // replaced by U+FFFD; a string value then carries its exact form too (see
  // QVDB2XmlUtil::ExactText).
  bool SetStringValue(const std::wstring& text);
  bool SetStringValue(const wchar_t* text, std::uint64_t count);
  bool SetCommentValue(const wchar_t* text, std::uint64_t count);

  using QVDB2XmlNode::WriteScale3d;
  using QVDB2XmlNode::WriteVector2d;
  using QVDB2XmlNode::WriteVector3d;

  // One attribute into the open element: `attribute` in element form, the
  // node's own name inline.
  void WriteValue(const char* attribute, const char* text);
  void WriteVector2d(const QVDBGeVector2d& value);
  void WriteVector3d(const QVDBGeVector3d& value);
  void WriteScale3d(const QVDBGeVector3d& value);
  void WriteObjectId(const QVDBDbObjectId& id);
  void WriteType(const char* text);

 protected:
  bool hasOutput() const override;

 private:
  friend class QVDB2XmlNode;

  // Whether this value becomes an attribute of the enclosing element.
  bool isInlineAttribute() const;
  // Writes the value now, once; the node's copies are freed afterwards.
  void writeNow();
  void releaseData();
  void setTriple(Kind kind, double x, double y, double z);
  void setId(Kind kind, const QVDBDbObjectId& id);
  void writeTriple(const char* a, const char* b, const char* c, const QVDBGeVector3d& value);

  union Value {
    bool flag;
    std::int64_t i64;
    std::uint64_t u64;
    double d;
    double xyz[3];
    QVDBDbObjectId id;
  };

  Kind m_kind = kNone;
  Value m_value{};
  std::uint64_t m_length = 0;
  std::string m_data;  // UTF-8 text or the bytes
  std::string m_exact;  // the exact form of a text m_data could not carry
};
