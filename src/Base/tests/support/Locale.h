// The Base test program runs in the locale of its environment (C.UTF-8 under
// CTest): code page 46, wide formatting and white-space tests depend on it.
#pragma once

#include <string>

namespace qvtest {

// Switches the whole process locale for one scope and restores it after.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the locale is not installed on this machine.
  bool active() const { return m_active; }

 private:
  std::string m_previous;
  bool m_active = false;
};

}  // namespace qvtest
