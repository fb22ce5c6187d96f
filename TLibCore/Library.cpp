/*
 * Keeps a library in memory and in a temporary folder, and turns it into an archive and back.
 * OpenLibrary reads "SysInfo" first, because its file list decides which entries are unpacked as
 * element files, and then walks the entries, parsing unlisted ones whose names contain "FileInfo"
 * as locales. Edits work on the maps and the unpacked files, from which Save writes a new archive.
 * Methods that need the folder get it from GetTmpFolder, which makes it on demand; the destructor
 * removes it. An open library tries to hold a handle on its archive file, which Save gives up
 * while it replaces the file.
 */
#include "Library.h"

#include "Paths.h"
#include "QV/TLibCore/Converters.h"
#include "QV/TLibCore/FileSystem.h"
#include "WriteTest.h"
#include "XmlNames.h"
#include "ZipArchiveEditor.h"

#include <QV/Logger/FileName.h>

#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder below the system's temporary directory that the editor and the
// libraries of one process share.
const wchar_t kLibsCommonFolderName[] = L"TLibEditor";
// RandomName turns each percent sign into a random hexadecimal digit.
const char kLibraryFolderPattern[] = "lib-%%%%-%%%%-%%%%-%%%%";
// Random names practically never collide; this only bounds a folder that
// refuses new entries in some odd way.
constexpr int kFolderAttempts = 16;

const wchar_t kSysInfoName[] = L"SysInfo";
const wchar_t kFileInfoName[] = L"FileInfo";
const wchar_t kFileInfoPrefix[] = L"FileInfo.";

// Collects what pugixml saves; the text may arrive in several pieces, so each is appended.
class StringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, std::size_t size) override {
    m_bytes.append(static_cast<const char*>(data), size);
  }
  std::string m_bytes;
};

// The form of every XML entry of the archive.
std::string EntryBytes(const pugi::xml_document& doc) {
  StringWriter writer;
  // UTF-16 little-endian with a byte-order mark is the form that IfArchiveEditor::OpenText
  // decodes, so what is saved here can be read back.
  doc.save(writer, "\t", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf16_le);
  return std::move(writer.m_bytes);
}

std::wstring Attribute(const pugi::xml_node& node, const char* name) {
  return Converters::FromUtf8(node.attribute(name).value());
}

// The part after the last full stop of the last name component.
std::wstring LocaleOfEntry(const std::wstring& entryName) {
  // "FileInfo.en" gives "en" and "FileInfo" gives an empty name. The folder part is cut off first,
  // so that a full stop in a folder's name is not taken for the separator.
  const std::size_t slash = entryName.rfind(L'/');
  const std::wstring last = slash == std::wstring::npos ? entryName : entryName.substr(slash + 1);
  const std::size_t dot = last.rfind(L'.');
  return dot == std::wstring::npos ? std::wstring() : last.substr(dot + 1);
}

// Changes only A to Z, so the result does not depend on the system's language settings.
std::wstring LowerAscii(std::wstring text) {
  for (wchar_t& ch : text) {
    if (ch >= L'A' && ch <= L'Z')
      ch = static_cast<wchar_t>(ch - L'A' + L'a');
  }
  return text;
}

}  // namespace

Library::Library() = default;

Library::Library(Library&& other) noexcept
    : m_libraryArchive(std::move(other.m_libraryArchive)),
      m_tempFolder(std::move(other.m_tempFolder)),
      m_fileList(std::move(other.m_fileList)),
      m_localeList(std::move(other.m_localeList)),
      m_id(std::move(other.m_id)),
      m_version(std::move(other.m_version)),
      isWritable(other.isWritable) {
  // A moved-from path has no guaranteed value. Were it still set, the other library's destructor
  // would delete the folder that this one now uses.
  other.m_tempFolder.clear();
}

Library::~Library() {
  ReleaseHandle();
  if (!m_tempFolder.empty()) {
    std::error_code ec;
    fs::remove_all(m_tempFolder, ec);
    // The shared folder goes with the last library unless the editor keeps
    // something there; removing a folder that is not empty fails.
    fs::remove(m_tempFolder.parent_path(), ec);
  }
}

bool Library::IsPlainFileName(const std::wstring& name) {
  return !name.empty() && name != L"." && name != L".." && name.find(L'/') == std::wstring::npos;
}

bool Library::IsUsableInternalName(const std::wstring& name) {
  // The prefix counts only at the start of the name: "FileInfo.en" is refused, while
  // "MyFileInfo.en" and "FileInfo" are usable.
  return IsPlainFileName(name) && name != kSysInfoName && name.rfind(kFileInfoPrefix, 0) != 0;
}

bool Library::IsUsableLocaleName(const std::wstring& name) {
  if (name.find(L'/') != std::wstring::npos || name.find(L"..") != std::wstring::npos)
    return false;
  for (wchar_t ch : name) {
    if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F))
      return false;
  }
  return true;
}

Library::Error Library::OpenLibrary(const std::wstring& archivePath) {
  const fs::path path = PathFromWide(archivePath);
  if (!FileSystem::ExistsFile(path))
    return LibArchive_NotExists;
  m_libraryArchive = path;
  ZipArchiveEditor editor;
  if (!editor.Open(archivePath, IfArchiveEditor::omOpenOnly))
    return LibArchive_OpeningFailure;
  const Error read = ReadEntries(editor);
  // The archive was only read, so it is closed with its changes discarded, whether or not the
  // reading succeeded.
  editor.Close(true);
  if (read != LibArchive_No_Error)
    return read;
  // The handle stays open after this test and is held until the library is saved, moved to another
  // path or destroyed.
  isWritable = TakeHandle();
  return LibArchive_No_Error;
}

bool Library::Read(IfArchiveEditor& editor) {
  return ReadEntries(editor) == LibArchive_No_Error;
}

Library::Error Library::ReadEntries(IfArchiveEditor& editor) {
  pugi::xml_document sysInfo;
  XmlEntryRead outcome = XmlEntryRead::Absent;
  if (!ReadPugiDoc(editor, kSysInfoName, sysInfo, &outcome))
    return LibArchive_No_Error;  // not a library's archive: an empty library
  if (outcome == XmlEntryRead::ReadFailed)
    return SysInfo_ReadingFailure;
  if (outcome == XmlEntryRead::NotWellFormed)
    return SysInfo_IsNotValid;

  // pugixml answers a missing node or attribute with an empty one, so a document without the
  // expected root gives an empty id, version and file list instead of an error.
  const pugi::xml_node root = sysInfo.child(XmlNames::kLibrary);
  m_id.m_value = Attribute(root, XmlNames::kId);
  m_version = Attribute(root, XmlNames::kVersion);
  // Listed names that can never become a file here: their entries are
  // neither unpacked nor taken for anything else.
  std::set<std::wstring> dropped;
  for (const pugi::xml_node file : root.child(XmlNames::kFiles).children()) {
    if (file.type() != pugi::node_element)
      continue;
    const std::wstring name = Attribute(file, XmlNames::kName);
    if (!IsUsableInternalName(name)) {
      dropped.insert(name);
      continue;
    }
    const FileTypes::Type type = FileTypes::TypeByName(Attribute(file, XmlNames::kType));
    // The path stays empty until the entry is unpacked below, and the loop uses that to recognise
    // repeated entries. When a name is listed twice, the first listing decides the type.
    m_fileList.try_emplace(name, LibFile{type, 0, {}});
  }

  bool budgetKnown = false;
  std::uintmax_t budget = 0;
  const std::size_t count = editor.EntriesCount();
  for (std::size_t i = 0; i < count; ++i) {
    fs::path entryPath;
    editor.EntryName(i, entryPath);
    const std::wstring name = WideFromPath(entryPath);
    if (dropped.count(name) || name.empty() || name.back() == L'/')
      continue;  // folder entries hold nothing of a library
    const auto listed = m_fileList.find(name);
    if (listed != m_fileList.end()) {
      if (!listed->second.m_path.empty())
        continue;  // a second entry of the same name
      const fs::path folder = GetTmpFolder();
      if (folder.empty())
        return LibFolder_CreationFailure;
      // Free space is asked for once, at the first file to unpack. CopyStreamToFile then lowers
      // the same budget for each file: with 100 MB free, a file of 60 MB leaves 40 MB, and a
      // following one of 50 MB ends the reading with an error.
      if (!budgetKnown) {
        budget = FileSystem::FreeSpace(folder);
        budgetKnown = true;
      }
      auto bytes = editor.OpenBinary(name);
      if (!bytes)
        return LibArchive_EntryReadingFailure;
      // Joining is confined to the library's folder because listed names have passed
      // IsUsableInternalName and so contain no slash.
      const fs::path target = folder / PathFromWide(name);
      switch (FileSystem::CopyStreamToFile(*bytes, target, budget)) {
        case FileSystem::CopyResult::Copied:
          listed->second.m_path = target;
          break;
        case FileSystem::CopyResult::ReadFailed:
          return LibArchive_EntryReadingFailure;
        case FileSystem::CopyResult::WriteFailed:
        case FileSystem::CopyResult::NoSpace:
          return LibArchive_ExtractFilesFailure;
      }
    } else if (name.find(kFileInfoName) != std::wstring::npos) {
      const std::wstring localeName = LocaleOfEntry(name);
      if (!IsUsableLocaleName(localeName))
        continue;
      Locale& locale = m_localeList[localeName];
      if (!ReadPugiDoc(editor, name, locale.m_document, &outcome))
        return FileInfo_IsNotFoundInLibArchive;
      if (outcome != XmlEntryRead::Read)
        return FileInfo_FailureOfReadingFromLibArchive;
      // The node points into the document beside it. A std::map does not relocate its elements,
      // even when the whole map is moved, so the node stays valid as long as the locale's document
      // is kept.
      locale.m_root = locale.m_document.child(XmlNames::kLibrary);
    }
  }
  return LibArchive_No_Error;
}

bool Library::Save() {
  // CheckWritableFile opens the file through the same QFile object, which must be closed before it
  // can be opened again.
  ReleaseHandle();
  bool saved = false;
  if (CheckWritableFile()) {
    // As every save: the archive is written into a new file beside the one
    // the path leads to, through its descriptor, and takes that file's
    // place whole, with its owner, group and mode, only once complete.
    QVFileName::Replacement replacement(m_libraryArchive);
    ZipArchiveEditor editor;
    if (replacement.refusal() == QVFileName::Replacement::kNone && editor.OpenNewInto(replacement.descriptor())) {
      // The order matters: the new file takes the old one's place only after all entries were
      // added and the archive was completely written. Any failure before that skips the commit.
      saved = WriteEntries(editor) && editor.Close(false) && replacement.commit();
      // Still open when WriteEntries failed; the unfinished archive is dropped.
      if (editor.IsOpen())
        editor.Close(true);
    }
  }
  // Taken again after a failed save too, so that the library does not lose its hold on the file.
  TakeHandle();
  return saved;
}

// Only registers the element files with the editor, which reads their content when the archive is
// written. The unpacked files must therefore stay in place until Close(false) has returned.
bool Library::WriteEntries(IfArchiveEditor& editor) {
  pugi::xml_document sysInfo;
  pugi::xml_node root = sysInfo.append_child(XmlNames::kLibrary);
  // pugixml copies the value, so the temporary string may end with the statement.
  root.append_attribute(XmlNames::kId) = Converters::ToUtf8(m_id.m_value).c_str();
  root.append_attribute(XmlNames::kVersion) = Converters::ToUtf8(m_version).c_str();
  root.append_child(XmlNames::kIcon);
  pugi::xml_node files = root.append_child(XmlNames::kFiles);
  for (const auto& [name, file] : m_fileList) {
    pugi::xml_node item = files.append_child(XmlNames::kFile);
    item.append_attribute(XmlNames::kName) = Converters::ToUtf8(name).c_str();
    item.append_attribute(XmlNames::kType) = Converters::ToUtf8(FileTypes::TypeName(file.m_type)).c_str();
  }
  // The XML entries go from memory: a file of the same name among the
  // element files must not stand in for them.
  if (!editor.AddData(EntryBytes(sysInfo), XmlNames::kSysInfoEntry))
    return false;
  for (const auto& [name, locale] : m_localeList) {
    const std::string entry = std::string(XmlNames::kFileInfoEntry) + "." + Converters::ToUtf8(name);
    if (!editor.AddData(EntryBytes(locale.m_document), entry))
      return false;
  }
  for (const auto& [name, file] : m_fileList) {
    // A listed file that the archive never held stays listed, as it was read.
    if (file.m_path.empty())
      continue;
    if (!editor.AddFile(file.m_path, PathFromWide(name)))
      return false;
  }
  return true;
}

bool Library::AddFile(const fs::path& source, const std::wstring& internalName, bool copy) {
  if (!IsUsableInternalName(internalName))
    return false;
  const fs::path folder = GetTmpFolder();
  std::error_code ec;
  if (folder.empty() || !fs::is_regular_file(source, ec))
    return false;
  const fs::path target = folder / PathFromWide(internalName);
  if (copy) {
    // Without an overwrite option an existing target makes the copy fail, so a file already
    // unpacked under this name is kept.
    if (!fs::copy_file(source, target, fs::copy_options::none, ec) || ec)
      return false;
  } else {
    // Unlike the copy above, a rename replaces a file that already has the target's name.
    fs::rename(source, target, ec);
    if (ec == std::errc::cross_device_link) {
      // The temporary folder lies on another file system: copy, then remove.
      if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) || ec)
        return false;
      fs::remove(source, ec);
    } else if (ec) {
      return false;
    }
  }
  // The type comes from the source file's extension, not from the internal name. Lowering it first
  // lets "Part.FRW" match the map's key ".frw".
  const FileTypes::Type type = FileTypes::TypeByExtension(LowerAscii(WideFromPath(source.extension())));
  const auto [it, inserted] = m_fileList.try_emplace(internalName, LibFile{type, 0, target});
  // A name already in the list keeps its type and takes over only the new path.
  if (!inserted)
    it->second.m_path = target;
  return true;
}

void Library::RemoveFile(const std::wstring& internalName) {
  m_fileList.erase(internalName);
  // The entry may be missing from the list, so the name is checked before it is joined to the
  // folder; "../x" would otherwise lead to a file outside it.
  if (IsPlainFileName(internalName) && !m_tempFolder.empty()) {
    std::error_code ec;
    fs::remove(m_tempFolder / PathFromWide(internalName), ec);
  }
}

fs::path Library::FormFileName(const fs::path& file) {
  const fs::path name = file.filename();
  const fs::path folder = name.empty() ? fs::path() : GetTmpFolder();
  if (folder.empty())
    return {};
  // CreateUniqueName looks at the folder as well, but a listed file without content has nothing
  // there, so the list is asked too. With "part.frw" taken the result is "part(1).frw", and
  // "SysInfo" becomes "SysInfo(1)". The name is not reserved: until a file is added, a second call
  // can return the same one.
  const auto reserved = [this](const fs::path& candidate) {
    const std::wstring wide = WideFromPath(candidate);
    return !IsUsableInternalName(wide) || m_fileList.count(wide) != 0;
  };
  return FileSystem::CreateUniqueName(folder, name, reserved).filename();
}

bool Library::AddFileInfo(const std::wstring& locale, const std::wstring& displayName) {
  if (!IsUsableLocaleName(locale) || m_localeList.count(locale))
    return false;
  // Indexing creates the locale; the check above has made sure that no existing document is
  // extended.
  pugi::xml_node root = m_localeList[locale].m_document.append_child(XmlNames::kLibrary);
  root.append_attribute(XmlNames::kDisplayName) = Converters::ToUtf8(displayName).c_str();
  root.append_child(XmlNames::kDescription);
  return true;
}

bool Library::RemoveFileInfo(const std::wstring& locale) {
  return m_localeList.erase(locale) != 0;
}

void Library::ClearLocalInfo() {
  m_localeList.clear();
}

Locale* Library::GetLocale(const std::wstring& locale) {
  if (!IsUsableLocaleName(locale))
    return nullptr;
  // The pointer stays valid while other locales are added or removed, and ends with the removal of
  // this one.
  return &m_localeList[locale];
}

void Library::GetLocalesListCS(std::wstring& list) const {
  // Without locales the caller's string is left as it was, not cleared.
  if (m_localeList.empty())
    return;
  list.clear();
  for (auto it = m_localeList.begin(); it != m_localeList.end(); ++it) {
    if (it != m_localeList.begin())
      list += L',';
    list += it->first;
  }
}

fs::path Library::GetTmpFolder() {
  // Asked for even when the library already has its folder: another library's destructor may have
  // removed the shared one, and MakePrivateFolder creates a single level only.
  const fs::path shared = FileSystem::NewTempLibFolderName(kLibsCommonFolderName);
  if (shared.empty())
    return {};
  if (!m_tempFolder.empty())
    return FileSystem::MakePrivateFolder(m_tempFolder) ? m_tempFolder : fs::path();
  // A folder of its own inside the shared one, so that closing one library
  // leaves the files of every other open library in place.
  std::error_code ec;
  for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
    const fs::path candidate = shared / FileSystem::RandomName(kLibraryFolderPattern);
    // False without an error means that a folder of this name exists already, so another name is
    // drawn; a real error ends the search.
    if (fs::create_directory(candidate, ec)) {
      m_tempFolder = candidate;
      return m_tempFolder;
    }
    if (ec)
      return {};
  }
  return {};
}

void Library::GetTmpFileName(const std::wstring& internalName, fs::path& path) {
  // Cleared first, so that a refused name or a missing folder leaves the caller with an empty
  // path.
  path.clear();
  if (!internalName.empty() && !IsPlainFileName(internalName))
    return;
  const fs::path folder = GetTmpFolder();
  if (!folder.empty())
    path = internalName.empty() ? folder : folder / PathFromWide(internalName);
}

void Library::SetLibraryPath(const std::wstring& archivePath) {
  ReleaseHandle();
  m_libraryArchive = PathFromWide(archivePath);
  TakeHandle();
}

bool Library::CheckWritableFile() {
  std::error_code ec;
  // A file that does not exist yet is no obstacle, since the save will create it.
  if (!fs::exists(m_libraryArchive, ec))
    return true;
  if (!OpenFileExclusively(m_arcFileBlockedHandle, QStringFromPath(m_libraryArchive)))
    return false;
  // Opened only as a test; the save then works on a new file and puts it in this one's place.
  m_arcFileBlockedHandle.close();
  return true;
}

bool Library::TakeHandle() {
  ReleaseHandle();
  return OpenFileExclusively(m_arcFileBlockedHandle, QStringFromPath(m_libraryArchive));
}

void Library::ReleaseHandle() {
  if (m_arcFileBlockedHandle.isOpen())
    m_arcFileBlockedHandle.close();
}
