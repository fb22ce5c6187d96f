// Python with ezdxf, run by the facade's tests as an outside reader of the
// files they write and read.
#pragma once

#include "QvTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest {

// The text as one shell word.
std::string shellWord(const std::string& text);
// Whether the system's Python can import ezdxf.
bool ezdxfInstalled();
// The lines the Python `script` prints for the arguments; a run that does
// not end with 0 fails the test (with its output) and gives none.
std::vector<std::string> pythonOutput(const char* script, const std::vector<std::string>& arguments);

}  // namespace qvtest

// Skips without ezdxf, or fails under CI=true, where it must be installed.
#define QV_NEED_EZDXF()                                                               \
  do {                                                                                \
    if (!qvtest::ezdxfInstalled()) {                                                  \
      if (qvtest::underCi())                                                          \
        FAIL() << "python3-ezdxf is missing (it belongs to the project's packages)";  \
      GTEST_SKIP() << "python3-ezdxf is not installed";                               \
    }                                                                                 \
  } while (0)
