#include "FsPath.h"

#include <QV/Logger/Log.h>
#include <QV/XmlIO/XmlIOMessages.h>

#include <stdexcept>

namespace QVFsPath {

std::string toUtf8(const std::wstring& path) {
  try {
    return Log::wconv(path);
  } catch (const std::runtime_error&) {
    throw std::runtime_error(QVXmlIOMessages::kLocaleNotSupported);
  }
}

std::filesystem::path toPath(const std::wstring& path) { return std::filesystem::path(toUtf8(path)); }

}  // namespace QVFsPath
