// FontScanner: the font files below the folders its accessors name.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace textmetrics {

// Appends folder or file paths.
using FontAccessor = std::function<void(std::vector<std::filesystem::path>&)>;

class FontScanner {
 public:
  void AddAccessor(FontAccessor accessor) { m_accessors.push_back(std::move(accessor)); }

  // Every font file (TrueType, OpenType, their collections, Type 1) below
  // the named paths, each once. Folders are taken in ascending path order
  // and walked sorted, so the order never depends on the file system;
  // links to folders are not followed and unreadable folders are skipped.
  // 2 when no file was found, else 0.
  int Scan(std::vector<std::filesystem::path>& files) const;

 private:
  std::vector<FontAccessor> m_accessors;
};

}  // namespace textmetrics
