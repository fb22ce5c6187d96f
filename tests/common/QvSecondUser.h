// A second user of the test's folders, other than the one who saves (root,
// or the user QvOtherUser.h runs a save as), who takes a step of their own
// at the very point of a save that the step aims at: the save calls its
// seam (QvSaveSeam.h) at each of its steps and waits while this user acts.
// Only root can start such a user; a test run otherwise skips.
#pragma once

#include "QvSaveSeam.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace qvtest {

// The second user: no account has this id.
inline constexpr uid_t kSecondUser = 65533;

// A step of a save, as the seam tells it.
struct SaveStepSeen {
  int step = 0;
  std::string folder;
  std::string made;    // the new file's name in the folder
  std::string target;  // the file it is to replace
};

class SecondUser {
 public:
  using Step = std::function<void(const SaveStepSeen&)>;

  // Steps of QVFileName::SaveStep.
  static constexpr int kMade = 1;
  static constexpr int kPlacing = 2;
  static constexpr int kFolderMade = 3;
  static constexpr int kExchanged = 4;

  // Forks the user's process, which takes `step` at each save step `aimed`
  // and passes every other.
  SecondUser(int aimed, Step step) {
    if (::geteuid() != 0)
      return;
    int requests[2], answers[2], results[2];
    if (::pipe(requests) != 0 || ::pipe(answers) != 0 || ::pipe(results) != 0)
      return;
    std::fflush(nullptr);
    m_process = ::fork();
    if (m_process == 0) {
      ::close(requests[1]);
      ::close(answers[0]);
      ::close(results[0]);
      if (::setgroups(0, nullptr) != 0 || ::setgid(kSecondUser) != 0 || ::setuid(kSecondUser) != 0)
        std::_Exit(120);
      serve(requests[0], answers[1], results[1], aimed, step);
      std::_Exit(0);
    }
    ::close(requests[0]);
    ::close(answers[1]);
    ::close(results[1]);
    m_to = requests[1];
    m_from = answers[0];
    m_results = results[0];
  }
  SecondUser(const SecondUser&) = delete;
  SecondUser& operator=(const SecondUser&) = delete;
  ~SecondUser() { finish(); }

  // Whether the user's process runs: false when the test is not root.
  bool started() const { return m_process > 0; }

  // Saves of this process and of what it forks reach the user.
  void reachFromHere() const { qvtest_save_seam_connect(m_to, m_from); }
  // Saves of a program run with this before its command reach the user.
  std::string environment() const {
    std::string asan = "verify_asan_link_order=0";
    if (const char* set = std::getenv("ASAN_OPTIONS"); set != nullptr && *set != 0)
      asan += std::string(":") + set;
    return "env LD_PRELOAD='" + std::string(QVTEST_SAVE_SEAM_LIBRARY) + "' QVTEST_SAVE_SEAM=" +
           std::to_string(m_to) + "," + std::to_string(m_from) + " ASAN_OPTIONS='" + asan + "' ";
  }

  // Ends the user's process: how many steps it took (-1 when it did not run).
  int finish() {
    if (m_process <= 0)
      return m_taken;
    qvtest_save_seam_connect(-1, -1);
    ::close(m_to);
    ::close(m_from);
    int taken = -1;
    if (::read(m_results, &taken, sizeof taken) != static_cast<ssize_t>(sizeof taken))
      taken = -1;
    ::close(m_results);
    int status = 0;
    ::waitpid(m_process, &status, 0);
    m_process = 0;
    m_taken = taken;
    return m_taken;
  }

 private:
  static void serve(int requests, int answers, int results, int aimed, const Step& step) {
    int taken = 0;
    std::string line;
    char byte = 0;
    for (;;) {
      const ssize_t got = ::read(requests, &byte, 1);
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0)
        break;
      if (byte != '\n') {
        line += byte;
        continue;
      }
      SaveStepSeen seen;
      std::size_t at = 0;
      std::string fields[4];
      for (int i = 0; i < 4; ++i) {
        const std::size_t tab = i < 3 ? line.find('\t', at) : std::string::npos;
        fields[i] = line.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
        at = tab == std::string::npos ? line.size() : tab + 1;
      }
      line.clear();
      seen.step = std::atoi(fields[0].c_str());
      seen.folder = fields[1];
      seen.made = fields[2];
      seen.target = fields[3];
      if (seen.step == aimed) {
        try {
          step(seen);
        } catch (...) {
        }
        ++taken;
      }
      const char answer = 1;
      if (::write(answers, &answer, 1) != 1)
        break;
    }
    if (::write(results, &taken, sizeof taken) != static_cast<ssize_t>(sizeof taken))
      std::_Exit(121);
  }

  pid_t m_process = 0;
  int m_to = -1;
  int m_from = -1;
  int m_results = -1;
  int m_taken = -1;
};

}  // namespace qvtest
