// Text forms shared by the event log, the document dump and the file services.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tvhost::text {

// UTF-8 of a wide text; null when it holds a code point UTF-8 cannot carry.
std::optional<std::string> toUtf8(std::wstring_view text);
// The wide text of UTF-8; null for bytes that are not UTF-8.
std::optional<std::wstring> fromUtf8(std::string_view bytes);
// A path as the file system sees it (QVFileName), lossy only for what no
// file name holds.
std::string pathBytes(std::wstring_view path);
// The wide name of a path's bytes (QVFileName): every path has one, and
// pathBytes gives the bytes back.
std::wstring pathText(std::string_view bytes);

// "..." with \\ \" \n \r \t, \xHH for other control characters and
// \UHHHHHHHH for code points UTF-8 cannot carry; everything else as UTF-8.
std::string quote(std::wstring_view text);
// The text of a quoted form starting at `pos`; `pos` moves past the closing
// quote. Null for a malformed or unterminated form.
std::optional<std::wstring> unquote(std::string_view line, std::size_t& pos);

std::string real(double value);

}  // namespace tvhost::text
