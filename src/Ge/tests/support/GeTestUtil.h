// Helpers of the geometry tests: expected failures and coordinate matchers.
#pragma once

#include <QvLogCapture.h>

#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace getest {

// The call fails as a logged not-implemented operation of that name: one line
// on channel "dev" and the logic_error text.
inline ::testing::AssertionResult failsNotImplemented(const std::function<void()>& call, const std::string& name) {
  qvtest::clearLoggedLines();
  try {
    call();
  } catch (const std::logic_error& e) {
    const std::string expected = "The method or operation '" + name + "' is not implemented.";
    if (e.what() != expected)
      return ::testing::AssertionFailure() << "threw \"" << e.what() << "\"";
    const auto lines = qvtest::loggedLines("dev");
    const std::string prefix = "[dev] [error] not implemented " + name + ": ";
    if (lines.size() != 1 || lines[0].rfind(prefix, 0) != 0)
      return ::testing::AssertionFailure() << "logged " << lines.size() << " dev lines"
                                           << (lines.empty() ? "" : ", first: " + lines[0]);
    return ::testing::AssertionSuccess();
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "threw another kind: " << e.what();
  }
  return ::testing::AssertionFailure() << "did not throw";
}

// The call fails with the silent 'this' text and logs nothing.
inline ::testing::AssertionResult failsSilently(const std::function<void()>& call) {
  qvtest::clearLoggedLines();
  try {
    call();
  } catch (const std::logic_error& e) {
    if (std::string(e.what()) != "The method or operation 'this' is not implemented.")
      return ::testing::AssertionFailure() << "threw \"" << e.what() << "\"";
    if (!qvtest::loggedLines().empty())
      return ::testing::AssertionFailure() << "logged: " << qvtest::loggedLines()[0];
    return ::testing::AssertionSuccess();
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "threw another kind: " << e.what();
  }
  return ::testing::AssertionFailure() << "did not throw";
}

// The call throws exactly the exception type E with the text.
template <class E>
::testing::AssertionResult throwsWithText(const std::function<void()>& call, const std::string& text) {
  try {
    call();
  } catch (const E& e) {
    if (e.what() != text)
      return ::testing::AssertionFailure() << "threw \"" << e.what() << "\"";
    return ::testing::AssertionSuccess();
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "threw another kind: " << e.what();
  }
  return ::testing::AssertionFailure() << "did not throw";
}

// Not-implemented operations never read their argument, so a class whose
// definition is not at hand is passed as storage under its name.
template <class T>
const T& unreadArgument() {
  alignas(16) static unsigned char storage[256];
  return *reinterpret_cast<const T*>(storage);
}

inline ::testing::AssertionResult near3(const QVGeVector3d& got, const QVGeVector3d& want, double eps = 1e-12) {
  if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps && std::fabs(got.z - want.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not ("
                                       << want.x << ", " << want.y << ", " << want.z << ")";
}

inline ::testing::AssertionResult near3(const QVGePoint3d& got, const QVGePoint3d& want, double eps = 1e-12) {
  return near3(got.asVector(), want.asVector(), eps);
}

inline ::testing::AssertionResult near2(const QVGeVector2d& got, const QVGeVector2d& want, double eps = 1e-12) {
  if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", "
                                       << want.y << ")";
}

inline ::testing::AssertionResult near2(const QVGePoint2d& got, const QVGePoint2d& want, double eps = 1e-12) {
  return near2(got.asVector(), want.asVector(), eps);
}

}  // namespace getest
