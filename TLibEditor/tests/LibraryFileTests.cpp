// Creating, opening, saving and closing libraries in the main window, with
// the unsaved-changes questions answered by the test and the files checked
// on disk.
#include "support/EditorTest.h"
#include "support/Fixtures.h"
#include "support/ModalAnswerer.h"

#include "TreeModel.h"
#include "QV/TLibCore/FileSystem.h"
#include "ViewProject.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLockFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <memory>

using editortest::ArchiveEntries;
using editortest::Cancel;
using editortest::ChooseFile;
using editortest::ClickButton;
using editortest::ModalAnswerer;

namespace {

// Files packs this description and the next into a.tle and b.tle, together with the element files
// they name. Readme sits directly under library A while Shaft lies inside the folder Parts, so
// workingCopy can find Readme but not Shaft.
const char kLibraryA[] = R"x(<library displayName="Library A">
 <folder displayName="Parts">
  <element displayName="Shaft" file="shaft.m3d"><description>turned</description></element>
 </folder>
 <element displayName="Readme" file="readme.txt"/>
</library>)x";
const char kLibraryB[] = R"x(<library displayName="Library B">
 <element displayName="Plate" file="plate.frw"/>
</library>)x";

// A message box is recorded as two texts and its buttons, parted by bars, with a star after the
// default button. The strings are compared whole, so a change of wording, button order or default
// button shows up as a failure.
const QString kSaveQuestion = QStringLiteral("Library changed.|Save changes?|Cancel, Dont save, Save*");
const QString kSaveAsQuestion = QStringLiteral(
    "Library changed and was opened for read only.|Save with different name?|"
    "Cancel, Dont save, Save As*");
const QString kProceedQuestion = QStringLiteral(
    "Library changed and was opened for read only.|All changes will be lost. Proceed?|"
    "Cancel, Proceed*");
// This box has no second text, hence the two bars in a row.
const QString kSaveError = QStringLiteral("Library save error!||OK*");
// A new library starts with the one locale ru-Cyrl-RU, whatever locales the library before it had:
// after a.tle with its (en) row, this single row is left.
const QString kNewLibraryRow = QStringLiteral("(ru-Cyrl-RU) New library");

// Names and bytes equal; XML entries equal as documents.
bool SameEntries(const QMap<QString, QByteArray>& left, const QMap<QString, QByteArray>& right) {
  // With equal keys, right.value below cannot fall back to a default value. Two empty maps count
  // as different, so an archive that yields no entries does not pass as unchanged.
  if (left.keys() != right.keys() || left.isEmpty())
    return false;
  for (auto it = left.cbegin(); it != left.cend(); ++it) {
    // XML can be written again with other formatting and still say the same, so these entries are
    // compared in canonical form. The rest, such as shaft.m3d, must match byte for byte.
    const bool xml = it.key() == "SysInfo" || it.key().startsWith("FileInfo");
    // value() returns a temporary; binding it to a const reference keeps it alive to the end of
    // the loop body.
    const QByteArray& other = right.value(it.key());
    if (xml ? editortest::CanonicalXml(it.value()) != editortest::CanonicalXml(other)
            : it.value() != other)
      return false;
  }
  return true;
}

// Two ready libraries in a temporary folder that is deleted with this object. Tests declare it
// before their windows: locals are destroyed in reverse order, so a window goes while its library
// is still on disk.
class Files {
 public:
  Files() {
    a = folder.filePath(QStringLiteral("a.tle"));
    b = folder.filePath(QStringLiteral("b.tle"));
    const QList<editortest::LocaleText> localesA{{"en", QString::fromUtf8(kLibraryA)}};
    const QList<editortest::LocaleText> localesB{{"en", QString::fromUtf8(kLibraryB)}};
    const QList<editortest::ElementFile> filesA{{"shaft.m3d", "shaft of A"},
                                                {"readme.txt", "readme of A"}};
    const QList<editortest::ElementFile> filesB{{"plate.frw", "plate of B"}};
    // The result is kept for the test to check. A QVERIFY here would return from the constructor
    // alone and let the test run on without its libraries.
    made = editortest::MakeLibrary(a, localesA, filesA) && editortest::MakeLibrary(b, localesB, filesB);
  }
  // Gives a path inside the folder without creating anything there, which suits the targets of
  // Save As.
  QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  QTemporaryDir folder;
  QString a, b;
  bool made = false;
};

// A window and what it shows.
class Window {
 public:
  // A path opens that library; an empty one gives a window with a new library, shown as
  // kNewLibraryRow.
  explicit Window(const QString& path) : window(std::make_unique<ViewProject>(path)) {
    // The tree belongs to the window, so this pointer is valid as long as the window is. It is
    // found by object name, and findChild gives null if that name changes.
    tree = window->findChild<QTreeView*>(QStringLiteral("libraryTree"));
    window->show();
  }

  // Lists the direct children of parent from top to bottom. The default, invalid index stands for
  // the top level, where the locales are.
  QStringList rows(const QModelIndex& parent = QModelIndex()) const {
    QStringList names;
    for (int row = 0; row < tree->model()->rowCount(parent); ++row)
      names.append(tree->model()->index(row, 0, parent).data().toString());
    return names;
  }
  // Asked for anew at each call, because an index must not be kept across an edit or the change to
  // another library.
  QModelIndex locale() const { return tree->model()->index(0, 0); }
  QString status() const { return window->statusBar()->currentMessage(); }
  // Serves to check the button's state and tooltip. Tests save through window->actionSave(), which
  // runs even while this action is disabled.
  QAction* save() const { return window->findChild<QAction*>(QStringLiteral("actionSave")); }
  bool modified() const { return window->isWindowModified(); }

  // Renames the first locale's library: an edit the questions guard.
  void edit(const QString& name = QStringLiteral("Edited")) {
    // Just the name is set; the locale in front of it comes from the model. Editing with "Renamed"
    // turns "(en) Library A" into "(en) Renamed".
    tree->model()->setData(locale(), name, Qt::EditRole);
  }
  // The working copy of the first element of the first locale's rows.
  QString workingCopy(const QString& name) const {
    // Both casts are unchecked: the tree must show a proxy whose source is a TreeModel.
    auto* proxy = static_cast<QAbstractProxyModel*>(tree->model());
    // GetTmpFilePath belongs to the source model and needs one of its own indexes, so the proxy's
    // index is mapped before the call.
    auto* model = static_cast<TreeModel*>(proxy->sourceModel());
    for (int row = 0; row < proxy->rowCount(locale()); ++row) {
      const QModelIndex index = proxy->index(row, 0, locale());
      if (index.data().toString() == name)
        return model->GetTmpFilePath(proxy->mapToSource(index));
    }
    // For a name that is not among the rows the path is empty. Read then gives no bytes, and a
    // comparison with the expected content fails cleanly.
    return {};
  }

  // Destroying a QWidget sends no close event, so a test may end with an edited window without
  // raising the question that close() asks.
  std::unique_ptr<ViewProject> window;
  QTreeView* tree = nullptr;
};

// A file that is missing, unreadable or empty gives the same empty array, so callers compare with
// content that is not empty.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration and takes a slot ending in
// _data as the table for the slot of the same name. Each test makes its own Files, so no library
// passes from one test to the next.
class LibraryFileTests : public QObject {
  Q_OBJECT

 private slots:
  void OpeningShowsTheLibrary();
  void SavingWithoutChangesWritesTheSameEntries();
  void SavingKeepsEditsAndClearsTheFlag();
  void OpeningAnotherLibraryKeepsItsFiles();
  void CreatingWhileModifiedAsks_data();
  void CreatingWhileModifiedAsks();
  void FailedSaveInTheQuestionKeepsTheLibrary();
  void CancelledSaveAsInTheQuestionKeepsTheLibrary();
  void ReadOnlyLibraryOffersSaveAs();
  void ReadOnlyLibraryAsksBeforeOpeningAnother();
  void OpenFailureKeepsTheCurrentLibrary();
  void CancelledSaveAsKeepsThePath();
  void NewLibrarySavedAsReopensTheSame();
  void CreatingKeepsTheReadOnlyState();
  void ExitWithoutSavingClosesTheLibraryOnce();
  void ClosingWithoutChangesAsksNothing();
  void EmptyLocaleNameIsALocaleToo();
  void WithoutItsFolderOpenAddAndSaveAsReport();
};

EDITOR_TEST_CLASS(LibraryFileTests)

void LibraryFileTests::OpeningShowsTheLibrary() {
  Files files;
  QVERIFY(files.made);
  Window w(files.a);
  QCOMPARE(w.rows(), QStringList({"(en) Library A"}));
  QCOMPARE(w.rows(w.locale()), QStringList({"Parts", "Readme"}));
  QCOMPARE(w.status(), QStringLiteral("Library is open."));
  QCOMPARE(w.window->windowFilePath(), files.a);
  QVERIFY(!w.modified());
  QVERIFY(!w.save()->isEnabled());
  // The tooltip tells this disabled Save, with nothing to save, from that of a read-only library,
  // which says "Read only".
  QCOMPARE(w.save()->toolTip(), QStringLiteral("Save"));
  QCOMPARE(Read(w.workingCopy(QStringLiteral("Readme"))), QByteArray("readme of A"));
}

void LibraryFileTests::SavingWithoutChangesWritesTheSameEntries() {
  Files files;
  QVERIFY(files.made);
  // Read before the window opens the file, so that it can serve as the state to compare with.
  const auto before = ArchiveEntries(files.a);
  Window w(files.a);
  ModalAnswerer answers;
  QVERIFY(w.window->actionSave());
  // No answer was queued, and none was needed: saving to a known path asks nothing.
  QVERIFY(answers.Seen().isEmpty());
  QCOMPARE(w.status(), QStringLiteral("Library saved."));
  const auto after = ArchiveEntries(files.a);
  QCOMPARE(after.keys(), before.keys());
  QVERIFY(SameEntries(before, after));
}

void LibraryFileTests::SavingKeepsEditsAndClearsTheFlag() {
  Files files;
  QVERIFY(files.made);
  {
    // The inner block destroys this window before the file is opened again, so the names seen
    // below can come from nowhere but the disk.
    Window w(files.a);
    w.edit(QStringLiteral("Renamed"));
    QVERIFY(w.modified());
    QVERIFY(w.save()->isEnabled());
    QVERIFY(w.window->actionSave());
    QVERIFY(!w.modified());
    QVERIFY(!w.save()->isEnabled());
  }
  Window again(files.a);
  QCOMPARE(again.rows(), QStringList({"(en) Renamed"}));
  QCOMPARE(Read(again.workingCopy(QStringLiteral("Readme"))), QByteArray("readme of A"));
}

void LibraryFileTests::OpeningAnotherLibraryKeepsItsFiles() {
  Files files;
  QVERIFY(files.made);
  const auto before = ArchiveEntries(files.b);
  Window w(files.a);
  const QString copyOfA = w.workingCopy(QStringLiteral("Readme"));
  // The copy has to be seen first: an empty path from workingCopy would also pass the later check
  // that the file is gone.
  QVERIFY(QFileInfo::exists(copyOfA));
  w.window->openFile(files.b);
  QCOMPARE(w.rows(), QStringList({"(en) Library B"}));
  // The first library went with its files; the second keeps its own.
  QVERIFY(!QFileInfo::exists(copyOfA));
  QCOMPARE(Read(w.workingCopy(QStringLiteral("Plate"))), QByteArray("plate of B"));
  // Saving B needs its own working files. If closing A had removed them too, plate.frw would be
  // missing from the entries compared next.
  QVERIFY(w.window->actionSave());
  QVERIFY(SameEntries(before, ArchiveEntries(files.b)));
}

// created is what actionCreate returns: both "Dont save" and "Save" let it go on, and "Save" alone
// brings the edited name into a.tle.
void LibraryFileTests::CreatingWhileModifiedAsks_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("created");
  QTest::addColumn<QString>("onDisk");  // the library's name in the file afterwards
  QTest::newRow("cancel") << "Cancel" << false << "Library A";
  QTest::newRow("dont save") << "Dont save" << true << "Library A";
  QTest::newRow("save") << "Save" << true << "Edited";
}

void LibraryFileTests::CreatingWhileModifiedAsks() {
  QFETCH(QString, answer);
  QFETCH(bool, created);
  QFETCH(QString, onDisk);
  Files files;
  QVERIFY(files.made);
  Window w(files.a);
  // The path is taken while library A is open, since its rows are gone once the new library
  // replaces it.
  const QString copyOfA = w.workingCopy(QStringLiteral("Readme"));
  w.edit();
  ModalAnswerer answers;
  // The answer is queued ahead of the call, because the question is modal and actionCreate does
  // not return before it is answered.
  answers.Then(ClickButton(answer));
  QCOMPARE(w.window->actionCreate(), created);
  QCOMPARE(answers.Seen(), QStringList({kSaveQuestion}));
  if (created) {
    QCOMPARE(w.rows(), QStringList({kNewLibraryRow}));
    QCOMPARE(w.window->windowFilePath(), QString());
    QVERIFY(!w.modified());
    QVERIFY(!QFileInfo::exists(copyOfA));  // the old library was closed
  } else {
    QCOMPARE(w.rows(), QStringList({"(en) Edited"}));
    QVERIFY(w.modified());
    QVERIFY(QFileInfo::exists(copyOfA));
  }
  // A second window shows what the file holds, apart from what the first has in memory: after
  // "Cancel" that one shows Edited while the file still says Library A.
  Window reopened(files.a);
  QCOMPARE(reopened.rows(), QStringList({"(en) " + onDisk}));
}

void LibraryFileTests::FailedSaveInTheQuestionKeepsTheLibrary() {
  Files files;
  QVERIFY(files.made);
  const auto before = ArchiveEntries(files.a);
  Window w(files.a);
  w.edit();
  {
    // Another program holds the library now: the save cannot write it.
    QLockFile other(files.a + ".lock");
    // The lock is taken after the window has opened the library for writing, so the ordinary save
    // question appears. Taken earlier, as in ReadOnlyLibraryOffersSaveAs, it would make the
    // library read-only and change the question.
    QVERIFY(other.tryLock());
    ModalAnswerer answers;
    // Two boxes are expected from one call: the question, and then the error of the save it
    // started.
    answers.Then(ClickButton(QStringLiteral("Save"))).Then(ClickButton(QStringLiteral("OK")));
    // A failed save has to stop the creation just as "Cancel" does; going on would close the
    // library and drop the edit.
    QVERIFY(!w.window->actionCreate());
    QCOMPARE(answers.Seen(), QStringList({kSaveQuestion, kSaveError}));
  }
  QCOMPARE(w.rows(), QStringList({"(en) Edited"}));
  QVERIFY(w.modified());
  QCOMPARE(w.window->windowFilePath(), files.a);
  // The failed save left the file as it was, not partly written.
  QVERIFY(SameEntries(before, ArchiveEntries(files.a)));
  // Nothing was lost: once the file is free the edit is saved.
  QVERIFY(w.window->actionSave());
  Window reopened(files.a);
  QCOMPARE(reopened.rows(), QStringList({"(en) Edited"}));
}

void LibraryFileTests::CancelledSaveAsInTheQuestionKeepsTheLibrary() {
  Files files;
  // Braces are needed here: with parentheses, Window w(QString()) would declare a function.
  Window w{QString()};
  QCOMPARE(w.rows(), QStringList({kNewLibraryRow}));
  w.edit();
  ModalAnswerer answers;
  // A new library has no path, so "Save" leads on to the file dialog. Cancelling that dialog must
  // cancel the creation as well.
  answers.Then(ClickButton(QStringLiteral("Save"))).Then(Cancel());
  QVERIFY(!w.window->actionCreate());
  QCOMPARE(answers.Seen(),
           QStringList({kSaveQuestion, "file dialog|Choose file name for save"}));
  QCOMPARE(w.rows(), QStringList({"(ru-Cyrl-RU) Edited"}));
  QVERIFY(w.modified());
  // Answered with a file, the same question saves there and goes on.
  const QString target = files.path("new.tle");
  answers.Then(ClickButton(QStringLiteral("Save"))).Then(ChooseFile(target));
  QVERIFY(w.window->actionCreate());
  QCOMPARE(w.rows(), QStringList({kNewLibraryRow}));
  Window reopened(target);
  QCOMPARE(reopened.rows(), QStringList({"(ru-Cyrl-RU) Edited"}));
}

void LibraryFileTests::ReadOnlyLibraryOffersSaveAs() {
  Files files;
  QVERIFY(files.made);
  const auto before = ArchiveEntries(files.a);
  QLockFile other(files.a + ".lock");
  // The lock has to be held before the window opens the file, for that is what makes the library
  // read-only.
  QVERIFY(other.tryLock());
  Window w(files.a);
  QCOMPARE(w.status(), QStringLiteral("Library is open read only."));
  QCOMPARE(w.save()->toolTip(), QStringLiteral("Read only"));
  QVERIFY(!w.save()->isEnabled());
  w.edit();
  QVERIFY(w.modified());
  QVERIFY(!w.save()->isEnabled());  // nothing enables Save while read-only

  ModalAnswerer answers;
  // The library stays modified after each refused close, so each further close() asks again.
  answers.Then(ClickButton(QStringLiteral("Cancel")));
  QVERIFY(!w.window->close());
  answers.Then(ClickButton(QStringLiteral("Save As"))).Then(Cancel());
  QVERIFY(!w.window->close());
  QVERIFY(w.modified());
  const QString copy = files.path("copy.tle");
  answers.Then(ClickButton(QStringLiteral("Save As"))).Then(ChooseFile(copy));
  QVERIFY(w.window->close());
  // The first close adds one line, the question. The second and the third add the question and the
  // file dialog each, which makes five.
  QCOMPARE(answers.Seen(),
           QStringList({kSaveAsQuestion, kSaveAsQuestion, "file dialog|Choose file name for save",
                        kSaveAsQuestion, "file dialog|Choose file name for save"}));
  QCOMPARE(w.status(), QStringLiteral("Library saved."));
  // Saving under another name ends the read-only state: the window now works on the copy, which
  // nobody else holds.
  QCOMPARE(w.save()->toolTip(), QStringLiteral("Save"));
  QCOMPARE(w.window->windowFilePath(), copy);
  // The library that was open read-only has not been written, although its edit was saved
  // elsewhere.
  QVERIFY(SameEntries(before, ArchiveEntries(files.a)));
  other.unlock();
  Window reopened(copy);
  QCOMPARE(reopened.rows(), QStringList({"(en) Edited"}));
}

void LibraryFileTests::ReadOnlyLibraryAsksBeforeOpeningAnother() {
  Files files;
  QVERIFY(files.made);
  QLockFile other(files.a + ".lock");
  QVERIFY(other.tryLock());
  Window w(files.a);
  w.edit();
  ModalAnswerer answers;
  answers.Then(ClickButton(QStringLiteral("Cancel")));
  w.window->actionOpen();
  // No file dialog follows the question, so "Cancel" stopped the opening before a file could be
  // chosen. Unlike closing, opening offers no way to save here.
  QCOMPARE(answers.Seen(), QStringList({kProceedQuestion}));
  QCOMPARE(w.rows(), QStringList({"(en) Edited"}));
  answers.Then(ClickButton(QStringLiteral("Proceed"))).Then(ChooseFile(files.b));
  w.window->actionOpen();
  // Seen still holds the question of the first attempt; mid(1) leaves it out.
  QCOMPARE(answers.Seen().mid(1),
           QStringList({kProceedQuestion, "file dialog|Choose file for open"}));
  QCOMPARE(w.rows(), QStringList({"(en) Library B"}));
  QCOMPARE(w.status(), QStringLiteral("Library is open."));
  QCOMPARE(w.save()->toolTip(), QStringLiteral("Save"));
  // The read-only state went with library A, so an edit enables Save again.
  w.edit();
  QVERIFY(w.save()->isEnabled());
}

void LibraryFileTests::OpenFailureKeepsTheCurrentLibrary() {
  Files files;
  QVERIFY(files.made);
  // A folder apart from that of a.tle, so the check of the dialog's folder can tell the two places
  // apart.
  QTemporaryDir elsewhere;
  const QString damaged = elsewhere.filePath(QStringLiteral("damaged.tle"));
  QVERIFY(editortest::WriteFile(damaged, "not an archive"));
  Window w(files.a);
  w.window->openFile(damaged);
  QCOMPARE(w.status(), QStringLiteral("Cannot open library."));
  QCOMPARE(w.rows(), QStringList({"(en) Library A"}));
  QCOMPARE(w.window->windowFilePath(), files.a);
  // Saving still works, so the failed opening has cost the current library neither its path nor
  // its working files.
  QVERIFY(w.window->actionSave());
  // The next open starts in the folder of the file that failed.
  QString shownFolder;
  ModalAnswerer answers;
  // The handler runs while the dialog is up. It notes the folder and then hands the dialog to
  // Cancel, because actionOpen returns after the dialog has closed. The cast relies on the first
  // modal window being the file dialog, as an unchanged library raises no question.
  answers.Then([&shownFolder](QWidget* dialog) {
    shownFolder = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
    Cancel()(dialog);
  });
  w.window->actionOpen();
  QCOMPARE(shownFolder, QFileInfo(damaged).absolutePath());
  QCOMPARE(w.rows(), QStringList({"(en) Library A"}));
}

void LibraryFileTests::CancelledSaveAsKeepsThePath() {
  Files files;
  QVERIFY(files.made);
  const auto before = ArchiveEntries(files.a);
  Window w(files.a);
  w.edit();
  ModalAnswerer answers;
  // Save As goes straight to the file dialog, so this one answer is enough.
  answers.Then(Cancel());
  QVERIFY(!w.window->actionSaveAs());
  QCOMPARE(w.window->windowFilePath(), files.a);
  QVERIFY(w.modified());
  QVERIFY(SameEntries(before, ArchiveEntries(files.a)));
}

void LibraryFileTests::NewLibrarySavedAsReopensTheSame() {
  Files files;
  const QString target = files.path("fresh.tle");
  Window w{QString()};
  QCOMPARE(w.window->windowFilePath(), QString());
  QVERIFY(!w.save()->isEnabled());
  w.edit(QStringLiteral("Fresh"));
  ModalAnswerer answers;
  answers.Then(ChooseFile(target));
  // Without a path, Save asks for a file name as Save As does and then keeps the chosen path.
  QVERIFY(w.window->actionSave());
  QCOMPARE(answers.Seen(), QStringList({"file dialog|Choose file name for save"}));
  QCOMPARE(w.window->windowFilePath(), target);
  QVERIFY(!w.modified());
  Window reopened(target);
  QCOMPARE(reopened.rows(), QStringList({"(ru-Cyrl-RU) Fresh"}));
  QCOMPARE(reopened.status(), QStringLiteral("Library is open."));
}

void LibraryFileTests::CreatingKeepsTheReadOnlyState() {
  Files files;
  QVERIFY(files.made);
  QLockFile other(files.a + ".lock");
  QVERIFY(other.tryLock());
  Window w(files.a);
  // The library is unchanged, so no question comes up. The new one has no path, yet the read-only
  // state set by opening a.tle stays with the window.
  QVERIFY(w.window->actionCreate());
  QCOMPARE(w.rows(), QStringList({kNewLibraryRow}));
  QCOMPARE(w.save()->toolTip(), QStringLiteral("Read only"));
  w.edit();
  QVERIFY(!w.save()->isEnabled());
  ModalAnswerer answers;
  answers.Then(ClickButton(QStringLiteral("Dont save")));
  QVERIFY(w.window->close());
  // The question on closing follows the kept state as well: it offers "Save As" where a writable
  // library offers "Save".
  QCOMPARE(answers.Seen(), QStringList({kSaveAsQuestion}));
}

void LibraryFileTests::ExitWithoutSavingClosesTheLibraryOnce() {
  Files files;
  QVERIFY(files.made);
  const auto before = ArchiveEntries(files.a);
  Window w(files.a);
  const QString copyOfA = w.workingCopy(QStringLiteral("Readme"));
  w.edit();
  ModalAnswerer answers;
  answers.Then(ClickButton(QStringLiteral("Dont save")));
  w.window->actionExit();
  // The working copy is already gone after the exit and before the window itself is closed.
  QVERIFY(!QFileInfo::exists(copyOfA));
  // The window that closes after the exit asks nothing more.
  QVERIFY(w.window->close());
  // One question covers both the exit and the close. A second one would add a line here.
  QCOMPARE(answers.Seen(), QStringList({kSaveQuestion}));
  QVERIFY(SameEntries(before, ArchiveEntries(files.a)));
}

void LibraryFileTests::ClosingWithoutChangesAsksNothing() {
  Files files;
  QVERIFY(files.made);
  Window w(files.a);
  ModalAnswerer answers;
  QVERIFY(w.window->close());
  QVERIFY(answers.Seen().isEmpty());
  Window edited(files.a);
  edited.edit();
  // The same close that passed silently above is now held up by the edit, and "Cancel" leaves the
  // window open.
  answers.Then(ClickButton(QStringLiteral("Cancel")));
  QVERIFY(!edited.window->close());
  QCOMPARE(answers.Seen(), QStringList({kSaveQuestion}));
}

void LibraryFileTests::EmptyLocaleNameIsALocaleToo() {
  Files files;
  const QString path = files.path("unnamed.tle");
  QVERIFY(editortest::MakeLibrary(path, {{"", R"(<library displayName="Unnamed"/>)"}}, {}));
  Window w(path);
  // The brackets are shown even with nothing between them, and the library's name is read as for
  // any other locale.
  QCOMPARE(w.rows(), QStringList({"() Unnamed"}));
}

#include "LibraryFileTests.moc"

// A link planted where the editor's folder for library files was: opening,
// adding an element and saving say why they cannot go on.
void LibraryFileTests::WithoutItsFolderOpenAddAndSaveAsReport() {
  Files files;
  QVERIFY(files.made);
  Window w(files.a);
  QCOMPARE(w.rows(), QStringList({"(en) Library A"}));
  namespace fs = std::filesystem;
  const fs::path own = FileSystem::NewTempLibFolderName(L"TLibEditor");
  // Checked before the removal below, which must not be given an empty path.
  QVERIFY(!own.empty());
  QTemporaryDir elsewhere;
  std::error_code ec;
  fs::remove_all(own, ec);
  // The link leads to a folder that exists, so the refusals below are not due to a dangling path.
  // This overload throws on failure, and the test cannot go on without the link.
  fs::create_directory_symlink(elsewhere.path().toStdString(), own);
  const QString reason =
      QStringLiteral("The folder for the library's files cannot be made in the temporary folder.");

  // Each of the three steps has its own answerer, so that Seen holds the boxes of that step alone.
  ModalAnswerer opening;
  opening.Then(ClickButton(QStringLiteral("OK")));
  w.window->openFile(files.b);
  QCOMPARE(opening.Seen(), QStringList({"Cannot open library.|" + reason + "|OK"}));
  QCOMPARE(w.rows(), QStringList({"(en) Library A"}));

  const QString source = files.path("Bracket.frw");
  QVERIFY(editortest::WriteFile(source, "bracket"));
  w.tree->setCurrentIndex(w.locale());
  ModalAnswerer adding;
  adding.Then(ClickButton(QStringLiteral("OK")));
  w.window->actionImportElm(source);
  QCOMPARE(adding.Seen(), QStringList({"Cannot add element.|" + reason + "|OK"}));
  QVERIFY(!w.rows(w.locale()).contains(QStringLiteral("Bracket")));

  const QString target = files.path("copy.tle");
  w.edit();
  ModalAnswerer saving;
  // The file is chosen before the error appears, so the failure comes from the saving itself and
  // not from the dialog.
  saving.Then(ChooseFile(target)).Then(ClickButton(QStringLiteral("OK")));
  QVERIFY(!w.window->actionSaveAs());
  QCOMPARE(saving.Seen(), QStringList({"file dialog|Choose file name for save", "Library save error!|" + reason + "|OK"}));
  QVERIFY(!QFileInfo::exists(target));
  // The edit still counts as unsaved, and no file was left at the target.
  QVERIFY(w.modified());
  // Removing a symbolic link deletes the link and leaves the folder it leads to.
  fs::remove(own, ec);
}
