// A program run under address-space limits, for the tests that show a
// conversion too large for the memory it may take ends with a message and a
// failed status rather than a kill.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>

namespace qvtest {

constexpr long kBytesInMb = 1024 * 1024;

struct LimitedRun {
  int exit = -1;  // the program's exit status; 128 and more for a signal
  std::string log;
};

// The command's prefix that holds it to `limitMb` of address space; none
// for 0.
inline std::string addressSpaceLimit(long limitMb) {
  return limitMb > 0 ? "prlimit --as=" + std::to_string(limitMb * kBytesInMb) + " -- " : "";
}

// std::system's status as a shell gives it.
inline int exitOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// The least limit, in steps of `stepMb` below `mostMb`, under which
// `writes(limit)` holds; `mostMb` when none does.
template <class Writes>
long leastLimitFor(long stepMb, long mostMb, Writes writes) {
  long least = stepMb;
  while (least < mostMb && !writes(least))
    least += stepMb;
  return least;
}

// Under each limit from `fromMb` to `toMb`, the run either writes its file
// and succeeds, or tells why not and fails; never is it ended by a signal.
// At least one of the limits must be too small for it.
template <class RunUnder, class Written, class Told>
void expectEachLimitWritesOrTells(long fromMb, long toMb, long stepMb, RunUnder runUnder, Written written,
                                  Told told) {
  int refused = 0;
  for (long limit = fromMb; limit <= toMb; limit += stepMb) {
    SCOPED_TRACE("address-space limit " + std::to_string(limit) + " MB");
    const LimitedRun run = runUnder(limit);
    EXPECT_LT(run.exit, 128) << "ended by a signal:\n" << run.log;
    if (written(run)) {
      EXPECT_EQ(run.exit, 0) << run.log;
      continue;
    }
    ++refused;
    EXPECT_TRUE(told(run)) << run.log;
    EXPECT_NE(run.exit, 0) << run.log;
  }
  EXPECT_GT(refused, 0) << "no limit was too small";
}

}  // namespace qvtest
