// The library-file interface: an open library is named by an integer handle.
//
// 8-bit texts are UTF-8. A handle that is not open makes every function
// return its failure value (-1, false, or nothing) and change nothing.
#pragma once

#include <QString>

#include <string>

#include "QV/TLibCore/Converters.h"
#include "QV/TLibCore/FileSystem.h"

// Opens a library file; -1 when it cannot be opened.
int OpenLibrary(const char* libraryPath);
// A new empty library (no file yet) with the given version; `name` is unused.
int CreateLibrary(const char* name, const char* version);
// Discards the library with its unsaved changes and its unpacked files.
void CloseLibrary(int libraryIndex);
// Writes the library file anew.
bool SaveChanges(const int libraryIndex);
// Where the next save writes; an empty file is made there when none exists.
void SetLibraryPath(const int libraryIndex, const char* libraryPath);
// Whether the file could be written when the library was opened.
bool IsWritable(int libraryIndex);

// Takes a file in under the internal name `name` (copied, or moved when `cpy`
// is false): 0 when it was taken, -1 when not.
int AddFile(int libraryIndex, const QString& copyFilePath, const QString& name, bool cpy);
void FileDelete(const int libraryIndex, const char* fileName);
// Takes in the folder `sourcePath` with its subfolders; `buff` receives the
// XML of the folders and elements made for it, valid until the next call on
// this handle or its close. 1, or -1 for a handle that is not open.
int AddFileStruct(int libraryIndex, const char* sourcePath, bool copy, const char*& buff);
// A file name made from `fileNameTmpl` that no file of the library holds yet.
void FormUniqFileName(int libraryIndex, const QString& fileNameTmpl, QString& name);
// Writes the items described by the XML `files` into the folder `destPath`;
// false when any of them could not be written.
bool ExportFiles(int libraryIndex, const char* files, const char* destPath);

bool CreateLocale(const int libraryIndex, const char* ext, const char* displayName);
bool RemoveLocale(const int libraryIndex, const char* ext);
// The locale's document as text; a locale that does not exist is created.
bool GetLocale(int libraryIndex, const QString& localeName, QString& strLocale);
// The locale names, ascending, joined by ",".
bool GetLocalesListCS(int libraryIndex, QString& localeList);
// Replaces the locale's document by the parsed text (creating the locale);
// false, changing nothing, when the text is not well-formed XML.
bool SetLocale(const int libraryIndex, const QString& localeName, const QString& strLocale);
bool ClearLocaleInfo(int libraryIndex);

// The path of the unpacked file `intName` (the library's temporary folder for
// an empty name).
bool GetTmpFilePath(int libraryIndex, const QString& intName, QString& path);
bool GetLibId(int libraryIndex, QString& libId);
bool GetLibVersion(int libraryIndex, QString& libVersion);
bool SetLibId(int libraryIndex, const std::wstring& strId);
bool SetLibVersion(int libraryIndex, const std::wstring& strVer);

// Whether Tarven's thumbnailer can preview the file (known extension, exact
// case, not a bitmap); `bitmap`, when given, receives whether it is a bitmap.
bool IsEditorSuitableFile(const std::wstring& file, bool* bitmap);
