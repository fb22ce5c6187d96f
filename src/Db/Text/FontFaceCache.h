// FontFaceCache: what opening the font files taught the catalogue, kept in a
// file between processes, so that a catalogue over unchanged folders opens
// no font file. A file's faces are taken again only while the file keeps
// its device, inode, size and modification and change times; a file whose
// stamp differs, or that the cache does not know, is opened as before.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace textmetrics {

// One face as the catalogue registers it, without its path and stream.
struct FaceFacts {
  long faceIndex = 0;
  bool opened = false;
  std::wstring familyName;
  int charmapIndex = -1;
  long numGlyphs = 0;
  long faceFlags = 0;
  bool bold = false;
  bool italic = false;
  int weightClass = 400;
  int widthClass = 5;
};

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;   // nanoseconds
  bool operator==(const FileStamp& other) const;
};

// The stamp of the file a path leads to; false when it cannot be had.
bool stampOf(const std::filesystem::path& file, FileStamp& stamp);

class FontFaceCache {
 public:
  // No file: nothing is kept between catalogues.
  FontFaceCache() = default;
  explicit FontFaceCache(std::filesystem::path file) : m_file(std::move(file)) {}

  // "$XDG_CACHE_HOME/qvdb/font-faces", else "$HOME/.cache/qvdb/font-faces";
  // empty without either.
  static std::filesystem::path DefaultFile();

  const std::filesystem::path& file() const { return m_file; }

  // Takes what the file holds; a missing, damaged or foreign file gives an
  // empty cache.
  void Load();
  // The faces of a file of that stamp; null when unknown or changed.
  const std::vector<FaceFacts>* Find(const std::filesystem::path& identity, const FileStamp& stamp) const;
  void Learn(const std::filesystem::path& identity, const FileStamp& stamp, std::vector<FaceFacts> faces);
  // Writes the file again when something was learnt, without the entries of
  // files that changed or went; a file that cannot be written is left.
  void Save();

 private:
  struct Entry {
    FileStamp stamp;
    std::vector<FaceFacts> faces;
  };

  std::filesystem::path m_file;
  std::map<std::string, Entry> m_entries;
  bool m_learnt = false;
};

}  // namespace textmetrics
