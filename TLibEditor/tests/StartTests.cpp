// The steps of the program's start: Tarven's folder for Qt's plug-ins, the
// translation catalogues with their fallback, the file named on the command
// line, and the templates menu.
#include "support/EditorTest.h"
#include "support/Fixtures.h"
#include "support/ModalAnswerer.h"

#include "EditorStart.h"
#include "TLibEditorSettings.h"
#include "ViewProject.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using editortest::ModalAnswerer;
using editortest::WriteFile;

namespace {

// Serves as owner and as group; the case needs only an id other than root's 0.
constexpr uid_t kNobody = 65534;

// QV_TEST_CATALOGUES is a folder set by the build, from which the cases copy the catalogues they
// want present.
QString Catalogue(const QString& name) {
  return QStringLiteral(QV_TEST_CATALOGUES) + "/" + name + ".qm";
}

// A data folder of its own for each case: QSettings keeps files it has read.
class SettingsHome {
 public:
  SettingsHome() : m_saved(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
  }
  // The body runs before the members are destroyed, so the variable is restored while the folder
  // still exists.
  ~SettingsHome() { qputenv("XDG_DATA_HOME", m_saved); }

  // The user's own file of the editor and the common system file.
  bool Write(const QString& userLanguage, const QString& systemLanguage) {
    const QString user = m_home.path() + "/" + QCoreApplication::applicationName() +
                         "/VELDO/TLibEditor/settings.ini";
    const QString system = m_home.path() + "/VELDO/Common/settings.ini";
    // An empty language leaves out that file and counts as written.
    return WriteOne(user, userLanguage) && WriteOne(system, systemLanguage);
  }

 private:
  static bool WriteOne(const QString& path, const QString& language) {
    if (language.isEmpty())
      return true;
    QDir().mkpath(QFileInfo(path).path());
    return WriteFile(path, "[General]\nlanguage=" + language.toUtf8() + "\n");
  }

  // Declared first, so the folder exists by the time the constructor puts its path into the
  // environment.
  QTemporaryDir m_home;
  QByteArray m_saved;
};

// The option is given a value name, which makes it take an argument. The first of the arguments is
// the program's name, as on a real command line. The result points to the caller's parser, which
// has to outlive it.
QCommandLineParser* Parsed(QCommandLineParser& parser, const QStringList& arguments) {
  parser.addOption(QCommandLineOption(QStringLiteral("f"), QString(), QStringLiteral("file")));
  return parser.parse(arguments) ? &parser : nullptr;
}

}  // namespace

class StartTests : public QObject {
  Q_OBJECT

 private slots:
  void PluginFolderMustBeRootsAndClosed_data();
  void PluginFolderMustBeRootsAndClosed();
  void TarvenFolderComesFromTheBuildSetting();
  void TranslationFallback_data();
  void TranslationFallback();
  void QtCatalogueFollowsTheChosenLocale();
  void FileOptionNamesAnExistingFile();
  void MissingFileIsReportedAndDropped_data();
  void MissingFileIsReportedAndDropped();
  void TemplatesFolderFollowsTheLocale_data();
  void TemplatesFolderFollowsTheLocale();
  void TemplatesMenuListsVisibleFiles();
  void TemplatesMenuStaysEmptyWithoutFiles();
};

EDITOR_TEST_CLASS(StartTests)

void StartTests::PluginFolderMustBeRootsAndClosed_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("byNobody");
  QTest::addColumn<QString>("kind");  // "folder", "link", "file", "missing"
  QTest::addColumn<bool>("trusted");
  // The write bits of group and others decide: 0755 has neither, 0775 has the group's, 0757 has
  // the others'.
  QTest::newRow("root, 0755") << 0755 << false << "folder" << true;
  QTest::newRow("root, 0700") << 0700 << false << "folder" << true;
  QTest::newRow("group may write") << 0775 << false << "folder" << false;
  QTest::newRow("others may write") << 0757 << false << "folder" << false;
  // The sticky bit does not excuse the open write bits.
  QTest::newRow("sticky, others may write") << 01777 << false << "folder" << false;
  QTest::newRow("owned by another user") << 0755 << true << "folder" << false;
  // For the link rows the mode is that of the target; the link itself is not changed.
  QTest::newRow("link to a trusted folder") << 0755 << false << "link" << true;
  QTest::newRow("link to an open folder") << 0777 << false << "link" << false;
  QTest::newRow("a file") << 0644 << false << "file" << false;
  QTest::newRow("missing") << 0755 << false << "missing" << false;
}

void StartTests::PluginFolderMustBeRootsAndClosed() {
  QFETCH(int, mode);
  QFETCH(bool, byNobody);
  QFETCH(QString, kind);
  QFETCH(bool, trusted);
  // Only root can make folders that belong to root and hand one over to another user, so the case
  // is skipped for others.
  if (geteuid() != 0)
    QSKIP("the folders must be made by root");
  QTemporaryDir base;
  const QString target = base.filePath(QStringLiteral("Bin"));
  if (kind == "file")
    QVERIFY(WriteFile(target, "x"));
  else if (kind != "missing")
    QVERIFY(QDir().mkdir(target));
  if (kind != "missing") {
    // Set explicitly, because the mode a new folder gets depends on the umask.
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), static_cast<mode_t>(mode)), 0);
    if (byNobody)
      QCOMPARE(::chown(QFile::encodeName(target).constData(), kNobody, kNobody), 0);
  }
  QString named = target;
  if (kind == "link") {
    named = base.filePath(QStringLiteral("Link"));
    QVERIFY(QFile::link(target, named));
  }
  QCOMPARE(IsTrustedLibraryFolder(named), trusted);
  // The library paths belong to the whole process, so they are kept here and put back at the end.
  const QStringList before = QCoreApplication::libraryPaths();
  QCOMPARE(AddTrustedLibraryPath(named), trusted);
  // Empty for the missing folder, and an empty path is not expected in the list either.
  const QString canonical = QFileInfo(target).canonicalFilePath();
  QCOMPARE(QCoreApplication::libraryPaths().contains(canonical), trusted);
  // A link is entered under its target's path, not under its own. The second half lets through a
  // plain folder whose given path is already the canonical one.
  QVERIFY(!QCoreApplication::libraryPaths().contains(named) || named == canonical);
  QCoreApplication::setLibraryPaths(before);
}

void StartTests::TarvenFolderComesFromTheBuildSetting() {
  const QString program =
      QString::fromUtf8(QV_TARVEN_PROGRAM_TEMPLATE).arg(QStringLiteral("25"), QStringLiteral("x"));
  // Only the folder is compared; the file name in the build's template drops out.
  QCOMPARE(TarvenProgramFolder(), QFileInfo(program).path());
}

void StartTests::TranslationFallback_data() {
  QTest::addColumn<QString>("userLanguage");
  QTest::addColumn<QString>("systemLanguage");
  QTest::addColumn<QStringList>("catalogues");
  QTest::addColumn<QString>("locale");
  // The last column shows which catalogue was really loaded, the one before it which locale was
  // reported.
  QTest::addColumn<QString>("name");  // TreeModel's "Name" as shown
  const QStringList all{"TLibEditor_ru", "TLibEditor_de", "TLibEditor_en"};
  const QStringList ruDe{"TLibEditor_ru", "TLibEditor_de"};
  QTest::newRow("user's language") << "de" << "" << all << "de_DE" << "Bezeichnung";
  // The setting en_US finds the catalogue TLibEditor_en, so the territory need not be in the
  // file's name.
  QTest::newRow("by the user's ui languages") << "en_US" << "" << all << "en_US" << "Title";
  // English is set, but its catalogue is not among the two, so the system's German is tried.
  QTest::newRow("system's language next") << "en" << "de" << ruDe << "de_DE" << "Bezeichnung";
  QTest::newRow("Russian last") << "en" << "fr" << ruDe << "ru_RU" << "Имя";
  // When every attempt fails, the text stays as it is in the source and the locale is the
  // system's, here fr_FR.
  QTest::newRow("nothing loads") << "en" << "fr" << QStringList() << "fr_FR" << "Name";
  QTest::newRow("no settings: Russian") << "" << "" << ruDe << "ru_RU" << "Имя";
  QTest::newRow("no settings, no catalogue") << "" << "" << QStringList() << "ru_RU" << "Name";
}

void StartTests::TranslationFallback() {
  QFETCH(QString, userLanguage);
  QFETCH(QString, systemLanguage);
  QFETCH(QStringList, catalogues);
  QFETCH(QString, locale);
  QFETCH(QString, name);
  SettingsHome home;
  QVERIFY(home.Write(userLanguage, systemLanguage));
  QTemporaryDir folder;
  // Only the row's catalogues are put in the folder; a missing copy is what drives the fallback.
  for (const QString& catalogue : catalogues)
    QVERIFY(QFile::copy(Catalogue(catalogue), folder.filePath(catalogue + ".qm")));
  // Made after the files are written, so that it reads this row's languages.
  const TLibEditorSettings settings;
  QTranslator translator;
  const QLocale chosen = InstallEditorTranslation(settings, folder.path(), translator);
  QCOMPARE(chosen.name(), locale);
  QCOMPARE(QCoreApplication::translate("TreeModel", "Name"), name);
  // An installed translator works for the whole application, and the next row must start without
  // it.
  QCoreApplication::removeTranslator(&translator);
}

void StartTests::QtCatalogueFollowsTheChosenLocale() {
  QTemporaryDir folder;
  QVERIFY(QFile::copy(Catalogue(QStringLiteral("qt_de")), folder.filePath(QStringLiteral("qt_de.qm"))));
  QTranslator russian;
  // Only the German catalogue is there, so Russian must report failure and not fall back to
  // German.
  QVERIFY(!InstallQtTranslation(QLocale(QLocale::Russian), folder.path(), russian));
  QTranslator german;
  QVERIFY(InstallQtTranslation(QLocale(QLocale::German), folder.path(), german));
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Close"), QStringLiteral("Schließen"));
  QCoreApplication::removeTranslator(&german);
}

void StartTests::FileOptionNamesAnExistingFile() {
  QTemporaryDir folder;
  const QString library = folder.filePath(QStringLiteral("lib.tle"));
  QVERIFY(WriteFile(library, "x"));
  ModalAnswerer answers;
  QCommandLineParser withFile;
  QCOMPARE(openFileFromOptions(*Parsed(withFile, {"tlibeditor", "-f", library})), library);
  QCommandLineParser without;
  QCOMPARE(openFileFromOptions(*Parsed(without, {"tlibeditor"})), QString());
  // No dialog was seen, either for a good file or for a missing option.
  QVERIFY(answers.Seen().isEmpty());
}

void StartTests::MissingFileIsReportedAndDropped_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("missing file") << "missing";
  QTest::newRow("a folder") << "folder";
}

void StartTests::MissingFileIsReportedAndDropped() {
  QFETCH(QString, kind);
  QTemporaryDir folder;
  // A folder does exist, but it is refused just like a missing file.
  const QString path = kind == "folder" ? folder.path() : folder.filePath(QStringLiteral("no.tle"));
  ModalAnswerer answers;
  // The answer is queued ahead of the call, since a modal box would otherwise hold up the case
  // until someone closed it.
  answers.Then(editortest::ClickButton(QStringLiteral("Close")));
  QCommandLineParser parser;
  QCOMPARE(openFileFromOptions(*Parsed(parser, {"tlibeditor", "-f", path})), QString());
  // Exactly one dialog, noted as its texts and its button joined by bars. The path is part of the
  // message.
  QCOMPARE(answers.Seen(), QStringList({"Command param is not valid.|Cannot open \"" + path +
                                        "\" library.|Close"}));
}

void StartTests::TemplatesFolderFollowsTheLocale_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("folder");
  // Only ru_RU has the folder without a suffix. Other locales add language and territory, as en_US
  // gives templates_en-US.
  QTest::newRow("Russian") << QLocale(QLocale::Russian) << "/prog/templates";
  QTest::newRow("Russia's Russian") << QLocale(QStringLiteral("ru_RU")) << "/prog/templates";
  QTest::newRow("US English") << QLocale(QStringLiteral("en_US")) << "/prog/templates_en-US";
  QTest::newRow("German") << QLocale(QLocale::German) << "/prog/templates_de-DE";
  // The language alone is not enough: Russian with another territory gets a suffix too.
  QTest::newRow("Ukrainian Russian") << QLocale(QLocale::Russian, QLocale::Ukraine)
                                     << "/prog/templates_ru-UA";
}

void StartTests::TemplatesFolderFollowsTheLocale() {
  QFETCH(QLocale, locale);
  QFETCH(QString, folder);
  // A matter of names only; /prog need not exist on the disk.
  QCOMPARE(TemplatesFolder(QStringLiteral("/prog"), locale), folder);
}

void StartTests::TemplatesMenuListsVisibleFiles() {
  QTemporaryDir folder;
  QVERIFY(WriteFile(folder.filePath(QStringLiteral("Bracket.frw")), "a"));
  QVERIFY(WriteFile(folder.filePath(QStringLiteral("Plate.m3d")), "b"));
  QVERIFY(WriteFile(folder.filePath(QStringLiteral(".hidden.frw")), "c"));
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
  QMenu menu;
  // Stands for the disabled entry of a menu without templates; it must be gone once there are
  // files to list.
  auto* empty = menu.addAction(QStringLiteral("(empty)"));
  empty->setEnabled(false);
  FillTemplatesMenu(&menu, folder.path());
  QStringList texts;
  QStringList paths;
  for (QAction* action : menu.actions()) {
    texts.append(action->text());
    // The menu shows the file's name, while the action's data carries the full path.
    paths.append(action->data().toString());
    QVERIFY(action->isEnabled());
  }
  // Sorted here because the order of the entries is not part of what is checked.
  texts.sort();
  paths.sort();
  QCOMPARE(texts, QStringList({"Bracket.frw", "Plate.m3d"}));
  QCOMPARE(paths, QStringList({folder.filePath("Bracket.frw"), folder.filePath("Plate.m3d")}));
}

void StartTests::TemplatesMenuStaysEmptyWithoutFiles() {
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("only a folder")));
  // A folder that holds only a subfolder and one that does not exist must leave the menu the same.
  for (const QString& path : {folder.path(), folder.filePath(QStringLiteral("missing"))}) {
    // A new menu for each path, so one filling cannot affect the next.
    QMenu menu;
    menu.addAction(QStringLiteral("(empty)"))->setEnabled(false);
    FillTemplatesMenu(&menu, path);
    // The placeholder is still the only entry, with its text and its disabled state unchanged.
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().first()->text(), QStringLiteral("(empty)"));
    QVERIFY(!menu.actions().first()->isEnabled());
  }
}

#include "StartTests.moc"
