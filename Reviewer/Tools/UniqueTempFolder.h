// A temporary folder that one save or one read of review data passes its
// files through: made fresh under the system's temporary directory, readable
// by its owner alone, removed with its content when it goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace reviewer {

class UniqueTempFolder {
 public:
  // Makes temp/`folderName`. The name must be one plain path component; the
  // folder must not exist yet (nor anything else of that name, links
  // included): it is created exclusively with mode 0700. Throws
  // std::runtime_error when it cannot be made so.
  UniqueTempFolder(const std::wstring& folderName, bool autoRemove);
  ~UniqueTempFolder();
  UniqueTempFolder(const UniqueTempFolder&) = delete;
  UniqueTempFolder& operator=(const UniqueTempFolder&) = delete;

  const std::filesystem::path& GetPath() const { return m_path; }
  // The file of that name inside the folder; none for a name that could
  // reach outside it or is no name at all: empty, ".", "..", a separator or NUL,
  // or a wide name that has no file-system form (a lone surrogate, a code
  // beyond U+10FFFF).
  std::optional<std::filesystem::path> FileInside(const std::wstring& name) const;

 private:
  std::filesystem::path m_path;
  bool m_autoRemove;
};

// The file of that name inside `folder`, by the rules of FileInside.
std::optional<std::filesystem::path> PlainFileIn(const std::filesystem::path& folder, const std::wstring& name);
// A name for a log line: printable ASCII as it is, every other code as \u{X}.
std::string PrintableName(const std::wstring& name);

// A fresh folder name of the pattern "%%%%-%%%%-%%%%-%%%%", each % a random hexadecimal digit.
std::wstring UniqueFolderName();

}  // namespace reviewer
