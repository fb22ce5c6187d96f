/*
 * Turns a std::exception escaping a callable into its text; a thrown object of another type passes
 * through uncaught.
 */
#include "support/Thrown.h"

#include <exception>

namespace qvtest {

std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

std::string notImplementedText(const std::string& operation) {
  return "The method or operation '" + operation + "' is not implemented.";
}

}  // namespace qvtest
