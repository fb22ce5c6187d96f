// The help caller: online or offline as the help server's settings say, the
// help language from Tarven's language file, the local server started and
// the page opened; and the window's help command.
#include "support/Desktop.h"
#include "support/EditorTest.h"
#include "support/Fixtures.h"

#include "EditorPaths.h"
#include "HelpCaller.h"
#include "ViewProject.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <memory>
#include <string>

using editortest::ReadFile;
using editortest::ScopedEnv;
using editortest::UrlCatcher;
using editortest::WriteFile;

namespace {

// Drives HelpCaller and GetLocaleFromConfigFile against a HelpWorld, which points HOME and
// ProgramData at temporary folders so that the machine's own settings play no part. A test first
// writes the settings, language and archive it needs, then makes a caller, usually asks Connect,
// and lets Call open a page. UrlCatcher holds the addresses opened, and the fake server leaves a
// record file that shows it was started. The environment belongs to the whole process, so the
// world must stay alive for as long as the code under test reads it.
const std::wstring kApplication = L"TLibEditor";
const std::wstring kOrganization = L"veldo";
const std::wstring kOnlineRoot = L"https://help.example.org/";
const QString kFakeServer = QStringLiteral(QV_FAKE_PROGRAMS "/Veldo.HelpServer");

// A home with Tarven's language file, ProgramData with the help server's
// settings, and an installation of the offline help.
class HelpWorld {
 public:
  HelpWorld()
      : home("HOME", QFile::encodeName(m_home.path())),
        programData("ProgramData", QFile::encodeName(m_programData.path())) {}

  // A fresh home is empty, so the whole folder chain above the file is made before writing. The
  // result says whether the file was written, and callers check it with QVERIFY.
  bool SetLanguageFile(const QByteArray& text) {
    const QString path = m_home.path() + "/.config/veldo/TARVEN-3D/25/UI_Language.config";
    QDir().mkpath(QFileInfo(path).path());
    return WriteFile(path, text);
  }
  // The language goes into the XML unescaped, so it must be a plain code such as "de-DE", without
  // "<" or "&".
  bool SetLanguage(const QString& language) {
    return SetLanguageFile("<?xml version=\"1.0\"?>\n<config><language>" + language.toUtf8() +
                           "</language></config>\n");
  }
  bool SetSettings(const QByteArray& text) {
    QDir().mkpath(SettingsFolder());
    return WriteFile(SettingsFolder() + "/config.xml", text);
  }
  bool SetOnline(bool online) {
    // The QByteArray around the first literal makes the + signs join text; two bare literals
    // cannot be added.
    return SetSettings(QByteArray("<settings><onlineHelp>") + (online ? "true" : "false") +
                       "</onlineHelp></settings>");
  }
  QString SettingsFolder() const { return m_programData.path() + "/veldo/HelpServer"; }
  QString HelpFolder() const { return m_help.path(); }
  // The file name carries the language: "de-DE" gives TLibEditor_de-DE.zip. The content is only a
  // filler, as these tests depend on the file being there.
  bool AddArchive(const QString& language) {
    return WriteFile(m_help.filePath("TLibEditor_" + language + ".zip"), "zip");
  }

  HelpInstallation Installation(const QString& server = kFakeServer) const {
    return {server.toStdWString(), m_help.path().toStdWString()};
  }
  // Each call makes a new caller that shares no state with earlier ones. Passing another server
  // path changes only the server; the help folder stays that of this world.
  std::unique_ptr<HelpCaller> Caller(const QString& server = kFakeServer) const {
    return std::make_unique<HelpCaller>(kApplication, kOrganization, kOnlineRoot,
                                        Installation(server));
  }

 private:
  QTemporaryDir m_home;
  QTemporaryDir m_programData;
  QTemporaryDir m_help;

 public:
  // These must stay declared after the temporary folders. Members are built in declaration order,
  // so the folders exist when their paths are read here, and destroyed in reverse, so the
  // environment stops being held before the folders are deleted.
  ScopedEnv home;
  ScopedEnv programData;
};

}  // namespace

class HelpTests : public QObject {
  Q_OBJECT

 private slots:
  void BuildDefaults();
  void OnlineOrOfflineFromTheSettings_data();
  void OnlineOrOfflineFromTheSettings();
  void WithoutProgramDataHelpIsOnline();
  void HelpLanguageFromTarvensFile_data();
  void HelpLanguageFromTarvensFile();
  void SystemLocaleGivesTheHelpLanguage();
  void ConnectNeedsTheOfflineInstallation_data();
  void ConnectNeedsTheOfflineInstallation();
  void OnlinePageOpensAtTheOnlineRoot();
  void OfflinePageStartsTheLocalServer();
  void FailedOnlineOpenFallsBackToTheLocalServer();
  void ServerThatCannotStartOpensNothing();
  void UrlBackslashesAreSlashes();
  void WindowHelpOpensTheStartPage();
  void WindowHelpDoesNothingWithoutTheArchive();
  void OfflineHelpInFoldersNamedOutsideAscii();
};

EDITOR_TEST_CLASS(HelpTests)

void HelpTests::BuildDefaults() {
  // The expected path is fixed below, so a build configured with another server skips the test
  // instead of failing it.
  if (QStringLiteral(QV_HELP_SERVER_PATH) != QStringLiteral("/usr/bin/Veldo.HelpServer"))
    QSKIP("built with another help server: " QV_HELP_SERVER_PATH);
  QCOMPARE(QString::fromStdWString(GetHelpServerPath(kOrganization).wstring()),
           QStringLiteral("/usr/bin/Veldo.HelpServer"));
  const HelpInstallation installation = DefaultHelpInstallation(kOrganization);
  QCOMPARE(installation.serverProgram, GetHelpServerPath(kOrganization));
  // The offline help is looked for beside the running program, here the test executable.
  QCOMPARE(QString::fromStdWString(installation.helpFolder.wstring()),
           QCoreApplication::applicationDirPath() + "/Help");
  QVERIFY(QStringLiteral(QV_HELP_ONLINE_ROOT).startsWith(QStringLiteral("https://")));
}

void HelpTests::OnlineOrOfflineFromTheSettings_data() {
  QTest::addColumn<QByteArray>("settings");  // null: no file
  QTest::addColumn<bool>("online");
  QTest::newRow("no file") << QByteArray() << true;
  QTest::newRow("true") << QByteArray("<settings><onlineHelp>true</onlineHelp></settings>")
                        << true;
  QTest::newRow("false") << QByteArray("<settings><onlineHelp>false</onlineHelp></settings>")
                         << false;
  // Only the exact text "true" means online. "True", "1" and "no" are all read as offline.
  QTest::newRow("True") << QByteArray("<settings><onlineHelp>True</onlineHelp></settings>")
                        << false;
  QTest::newRow("1") << QByteArray("<settings><onlineHelp>1</onlineHelp></settings>") << false;
  // An element without text counts as not set and gives the default, online, unlike a text that is
  // not recognised.
  QTest::newRow("empty element") << QByteArray("<settings><onlineHelp/></settings>") << true;
  QTest::newRow("no element") << QByteArray("<settings><port>1</port></settings>") << true;
  // The element is found at any depth below the root, not just as its direct child.
  QTest::newRow("deeper down")
      << QByteArray("<settings><help><onlineHelp>no</onlineHelp></help></settings>") << false;
  // The first element in document order decides, so the later "true" has no effect.
  QTest::newRow("first of two")
      << QByteArray("<settings><onlineHelp>no</onlineHelp><onlineHelp>true</onlineHelp></settings>")
      << false;
  // The root has to be "settings"; under another root the "no" is ignored and the default applies.
  QTest::newRow("another root") << QByteArray("<config><onlineHelp>no</onlineHelp></config>")
                                << true;
  // The "no" stands before the mismatched tag, yet the result is online: a value from a file that
  // does not parse is not used.
  QTest::newRow("bad XML") << QByteArray("<settings><onlineHelp>no</settings>") << true;
}

void HelpTests::OnlineOrOfflineFromTheSettings() {
  QFETCH(QByteArray, settings);
  QFETCH(bool, online);
  HelpWorld world;
  // Tests for null, not for empty: a null array writes no file, while an empty one would write an
  // empty file.
  if (!settings.isNull())
    QVERIFY(world.SetSettings(settings));
  const auto caller = world.Caller();
  // Nothing has called Connect here, so the settings are read explicitly before the mode is asked
  // for.
  caller->UpdateParams();
  QCOMPARE(caller->IsHelpOnline(), online);
  // The settings folder is made on the way.
  QVERIFY(QFileInfo(world.SettingsFolder()).isDir());
}

void HelpTests::WithoutProgramDataHelpIsOnline() {
  HelpWorld world;
  // The file says offline, so an online answer can only mean that it was not found.
  QVERIFY(world.SetOnline(false));
  // Replaces the value that world set. It is declared later and so destroyed first, which keeps
  // the two changes properly nested.
  const ScopedEnv noProgramData("ProgramData", QByteArray());
  const auto caller = world.Caller();
  caller->UpdateParams();
  QVERIFY(caller->IsHelpOnline());
}

void HelpTests::HelpLanguageFromTarvensFile_data() {
  QTest::addColumn<QByteArray>("file");  // null: no file
  QTest::addColumn<QString>("language");
  // QLocale writes "de_DE" where the help uses "de-DE". The value is worked out at run time
  // because it depends on the machine running the tests.
  const QString system = QLocale::system().name().replace('_', '-');
  QTest::newRow("one") << QByteArray("<config><language>de-DE</language></config>") << "de-DE";
  // The nested fr-FR comes first in the document, so it wins over de-DE although that one lies
  // nearer the root.
  QTest::newRow("first of several")
      << QByteArray("<c><a><language>fr-FR</language></a><language>de-DE</language></c>")
      << "fr-FR";
  QTest::newRow("no file") << QByteArray() << system;
  QTest::newRow("no element") << QByteArray("<config><lang>de-DE</lang></config>") << system;
  // The wrong closing tag comes before the language element, so de-DE is not taken and the system
  // locale stands in.
  QTest::newRow("broken before it") << QByteArray("<config><a></b><language>de-DE</language>")
                                    << system;
}

void HelpTests::HelpLanguageFromTarvensFile() {
  QFETCH(QByteArray, file);
  QFETCH(QString, language);
  HelpWorld world;
  if (!file.isNull())
    QVERIFY(world.SetLanguageFile(file));
  // The function is given no path and finds the file through HOME, so world must still be alive at
  // this point.
  QCOMPARE(GetLocaleFromConfigFile(), language);
}

void HelpTests::SystemLocaleGivesTheHelpLanguage() {
  // Run by its own test with the system locale set from outside.
  const QString expected = qEnvironmentVariable("QV_EXPECTED_HELP_LANGUAGE");
  if (expected.isEmpty())
    QSKIP("runs under its own test with a system locale of its own");
  // A home without a language file, so the answer has to come from the system locale.
  HelpWorld world;
  QCOMPARE(GetLocaleFromConfigFile(), expected);
}

void HelpTests::ConnectNeedsTheOfflineInstallation_data() {
  QTest::addColumn<bool>("online");
  QTest::addColumn<bool>("server");
  QTest::addColumn<QString>("archive");  // the language of the installed archive
  QTest::addColumn<bool>("connects");
  // Online help needs neither the server nor an archive. The offline rows below each take away one
  // of the two.
  QTest::newRow("online, nothing installed") << true << false << "" << true;
  QTest::newRow("offline, installed") << false << true << "de-DE" << true;
  QTest::newRow("offline, no server") << false << false << "de-DE" << false;
  QTest::newRow("offline, no archive") << false << true << "" << false;
  // The help language is set to de-DE for each row, so an archive for ru-RU does not count as
  // installed.
  QTest::newRow("offline, archive of another language") << false << true << "ru-RU" << false;
}

void HelpTests::ConnectNeedsTheOfflineInstallation() {
  QFETCH(bool, online);
  QFETCH(bool, server);
  QFETCH(QString, archive);
  QFETCH(bool, connects);
  HelpWorld world;
  QVERIFY(world.SetLanguage(QStringLiteral("de-DE")));
  QVERIFY(world.SetOnline(online));
  if (!archive.isEmpty())
    QVERIFY(world.AddArchive(archive));
  // The path named for a missing server lies in the temporary help folder, where nothing creates
  // it.
  const auto caller = world.Caller(server ? kFakeServer : world.HelpFolder() + "/no-server");
  QCOMPARE(caller->Connect(), connects);
  // Checked for each row, also where no such archive exists: the path is put together from folder
  // and language, whether or not the file is there.
  QCOMPARE(QString::fromStdWString(caller->GetPathToHelp().wstring()),
           world.HelpFolder() + "/TLibEditor_de-DE.zip");
}

void HelpTests::OnlinePageOpensAtTheOnlineRoot() {
  HelpWorld world;
  QVERIFY(world.SetLanguage(QStringLiteral("de-DE")));
  const UrlCatcher urls;
  const auto caller = world.Caller();
  // No settings were written, so the caller is online by default and Connect succeeds with no
  // archive installed.
  QVERIFY(caller->Connect());
  caller->Call(L"index.html");
  // The address is the online root, then application, version folder, language and page.
  QCOMPARE(urls.Opened(),
           QList<QUrl>({QUrl("https://help.example.org/TLibEditor/25/de-DE/index.html")}));
}

void HelpTests::OfflinePageStartsTheLocalServer() {
  HelpWorld world;
  QVERIFY(world.SetLanguage(QStringLiteral("ru-RU")));
  QVERIFY(world.SetOnline(false));
  QVERIFY(world.AddArchive(QStringLiteral("ru-RU")));
  QTemporaryDir records;
  const QString record = records.filePath("server");
  // The started server inherits the environment, so the variable has to be set before Call
  // launches it.
  const ScopedEnv recording("VELDO_HELPSERVER_RECORD", QFile::encodeName(record));
  const UrlCatcher urls;
  const auto caller = world.Caller();
  // Called without Connect and without a page: Call must find the settings by itself and open
  // index.html.
  caller->Call();
  // The server is a separate process, so its record may appear only after Call has returned.
  QVERIFY(editortest::WaitForFile(record));
  const QStringList lines = QString::fromUtf8(ReadFile(record)).split('\n', Qt::SkipEmptyParts);
  // value(0) gives an empty string when the record has no lines, so the comparison fails cleanly
  // instead of reading past the end.
  QCOMPARE(lines.value(0), QStringLiteral("-p=8100"));
  QCOMPARE(lines.size(), 2);  // the port argument only, then the working folder
  QCOMPARE(urls.Opened(), QList<QUrl>({QUrl("http://localhost:8100/TLibEditor/25/ru-RU/index.html")}));
}

void HelpTests::FailedOnlineOpenFallsBackToTheLocalServer() {
  HelpWorld world;
  QVERIFY(world.SetLanguage(QStringLiteral("ru-RU")));
  QTemporaryDir records;
  const QString record = records.filePath("server");
  const ScopedEnv recording("VELDO_HELPSERVER_RECORD", QFile::encodeName(record));
  // Nothing takes https: the online open fails.
  const UrlCatcher urls({QStringLiteral("http")});
  // No archive is added in this world. The fallback starts the server all the same, and Connect
  // succeeds because the mode is online.
  const auto caller = world.Caller();
  QVERIFY(caller->Connect());
  caller->Call(L"index.html");
  QVERIFY(editortest::WaitForFile(record));
  // Only the local address is listed; the refused https address leaves no entry.
  QCOMPARE(urls.Opened(), QList<QUrl>({QUrl("http://localhost:8100/TLibEditor/25/ru-RU/index.html")}));
}

void HelpTests::ServerThatCannotStartOpensNothing() {
  HelpWorld world;
  QVERIFY(world.SetOnline(false));
  QVERIFY(world.SetLanguage(QStringLiteral("ru-RU")));
  QVERIFY(world.AddArchive(QStringLiteral("ru-RU")));
  // There, but no program.
  const QString server = world.HelpFolder() + "/server";
  QVERIFY(WriteFile(server, "not a program"));
  const UrlCatcher urls;
  const auto caller = world.Caller(server);
  // Connect checks that the server file is there, not that it can run, so it still succeeds here.
  QVERIFY(caller->Connect());
  caller->Call(L"index.html");
  // When the server does not start, no page is opened, as the browser would find nothing at the
  // local address.
  QVERIFY(urls.Opened().isEmpty());
}

void HelpTests::UrlBackslashesAreSlashes() {
  const UrlCatcher urls;
  QVERIFY(GoToUrl(L"http://localhost:8100\\TLibEditor\\25\\index.html"));
  QCOMPARE(urls.Opened(), QList<QUrl>({QUrl("http://localhost:8100/TLibEditor/25/index.html")}));
}

void HelpTests::WindowHelpOpensTheStartPage() {
  HelpWorld world;
  QVERIFY(world.SetLanguage(QStringLiteral("en-GB")));
  const UrlCatcher urls;
  // The braces matter: with QString() in their place the line would declare a function instead of
  // a window. The window is made after world so that it sees the redirected environment.
  ViewProject window(QString{});
  window.findChild<QAction*>(QStringLiteral("actionHelp"))->trigger();
  QString root = QStringLiteral(QV_HELP_ONLINE_ROOT);
  // The window uses the root set at build time, not kOnlineRoot. That root may lack its final
  // slash, and the expected address needs exactly one there.
  if (!root.endsWith('/'))
    root += '/';
  QCOMPARE(urls.Opened(), QList<QUrl>({QUrl(root + "TLibEditor/25/en-GB/index.html")}));
}

void HelpTests::WindowHelpDoesNothingWithoutTheArchive() {
  HelpWorld world;
  QVERIFY(world.SetOnline(false));
  QVERIFY(world.SetLanguage(QStringLiteral("de-DE")));
  const UrlCatcher urls;
  // The window is given no installation, so the help folder of world plays no part. Offline and
  // without an archive for de-DE, the command has to end quietly.
  ViewProject window(QString{});
  window.findChild<QAction*>(QStringLiteral("actionHelp"))->trigger();
  QVERIFY(urls.Opened().isEmpty());
}

// The server and the help archives in folders named in Cyrillic, under C:
// the installation is found, the server started and the page opened.
void HelpTests::OfflineHelpInFoldersNamedOutsideAscii() {
  // Puts the process into the "C" locale for this test. The destructor brings the old one back
  // even when a failing QVERIFY returns early, so later tests are not affected.
  struct InC {
    // Runs before the constructor body, so it sees the locale as it was. The name is copied
    // because a later setlocale call may overwrite the text behind the returned pointer.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    InC() { std::setlocale(LC_ALL, "C"); }
    ~InC() { std::setlocale(LC_ALL, saved.c_str()); }
  } inC;
  const QString cyrillic = QString::fromUtf8("\xD1\x81\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0");  // справка
  QTemporaryDir place;
  const QString folder = place.filePath(cyrillic);
  QVERIFY(QDir().mkpath(folder));
  const QString server = folder + "/" + cyrillic + "-server";
  // A link gives the fake server a Cyrillic path without copying it, so both the folder and the
  // program name are outside ASCII.
  QVERIFY(QFile::link(kFakeServer, server));
  QVERIFY(WriteFile(folder + "/TLibEditor_ru-RU.zip", "zip"));
  HelpWorld world;
  QVERIFY(world.SetLanguage(QStringLiteral("ru-RU")));
  QVERIFY(world.SetOnline(false));
  QTemporaryDir records;
  const QString record = records.filePath("server");
  const ScopedEnv recording("VELDO_HELPSERVER_RECORD", QFile::encodeName(record));
  const UrlCatcher urls;
  // Built directly because the helper in world offers only its own help folder; world supplies
  // just the language and the settings here.
  HelpCaller caller(kApplication, kOrganization, kOnlineRoot, {PathOf(server), PathOf(folder)});
  QVERIFY(caller.Connect());
  // Compares the path after its way through the wide or native form and back, so a character lost
  // under the "C" locale would show up.
  QCOMPARE(TextOf(caller.GetPathToHelp()), folder + "/TLibEditor_ru-RU.zip");
  caller.Call(L"index.html");
  QVERIFY(editortest::WaitForFile(record));
  QCOMPARE(urls.Opened(), QList<QUrl>({QUrl("http://localhost:8100/TLibEditor/25/ru-RU/index.html")}));
}

#include "HelpTests.moc"
