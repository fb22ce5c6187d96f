// Outside programs that the DXF tests run as black boxes: Python with ezdxf.
#pragma once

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

}  // namespace qvtest
