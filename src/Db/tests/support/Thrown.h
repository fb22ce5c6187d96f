// The text of the exception a call throws, for tests of error texts.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace qvtest {

// Empty when the call returns.
inline std::string thrownText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace qvtest
