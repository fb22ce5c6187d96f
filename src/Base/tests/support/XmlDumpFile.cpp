/*
 * Lets the caller fill an XML file in a fresh temporary directory, reads the text back and has
 * xmllint judge the file. The order matters: the writer must be gone before the file is read, and
 * the directory may go only after xmllint has run.
 */
#include "support/XmlDumpFile.h"

#include <QV/XmlIO/DB2XmlWriter.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace qvtest {

XmlDumpFile writeXmlDump(const std::function<void(IQVXmlDBFiler&)>& fill) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/qvdbbase-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  const std::string dir = buffer.data();
  const std::string path = dir + "/dump.xml";  // ASCII, so widening is exact
  {
    // The enclosing block destroys the writer, so what it still writes at its end is in the file
    // before it is read.
    QVDB2XmlWriter writer(std::wstring(path.begin(), path.end()), kQvdbDocumentRoot);
    fill(writer);
  }
  XmlDumpFile result;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  result.text = text.str();

  const std::string command = "xmllint --noout '" + path + "' 2>&1";
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
      result.xmllintOutput += line;
    // A zero exit status is not enough: a printed warning also counts as rejection, since stderr
    // is sent into the pipe.
    result.accepted = pclose(pipe) == 0 && result.xmllintOutput.empty();
  } else {
    result.xmllintOutput = "cannot run xmllint";
  }
  // With an error code, a failed clean-up does not throw and the result is still returned.
  std::error_code error;
  std::filesystem::remove_all(dir, error);
  return result;
}

}  // namespace qvtest
