// Engine exceptions stop at the facade: callers catch only OdError.
#pragma once

#include <QV/Base/Error.h>
#include <QV/Wrapper/OdError.h>
#include <QV/Wrapper/WrapperMessages.h>

#include <new>
#include <stdexcept>
#include <utility>

class QVRxObject;

namespace facade {

[[noreturn]] inline void fail(OdResult code, const char* text) { throw OdError(code, text); }
[[noreturn]] inline void notImplemented() { fail(eNotImplementedYet, QVWrapperMessages::kNotImplYet); }

// Runs an engine call; what it throws leaves as an OdError with its text, or
// with the engine status it carries. Memory running out is the process's,
// not the engine's: it leaves as it came, so that a converter can tell it.
template <class Call>
decltype(auto) engineCall(Call&& call) {
  try {
    return std::forward<Call>(call)();
  } catch (const OdError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const QVError& error) {
    throw OdError(static_cast<OdResult>(error.code()));
  } catch (QVDB::ErrorStatus status) {
    // Some engine checks throw the bare status.
    throw OdError(static_cast<OdResult>(status));
  } catch (const std::exception& error) {
    throw OdError(eEngineFailure, error.what());
  }
}

// The engine object behind a wrapper as the engine class the wrapper stands
// for; a wrapper of another class is the caller's error, refused here rather
// than followed into another object's memory.
template <class Engine, class Object>
Engine* engineAs(Object* object) {
  auto* engine = dynamic_cast<Engine*>(object);
  if (engine == nullptr)
    fail(eWrongClass, QVWrapperMessages::kCallMO);
  return engine;
}

// A status the caller cannot be given back: any failure throws.
inline void mustSucceed(QVDB::ErrorStatus status) {
  if (status != QVDB::eOk)
    fail(eThinkRequired, QVWrapperMessages::kThinkRequired);
}

}  // namespace facade
