// File-system functions of the XML dump. Paths are wide texts, stored as
// UTF-8 on disk; operating-system errors pass on as filesystem_error, and a
// character that UTF-8 cannot encode throws runtime_error "locale not
// supported".
#pragma once

#include <cstdint>
#include <string>

namespace QVFS {

// Creates the folder and its missing parents; false when it existed already.
bool QVCreateDirectory(const wchar_t* path);
// Removes the path with everything below it; true when anything was removed.
bool QVRemoveDirectory(const wchar_t* path);
// True when anything, of any file type, exists at the path.
bool IsDirectoryExists(const wchar_t* path);

// Escapes the characters * " / \ < > : | ? as "#" and four hexadecimal digits
// and "#" as "##". A result of more than 4096 characters is refused (logged on
// "xml", `out` unchanged, false).
bool StringToFSName(const std::wstring& text, std::wstring& out);
// Reverses StringToFSName; a "#" that starts no escape stays as it is.
bool FSNameToString(const std::wstring& name, std::wstring& out);

// "%04X" of the code.
std::wstring CharCodeToHex(short code);
// The hexadecimal number at the start of the text, or -1 (0xFFFF) when there
// is none or it does not fit 16 bits.
short HexToCharCode(const std::wstring& text);
// "%08lX" of the value.
std::wstring AddressToHex(std::uint64_t value);

}  // namespace QVFS
