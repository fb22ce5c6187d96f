// Cases of a user who may not write everything: root may, so a test run as
// root runs them in a child process that has become another user.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace qvtest {

// The user the cases run as under root: nobody.
inline constexpr uid_t kOtherUser = 65534;
// Exit statuses of the child that are no answer of the body.
inline constexpr int kUserNotTaken = 120;
inline constexpr int kBodyThrew = 121;

// The body's answer (0 to 119), run as a user other than root: this
// process's own user when it is not root, else kOtherUser in a child.
inline int asOtherUser(const std::function<int()>& body) {
  if (::geteuid() != 0)
    return body();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
      std::_Exit(kUserNotTaken);
    int answer = kBodyThrew;
    try {
      answer = body();
    } catch (...) {
    }
    std::fflush(nullptr);
    std::_Exit(answer);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A folder the other user may make and replace files in.
inline void giveToOtherUser(const std::filesystem::path& folder) {
  if (::geteuid() == 0 && ::chown(folder.c_str(), kOtherUser, kOtherUser) != 0)
    std::perror("chown");
}

// The prefix of a shell command that runs it as the other user.
inline const char* otherUserCommand() {
  return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

}  // namespace qvtest
