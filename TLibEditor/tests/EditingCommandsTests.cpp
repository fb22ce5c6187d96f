// The main window's editing commands on a library of two locales that share
// an element file, checked in the tree, in the library's working copies and
// in the saved archive.
#include "support/Desktop.h"
#include "support/EditorTest.h"
#include "support/Fixtures.h"
#include "support/Icons.h"
#include "support/ModalAnswerer.h"
#include "support/WindowDriver.h"

#include "NewLocaleDialog.h"
#include "ViewAboutProgram.h"
#include "ViewDialogLib.h"
#include "ViewProject.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using editortest::ArchiveEntries;
using editortest::Cancel;
using editortest::ChooseFile;
using editortest::ClickButton;
using editortest::ModalAnswerer;
using editortest::ReadFile;
using editortest::UrlCatcher;
using editortest::WindowDriver;
using editortest::WriteFile;

namespace {

// The element's file attribute names the entry in the archive and displayName the row in the tree,
// and the two may differ. shaft.m3d occurs here and in the Russian index, which the tests of
// deletion rely on. The rest has its part as well: Empty is the folder to import or move into, and
// run.sh has a type that cannot be edited.
const char kEnglish[] = R"x(<library displayName="Library">
 <folder displayName="Parts">
  <element displayName="Shaft" file="shaft.m3d"><description>turned</description></element>
  <folder displayName="Screws">
   <element displayName="M6" file="m6.frw"/>
  </folder>
 </folder>
 <folder displayName="Empty"/>
 <element displayName="Readme" file="readme.txt"/>
 <element displayName="Script" file="run.sh"/>
</library>)x";
const char kRussian[] = R"x(<library displayName="Библиотека">
 <element displayName="Вал" file="shaft.m3d"/>
 <element displayName="Таблица" file="table.tbl"/>
</library>)x";

// A top row consists of the locale in brackets and the library's display name.
const QString kEn = QStringLiteral("(en) Library");
const QString kRu = QStringLiteral("(ru) Библиотека");
// A box is recorded as its text, a second part and its buttons, separated by bars. The second part
// is empty here, hence the two bars in a row.
const QString kDeleteQuestion =
    QStringLiteral("Are you sure you want to delete this element?||&No, &Yes");
const QString kFolderNotEmpty =
    QStringLiteral("Folder not empty.|Struct can import to empty folder only.|OK");

// Removes each asterisk in a recorded line, so that the expected texts can be written without
// them.
QString Unmarked(QString seen) {
  return seen.remove(QLatin1Char('*'));
}

QStringList AllUnmarked(const QStringList& seen) {
  QStringList lines;
  for (const QString& line : seen)
    lines.append(Unmarked(line));
  return lines;
}

// The library on disk, its window, and folders for sources and exports.
class Fixture {
 public:
  // The library must be on disk before the window opens it, which is why the driver is made last
  // and held by a pointer. The outcome of writing is kept in made: a QVERIFY here would leave only
  // the constructor and let the test run on.
  Fixture() {
    path = folder.filePath(QStringLiteral("lib.tle"));
    made = editortest::MakeLibrary(
        path, {{"en", QString::fromUtf8(kEnglish)}, {"ru", QString::fromUtf8(kRussian)}},
        {{"shaft.m3d", "shaft"},
         {"m6.frw", "m6"},
         {"readme.txt", "readme"},
         {"run.sh", "#!/bin/sh\n"},
         {"table.tbl", "table"}});
    w = std::make_unique<WindowDriver>(path);
  }

  // Missing folders in name are created, so "tree/Sub/b.m3d" works as it stands. A failed write
  // gives an empty path.
  QString Source(const QString& name, const QByteArray& bytes = "new element") {
    const QString file = sources.filePath(name);
    QDir().mkpath(QFileInfo(file).path());
    return WriteFile(file, bytes) ? file : QString();
  }
  // Saves and lists the archive's entries.
  QMap<QString, QByteArray> Saved() {
    // Calls the window's command directly instead of going through the action, then reads the file
    // anew, so the result shows what reached the disk.
    w->window->actionSave();
    return ArchiveEntries(path);
  }
  ViewProject* window() const { return w->window.get(); }
  // Renaming in place puts a line edit inside the tree. Visibility counts too, since a closed
  // editor can still exist for a moment before Qt deletes it.
  bool Editing() const {
    auto* editor = w->tree->findChild<QLineEdit*>();
    return editor && editor->isVisible();
  }

  // Members are destroyed in reverse order: the window goes first, and only then are the two
  // folders removed that its files lie in.
  QTemporaryDir folder;
  QTemporaryDir sources;
  QString path;
  bool made = false;
  std::unique_ptr<WindowDriver> w;
};

// The same answer serves for files and folders; the second name only tells the reader which one is
// meant.
ModalAnswerer::Handler ChooseFolder(const QString& path) {
  return ChooseFile(path);
}

}  // namespace

// Each test builds its own Fixture, so it starts from a freshly written library and may change it
// freely. Rows are addressed by their path of display names, beginning with the locale.
class EditingCommandsTests : public QObject {
  Q_OBJECT

 private slots:
  void AddElementGoesIntoTheCurrentFolder_data();
  void AddElementGoesIntoTheCurrentFolder();
  void AddElementRemembersTheFolderAndOffersElementTypes();
  void TemplateIsImportedAndNamedAtOnce();
  void ImportFromFolderOnlyIntoAnEmptyFolder_data();
  void ImportFromFolderOnlyIntoAnEmptyFolder();
  void NewFolderIsCurrentAndNamedAtOnce();
  void ExportWritesTheSelection();
  void EditElementOpensKnownTypesOnly_data();
  void EditElementOpensKnownTypesOnly();
  void EditElementByDoubleClickAndReturn();
  void ReturnInTheNameEditorCommitsTheName();
  void CutMarksGreyAndCopyClearsIt();
  void PasteIsEnabledWhereItCanGo_data();
  void PasteIsEnabledWhereItCanGo();
  void PasteCopiesAndMoveMoves();
  void DeleteKeepsFilesStillInUse_data();
  void DeleteKeepsFilesStillInUse();
  void SharedFileGoesWithItsLastElement();
  void DeleteCollapsesAnEmptiedFolder();
  void LibraryInformationIsWrittenWhenApplied_data();
  void LibraryInformationIsWrittenWhenApplied();
  void AddLocaleInsertsAndSelectsIt();
  void AddLocaleThatExistsSelectsIt();
  void AboutBoxIsMadeOnceAndShownEachTime();
};

EDITOR_TEST_CLASS(EditingCommandsTests)

void EditingCommandsTests::AddElementGoesIntoTheCurrentFolder_data() {
  QTest::addColumn<QStringList>("current");
  QTest::addColumn<QStringList>("folder");
  // An element cannot hold others, so the new one goes beside it, into the parent folder. A folder
  // or a locale takes the new element itself.
  QTest::newRow("element") << QStringList({kEn, "Parts", "Shaft"}) << QStringList({kEn, "Parts"});
  QTest::newRow("folder") << QStringList({kEn, "Parts", "Screws"})
                          << QStringList({kEn, "Parts", "Screws"});
  QTest::newRow("locale") << QStringList({kRu}) << QStringList({kRu});
}

void EditingCommandsTests::AddElementGoesIntoTheCurrentFolder() {
  QFETCH(QStringList, current);
  QFETCH(QStringList, folder);
  Fixture f;
  QVERIFY(f.made);
  QVERIFY(f.w->select(current));
  const QString source = f.Source(QStringLiteral("Bracket.frw"), "bracket");
  ModalAnswerer answers;
  answers.Then(ChooseFile(source));
  f.w->trigger("actionImportElm");
  QCOMPARE(answers.Seen(), QStringList({"file dialog|Choose file for open"}));
  // The row shows the name without its extension, while the archive entry checked below keeps the
  // full Bracket.frw.
  QVERIFY(f.w->rows(f.w->row(folder)).contains(QStringLiteral("Bracket")));
  QCOMPARE(f.w->current(), f.w->row(folder + QStringList({"Bracket"})));
  // The element must have a working copy with the source's bytes even before the library is saved.
  QCOMPARE(ReadFile(f.w->workingCopy(folder + QStringList({"Bracket"}))), QByteArray("bracket"));
  QVERIFY(f.w->modified());
  const auto entries = f.Saved();
  QCOMPARE(entries.value("Bracket.frw"), QByteArray("bracket"));
  // A cancelled dialog adds nothing.
  const QStringList before = f.w->rows(f.w->row(folder));
  // The newest answerer gets the next dialog, so this one takes over although the first still
  // exists.
  ModalAnswerer cancel;
  cancel.Then(Cancel());
  f.w->trigger("actionImportElm");
  QCOMPARE(cancel.Seen(), QStringList({"file dialog|Choose file for open"}));
  QCOMPARE(f.w->rows(f.w->row(folder)), before);
}

void EditingCommandsTests::AddElementRemembersTheFolderAndOffersElementTypes() {
  Fixture f;
  QVERIFY(f.w->select({kEn}));
  const QString source = f.Source(QStringLiteral("deep/Plate.m3d"));
  QString folderShown;
  QStringList filters;
  ModalAnswerer answers;
  // The first dialog really chooses a file, which sets the folder to remember. The second only
  // looks at what it is offered and then cancels.
  answers.Then(ChooseFile(source)).Then([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    folderShown = dialog->directory().absolutePath();
    filters = dialog->nameFilters();
    dialog->reject();
  });
  f.w->trigger("actionImportElm");
  f.w->trigger("actionImportElm");
  QVERIFY(answers.AllAnswered());
  QCOMPARE(folderShown, QFileInfo(source).absolutePath());
  // One filter holds all the patterns, so the user does not have to switch between types.
  QCOMPARE(filters.size(), 1);
  for (const char* pattern : {"*.frw", "*.m3d", "*.a3d", "*.tbl", "*.tdw", "*.txt", "*.png",
                              "*.jpeg"})
    QVERIFY2(filters.first().contains(QString::fromLatin1(pattern)), pattern);
}

void EditingCommandsTests::TemplateIsImportedAndNamedAtOnce() {
  Fixture f;
  QTemporaryDir templates;
  QVERIFY(WriteFile(templates.filePath("Bracket.frw"), "template"));
  auto* menu = f.w->window->findChild<QMenu*>(QStringLiteral("menuCreate_from_template"));
  // Fills the menu from a folder of the test's own. It holds a single file, so the first entry
  // triggered below is that template.
  FillTemplatesMenu(menu, templates.path());
  QVERIFY(f.w->select({kEn, "Parts", "Shaft"}));
  menu->actions().first()->trigger();
  QCOMPARE(f.w->current(), f.w->row({kEn, "Parts", "Bracket"}));
  QVERIFY(f.Editing());
  // The editor starts with the template's name, ready to be typed over.
  QCOMPARE(f.w->tree->findChild<QLineEdit*>()->text(), QStringLiteral("Bracket"));
  QCOMPARE(ReadFile(f.w->workingCopy({kEn, "Parts", "Bracket"})), QByteArray("template"));
}

void EditingCommandsTests::ImportFromFolderOnlyIntoAnEmptyFolder_data() {
  QTest::addColumn<QStringList>("current");
  QTest::addColumn<bool>("imports");
  QTest::newRow("empty folder") << QStringList({kEn, "Empty"}) << true;
  QTest::newRow("folder with children") << QStringList({kEn, "Parts"}) << false;
  // An element is refused too, although it has no children: what counts is an empty folder, not
  // merely an item without rows.
  QTest::newRow("element") << QStringList({kEn, "Readme"}) << false;
  QTest::newRow("locale with children") << QStringList({kRu}) << false;
}

void EditingCommandsTests::ImportFromFolderOnlyIntoAnEmptyFolder() {
  QFETCH(QStringList, current);
  QFETCH(bool, imports);
  Fixture f;
  f.Source(QStringLiteral("tree/a.frw"), "a");
  f.Source(QStringLiteral("tree/Sub/b.m3d"), "b");
  QVERIFY(f.w->select(current));
  // Taken before the command, so that a refusal can be shown to have left the rows alone.
  const QStringList before = f.w->rows(f.w->row(current));
  ModalAnswerer answers;
  // The answer depends on which widget is expected: the folder dialog when the import may go
  // ahead, otherwise the message box.
  if (imports)
    answers.Then(ChooseFolder(f.sources.filePath("tree")));
  else
    answers.Then(ClickButton(QStringLiteral("OK")));
  // The action is disabled on an element; the command still refuses it.
  f.window()->actionImportFolder();
  if (!imports) {
    QCOMPARE(AllUnmarked(answers.Seen()), QStringList({kFolderNotEmpty}));
    QCOMPARE(f.w->rows(f.w->row(current)), before);
    return;
  }
  QCOMPARE(answers.Seen(), QStringList({"file dialog|Choose folder for import"}));
  // Imported files keep their extension in the tree, unlike a file added with the add command,
  // which appears as plain Bracket.
  QCOMPARE(f.w->rows(f.w->row(current)), QStringList({"Sub", "a.frw"}));
  QCOMPARE(f.w->rows(f.w->row(current + QStringList({"Sub"}))), QStringList({"b.m3d"}));
  const auto entries = f.Saved();
  QCOMPARE(entries.value("a.frw"), QByteArray("a"));
  // The archive has no folders: b.m3d came from Sub but is stored under its bare name.
  QCOMPARE(entries.value("b.m3d"), QByteArray("b"));
}

void EditingCommandsTests::NewFolderIsCurrentAndNamedAtOnce() {
  Fixture f;
  QVERIFY(f.w->select({kEn, "Parts", "Shaft"}));
  f.w->trigger("actionCreateFolder");
  // Shaft is an element, so the folder appears beside it in Parts.
  const QModelIndex added = f.w->row({kEn, "Parts", "New Folder"});
  QVERIFY(added.isValid());
  QCOMPARE(f.w->current(), added);
  QVERIFY(f.w->tree->isExpanded(f.w->row({kEn, "Parts"})));
  QVERIFY(f.Editing());
  // Escape closes the editor and leaves the default name in place, which the second folder then
  // collides with.
  QTest::keyClick(f.w->tree->findChild<QLineEdit*>(), Qt::Key_Escape);
  // The first new folder is still current, and without this step the second would be created
  // inside it.
  QVERIFY(f.w->select({kEn, "Parts"}));
  f.w->trigger("actionCreateFolder");
  // A name already taken in the same folder gets a number in brackets.
  QVERIFY(f.w->row({kEn, "Parts", "New Folder(1)"}).isValid());
}

void EditingCommandsTests::ExportWritesTheSelection() {
  Fixture f;
  QTemporaryDir target;
  // No handler is queued yet, so a dialog opened by the first export would be recorded and closed,
  // and the check for an empty list would fail.
  ModalAnswerer answers;
  // Without a current item only the status changes.
  f.w->tree->setCurrentIndex(QModelIndex());
  // Called directly, so that the command's own handling of a missing current item is tested
  // whatever the state of the action.
  f.window()->actionExport();
  QVERIFY(answers.Seen().isEmpty());
  QCOMPARE(f.w->status(), QStringLiteral("Export."));
  QVERIFY(f.w->select({kEn, "Parts"}));
  answers.Then(ChooseFolder(target.path()));
  f.w->trigger("actionExport");
  QCOMPARE(answers.Seen(), QStringList({"file dialog|Choose folder for export"}));
  // Exported files are named after the display name with the extension of the stored file: Shaft
  // and shaft.m3d give Shaft.m3d, M6 and m6.frw give M6.frw.
  QCOMPARE(ReadFile(target.filePath("Parts/Shaft.m3d")), QByteArray("shaft"));
  QCOMPARE(ReadFile(target.filePath("Parts/Screws/M6.frw")), QByteArray("m6"));
  // The description has no place in a file name; it is found again in the map written beside the
  // files.
  QVERIFY(ReadFile(target.filePath("Parts/FileNameMap.xml")).contains("turned"));
  // Exporting only reads the library, so there must be nothing to save afterwards.
  QVERIFY(!f.w->modified());
}

void EditingCommandsTests::EditElementOpensKnownTypesOnly_data() {
  QTest::addColumn<QStringList>("current");
  QTest::addColumn<bool>("opens");
  QTest::addColumn<QStringList>("seen");
  QTest::newRow("part") << QStringList({kEn, "Parts", "Shaft"}) << true << QStringList();
  QTest::newRow("text") << QStringList({kEn, "Readme"}) << true << QStringList();
  QTest::newRow("table") << QStringList({kRu, "Таблица"}) << true << QStringList();
  QTest::newRow("script")
      << QStringList({kEn, "Script"}) << false
      << QStringList({"Cannot edit element.|Only elements of known types can be opened for "
                      "editing.|OK"});
  // A folder is ignored without a message, whereas a file of an unknown type gets one.
  QTest::newRow("folder") << QStringList({kEn, "Parts"}) << false << QStringList();
}

void EditingCommandsTests::EditElementOpensKnownTypesOnly() {
  QFETCH(QStringList, current);
  QFETCH(bool, opens);
  QFETCH(QStringList, seen);
  Fixture f;
  QVERIFY(f.w->select(current));
  // Records the URLs the command opens; without it the test could not tell what was opened.
  const UrlCatcher urls;
  ModalAnswerer answers;
  // A handler is queued only when a box is expected. An unexpected box is closed by the answerer
  // and shows up in Seen().
  if (!seen.isEmpty())
    answers.Then(ClickButton(QStringLiteral("OK")));
  f.window()->actionEditElem();
  QCOMPARE(AllUnmarked(answers.Seen()), seen);
  if (opens) {
    // The working copy is what gets opened, so a change made there belongs to the open library.
    QCOMPARE(urls.Opened(), QList<QUrl>({QUrl::fromLocalFile(f.w->workingCopy(current))}));
    // Opening an element already counts as a change, whether or not its file is then edited.
    QVERIFY(f.w->modified());
    QVERIFY(f.w->action("actionSave")->isEnabled());
  } else {
    QVERIFY(urls.Opened().isEmpty());
    QVERIFY(!f.w->modified());
  }
}

void EditingCommandsTests::EditElementByDoubleClickAndReturn() {
  Fixture f;
  // Key presses need a window that is really on the screen and can take the focus.
  QVERIFY(QTest::qWaitForWindowExposed(f.w->window.get()));
  const UrlCatcher urls;
  const QModelIndex shaft = f.w->row({kEn, "Parts", "Shaft"});
  f.w->tree->setCurrentIndex(shaft);
  // Sends the tree's signal itself, which spares the test from working out where the row lies on
  // the screen.
  emit f.w->tree->doubleClicked(shaft);
  QCOMPARE(urls.Opened().size(), 1);
  f.w->tree->setFocus();
  QTest::keyClick(f.w->tree, Qt::Key_Return);
  // One more than before: the key opened the element exactly once.
  QCOMPARE(urls.Opened().size(), 2);
  QCOMPARE(urls.Opened().last(), QUrl::fromLocalFile(f.w->workingCopy({kEn, "Parts", "Shaft"})));
}

void EditingCommandsTests::ReturnInTheNameEditorCommitsTheName() {
  Fixture f;
  QVERIFY(QTest::qWaitForWindowExposed(f.w->window.get()));
  const UrlCatcher urls;
  QVERIFY(f.w->select({kEn, "Parts", "Shaft"}));
  f.w->trigger("actionRename");
  QVERIFY(f.Editing());
  auto* editor = f.w->tree->findChild<QLineEdit*>();
  // With the old name selected, the typed text replaces it instead of being added to it.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("Axle"));
  QTest::keyClick(editor, Qt::Key_Return);
  // Closing the editor may take another turn of the event loop, so the check is repeated until it
  // holds or times out.
  QTRY_VERIFY(!f.Editing());
  QVERIFY(f.w->row({kEn, "Parts", "Axle"}).isValid());
  // The key named the element; it did not open it.
  QVERIFY(urls.Opened().isEmpty());
}

void EditingCommandsTests::CutMarksGreyAndCopyClearsIt() {
  Fixture f;
  // The highest alpha value in a row's icon, where a lower figure means a fainter icon.
  const auto opacity = [&](const QStringList& path) {
    return editortest::MaxAlpha(
        editortest::IconImage(f.w->row(path).data(Qt::DecorationRole).value<QIcon>()));
  };
  // Measured before the cut, so the test needs no fixed number for a normal icon.
  const int full = opacity({kEn, "Parts"});
  QVERIFY(f.w->select({kEn, "Parts"}));
  f.w->trigger("actionCut");
  QVERIFY(opacity({kEn, "Parts"}) < full);
  QVERIFY(f.w->select({kEn, "Readme"}));
  f.w->trigger("actionCopy");
  // Copying another item replaces the cut, so the folder must look normal again.
  QCOMPARE(opacity({kEn, "Parts"}), full);
  // The copied item itself is not made fainter either: it is compared with one that no command has
  // touched.
  QCOMPARE(opacity({kEn, "Readme"}), opacity({kEn, "Script"}));
}

void EditingCommandsTests::PasteIsEnabledWhereItCanGo_data() {
  QTest::addColumn<QStringList>("current");
  QTest::addColumn<bool>("enabled");
  // A folder must not go into itself or into anything below it, and an element is no target at
  // all. The locale the folder already lies in is allowed.
  QTest::newRow("the copied folder") << QStringList({kEn, "Parts"}) << false;
  QTest::newRow("its subfolder") << QStringList({kEn, "Parts", "Screws"}) << false;
  QTest::newRow("an element") << QStringList({kEn, "Readme"}) << false;
  QTest::newRow("another folder") << QStringList({kEn, "Empty"}) << true;
  QTest::newRow("its own locale") << QStringList({kEn}) << true;
  QTest::newRow("another locale") << QStringList({kRu}) << true;
}

void EditingCommandsTests::PasteIsEnabledWhereItCanGo() {
  QFETCH(QStringList, current);
  QFETCH(bool, enabled);
  Fixture f;
  QVERIFY(f.w->select({kEn, "Parts"}));
  f.w->trigger("actionCopy");
  QVERIFY(f.w->select(current));
  QCOMPARE(f.w->action("actionPaste")->isEnabled(), enabled);
  // The second column marks the same item.
  const QModelIndex row = f.w->row(current);
  // Moves to the neighbouring cell of the same row. The action has to judge the row's item, not
  // the cell.
  f.w->tree->setCurrentIndex(row.sibling(row.row(), 1));
  QCOMPARE(f.w->action("actionPaste")->isEnabled(), enabled);
}

void EditingCommandsTests::PasteCopiesAndMoveMoves() {
  Fixture f;
  QVERIFY(f.w->select({kEn, "Parts"}));
  f.w->trigger("actionCopy");
  QVERIFY(f.w->select({kRu}));
  f.w->trigger("actionPaste");
  // The Latin name comes before the Cyrillic ones although it was added last, so the paste keeps
  // the tree sorted.
  QCOMPARE(f.w->rows(f.w->row({kRu})), QStringList({"Parts", "Вал", "Таблица"}));
  QCOMPARE(f.w->rows(f.w->row({kRu, "Parts"})), QStringList({"Screws", "Shaft"}));
  // After a copy the source must still be in its place, in contrast to the cut further down.
  QVERIFY(f.w->row({kEn, "Parts"}).isValid());
  // A copy names the same file.
  QCOMPARE(f.w->workingCopy({kRu, "Parts", "Shaft"}), f.w->workingCopy({kEn, "Parts", "Shaft"}));
  QVERIFY(f.w->select({kEn, "Readme"}));
  f.w->trigger("actionCut");
  QVERIFY(f.w->select({kEn, "Empty"}));
  // Checked before the move, so that the disabled action afterwards can be put down to the paste.
  QVERIFY(f.w->action("actionPaste")->isEnabled());
  f.w->trigger("actionPaste");
  QCOMPARE(f.w->rows(f.w->row({kEn, "Empty"})), QStringList({"Readme"}));
  QVERIFY(!f.w->row({kEn, "Readme"}).isValid());
  // The moved item is gone: nothing is left to paste.
  QVERIFY(!f.w->action("actionPaste")->isEnabled());
  // This locale accepted a paste earlier in the test, so the target is not the reason why the
  // action is disabled now.
  QVERIFY(f.w->select({kRu}));
  QVERIFY(!f.w->action("actionPaste")->isEnabled());
  const auto entries = f.Saved();
  // Opens the saved file in a second window, which shows that both the copy and the move were
  // written and not just displayed.
  WindowDriver reopened(f.path);
  QCOMPARE(reopened.rows(reopened.row({kEn, "Empty"})), QStringList({"Readme"}));
  QCOMPARE(reopened.rows(reopened.row({kRu, "Parts", "Screws"})), QStringList({"M6"}));
  QCOMPARE(entries.value("readme.txt"), QByteArray("readme"));
}

void EditingCommandsTests::DeleteKeepsFilesStillInUse_data() {
  QTest::addColumn<QStringList>("current");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QStringList>("kept");
  QTest::addColumn<QStringList>("removed");
  // All element files of the library. Answering No, or deleting an element whose file is used
  // elsewhere, must leave the whole set.
  const QStringList all{"shaft.m3d", "m6.frw", "readme.txt", "run.sh", "table.tbl"};
  QTest::newRow("no") << QStringList({kEn, "Parts"}) << "&No" << all << QStringList();
  QTest::newRow("shared element")
      << QStringList({kEn, "Parts", "Shaft"}) << "&Yes" << all << QStringList();
  QTest::newRow("element of its own")
      << QStringList({kEn, "Readme"}) << "&Yes"
      << QStringList({"shaft.m3d", "m6.frw", "run.sh", "table.tbl"}) << QStringList({"readme.txt"});
  // Deleting Parts drops two elements but only one file: m6.frw has no other user, while shaft.m3d
  // is still named by the Russian locale.
  QTest::newRow("folder") << QStringList({kEn, "Parts"}) << "&Yes"
                          << QStringList({"shaft.m3d", "readme.txt", "run.sh", "table.tbl"})
                          << QStringList({"m6.frw"});
  // A deleted locale also takes its own index, FileInfo.ru, out of the archive.
  QTest::newRow("locale") << QStringList({kRu}) << "&Yes"
                          << QStringList({"shaft.m3d", "m6.frw", "readme.txt", "run.sh"})
                          << QStringList({"table.tbl", "FileInfo.ru"});
}

void EditingCommandsTests::DeleteKeepsFilesStillInUse() {
  QFETCH(QStringList, current);
  QFETCH(QString, answer);
  QFETCH(QStringList, kept);
  QFETCH(QStringList, removed);
  Fixture f;
  QVERIFY(f.w->select(current));
  ModalAnswerer answers;
  answers.Then(ClickButton(answer));
  f.w->trigger("actionDelete");
  QCOMPARE(AllUnmarked(answers.Seen()), QStringList({kDeleteQuestion}));
  // The row remains exactly when the answer was No.
  QCOMPARE(f.w->row(current).isValid(), answer == QStringLiteral("&No"));
  // After No the command has changed nothing. Setting the flag puts the window in the same
  // modified state for each row before it saves.
  f.w->window->setModified(true);
  const auto entries = f.Saved();
  for (const QString& name : kept)
    QVERIFY2(entries.contains(name), qPrintable(name));
  for (const QString& name : removed)
    QVERIFY2(!entries.contains(name), qPrintable(name));
}

void EditingCommandsTests::SharedFileGoesWithItsLastElement() {
  Fixture f;
  ModalAnswerer answers;
  // Two deletions follow, and each asks its question.
  answers.Then(ClickButton(QStringLiteral("&Yes"))).Then(ClickButton(QStringLiteral("&Yes")));
  QVERIFY(f.w->select({kRu, "Вал"}));
  f.w->trigger("actionDelete");
  // The English locale still uses the file at this point, so deleting the Russian element alone
  // must not remove it.
  QVERIFY(f.Saved().contains("shaft.m3d"));
  QVERIFY(f.w->select({kEn, "Parts", "Shaft"}));
  f.w->trigger("actionDelete");
  // This deletion comes after a save, so the count of users must still be right when the library
  // has been written in between.
  QVERIFY(!f.Saved().contains("shaft.m3d"));
  QVERIFY(answers.AllAnswered());
}

void EditingCommandsTests::DeleteCollapsesAnEmptiedFolder() {
  Fixture f;
  QVERIFY(f.w->select({kEn, "Parts", "Screws", "M6"}));
  // Makes sure that the folder is open to begin with; otherwise the last check would prove
  // nothing. M6 is its only child.
  QVERIFY(f.w->tree->isExpanded(f.w->row({kEn, "Parts", "Screws"})));
  ModalAnswerer answers;
  answers.Then(ClickButton(QStringLiteral("&Yes")));
  f.w->trigger("actionDelete");
  QVERIFY(f.w->rows(f.w->row({kEn, "Parts", "Screws"})).isEmpty());
  QVERIFY(!f.w->tree->isExpanded(f.w->row({kEn, "Parts", "Screws"})));
}

void EditingCommandsTests::LibraryInformationIsWrittenWhenApplied_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<bool>("written");
  QTest::newRow("apply") << "btnApply" << true;
  QTest::newRow("cancel") << "btnCancel" << false;
}

void EditingCommandsTests::LibraryInformationIsWrittenWhenApplied() {
  QFETCH(QString, button);
  QFETCH(bool, written);
  Fixture f;
  // Read before the dialog opens, to compare the ID shown there with the one on disk.
  const QByteArray before = ArchiveEntries(f.path).value("SysInfo");
  QString shownId;
  QString shownVersion;
  ModalAnswerer answers;
  answers.Then([&](QWidget* widget) {
    auto* dialog = qobject_cast<ViewDialogLib*>(widget);
    // A failure here leaves only the handler, yet the test is still recorded as failed.
    QVERIFY(dialog);
    shownId = dialog->findChild<QLineEdit*>(QStringLiteral("lineEditId"))->text();
    auto* version = dialog->findChild<QLineEdit*>(QStringLiteral("lineEditVersion"));
    shownVersion = version->text();
    // Both fields are changed whichever button follows, so in the Cancel row there is something to
    // throw away.
    version->setText(QStringLiteral("2.5"));
    dialog->findChild<QPushButton*>(QStringLiteral("btnIdGenerator"))->click();
    dialog->findChild<QPushButton*>(button)->click();
  });
  f.w->trigger("actionLibInformation");
  QVERIFY(answers.AllAnswered());
  QCOMPARE(shownVersion, QStringLiteral("1.0"));
  // The ID may be found in the raw bytes or only in the normalised XML; either will do.
  QVERIFY(before.contains(shownId.toUtf8()) || editortest::CanonicalXml(before).contains(shownId));
  QCOMPARE(f.w->modified(), written);
  // Cancel leaves the window unmodified, so the flag is set by hand and both rows go through the
  // same save.
  f.w->window->setModified(true);
  const QString sysInfo = editortest::CanonicalXml(f.Saved().value("SysInfo"));
  QCOMPARE(sysInfo.contains(QStringLiteral("version=\"2.5\"")), written);
  // Applying replaces the ID, so the old one must be gone; after Cancel it must still be there.
  QCOMPARE(sysInfo.contains(shownId), !written);
}

void EditingCommandsTests::AddLocaleInsertsAndSelectsIt() {
  Fixture f;
  ModalAnswerer answers;
  answers.Then([](QWidget* widget) {
    auto* dialog = qobject_cast<NewLocaleDialog*>(widget);
    QVERIFY(dialog);
    auto* language = dialog->findChild<QComboBox*>(QStringLiteral("LangComboBox"));
    // The language goes first, because changing it resets the country.
    language->setCurrentIndex(language->findData(int(QLocale::German)));
    auto* country = dialog->findChild<QComboBox*>(QStringLiteral("CountryComboBox"));
    country->setCurrentIndex(country->findData(int(QLocale::Germany)));
    dialog->findChild<QLineEdit*>(QStringLiteral("LibNameEdit"))->setText(QStringLiteral("Teile"));
    dialog->accept();
  });
  f.w->trigger("actionAdd_locale");
  QVERIFY(answers.AllAnswered());
  // The locale's name, made from language and country, and the typed title together form the text
  // of the new row.
  QVERIFY(f.w->rows().contains(QStringLiteral("(de_DE) Teile")));
  QCOMPARE(f.w->current(), f.w->row({"(de_DE) Teile"}));
  QVERIFY(f.w->modified());
  const auto entries = f.Saved();
  // Each locale has an index of its own in the archive, named FileInfo and the locale.
  QVERIFY(entries.contains("FileInfo.de_DE"));
  QVERIFY(editortest::CanonicalXml(entries.value("FileInfo.de_DE")).contains("Teile"));
  // A cancelled dialog adds nothing.
  const QStringList rows = f.w->rows();
  ModalAnswerer cancel;
  cancel.Then(Cancel());
  f.w->trigger("actionAdd_locale");
  QVERIFY(cancel.AllAnswered());
  QCOMPARE(f.w->rows(), rows);
}

void EditingCommandsTests::AddLocaleThatExistsSelectsIt() {
  Fixture f;
  QVERIFY(f.w->select({kEn, "Readme"}));
  // The locale is known already, so the call returns false and the new title is dropped: the row
  // keeps its old name below.
  QVERIFY(!f.window()->addLocal(QStringLiteral("ru"), QStringLiteral("Другая")));
  QCOMPARE(f.w->rows(), QStringList({kEn, kRu}));
  // The selection moves from Readme to the locale that was asked for, although nothing was added.
  QCOMPARE(f.w->current(), f.w->row({kRu}));
  QVERIFY(!f.w->modified());
}

void EditingCommandsTests::AboutBoxIsMadeOnceAndShownEachTime() {
  Fixture f;
  QList<QWidget*> shown;
  // Used for both showings; it notes which widget came up before closing it.
  const auto close = [&](QWidget* widget) {
    shown.append(widget);
    QVERIFY(qobject_cast<ViewAboutProgram*>(widget));
    widget->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
  };
  ModalAnswerer answers;
  answers.Then(close);
  f.w->trigger("actionAboutProgram");
  QCOMPARE(f.w->status(), QStringLiteral("About"));
  // Without clearing it, the message of the first showing could pass for that of the second.
  f.w->window->statusBar()->clearMessage();
  answers.Then(close);
  f.w->trigger("actionAboutProgram");
  QCOMPARE(shown.size(), 2);
  // The same object both times, so the box was kept after closing and not made anew.
  QCOMPARE(shown[0], shown[1]);
  // As a child of the window the box is deleted together with it.
  QCOMPARE(shown[0]->parentWidget(), f.w->window.get());
  QCOMPARE(f.w->status(), QStringLiteral("About"));
}

#include "EditingCommandsTests.moc"
