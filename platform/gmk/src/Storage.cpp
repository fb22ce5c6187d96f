#include <gmk/GkStorage.h>
#include <gmk/GkText.h>
#include <gmk/Math.h>

#include <QV/Logger/FileName.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMagic[4] = {'G', 'K', 'S', 'T'};
constexpr uint32_t kFormat = 1;
// Storage files are small; anything larger is not one of ours.
constexpr long kMaxFileBytes = 1L << 30;

// The storage's own frame is written in one fixed form, whatever its entries hold.
const VersionContainer& frameVersions() {
  static const VersionContainer versions(VersionContainer::kDefaultAppVersion, Math::kMathVersion64);
  return versions;
}

// What is at the path when it is no regular file: a FIFO would wait for a
// writer, a device give what it gives.
enum class Found { kNothing, kFile, kOther };

Found whatIsAt(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return Found::kNothing;
  return S_ISREG(info.st_mode) ? Found::kFile : Found::kOther;
}

// Only a regular file is read, as the engine reads a drawing: it is opened
// without waiting and looked at once open, so that nothing put there
// meanwhile holds the read up.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0)
    return false;
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return false;
  }
  std::FILE* file = ::fdopen(descriptor, "rb");
  if (!file) {
    ::close(descriptor);
    return false;
  }
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(std::size_t(size));
    ok = size == 0 || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  return ok;
}

// As a drawing is saved: a failed write leaves the file that was there, a
// link is followed, and what is no regular file is never replaced.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  return QVFileName::saveBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
      .written();
}

// The title and entries of a storage file's bytes; false for bytes that are not one.
bool parse(const std::vector<unsigned char>& bytes, std::wstring& title,
           std::vector<std::unique_ptr<StorageEntry>>* entries) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return false;
  reader in(bytes.data() + 4, bytes.size() - 4, frameVersions());
  if (in.readUInt32() != kFormat)
    return false;
  title = in.readString();
  if (!entries)
    return in.good();
  // Each entry takes at least its name's count, its versions and its data's count.
  const uint64_t count = in.readCount(20);
  for (uint64_t i = 0; i < count && in.good(); ++i) {
    std::wstring name = in.readString();
    VersionContainer versions(0, in.readUInt32());
    const uint64_t versionCount = in.readCount(8);
    for (uint64_t v = 0; v < versionCount && in.good(); ++v) {
      const uint32_t index = in.readUInt32();
      versions.SetAppVersion(in.readUInt32(), index);
    }
    auto entry = std::make_unique<StorageEntry>(std::move(name), versions);
    const uint64_t size = in.readCount(1);
    entry->Bytes().resize(std::size_t(size));
    if (size)
      in.readBlock(entry->Bytes().data(), std::size_t(size));
    entries->push_back(std::move(entry));
  }
  return in.good() && in.eof();
}

}  // namespace

Catalog_WR::~Catalog_WR() { Close(); }

bool Catalog_WR::Open(const std::wstring& path, int mode, const std::wstring& title, const void*) {
  Close();
  if (mode != kRead && mode != kWrite)
    return false;
  std::vector<unsigned char> bytes;
  std::wstring found;
  std::vector<std::unique_ptr<StorageEntry>> entries;
  // Neither read nor written over: what no save replaces.
  if (whatIsAt(gmk::PathBytes(path)) == Found::kOther)
    return false;
  const bool exists = readFile(gmk::PathBytes(path), bytes);
  const bool parsed = exists && parse(bytes, found, &entries);
  if (mode == kRead && (!parsed || found != title))
    return false;
  // Writing over a file that is no storage starts an empty one.
  if (!parsed)
    entries.clear();
  m_path = path;
  m_title = title;
  m_mode = mode;
  m_entries = std::move(entries);
  return true;
}

bool Catalog_WR::Close() {
  if (!m_mode)
    return true;
  bool ok = true;
  if (m_mode == kWrite) {
    std::vector<unsigned char> bytes(kMagic, kMagic + sizeof kMagic);
    writer out(bytes, frameVersions());
    out.writeUInt32(kFormat);
    out.writeString(m_title);
    out.writeCount(m_entries.size());
    for (const auto& entry : m_entries) {
      out.writeString(entry->Name());
      out.writeUInt32(entry->Versions().MathVersion());
      out.writeCount(entry->Versions().AppVersions().size());
      for (const auto& [index, version] : entry->Versions().AppVersions()) {
        out.writeUInt32(index);
        out.writeUInt32(version);
      }
      out.writeCount(entry->Bytes().size());
      out.writeBlock(entry->Bytes().data(), entry->Bytes().size());
    }
    ok = out.good() && writeFile(gmk::PathBytes(m_path), bytes);
  }
  m_mode = 0;
  m_entries.clear();
  return ok;
}

StorageEntry* Catalog_WR::FindEntry(const std::wstring& name) {
  for (const auto& entry : m_entries)
    if (entry->Name() == name)
      return entry.get();
  return nullptr;
}

StorageEntry* Catalog_WR::CreateEntry(const std::wstring& name, const VersionContainer& versions) {
  if (m_mode != kWrite)
    return nullptr;
  if (StorageEntry* entry = FindEntry(name))
    return entry;
  m_entries.push_back(std::make_unique<StorageEntry>(name, versions));
  return m_entries.back().get();
}

bool Catalog_WR::ReadTitle(const std::wstring& path, std::wstring& title) {
  std::vector<unsigned char> bytes;
  std::wstring found;
  if (!readFile(gmk::PathBytes(path), bytes) || !parse(bytes, found, nullptr))
    return false;
  title = found;
  return true;
}
