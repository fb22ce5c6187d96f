// Conversion between wide text and the DWG code pages, through iconv.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePageId.h>
#include <QV/Base/String.h>

#include <vector>

namespace QVDB {

// An empty text gives an empty string of code page 46. Throws runtime_error
// "Codepage was not found" for a page without a conversion, and "Error during
// conversion" for a character that page cannot hold.
AnsiString WstringToAnsiString(const String& text, code_page_id page);

// The same text, save that a character the page cannot hold becomes
// "\U+XXXX" (one beyond U+FFFF the two halves of its UTF-16 pair), the form
// in which files before AC1021 keep such characters; the text ends at its
// first zero character. Throws as WstringToAnsiString for a page without a
// conversion.
AnsiString WstringToAnsiStringEscaped(const String& text, code_page_id page);

// The same text, save that a character the page cannot hold becomes "?";
// `replaced`, when given, receives how many did. For texts whose form has
// no escapes, such as the locale's (page 46) where the locale lacks them.
AnsiString WstringToAnsiStringReplaced(const String& text, code_page_id page, unsigned* replaced = nullptr);

// Decodes by page, not by the text's own code page. Bytes that cannot be
// decoded become U+FFFD; when nothing at all could be decoded the result is
// "<String convert from AStr goes wrong>". Throws runtime_error "Codepage was
// not found" for a page without a conversion.
String AnsiStringToWstring(const AnsiString& text, code_page_id page);
// The same for `length` bytes that are not held in an AnsiString.
String BytesToWstring(const char* bytes, unsigned long length, code_page_id page);
// The same into `text`, whose buffer it reuses: for a reader that turns many
// texts into one string in turn.
void BytesToWstring(const char* bytes, unsigned long length, code_page_id page, String& text);

// The iconv name of page ("" for 46: the current locale's encoding).
const char* findCodepage(code_page_id page);

// Converts length bytes of input and appends the result to output. Throws
// runtime_error "Cannot open descriptor for iconv" or "Error during
// conversion"; nothing is substituted or skipped.
void convertUsingIconv(const char* from, const char* to, char* input, unsigned long length,
                       std::vector<char>& output);

// The id whose name ("ansi_1252", "utf-8", ...) equals the lower-cased name; 0
// when there is none.
code_page_id GetCPageIdByName(const String& name);

// Maps the values 49 to 53 to the Far East code pages; 0 for every other value.
code_page_id mapCodepage(short value);

}  // namespace QVDB
