// The engine's diagnostic output: one logger per channel name, six severities,
// silent by default.
#pragma once

#include <string>

namespace Log {

// Message severity and logger threshold: a logger writes a message whose
// severity is at most its threshold; threshold 0 writes nothing.
using Severity = int;

enum : Severity {
  kCritical = 1,
  kError = 2,
  kWarning = 3,
  kInfo = 4,
  kDebug = 5,
  kTrace = 6,
};

struct LogRecord;

class ILog {
 public:
  explicit ILog(const char* channel);
  ILog(const ILog&) = delete;
  ILog& operator=(const ILog&) = delete;

  // Receives one finished line, without a line end.
  virtual void log(const char* line) = 0;
  virtual ~ILog();

  void setLevel(Severity level);
  Severity level() const;
  const std::string& channel() const;

  void critical(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void warn(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void info(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void trace(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  LogRecord* m_record;
};

class LogNull : public ILog {
 public:
  using ILog::ILog;
  void log(const char* line) override;
};

class stdoutLog : public ILog {
 public:
  using ILog::ILog;
  void log(const char* line) override;
};

class ILogFactory {
 public:
  virtual ILog* create(const char* channel) = 0;
  virtual ~ILogFactory() = default;
};

class NullLogFactory : public ILogFactory {
 public:
  ILog* create(const char* channel) override;
};

class stdoutLogFactory : public ILogFactory {
 public:
  ILog* create(const char* channel) override;
};

extern NullLogFactory defaultLogFactory;
extern ILogFactory* currentFactory;

// The logger of a channel (exact, case-sensitive name); never null.
ILog* Get(const char* channel);
ILog* initializeLogger(const char* channel);
void SetFactory(ILogFactory* factory);

// UTF-8 form of wide text, for printing wide strings in log calls; throws
// runtime_error "Symbol is not UTF-8" for a character above U+10FFFF.
std::string wconv(const wchar_t* text);
std::string wconv(const std::wstring& text);

}  // namespace Log

namespace Sys {
// Writes the UTF-8 form of `source` and a zero byte into `target`, which must
// hold 4 * wcslen(source) + 1 bytes; the room is not checked. Prefer Log::wconv.
void WstrToStrUTF8(const wchar_t* source, char* target);
}  // namespace Sys
