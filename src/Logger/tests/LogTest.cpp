/*
 * Tests the logger registry, its message formatting and the wide-character to UTF-8 conversion.
 * Log::Get asks the installed factory for a logger the first time a channel is named and returns
 * that same logger afterwards. Tests that need to see output therefore install a factory through
 * ScopedFactory before the first Get of their channel, then read the recorded lines or captured
 * stdout. The registry and current factory are shared by the whole process, so channel names must
 * not be reused carelessly between tests.
 */
#include <QV/Logger/Log.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the lines it receives; made by a factory that hands out a fixed level.
class RecordingLog : public Log::ILog {
 public:
  RecordingLog(const char* channel, std::vector<std::string>* sink) : ILog(channel), m_sink(sink) {}
  void log(const char* line) override { m_sink->push_back(line); }

 private:
  std::vector<std::string>* m_sink;
};

class RecordingFactory : public Log::ILogFactory {
 public:
  explicit RecordingFactory(Log::Severity level) : m_level(level) {}
  Log::ILog* create(const char* channel) override {
    // The logger keeps a pointer to lines, so a channel created here may be logged to only while
    // this factory exists.
    auto* logger = new RecordingLog(channel, &lines);
    logger->setLevel(m_level);
    return logger;
  }
  std::vector<std::string> lines;

 private:
  Log::Severity m_level;
};

// Installs a factory for the scope of a test; channels must be new to the process.
struct ScopedFactory {
  // The old factory is saved in the initializer, before SetFactory replaces it. Declare the scope
  // after a local factory, so that it is destroyed first and the old factory is back before the
  // local one goes.
  explicit ScopedFactory(Log::ILogFactory* f) : previous(Log::currentFactory) { Log::SetFactory(f); }
  ~ScopedFactory() { Log::SetFactory(previous); }
  Log::ILogFactory* previous;
};

TEST(Logger, OneLoggerPerExactChannelName) {
  Log::ILog* base = Log::Get("base");
  EXPECT_EQ(base, Log::Get("base"));
  EXPECT_NE(base, Log::Get("Base"));
  EXPECT_EQ(base->channel(), "base");
}

TEST(Logger, DefaultLoggersAreSilent) {
  Log::ILog* logger = Log::Get("silent-channel");
  EXPECT_NE(dynamic_cast<Log::LogNull*>(logger), nullptr);
  EXPECT_EQ(logger->level(), 0);
  testing::internal::CaptureStdout();
  logger->error("x %d", 1);
  logger->critical("y");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Logger, StdoutFactoryWritesCriticalOnlyUntilLevelRaised) {
  Log::stdoutLogFactory factory;
  ScopedFactory scope(&factory);
  Log::ILog* dev = Log::Get("stdout-dev");
  testing::internal::CaptureStdout();
  dev->critical("disk %s", "full");
  dev->error("not shown");
  dev->setLevel(Log::kWarning);
  dev->warn("w");
  dev->info("not shown either");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[stdout-dev] [critical] disk full\n[stdout-dev] [warning] w\n");
}

TEST(Logger, SeverityWordsAndThreshold) {
  RecordingFactory factory(Log::kTrace);
  ScopedFactory scope(&factory);
  Log::ILog* logger = Log::Get("words");
  logger->critical("a");
  logger->error("b");
  logger->warn("c");
  logger->info("d");
  logger->debug("e");
  logger->trace("f");
  // The threshold is inclusive: at kError the warning is dropped, while the error still passes.
  logger->setLevel(Log::kError);
  logger->warn("dropped");
  logger->error("g");
  EXPECT_EQ(factory.lines, (std::vector<std::string>{
                               "[words] [critical] a", "[words] [error] b", "[words] [warning] c",
                               "[words] [info] d", "[words] [debug] e", "[words] [trace] f",
                               "[words] [error] g"}));
}

TEST(Logger, LongMessageCutTo999Bytes) {
  RecordingFactory factory(Log::kTrace);
  ScopedFactory scope(&factory);
  const std::string big(2000, 'x');
  Log::Get("cut")->info("%s", big.c_str());
  ASSERT_EQ(factory.lines.size(), 1u);
  // The limit covers the whole line: the prefix "[cut] [info] " takes 13 bytes, leaving 986 for
  // the message.
  EXPECT_EQ(factory.lines[0].size(), 999u);
  EXPECT_EQ(factory.lines[0].substr(0, 14), "[cut] [info] x");
}

TEST(Logger, OverlongChannelNameDropsTheMessage) {
  RecordingFactory factory(Log::kTrace);
  ScopedFactory scope(&factory);
  // Brackets, spaces and "[info]" add 10 bytes to the 990, so the prefix alone would need 1000 and
  // no message byte fits in 999.
  const std::string channel(990, 'c');
  Log::Get(channel.c_str())->info("message");
  ASSERT_EQ(factory.lines.size(), 1u);
  EXPECT_EQ(factory.lines[0].find("message"), std::string::npos);
  EXPECT_EQ(factory.lines[0].size(), 999u);
}

TEST(Logger, FactoryChangeKeepsExistingChannels) {
  // This Get must precede the factory change, so that the channel already has its logger.
  Log::ILog* before = Log::Get("kept-channel");
  RecordingFactory factory(Log::kTrace);
  ScopedFactory scope(&factory);
  EXPECT_EQ(Log::Get("kept-channel"), before);
  Log::Get("kept-channel")->critical("nothing recorded");
  EXPECT_TRUE(factory.lines.empty());
}

struct Utf8Case {
  std::wstring text;
  std::string bytes;
};

TEST(Logger, WconvEncodesUtf8) {
  // Covers both sides of each change in encoded length, such as 0x7FF as DF BF and 0x800 as E0 A0
  // 80. A lone surrogate, 0xD800, is encoded as three bytes, not refused.
  const Utf8Case cases[] = {
      {L"", ""},
      {std::wstring{wchar_t(0x41), wchar_t(0xE9), wchar_t(0x20AC), wchar_t(0x1F600)},
       "\x41\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {std::wstring{wchar_t(0xD800)}, "\xED\xA0\x80"},
      {std::wstring{wchar_t(0x7F), wchar_t(0x80), wchar_t(0x7FF), wchar_t(0x800), wchar_t(0xFFFF),
                    wchar_t(0x10000), wchar_t(0x10FFFF)},
       "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Log::wconv(c.text), c.bytes);
  EXPECT_EQ(Log::wconv(static_cast<const wchar_t*>(nullptr)), "");
}

TEST(Logger, WconvRefusesCodePointsBeyondUnicode) {
  const wchar_t beyond[] = {wchar_t(0x41), wchar_t(0x110000), 0};
  try {
    Log::wconv(beyond);
    FAIL() << "expected runtime_error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Symbol is not UTF-8");
  }
  // Where wchar_t is a signed 32-bit type this value is negative, so a signed comparison with the
  // upper limit alone would let it through.
  const wchar_t topBit[] = {static_cast<wchar_t>(0x80000000u), 0};
  EXPECT_THROW(Log::wconv(topBit), std::runtime_error);
}

TEST(Logger, WstrToStrUtf8KeepsBytesBeforeTheBadCharacter) {
  const wchar_t text[] = {wchar_t(0x41), wchar_t(0x42), wchar_t(0x110000), 0};
  // Room for three characters of four bytes and a terminator; the '#' marks reveal which bytes
  // were left untouched.
  char target[4 * 3 + 1] = {'#', '#', '#', '#'};
  EXPECT_THROW(Sys::WstrToStrUTF8(text, target), std::runtime_error);
  EXPECT_EQ(target[0], 'A');
  EXPECT_EQ(target[1], 'B');
  EXPECT_EQ(target[2], '#');  // no terminating zero
}

}  // namespace
