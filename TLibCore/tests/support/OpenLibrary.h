// A handle of the library-file interface that is closed when the test ends.
#pragma once

#include "QV/TLibCore/TLibCore.h"

#include <filesystem>
#include <string>

namespace tlibtest {

class ScopedHandle {
 public:
  explicit ScopedHandle(int handle) : m_handle(handle) {}
  ~ScopedHandle() { CloseLibrary(m_handle); }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;

  operator int() const { return m_handle; }

 private:
  int m_handle;
};

inline QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

inline QString Q(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace tlibtest
