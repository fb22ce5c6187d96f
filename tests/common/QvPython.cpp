/*
 * Runs shell commands through a pipe and gathers what they print. The Python helpers build on run:
 * they quote the script and its arguments into one command line, then split the output into lines.
 */
#include "QvPython.h"

#include <cstdio>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

std::string python() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

std::string quote(const std::string& text) {
  std::string out = "'";
  // A single quote closes the word, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'.
  for (char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

int run(const std::string& command, std::string* output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr)
    return -1;
  std::string text;
  char buffer[4096];
  size_t n;
  // Reads to the end before pclose, since a child facing a full pipe would block and never exit.
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    text.append(buffer, n);
  const int status = pclose(pipe);
  if (output != nullptr)
    *output = text;
  // A command the shell cannot find gives the shell's 127; -1 means no pipe or an end by signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveEzdxf() {
  // Python is started for this once per process, and later calls reuse the answer.
  static const bool have = run(python() + " -c 'import ezdxf'", nullptr) == 0;
  return have;
}

std::vector<std::string> pythonOutput(const char* script, const std::string& arguments) {
  std::string output;
  std::vector<std::string> lines;
  if (run(python() + " -c " + quote(script) + " " + arguments, &output) != 0) {
    ADD_FAILURE() << output;
    return lines;
  }
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (!line.empty())
      lines.push_back(line);
  return lines;
}

std::vector<std::string> pythonOutput(const char* script, const std::vector<std::string>& arguments) {
  std::string words;
  for (const std::string& argument : arguments)
    words += " " + quote(argument);
  return pythonOutput(script, words);
}

}  // namespace qvtest
