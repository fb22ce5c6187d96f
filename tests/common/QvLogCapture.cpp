/*
 * Sends the program's log lines into one shared list by installing a factory whose loggers append
 * to it. The query functions copy out the lines of a channel by their prefix, and logged searches
 * those for a text.
 */
#include <QvLogCapture.h>

#include <QV/Logger/Log.h>

namespace qvtest {
namespace {

class RecordingLog : public Log::ILog {
 public:
  using ILog::ILog;
  void log(const char* line) override { loggedLines().push_back(line); }
};

class RecordingFactory : public Log::ILogFactory {
 public:
  Log::ILog* create(const char* channel) override {
    auto* logger = new RecordingLog(channel);
    logger->setLevel(Log::kTrace);
    return logger;
  }
};

const bool installed = [] {
  installLogCapture();
  return true;
}();

}  // namespace

void installLogCapture() {
  // Built on the first call, so an initialiser in another source file can install it before this
  // file's own statics have run.
  static RecordingFactory factory;
  Log::SetFactory(&factory);
}

std::vector<std::string>& loggedLines() {
  static std::vector<std::string> lines;
  return lines;
}

void clearLoggedLines() { loggedLines().clear(); }

std::vector<std::string> loggedLines(const std::string& channel) {
  std::vector<std::string> out;
  // The closing bracket and blank keep channel "Db" from matching "[DbText] ".
  const std::string prefix = "[" + channel + "] ";
  for (const auto& line : loggedLines())
    if (line.rfind(prefix, 0) == 0)
      out.push_back(line);
  return out;
}

bool logged(const std::string& channel, const std::string& part) {
  for (const std::string& line : loggedLines(channel))
    if (line.find(part) != std::string::npos)
      return true;
  return false;
}

}  // namespace qvtest
