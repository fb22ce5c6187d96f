/*
 * Turns each call on a filer into one line of text, in a list that a whole tree of filers shares.
 * The typed writers format their value and pass it to record, which adds path, kind, name, code
 * and inline mark. AddChildFiler and WriteComment push shorter lines of their own, without a code.
 * Since a child appends to its parent's list, the lines keep the order in which the calls were
 * made across the tree.
 */
#include "support/RecordingFiler.h"

#include <cstdio>

namespace qvtest {
namespace {

// Test names are ASCII.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

template <class T>
std::string decimal(T value) {
  return std::to_string(value);
}

// Upper-case digits without padding: 0 gives "0x0" and 171 gives "0xAB". The longest result, 16
// digits with the prefix, fits the buffer easily.
std::string hex(unsigned long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", value);
  return text;
}

// Seventeen significant digits keep any two different finite doubles apart: 0.1 is recorded as
// 0.10000000000000001, while 2.5 stays 2.5 because G drops trailing zeros. The decimal mark
// follows the process locale.
std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17G", value);
  return text;
}

// Coordinates are joined by commas without spaces, so 1, 2.5 and 0 become "1,2.5,0".
std::string numbers(double x, double y) { return number(x) + "," + number(y); }
std::string numbers(double x, double y, double z) { return numbers(x, y) + "," + number(z); }

}  // namespace

RecordingFiler::RecordingFiler(bool giveChildren)
    : m_calls(std::make_shared<std::vector<std::string>>()), m_path("."), m_giveChildren(giveChildren) {}

// Leaves m_giveChildren at its default of true, so a child hands out children in turn.
RecordingFiler::RecordingFiler(std::shared_ptr<std::vector<std::string>> calls, std::string path)
    : m_calls(std::move(calls)), m_path(std::move(path)) {}

// For example, the Int16 value 5 named X with code 70, inline, on the root filer gives ". Int16
// X=5 code=70 inline". The result is true whatever was recorded.
bool RecordingFiler::record(const char* kind, const std::wstring& name, const std::string& value, short code,
                            bool inlineForm) {
  m_calls->push_back(m_path + " " + kind + " " + narrow(name) + "=" + value + " code=" + std::to_string(code) +
                     (inlineForm ? " inline" : ""));
  return true;
}

IQVXmlDBFiler* RecordingFiler::AddChildFiler(const std::wstring& name) {
  // Recorded before the refusal below, so a test sees the attempt even when the caller gets null.
  m_calls->push_back(m_path + " AddChildFiler " + narrow(name));
  if (!m_giveChildren)
    return nullptr;
  // The root's "." is dropped from the path: child A of the root is "A", and its child B is "A/B".
  // Two children with the same name share a path and differ only by the place of their lines in
  // the list.
  const std::string path = m_path == "." ? narrow(name) : m_path + "/" + narrow(name);
  // Uses new because std::make_unique cannot reach the private constructor.
  m_children.push_back(std::unique_ptr<RecordingFiler>(new RecordingFiler(m_calls, path)));
  return m_children.back().get();
}

bool RecordingFiler::WriteAddress(std::uint64_t& v, const std::wstring& n, short c, bool i) {
  return record("Address", n, hex(v), c, i);
}
bool RecordingFiler::WriteBool(bool& v, const std::wstring& n, short c, bool i) {
  return record("Bool", n, v ? "1" : "0", c, i);
}
// Records the byte count alone and does not read the data, so two blocks of equal length give the
// same line.
bool RecordingFiler::WriteBytes(const unsigned char*, std::uint64_t count, const std::wstring& n, short c, bool i) {
  return record("Bytes", n, decimal(count), c, i);
}
bool RecordingFiler::WriteDbHandle(std::uint64_t& v, const std::wstring& n, short c, bool i) {
  return record("DbHandle", n, hex(v), c, i);
}
bool RecordingFiler::WriteDouble(double& v, const std::wstring& n, short c, bool i) {
  return record("Double", n, number(v), c, i);
}
bool RecordingFiler::WriteExtrusion(double& x, double& y, double& z, const std::wstring& n, short c, bool i) {
  return record("Extrusion", n, numbers(x, y, z), c, i);
}
bool RecordingFiler::WriteInt16(std::int16_t& v, const std::wstring& n, short c, bool i) {
  return record("Int16", n, decimal(v), c, i);
}
bool RecordingFiler::WriteInt32(std::int32_t& v, const std::wstring& n, short c, bool i) {
  return record("Int32", n, decimal(v), c, i);
}
bool RecordingFiler::WriteInt64(std::int64_t& v, const std::wstring& n, short c, bool i) {
  return record("Int64", n, decimal(v), c, i);
}
bool RecordingFiler::WriteInt8(std::int8_t& v, const std::wstring& n, short c, bool i) {
  return record("Int8", n, decimal(static_cast<int>(v)), c, i);
}
bool RecordingFiler::WritePoint2d(double& x, double& y, const std::wstring& n, short c, bool i) {
  return record("Point2d", n, numbers(x, y), c, i);
}
bool RecordingFiler::WritePoint3d(double& x, double& y, double& z, const std::wstring& n, short c, bool i) {
  return record("Point3d", n, numbers(x, y, z), c, i);
}
bool RecordingFiler::WriteScale3d(double& x, double& y, double& z, const std::wstring& n, short c, bool i) {
  return record("Scale3d", n, numbers(x, y, z), c, i);
}
// The length comes from count and not from a terminator, so text must hold at least that many
// characters. The line has the same kind as the overload below, so a recording does not tell which
// of the two was called.
bool RecordingFiler::WriteString(const wchar_t* text, std::uint64_t count, const std::wstring& n, short c, bool i) {
  return record("String", n, narrow(std::wstring(text, count)), c, i);
}
bool RecordingFiler::WriteString(const std::wstring& text, const std::wstring& n, short c, bool i) {
  return record("String", n, narrow(text), c, i);
}
bool RecordingFiler::WriteSubclassMarker(std::wstring marker, const std::wstring& n, short c, bool i) {
  return record("SubclassMarker", n, narrow(marker), c, i);
}
bool RecordingFiler::WriteThickness(double& v, const std::wstring& n, short c, bool i) {
  return record("Thickness", n, number(v), c, i);
}
bool RecordingFiler::WriteUInt16(std::uint16_t& v, const std::wstring& n, short c, bool i) {
  return record("UInt16", n, decimal(v), c, i);
}
bool RecordingFiler::WriteUInt32(const std::uint32_t& v, const std::wstring& n, short c, bool i) {
  return record("UInt32", n, decimal(v), c, i);
}
bool RecordingFiler::WriteUInt64(std::uint64_t& v, const std::wstring& n, short c, bool i) {
  return record("UInt64", n, decimal(v), c, i);
}
bool RecordingFiler::WriteUInt8(std::uint8_t& v, const std::wstring& n, short c, bool i) {
  return record("UInt8", n, decimal(static_cast<unsigned>(v)), c, i);
}
// The hex kinds keep no field width: a 16-bit 0x00FF is recorded as 0xFF.
bool RecordingFiler::WriteUInt16Hex(std::uint16_t& v, const std::wstring& n, short c, bool i) {
  return record("UInt16Hex", n, hex(v), c, i);
}
bool RecordingFiler::WriteUInt32Hex(const std::uint32_t& v, const std::wstring& n, short c, bool i) {
  return record("UInt32Hex", n, hex(v), c, i);
}
bool RecordingFiler::WriteUInt64Hex(std::uint64_t& v, const std::wstring& n, short c, bool i) {
  return record("UInt64Hex", n, hex(v), c, i);
}
bool RecordingFiler::WriteUInt8Hex(std::uint8_t& v, const std::wstring& n, short c, bool i) {
  return record("UInt8Hex", n, hex(v), c, i);
}
bool RecordingFiler::WriteVector2d(double& x, double& y, const std::wstring& n, short c, bool i) {
  return record("Vector2d", n, numbers(x, y), c, i);
}
bool RecordingFiler::WriteVector3d(double x, double y, double z, const std::wstring& n, short c, bool i) {
  return record("Vector3d", n, numbers(x, y, z), c, i);
}
bool RecordingFiler::WriteColor(const std::uint32_t& v, const std::wstring& n, short c, bool i) {
  return record("Color", n, hex(v), c, i);
}
// Has neither name nor code to show, so it bypasses record and its line carries no equals sign.
bool RecordingFiler::WriteComment(const std::wstring& text) {
  m_calls->push_back(m_path + " Comment " + narrow(text));
  return true;
}

}  // namespace qvtest
