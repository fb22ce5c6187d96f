// The seam a save calls at its steps (QVFileName::Replacement), for tests:
// each step is told, as a line, to the second user's process that the test
// started (QvSecondUser.h), and the save waits until that user has taken
// its step. A program run by a test reaches it through LD_PRELOAD and the
// pipes named in QVTEST_SAVE_SEAM.
#include "QvSaveSeam.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>

namespace {

std::set<std::string>& failingPlacements() {
  static std::set<std::string> targets;
  return targets;
}

int toSecond = -1;
int fromSecond = -1;
bool looked = false;

void lookAtEnvironment() {
  if (looked)
    return;
  looked = true;
  if (toSecond >= 0)
    return;
  const char* pipes = std::getenv("QVTEST_SAVE_SEAM");
  int to = -1, from = -1;
  if (pipes != nullptr && std::sscanf(pipes, "%d,%d", &to, &from) == 2) {
    toSecond = to;
    fromSecond = from;
  }
}

bool writeAll(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t put = ::write(toSecond, text.data() + at, text.size() - at);
    if (put > 0)
      at += static_cast<std::size_t>(put);
    else if (put < 0 && errno == EINTR)
      continue;
    else
      return false;
  }
  return true;
}

}  // namespace

extern "C" void qvtest_save_seam_connect(int to, int from) {
  toSecond = to;
  fromSecond = from;
  looked = true;
}

extern "C" void qvtest_save_seam_fail_placing(const char* target) { failingPlacements().insert(target); }

extern "C" __attribute__((visibility("default"))) void qvfilename_save_step(int step, const char* folder,
                                                                           const char* made, const char* target) {
  // Step 2 is the one before the new file takes its place.
  if (step == 2 && failingPlacements().count(target) != 0)
    ::unlink((std::string(folder) + "/" + made).c_str());
  lookAtEnvironment();
  if (toSecond < 0 || fromSecond < 0)
    return;
  // A second user gone early must not end the save's process.
  ::signal(SIGPIPE, SIG_IGN);
  if (!writeAll(std::to_string(step) + '\t' + folder + '\t' + made + '\t' + target + '\n'))
    return;
  char answer = 0;
  while (::read(fromSecond, &answer, 1) < 0 && errno == EINTR) {
  }
}
