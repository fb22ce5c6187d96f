// What the library model needs of an archive: open it, list and read its
// entries one at a time, add entries, write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

class IfArchiveEditor {
 public:
  enum OpenMode : std::int16_t {
    omOpenOnly = 0,
    omOpenAsReadOnly = 1,
    omCreateOnly = 2,
    omOpenOrCreate = 3,  // starts with no entries
  };

  virtual ~IfArchiveEditor() = default;

  virtual bool Open(const std::wstring& archivePath, OpenMode mode) = 0;
  // An entry as text decoded from UTF-16 little-endian (a leading byte-order
  // mark skipped), or null when there is no entry of that exact name. Opening
  // an entry ends the stream of the one opened before. A read error in the
  // entry (a damaged checksum) sets the stream's badbit.
  virtual std::unique_ptr<std::wistream> OpenText(const std::wstring& entryName) = 0;
  // The same for the entry's raw bytes.
  virtual std::unique_ptr<std::istream> OpenBinary(const std::wstring& entryName) = 0;
  virtual std::size_t EntriesCount() = 0;
  virtual void EntryName(std::size_t index, std::filesystem::path& name) = 0;
  // Writes the archive, or drops every change when `discard` is set.
  virtual bool Close(bool discard) = 0;
  virtual bool IsOpen() const = 0;
  // Adds or replaces the entry `internalName`, stored, with the content of
  // `sourceFile`, which is read only when the archive is written.
  virtual bool AddFile(const std::filesystem::path& sourceFile,
                       const std::filesystem::path& internalName) = 0;
  // The same with content held in memory (copied).
  virtual bool AddData(const std::string& data, const std::filesystem::path& internalName) = 0;
};

std::unique_ptr<IfArchiveEditor> CreateZipArchiveEditor();

enum class XmlEntryRead { Read, Absent, ReadFailed, NotWellFormed };

// Parses the text entry `entryName` into `doc` with the default options;
// false when there is no such entry. `outcome`, when given, tells apart a
// read error and a text that is not well-formed XML.
bool ReadPugiDoc(IfArchiveEditor& editor, const std::wstring& entryName,
                 pugi::xml_document& doc, XmlEntryRead* outcome = nullptr);
