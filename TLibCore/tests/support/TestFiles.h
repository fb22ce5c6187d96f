// Files, folders, archives and outside programs for the library-file tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tlibtest {

// A new folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// UTF-16 little-endian bytes of a UTF-8 text, with the byte-order mark.
std::string Utf16Le(const std::string& utf8);

// An entry of an archive made by the tests themselves.
struct RawEntry {
  std::string name;
  std::string bytes;
  bool deflate = false;
};
// Writes exactly these entries, in this order.
void MakeZip(const std::filesystem::path& path, const std::vector<RawEntry>& entries);

// Entry names in the archive's order, read straight through libzip.
std::vector<std::string> ZipEntryNames(const std::filesystem::path& path);

// The bytes of one entry, read straight through libzip; empty when absent.
std::string ZipEntryBytes(const std::filesystem::path& path, const std::string& name);

// Flips one byte of the first place where `marker` occurs in the file.
void DamageFile(const std::filesystem::path& path, const std::string& marker);

// Whether `text` has the form: '#' stands for a lower-case hexadecimal digit,
// '?' for one of 8, 9, a, b (a UUID's variant), anything else for itself.
bool HasForm(const std::string& text, const std::string& form);
inline constexpr char kUuidForm[] = "########-####-4###-?###-############";

// A label as a test name: letters, digits and '_' only.
std::string CaseName(const std::string& label);

struct ProgramRun {
  int status = -1;  // exit status; -1 when it could not run or did not exit
  std::string output;  // standard output and standard error
};
// Runs a program found on PATH with these arguments; no shell is involved.
ProgramRun RunProgram(const std::vector<std::string>& arguments);

}  // namespace tlibtest
