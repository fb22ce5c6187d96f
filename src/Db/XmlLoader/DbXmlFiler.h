// QVDbXmlFiler: the typed readers of one XML element's attribute values, as
// libxml2's SAX2 parser hands them over (five pointers per attribute: local
// name, prefix, namespace, value start, value end; values not terminated).
//
// Every reader takes the first attribute of the name asked for (the default
// name "value", "handle" for ReadHandle), exactly and case-sensitively, and
// leaves its target unchanged when there is none (ReadString empties it);
// each says whether it found the attribute. Numbers are read as the standard
// conversions read them: leading blanks, an optional sign, the longest number
// that follows, the rest ignored; hexadecimal forms take an optional "0x".
// No digits throws invalid_argument, a value outside the conversion's range
// out_of_range. Narrow targets keep the low bits: signed 8 and 16 bits convert
// as signed 32-bit numbers, unsigned 8, 16 and 32 bits as unsigned 64-bit
// ones. Floating point is read in the C locale whatever the process's.
#pragma once

#include <QV/Base/String.h>

#include <cstdint>
#include <string>

class QVCmColor;
class QVCmEntityColor;
class QVCmTransparency;
class QVDbDate;
class QVDbXmlLoader;
class QVGePoint2d;
class QVGePoint3d;
class QVGeScale3d;
class QVGeVector2d;
class QVGeVector3d;

class QVDbXmlFiler {
 public:
  QVDbXmlFiler() = default;

  void setController(QVDbXmlLoader* controller) { m_pController = controller; }
  QVDbXmlLoader* controller() const { return m_pController; }

  // The value text of the first attribute `name`; false without one.
  static bool findValue(const char* name, int count, const char** attributes, const char*& begin, const char*& end);

  bool ReadInt8(signed char& value, int count, const char** attributes) const;
  bool ReadInt8(signed char& value, const char* name, int count, const char** attributes) const;
  bool ReadInt16(short& value, int count, const char** attributes) const;
  bool ReadInt16(short& value, const char* name, int count, const char** attributes) const;
  bool ReadInt32(int& value, int count, const char** attributes) const;
  bool ReadInt32(int& value, const char* name, int count, const char** attributes) const;
  bool ReadInt64(long& value, int count, const char** attributes) const;
  bool ReadInt64(long& value, const char* name, int count, const char** attributes) const;
  bool ReadUInt8(unsigned char& value, int count, const char** attributes) const;
  bool ReadUInt8(unsigned char& value, const char* name, int count, const char** attributes) const;
  bool ReadUInt16(unsigned short& value, int count, const char** attributes) const;
  bool ReadUInt16(unsigned short& value, const char* name, int count, const char** attributes) const;
  bool ReadUInt32(unsigned int& value, int count, const char** attributes) const;
  bool ReadUInt32(unsigned int& value, const char* name, int count, const char** attributes) const;
  bool ReadUInt32Hex(unsigned int& value, const char* name, int count, const char** attributes) const;
  bool ReadUInt64(unsigned long& value, int count, const char** attributes) const;
  bool ReadUInt64(unsigned long& value, const char* name, int count, const char** attributes) const;
  bool ReadUInt64Hex(unsigned long& value, int count, const char** attributes) const;
  bool ReadUInt64Hex(unsigned long& value, const char* name, int count, const char** attributes) const;
  // "first" and "second", each hexadecimal; true when both were there.
  bool ReadUInt64HexPair(unsigned long& first, unsigned long& second, int count, const char** attributes) const;
  bool ReadFloat(float& value, int count, const char** attributes) const;
  bool ReadFloat(float& value, const char* name, int count, const char** attributes) const;
  bool ReadDouble(double& value, int count, const char** attributes) const;
  bool ReadDouble(double& value, const char* name, int count, const char** attributes) const;
  // UTF-8 text; the empty string when the attribute is missing.
  bool ReadString(QVDB::String& value, int count, const char** attributes) const;
  bool ReadString(QVDB::String& value, const char* name, int count, const char** attributes) const;
  bool ReadHandle(unsigned long& value, int count, const char** attributes) const;
  bool ReadHandle(unsigned long& value, const char* name, int count, const char** attributes) const;
  // Decimal; true when not 0.
  bool ReadBool(bool& value, int count, const char** attributes) const;
  bool ReadBool(bool& value, const char* name, int count, const char** attributes) const;
  // The hexadecimal colour word, through the colour's setColor.
  bool ReadColor(QVCmColor& value, int count, const char** attributes) const;
  bool ReadColor(QVCmColor& value, const char* name, int count, const char** attributes) const;
  bool ReadEntityColor(QVCmEntityColor& value, int count, const char** attributes) const;
  // The hexadecimal transparency word.
  bool ReadTransparency(QVCmTransparency& value, int count, const char** attributes) const;
  // "day:milliseconds", both decimal; a value without both parts throws
  // invalid_argument.
  bool ReadDate(QVDbDate& value, int count, const char** attributes) const;
  bool ReadDate(QVDbDate& value, const char* name, int count, const char** attributes) const;

  // The coordinates whose attributes "x", "y", "z" ("sx", "sy", "sz") are
  // there; the others keep their values. True when any was there.
  bool ReadPoint2d(QVGePoint2d& value, int count, const char** attributes) const;
  bool ReadPoint3d(QVGePoint3d& value, int count, const char** attributes) const;
  bool ReadVector2d(QVGeVector2d& value, int count, const char** attributes) const;
  bool ReadVector3d(QVGeVector3d& value, int count, const char** attributes) const;
  bool ReadScale3d(QVGeScale3d& value, int count, const char** attributes) const;
  // The inline form the writer gives a point or vector as one attribute
  // `name`: "x,y" or "x,y,z"; a missing coordinate keeps its value.
  bool ReadPoint2d(QVGePoint2d& value, const char* name, int count, const char** attributes) const;
  bool ReadPoint3d(QVGePoint3d& value, const char* name, int count, const char** attributes) const;
  bool ReadVector3d(QVGeVector3d& value, const char* name, int count, const char** attributes) const;

  // The wide form of UTF-8 text, up to its first zero byte.
  static std::wstring utf8_to_wstring(const std::string& text);

 private:
  QVDbXmlLoader* m_pController = nullptr;
};

// The conversions behind the readers, on a value's text.
namespace QVDbXmlNumbers {
long long toSigned(const char* begin, const char* end, long long low, long long high, const char* what);
std::uint64_t toUnsigned(const char* begin, const char* end, int base, const char* what);
double toDouble(const char* begin, const char* end, const char* what);
}  // namespace QVDbXmlNumbers
