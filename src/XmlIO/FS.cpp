/*
 * Creates, removes and looks up directories by wide path, and turns a text into a file name and
 * back. The path calls treat null as an empty path and go through QVFsPath::toPath, so a path that
 * cannot be converted throws. StringToFSName escapes with CharCodeToHex and FSNameToString decodes
 * with HexToCharCode; both build a local string and swap it in last, so input and output may be
 * the same object.
 */
#include <QV/XmlIO/FS.h>

#include "FsPath.h"

#include <QV/Logger/Log.h>
#include <QV/XmlIO/XmlIOMessages.h>

#include <cwchar>
#include <cwctype>
#include <filesystem>

namespace QVFS {
namespace {

constexpr std::wstring::size_type kMaxFsName = 4096;

bool mustEscape(wchar_t c) {
  switch (c) {
    case L'*':
    case L'"':
    case L'/':
    case L'\\':
    case L'<':
    case L'>':
    case L':':
    case L'|':
    case L'?':
      return true;
    default:
      return false;
  }
}

bool isHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f'); }

}  // namespace

// Missing parents are created too; the result is false when the directory was already there.
bool QVCreateDirectory(const wchar_t* path) {
  return std::filesystem::create_directories(QVFsPath::toPath(path ? path : L""));
}

bool QVRemoveDirectory(const wchar_t* path) { return std::filesystem::remove_all(QVFsPath::toPath(path ? path : L"")) > 0; }

bool IsDirectoryExists(const wchar_t* path) {
  return std::filesystem::exists(std::filesystem::symlink_status(QVFsPath::toPath(path ? path : L"")));
}

bool StringToFSName(const std::wstring& text, std::wstring& out) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (wchar_t c : text) {
    if (mustEscape(c)) {
      // One character becomes five: ':' gives "#003A". A literal '#' is doubled below, so the
      // decoder can tell the two apart.
      escaped += L'#';
      escaped += CharCodeToHex(static_cast<short>(c));
    } else if (c == L'#') {
      escaped += L"##";
    } else {
      escaped += c;
    }
  }
  // The limit counts characters after escaping, and on failure `out` keeps its old content.
  if (escaped.size() > kMaxFsName) {
    Log::Get("xml")->error(QVXmlIOMessages::kFileNameTooLong);
    return false;
  }
  out.swap(escaped);
  return true;
}

bool FSNameToString(const std::wstring& name, std::wstring& out) {
  std::wstring text;
  text.reserve(name.size());
  for (std::wstring::size_type i = 0; i < name.size(); ++i) {
    const wchar_t c = name[i];
    if (c == L'#' && i + 1 < name.size() && name[i + 1] == L'#') {
      text += L'#';
      ++i;
    } else if (c == L'#' && i + 4 < name.size() && isHexDigit(name[i + 1]) && isHexDigit(name[i + 2]) &&
               isHexDigit(name[i + 3]) && isHexDigit(name[i + 4])) {
      // Four checked digits cannot fail to parse, so -1 is no error here: "#FFFF" comes back as -1
      // and the cast restores 0xFFFF.
      text += static_cast<wchar_t>(static_cast<unsigned short>(HexToCharCode(name.substr(i + 1, 4))));
      i += 4;
    } else {
      text += c;
    }
  }
  out.swap(text);
  return true;
}

std::wstring CharCodeToHex(short code) {
  wchar_t buffer[8];
  // Going through unsigned short keeps -1 at "FFFF"; sign-extended it would need eight digits and
  // a terminator, more than the buffer holds.
  std::swprintf(buffer, 8, L"%04X", static_cast<unsigned>(static_cast<unsigned short>(code)));
  return buffer;
}

short HexToCharCode(const std::wstring& text) {
  const wchar_t* start = text.c_str();
  wchar_t* end = nullptr;
  const unsigned long value = std::wcstoul(start, &end, 16);
  if (end == start || value > 0xFFFF || (!text.empty() && text[0] == L'-'))
    return -1;
  return static_cast<short>(static_cast<unsigned short>(value));
}

std::wstring AddressToHex(std::uint64_t value) {
  wchar_t buffer[24];
  std::swprintf(buffer, 24, L"%08lX", static_cast<unsigned long>(value));
  return buffer;
}

}  // namespace QVFS
