// One library held in memory: its element files unpacked in a folder of its
// own, one XML document per locale, its id and version, and the handle it
// keeps on its archive.
#pragma once

#include "QV/TLibCore/FileTypes.h"
#include "UniversallyUniqueId.h"

#include <QFile>

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

class IfArchiveEditor;

struct LibFile {
  FileTypes::Type m_type = FileTypes::unknown;
  std::size_t m_descr = 0;
  // Empty while the library holds no content for the file.
  std::filesystem::path m_path;
};

using FileList = std::map<std::wstring, LibFile>;

struct Locale {
  pugi::xml_document m_document;
  pugi::xml_node m_root;
};

class Library {
 public:
  enum Error : std::int16_t {
    LibArchive_No_Error = 0,
    LibArchive_NotExists = 1,
    LibArchive_OpeningFailure = 2,
    LibArchive_EntryReadingFailure = 3,
    LibArchive_ExtractFilesFailure = 4,
    SysInfo_IsNotValid = 5,
    SysInfo_IsNotFound = 6,
    SysInfo_ReadingFailure = 7,
    FileInfo_IsNotFoundInLibArchive = 8,
    FileInfo_FailureOfReadingFromLibArchive = 9,
    LibFolder_CreationFailure = 10,
    OutOfMemory = 11,
  };

  Library();
  // Takes everything but the handle on the archive; the other library is
  // left without its folder, so that its end removes nothing.
  Library(Library&& other) noexcept;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  Library& operator=(Library&&) = delete;
  // Releases the archive and removes the library's own folder.
  ~Library();

  // Reads the archive at `archivePath`. A damaged entry or an XML entry that
  // does not parse refuses the whole library, since the next save would
  // write what was read.
  Error OpenLibrary(const std::wstring& archivePath);
  // Takes in the entries of an open archive.
  bool Read(IfArchiveEditor& editor);
  // Writes the archive anew; on failure the file stays as it was.
  bool Save();

  // Takes a file in under `internalName`: copied (failing when a file of that
  // name is unpacked already) or moved (replacing it).
  bool AddFile(const std::filesystem::path& source, const std::wstring& internalName, bool copy);
  void RemoveFile(const std::wstring& internalName);
  // A name made from the file name of `file` that no file of the library
  // holds and that the archive's own entries do not use.
  std::filesystem::path FormFileName(const std::filesystem::path& file);

  bool AddFileInfo(const std::wstring& locale, const std::wstring& displayName);
  bool RemoveFileInfo(const std::wstring& locale);
  void ClearLocalInfo();
  // Finds the locale, creating it empty; null for a name that cannot name a
  // locale.
  Locale* GetLocale(const std::wstring& locale);
  void GetLocalesListCS(std::wstring& list) const;

  // The library's own folder, made on first use; empty when it cannot be made.
  std::filesystem::path GetTmpFolder();
  // The folder joined with `internalName` (the folder itself for an empty
  // name); empty for a name that is not a plain file name.
  void GetTmpFileName(const std::wstring& internalName, std::filesystem::path& path);

  void SetLibraryPath(const std::wstring& archivePath);
  bool IsWritable() const { return isWritable; }
  const std::wstring& GetId() const { return m_id.m_value; }
  void SetId(const std::wstring& id) { m_id.m_value = id; }
  const std::wstring& GetVersion() const { return m_version; }
  void SetVersion(const std::wstring& version) { m_version = version; }

  const FileList& Files() const { return m_fileList; }
  const std::map<std::wstring, Locale>& Locales() const { return m_localeList; }

  // Takes in every file of `source` and its subfolders, adding "folder" and
  // "element" nodes below `node`; the count of files taken in.
  std::size_t AddFileStruct(pugi::xml_node node, const std::filesystem::path& source, bool copy);
  // Writes the items described by the XML text `items` into `destination`;
  // false when the text does not parse or any item could not be written.
  bool ExportFiles(const std::wstring& items, const std::filesystem::path& destination);

  // No folder part, not "." or "..", not empty.
  static bool IsPlainFileName(const std::wstring& name);
  // A plain file name that is not the name of one of the archive's own XML
  // entries ("SysInfo", "FileInfo.<locale>"), which a save writes beside.
  static bool IsUsableInternalName(const std::wstring& name);
  // Locale names become entry names: no '/', no "..", no control characters.
  static bool IsUsableLocaleName(const std::wstring& name);

 private:
  Error ReadEntries(IfArchiveEditor& editor);
  bool WriteEntries(IfArchiveEditor& editor);
  bool CheckWritableFile();
  bool TakeHandle();
  void ReleaseHandle();

  std::filesystem::path m_libraryArchive;
  std::filesystem::path m_tempFolder;
  FileList m_fileList;
  std::map<std::wstring, Locale> m_localeList;
  UniversallyUniqueId m_id;
  std::wstring m_version;
  QFile m_arcFileBlockedHandle;
  bool isWritable = false;
};
