// Outside programs that tests run as black boxes: the system's Python, with
// ezdxf for the DXF checks.
#pragma once

#include "QvTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
// The non-empty lines, in order, that the Python `script` (run with -c)
// prints for the arguments (the words already quoted); a run that does not
// end with 0 fails the test, with its output, and gives none.
std::vector<std::string> pythonOutput(const char* script, const std::string& arguments);
// The same with each argument one word.
std::vector<std::string> pythonOutput(const char* script, const std::vector<std::string>& arguments);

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
