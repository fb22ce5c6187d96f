/*
 * Turns each product-data call into one line of text, such as ResetValue("a", "b"), and appends it
 * to a log. The overrides format their arguments with Quoted, Describe and Pointer and pass them
 * to Record, which stores the line and then throws if that operation was told to fail. The two
 * queries look up their prepared answer only after Record returns, so a failure wins over an
 * answer. Answers and failures must be set before the call they are meant for.
 */
#include <recording/RecordingProductData.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace recording {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Quoted(const std::wstring& text) { return Quoted(Utf8(text)); }

// Addresses differ from run to run, so the line tells only null from non-null and logs stay
// comparable.
std::string Pointer(const void* pointer) { return pointer ? "pointer" : "null"; }

}  // namespace

// Takes each wchar_t as one code point and picks one to four bytes by its size. In the longer
// forms the first byte carries the length mark and the top bits, and each later byte is 0x80 plus
// the next six bits.
std::string Utf8(const std::wstring& text) {
  std::string out;
  for (wchar_t wide : text) {
    auto c = static_cast<std::uint32_t>(wide);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // For U+20AC, 0x20AC >> 12 is 2 and gives E2, the middle six bits are 2 and give 82, and the
      // low six are 2C and give AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Only texts get quotes, which keeps the text "1" apart from the number 1, and an empty text,
// logged as "", apart from no value at all.
std::string Describe(const SimplePropVal& value) {
  if (value.IsEmpty())
    return "<empty>";
  if (std::holds_alternative<std::wstring>(value.value))
    return Quoted(std::get<std::wstring>(value.value));
  return Utf8(value.to_wstring());
}

// The attributes sit in a std::map, so they print in name order however they were added: the
// number 5 with b = true and a = "x" gives 5 {a="x", b=true}.
std::string Describe(const PropValue& value) {
  std::string text = Describe(value.GetSimpleValue());
  if (value.attributes.empty())
    return text;
  text += " {";
  const char* separator = "";
  for (const auto& [name, attribute] : value.attributes) {
    text += separator + Utf8(name) + "=" + Describe(attribute);
    separator = ", ";
  }
  return text + "}";
}

void RecordingProductData::AnswerAttribute(const std::string& objectKey,
                                           const std::wstring& property,
                                           const std::wstring& attribute, SimplePropVal answer) {
  // A later answer for the same three names replaces the earlier one.
  m_attributes[{objectKey, property, attribute}] = std::move(answer);
}

void RecordingProductData::AnswerFormatEntries(const std::string& objectKey,
                                               std::vector<FormatEntry> entries) {
  m_formatEntries[objectKey] = std::move(entries);
}

// The operation must be spelled as the override passes it to Record, for example "SetValue"; a
// name that no override passes has no effect.
void RecordingProductData::FailOn(const std::string& operation, const std::string& message) {
  m_failures[operation] = message;
}

void RecordingProductData::Record(const std::string& operation,
                                  const std::vector<std::string>& arguments) {
  std::string line = operation + "(";
  for (std::size_t i = 0; i < arguments.size(); ++i)
    line += (i ? ", " : "") + arguments[i];
  m_calls.push_back(line + ")");
  // The entry itself decides, not its text: even an empty message makes the call throw. The entry
  // stays, so later calls of the operation throw too.
  auto failure = m_failures.find(operation);
  if (failure != m_failures.end())
    throw std::runtime_error(failure->second);
}

void RecordingProductData::SetValue(const std::string& objectKey, const std::wstring& property,
                                    const PropValue& value) {
  Record("SetValue", {Quoted(objectKey), Quoted(property), Describe(value)});
}

void RecordingProductData::ResetValue(const std::string& objectKey,
                                      const std::wstring& property) {
  Record("ResetValue", {Quoted(objectKey), Quoted(property)});
}

void RecordingProductData::SetKeyedValue(const std::string& secondKey,
                                         const std::string& objectKey,
                                         const std::wstring& property,
                                         const SimplePropVal& value) {
  // With texts k, o and p and the number 5 the line is SetKeyedValue("k", "o", "p", 5).
  Record("SetKeyedValue",
         {Quoted(secondKey), Quoted(objectKey), Quoted(property), Describe(value)});
}

void RecordingProductData::ResetKeyedValue(const std::string& secondKey,
                                           const std::string& objectKey,
                                           const std::wstring& property) {
  Record("ResetKeyedValue", {Quoted(secondKey), Quoted(objectKey), Quoted(property)});
}

SimplePropVal RecordingProductData::GetAttribute(const std::string& objectKey,
                                                 const std::wstring& property,
                                                 const std::wstring& attribute) {
  Record("GetAttribute", {Quoted(objectKey), Quoted(property), Quoted(attribute)});
  auto found = m_attributes.find({objectKey, property, attribute});
  // The answer is copied and stays in the map, so repeated queries get the same value.
  return found == m_attributes.end() ? SimplePropVal() : found->second;
}

void RecordingProductData::SetAttribute(const std::string& objectKey,
                                        const std::wstring& property,
                                        const std::wstring& attribute,
                                        const SimplePropVal& value) {
  Record("SetAttribute",
         {Quoted(objectKey), Quoted(property), Quoted(attribute), Describe(value)});
}

void RecordingProductData::SetExpression(const std::string& objectKey,
                                         const std::wstring& property,
                                         const std::wstring& attribute,
                                         const SimplePropVal& value) {
  // An empty value, which clears an expression, is logged as <empty>, so a clearing call can be
  // told from one that sets an empty text.
  Record("SetExpression",
         {Quoted(objectKey), Quoted(property), Quoted(attribute), Describe(value)});
}

void RecordingProductData::SetKeyedExpression(const std::string& secondKey,
                                              const std::string& objectKey,
                                              const std::wstring& property,
                                              const std::wstring& attribute,
                                              const SimplePropVal& value) {
  Record("SetKeyedExpression", {Quoted(secondKey), Quoted(objectKey), Quoted(property),
                                Quoted(attribute), Describe(value)});
}

std::vector<FormatEntry> RecordingProductData::GetFormatEntries(const std::string& objectKey) {
  Record("GetFormatEntries", {Quoted(objectKey)});
  auto found = m_formatEntries.find(objectKey);
  // The caller gets its own copy, so changing the returned entries leaves the prepared ones as
  // they were.
  return found == m_formatEntries.end() ? std::vector<FormatEntry>() : found->second;
}

void RecordingProductData::ResetFormat(const std::string& objectKey, const std::string& text) {
  Record("ResetFormat", {Quoted(objectKey), Quoted(text)});
}

void RecordingProductData::NotifyGroupState0(void* first, void* second) {
  // The pointers are only tested for null and never read through, so they need not point to a live
  // object.
  Record("NotifyGroupState0", {Pointer(first), Pointer(second)});
}

void RecordingProductData::NotifyGroupStateOther(void* first, void* second) {
  Record("NotifyGroupStateOther", {Pointer(first), Pointer(second)});
}

}  // namespace recording
