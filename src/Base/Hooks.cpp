#include <QV/Base/Hooks.h>

#include <QV/Logger/Log.h>

#include <cstdio>
#include <stdexcept>
#include <string>

void custom_assert(bool, const char*, int, const char*, const char*) {}

void custom_fatal(const char* file, int line, const char* function) {
  char text[1000];
  std::snprintf(text, sizeof text, "%s%s() at %s:%d", kFatalErrorStart, function, file, line);
  Log::Get("base")->critical("%s", text);
  throw std::logic_error(text);
}

void throw_break() {
  try {
    throw std::runtime_error("Assertion failed");
  } catch (const std::runtime_error&) {
  }
}

void dbg_break() {
#if defined(__x86_64__) || defined(__i386__)
  __asm__ volatile("int3");
#else
  __builtin_trap();
#endif
}

void qvNotImplemented(const char* operation, const char* file, int line) {
  Log::Get("dev")->error("not implemented %s: %s:%d", operation, file, line);
  throw std::logic_error(std::string("The method or operation '") + operation + "' is not implemented.");
}
