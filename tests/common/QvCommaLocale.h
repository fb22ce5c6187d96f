// The process in a locale whose decimal separator is a comma (de_DE.UTF-8)
// while a test needs it: what the program writes and reads must not change
// with it. scripts/common.sh generates the locale; without it a test skips.
#pragma once

#include <clocale>
#include <string>

namespace qvtest {

class CommaLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  CommaLocale() : saved_(std::setlocale(LC_ALL, nullptr)) { taken_ = std::setlocale(LC_ALL, kName) != nullptr; }
  ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  bool taken() const { return taken_; }
  // Whether the machine has it, the process's locale left as it was.
  static bool available() { return CommaLocale().taken(); }
  static std::string missing() {
    return std::string("locale ") + kName +
           " is not installed (scripts/common.sh generates it: localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
  }

 private:
  std::string saved_;
  bool taken_ = false;
};

}  // namespace qvtest

// Skips the test when the machine lacks the comma locale.
#define QV_REQUIRE_COMMA_LOCALE()                                         \
  do {                                                                    \
    if (!::qvtest::CommaLocale::available())                              \
      GTEST_SKIP() << ::qvtest::CommaLocale::missing();                   \
  } while (0)
