// The system services: file times and sizes, environment variables, the
// system code page, the one object of the process, and the operations that
// are not implemented.
#include <QV/Db/RxSystemServices.h>

#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the system services against real files and the environment of the process, and compares the
// answers with known values or with what the operating system reports. Each test gets its own
// services object and a scratch directory that is made before it and removed after it; paths are
// widened on the way in because the services take wide text. File queries signal failure with -1,
// while the operations that are not implemented throw. Locale and environment belong to the whole
// process, so the tests that change them clean up at the end.
QVDB::String wide(const fs::path& path) { return QVDB::String(path.wstring().c_str()); }

class SystemServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the directories of test programs running at the same time apart.
    dir = fs::temp_directory_path() / ("qv_sysservices_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path file(const char* name, const std::string& bytes) {
    const fs::path path = dir / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are in the file before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The modification time of `path` set to `seconds`.
  static void setMTime(const fs::path& path, long seconds) {
    // utimes takes the access time first and the modification time second; both get the same whole
    // second.
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
  }
  QVRxSystemServicesImpl services;
  fs::path dir;
};

TEST_F(SystemServices, FileSizesAndTimesComeFromTheFilesStatus) {
  const fs::path empty = file("empty", "");
  const fs::path five = file("five", "12345");
  setMTime(five, 1000000000);
  // Read after setMTime, because changing the times of a file also moves its status change time,
  // which is what st_ctime holds. That moment cannot be a constant, so the expected value comes
  // from the file.
  struct stat status {};
  ASSERT_EQ(::stat(five.c_str(), &status), 0);
  struct Case {
    fs::path path;
    long long size, mtime, ctime;
  };
  // -1 is the expected answer for a path without a status, also when its parent directory is
  // missing. -2 is only a mark in this table: the times of that file are not checked.
  const Case cases[] = {
      {empty, 0, -2, -2},
      {five, 5, 1000000000, static_cast<long long>(status.st_ctime)},
      {dir / "missing", -1, -1, -1},
      {dir / "missing" / "deeper", -1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(services.getFileSize(wide(c.path)), c.size) << c.path;
    if (c.mtime != -2) {
      EXPECT_EQ(services.getFileMTime(wide(c.path)), c.mtime) << c.path;
      EXPECT_EQ(services.getFileCTime(wide(c.path)), c.ctime) << c.path;
    }
  }
}

TEST_F(SystemServices, ASymbolicLinkAnswersForItsTarget) {
  const fs::path target = file("target", "0123456789");
  setMTime(target, 1234567890);
  const fs::path link = dir / "link";
  fs::create_symlink(target, link);
  // The link was made after the target's time was set back, so its own time would be recent. The
  // values here can only be the target's.
  EXPECT_EQ(services.getFileMTime(wide(link)), 1234567890);
  EXPECT_EQ(services.getFileSize(wide(link)), 10);
  // A dangling link has no status to give.
  fs::remove(target);
  EXPECT_EQ(services.getFileSize(wide(link)), -1);
  EXPECT_EQ(services.getFileMTime(wide(link)), -1);
}

TEST_F(SystemServices, APathThatDoesNotConvertGivesMinusOne) {
  QVDB::String path = wide(file("plain", "x"));
  // 0x110000 is one past the last Unicode code point, 0x10FFFF, so it has no multibyte form. The
  // file without that character exists, so dropping the character instead of failing would give a
  // size of 1.
  path += static_cast<wchar_t>(0x110000);
  EXPECT_EQ(services.getFileSize(path), -1);
  EXPECT_EQ(services.getFileMTime(path), -1);
  EXPECT_EQ(services.getFileCTime(path), -1);
}

TEST_F(SystemServices, NonAsciiPathsConvertInAUtf8Locale) {
  // A null locale only asks for the current one. The name is copied because a later setlocale call
  // may overwrite the returned text.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
    GTEST_SKIP() << "no C.UTF-8 locale";
  // The file is created from the raw UTF-8 bytes c3 a9 and looked up below through the wide
  // character U+00E9, so the two meet only if the conversion yields those bytes.
  const fs::path path = dir / "caf\xc3\xa9";
  std::ofstream(path, std::ios::binary) << "abc";
  EXPECT_EQ(services.getFileSize(QVDB::String((dir.wstring() + L"/caf\u00e9").c_str())), 3);
  std::setlocale(LC_CTYPE, previous.c_str());
}

TEST_F(SystemServices, EnvironmentVariablesAreReadOrLeaveTheValueAlone) {
  const char* name = "QV_SYSTEM_SERVICES_TEST";
  struct Case {
    const char* set;  // null: unset
    QVDB::ErrorStatus status;
    const wchar_t* value;
  };
  // A variable set to an empty text counts as found: it gives eOk and empties the value. Only the
  // unset one gives eKeyNotFound, and then the caller's text stays.
  const Case cases[] = {
      {nullptr, QVDB::eKeyNotFound, L"before"},
      {"", QVDB::eOk, L""},
      {"some value", QVDB::eOk, L"some value"},
  };
  for (const Case& c : cases) {
    // Each case replaces what the one before left: the last argument of setenv is 1, so an
    // existing text is overwritten.
    if (c.set == nullptr)
      ::unsetenv(name);
    else
      ::setenv(name, c.set, 1);
    QVDB::String value(L"before");
    EXPECT_EQ(services.getEnvVar(QVDB::String(L"QV_SYSTEM_SERVICES_TEST"), value), c.status) << c.value;
    EXPECT_EQ(value, c.value);
  }
  ::unsetenv(name);
  // Fixes the number behind the status as well, so renumbering the enumeration fails here.
  EXPECT_EQ(QVDB::eKeyNotFound, 22);
}

TEST_F(SystemServices, TheCodePageIsUtf8UntilChanged) {
  EXPECT_EQ(services.systemCodePage(), QVDB::CODE_PAGE_UTF_8);
  services.setSystemCodePage(static_cast<QVDB::code_page_id>(30));
  EXPECT_EQ(services.systemCodePage(), 30);
}

TEST_F(SystemServices, TheProcessHasOneObject) {
  QVRxSystemServices* first = qvrxSystemServices();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(qvrxSystemServices(), first);
  EXPECT_NE(dynamic_cast<QVRxSystemServicesImpl*>(first), nullptr);
}

TEST_F(SystemServices, TheRestIsNotImplemented) {
  struct Case {
    const char* operation;
    std::function<void()> call;
  };
  // The calls go through the base class, so any default arguments are those of its declarations.
  QVRxSystemServices& s = services;
  const Case cases[] = {
      {"createGuid", [&] { s.createGuid(); }},
      {"createQVGUID", [&] { s.createQVGUID(); }},
      {"getTemporaryPath", [&] { s.getTemporaryPath(); }},
      {"getUserName", [&] { s.getUserName(QVDB::kUserNameDefault); }},
      {"getTempFileName", [&] { s.getTempFileName(); }},
      {"setEnvVar", [&] { s.setEnvVar(QVDB::String(L"A"), QVDB::String(L"B")); }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvtest::thrownText(c.call), qvtest::notImplementedText(c.operation)) << c.operation;
}

}  // namespace
