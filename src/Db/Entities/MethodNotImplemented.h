// The quiet form of "not implemented" some entity accessors use: a
// logic_error naming the method, nothing logged.
#pragma once

#include <QV/Db/DbMessages.h>

#include <stdexcept>
#include <string>

namespace QVDB {

// Throws logic_error "The method <method>() is not implemented.".
[[noreturn]] inline void methodNotImplemented(const char* method) {
  std::string text = DbMessages::kMethodNotImplemented;
  text.replace(text.find("%s"), 2, method);
  throw std::logic_error(text);
}

}  // namespace QVDB
