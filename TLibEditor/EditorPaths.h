// File names between the editor's texts and the file system's bytes, as Qt
// names files: UTF-8 whatever the locale. A std::filesystem::path made from
// or read as a wide string goes through the C++ locale instead, which is
// "C" in the editor, and throws at the first character outside ASCII.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path PathOf(const QString& text) {
  return std::filesystem::path(QFile::encodeName(text).toStdString());
}

inline std::filesystem::path PathOf(std::wstring_view text) {
  return PathOf(QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())));
}

inline QString TextOf(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

inline std::wstring WideOf(const std::filesystem::path& path) { return TextOf(path).toStdWString(); }
