// Every logger of a test program that links this records its lines at trace
// level, so tests can check what the engine logged. Installed before main, so
// that no channel is created by the default silent factory first.
#pragma once

#include <string>
#include <vector>

namespace qvtest {

// Lines logged since the last clear, as "[channel] [level] message".
std::vector<std::string>& loggedLines();
void clearLoggedLines();
// The lines of one channel.
std::vector<std::string> loggedLines(const std::string& channel);
// Whether a line of the channel holds `part`.
bool logged(const std::string& channel, const std::string& part);

// Installs the recording factory; repeated calls do nothing more. For static
// initialisers of a test program that log before main.
void installLogCapture();

}  // namespace qvtest
