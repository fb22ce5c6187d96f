// Files of the XML tests: a fresh temporary folder per test, file contents,
// the black-box check with xmllint, and the two dump options.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QVDB2XmlWriter;

namespace qvtest {

// A new folder under the system's temporary folder, removed with everything in
// it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return m_path; }
  std::wstring wpath() const;
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
bool exists(const std::string& path);

// Runs `xmllint --noout` on the file; the result holds its complaints.
struct XmllintResult {
  bool accepted = false;
  std::string output;
};
XmllintResult xmllint(const std::string& path);
// One run over every file given.
XmllintResult xmllint(const std::vector<std::string>& paths);

// Builds a document through `fill`, writes it by destroying the writer, checks
// it with xmllint (a failed check is a test failure) and returns its text.
std::string writeDocument(const std::function<void(QVDB2XmlWriter&)>& fill);

// The XML declaration and root element around `body` (lines indented by the
// caller, each ending with a line feed).
std::string document(const std::string& body);

// Turns the dump options on for the life of the object, through the process's
// options instance, and back to their defaults afterwards.
class ScopedDumpOptions {
 public:
  ScopedDumpOptions(bool writeDefaults, bool writeComments);
  ~ScopedDumpOptions();
};

// Reads `text` as a config.xml into the process's options instance.
void loadOptions(const std::string& text);

}  // namespace qvtest
