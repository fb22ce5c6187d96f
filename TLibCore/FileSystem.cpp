#include "QV/TLibCore/FileSystem.h"

#include "QV/TLibCore/Converters.h"
#include "Random.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace FileSystem {
namespace {

// Dangling links count as taken: something lies there.
bool NothingAt(const fs::path& path) {
  std::error_code ec;
  return !fs::exists(fs::symlink_status(path, ec));
}

// Entries are copied in pieces of this size, so that the budget is checked
// before the disk fills.
constexpr std::size_t kCopyChunk = 64 * 1024;

// The application's folder under the temporary directory, shared by all users.
constexpr mode_t kSharedFolderMode = 01777;
constexpr mode_t kPrivateFolderMode = 0700;

}  // namespace

bool MakePrivateFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
    return false;
  // Whatever lies there must be our own folder, not a link or another
  // user's folder planted under the name.
  struct stat seen {};
  return ::lstat(folder.c_str(), &seen) == 0 && S_ISDIR(seen.st_mode) && seen.st_uid == ::geteuid();
}

namespace {

// No other user can rename or replace entries of such a folder.
bool IsSafeSharedFolder(const fs::path& folder) {
  struct stat seen {};
  if (::lstat(folder.c_str(), &seen) != 0 || !S_ISDIR(seen.st_mode))
    return false;
  if (seen.st_uid != 0 && seen.st_uid != ::geteuid())
    return false;
  return (seen.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (seen.st_mode & S_ISVTX) != 0;
}

// Where the process keeps its folder: inside the application's folder that
// all users share when that folder is safe, else directly in the temporary
// directory under a name of its own.
struct TempPlace {
  fs::path folder;
  fs::path shared;  // empty for a folder directly in the temporary directory
};

// Makes the application's shared folder when nothing lies there; only the
// one who made it opens it to all.
void MakeSharedFolder(const fs::path& shared) {
  if (::mkdir(shared.c_str(), kSharedFolderMode) == 0)
    ::chmod(shared.c_str(), kSharedFolderMode);
}

TempPlace DrawTempPlace(const std::wstring& applicationName) {
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  const std::string application = Converters::ToUtf8(applicationName);
  const std::string name = RandomName("%%%%-%%%%-%%%%-%%%%");
  const fs::path shared = temp / application;
  fs::create_directories(temp, ec);
  MakeSharedFolder(shared);
  if (IsSafeSharedFolder(shared) && ::access(shared.c_str(), W_OK | X_OK) == 0)
    return {shared / name, shared};
  return {temp / (application + "-" + name), {}};
}

}  // namespace

fs::path NewTempLibFolderName(const std::wstring& applicationName) {
  static const TempPlace place = DrawTempPlace(applicationName);
  if (!place.shared.empty()) {
    // Whoever may rename entries of the shared folder could move ours away
    // and put a link in its place: a shared folder that has become unsafe
    // since the process started gives no folder.
    MakeSharedFolder(place.shared);
    if (!IsSafeSharedFolder(place.shared))
      return {};
  } else {
    std::error_code ec;
    fs::create_directories(place.folder.parent_path(), ec);
  }
  if (!MakePrivateFolder(place.folder))
    return {};
  return place.folder;
}

bool ExistsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

fs::path CreateUniqueName(const fs::path& folder, const fs::path& fileName) {
  return CreateUniqueName(folder, fileName, [](const fs::path&) { return false; });
}

namespace {

// The file name when `free` takes it, else "stem(N)extension" for the first
// N that it takes.
fs::path UniqueName(const fs::path& fileName, const std::function<bool(const fs::path&)>& free) {
  if (free(fileName))
    return fileName;
  const std::string stem = fileName.stem().string();
  const std::string extension = fileName.extension().string();
  for (unsigned long long n = 1;; ++n) {
    const fs::path candidate = stem + "(" + std::to_string(n) + ")" + extension;
    if (free(candidate))
      return candidate;
  }
}

}  // namespace

fs::path CreateUniqueName(const fs::path& folder, const fs::path& fileName,
                          const std::function<bool(const fs::path&)>& reserved) {
  return folder /
         UniqueName(fileName, [&](const fs::path& name) { return !reserved(name) && NothingAt(folder / name); });
}

fs::path CreateUniqueNameIn(int folder, const fs::path& fileName,
                            const std::function<bool(const fs::path&)>& reserved) {
  return UniqueName(fileName, [&](const fs::path& name) {
    struct stat seen {};
    return !reserved(name) && ::fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0;
  });
}

std::string RandomName(const std::string& pattern) {
  static const char kHex[] = "0123456789abcdef";
  std::vector<unsigned char> bytes(pattern.size());
  FillRandom(bytes.data(), bytes.size());
  std::string name = pattern;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%')
      name[i] = kHex[bytes[i] & 0x0F];
  }
  return name;
}

std::uintmax_t FreeSpace(const fs::path& path) {
  std::error_code ec;
  const fs::space_info info = fs::space(path, ec);
  return ec ? 0 : info.available;
}

CopyResult CopyStreamToFile(std::istream& in, const fs::path& target,
                            std::uintmax_t& budget) {
  CopyResult result = CopyResult::Copied;
  {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out)
      return CopyResult::WriteFailed;
    std::vector<char> chunk(kCopyChunk);
    while (result == CopyResult::Copied) {
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      const auto got = static_cast<std::uintmax_t>(in.gcount());
      if (in.bad()) {
        result = CopyResult::ReadFailed;
      } else if (got > budget) {
        result = CopyResult::NoSpace;
      } else {
        out.write(chunk.data(), static_cast<std::streamsize>(got));
        budget -= got;
        if (!out)
          result = CopyResult::WriteFailed;
        else if (!in)
          break;
      }
    }
    if (result == CopyResult::Copied) {
      out.close();
      if (!out)
        result = CopyResult::WriteFailed;
    }
  }
  if (result != CopyResult::Copied) {
    std::error_code ec;
    fs::remove(target, ec);
  }
  return result;
}

}  // namespace FileSystem
