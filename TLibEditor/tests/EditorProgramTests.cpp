// The whole start as the program runs it, with its event loop: a library
// named on the command line, a missing one, one the library cannot open.
// A picture of the window is kept beside the test program.
#include "support/EditorTest.h"
#include "support/Fixtures.h"
#include "support/ModalAnswerer.h"

#include "EditorStart.h"
#include "ViewProject.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

using editortest::ModalAnswerer;

namespace {

// Four tests pass different argument lists to RunEditor and check what its window showed.
// RunAndLook does the shared work: a repeating timer waits for a visible ViewProject, copies its
// state into a Shown and closes it, and the test compares that copy after the loop has ended.
// Because RunAndLook blocks until then, an answer to a message box has to be queued before it is
// called. The last test ignores the copy and reads the application-wide state the run leaves
// behind.
const char kEnglish[] = R"x(<library displayName="Library"><folder displayName="Parts">
<element displayName="Shaft" file="shaft.m3d"/></folder></library>)x";
const char kRussian[] = R"x(<library displayName="Библиотека"/>)x";

// A copy of the window's state, read while it is open. The defaults matter when no window was
// looked at: modified starts true and pictureKept false, so the checks on them fail instead of
// passing by accident.
struct Shown {
  QStringList rows;
  QString status;
  QString filePath;
  bool modified = true;
  bool saveEnabled = false;
  bool pictureKept = false;
};

// Runs the program's start with `arguments`; once its window shows, reads
// what it shows, keeps a picture of it as `picture` (when named) and closes it.
Shown RunAndLook(const QStringList& arguments, const QString& picture = QString()) {
  Shown shown;
  // The timer has to be started before RunEditor, which does not return while the window is open.
  // Its ticks arrive once an event loop runs; one that finds no visible window returns and leaves
  // the next try to the tick 20 ms later.
  QTimer look;
  look.setInterval(20);
  QObject::connect(&look, &QTimer::timeout, [&] {
    ViewProject* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<ViewProject*>(widget); found && found->isVisible())
        window = found;
    }
    if (!window)
      return;
    // Stopped before the reading starts, so the window is looked at once even if events are
    // processed further down.
    look.stop();
    auto* tree = window->findChild<QTreeView*>(QStringLiteral("libraryTree"));
    // Reads the top-level rows only, one per locale; the folders and elements below them are not
    // visited.
    for (int row = 0; row < tree->model()->rowCount(); ++row)
      shown.rows.append(tree->model()->index(row, 0).data().toString());
    shown.status = window->statusBar()->currentMessage();
    shown.filePath = window->windowFilePath();
    shown.modified = window->isWindowModified();
    shown.saveEnabled = window->findChild<QAction*>(QStringLiteral("actionSave"))->isEnabled();
    if (!picture.isEmpty()) {
      // Saving an image does not create folders, so the target is made first; mkpath also succeeds
      // when it is already there.
      QDir().mkpath(QStringLiteral(QV_TEST_ARTEFACTS));
      shown.pictureKept = window->grab().save(QStringLiteral(QV_TEST_ARTEFACTS) + "/" + picture);
    }
    // By default Qt ends the event loop when the last window closes, which lets RunEditor return
    // below.
    window->close();
  });
  look.start();
  QApplication* app = qApp;
  const int status = RunEditor(*app, arguments);
  // A failed run overwrites the status text, so a comparison of it fails with the exit code in the
  // message, for example "event loop ended with 1".
  if (status != 0)
    shown.status = QStringLiteral("event loop ended with %1").arg(status);
  return shown;
}

}  // namespace

class EditorProgramTests : public QObject {
  Q_OBJECT

 private slots:
  void LibraryOnTheCommandLineShowsItsLocales();
  void MissingLibraryIsReportedAndANewOneStarts();
  void LibraryThatCannotBeOpenedLeavesTheWindowEmpty();
  void ApplicationIsNamedAndLight();
};

EDITOR_TEST_CLASS(EditorProgramTests)

void EditorProgramTests::LibraryOnTheCommandLineShowsItsLocales() {
  QTemporaryDir folder;
  const QString library = folder.filePath(QStringLiteral("lib.tle"));
  // Each locale becomes one row made of its code and the displayName of its root: "en" with
  // kEnglish gives "(en) Library".
  QVERIFY(editortest::MakeLibrary(library,
                                  {{"en", QString::fromUtf8(kEnglish)},
                                   {"ru", QString::fromUtf8(kRussian)}},
                                  {{"shaft.m3d", "shaft"}}));
  const Shown shown = RunAndLook({"tlibeditor", "-f", library}, QStringLiteral("tlibeditor-window.png"));
  QCOMPARE(shown.rows, QStringList({"(en) Library", "(ru) Библиотека"}));
  QCOMPARE(shown.status, QStringLiteral("Library is open."));
  QCOMPARE(shown.filePath, library);
  QVERIFY(!shown.modified);
  QVERIFY(!shown.saveEnabled);
  QVERIFY(shown.pictureKept);
}

void EditorProgramTests::MissingLibraryIsReportedAndANewOneStarts() {
  QTemporaryDir folder;
  const QString missing = folder.filePath(QStringLiteral("missing.tle"));
  ModalAnswerer answers;
  answers.Then(editortest::ClickButton(QStringLiteral("Close")));
  const Shown shown = RunAndLook({"tlibeditor", "-f", missing});
  // One string per box, its parts separated by "|". Comparing the whole list also proves that no
  // second box appeared.
  QCOMPARE(answers.Seen(),
           QStringList({"Command param is not valid.|Cannot open \"" + missing + "\" library.|Close"}));
  // A new library in the user's language (Russian without settings), named as
  // Qt lists the language first.
  QCOMPARE(shown.rows, QStringList({"(ru-Cyrl-RU) New library"}));
  // The missing path must not become the path of the new library.
  QCOMPARE(shown.filePath, QString());
  QVERIFY(!shown.modified);
  QVERIFY(!shown.saveEnabled);
}

void EditorProgramTests::LibraryThatCannotBeOpenedLeavesTheWindowEmpty() {
  QTemporaryDir folder;
  const QString damaged = folder.filePath(QStringLiteral("damaged.tle"));
  // The file begins with the ZIP signature but has no archive after it, so it exists and fails
  // only when it is read.
  QVERIFY(editortest::WriteFile(damaged, "PK\x03\x04 not an archive"));
  ModalAnswerer answers;
  const Shown shown = RunAndLook({"tlibeditor", "-f", damaged});
  // No answer is queued: this failure is reported in the status bar and must not raise a box.
  QVERIFY(answers.Seen().isEmpty());
  QCOMPARE(shown.status, QStringLiteral("Cannot open library."));
  QVERIFY(shown.rows.isEmpty());
  QCOMPARE(shown.filePath, QString());
  // No library became current, so Save keeps the state the form gave it.
  QVERIFY(shown.saveEnabled);
}

void EditorProgramTests::ApplicationIsNamedAndLight() {
  // The returned copy is not needed. Name, style, palette and icon belong to the application
  // object, which outlives the window.
  RunAndLook({"tlibeditor"});
  QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("TARVEN-3D Library Editor"));
  QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("TARVEN-3D Library Editor"));
  QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
  // Lightness runs from 0 to 255, so a background above 200 with text below 60 means dark text on
  // a light window.
  QVERIFY(QApplication::palette().color(QPalette::Window).lightness() > 200);
  QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() < 60);
  QVERIFY(!QApplication::windowIcon().isNull());
}

#include "EditorProgramTests.moc"
