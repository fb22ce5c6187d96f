/*
 * Hands out named loggers and converts wide text to UTF-8. Get looks a channel up in a
 * process-wide registry and, on a miss, has initializeLogger build a logger with the current
 * factory and store it there, so callers borrow the pointer and must not delete it. A severity
 * call such as info tests the logger's threshold, formats into a fixed buffer and passes the line
 * to that logger's log.
 */
#include <QV/Logger/Log.h>
#include <QV/Logger/Utf8.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

namespace Log {

struct LogRecord {
  std::string channel;
  Severity threshold = 0;
};

namespace {

constexpr size_t kLineBytes = 1000;

// One registry for the process; it owns every logger it hands out.
class Manager {
 public:
  Manager() { m_loggers.max_load_factor(1.0f); }
  ~Manager() {
    for (auto& entry : m_loggers)
      delete entry.second;
  }
  ILog* find(const std::string& name) const {
    auto it = m_loggers.find(name);
    return it == m_loggers.end() ? nullptr : it->second;
  }
  void insert(const std::string& name, ILog* logger) { m_loggers.emplace(name, logger); }

 private:
  std::unordered_map<std::string, ILog*> m_loggers;
};

// The static is built on the first call, so a Get during another file's static initialisation
// still finds a working registry.
Manager& manager() {
  static Manager instance;
  return instance;
}

void write(ILog& logger, const std::string& channel, const char* word, const char* format, va_list args) {
  char line[kLineBytes];
  // snprintf returns the full length the prefix needs, even when cut. Channel "Db" with word
  // "info" gives 12, leaving 988 bytes for message and terminator; at 1000 or more the message is
  // skipped and the cut prefix is logged alone.
  const int prefix = std::snprintf(line, sizeof line, "[%s] [%s] ", channel.c_str(), word);
  if (prefix >= 0 && static_cast<unsigned>(prefix) <= kLineBytes - 1)
    std::vsnprintf(line + prefix, kLineBytes - prefix, format, args);
  logger.log(line);
}

}  // namespace

// Created at load so that the registry outlives every static user above it.
[[maybe_unused]] static Manager& registryAtLoad = manager();

NullLogFactory defaultLogFactory;
ILogFactory* currentFactory = &defaultLogFactory;

ILog::ILog(const char* channel) : m_record(new LogRecord{channel ? channel : "", 0}) {}
ILog::~ILog() { delete m_record; }

void ILog::setLevel(Severity level) { m_record->threshold = level; }
Severity ILog::level() const { return m_record->threshold; }
const std::string& ILog::channel() const { return m_record->channel; }

// A message passes when its severity value is at most the threshold, tested before any formatting
// is done.
#define QV_LOG_AT(name, severity, word)                         \
  void ILog::name(const char* format, ...) {                    \
    if (m_record->threshold < (severity))                       \
      return;                                                   \
    va_list args;                                               \
    va_start(args, format);                                     \
    write(*this, m_record->channel, word, format, args);        \
    va_end(args);                                               \
  }

QV_LOG_AT(critical, kCritical, "critical")
QV_LOG_AT(error, kError, "error")
QV_LOG_AT(warn, kWarning, "warning")
QV_LOG_AT(info, kInfo, "info")
QV_LOG_AT(debug, kDebug, "debug")
QV_LOG_AT(trace, kTrace, "trace")
#undef QV_LOG_AT

void LogNull::log(const char*) {}

void stdoutLog::log(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

ILog* NullLogFactory::create(const char* channel) { return new LogNull(channel); }

ILog* stdoutLogFactory::create(const char* channel) {
  ILog* logger = new stdoutLog(channel);
  logger->setLevel(kCritical);
  return logger;
}

ILog* Get(const char* channel) {
  // A null channel and an empty one share the same logger.
  const std::string name(channel ? channel : "");
  if (ILog* logger = manager().find(name))
    return logger;
  return initializeLogger(name.c_str());
}

ILog* initializeLogger(const char* channel) {
  // Frees the logger if the insert throws; release must therefore come after the insert.
  std::unique_ptr<ILog> logger(currentFactory->create(channel));
  ILog* raw = logger.get();
  manager().insert(channel ? channel : "", raw);
  logger.release();
  return raw;
}

// The factory is borrowed and must outlive its use here. Loggers already registered are
// unaffected.
void SetFactory(ILogFactory* factory) { currentFactory = factory; }

namespace {

constexpr char kNotUtf8[] = "Symbol is not UTF-8";

// The UTF-8 form of `text` onto `out`; false at a character above U+10FFFF,
// with the bytes of those before it there.
bool appendText(std::string& out, const wchar_t* text) {
  for (; *text != 0; ++text) {
    const unsigned c = static_cast<unsigned>(static_cast<std::make_unsigned_t<wchar_t>>(*text));
    if (c > 0x10FFFF)
      return false;
    QVUtf8::append(out, c);
  }
  return true;
}

}  // namespace

std::string wconv(const wchar_t* text) {
  std::string out;
  if (text != nullptr && !appendText(out, text))
    throw std::runtime_error(kNotUtf8);
  return out;
}

// Conversion stops at the first zero character, so a string holding a, zero, b yields "a".
std::string wconv(const std::wstring& text) { return wconv(text.c_str()); }

}  // namespace Log

namespace Sys {

// Needs a non-null source and room in target for the bytes plus a terminator: U+00E9 alone takes
// three. On failure the bytes converted so far are copied, unterminated, before the throw.
void WstrToStrUTF8(const wchar_t* source, char* target) {
  std::string bytes;
  const bool whole = Log::appendText(bytes, source);
  std::memcpy(target, bytes.data(), bytes.size());
  if (!whole)
    throw std::runtime_error(Log::kNotUtf8);
  target[bytes.size()] = 0;
}

}  // namespace Sys
