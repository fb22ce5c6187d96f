// The filer through which engine classes write themselves into the XML dump.
//
// Plain types only, so that every engine library can implement or call it:
// handles and addresses are unsigned 64-bit words, points, vectors and scales
// their coordinates. `code` is the value's DXF group code (-1 for none); with
// `inlineForm` a value becomes an attribute of the filer's own element instead
// of a child element of its own. The libraries above add overloads for their
// own types.
#pragma once

#include <cstdint>
#include <string>

class IQVXmlDBFiler {
 public:
  virtual ~IQVXmlDBFiler() = default;

  // A child element, owned by this filer and valid until it has been written.
  virtual IQVXmlDBFiler* AddChildFiler(const std::wstring& name) = 0;
  virtual int Direction() = 0;

  virtual bool WriteAddress(std::uint64_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteBool(bool& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteBytes(const unsigned char* data, std::uint64_t count, const std::wstring& name, short code,
                          bool inlineForm) = 0;
  virtual bool WriteDbHandle(std::uint64_t& handle, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteDouble(double& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteExtrusion(double& x, double& y, double& z, const std::wstring& name, short code,
                              bool inlineForm) = 0;
  virtual bool WriteInt16(std::int16_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteInt32(std::int32_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteInt64(std::int64_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteInt8(std::int8_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WritePoint2d(double& x, double& y, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WritePoint3d(double& x, double& y, double& z, const std::wstring& name, short code,
                            bool inlineForm) = 0;
  virtual bool WriteScale3d(double& x, double& y, double& z, const std::wstring& name, short code,
                            bool inlineForm) = 0;
  // Exactly `count` characters of `text`.
  virtual bool WriteString(const wchar_t* text, std::uint64_t count, const std::wstring& name, short code,
                           bool inlineForm) = 0;
  virtual bool WriteString(const std::wstring& text, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteSubclassMarker(std::wstring marker, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteThickness(double& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteUInt16(std::uint16_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteUInt32(const std::uint32_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteUInt64(std::uint64_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteUInt8(std::uint8_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteUInt16Hex(std::uint16_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteUInt32Hex(const std::uint32_t& value, const std::wstring& name, short code,
                              bool inlineForm) = 0;
  virtual bool WriteUInt64Hex(std::uint64_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteUInt8Hex(std::uint8_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteVector2d(double& x, double& y, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteVector3d(double x, double y, double z, const std::wstring& name, short code,
                             bool inlineForm) = 0;
  // The 32-bit RGBM colour word.
  virtual bool WriteColor(const std::uint32_t& value, const std::wstring& name, short code, bool inlineForm) = 0;
  virtual bool WriteComment(const std::wstring& text) = 0;
  virtual bool IsStructuredForm() = 0;
};
