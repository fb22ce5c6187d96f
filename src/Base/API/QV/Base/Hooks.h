// Hooks through which engine code reports internal conditions.
#pragma once

// An assertion has no effect, but callers always evaluate the condition: some
// conditions read from a stream, and that read must happen.
void custom_assert(bool condition, const char* file, int line, const char* function, const char* expression);

// Logs "A fatal error occured in <function>() at <file>:<line>" at critical
// level on channel "base" and throws logic_error with the same text.
[[noreturn]] void custom_fatal(const char* file, int line, const char* function);
// What that text starts with, which tells its exception from others.
inline constexpr char kFatalErrorStart[] = "A fatal error occured in ";

void throw_break();
void dbg_break();

// Logs "not implemented <operation>: <file>:<line>" at error level on channel
// "dev" and throws logic_error "The method or operation '<operation>' is not
// implemented.".
[[noreturn]] void qvNotImplemented(const char* operation, const char* file, int line);

#define QV_ASSERT(cond) custom_assert(static_cast<bool>(cond), __FILE__, __LINE__, __func__, #cond)
#define QV_FATAL() custom_fatal(__FILE__, __LINE__, __func__)
#define QV_NOT_IMPLEMENTED(operation) qvNotImplemented(operation, __FILE__, __LINE__)
