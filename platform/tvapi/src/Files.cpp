// File services over POSIX.
#include "Text.h"

#include <QV/Logger/FileName.h>
#include <tarven/Files.h>
#include <tarven/PrintView.h>
#include <tarven/SystemPaths.h>
#include <tvapi/Enums.h>
#include <tvhost/Host.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace {

// Offers path handling, access checks, unique names and a file stream on top of POSIX calls. Wide
// paths are turned into bytes before they reach the system, and the IOS functions report 0 or an
// errno value. That result also passes through answer(), which keeps it here for IOSGetLastError;
// XFile reports its errors the same way beside its own return values. The unique-name functions
// share one counter and one set of names in use.
int lastError = 0;

// Success is recorded too, so a later call that works overwrites an earlier error with 0. Read the
// last error before calling another service.
int answer(int error) {
  lastError = error;
  return error;
}

std::string bytes(const std::wstring& path) { return tvhost::text::pathBytes(path); }

// The file-name part: what follows the last "/".
std::wstring fileNamePart(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Where the extension of a file name starts (its last "."), npos for none;
// a leading "." names a hidden file, not an extension.
std::size_t extensionDot(const std::wstring& name) {
  // "archive.tar.gz" gives 11, the last dot; ".profile" gives npos, as does a name without a dot.
  const std::size_t dot = name.rfind(L'.');
  return dot == 0 ? std::wstring::npos : dot;
}

bool isFolder(const std::string& path) {
  struct stat info;
  // stat follows links, so a link that leads to a folder counts as one.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int writableFolder(const std::string& folder) {
  if (!isFolder(folder))
    return ENOENT;
  // Adding a file to a folder needs both write and search permission on it, hence the two flags.
  return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d". Without the case for slash 0,
  // a file in the root would get an empty folder.
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int IOSFileExists(const std::wstring& path) {
  struct stat info;
  // A path that stat cannot reach for whatever reason is reported as ENOENT. An existing folder
  // gives EISDIR, so 0 means something other than a folder is there.
  if (path.empty() || ::stat(bytes(path).c_str(), &info) != 0)
    return answer(ENOENT);
  return answer(S_ISDIR(info.st_mode) ? EISDIR : 0);
}

int IOSCheckWritableFile(const std::wstring& path, bool allowMissing, bool checkFolder) {
  if (path.empty())
    return answer(ENOENT);
  // A link is looked at where it leads, which is the file written through
  // it: its folder, not the link's, must take the file.
  const QVFileName::SaveTarget target = QVFileName::saveTarget(bytes(path));
  if (target.kind == QVFileName::SaveTarget::kUnresolved)
    return answer(ELOOP);
  const std::string file = target.file.string();
  struct stat info;
  const bool exists = ::stat(file.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode))
    return answer(EISDIR);
  const std::string folder = folderOf(file);
  // A missing file has to be created, so its folder must be writable even if the caller did not
  // ask for that check. An existing file can be overwritten with permission on the file alone.
  if (checkFolder || !exists)
    if (const int error = writableFolder(folder))
      return answer(error);
  if (!exists) {
    // The limit counts bytes, not letters: with a limit of 255, a name of 200 letters of two bytes
    // each is refused. pathconf gives -1 when there is no fixed limit or it cannot tell, and the
    // check is then skipped.
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest > 0 && target.file.filename().string().size() > std::size_t(longest))
      return answer(ENAMETOOLONG);
    return answer(allowMissing ? 0 : ENOENT);
  }
  return answer(::access(file.c_str(), W_OK) == 0 ? 0 : errno);
}

int IOSCheckWritableDir(const std::wstring& folder) {
  return answer(folder.empty() ? ENOENT : writableFolder(bytes(folder)));
}

int IOSDirExtract(const std::wstring& path, std::wstring& folder) {
  const std::size_t slash = path.rfind(L'/');
  // "/a/b.txt" gives "/a" and "/b.txt" gives "/". A bare "b.txt" names no folder, so the call
  // fails and leaves the output as it was.
  if (slash == std::wstring::npos)
    return answer(ENOENT);
  folder = slash == 0 ? L"/" : path.substr(0, slash);
  return answer(0);
}

int IOSFileExtract(const std::wstring& path, std::wstring& name) {
  const std::wstring part = fileNamePart(path);
  // A path ending in "/" has no file name and fails without touching the output.
  if (part.empty())
    return answer(ENOENT);
  name = part;
  return answer(0);
}

int IOSPureFileExtract(const std::wstring& path, std::wstring& name) {
  const std::wstring part = fileNamePart(path);
  if (part.empty())
    return answer(ENOENT);
  const std::size_t dot = extensionDot(part);
  // Just the last extension goes: "/d/report.v2.txt" gives "report.v2", while ".profile" stays
  // whole.
  name = dot == std::wstring::npos ? part : part.substr(0, dot);
  return answer(0);
}

int IOSFindFileExtention(const std::wstring& path, std::wstring& extension) {
  const std::wstring part = fileNamePart(path);
  const std::size_t dot = extensionDot(part);
  if (dot == std::wstring::npos)
    return answer(ENOENT);
  // A name ending in a dot succeeds with an empty extension, unlike a name without a dot, which
  // fails.
  extension = part.substr(dot + 1);
  return answer(0);
}

int IOSMakeFullPath(const std::wstring& folder, const std::wstring& name, std::wstring& path) {
  if (name.empty())
    return answer(ENOENT);
  if (folder.empty())
    path = name;
  else
    path = folder.back() == L'/' ? folder + name : folder + L"/" + name;
  return answer(0);
}

int IOSFullPathFromRelativePath(const wchar_t* base, const wchar_t* folder,
                                const std::filesystem::path& relative, wchar_t* buffer,
                                std::size_t size) {
  if (!buffer || size == 0)
    return answer(EINVAL);
  // Emptied first, so a result that does not fit leaves the caller an empty string rather than old
  // text.
  buffer[0] = L'\0';
  // folder takes precedence over base. The anchor's last part is dropped before joining: base
  // "/d/p.doc" with "../x.png" becomes "/d/../x.png" and is then normalized to "/x.png". An
  // absolute path ignores the anchor.
  const wchar_t* anchor = folder ? folder : base;
  std::filesystem::path full = relative;
  if (relative.is_relative() && anchor)
    full = std::filesystem::path(tvhost::text::pathBytes(anchor)).parent_path() / relative;
  const std::wstring text = tvhost::text::pathText(full.lexically_normal().native());
  // Equal length is refused too, since the terminator needs a place: a buffer of 10 holds 9
  // characters.
  if (text.size() >= size)
    return answer(ENAMETOOLONG);
  text.copy(buffer, text.size());
  buffer[text.size()] = L'\0';
  return answer(0);
}

bool tarven::IsPath(const std::wstring& name) { return name.find(L'/') != std::wstring::npos; }

std::wstring GetCurrWorkPath() {
  std::wstring folder;
  return IOSGetCurrentDirectory(folder) == 0 ? folder : std::wstring();
}

std::wstring MakeFullPath(const std::wstring& folder, const std::filesystem::path& path) {
  const std::wstring name = tvhost::text::pathText(path.native());
  // An absolute path is returned as it is, without the folder.
  if (!name.empty() && name.front() == L'/')
    return name;
  std::wstring full = folder;
  if (full.empty() || full.back() != L'/')
    full += L'/';
  return full + name;
}

namespace {

// next only counts up, so released names are not handed out again straight away. held is needed
// because a name given out without a file would otherwise look free on disk.
struct UniqueNames {
  unsigned next = 0;
  std::set<std::wstring> held;
};

UniqueNames& uniqueNames() {
  // Never destroyed, so names can still be released while other static objects are being torn down
  // at exit.
  static UniqueNames* names = new UniqueNames;
  return *names;
}

}  // namespace

std::wstring GetUniqueSystemFileName(bool inTemp) {
  if (!inTemp)
    return {};
  std::wstring folder = api_core::GetSystemPath(tvapi::tvTemporaryFiles);
  if (folder.empty())
    return {};
  UniqueNames& names = uniqueNames();
  std::wstring name;
  // Process 4242 with the counter at 6 tries "tv4242_7.tmp" first, and moves on while the name is
  // held or a file has it. No file is made here; the name is reserved within this process alone.
  do
    name = folder + L"/tv" + std::to_wstring(::getpid()) + L"_" + std::to_wstring(++names.next) + L".tmp";
  while (names.held.count(name) || IOSFileExists(name) == 0);
  names.held.insert(name);
  tvhost::LogEvent("unique-name path=" + tvhost::text::quote(name));
  return name;
}

std::wstring GetUniqueFileName(const std::wstring& folder, bool makeFile) {
  if (folder.empty())
    return {};
  UniqueNames& names = uniqueNames();
  const std::wstring base = folder.back() == L'/' ? folder : folder + L"/";
  std::wstring name;
  for (;;) {
    name = base + L"~tv" + std::to_wstring(::getpid()) + L"_" + std::to_wstring(++names.next) + L".tmp";
    if (names.held.count(name) || IOSFileExists(name) == 0)
      continue;
    if (!makeFile)
      break;
    // Made new, its user's alone: never a file or a link someone put under
    // the name beforehand.
    const int made = ::open(bytes(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made >= 0) {
      ::close(made);
      break;
    }
    // EEXIST means the name was taken after the check above, so the loop tries the next number.
    // Another error, such as a missing folder, would come back for each number, so the search ends
    // with an empty name and nothing held.
    if (errno != EEXIST)
      return {};
  }
  names.held.insert(name);
  tvhost::LogEvent("unique-name path=" + tvhost::text::quote(name));
  return name;
}

std::wstring GetSystemTempPath() { return api_core::GetSystemPath(tvapi::tvTemporaryFiles); }

void ReleaseUniqueFileName(const std::wstring& name) {
  // Ends the reservation only; a file under that name stays on disk. A name that is not held is
  // ignored but still logged.
  uniqueNames().held.erase(name);
  tvhost::LogEvent("unique-release path=" + tvhost::text::quote(name));
}

int IOSGetCurrentDirectory(std::wstring& folder) {
  char path[PATH_MAX];
  if (!::getcwd(path, sizeof path))
    return answer(errno);
  folder = tvhost::text::pathText(path);
  return answer(0);
}

int IOSSetCurrentDirectory(const std::wstring& folder) {
  // The empty path is tested first and has its own code, because chdir has not run then and errno
  // would be left from some earlier call.
  if (folder.empty() || ::chdir(bytes(folder).c_str()) != 0)
    return answer(folder.empty() ? ENOENT : errno);
  tvhost::LogEvent("cwd path=" + tvhost::text::quote(folder));
  return answer(0);
}

int IOSDeleteFile(const std::wstring& path) {
  return answer(::unlink(bytes(path).c_str()) == 0 ? 0 : errno);
}

int IOSRenameFile(const std::wstring& from, const std::wstring& to) {
  // rename replaces an existing target file and fails with EXDEV when the two paths lie on
  // different file systems.
  return answer(std::rename(bytes(from).c_str(), bytes(to).c_str()) == 0 ? 0 : errno);
}

int IOSGetLastError() { return lastError; }

bool XFile::Open(const std::wstring& name, uint32_t mode) {
  // The previous file is closed before the mode is looked at, so a failed Open leaves the object
  // closed, not on its old file.
  Close();
  int flags = 0;
  // The mode must equal one of the three values. modeWrite empties an existing file, while
  // modeReadWrite keeps its content and starts at position 0.
  switch (mode) {
    case modeRead: flags = O_RDONLY; break;
    case modeWrite: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case modeReadWrite: flags = O_RDWR | O_CREAT; break;
    default: {
      char text[32];
      std::snprintf(text, sizeof text, "XFile mode 0x%X", unsigned(mode));
      tvhost::Unimplemented(text);
      answer(EINVAL);
      return false;
    }
  }
  fd_ = name.empty() ? -1 : ::open(bytes(name).c_str(), flags | O_CLOEXEC, 0666);
  answer(fd_ >= 0 ? 0 : name.empty() ? ENOENT : errno);
  return fd_ >= 0;
}

void XFile::Close() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
}

std::size_t XFile::Read(void* buffer, std::size_t size) {
  std::size_t done = 0;
  while (fd_ >= 0 && done < size) {
    const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, size - done);
    if (n < 0 && errno == EINTR)
      continue;
    // End of file is no error: asking for 100 bytes of a 40-byte file returns 40 with code 0.
    // After a real failure the bytes already read are still counted, so a short count needs the
    // last error to be understood.
    if (n <= 0) {
      answer(n < 0 ? errno : 0);
      return done;
    }
    done += std::size_t(n);
  }
  answer(fd_ >= 0 ? 0 : EBADF);
  return done;
}

std::size_t XFile::Write(const void* buffer, std::size_t size) {
  std::size_t done = 0;
  while (fd_ >= 0 && done < size) {
    const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, size - done);
    if (n < 0 && errno == EINTR)
      continue;
    // A write that takes nothing is reported as EIO, as the loop would otherwise repeat without
    // progress. The count returned covers what was written before the failure.
    if (n <= 0) {
      answer(n < 0 ? errno : EIO);
      return done;
    }
    done += std::size_t(n);
  }
  answer(fd_ >= 0 ? 0 : EBADF);
  return done;
}

int64_t XFile::GetLength() {
  struct stat info;
  // The comma records the error through answer() and then returns -1, so the error code is not
  // mistaken for a length.
  if (fd_ < 0 || ::fstat(fd_, &info) != 0)
    return answer(fd_ < 0 ? EBADF : errno), -1;
  answer(0);
  return int64_t(info.st_size);
}

int64_t XFile::GetPosition() {
  const off_t at = fd_ < 0 ? -1 : ::lseek(fd_, 0, SEEK_CUR);
  answer(at < 0 ? (fd_ < 0 ? EBADF : errno) : 0);
  return int64_t(at);
}

bool XFile::Seek(int64_t position) {
  // lseek accepts a position past the end of the file without making it longer; a negative one is
  // refused here before the call.
  const bool moved = fd_ >= 0 && position >= 0 && ::lseek(fd_, off_t(position), SEEK_SET) >= 0;
  answer(moved ? 0 : fd_ < 0 ? EBADF : EINVAL);
  return moved;
}
