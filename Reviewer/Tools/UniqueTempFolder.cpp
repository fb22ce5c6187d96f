#include "Tools/UniqueTempFolder.h"

#include <boost/filesystem/operations.hpp>

#include <sys/stat.h>

#include <cerrno>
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

UniqueTempFolder::UniqueTempFolder(const std::filesystem::path& folderName, bool autoRemove)
    : m_autoRemove(autoRemove) {
  if (!isPlainName(folderName.wstring()))
    throw std::runtime_error("not a plain folder name: " + folderName.string());
  m_path = std::filesystem::temp_directory_path() / folderName;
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
  if (!isPlainName(name))
    return std::nullopt;
  return m_path / name;
}

std::wstring UniqueFolderName() { return boost::filesystem::unique_path(L"%%%%-%%%%-%%%%-%%%%").wstring(); }

}  // namespace reviewer
