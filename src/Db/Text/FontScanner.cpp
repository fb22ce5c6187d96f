/*
 * Collects font files from the paths that the accessors append. Scan reduces those paths to a
 * sorted set of identities, then hands each folder or file to one Walk, which appends to the
 * caller's vector. The Walk lives for the whole scan, so its set of seen identities also catches a
 * file reached through two overlapping folders. File system errors skip the entry concerned and do
 * not end the scan.
 */
#include "Text/FontScanner.h"

#include "Text/FontNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace textmetrics {
namespace {

constexpr int kNoFontFile = 2;
// Deeper trees are not font folders; the bound also ends loops of bind mounts.
constexpr int kMaxDepth = 64;
constexpr std::array<const char*, 6> kExtensions = {".ttf", ".otf", ".ttc", ".otc", ".pfa", ".pfb"};

bool isFontFile(const fs::path& path) {
  std::string extension = path.extension().native();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The whole lowercased extension must match, dot included: "A.TTF" passes and "a.ttf.gz" does
  // not.
  return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

class Walk {
 public:
  explicit Walk(std::vector<fs::path>& files) : m_files(files) {}

  void candidate(const fs::path& path) {
    std::error_code ec;
    // Only regular files: opening a pipe or a device would block or never end.
    if (!fs::is_regular_file(path, ec) || !isFontFile(path))
      return;
    // The path as reached is kept, not its identity; of several links to one file, the first in
    // walk order wins.
    if (m_seen.insert(pathIdentity(path)).second)
      m_files.push_back(path);
  }

  void folder(const fs::path& dir, int depth) {
    if (depth > kMaxDepth)
      return;
    std::vector<fs::path> entries;
    std::error_code ec;
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    // An error ends the listing, but the entries read before it are still used.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
      entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
      std::error_code statusError;
      // The status of the link itself: a linked folder is thus not entered, while a link to a file
      // still reaches candidate.
      const fs::file_status own = fs::symlink_status(entry, statusError);
      if (statusError)
        continue;
      if (fs::is_directory(own))
        folder(entry, depth + 1);
      else if (!fs::is_symlink(own) || !fs::is_directory(entry, statusError))
        candidate(entry);
    }
  }

 private:
  std::vector<fs::path>& m_files;
  std::set<fs::path> m_seen;
};

}  // namespace

int FontScanner::Scan(std::vector<fs::path>& files) const {
  std::vector<fs::path> listed;
  for (const FontAccessor& accessor : m_accessors)
    accessor(listed);
  std::set<fs::path> paths;
  for (const fs::path& path : listed)
    if (!path.empty())
      paths.insert(pathIdentity(path));

  files.clear();
  Walk walk(files);
  for (const fs::path& path : paths) {
    std::error_code ec;
    if (!fs::exists(path, ec))
      continue;
    if (fs::is_directory(path, ec))
      walk.folder(path, 0);
    else
      walk.candidate(path);
  }
  return files.empty() ? kNoFontFile : 0;
}

}  // namespace textmetrics
