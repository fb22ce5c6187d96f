// Paths are 8-bit file-system strings; wide texts map to them as UTF-8.
#pragma once

#include "QV/TLibCore/Converters.h"

#include <QString>

#include <filesystem>
#include <string>

inline std::filesystem::path PathFromWide(const std::wstring& text) {
  return std::filesystem::path(Converters::ToUtf8(text));
}

inline std::wstring WideFromPath(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  return Converters::FromUtf8(bytes.data(), bytes.size());
}

inline QString QStringFromPath(const std::filesystem::path& path) {
  return QString::fromUtf8(path.native().data(), static_cast<qsizetype>(path.native().size()));
}
