/*
 * Reads and writes a text file of font face facts, keyed by path and guarded by a stamp of each
 * font file. Load parses the whole file through a Reader into the map, Find answers from that map
 * when the stamps agree, Learn adds entries and marks the map as changed, and Save writes it back.
 * Load empties the map first, so it belongs before the first Learn. The writing code and the
 * parsing code share one field order and must be changed together.
 */
#include "Text/FontFaceCache.h"

#include <QV/Logger/FileName.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace textmetrics {
namespace {

// Load refuses a file that doesn't start with exactly these bytes. Change the number whenever the
// layout of the fields changes, or older files would be parsed by the new rules.
constexpr char kHeader[] = "qvdb-font-faces 1\n";
// Far more than any machine's font folders hold: a larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// These three limits bound what a damaged count can make Load allocate. Learn applies the same
// ones, so that Save doesn't write an entry Load would refuse.
constexpr long long kMaxFacesPerEntry = 1 << 16;
constexpr long long kMaxNameLength = 1 << 12;
constexpr long long kMaxPathLength = 1 << 16;

// A cursor over the file's bytes; every read fails past the end.
class Reader {
 public:
  // Only a reference is kept, so the string must outlive the Reader.
  explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

  // Moves the cursor only on a match; near the end compare sees a shorter piece, which can't be
  // equal.
  bool word(const char* expected) {
    const size_t n = std::strlen(expected);
    if (m_bytes.compare(m_at, n, expected) != 0)
      return false;
    m_at += n;
    return true;
  }

  // A decimal number after one space.
  bool number(long long& value, long long least, long long most) {
    if (!word(" "))
      return false;
    bool negative = false;
    if (m_at < m_bytes.size() && m_bytes[m_at] == '-') {
      negative = true;
      ++m_at;
    }
    unsigned long long magnitude = 0;
    size_t digits = 0;
    while (m_at < m_bytes.size() && m_bytes[m_at] >= '0' && m_bytes[m_at] <= '9' && digits < 20) {
      magnitude = magnitude * 10 + static_cast<unsigned>(m_bytes[m_at] - '0');
      ++m_at;
      ++digits;
    }
    // Nineteen digits give at most 9999999999999999999, which still fits 64 unsigned bits, so the
    // comparison sees the true magnitude. A run of twenty may have wrapped and is refused by its
    // count.
    if (digits == 0 || digits == 20 || magnitude > static_cast<unsigned long long>(INT64_MAX))
      return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return value >= least && value <= most;
  }

  // Covers the full unsigned 64-bit range, which device and inode numbers may need and number()
  // can't hold.
  bool unsignedNumber(std::uint64_t& value) {
    if (!word(" "))
      return false;
    unsigned long long v = 0;
    size_t digits = 0;
    while (m_at < m_bytes.size() && m_bytes[m_at] >= '0' && m_bytes[m_at] <= '9' && digits < 20) {
      const unsigned long long next = v * 10 + static_cast<unsigned>(m_bytes[m_at] - '0');
      // After a wrap, dividing by ten no longer gives v back, so an overflowing number fails here.
      if (next / 10 != v)
        return false;
      v = next;
      ++m_at;
      ++digits;
    }
    value = v;
    return digits != 0;
  }

  bool bytes(size_t count, std::string& out) {
    // Compared with what remains, not as m_at + count, which could overflow; m_at never exceeds
    // the size, so the subtraction can't wrap.
    if (count > m_bytes.size() - m_at)
      return false;
    out.assign(m_bytes, m_at, count);
    m_at += count;
    return true;
  }

  bool done() const { return m_at == m_bytes.size(); }

 private:
  const std::string& m_bytes;
  size_t m_at = 0;
};

// The bounds passed must lie within T, as the cast doesn't check them.
template <class T>
bool numberAs(Reader& in, T& value, long long least, long long most) {
  long long v = 0;
  if (!in.number(v, least, most))
    return false;
  value = static_cast<T>(v);
  return true;
}

// The name comes as its length followed by one decimal code per character, so "Ab" reads as " 2 65
// 98". Spaces in a family name therefore can't be confused with separators.
bool readFace(Reader& in, FaceFacts& face) {
  long long opened = 0;
  long long bold = 0;
  long long italic = 0;
  long long nameLength = 0;
  if (!in.word("face") || !numberAs(in, face.faceIndex, 0, INT32_MAX) || !in.number(opened, 0, 1) ||
      !numberAs(in, face.charmapIndex, -1, INT32_MAX) || !numberAs(in, face.numGlyphs, LONG_MIN, LONG_MAX) ||
      !numberAs(in, face.faceFlags, LONG_MIN, LONG_MAX) || !in.number(bold, 0, 1) || !in.number(italic, 0, 1) ||
      !numberAs(in, face.weightClass, INT32_MIN, INT32_MAX) || !numberAs(in, face.widthClass, INT32_MIN, INT32_MAX) ||
      !in.number(nameLength, 0, kMaxNameLength))
    return false;
  face.opened = opened != 0;
  face.bold = bold != 0;
  face.italic = italic != 0;
  face.familyName.clear();
  for (long long i = 0; i < nameLength; ++i) {
    long long ch = 0;
    if (!in.number(ch, 1, 0x10FFFF))
      return false;
    face.familyName.push_back(static_cast<wchar_t>(ch));
  }
  return in.word("\n");
}

void writeFace(std::ostream& out, const FaceFacts& face) {
  out << "face " << face.faceIndex << ' ' << (face.opened ? 1 : 0) << ' ' << face.charmapIndex << ' '
      << face.numGlyphs << ' ' << face.faceFlags << ' ' << (face.bold ? 1 : 0) << ' ' << (face.italic ? 1 : 0) << ' '
      << face.weightClass << ' ' << face.widthClass << ' ' << face.familyName.size();
  for (wchar_t ch : face.familyName)
    out << ' ' << static_cast<unsigned long>(ch);
  out << '\n';
}

// Joins both parts into one comparable number: 2 s and 5 ns give 2000000005.
std::int64_t nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL + static_cast<std::int64_t>(t.tv_nsec);
}

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
  return device == other.device && inode == other.inode && size == other.size && modified == other.modified &&
         changed == other.changed;
}

bool stampOf(const fs::path& file, FileStamp& stamp) {
  struct stat st {};
  // stat follows symbolic links, so the stamp belongs to the target; folders, pipes and devices
  // are refused.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::int64_t>(st.st_size);
  stamp.modified = nanoseconds(st.st_mtim);
  stamp.changed = nanoseconds(st.st_ctim);
  return true;
}

fs::path FontFaceCache::DefaultFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // A relative folder is not a cache folder to rely on.
  if (cache != nullptr && cache[0] == '/')
    return fs::path(cache) / "qvdb" / "font-faces";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return fs::path(home) / ".cache" / "qvdb" / "font-faces";
  // With an empty path Load, Learn and Save return early, so the cache stays empty.
  return fs::path();
}

void FontFaceCache::Load() {
  m_entries.clear();
  m_learnt = false;
  if (m_file.empty())
    return;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(m_file, ec);
  // Checked before reading, since the whole file is taken into memory.
  if (ec || size > kMaxFileBytes)
    return;
  std::ifstream file(m_file, std::ios::binary);
  if (!file)
    return;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Reader in(bytes);
  if (!in.word(kHeader))
    return;
  // Filled apart from m_entries, so a fault in the last entry discards everything instead of
  // leaving half a cache.
  std::map<std::string, Entry> entries;
  while (!in.done()) {
    Entry entry;
    long long pathLength = 0;
    long long faces = 0;
    std::string path;
    // The path is read by its byte count, as in "file 1 2 300 5 6 1 4", then "/a/b" on the next
    // line; it may thus contain blanks or line breaks.
    if (!in.word("file") || !in.unsignedNumber(entry.stamp.device) || !in.unsignedNumber(entry.stamp.inode) ||
        !numberAs(in, entry.stamp.size, 0, INT64_MAX) || !numberAs(in, entry.stamp.modified, INT64_MIN, INT64_MAX) ||
        !numberAs(in, entry.stamp.changed, INT64_MIN, INT64_MAX) || !in.number(faces, 1, kMaxFacesPerEntry) ||
        !in.number(pathLength, 1, kMaxPathLength) || !in.word("\n") ||
        !in.bytes(static_cast<size_t>(pathLength), path) || !in.word("\n"))
      return;
    entry.faces.resize(static_cast<size_t>(faces));
    for (FaceFacts& face : entry.faces)
      if (!readFace(in, face))
        return;
    entries[path] = std::move(entry);
  }
  m_entries = std::move(entries);
}

// The pointer leads into the map: a later Load, or a Learn for the same path, invalidates it.
const std::vector<FaceFacts>* FontFaceCache::Find(const fs::path& identity, const FileStamp& stamp) const {
  const auto found = m_entries.find(identity.native());
  if (found == m_entries.end() || !(found->second.stamp == stamp))
    return nullptr;
  return &found->second.faces;
}

void FontFaceCache::Learn(const fs::path& identity, const FileStamp& stamp, std::vector<FaceFacts> faces) {
  // One entry outside the limits would make Load reject the whole file, so it is dropped here.
  if (m_file.empty() || faces.empty() || faces.size() > static_cast<size_t>(kMaxFacesPerEntry) ||
      identity.native().empty() || identity.native().size() > static_cast<size_t>(kMaxPathLength))
    return;
  for (const FaceFacts& face : faces)
    if (face.familyName.size() > static_cast<size_t>(kMaxNameLength))
      return;
  m_entries[identity.native()] = Entry{stamp, std::move(faces)};
  m_learnt = true;
}

void FontFaceCache::Save() {
  if (!m_learnt || m_file.empty())
    return;
  // Cleared before writing, so another Save does nothing until Learn is called again.
  m_learnt = false;
  std::ostringstream out;
  out << kHeader;
  for (const auto& [path, entry] : m_entries) {
    FileStamp now;
    // Entries of files that changed or went since they were learnt would
    // never be used again.
    if (!stampOf(fs::path(path), now) || !(now == entry.stamp))
      continue;
    out << "file " << entry.stamp.device << ' ' << entry.stamp.inode << ' ' << entry.stamp.size << ' '
        << entry.stamp.modified << ' ' << entry.stamp.changed << ' ' << entry.faces.size() << ' ' << path.size()
        << '\n'
        << path << '\n';
    for (const FaceFacts& face : entry.faces)
      writeFace(out, face);
  }
  std::error_code ec;
  fs::create_directories(m_file.parent_path(), ec);
  // As every save writes a file: beside it and renamed over it, so that a
  // reader sees the old or the new file, never half of one, however many
  // processes save at once; never through a name another put there.
  QVFileName::saveBytes(m_file, out.str());
}

}  // namespace textmetrics
