// What an operation throws, as text, for the tests of failing operations.
#pragma once

#include <functional>
#include <string>

namespace qvtest {

// The exception's text; "(nothing thrown)" when the call returns.
std::string thrownText(const std::function<void()>& run);
// The text an operation that is not implemented throws.
std::string notImplementedText(const std::string& operation);

}  // namespace qvtest
