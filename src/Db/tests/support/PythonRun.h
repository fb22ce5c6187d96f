// Outside programs that the DXF tests run as black boxes: Python with ezdxf.
#pragma once

#include "QvTestData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qvtest {

// The system's Python 3.
std::string python();
// The text as one shell word.
std::string quote(const std::string& text);
// Runs the shell command; its exit status, -1 when it could not run. The
// output, with the errors, goes to `output` when given.
int run(const std::string& command, std::string* output);
// Whether Python can import ezdxf.
bool haveEzdxf();
// Runs the Python `script`, written to a temporary file, with the
// arguments; a run that does not end with 0 fails fatally, with its output.
void runPython(const char* script, const std::string& arguments);
// The distinct non-empty lines that the Python `script` (run with -c) prints
// for the arguments; a run that does not end with 0 fails the test, with its
// output, and gives none.
std::set<std::string> pythonLines(const char* script, const std::string& arguments);

}  // namespace qvtest

// Skips the current test when Python cannot import ezdxf, or fails it under
// CI=true, where the package must be installed.
#define QV_REQUIRE_EZDXF()                                                              \
  do {                                                                                  \
    if (!qvtest::haveEzdxf()) {                                                         \
      if (qvtest::underCi())                                                            \
        FAIL() << "python3-ezdxf is missing (it belongs to the project's packages)";    \
      GTEST_SKIP() << "python3-ezdxf is not installed";                                 \
    }                                                                                   \
  } while (0)
