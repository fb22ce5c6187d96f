/*
 * Turns the calls made on a tree of XML filers into a flat list of text lines, in the order they
 * are made. The typed Write methods format their value and pass it to record, which adds the
 * filer's path, the field's name, its code and the inline mark. AddChildFiler creates filers that
 * share the root's list and its set of refused names, so one list shows the whole tree.
 */
#include <QvRecordingXmlFiler.h>

#include <QV/Logger/Log.h>

#include <cstdio>
#include <sstream>

namespace qvtest {
namespace {

// 17 significant digits are enough to tell any two doubles apart: 0.1 gives 0.10000000000000001,
// while 1 gives plain 1. The longest result, a negative number with a three-digit exponent, is 24
// characters and fits the buffer.
std::string number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17G", value);
  return buffer;
}

std::string numbers(double x, double y) { return number(x) + "," + number(y); }
std::string numbers(double x, double y, double z) { return numbers(x, y) + "," + number(z); }

// No leading zeros are added, so 255 gives 0xFF and 0 gives 0x0. A 64-bit value takes at most 18
// characters and the terminator.
std::string hex(unsigned long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "0x%lX", value);
  return buffer;
}

}  // namespace

RecordingXmlFiler::RecordingXmlFiler() : RecordingXmlFiler(std::set<std::wstring>()) {}

// Starts a tree: an empty path, a new list of lines and the unstructured form. The names are moved
// into a shared constant set that children refer to rather than copy.
RecordingXmlFiler::RecordingXmlFiler(std::set<std::wstring> refused)
    : RecordingXmlFiler(std::string(), std::make_shared<std::vector<std::string>>(),
                        std::make_shared<const std::set<std::wstring>>(std::move(refused)), false) {}

RecordingXmlFiler::RecordingXmlFiler(std::string path, std::shared_ptr<std::vector<std::string>> lines,
                                     std::shared_ptr<const std::set<std::wstring>> refused, bool structured)
    : m_bStructuredForm(structured), m_path(std::move(path)), m_lines(std::move(lines)), m_refused(std::move(refused)) {}

// A value 5 named n with code 70, written by WriteInt16 in the filer at A/B, is kept as "A/B
// WriteInt16 n=5 code=70", with " inline" at the end for the inline form. The root has no path, so
// its lines start with the operation. The answer is true in every case, so a caller cannot meet a
// failed write here.
bool RecordingXmlFiler::record(const char* operation, const std::wstring& name, const std::string& value, short code,
                               bool inlineForm) {
  std::ostringstream line;
  if (!m_path.empty())
    line << m_path << " ";
  line << operation << " " << Log::wconv(name) << "=" << value << " code=" << code << (inlineForm ? " inline" : "");
  m_lines->push_back(line.str());
  return true;
}

// A child B of the filer at A gets the path A/B, and a child of the root just its own name. Asking
// twice for one name makes two children with the same path, told apart only by the order of their
// lines.
IQVXmlDBFiler* RecordingXmlFiler::AddChildFiler(const std::wstring& name) {
  const std::string path = (m_path.empty() ? "" : m_path + "/") + Log::wconv(name);
  // The bare name is compared, not the path, so a refused name is refused at any depth. The caller
  // gets null and must cope with it; the attempt still leaves a line.
  if (m_refused->count(name)) {
    m_lines->push_back("refused " + path);
    return nullptr;
  }
  m_lines->push_back("child " + path);
  // The parent owns the child, so the returned pointer must not be deleted and is valid only while
  // the parent lives. Growth of the list moves the owning pointers, not the filers themselves.
  m_children.push_back(std::unique_ptr<RecordingXmlFiler>(new RecordingXmlFiler(path, m_lines, m_refused, m_bStructuredForm)));
  return m_children.back().get();
}

int RecordingXmlFiler::Direction() { return 0; }
// Children receive this value from their parent, so a tree answers alike at every level.
bool RecordingXmlFiler::IsStructuredForm() { return m_bStructuredForm; }

bool RecordingXmlFiler::WriteAddress(std::uint64_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteAddress", n, hex(v), c, i);
}
bool RecordingXmlFiler::WriteBool(bool& v, const std::wstring& n, short c, bool i) {
  return record("WriteBool", n, v ? "1" : "0", c, i);
}
// The bytes become pairs of digits with nothing between them: 10 and 255 give 0AFF. Null data
// gives an empty value whatever the count, so the line looks like that of an empty block.
bool RecordingXmlFiler::WriteBytes(const unsigned char* data, std::uint64_t count, const std::wstring& n, short c,
                                   bool i) {
  std::string bytes;
  for (std::uint64_t k = 0; data && k < count; ++k) {
    char b[4];
    std::snprintf(b, sizeof b, "%02X", data[k]);
    bytes += b;
  }
  return record("WriteBytes", n, bytes, c, i);
}
bool RecordingXmlFiler::WriteDbHandle(std::uint64_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteDbHandle", n, hex(v), c, i);
}
bool RecordingXmlFiler::WriteDouble(double& v, const std::wstring& n, short c, bool i) {
  return record("WriteDouble", n, number(v), c, i);
}
// The three coordinates go into one value, as in 0,0,1, so that one call stays one line.
bool RecordingXmlFiler::WriteExtrusion(double& x, double& y, double& z, const std::wstring& n, short c, bool i) {
  return record("WriteExtrusion", n, numbers(x, y, z), c, i);
}
bool RecordingXmlFiler::WriteInt16(std::int16_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteInt16", n, std::to_string(v), c, i);
}
bool RecordingXmlFiler::WriteInt32(std::int32_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteInt32", n, std::to_string(v), c, i);
}
bool RecordingXmlFiler::WriteInt64(std::int64_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteInt64", n, std::to_string(v), c, i);
}
// to_string takes the value as an int, so 65 is written as 65 and not as the letter A.
bool RecordingXmlFiler::WriteInt8(std::int8_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteInt8", n, std::to_string(v), c, i);
}
bool RecordingXmlFiler::WritePoint2d(double& x, double& y, const std::wstring& n, short c, bool i) {
  return record("WritePoint2d", n, numbers(x, y), c, i);
}
bool RecordingXmlFiler::WritePoint3d(double& x, double& y, double& z, const std::wstring& n, short c, bool i) {
  return record("WritePoint3d", n, numbers(x, y, z), c, i);
}
bool RecordingXmlFiler::WriteScale3d(double& x, double& y, double& z, const std::wstring& n, short c, bool i) {
  return record("WriteScale3d", n, numbers(x, y, z), c, i);
}
// The length comes from count and not from a terminator, so zero characters inside the text are
// kept. The text must point to at least count characters.
bool RecordingXmlFiler::WriteString(const wchar_t* text, std::uint64_t count, const std::wstring& n, short c,
                                    bool i) {
  return record("WriteString", n, Log::wconv(std::wstring(text, static_cast<std::size_t>(count))), c, i);
}
// Recorded under the same operation name as the overload above, so a line does not tell which of
// the two was called.
bool RecordingXmlFiler::WriteString(const std::wstring& text, const std::wstring& n, short c, bool i) {
  return record("WriteString", n, Log::wconv(text), c, i);
}
bool RecordingXmlFiler::WriteSubclassMarker(std::wstring marker, const std::wstring& n, short c, bool i) {
  return record("WriteSubclassMarker", n, Log::wconv(marker), c, i);
}
bool RecordingXmlFiler::WriteThickness(double& v, const std::wstring& n, short c, bool i) {
  return record("WriteThickness", n, number(v), c, i);
}
bool RecordingXmlFiler::WriteUInt16(std::uint16_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteUInt16", n, std::to_string(v), c, i);
}
bool RecordingXmlFiler::WriteUInt32(const std::uint32_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteUInt32", n, std::to_string(v), c, i);
}
bool RecordingXmlFiler::WriteUInt64(std::uint64_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteUInt64", n, std::to_string(v), c, i);
}
bool RecordingXmlFiler::WriteUInt8(std::uint8_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteUInt8", n, std::to_string(v), c, i);
}
// The Hex forms have operation names of their own, so a test sees which form was chosen: 255 is
// "WriteUInt16 n=255" there and "WriteUInt16Hex n=0xFF" here.
bool RecordingXmlFiler::WriteUInt16Hex(std::uint16_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteUInt16Hex", n, hex(v), c, i);
}
bool RecordingXmlFiler::WriteUInt32Hex(const std::uint32_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteUInt32Hex", n, hex(v), c, i);
}
bool RecordingXmlFiler::WriteUInt64Hex(std::uint64_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteUInt64Hex", n, hex(v), c, i);
}
bool RecordingXmlFiler::WriteUInt8Hex(std::uint8_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteUInt8Hex", n, hex(v), c, i);
}
bool RecordingXmlFiler::WriteVector2d(double& x, double& y, const std::wstring& n, short c, bool i) {
  return record("WriteVector2d", n, numbers(x, y), c, i);
}
bool RecordingXmlFiler::WriteVector3d(double x, double y, double z, const std::wstring& n, short c, bool i) {
  return record("WriteVector3d", n, numbers(x, y, z), c, i);
}
// Written without padding, so a colour whose top bytes are zero is shorter: 0x0000FF00 gives
// 0xFF00.
bool RecordingXmlFiler::WriteColor(const std::uint32_t& v, const std::wstring& n, short c, bool i) {
  return record("WriteColor", n, hex(v), c, i);
}
// Does not go through record, as a comment has no name, code or inline form: the line is the path,
// if there is one, the operation and the text.
bool RecordingXmlFiler::WriteComment(const std::wstring& text) {
  m_lines->push_back((m_path.empty() ? "" : m_path + " ") + "WriteComment " + Log::wconv(text));
  return true;
}

}  // namespace qvtest
