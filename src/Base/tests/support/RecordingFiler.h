// An XML filer that records the typed calls made on it and on its children,
// one line per call: "<path> <Kind> <name>=<value> code=<code>[ inline]",
// where path is the chain of child names ("." for the filer itself).
#pragma once

#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

// A filer owns the children it hands out and shares its list of lines with them. Many values
// arrive by non-const reference because the interface asks for it; the recorder leaves them
// unchanged.
class RecordingFiler : public IQVXmlDBFiler {
 public:
  // With giveChildren false, AddChildFiler is recorded and answers null.
  explicit RecordingFiler(bool giveChildren = true);

  // Asked on the root filer, this includes the lines of all its descendants. It is a reference to
  // the live list, so later calls show up in it, and it stays valid while a filer of the tree
  // exists.
  const std::vector<std::string>& calls() const { return *m_calls; }

  // The returned filer belongs to this one: the caller must not delete it, nor use it after this
  // filer is gone.
  IQVXmlDBFiler* AddChildFiler(const std::wstring& name) override;
  // The same fixed answer from each filer, and not recorded; IsStructuredForm below does likewise.
  int Direction() override { return 0; }
  bool WriteAddress(std::uint64_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteBool(bool& value, const std::wstring& name, short code, bool inlineForm) override;
  // The line shows count in place of the bytes.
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
  bool WritePoint3d(double& x, double& y, double& z, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteScale3d(double& x, double& y, double& z, const std::wstring& name, short code, bool inlineForm) override;
  // Takes exactly count characters, zero characters included.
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
  // Takes its coordinates by value, so it accepts temporaries where WritePoint3d and WriteScale3d
  // need variables.
  bool WriteVector3d(double x, double y, double z, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteColor(const std::uint32_t& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteComment(const std::wstring& text) override;
  bool IsStructuredForm() override { return false; }

 private:
  // Private, so that a filer with a path other than "." can come only from AddChildFiler, which
  // passes on its own list.
  RecordingFiler(std::shared_ptr<std::vector<std::string>> calls, std::string path);
  // The one place that builds the line of a typed value; a change of its format changes the
  // expected lines of the tests that compare them.
  bool record(const char* kind, const std::wstring& name, const std::string& value, short code, bool inlineForm);

  // Shared ownership lets parent and children append to one list in call order.
  std::shared_ptr<std::vector<std::string>> m_calls;
  // "." for the root, otherwise the child names joined by slashes, such as "A/B".
  std::string m_path;
  // Concerns direct children only. It need not be passed down, because a filer that refuses
  // children has no descendants.
  bool m_giveChildren = true;
  // Held through pointers so that a filer already handed out keeps its address when the vector
  // grows.
  std::vector<std::unique_ptr<RecordingFiler>> m_children;
};

}  // namespace qvtest
