/*
 * Offers libraries to callers through integer handles. Opening or creating one moves a Library
 * into a map kept for the whole process and returns its key. Calls that take a handle look it up
 * there, convert text between UTF-8 or QString and wide strings, and leave the work to the
 * Library. An unknown handle gives false or -1, or no effect where nothing is returned. The map
 * and the counter are shared without a lock, so calls must not overlap.
 */
#include "QV/TLibCore/TLibCore.h"

#include "Library.h"
#include "Paths.h"
#include "QV/TLibCore/FileTypes.h"
#include "XmlNames.h"

#include <map>
#include <sstream>

namespace {

struct LibraryData {
  Library m_lib;
  // Owns the text whose pointer AddFileStruct hands out, so that pointer holds until the next
  // AddFileStruct on this handle or until CloseLibrary.
  std::string m_importfolderString;
};

// Map nodes do not move, so a pointer from GetLibraryData survives the adding or closing of other
// libraries; closing its own ends it.
std::map<int, LibraryData> libraryCollection;
// Grows with each library added and is not wound back on closing, so a closed handle finds nothing
// instead of a newer library. The first handle is 0, which is why failure is -1.
int libInd = 0;

LibraryData* GetLibraryData(int libraryIndex) {
  const auto it = libraryCollection.find(libraryIndex);
  return it == libraryCollection.end() ? nullptr : &it->second;
}

Library* GetLibrary(int libraryIndex) {
  LibraryData* data = GetLibraryData(libraryIndex);
  return data ? &data->m_lib : nullptr;
}

int AddToCollection(Library&& library) {
  const int handle = libInd++;
  libraryCollection.emplace(handle, LibraryData{std::move(library), {}});
  return handle;
}

// Runs `action` on the library of the handle; false when it is not open.
template <typename Action>
bool OnLibrary(int libraryIndex, Action&& action) {
  Library* library = GetLibrary(libraryIndex);
  if (!library)
    return false;
  action(*library);
  return true;
}

std::wstring Wide(const QString& text) {
  return text.toStdWString();
}

QString FromWide(const std::wstring& text) {
  return QString::fromStdWString(text);
}

// Locale documents cross the interface as text without a byte-order mark.
std::wstring DocumentText(const pugi::xml_document& doc) {
  std::wostringstream text;
  doc.save(text, "\t", pugi::format_indent);
  return text.str();
}

}  // namespace

int OpenLibrary(const char* libraryPath) {
  Library library;
  // On any other result the local Library is destroyed on return and no handle is used up.
  if (library.OpenLibrary(Converters::FromUtf8(libraryPath)) != Library::LibArchive_No_Error)
    return -1;
  return AddToCollection(std::move(library));
}

int CreateLibrary(const char* /*name*/, const char* version) {
  Library library;
  library.SetVersion(Converters::FromUtf8(version));
  return AddToCollection(std::move(library));
}

void CloseLibrary(int libraryIndex) {
  // Destroys the Library along with the entry; an unknown handle erases nothing.
  libraryCollection.erase(libraryIndex);
}

bool SaveChanges(const int libraryIndex) {
  Library* library = GetLibrary(libraryIndex);
  return library && library->Save();
}

void SetLibraryPath(const int libraryIndex, const char* libraryPath) {
  if (Library* library = GetLibrary(libraryIndex))
    library->SetLibraryPath(Converters::FromUtf8(libraryPath));
}

bool IsWritable(int libraryIndex) {
  Library* library = GetLibrary(libraryIndex);
  return library && library->IsWritable();
}

int AddFile(int libraryIndex, const QString& copyFilePath, const QString& name, bool cpy) {
  Library* library = GetLibrary(libraryIndex);
  if (!library)
    return -1;
  // Success is 0 here, not true as in the bool functions around it.
  return library->AddFile(PathFromWide(Wide(copyFilePath)), Wide(name), cpy) ? 0 : -1;
}

void FileDelete(const int libraryIndex, const char* fileName) {
  if (Library* library = GetLibrary(libraryIndex))
    library->RemoveFile(Converters::FromUtf8(fileName));
}

int AddFileStruct(int libraryIndex, const char* sourcePath, bool copy, const char*& buff) {
  LibraryData* data = GetLibraryData(libraryIndex);
  if (!data)
    return -1;
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(XmlNames::kFolder);
  // A null path becomes an empty one, which cannot be listed, so the result is a bare root folder.
  // The number of files taken in is dropped: the 1 returned below says only that the handle was
  // known.
  data->m_lib.AddFileStruct(root, std::filesystem::path(sourcePath ? sourcePath : ""), copy);
  data->m_importfolderString = Converters::ToUtf8(DocumentText(doc));
  buff = data->m_importfolderString.c_str();
  return 1;
}

void FormUniqFileName(int libraryIndex, const QString& fileNameTmpl, QString& name) {
  Library* library = GetLibrary(libraryIndex);
  if (!library)
    return;
  const std::filesystem::path unique = library->FormFileName(PathFromWide(Wide(fileNameTmpl)));
  // When no name could be formed, the caller's string keeps what it held, as it does for an
  // unknown handle.
  if (!unique.empty())
    name = QStringFromPath(unique);
}

bool ExportFiles(int libraryIndex, const char* files, const char* destPath) {
  Library* library = GetLibrary(libraryIndex);
  return library && library->ExportFiles(Converters::FromUtf8(files),
                                         std::filesystem::path(destPath ? destPath : ""));
}

bool CreateLocale(const int libraryIndex, const char* ext, const char* displayName) {
  Library* library = GetLibrary(libraryIndex);
  return library &&
         library->AddFileInfo(Converters::FromUtf8(ext), Converters::FromUtf8(displayName));
}

bool RemoveLocale(const int libraryIndex, const char* ext) {
  Library* library = GetLibrary(libraryIndex);
  return library && library->RemoveFileInfo(Converters::FromUtf8(ext));
}

bool GetLocale(int libraryIndex, const QString& localeName, QString& strLocale) {
  Library* library = GetLibrary(libraryIndex);
  Locale* locale = library ? library->GetLocale(Wide(localeName)) : nullptr;
  if (!locale)
    return false;
  strLocale = FromWide(DocumentText(locale->m_document));
  return true;
}

bool GetLocalesListCS(int libraryIndex, QString& localeList) {
  return OnLibrary(libraryIndex, [&](Library& library) {
    std::wstring list;
    library.GetLocalesListCS(list);
    localeList = FromWide(list);
  });
}

bool SetLocale(const int libraryIndex, const QString& localeName, const QString& strLocale) {
  Library* library = GetLibrary(libraryIndex);
  if (!library || !Library::IsUsableLocaleName(Wide(localeName)))
    return false;
  // Parsed aside first: a text that is no XML leaves the locale as it was.
  pugi::xml_document parsed;
  if (!parsed.load_string(Converters::ToUtf8(Wide(strLocale)).c_str()))
    return false;
  Locale* locale = library->GetLocale(Wide(localeName));
  locale->m_document.reset(parsed);
  // The reset copies the parsed tree and frees the locale's old nodes, so a node handle kept from
  // before would dangle; it is emptied here.
  locale->m_root = pugi::xml_node();
  return true;
}

bool ClearLocaleInfo(int libraryIndex) {
  return OnLibrary(libraryIndex, [](Library& library) { library.ClearLocalInfo(); });
}

bool GetTmpFilePath(int libraryIndex, const QString& intName, QString& path) {
  Library* library = GetLibrary(libraryIndex);
  if (!library)
    return false;
  std::filesystem::path unpacked;
  library->GetTmpFileName(Wide(intName), unpacked);
  // An empty path is how GetTmpFileName reports failure; the caller's string is left alone then.
  if (unpacked.empty())
    return false;  // no folder could be made, or the name is no file's
  path = QStringFromPath(unpacked);
  return true;
}

bool GetLibId(int libraryIndex, QString& libId) {
  return OnLibrary(libraryIndex, [&](Library& library) { libId = FromWide(library.GetId()); });
}

bool GetLibVersion(int libraryIndex, QString& libVersion) {
  return OnLibrary(libraryIndex,
                   [&](Library& library) { libVersion = FromWide(library.GetVersion()); });
}

bool SetLibId(int libraryIndex, const std::wstring& strId) {
  return OnLibrary(libraryIndex, [&](Library& library) { library.SetId(strId); });
}

bool SetLibVersion(int libraryIndex, const std::wstring& strVer) {
  return OnLibrary(libraryIndex, [&](Library& library) { library.SetVersion(strVer); });
}

bool IsEditorSuitableFile(const std::wstring& file, bool* bitmap) {
  // The extension keeps its dot and its case: "a.PNG" is looked up as ".PNG".
  const std::wstring extension = WideFromPath(PathFromWide(file).extension());
  const auto it = FileTypes::extAndTypesMap.find(extension);
  const bool known = it != FileTypes::extAndTypesMap.end();
  // The two answers exclude each other: a bitmap sets the flag and returns false, another known
  // type clears it and returns true, an unknown one gives false for both. The flag may be null.
  if (bitmap)
    *bitmap = known && it->second == FileTypes::bitmap;
  return known && it->second != FileTypes::bitmap;
}
