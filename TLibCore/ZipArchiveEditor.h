// The archive layer over libzip.
#pragma once

#include "IfArchiveEditor.h"

#include <zip.h>

#include <boost/iostreams/concepts.hpp>

// The entry opened for reading, as a Boost.Iostreams source. Copies share the
// entry; once the editor closes it, reading fails instead of touching a
// closed handle.
class FileInZipAsBoostSource {
 public:
  using char_type = char;
  using category = boost::iostreams::source_tag;

  FileInZipAsBoostSource() = default;
  explicit FileInZipAsBoostSource(zip_file_t* file);

  std::streamsize read(char* s, std::streamsize n);
  void CloseEntry();

 private:
  struct Entry {
    zip_file_t* m_file = nullptr;
  };
  std::shared_ptr<Entry> m_entry;
};

class ZipArchiveEditor : public IfArchiveEditor {
 public:
  ZipArchiveEditor() = default;
  ZipArchiveEditor(const ZipArchiveEditor&) = delete;
  ZipArchiveEditor& operator=(const ZipArchiveEditor&) = delete;
  // Writes a still open archive; when that fails, the file stays as it was.
  ~ZipArchiveEditor() override;

  bool Open(const std::wstring& archivePath, OpenMode mode) override;
  // A new, empty archive that Close writes into the open file `descriptor`
  // (which stays the caller's) and nowhere else: libzip makes no file of
  // its own beside it and renames nothing.
  bool OpenNewInto(int descriptor);
  std::unique_ptr<std::wistream> OpenText(const std::wstring& entryName) override;
  std::unique_ptr<std::istream> OpenBinary(const std::wstring& entryName) override;
  std::size_t EntriesCount() override;
  void EntryName(std::size_t index, std::filesystem::path& name) override;
  bool Close(bool discard) override;
  bool IsOpen() const override;
  bool AddFile(const std::filesystem::path& sourceFile,
               const std::filesystem::path& internalName) override;
  bool AddData(const std::string& data, const std::filesystem::path& internalName) override;

  // The libzip flags of a mode; a mode outside the enumeration opens with none.
  static int OpenFlags(OpenMode mode);

 private:
  bool OpenEntry(const std::wstring& entryName);
  bool AddSource(zip_source_t* source, const std::filesystem::path& internalName);

  zip_t* m_archive = nullptr;
  FileInZipAsBoostSource m_zipFileSource;
};
