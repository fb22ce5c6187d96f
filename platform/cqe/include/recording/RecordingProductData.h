// A product-data object that keeps a line per call, with its arguments, and
// answers its queries as it was told.
#pragma once

#include <cqe/CqeExport.h>
#include <productData/IfMetaProductData.h>
#include <productData/PropValue.h>
#include <productData/SimplePropVal.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace recording {

// The forms of the log: texts quoted, the empty value as <empty>, a
// property value followed by its attributes in braces.
CQE_API std::string Utf8(const std::wstring& text);
CQE_API std::string Describe(const SimplePropVal& value);
CQE_API std::string Describe(const PropValue& value);

class CQE_API RecordingProductData : public IfMetaProductData {
 public:
  // What GetAttribute answers for the three names; an empty value otherwise.
  void AnswerAttribute(const std::string& objectKey, const std::wstring& property,
                       const std::wstring& attribute, SimplePropVal answer);
  // What GetFormatEntries answers for the object; no entries otherwise.
  void AnswerFormatEntries(const std::string& objectKey, std::vector<FormatEntry> entries);
  // Calls of the operation so named are logged and then throw
  // std::runtime_error with the message.
  void FailOn(const std::string& operation, const std::string& message);

  // Adds a line of the caller's own, so that its calls fall in order with
  // the object's.
  void Note(const std::string& line) { m_calls.push_back(line); }
  const std::vector<std::string>& Calls() const { return m_calls; }

  void SetValue(const std::string& objectKey, const std::wstring& property,
                const PropValue& value) override;
  void ResetValue(const std::string& objectKey, const std::wstring& property) override;
  void SetKeyedValue(const std::string& secondKey, const std::string& objectKey,
                     const std::wstring& property, const SimplePropVal& value) override;
  void ResetKeyedValue(const std::string& secondKey, const std::string& objectKey,
                       const std::wstring& property) override;
  SimplePropVal GetAttribute(const std::string& objectKey, const std::wstring& property,
                             const std::wstring& attribute) override;
  void SetAttribute(const std::string& objectKey, const std::wstring& property,
                    const std::wstring& attribute, const SimplePropVal& value) override;
  void SetExpression(const std::string& objectKey, const std::wstring& property,
                     const std::wstring& attribute, const SimplePropVal& value) override;
  void SetKeyedExpression(const std::string& secondKey, const std::string& objectKey,
                          const std::wstring& property, const std::wstring& attribute,
                          const SimplePropVal& value) override;
  std::vector<FormatEntry> GetFormatEntries(const std::string& objectKey) override;
  void ResetFormat(const std::string& objectKey, const std::string& text) override;
  void NotifyGroupState0(void* first, void* second) override;
  void NotifyGroupStateOther(void* first, void* second) override;

 private:
  void Record(const std::string& operation, const std::vector<std::string>& arguments);

  std::vector<std::string> m_calls;
  std::map<std::tuple<std::string, std::wstring, std::wstring>, SimplePropVal> m_attributes;
  std::map<std::string, std::vector<FormatEntry>> m_formatEntries;
  std::map<std::string, std::string> m_failures;
};

}  // namespace recording
