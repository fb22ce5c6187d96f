// Each test starts and ends without a wrapper pool, the classes registered.
#pragma once

#include <QV/Db/InitApp.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdError.h>

#include <gtest/gtest.h>

#include <string>

namespace qvtest {

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    initApp();
    wrpMemoryFree();
  }
  void TearDown() override { wrpMemoryFree(); }
};

// The OdError that `call` throws, with its text; fails when none.
template <class Call>
std::string facadeError(Call&& call) {
  try {
    call();
  } catch (const OdError& error) {
    return error.what();
  } catch (const std::exception& other) {
    return std::string("not an OdError: ") + other.what();
  }
  return "nothing thrown";
}

}  // namespace qvtest
