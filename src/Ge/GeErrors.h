// The two failure forms of unfinished geometry operations.
#pragma once

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeMessages.h>

#include <stdexcept>

// Defaults that a derived implementation is expected to replace: no log line.
[[noreturn]] inline void qvGeThisNotImplemented() {
  throw std::logic_error(QVGeMessages::kThisNotImplemented);
}

// Logged operations use QV_NOT_IMPLEMENTED("name") of QV/Base/Hooks.h.
