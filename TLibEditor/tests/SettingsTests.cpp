// The settings files and the language lookup, over a data folder of the
// test's own (XDG_DATA_HOME).
#include "support/EditorTest.h"
#include "support/Fixtures.h"

#include "Settings.h"
#include "TLibEditorSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The four files, as the program lays them out before it is named.
struct Files {
  // The user's pair and the system's pair, each with a file common to the programs and one for the
  // editor alone.
  QString userCommon, user, systemCommon, system;
};

// Spells the paths out by hand as a check on GetVeldoSettingsPath. With a data home of /d and an
// application named app, the user's files lie under /d/app/VELDO and the system's under /d/VELDO.
Files Layout(const QString& dataHome) {
  const QString program = dataHome + "/" + QCoreApplication::applicationName() + "/VELDO";
  return {program + "/Common/settings.ini", program + "/TLibEditor/settings.ini",
          dataHome + "/VELDO/Common/settings.ini", dataHome + "/VELDO/TLibEditor/settings.ini"};
}

// An empty language writes no file and counts as success, which is how an empty cell of the table
// comes to mean a missing file.
bool WriteLanguage(const QString& path, const QString& language) {
  if (language.isEmpty())
    return true;
  QDir().mkpath(QFileInfo(path).path());
  return editortest::WriteFile(path, "[General]\nlanguage=" + language.toUtf8() + "\n");
}

}  // namespace

class SettingsTests : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init before and cleanup after each case, and for a case with data, around each
  // row.
  void init();
  void cleanup();
  void PathsOfBothScopes();
  void LanguageLookupOrder_data();
  void LanguageLookupOrder();
  void SettingsAreReadWhenMade();

 private:
  std::unique_ptr<QTemporaryDir> m_dataHome;
  QByteArray m_savedDataHome;
};

EDITOR_TEST_CLASS(SettingsTests)

void SettingsTests::init() {
  // A folder per case: QSettings keeps files it has read by their names.
  m_savedDataHome = qgetenv("XDG_DATA_HOME");
  m_dataHome = std::make_unique<QTemporaryDir>();
  qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome->path()));
}

// The variable is put back first, so it does not point at a removed folder.
void SettingsTests::cleanup() {
  qputenv("XDG_DATA_HOME", m_savedDataHome);
  m_dataHome.reset();
}

void SettingsTests::PathsOfBothScopes() {
  const Files files = Layout(m_dataHome->path());
  // An empty program name selects the common file.
  QCOMPARE(GetVeldoSettingsPath(QSettings::UserScope, QString()), files.userCommon);
  QCOMPARE(GetVeldoSettingsPath(QSettings::UserScope, QStringLiteral("TLibEditor")), files.user);
  QCOMPARE(GetVeldoSettingsPath(QSettings::SystemScope, QString()), files.systemCommon);
  QCOMPARE(GetVeldoSettingsPath(QSettings::SystemScope, QStringLiteral("TLibEditor")),
           files.system);
}

void SettingsTests::LanguageLookupOrder_data() {
  QTest::addColumn<QString>("userCommon");
  QTest::addColumn<QString>("user");
  QTest::addColumn<QString>("systemCommon");
  QTest::addColumn<QString>("system");
  QTest::addColumn<QString>("userLanguage");
  QTest::addColumn<QString>("systemLanguage");
  // An empty cell: no file. The caller's default here is Spanish.
  QTest::newRow("no files: Russian") << "" << "" << "" << "" << "ru_RU" << "ru_RU";
  // The rows together give the order for the user: own file, user's common, system file, common
  // system, then Russian. The system scope starts at the third step and ignores the user's files,
  // hence de_DE here.
  QTest::newRow("user file over common system")
      << "" << "en" << "de" << "" << "en_US" << "de_DE";
  QTest::newRow("user's common file") << "fr" << "" << "" << "" << "fr_FR" << "ru_RU";
  QTest::newRow("user file over user's common") << "fr" << "en" << "" << "" << "en_US" << "ru_RU";
  QTest::newRow("user's common over system") << "fr" << "" << "de" << "it" << "fr_FR" << "it_IT";
  QTest::newRow("system file over common system")
      << "" << "" << "de" << "it" << "it_IT" << "it_IT";
  // The caller's default comes in only when a language is given but not known. With no file at all
  // the answer is Russian, as in the first row.
  QTest::newRow("unknown language gives the default")
      << "" << "xx" << "" << "qq" << "es_ES" << "es_ES";
  // A bare language gets its usual territory, as de becomes de_DE, but one that is written out
  // stays.
  QTest::newRow("territory kept") << "" << "pt_BR" << "" << "" << "pt_BR" << "ru_RU";
}

void SettingsTests::LanguageLookupOrder() {
  QFETCH(QString, userCommon);
  QFETCH(QString, user);
  QFETCH(QString, systemCommon);
  QFETCH(QString, system);
  QFETCH(QString, userLanguage);
  QFETCH(QString, systemLanguage);
  const Files files = Layout(m_dataHome->path());
  QVERIFY(WriteLanguage(files.userCommon, userCommon));
  QVERIFY(WriteLanguage(files.user, user));
  QVERIFY(WriteLanguage(files.systemCommon, systemCommon));
  QVERIFY(WriteLanguage(files.system, system));
  // Made only after the files are written, because the settings are read at construction.
  const TLibEditorSettings settings;
  // No row writes Spanish to a file, so es_ES can come from this default alone.
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  QCOMPARE(settings.Locale(QSettings::UserScope, spanish).name(), userLanguage);
  QCOMPARE(settings.Locale(QSettings::SystemScope, spanish).name(), systemLanguage);
}

void SettingsTests::SettingsAreReadWhenMade() {
  const Files files = Layout(m_dataHome->path());
  QVERIFY(WriteLanguage(files.user, QStringLiteral("de")));
  const Settings settings(QStringLiteral("TLibEditor"));
  // Naming the application later moves the user's folder, not what was read.
  const QString name = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QStringLiteral("Renamed"));
  // The path function asks for the application's name on each call, so its answer moves with the
  // rename.
  QVERIFY(GetVeldoSettingsPath(QSettings::UserScope, QString()) != files.userCommon);
  // The default differs from the stored value, so a lookup in the moved folder would show as ru.
  QCOMPARE(settings.value(QStringLiteral("language"), QStringLiteral("ru"), QSettings::UserScope)
               .toString(),
           QStringLiteral("de"));
  // The name belongs to the whole process, and the other cases build their paths from it.
  QCoreApplication::setApplicationName(name);
  // A key that is in no file gives the caller's default.
  QCOMPARE(settings.value(QStringLiteral("missing"), 7, QSettings::UserScope).toInt(), 7);
}

#include "SettingsTests.moc"
