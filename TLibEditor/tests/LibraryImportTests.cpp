// The import of tdp, lfr and l3d libraries into a new library: through our
// stand-ins of Tarven's invisible program and of gmk, UI_App and tAttr in a
// stand-in of Tarven's program folder. The lfr cases run in order: the
// process keeps Tarven's libraries once they loaded.
#include "support/Desktop.h"
#include "support/EditorTest.h"
#include "support/Fixtures.h"
#include "support/ModalAnswerer.h"
#include "support/WindowDriver.h"

#include "EditorStart.h"
#include "LibraryImport.h"

#include "QV/TdpExport/TdpExport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using editortest::ArchiveEntries;
using editortest::ChooseFile;
using editortest::ClickButton;
using editortest::ModalAnswerer;
using editortest::ReadFile;
using editortest::ScopedEnv;
using editortest::WindowDriver;

namespace {

// Both paths come from the build as macros and must be string literals, since QStringLiteral takes
// nothing else.
const QString kFakePrograms = QStringLiteral(QV_FAKE_PROGRAMS);
const QString kFakeTarven = QStringLiteral(QV_FAKE_TARVEN);
const QString kLocale = QStringLiteral("(ru-Cyrl-RU) ");
const QString kOpenDialog = QStringLiteral("file dialog|Choose file for open");
// The three messages share their first text and their button, so the middle part tells which
// import failed and how. They carry no star because Import strips it.
const QString kNeedTarvenLfr =
    QStringLiteral("Cannot open library.|Need TARVEN-3D to open lfr or l3d library.|Close");
const QString kNeedTarvenTdp =
    QStringLiteral("Cannot open library.|Need TARVEN-3D to open tdp-library.|Close");
const QString kErrorReadingTdp =
    QStringLiteral("Cannot open library.|Error reading tdp-library.|Close");

// Without a default button the box's only button is not marked.
QString Unmarked(QString seen) {
  // Turns "Close*" into "Close", so that the expected strings hold whether or not the button is
  // marked. Stars elsewhere in the text would go too.
  return seen.remove(QLatin1Char('*'));
}

// Copies the named libraries into the program folder, gmk as libgmk.so for example, and stops at
// the first that cannot be copied.
bool Install(const QString& folder, const QStringList& libraries) {
  for (const QString& name : libraries) {
    const QString file = QStringLiteral("lib%1.so").arg(name);
    // QFile::copy does not overwrite, so an older copy has to go first.
    QFile::remove(folder + "/" + file);
    if (!QFile::copy(kFakeTarven + "/" + file, folder + "/" + file))
      return false;
  }
  return true;
}

// A stand-in of Tarven's program folder for one test, and the source
// library files.
class Tarven {
 public:
  Tarven() {
    // The folder is a setting of the whole process, not of a window, so it must be in place before
    // an import starts.
    SetImportProgramFolder(folder.path());
    QFile::link(kFakePrograms + "/tvinvisible", folder.filePath("tvinvisible"));
  }
  // An empty name brings back the default folder. This happens even when a check fails, since
  // QVERIFY and QCOMPARE simply return from the test and its locals are destroyed.
  ~Tarven() { SetImportProgramFolder(QString()); }

  // The file holds the same word whatever its suffix; the names and drawings seen after an import
  // come from the fake programs. If writing fails, the path is empty.
  QString Source(const QString& name) {
    const QString path = sources.filePath(name);
    return editortest::WriteFile(path, "library") ? path : QString();
  }

  QTemporaryDir folder;
  QTemporaryDir sources;
};

// Runs the import with `source` chosen; what the boxes said.
QStringList Import(WindowDriver& w, const QString& source,
                   const QList<ModalAnswerer::Handler>& more = {}) {
  ModalAnswerer answers;
  // The file dialog is the first modal window when the library is unchanged. The handlers in more
  // answer the boxes after it, in their order.
  answers.Then(ChooseFile(source));
  for (const auto& handler : more)
    answers.Then(handler);
  // Returns when the import and its boxes are over, so Seen is complete below.
  w.trigger("actionImportLib");
  QStringList seen;
  for (const QString& line : answers.Seen())
    seen.append(Unmarked(line));
  return seen;
}

}  // namespace

// The order of the slots matters. The first lfr test needs a process that has not yet loaded the
// libraries, the second installs them, and the later lfr tests install nothing and rely on them
// being loaded.
class LibraryImportTests : public QObject {
  Q_OBJECT

 private slots:
  void ProgramsAreTarvensByDefault();
  void NameIsReadUpToTheBuffersEnd_data();
  void NameIsReadUpToTheBuffersEnd();
  // In this order.
  void LfrWithoutTarvensLibrariesSaysSo();
  void LfrImportSucceedsOnceTheyAreInstalled();
  void LfrImportFillsTheLocaleAndNamesTheLibrary();
  void LongLibraryNameStopsAtTheBuffer();
  void SuffixChoosesTheRoad_data();
  void SuffixChoosesTheRoad();
  void TdpImportAddsDrawingsAndDescription();
  void TdpDescriptionWithoutNameIsCalledName();
  void TdpFailuresAreReported_data();
  void TdpFailuresAreReported();
  void CancelInTheQuestionKeepsTheOldLibrary();
  void CancelInTheFileDialogLeavesANewLibrary();
};

EDITOR_TEST_CLASS(LibraryImportTests)

void LibraryImportTests::ProgramsAreTarvensByDefault() {
  // An empty folder name selects the default, which the next two checks compare with the functions
  // that supply it.
  SetImportProgramFolder(QString());
  QCOMPARE(ImportProgramFolder(), TarvenProgramFolder());
  QCOMPARE(ImportTdpProgram(), GetTarvenInvisiblePath());
  // The fixed path below holds just for this template. A build that sets another one has passed
  // the two checks above and skips the rest.
  if (QStringLiteral(QV_TARVEN_PROGRAM_TEMPLATE) != QStringLiteral("/opt/veldo/tarven3d-v%1/Bin/%2"))
    QSKIP("built with Tarven's programs elsewhere: " QV_TARVEN_PROGRAM_TEMPLATE);
  QCOMPARE(ImportProgramFolder(), QStringLiteral("/opt/veldo/tarven3d-v25/Bin"));
}

void LibraryImportTests::NameIsReadUpToTheBuffersEnd_data() {
  QTest::addColumn<QByteArray>("buffer");
  QTest::addColumn<int>("size");
  QTest::addColumn<QString>("name");
  // Nine letters, the NUL and four more bytes make 14. The name ends at the NUL, and "junk" must
  // not show up in it.
  QTest::newRow("ended by NUL") << QByteArray("Fasteners\0junk", 14) << 14 << "Fasteners";
  // Six letters of two bytes each make 12; the written NUL and the literal's own bring it to 14.
  // The size counts bytes, not characters.
  QTest::newRow("UTF-8") << QByteArray("Крепёж\0", 14) << 14 << "Крепёж";
  // With no NUL at all, the size alone ends the name.
  QTest::newRow("no NUL") << QByteArray(1024, 'L') << 1024 << QString(1024, 'L');
  QTest::newRow("empty") << QByteArray(8, '\0') << 8 << "";
  // The size counts and not the content: the byte x is there, but with size 0 the name is empty.
  QTest::newRow("no room") << QByteArray("x") << 0 << "";
}

void LibraryImportTests::NameIsReadUpToTheBuffersEnd() {
  QFETCH(QByteArray, buffer);
  QFETCH(int, size);
  QFETCH(QString, name);
  // Exactly `size` bytes: nothing beyond them may be read.
  const std::unique_ptr<char[]> exact(new char[std::max(size, 1)]);
  // A QByteArray keeps a NUL behind its data, which would hide a read past the end. This copy has
  // no such byte. For size 0 one byte is allocated and none is copied.
  std::memcpy(exact.get(), buffer.constData(), std::size_t(size));
  QCOMPARE(LibraryNameFromBuffer(exact.get(), size), name);
}

void LibraryImportTests::LfrWithoutTarvensLibrariesSaysSo() {
  Tarven tarven;
  WindowDriver w{QString()};
  const QString source = tarven.Source(QStringLiteral("Fasteners.lfr"));
  // The program folder is still empty of libraries, so the box appears after the file has been
  // chosen.
  QCOMPARE(Import(w, source, {ClickButton(QStringLiteral("Close"))}),
           QStringList({kOpenDialog, kNeedTarvenLfr}));
  QCOMPARE(w.rows(), QStringList({kLocale + "New library"}));
  // The failed import leaves an empty new library behind, with no rows under its locale.
  QVERIFY(w.rows(w.row({kLocale + "New library"})).isEmpty());
  // This text is set when the import starts and stays after a failure; success replaces it with
  // "Library imported."
  QCOMPARE(w.status(), QStringLiteral("Importing library..."));
  // Two of three are not enough; loading stops at the missing one.
  QVERIFY(Install(tarven.folder.path(), {"gmk", "UI_App"}));
  QCOMPARE(Import(w, source, {ClickButton(QStringLiteral("Close"))}),
           QStringList({kOpenDialog, kNeedTarvenLfr}));
}

void LibraryImportTests::LfrImportSucceedsOnceTheyAreInstalled() {
  Tarven tarven;
  WindowDriver w{QString()};
  const QString source = tarven.Source(QStringLiteral("Fasteners.lfr"));
  // The folder belongs to this test and is empty again, so the import fails first. That failure
  // must not be remembered, or the next import could not succeed.
  QCOMPARE(Import(w, source, {ClickButton(QStringLiteral("Close"))}),
           QStringList({kOpenDialog, kNeedTarvenLfr}));
  // Installed while the editor runs: the next import finds them.
  QVERIFY(Install(tarven.folder.path(), {"gmk", "UI_App", "tAttr"}));
  QCOMPARE(Import(w, source), QStringList({kOpenDialog}));
  QCOMPARE(w.rows(), QStringList({kLocale + "Fasteners"}));
  QCOMPARE(w.status(), QStringLiteral("Library imported."));
}

// Nothing is installed here: the libraries loaded in LfrImportSucceedsOnceTheyAreInstalled are
// still in the process. This test must therefore run after that one.
void LibraryImportTests::LfrImportFillsTheLocaleAndNamesTheLibrary() {
  Tarven tarven;
  QTemporaryDir records;
  const QString record = records.filePath("tAttr");
  // The environment passes the path of the record to the fake tAttr. encodeName gives it in the
  // encoding of file names.
  const ScopedEnv recording("TATTR_RECORD", QFile::encodeName(record));
  const ScopedEnv name("TATTR_NAME", "Крепёж и детали");
  WindowDriver w{QString()};
  const QString source = tarven.Source(QStringLiteral("Старая библиотека.l3d"));
  QCOMPARE(Import(w, source), QStringList({kOpenDialog}));
  const QString locale = kLocale + "Крепёж и детали";
  QCOMPARE(w.rows(), QStringList({locale}));
  // Folders and elements come in as rows of the one locale; Plate.m3d shows its suffix while Bolt
  // M10 has a name of its own.
  QCOMPARE(w.rows(w.row({locale})), QStringList({"Fasteners", "Plate.m3d"}));
  QCOMPARE(w.rows(w.row({locale, "Fasteners"})), QStringList({"Bolt M10", "Nut.frw"}));
  QCOMPARE(w.row({locale, "Fasteners", "Bolt M10"}).data(ItemRole::Description).toString(),
           QStringLiteral("hexagon head"));
  // ExportLib got the source, a folder of the import's own and the buffer's size.
  const QStringList lines = QString::fromUtf8(ReadFile(record)).split('\n');
  QCOMPARE(lines.value(0), source);
  QCOMPARE(lines.value(2), QStringLiteral("1024"));
  QCOMPARE(lines.value(3), QStringLiteral("UI_App 25"));
  QVERIFY(!QFileInfo::exists(lines.value(1)));  // removed once the core had the files
  // The text names the source file, so the bytes come from this import. They are still readable
  // after the import's folder is gone, because the library has its own working copy.
  QCOMPARE(ReadFile(w.workingCopy({locale, "Fasteners", "Bolt M10"})),
           QByteArray("bolt of Старая библиотека\n"));
  // New and unsaved: Save asks for a name.
  QVERIFY(w.modified());
  QCOMPARE(w.window->windowFilePath(), QString());
  const QString saved = records.filePath("imported.tle");
  ModalAnswerer answers;
  // The imported library has no path yet, so saving opens the file dialog.
  answers.Then(ChooseFile(saved));
  QVERIFY(w.window->actionSave());
  const auto entries = ArchiveEntries(saved);
  for (const char* file : {"Bolt.frw", "Nut.frw", "Plate.m3d"})
    QVERIFY2(entries.contains(QString::fromLatin1(file)), file);
  // The name and the locale must also survive the way through the file, not just be shown after
  // the import.
  WindowDriver reopened(saved);
  QCOMPARE(reopened.rows(), QStringList({locale}));
}

void LibraryImportTests::LongLibraryNameStopsAtTheBuffer() {
  Tarven tarven;
  const ScopedEnv fill("TATTR_FILL_NAME", "1");
  WindowDriver w{QString()};
  QCOMPARE(Import(w, tarven.Source(QStringLiteral("long.lfr"))), QStringList({kOpenDialog}));
  // The fake fills the whole buffer and leaves no NUL, so the name is as long as the buffer: 1024
  // letters, the size that the record shows in the test above.
  QCOMPARE(w.rows(), QStringList({kLocale + QString(1024, 'L')}));
}

void LibraryImportTests::SuffixChoosesTheRoad_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("tdp");
  QTest::newRow("tdp") << "lib.tdp" << true;
  QTest::newRow("TDP") << "lib.TDP" << true;
  QTest::newRow("Tdp") << "lib.Tdp" << true;
  QTest::newRow("lfr") << "lib.lfr" << false;
  QTest::newRow("l3d") << "lib.l3d" << false;
  // A suffix other than tdp, even an unknown one, takes the road of the lfr libraries.
  QTest::newRow("unknown") << "lib.xyz" << false;
  // Just the last suffix counts: here it is bak, so the tdp inside the name decides nothing.
  QTest::newRow("tdp inside the name") << "lib.tdp.bak" << false;
}

void LibraryImportTests::SuffixChoosesTheRoad() {
  QFETCH(QString, name);
  QFETCH(bool, tdp);
  Tarven tarven;
  QTemporaryDir records;
  const ScopedEnv tvinvisible("TVINVISIBLE_RECORD", QFile::encodeName(records.filePath("tdp")));
  const ScopedEnv tAttr("TATTR_RECORD", QFile::encodeName(records.filePath("lfr")));
  WindowDriver w{QString()};
  // The result is left unread, since the test asks which program ran and not what it delivered.
  // The lfr rows need the libraries loaded by the earlier tests.
  Import(w, tarven.Source(name));
  // Each fake leaves a record where its variable points, so exactly one of the two files must
  // exist after an import.
  QCOMPARE(QFileInfo::exists(records.filePath("tdp")), tdp);
  QCOMPARE(QFileInfo::exists(records.filePath("lfr")), !tdp);
}

void LibraryImportTests::TdpImportAddsDrawingsAndDescription() {
  Tarven tarven;
  QTemporaryDir records;
  const QString record = records.filePath("tdp");
  const ScopedEnv recording("TVINVISIBLE_RECORD", QFile::encodeName(record));
  const ScopedEnv name("TVINVISIBLE_NAME", "Gears");
  WindowDriver w{QString()};
  const QString source = tarven.Source(QStringLiteral("gears.tdp"));
  QCOMPARE(Import(w, source), QStringList({kOpenDialog}));
  QCOMPARE(w.rows(), QStringList({kLocale + "Gears"}));
  QCOMPARE(w.rows(w.row({kLocale + "Gears"})), QStringList({"Gear", "Shaft"}));
  QCOMPARE(ReadFile(w.workingCopy({kLocale + "Gears", "Shaft"})), QByteArray("shaft drawing\n"));
  QCOMPARE(w.status(), QStringLiteral("Library imported."));
  // The explosion went into a folder "tdp" of the import's own, gone now.
  const QStringList arguments = QString::fromUtf8(ReadFile(record)).split('\n');
  QCOMPARE(arguments.value(0), QStringLiteral("-Automation"));
  // Takes all that follows the first bar: "-EXPLODE_TDP=/x/gears.tdp|/y/tdp" gives "/y/tdp".
  const QString target = arguments.value(1).section('|', 1);
  // The target was cut from this same string, so what the line really checks is the switch, the
  // source and the bar between them.
  QCOMPARE(arguments.value(1), "-EXPLODE_TDP=" + source + "|" + target);
  QCOMPARE(QFileInfo(target).fileName(), QStringLiteral("tdp"));
  // The parent is checked, not just "tdp" itself: the import has to remove the whole folder it
  // made.
  QVERIFY(!QFileInfo::exists(QFileInfo(target).path()));
  const QString saved = records.filePath("gears.tle");
  ModalAnswerer answers;
  answers.Then(ChooseFile(saved));
  QVERIFY(w.window->actionSave());
  const auto entries = ArchiveEntries(saved);
  // In the archive the drawings carry their file names with the suffix, while the rows show Shaft
  // and Gear.
  QCOMPARE(entries.value("Shaft.tdw"), QByteArray("shaft drawing\n"));
  QCOMPARE(entries.value("Gear.tdw"), QByteArray("gear drawing\n"));
}

void LibraryImportTests::TdpDescriptionWithoutNameIsCalledName() {
  Tarven tarven;
  WindowDriver w{QString()};
  QCOMPARE(Import(w, tarven.Source(QStringLiteral("gears.tdp"))), QStringList({kOpenDialog}));
  // TVINVISIBLE_NAME is not set here. The row reads "name" after its locale, not "New library", so
  // the import did rename the library.
  QCOMPARE(w.rows(), QStringList({kLocale + "name"}));
}

void LibraryImportTests::TdpFailuresAreReported_data() {
  QTest::addColumn<QByteArray>("variable");  // set for the stand-in; empty: none
  QTest::addColumn<bool>("program");         // the program is in Tarven's folder
  QTest::addColumn<QString>("seen");
  QTest::addColumn<bool>("drawingsTaken");
  // The first three rows fail before any drawing is taken over. The last two fail at the
  // description, when the drawings are already in the library.
  QTest::newRow("no program") << QByteArray() << false << kNeedTarvenTdp << false;
  QTest::newRow("no folder left") << QByteArray("TVINVISIBLE_NO_TARGET") << true << kNeedTarvenTdp
                                  << false;
  QTest::newRow("program fails") << QByteArray("TVINVISIBLE_EXIT") << true << kNeedTarvenTdp
                                 << false;
  QTest::newRow("no description") << QByteArray("TVINVISIBLE_NO_DESCRIPTION") << true
                                  << kErrorReadingTdp << true;
  QTest::newRow("broken description") << QByteArray("TVINVISIBLE_BROKEN_DESCRIPTION") << true
                                      << kErrorReadingTdp << true;
}

void LibraryImportTests::TdpFailuresAreReported() {
  QFETCH(QByteArray, variable);
  QFETCH(bool, program);
  QFETCH(QString, seen);
  QFETCH(bool, drawingsTaken);
  Tarven tarven;
  // The constructor of tarven has put a link there; removing it leaves the program itself in place
  // for the other rows.
  if (!program)
    QVERIFY(QFile::remove(tarven.folder.filePath("tvinvisible")));
  // Each variable gets the same value, 3. The row without one still has to name a variable for the
  // constructor. variable is declared earlier and so outlives setting, which keeps the pointer
  // valid.
  const ScopedEnv setting(variable.isEmpty() ? "TVINVISIBLE_EXIT" : variable.constData(),
                          variable.isEmpty() ? QByteArray() : QByteArray("3"));
  WindowDriver w{QString()};
  QCOMPARE(Import(w, tarven.Source(QStringLiteral("gears.tdp")),
                  {ClickButton(QStringLiteral("Close"))}),
           QStringList({kOpenDialog, seen}));
  QCOMPARE(w.rows(), QStringList({kLocale + "New library"}));
  // No rows appear in any of the five cases, even where drawings were taken, so the saved archive
  // has to show the difference.
  QVERIFY(w.rows(w.row({kLocale + "New library"})).isEmpty());
  QCOMPARE(w.status(), QStringLiteral("Importing library..."));
  QTemporaryDir saved;
  const QString path = saved.filePath("after.tle");
  w.window->setModified(true);
  ModalAnswerer answers;
  answers.Then(ChooseFile(path));
  QVERIFY(w.window->actionSave());
  // A drawing can be in the archive without a row in the tree: this is expected after a missing or
  // broken description, and not after the earlier failures.
  QCOMPARE(ArchiveEntries(path).contains("Shaft.tdw"), drawingsTaken);
}

void LibraryImportTests::CancelInTheQuestionKeepsTheOldLibrary() {
  Tarven tarven;
  WindowDriver w{QString()};
  // The edit makes the library modified, which brings up the question before anything is imported.
  w.tree->model()->setData(w.row({kLocale + "New library"}), QStringLiteral("Edited"),
                           Qt::EditRole);
  ModalAnswerer answers;
  answers.Then(ClickButton(QStringLiteral("Cancel")));
  w.trigger("actionImportLib");
  // One box and no file dialog: "Cancel" ends the import before a file is asked for.
  QCOMPARE(answers.Seen().size(), 1);
  // Comparing the beginning is enough to know the question, and it leaves out the buttons and the
  // star.
  QVERIFY(answers.Seen().first().startsWith(QStringLiteral("Library changed.|")));
  QCOMPARE(w.rows(), QStringList({kLocale + "Edited"}));
  QVERIFY(w.modified());
}

void LibraryImportTests::CancelInTheFileDialogLeavesANewLibrary() {
  Tarven tarven;
  QTemporaryDir folder;
  const QString path = folder.filePath("old.tle");
  QVERIFY(editortest::MakeLibrary(path, {{"en", R"(<library displayName="Old"/>)"}}, {}));
  // Opened and not edited, so the import asks no question and goes straight on to the file dialog.
  WindowDriver w(path);
  ModalAnswerer answers;
  answers.Then(editortest::Cancel());
  w.trigger("actionImportLib");
  QCOMPARE(answers.Seen(), QStringList({kOpenDialog}));
  // The old library is replaced before the file dialog opens, so cancelling there does not bring
  // it back. Its path is gone from the window as well.
  QCOMPARE(w.rows(), QStringList({kLocale + "New library"}));
  QCOMPARE(w.window->windowFilePath(), QString());
}

#include "LibraryImportTests.moc"
