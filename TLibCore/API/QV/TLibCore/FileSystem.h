// Temporary folders and free names in folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>

namespace FileSystem {

// The process's temporary folder below the system's temporary directory:
// drawn on the first call, the same for the rest of the process (later
// names are not used), created on every call. Libraries keep their unpacked
// files in folders of their own inside it. It lies in the folder
// `applicationName` that all users share when that folder is safe: a real
// folder (not a link) of root's or this user's, writable by group or others
// only with the sticky bit (the process that makes it makes it sticky and
// open to every user, as the temporary directory is). Otherwise it lies
// directly in the temporary directory as "<applicationName>-<random name>".
// The process's folder is private (0700). Empty when the folder cannot be
// made, when what lies there is not a folder of this user's own (a link,
// another user's folder), or when the shared folder has become unsafe.
std::filesystem::path NewTempLibFolderName(const std::wstring& applicationName);

// Makes `folder` private to this user (0700) when it is not there, and
// answers whether what lies there is a real folder that this user owns.
bool MakePrivateFolder(const std::filesystem::path& folder);

// True when the path names a regular file (links followed); errors give false.
bool ExistsFile(const std::filesystem::path& path);

// `folder` joined with `fileName` when nothing lies there, else with
// "stem(N)extension" for the first N = 1, 2, ... at which nothing lies.
std::filesystem::path CreateUniqueName(const std::filesystem::path& folder,
                                       const std::filesystem::path& fileName);

// The same, where names for which `reserved` answers true count as taken too.
std::filesystem::path CreateUniqueName(
    const std::filesystem::path& folder, const std::filesystem::path& fileName,
    const std::function<bool(const std::filesystem::path&)>& reserved);

// The name alone, of the folder open as `folder`: links there count as
// taken, not followed.
std::filesystem::path CreateUniqueNameIn(int folder, const std::filesystem::path& fileName,
                                         const std::function<bool(const std::filesystem::path&)>& reserved);

// A name made from `pattern` with every '%' replaced by a random lower-case
// hexadecimal digit.
std::string RandomName(const std::string& pattern);

// Bytes free for this process on the file system that holds `path`; 0 when
// that cannot be told.
std::uintmax_t FreeSpace(const std::filesystem::path& path);

enum class CopyResult { Copied, ReadFailed, WriteFailed, NoSpace };

// Writes all of `in` into `target` (created or truncated) while `budget`
// bytes last; the budget shrinks by what was written. Anything but Copied
// removes the target again.
CopyResult CopyStreamToFile(std::istream& in, const std::filesystem::path& target,
                            std::uintmax_t& budget);

}  // namespace FileSystem
