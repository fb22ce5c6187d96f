/*
 * Runs Python scripts from a temporary file, or through pythonOutput with the lines gathered into
 * a sorted set.
 */
#include "support/PythonRun.h"

#include "support/DxfLoading.h"

namespace qvtest {

void runPython(const char* script, const std::string& arguments) {
  TempFile file(".py");
  file.write(script);
  std::string output;
  // A failed ASSERT leaves only this function; the caller goes on.
  ASSERT_EQ(run(python() + " " + quote(file.path()) + " " + arguments, &output), 0) << output;
}

std::set<std::string> pythonLines(const char* script, const std::string& arguments) {
  const std::vector<std::string> lines = pythonOutput(script, arguments);
  return std::set<std::string>(lines.begin(), lines.end());
}

}  // namespace qvtest
