#include "Tools/UniqueTempFolder.h"

#include <QV/Logger/FileName.h>

#include <boost/filesystem/operations.hpp>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace reviewer {

namespace {

// Only the owner reads what a review passes through here.
constexpr mode_t kFolderMode = 0700;

bool isPlainName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..")
    return false;
  return name.find_first_of(std::wstring(L"/\\") + L'\0') == std::wstring::npos;
}

}  // namespace

UniqueTempFolder::UniqueTempFolder(const std::wstring& folderName, bool autoRemove) : m_autoRemove(autoRemove) {
  const std::optional<std::filesystem::path> path = PlainFileIn(std::filesystem::temp_directory_path(), folderName);
  if (!path)
    throw std::runtime_error("not a plain folder name: " + PrintableName(folderName));
  m_path = *path;
  // mkdir fails on anything already there, a link or a folder planted by
  // another user included, so the folder is always our own and new.
  if (::mkdir(m_path.c_str(), kFolderMode) != 0) {
    const int error = errno;
    m_autoRemove = false;
    throw std::runtime_error("cannot make the temporary folder " + m_path.string() + ": " + std::strerror(error));
  }
}

UniqueTempFolder::~UniqueTempFolder() {
  if (!m_autoRemove)
    return;
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::optional<std::filesystem::path> UniqueTempFolder::FileInside(const std::wstring& name) const {
  return PlainFileIn(m_path, name);
}

std::optional<std::filesystem::path> PlainFileIn(const std::filesystem::path& folder, const std::wstring& name) {
  if (!isPlainName(name))
    return std::nullopt;
  // As the engine names files, whatever the locale; a wide name with a lone
  // surrogate or a code beyond Unicode has no file name.
  const std::filesystem::path file = QVFileName::toPath(name);
  if (file.empty())
    return std::nullopt;
  return folder / file;
}

std::string PrintableName(const std::wstring& name) {
  std::string out;
  for (const wchar_t c : name) {
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      char code[16];
      std::snprintf(code, sizeof code, "\\u{%X}", unsigned(c));
      out += code;
    }
  }
  return out;
}

std::wstring UniqueFolderName() { return boost::filesystem::unique_path(L"%%%%-%%%%-%%%%-%%%%").wstring(); }

}  // namespace reviewer
