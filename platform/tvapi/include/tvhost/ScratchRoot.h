// A folder of a test's own in which the host stand-in keeps its files
// (TVHOST_ROOT names its "root" below it), removed with all it holds, even
// what a test made read-only.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tvhost {

class ScratchRoot {
 public:
  // `prefix` starts the folder's name in the temporary directory.
  explicit ScratchRoot(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("no temporary folder for " + prefix);
    m_folder = pattern;
    ::setenv("TVHOST_ROOT", (m_folder / "root").c_str(), 1);
  }
  ~ScratchRoot() {
    ::unsetenv("TVHOST_ROOT");
    std::error_code ignored;
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_folder, ignored);
  }
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;

  const std::filesystem::path& folder() const { return m_folder; }

 private:
  std::filesystem::path m_folder;
};

}  // namespace tvhost
