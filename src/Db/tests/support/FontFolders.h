// Font folders for the text-metrics tests: temporary folders holding copies
// of installed fonts under names of the test's choosing, collections made
// from them, and a temporary home folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

// An installed DejaVu font (fonts-dejavu-core, fonts-dejavu-extra).
std::filesystem::path dejavuFont(const std::string& file);

// A new empty folder, removed with everything in it at the end.
class FontFolder {
 public:
  explicit FontFolder(const std::string& purpose);
  ~FontFolder();
  FontFolder(const FontFolder&) = delete;
  FontFolder& operator=(const FontFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::wstring wide() const;
  // The copy's path; name may hold sub-folders.
  std::filesystem::path copy(const std::filesystem::path& source, const std::string& name) const;
  std::filesystem::path write(const std::string& name, const std::vector<unsigned char>& bytes) const;

 private:
  std::filesystem::path m_path;
};

std::vector<unsigned char> fileBytes(const std::filesystem::path& file);
// One collection file (ttcf) holding the faces of the given TrueType files.
std::vector<unsigned char> makeCollection(const std::vector<std::filesystem::path>& fonts);

// HOME points at the folder until the object goes.
class ScopedHome {
 public:
  explicit ScopedHome(const std::filesystem::path& home);
  ~ScopedHome();
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;

 private:
  std::string m_previous;
  bool m_hadHome;
};

}  // namespace qvtest
