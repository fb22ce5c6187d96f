/*
 * Checks the diagnostic hooks: assertions evaluate their condition but do nothing else, fatal
 * errors and unimplemented operations log one line and throw a logic_error, and throw_break simply
 * returns.
 */
#include <QV/Base/Hooks.h>

#include <QvLogCapture.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(Hooks, AssertionHasNoEffectButItsConditionIsEvaluated) {
  qvtest::clearLoggedLines();
  int reads = 0;
  auto readFromStream = [&] { return ++reads; };
  // The first read gives 1, so this condition is false and still has no effect. The next gives 2;
  // the final count of 2 proves that each condition was evaluated once.
  QV_ASSERT(readFromStream() == 0);
  QV_ASSERT(readFromStream() == 2);
  custom_assert(false, "file.cpp", 1, "f", "false");
  EXPECT_EQ(reads, 2);
  EXPECT_TRUE(qvtest::loggedLines().empty());
}

TEST(Hooks, FatalLogsOnBaseAndThrowsTheSameText) {
  qvtest::clearLoggedLines();
  try {
    custom_fatal("src/Base/Reader.cpp", 69, "readSection");
    FAIL() << "custom_fatal returned";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "A fatal error occured in readSection() at src/Base/Reader.cpp:69");
  }
  // Comparing the whole list also proves that the error was logged once.
  EXPECT_EQ(qvtest::loggedLines("base"),
            (std::vector<std::string>{
                "[base] [critical] A fatal error occured in readSection() at src/Base/Reader.cpp:69"}));
}

TEST(Hooks, NotImplementedLogsOnDevAndThrows) {
  qvtest::clearLoggedLines();
  try {
    qvNotImplemented("getCodePage", "Iter.cpp", 12);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The method or operation 'getCodePage' is not implemented.");
  }
  // File and line go to the log only; the exception names just the operation.
  EXPECT_EQ(qvtest::loggedLines("dev"),
            (std::vector<std::string>{"[dev] [error] not implemented getCodePage: Iter.cpp:12"}));
}

TEST(Hooks, ThrowBreakReturnsNormally) { EXPECT_NO_THROW(throw_break()); }

}  // namespace
