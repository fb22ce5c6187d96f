// Every Reviewer test starts from a host just started, with the Reviewer's
// library loaded in it, its resource module set and texts for its strings.
#pragma once

#include "CommonFunctions.h"
#include "Objects/IComment.h"

#include <tvapi/tvapi.h>
#include <tvhost/Drawing.h>
#include <tvhost/Host.h>
#include <tvhost/Panels.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace reviewertest {

class ReviewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    reviewer::testing::ForgetReviewerLibrary();
    tvhost::AddProceduresLibrary(reviewer::kReviewerLibraryId);
    reviewer::resourceModule = GetTarvenApplication()->GetResourcesModule(L"Reviewer");
    for (int id = 100; id <= 108; ++id)
      tvhost::SetResourceText(L"Reviewer", unsigned(id), L"S" + std::to_wstring(id));
    tvhost::TakeEvents();
  }
  void TearDown() override {
    reviewer::resourceModule.reset();
    reviewer::testing::ForgetReviewerLibrary();
    tvhost::Reset();
  }

  // The log lines since the last call that start with `prefix`.
  static std::vector<std::string> events(const std::string& prefix = std::string()) {
    std::vector<std::string> kept;
    for (std::string& line : tvhost::TakeEvents())
      if (line.compare(0, prefix.size(), prefix) == 0)
        kept.push_back(std::move(line));
    return kept;
  }
};

// A clock fixed at 05.03.2024 14:07 UTC while it lives; tests run in UTC.
class FixedClock {
 public:
  FixedClock() : old_(reviewer::SetReviewClock(&now)) {}
  ~FixedClock() { reviewer::SetReviewClock(old_); }
  static std::chrono::system_clock::time_point now() {
    return std::chrono::system_clock::from_time_t(1709647620);
  }

 private:
  reviewer::ReviewClock old_;
};

}  // namespace reviewertest
