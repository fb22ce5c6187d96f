// Wide paths to the file system's bytes (QVFileName), for the dump's file
// operations, which throw for a name no file has.
#pragma once

#include <filesystem>
#include <string>

namespace QVFsPath {

// Throws runtime_error "locale not supported" for a character no name holds.
std::string toUtf8(const std::wstring& path);
std::filesystem::path toPath(const std::wstring& path);

}  // namespace QVFsPath
