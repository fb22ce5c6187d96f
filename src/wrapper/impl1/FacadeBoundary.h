// Engine exceptions stop at the facade: callers catch only OdError.
#pragma once

#include <QV/Base/Error.h>
#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/WrapperMessages.h>

#include <stdexcept>
#include <utility>

namespace facade {

[[noreturn]] inline void fail(OdResult code, const char* text) { throw OdError(code, text); }
[[noreturn]] inline void notImplemented() { fail(eNotImplementedYet, QVWrapperMessages::kNotImplYet); }

// Runs an engine call; what it throws leaves as an OdError with its text, or
// with the engine status it carries.
template <class Call>
decltype(auto) engineCall(Call&& call) {
  try {
    return std::forward<Call>(call)();
  } catch (const OdError&) {
    throw;
  } catch (const QVError& error) {
    throw OdError(static_cast<OdResult>(error.code()));
  } catch (const std::exception& error) {
    throw OdError(eEngineFailure, error.what());
  }
}

}  // namespace facade
