// The main window's form, layout, tree set-up, action enabling and
// modified flag, over a library file of the test's own.
#include "support/EditorTest.h"
#include "support/Fixtures.h"

#include "SplitterWithButton.h"
#include "ViewProject.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <memory>

namespace {

// The tree the tests walk: one folder holding one described element, and beside it an element
// without a description. Rows are looked up by these display names, so renaming one here means
// changing the paths in the tests too.
const char kEnglish[] = R"x(<library displayName="Library">
 <folder displayName="Parts">
  <element displayName="Shaft" file="shaft.m3d"><description>turned</description></element>
 </folder>
 <element displayName="Readme" file="readme.txt"/>
</library>)x";

// Writes a library file into a folder of its own and opens a real window on it. Each test makes
// its own fixture, so the tests share no state and may run in any order.
class WindowFixture {
 public:
  // The file has to be written before the window is built, as the window is given only its path.
  // The outcome of the writing stays in `made` for a test to check.
  explicit WindowFixture(bool twoLocales = false) {
    path = folder.filePath(QStringLiteral("lib.tle"));
    QList<editortest::LocaleText> locales{{"en", QString::fromUtf8(kEnglish)}};
    // The second locale is an empty library; it matters only as a second row at the top of the
    // tree.
    if (twoLocales)
      locales.append(editortest::LocaleText{"ru", R"(<library displayName="Р"/>)"});
    made = editortest::MakeLibrary(path, locales, {{"shaft.m3d", "s"}, {"readme.txt", "r"}});
    window = std::make_unique<ViewProject>(path);
    tree = window->findChild<QTreeView*>(QStringLiteral("libraryTree"));
  }

  // Gives null for a name the form does not have. Callers use the result at once, so pass only
  // object names that exist.
  QAction* action(const char* name) const {
    return window->findChild<QAction*>(QString::fromLatin1(name));
  }
  // A row of the view by its path of display names below the view's root.
  QModelIndex row(const QStringList& names) const {
    // An invalid index stands for the root, so an empty list of names returns an invalid index.
    // The "none" case uses that to clear the current item.
    QModelIndex current;
    for (const QString& name : names) {
      // Starts out invalid for each name, so a name that is not among the children gives an
      // invalid index. If siblings share a name, the last one wins, as the loop does not stop at a
      // match.
      QModelIndex found;
      for (int r = 0; r < tree->model()->rowCount(current); ++r) {
        if (tree->model()->index(r, 0, current).data().toString() == name)
          found = tree->model()->index(r, 0, current);
      }
      current = found;
    }
    return current;
  }
  // Found by type alone, so it depends on the comment box being the first QPlainTextEdit among the
  // window's children.
  QPlainTextEdit* comment() const { return window->findChild<QPlainTextEdit*>(); }

  // Declared before the window and so destroyed after it: the window is gone by the time the
  // directory and the library in it are deleted.
  QTemporaryDir folder;
  QString path;
  bool made = false;
  std::unique_ptr<ViewProject> window;
  // Owned by the window, so it must not be deleted here or used after the window is gone.
  QTreeView* tree = nullptr;
};

// Flattens a list of actions into texts in their order, with "-" for a separator, so that a whole
// menu can be compared in one step. Mnemonic marks are kept, and a submenu counts as one entry
// under its title.
QStringList Entries(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions)
    texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

}  // namespace

class MainWindowTests : public QObject {
  Q_OBJECT

 private slots:
  void ActionsOfTheForm_data();
  void ActionsOfTheForm();
  void MenusToolBarAndContextMenu();
  void LayoutOfTheWindow();
  void TreeViewSetUp();
  void SingleLocaleIsExpanded();
  void ActionsFollowTheCurrentItem_data();
  void ActionsFollowTheCurrentItem();
  void CurrentItemShowsItsDescription();
  void EditedCommentIsKeptWhenTheItemChanges();
  void ModelChangesMarkTheWindowModified();
  void DragsFromOtherProgramsAreTakenIn();
};

EDITOR_TEST_CLASS(MainWindowTests)

void MainWindowTests::ActionsOfTheForm_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  // All shortcuts in their order, joined by ", "; an empty string means the action must have none.
  QTest::addColumn<QString>("keys");
  QTest::addColumn<bool>("icon");  // our own picture when the theme has none
  const struct {
    const char* name;
    const char* text;
    const char* keys;
    bool icon;
  } cases[] = {
      {"actionCreate", "&Create...", "Ctrl+N", true},
      {"actionOpen", "&Open...", "Ctrl+O", true},
      {"actionImportLib", "O&pen lfr, l3d, tdp...", "", false},
      {"actionSave", "&Save", "Ctrl+S", true},
      {"actionSaveAs", "S&ave as...", "Ctrl+Shift+S", true},
      {"actionExit", "&Exit", "Ctrl+Q", false},
      {"actionCut", "&Cut", "Ctrl+X, Shift+Del", true},
      {"actionCopy", "&Copy", "Ctrl+C, Ctrl+Ins", true},
      {"actionPaste", "&Paste", "Ctrl+V, Shift+Ins", true},
      {"actionDelete", "&Delete", "Del", true},
      {"actionRename", "&Rename", "F2", false},
      {"actionCreateFolder", "&Create folder", "", true},
      {"actionImportElm", "&Add element...", "Ctrl+M", true},
      {"actionExport", "&Extract selection...", "", true},
      {"actionEdit_element", "Edit element", "Enter, Return", false},
      {"actionImportFolder", "I&mport from folder...", "", false},
      {"actionAdd_locale", "Add &locale...", "", false},
      {"actionLibInformation", "Library &information...", "", false},
      {"action_empty", "(empty)", "", false},
      {"actionHelp", "&Content", "F1", false},
      {"actionAboutProgram", "&About...", "", false},
  };
  // Values must be streamed in the order of the addColumn calls. QTest stores a `const char*` as a
  // QString, which is why the first three fit their columns. The object name doubles as the row's
  // label in the test output.
  for (const auto& c : cases)
    QTest::newRow(c.name) << c.name << c.text << c.keys << c.icon;
}

void MainWindowTests::ActionsOfTheForm() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(QString, keys);
  QFETCH(bool, icon);
  // Runs once per row, so every action is looked up in a newly built window.
  WindowFixture f;
  QAction* action = f.window->findChild<QAction*>(name);
  QVERIFY(action);
  QCOMPARE(action->text(), text);
  // toString() uses the portable format by default, so the result does not depend on the system's
  // language. For actionCut the two sequences join to "Ctrl+X, Shift+Del"; the primary shortcut
  // has to come first.
  QStringList shortcuts;
  for (const QKeySequence& key : action->shortcuts())
    shortcuts.append(key.toString());
  QCOMPARE(shortcuts.join(QStringLiteral(", ")), keys);
  // Checked one way only: a row with `false` makes no claim about the icon.
  if (icon)
    QVERIFY(!action->icon().isNull());
  if (name == "action_empty")
    QVERIFY(!action->isEnabled());
  if (name == "actionImportLib")
    QCOMPARE(action->toolTip(), QStringLiteral("Import library"));
}

void MainWindowTests::MenusToolBarAndContextMenu() {
  WindowFixture f;
  auto* bar = f.window->menuBar();
  // A native bar would be moved out of the window on platforms with a global menu bar.
  QVERIFY(!bar->isNativeMenuBar());
  QStringList titles;
  for (QAction* menu : bar->actions())
    titles.append(menu->text());
  QCOMPARE(titles, QStringList({"&File", "&Edit", "&Library", "&Help"}));
  // Searches at any depth, so a submenu is reached by its object name just like a top-level menu.
  const auto menu = [&](const char* name) {
    return Entries(f.window->findChild<QMenu*>(QString::fromLatin1(name))->actions());
  };
  QCOMPARE(menu("fileMenu"), QStringList({"&Create...", "&Open...", "O&pen lfr, l3d, tdp...", "-",
                                          "&Save", "S&ave as...", "&Exit"}));
  QCOMPARE(menu("edit"), QStringList({"&Cut", "&Copy", "&Paste", "&Delete", "-", "&Rename"}));
  // "Create from &template" is a submenu and shows here only as its title; its own entries are
  // compared separately.
  QCOMPARE(menu("Instruments"),
           QStringList({"&Create folder", "&Add element...", "&Extract selection...",
                        "Create from &template", "Edit element", "I&mport from folder...", "-",
                        "Add &locale...", "-", "Library &information..."}));
  // No templates beside the test program.
  QCOMPARE(menu("menuCreate_from_template"), QStringList({"(empty)"}));
  QCOMPARE(menu("Program"), QStringList({"&Content", "&About..."}));
  auto* toolBar = f.window->findChild<QToolBar*>(QStringLiteral("toolBar"));
  QCOMPARE(toolBar->windowTitle(), QStringLiteral("Toolbar"));
  QCOMPARE(toolBar->iconSize(), QSize(24, 24));
  QCOMPARE(f.window->toolBarArea(toolBar), Qt::TopToolBarArea);
  QCOMPARE(Entries(toolBar->actions()),
           QStringList({"&Create...", "&Open...", "&Save", "-", "&Cut", "&Copy", "&Paste",
                        "&Delete", "-", "&Create folder", "&Add element...",
                        "&Extract selection..."}));
  // Under this policy Qt builds the context menu from the widget's own actions, so comparing the
  // tree's action list below is comparing the menu, without opening it.
  QCOMPARE(f.tree->contextMenuPolicy(), Qt::ActionsContextMenu);
  QCOMPARE(Entries(f.tree->actions()),
           QStringList({"&Create folder", "&Add element...", "&Extract selection...",
                        "Edit element", "&Copy", "&Cut", "&Paste", "&Delete"}));
}

void MainWindowTests::LayoutOfTheWindow() {
  WindowFixture f;
  // The window is not shown in this test, so this is the size it has straight after construction.
  QCOMPARE(f.window->size(), QSize(904, 703));
  QVERIFY(f.window->styleSheet().contains(QStringLiteral("rgb(51, 204, 229)")));
  auto* splitter = f.window->findChild<SplitterWithButton*>();
  QVERIFY(splitter);
  QCOMPARE(splitter->count(), 2);
  // The tree has to be the first pane: the checks below take index 0 for the tree and index 1 for
  // the panel with preview and comment.
  QCOMPARE(splitter->widget(0), f.tree);
  QVERIFY(!splitter->isCollapsible(0));
  QCOMPARE(splitter->handleWidth(), 10);
  auto* preview = f.window->findChild<QLabel*>(QStringLiteral("Preview"));
  QVERIFY(preview);
  QCOMPARE(preview->minimumSize(), QSize(260, 260));
  QCOMPARE(preview->alignment(), Qt::AlignCenter);
  // Asks only that the label is somewhere inside the second pane, so it may be nested in further
  // widgets.
  QVERIFY(splitter->widget(1)->isAncestorOf(preview));
  QCOMPARE(f.comment()->placeholderText(), QStringLiteral("Enter comment"));
  QCOMPARE(f.comment()->documentTitle(), QStringLiteral("Comment"));
  QVERIFY(splitter->widget(1)->isAncestorOf(f.comment()));
}

void MainWindowTests::TreeViewSetUp() {
  WindowFixture f;
  QVERIFY(f.tree->isSortingEnabled());
  QCOMPARE(f.tree->header()->sortIndicatorSection(), 0);
  // Descending is the order that yields folders first and A to Z, as the last two checks show.
  // Indicator and row order therefore have to be changed together.
  QCOMPARE(f.tree->header()->sortIndicatorOrder(), Qt::DescendingOrder);
  QCOMPARE(f.tree->dragDropMode(), QAbstractItemView::DragDrop);
  QCOMPARE(f.tree->defaultDropAction(), Qt::MoveAction);
  QVERIFY(f.tree->showDropIndicator());
  // The comparison is exact: a click on an already selected row is the only trigger. Double click
  // stays free for expanding, and F2 belongs to actionRename.
  QCOMPARE(f.tree->editTriggers(), QAbstractItemView::SelectedClicked);
  QVERIFY(f.tree->expandsOnDoubleClick());
  // Folders first, names A to Z.
  const QModelIndex locale = f.row({"(en) Library"});
  QCOMPARE(f.tree->model()->index(0, 0, locale).data().toString(), QStringLiteral("Parts"));
  QCOMPARE(f.tree->model()->index(1, 0, locale).data().toString(), QStringLiteral("Readme"));
}

void MainWindowTests::SingleLocaleIsExpanded() {
  for (const bool twoLocales : {false, true}) {
    WindowFixture f(twoLocales);
    // isExpanded() is false for an invalid index as well, so without this check the two-locale
    // case could pass with no library at all.
    QVERIFY(f.made);
    // One locale must come up expanded, two must leave the English one collapsed.
    QCOMPARE(f.tree->isExpanded(f.row({"(en) Library"})), !twoLocales);
  }
}

void MainWindowTests::ActionsFollowTheCurrentItem_data() {
  QTest::addColumn<QStringList>("item");
  QTest::addColumn<QStringList>("enabled");
  QTest::addColumn<QStringList>("disabled");
  // Enabled for each kind of item, locale, folder and element, but expected disabled in the "none"
  // row, where nothing is current.
  const QStringList always{"actionImportElm", "actionCreateFolder", "actionExport",
                           "actionRename", "actionDelete"};
  QTest::newRow("none") << QStringList()
                        << QStringList({"actionCreate", "actionOpen", "actionAdd_locale"})
                        << (always + QStringList({"actionCut", "actionCopy", "actionImportFolder",
                                                  "actionEdit_element", "actionPaste"}));
  // A locale takes imports like a folder but cannot be cut or copied itself.
  QTest::newRow("locale") << QStringList({"(en) Library"})
                          << (always + QStringList({"actionImportFolder"}))
                          << QStringList({"actionCut", "actionCopy", "actionEdit_element",
                                          "actionPaste"});
  QTest::newRow("folder") << QStringList({"(en) Library", "Parts"})
                          << (always + QStringList({"actionCut", "actionCopy",
                                                    "actionImportFolder"}))
                          << QStringList({"actionEdit_element", "actionPaste"});
  // The one row where editing an element is enabled; importing a folder is off, since an element
  // is not a container.
  QTest::newRow("element") << QStringList({"(en) Library", "Parts", "Shaft"})
                           << (always + QStringList({"actionCut", "actionCopy",
                                                     "actionEdit_element"}))
                           << QStringList({"actionImportFolder", "actionPaste"});
}

void MainWindowTests::ActionsFollowTheCurrentItem() {
  QFETCH(QStringList, item);
  QFETCH(QStringList, enabled);
  QFETCH(QStringList, disabled);
  WindowFixture f;
  // From another item, so that the change is one the view reports.
  f.tree->setCurrentIndex(f.row({"(en) Library", "Readme"}));
  // For the "none" row this index is invalid, which makes the view drop its current item.
  f.tree->setCurrentIndex(f.row(item));
  // The action's name is passed as the message, since a failure inside the loop would not
  // otherwise tell which action it was.
  for (const QString& name : enabled)
    QVERIFY2(f.action(name.toLatin1().constData())->isEnabled(), qPrintable(name));
  for (const QString& name : disabled)
    QVERIFY2(!f.action(name.toLatin1().constData())->isEnabled(), qPrintable(name));
}

void MainWindowTests::CurrentItemShowsItsDescription() {
  WindowFixture f;
  f.tree->setCurrentIndex(f.row({"(en) Library", "Parts", "Shaft"}));
  QCOMPARE(f.comment()->toPlainText(), QStringLiteral("turned"));
  // Filling the box from the item changes its text too, and that must not count as an edit by the
  // user.
  QVERIFY(!f.window->isWindowModified());
  f.tree->setCurrentIndex(f.row({"(en) Library", "Readme"}));
  // Readme has no description, so the text of the item shown before has to be cleared.
  QCOMPARE(f.comment()->toPlainText(), QString());
  QVERIFY(!f.window->isWindowModified());
  QVERIFY(!f.action("actionSave")->isEnabled());
}

void MainWindowTests::EditedCommentIsKeptWhenTheItemChanges() {
  WindowFixture f;
  // A plain index, not a persistent one: it stays usable because nothing in this test adds or
  // removes rows.
  const QModelIndex readme = f.row({"(en) Library", "Readme"});
  f.tree->setCurrentIndex(readme);
  QTest::keyClicks(f.comment(), QStringLiteral("new note"));
  // Typing alone sets the flag and enables saving, before the text has been checked in the model.
  QVERIFY(f.window->isWindowModified());
  QVERIFY(f.action("actionSave")->isEnabled());
  // Leaving the item is the step under test: by the next line the typed text must be in the model
  // under Readme.
  f.tree->setCurrentIndex(f.row({"(en) Library", "Parts"}));
  QCOMPARE(readme.data(ItemRole::Description).toString(), QStringLiteral("new note"));
  f.tree->setCurrentIndex(readme);
  QCOMPARE(f.comment()->toPlainText(), QStringLiteral("new note"));
}

void MainWindowTests::ModelChangesMarkTheWindowModified() {
  WindowFixture f;
  QVERIFY(!f.window->isWindowModified());
  // Goes through the view's model directly, so the flag has to follow from the model's change and
  // not from an editor.
  QVERIFY(f.tree->model()->setData(f.row({"(en) Library", "Readme"}), QStringLiteral("About"),
                                   Qt::EditRole));
  QVERIFY(f.window->isWindowModified());
  QVERIFY(f.action("actionSave")->isEnabled());
  // Resets the flag, and Save with it, so that the last check can only be met by the removal.
  f.window->setModified(false);
  QVERIFY(!f.action("actionSave")->isEnabled());
  // A removed row counts as well.
  QVERIFY(f.tree->model()->removeRows(0, 1, f.row({"(en) Library", "Parts"})));
  QVERIFY(f.window->isWindowModified());
}

void MainWindowTests::DragsFromOtherProgramsAreTakenIn() {
  WindowFixture f;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(f.path)});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Clears the accepted flag first, so that finding it set afterwards proves the receiver set it.
  // The leave event below does the reverse: accepted first, expected ignored.
  enter.ignore();
  // Item views get their drag events through the viewport, and sendEvent() returns only after the
  // event was handled, so the result can be read at once.
  QCoreApplication::sendEvent(f.tree->viewport(), &enter);
  QVERIFY(enter.isAccepted());
  // The drag offers only copying, and that must stand although the tree's default drop action is
  // MoveAction.
  QCOMPARE(enter.dropAction(), Qt::CopyAction);
  QDragLeaveEvent leave;
  leave.accept();
  QCoreApplication::sendEvent(f.tree->viewport(), &leave);
  QVERIFY(!leave.isAccepted());
}

#include "MainWindowTests.moc"
