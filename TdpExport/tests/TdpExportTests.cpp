/*
 * Runs the export against a fake program whose behaviour is steered through environment variables,
 * and checks both the result code and what is left on disk. The fixture gives each test a
 * temporary folder with paths for the source, the target and a record of the arguments the fake
 * received. That record shows what was passed, and its absence shows that nothing was started. The
 * last two tests use the built-in program path instead of the fake.
 */
#include "QV/TdpExport/TdpExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace {

// The template the expected paths below are written for; a build with another one skips that test.
const char kDefaultTemplate[] = "/opt/veldo/tarven3d-v%1/Bin/%2";

// Sets the fake program's behaviour for one test.
class FakeSettings {
 public:
  // The environment belongs to the whole test process, so a variable left set would change the
  // fake's behaviour in later tests. A variable newly used with Set must be added to this list.
  ~FakeSettings() {
    for (const char* name : {"TVINVISIBLE_RECORD", "TVINVISIBLE_SLEEP", "TVINVISIBLE_NO_TARGET",
                             "TVINVISIBLE_EXIT", "TVINVISIBLE_NAME"})
      ::unsetenv(name);
  }
  // Changes this process's environment, which QProcess passes on to the program it starts. A value
  // already set is replaced.
  void Set(const char* name, const QString& value) {
    ::setenv(name, value.toUtf8().constData(), 1);
  }
};

QString Fake() {
  return QString::fromUtf8(QV_FAKE_TVINVISIBLE);
}

// Reads back one argument per line. If the file cannot be opened, the result is a marker line that
// matches none of the expected lists, so the comparison fails with a readable reason.
QStringList RecordedArguments(const QString& record) {
  QFile file(record);
  if (!file.open(QIODevice::ReadOnly))
    return {"<nothing recorded>"};
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  // Text ending in a newline splits into one empty item too many: "a\nb\n" gives "a", "b" and "".
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

class TdpExportRun : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running with an unusable folder.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_settings.Set("TVINVISIBLE_RECORD", m_record);
  }

  TdpExportResult Export(const QString& source, const QString& target, int timeoutMs = 60000) {
    return TdpExportWith(Fake, source, target, timeoutMs);
  }

  // Must stay the first member: the paths below are initialized from it, and members are
  // initialized in order of declaration.
  QTemporaryDir m_dir;
  QString m_record = m_dir.filePath("arguments.txt");
  QString m_source = m_dir.filePath("lib.tdp");
  QString m_target = m_dir.filePath("exploded");
  FakeSettings m_settings;
};

TEST_F(TdpExportRun, ExplodesIntoTheTargetAndPassesBothPaths) {
  ASSERT_EQ(Export(m_source, m_target), Success);
  EXPECT_EQ(RecordedArguments(m_record), (QStringList{"-Automation", "-EXPLODE_TDP=" + m_source + "|" + m_target}));
  EXPECT_TRUE(QFileInfo::exists(m_target + "/Shaft.tdw"));
  EXPECT_TRUE(QFileInfo::exists(m_target + "/library.xml"));
}

// The percent markers would be altered if a path ever went through QString::arg as a template, and
// the spaces would split an argument if the line were passed as unquoted text.
TEST_F(TdpExportRun, PathsWithSpacesAndPlaceholdersReachTheProgramUnchanged) {
  const struct {
    const char* source;
    const char* target;
  } cases[] = {
      {"my libs/lib %2.tdp", "out dir/%1 and %2"},
      {"%3%2%1.tdp", "%2"},
      {"\xD0\x91\xD0\xB8\xD0\xB1 \xE2\x80\x94.tdp", "\xD1\x86\xD0\xB5\xD0\xBB\xD1\x8C"},
  };
  for (const auto& c : cases) {
    const QString source = m_dir.filePath(QString::fromUtf8(c.source));
    const QString target = m_dir.filePath(QString::fromUtf8(c.target));
    // Only the parent folder is made. Making the target itself would end the export with
    // TargetFolderAlreadyExists.
    QDir().mkpath(QFileInfo(target).path());
    EXPECT_EQ(Export(source, target), Success) << c.source;
    EXPECT_EQ(RecordedArguments(m_record), (QStringList{"-Automation", "-EXPLODE_TDP=" + source + "|" + target}))
        << c.source;
  }
}

// The fake exits with status 3 after making the folder, so a check of the folder alone would
// report success.
TEST_F(TdpExportRun, FailureIsTheProgramsStatusNotOnlyTheFolder) {
  m_settings.Set("TVINVISIBLE_EXIT", "3");
  EXPECT_EQ(Export(m_source, m_target), TvInvisibleFail);
  EXPECT_TRUE(QFileInfo::exists(m_target)) << "the fake made the folder and still failed";
}

TEST_F(TdpExportRun, NoFolderAfterTheRunFails) {
  m_settings.Set("TVINVISIBLE_NO_TARGET", "1");
  EXPECT_EQ(Export(m_source, m_target), TvInvisibleFail);
}

// The fake would sleep for 60 seconds and the limit is 300 ms. After the kill, the export waits up
// to 10 seconds more for the process to end, so the bound of 20 seconds leaves room for that and
// still lies well below the full sleep.
TEST_F(TdpExportRun, AHangingProgramIsStoppedAtTheLimit) {
  m_settings.Set("TVINVISIBLE_SLEEP", "60");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Export(m_source, m_target, 300), TvInvisibleFail);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_FALSE(QFileInfo::exists(m_target));
}

// The target is checked before the program is located, so the locator's flag stays false and no
// record is written.
TEST_F(TdpExportRun, AnExistingTargetAnswersAtOnce) {
  ASSERT_TRUE(QDir().mkpath(m_target));
  bool located = false;
  const auto locate = [&located] {
    located = true;
    return Fake();
  };
  EXPECT_EQ(TdpExportWith(locate, m_source, m_target, 60000), TargetFolderAlreadyExists);
  EXPECT_FALSE(located);
  EXPECT_FALSE(QFileInfo::exists(m_record));
}

TEST_F(TdpExportRun, ProgramThatIsNotThereOrCannotStart) {
  QFile notProgram(m_dir.filePath("not-a-program"));
  ASSERT_TRUE(notProgram.open(QIODevice::WriteOnly));
  notProgram.write("plain text");
  notProgram.close();
  // Without execute permission the file passes the existence check but cannot be started, which
  // leads to TvInvisibleStartFailure and not TvInvisibleNotFound.
  notProgram.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const struct {
    const char* label;
    std::function<QString()> locate;
    TdpExportResult result;
  } cases[] = {
      {"empty path", [] { return QString(); }, TvInvisibleNotRegistered},
      {"nothing there", [this] { return m_dir.filePath("missing/tvinvisible"); }, TvInvisibleNotFound},
      {"not executable", [&] { return notProgram.fileName(); }, TvInvisibleStartFailure},
      {"locating throws", []() -> QString { throw std::runtime_error("registry"); }, UnknownError},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TdpExportWith(c.locate, m_source, m_target, 60000), c.result) << c.label;
    // Also guards the next case: a target left behind would make it answer
    // TargetFolderAlreadyExists.
    EXPECT_FALSE(QFileInfo::exists(m_target)) << c.label;
  }
}

// Covers both forbidden characters in the source and in the target. The fixture's folder is new
// for this test, so a record could only come from a program started here.
TEST_F(TdpExportRun, PathsThatCannotBePassedAreRefused) {
  for (const auto& [source, target] : {std::pair{m_dir.filePath("a|b.tdp"), m_target},
                                       std::pair{m_source, m_dir.filePath("out|put")},
                                       std::pair{m_dir.filePath("say\"x\".tdp"), m_target},
                                       std::pair{m_source, m_dir.filePath("out\"")}}) {
    EXPECT_EQ(Export(source, target), TvInvisibleStartFailure) << source.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_record)) << "the program is not started";
  }
}

TEST(TarvenPaths, DefaultFolderIsTarvensInstallation) {
  if (std::string(QV_TARVEN_PROGRAM_TEMPLATE) != kDefaultTemplate)
    GTEST_SKIP() << "built with Tarven's programs at " << QV_TARVEN_PROGRAM_TEMPLATE;
  EXPECT_EQ(GetTarvenInvisiblePath(), "/opt/veldo/tarven3d-v25/Bin/tvinvisible");
  EXPECT_EQ(GetRegistredTarvenPath(false), GetTarvenInvisiblePath());
  EXPECT_EQ(GetTarvenPath(), "/opt/veldo/tarven3d-v25/Bin/tTarven");
  EXPECT_EQ(GetRegistredTarvenPath(true), GetTarvenPath());
}

TEST(TarvenPaths, ExportWithTarvensOwnProgram) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The temporary folder itself is the target, and it exists, so this answer does not depend on
  // whether Tarven is installed.
  EXPECT_EQ(TdpExport(dir.filePath("lib.tdp"), dir.path()), TargetFolderAlreadyExists);
  if (QFileInfo::exists(GetTarvenInvisiblePath()))
    GTEST_SKIP() << "Tarven is installed here";
  EXPECT_EQ(TdpExport(dir.filePath("lib.tdp"), dir.filePath("out")), TvInvisibleNotFound);
}

}  // namespace
