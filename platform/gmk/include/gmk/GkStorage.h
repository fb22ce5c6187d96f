// Storage files of the kernel: a title and named entries, each entry one
// stream with the versions it was written with.
#pragma once

#include <gmk/Tape.h>

#include <memory>
#include <string>
#include <vector>

class StorageEntry {
 public:
  // The writer mode that empties the entry first.
  static constexpr int kTruncate = 4;

  StorageEntry(std::wstring name, const VersionContainer& versions) : m_name(std::move(name)), m_versions(versions) {}
  const std::wstring& Name() const { return m_name; }
  const VersionContainer& Versions() const { return m_versions; }
  std::vector<unsigned char>& Bytes() { return m_bytes; }
  const std::vector<unsigned char>& Bytes() const { return m_bytes; }

 private:
  std::wstring m_name;
  VersionContainer m_versions;
  std::vector<unsigned char> m_bytes;
};

// A storage file opened for reading (mode 1) or writing (mode 2). A storage
// opened for writing keeps the entries the file held and writes the file
// when it is closed, through a temporary name, so a failed write leaves the
// file that was there.
class Catalog_WR {
 public:
  static constexpr int kRead = 1;
  static constexpr int kWrite = 2;

  Catalog_WR() = default;
  ~Catalog_WR();
  Catalog_WR(const Catalog_WR&) = delete;
  Catalog_WR& operator=(const Catalog_WR&) = delete;

  // For reading, the file must be a storage of that title; for writing, the
  // storage takes the title. `safeMode` is not used.
  bool Open(const std::wstring& path, int mode, const std::wstring& title, const void* safeMode = nullptr);
  // False when a storage opened for writing could not be written.
  bool Close();
  bool IsOpen() const { return m_mode != 0; }
  const std::wstring& Title() const { return m_title; }

  // Null when there is none.
  StorageEntry* FindEntry(const std::wstring& name);
  // The entry of that name, made empty with these versions when there is
  // none; null unless the storage is open for writing.
  StorageEntry* CreateEntry(const std::wstring& name,
                            const VersionContainer& versions = VersionContainer::defaultVersionContainer());
  const std::vector<std::unique_ptr<StorageEntry>>& Entries() const { return m_entries; }

  // The title of the storage file, false when the path holds none.
  static bool ReadTitle(const std::wstring& path, std::wstring& title);

 private:
  std::wstring m_path;
  std::wstring m_title;
  int m_mode = 0;
  std::vector<std::unique_ptr<StorageEntry>> m_entries;
};
