/*
 * Runs Python in a child process and hands its printed lines back to a test. Script and arguments
 * are quoted as shell words, joined into one command and read through a pipe until it ends; a
 * non-zero exit becomes a test failure showing the output. The ezdxf check goes the same way, once
 * per process.
 */
#include "support/OutsidePython.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

namespace {

std::string python() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

// Errors are merged into the output, so a traceback reaches the failure message. -1 stands for a
// pipe that did not open or a child that did not exit normally.
int run(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr)
    return -1;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Inside single quotes the shell expands nothing. A quote in the text closes the word, is escaped
// and reopens it: it's becomes 'it'\''s'.
std::string shellWord(const std::string& text) {
  std::string out = "'";
  for (char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool ezdxfInstalled() {
  static const bool installed = [] {
    std::string ignored;
    return run(python() + " -c 'import ezdxf'", ignored) == 0;
  }();
  return installed;
}

std::vector<std::string> pythonOutput(const char* script, const std::vector<std::string>& arguments) {
  std::string command = python() + " -c " + shellWord(script);
  for (const std::string& argument : arguments)
    command += " " + shellWord(argument);
  std::string output;
  std::vector<std::string> lines;
  if (run(command, output) != 0) {
    ADD_FAILURE() << output;
    return lines;
  }
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (!line.empty())
      lines.push_back(line);
  return lines;
}

}  // namespace qvtest
