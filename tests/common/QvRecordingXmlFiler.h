// A filer of the XML dump that records every call as one line of text, for
// checking what an engine class writes. Child filers record into the same
// list, each line led by the path of element names from the top filer.
#pragma once

#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qvtest {

// Each filer stands for one element: it has its own path and owns its children, while the list of
// lines and the refused names are held through shared pointers. The vector of unique_ptr means a
// filer cannot be copied, so pass it by pointer or reference.
class RecordingXmlFiler : public IQVXmlDBFiler {
 public:
  RecordingXmlFiler();
  // Children of the names in `refused` are not given (AddChildFiler answers null).
  explicit RecordingXmlFiler(std::set<std::wstring> refused);

  // The calls, e.g. "QvPreview WriteInt32 numEntries=0 code=-1 inline".
  const std::vector<std::string>& lines() const { return *m_lines; }

  // The caller must test the result for null before writing to it, and must not delete it:
  // children belong to m_children and die with this filer.
  IQVXmlDBFiler* AddChildFiler(const std::wstring& name) override;
  int Direction() override;
  // The value comes by non-const reference here, so the caller needs a variable; with the same
  // form below, WriteInt32(5, ...) does not compile.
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
  // The count tells the two overloads apart: WriteString(L"a", L"b", 1, true) has four arguments,
  // so its first becomes a std::wstring and the next overload is taken.
  bool WriteString(const wchar_t* text, std::uint64_t count, const std::wstring& name, short code,
                   bool inlineForm) override;
  bool WriteString(const std::wstring& text, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteSubclassMarker(std::wstring marker, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteThickness(double& value, const std::wstring& name, short code, bool inlineForm) override;
  bool WriteUInt16(std::uint16_t& value, const std::wstring& name, short code, bool inlineForm) override;
  // A const reference, unlike the 16- and 64-bit forms, so a literal or a temporary can be passed.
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

  // The private constructor takes this flag by value, so set it before children are made: a later
  // change does not reach them.
  bool m_bStructuredForm = false;

 private:
  RecordingXmlFiler(std::string path, std::shared_ptr<std::vector<std::string>> lines,
                    std::shared_ptr<const std::set<std::wstring>> refused, bool structured);
  // In the example line at lines(), the path is QvPreview, the operation WriteInt32, the name
  // numEntries, the value 0 and the code -1. The value arrives as text, so the caller formats it.
  bool record(const char* operation, const std::wstring& name, const std::string& value, short code,
              bool inlineForm);

  // Narrow text, while names come as std::wstring: a name must be converted before it joins the
  // path.
  std::string m_path;
  std::shared_ptr<std::vector<std::string>> m_lines;
  std::shared_ptr<const std::set<std::wstring>> m_refused;
  // Growing the vector moves the unique_ptrs but not the filers, so pointers given out earlier
  // stay valid.
  std::vector<std::unique_ptr<RecordingXmlFiler>> m_children;
};

}  // namespace qvtest
