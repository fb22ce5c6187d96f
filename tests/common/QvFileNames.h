// File names a user gives in their own language, and the two character-type
// locales a process may run in: what is written under such a name must be
// found under it in either.
#pragma once

#include <clocale>
#include <filesystem>
#include <set>
#include <string>

namespace qvtest {

// A file name's stem as its UTF-8 bytes, spelt out so that no conversion of
// the code under test makes it.
struct UserName {
  const char* what;
  const char* stem;
};
inline constexpr UserName kUserNames[] = {
    {"Cyrillic", "\xD0\xBA\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x8F"},  // копия
    {"Latin1", "\xC3\x9C" "bersicht"},                         // Übersicht
};

// Both are on every machine.
inline constexpr const char* kCtypeLocales[] = {"C", "C.UTF-8"};

// The process's character type in a locale while the object lives.
class CtypeLocale {
 public:
  explicit CtypeLocale(const char* name) : saved_(std::setlocale(LC_CTYPE, nullptr)) {
    taken_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~CtypeLocale() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  CtypeLocale(const CtypeLocale&) = delete;
  CtypeLocale& operator=(const CtypeLocale&) = delete;

  bool taken() const { return taken_; }

 private:
  std::string saved_;
  bool taken_ = false;
};

// The names a folder holds, as its bytes: what a save left beside its file
// shows among them.
inline std::set<std::string> namesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().native());
  return names;
}

}  // namespace qvtest
