/*
 * Converts a wide path to bytes with QVFileName::toBytes and builds the file system path from
 * them; a failed conversion throws.
 */
#include "FsPath.h"

#include <QV/Logger/FileName.h>
#include <QV/XmlIO/XmlIOMessages.h>

#include <stdexcept>

namespace QVFsPath {

std::string toUtf8(const std::wstring& path) {
  std::string bytes;
  if (!QVFileName::toBytes(path, bytes))
    throw std::runtime_error(QVXmlIOMessages::kLocaleNotSupported);
  return bytes;
}

std::filesystem::path toPath(const std::wstring& path) { return std::filesystem::path(toUtf8(path)); }

}  // namespace QVFsPath
