// The fixture of tests that save the shared drawings: the engine's classes
// registered and a temporary folder of the process for the saved files,
// removed afterwards.
#pragma once

#include "QvTestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qvtest {

class DrawingSaves : public ::testing::TestWithParam<Drawing> {
 protected:
  // `prefix` names the folder, so that test programs running at once keep
  // apart.
  explicit DrawingSaves(const char* prefix) : m_prefix(prefix) {}
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path dir;

 private:
  std::string m_prefix;
};

}  // namespace qvtest
