// Text as the XML dump writes it. Conversions run when a value is added, so
// that writing the tree (in destructors) cannot fail.
#pragma once

#include <cstddef>
#include <string>

namespace QVXmlText {

// UTF-8 of at most `count` characters of `text`, ending at the first zero
// character. A character that XML 1.0 cannot carry (a control character other
// than tab, line feed and carriage return, a surrogate, U+FFFE, U+FFFF or
// anything above U+10FFFF) becomes U+FFFD; the result is false then.
bool toXmlUtf8(const wchar_t* text, std::size_t count, std::string& out);
bool toXmlUtf8(const std::wstring& text, std::string& out);

// The exact form of a text that toXmlUtf8 could not carry whole, as
// QVDB2XmlUtil::ExactText reads it: UTF-8 with a backslash doubled and every
// character XML cannot carry escaped.
std::string exactForm(const wchar_t* text, std::size_t count);

// An XML comment may not contain "--" nor end with "-": a blank goes between.
void makeCommentSafe(std::string& text);

}  // namespace QVXmlText
