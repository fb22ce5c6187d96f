// The DXF tests' use of Python as an outside checker.
#pragma once

#include "QvPython.h"

#include <set>
#include <string>

namespace qvtest {

// Runs the Python `script`, written to a temporary file, with the
// arguments; a run that does not end with 0 fails fatally, with its output.
void runPython(const char* script, const std::string& arguments);
// The distinct non-empty lines that the Python `script` (run with -c) prints
// for the arguments; a run that does not end with 0 fails the test, with its
// output, and gives none.
std::set<std::string> pythonLines(const char* script, const std::string& arguments);

}  // namespace qvtest
