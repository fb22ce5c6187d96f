// Tarven's file services. Every IOS function answers 0 for success and an
// error number otherwise; IOSGetLastError gives the answer of the last one.
// Paths are wide strings, "/" separated; the file system sees them as UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// 0 when the path names an existing file (not a folder).
int IOSFileExists(const std::wstring& path);
// 0 when the file can be written: an existing file that is writable, or,
// with allowMissing, a missing one whose folder is writable. With
// checkFolder the folder must exist and be writable in either case.
int IOSCheckWritableFile(const std::wstring& path, bool allowMissing, bool checkFolder);
// 0 when the folder exists and is writable.
int IOSCheckWritableDir(const std::wstring& folder);
// The folder part of a path, without its last "/" ("/" for a file at the root).
int IOSDirExtract(const std::wstring& path, std::wstring& folder);
// The file-name part of a path, extension included.
int IOSFileExtract(const std::wstring& path, std::wstring& name);
// The file-name part without its extension (the text from its last ".").
int IOSPureFileExtract(const std::wstring& path, std::wstring& name);
// The extension of the file-name part, without the ".".
int IOSFindFileExtention(const std::wstring& path, std::wstring& extension);
// The folder and the name joined by one "/".
int IOSMakeFullPath(const std::wstring& folder, const std::wstring& name, std::wstring& path);
// The relative path resolved against the folder of `folder`, a file path
// (its last part is dropped; `base` when `folder` is null). The result, with
// its terminating zero, must fit `size` characters of `buffer`.
int IOSFullPathFromRelativePath(const wchar_t* base, const wchar_t* folder,
                                const std::filesystem::path& relative, wchar_t* buffer,
                                std::size_t size);
int IOSGetCurrentDirectory(std::wstring& folder);
int IOSSetCurrentDirectory(const std::wstring& folder);
int IOSDeleteFile(const std::wstring& path);
int IOSRenameFile(const std::wstring& from, const std::wstring& to);
int IOSGetLastError();

// Tarven's file object: it owns the file and closes it when destroyed. Open
// failures are told by IOSGetLastError.
class XFile {
 public:
  static constexpr uint32_t modeWrite = 0x20001;      // created or emptied
  static constexpr uint32_t modeRead = 0x30000;
  static constexpr uint32_t modeReadWrite = 0x40001;  // created when missing

  XFile() = default;
  XFile(const std::wstring& name, uint32_t mode) { Open(name, mode); }
  XFile(const XFile&) = delete;
  XFile& operator=(const XFile&) = delete;
  ~XFile() { Close(); }

  bool Open(const std::wstring& name, uint32_t mode);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Bytes moved; fewer at the end of the file or on an error.
  std::size_t Read(void* buffer, std::size_t size);
  std::size_t Write(const void* buffer, std::size_t size);
  // -1 on an error.
  int64_t GetLength();
  int64_t GetPosition();
  bool Seek(int64_t position);

 private:
  int fd_ = -1;
};
