// Wide paths to the file system: always UTF-8, whatever the process's locale.
#pragma once

#include <filesystem>
#include <string>

namespace QVFsPath {

// Throws runtime_error "locale not supported" for a character above U+10FFFF.
std::string toUtf8(const std::wstring& path);
std::filesystem::path toPath(const std::wstring& path);

}  // namespace QVFsPath
