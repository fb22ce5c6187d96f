/*
 * Builds the main window's interface in code. setupUi makes the actions first, then the central
 * widget, menu bar, status bar and tool bar, hands the same actions to the menus and the tool bar,
 * and only then sets the texts and connects slots. The helpers give an action or a menu its object
 * name and its parent, so that Qt can find it by name and deletes it together with the window.
 * Texts are set in retranslateUi alone, which reads the pointers setupUi has stored and so must
 * not run before it.
 */
#include "ViewProjectForm.h"

#include <QCoreApplication>
#include <QIcon>

namespace {

constexpr int kWindowWidth = 904;
constexpr int kWindowHeight = 703;
constexpr int kToolBarIconSize = 24;

// The desktop theme's icon when it has one, else our own resource.
QIcon ThemeIcon(const QString& themeName, const QString& resource = QString()) {
  // With no resource there is nothing to fall back on, so the theme is asked even when it lacks
  // the icon. The result can then be a null icon, which shows as no picture.
  if (resource.isEmpty() || QIcon::hasThemeIcon(themeName))
    return QIcon::fromTheme(themeName);
  return QIcon(resource);
}

// The window is the parent, so the menus and the tool bar that show the action do not own it.
QAction* NewAction(QMainWindow* window, const char* objectName, const QIcon& icon = QIcon()) {
  auto* action = new QAction(window);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setIcon(icon);
  return action;
}

// A parent alone does not make a menu appear: its menuAction() must also be added to the menu bar
// or to another menu.
QMenu* NewMenu(QWidget* parent, const char* objectName) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QString::fromLatin1(objectName));
  return menu;
}

// Context, source text and disambiguation together are the key into the translation catalogue.
// Changing one of the Russian strings below can therefore lose a translation just as changing the
// English one can. Without a match the source text itself comes back.
QString Tr(const char* text, const char* disambiguation = nullptr) {
  return QCoreApplication::translate("ViewProject", text, disambiguation);
}

}  // namespace

namespace Ui {

void ViewProject::setupUi(QMainWindow* window) {
  // A name the caller has already given is kept.
  if (window->objectName().isEmpty())
    window->setObjectName(QStringLiteral("ViewProject"));
  window->resize(kWindowWidth, kWindowHeight);

  actionCreate = NewAction(window, "actionCreate",
                           ThemeIcon(QStringLiteral("create"), QStringLiteral(":/buttonsIcons/NewFile.svg")));
  // The theme name of Open begins with a line feed, as it always has.
  actionOpen = NewAction(window, "actionOpen",
                         ThemeIcon(QStringLiteral("\nOpen"), QStringLiteral(":/buttonsIcons/OpenFile.svg")));
  actionSave = NewAction(window, "actionSave",
                         ThemeIcon(QStringLiteral("Save"), QStringLiteral(":/buttonsIcons/Save.svg")));
  actionSaveAs = NewAction(window, "actionSaveAs",
                           ThemeIcon(QStringLiteral("SaveAs"), QStringLiteral(":/buttonsIcons/SaveAs.svg")));
  // No resource is named here, so the action has a picture only where the desktop theme supplies
  // one. The same holds for Rename, Help and About.
  actionExit = NewAction(window, "actionExit", ThemeIcon(QStringLiteral("Exit")));
  actionRename = NewAction(window, "actionRename", ThemeIcon(QStringLiteral("Rename")));
  actionCut = NewAction(window, "actionCut",
                        ThemeIcon(QStringLiteral("Cut"), QStringLiteral(":/buttonsIcons/Cut.svg")));
  actionCopy = NewAction(window, "actionCopy",
                         ThemeIcon(QStringLiteral("Copy"), QStringLiteral(":/buttonsIcons/Copy.svg")));
  actionPaste = NewAction(window, "actionPaste",
                          ThemeIcon(QStringLiteral("Paste"), QStringLiteral(":/buttonsIcons/Paste.svg")));
  actionDelete = NewAction(window, "actionDelete",
                           ThemeIcon(QStringLiteral("Delete"), QStringLiteral(":/buttonsIcons/Delete.svg")));
  actionHelp = NewAction(window, "actionHelp", ThemeIcon(QStringLiteral("Help")));
  actionAboutProgram = NewAction(window, "actionAboutProgram", ThemeIcon(QStringLiteral("About")));
  actionImportElm = NewAction(window, "actionImportElm",
                              ThemeIcon(QStringLiteral("ImportElm"), QStringLiteral(":/buttonsIcons/Import 3.svg")));
  actionExport = NewAction(window, "actionExport",
                           ThemeIcon(QStringLiteral("Export"), QStringLiteral(":/buttonsIcons/Export 5.svg")));
  actionCreateFolder =
      NewAction(window, "actionCreateFolder",
                ThemeIcon(QStringLiteral("CreateFolder"), QStringLiteral(":/buttonsIcons/NewFolder.svg")));
  // From here on the actions are made with a null icon and appear as text only.
  actionLibInformation = NewAction(window, "actionLibInformation");
  actionImportFolder = NewAction(window, "actionImportFolder");
  actionImportLib = NewAction(window, "actionImportLib");
  actionAdd_locale = NewAction(window, "actionAdd_locale");
  actionEdit_element = NewAction(window, "actionEdit_element");
  action_empty = NewAction(window, "action_empty");
  // This entry only informs: being disabled, it cannot be triggered.
  action_empty->setEnabled(false);

  centralWidget = new QWidget(window);
  centralWidget->setObjectName(QStringLiteral("centralWidget"));
  verticalLayout = new QVBoxLayout(centralWidget);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  window->setCentralWidget(centralWidget);

  MainMenu = new QMenuBar(window);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  // Keeps the menu bar inside the window on platforms such as macOS, which would otherwise show it
  // at the top of the screen.
  MainMenu->setNativeMenuBar(false);
  fileMenu = NewMenu(MainMenu, "fileMenu");
  edit = NewMenu(MainMenu, "edit");
  Instruments = NewMenu(MainMenu, "Instruments");
  menuCreate_from_template = NewMenu(Instruments, "menuCreate_from_template");
  Program = NewMenu(MainMenu, "Program");
  window->setMenuBar(MainMenu);

  statusBar = new QStatusBar(window);
  statusBar->setObjectName(QStringLiteral("statusBar"));
  window->setStatusBar(statusBar);

  toolBar = new QToolBar(window);
  // QMainWindow's saveState() and restoreState() recognise a tool bar by its object name, so a
  // stored layout would no longer match after a renaming.
  toolBar->setObjectName(QStringLiteral("toolBar"));
  toolBar->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
  window->addToolBar(Qt::TopToolBarArea, toolBar);

  // The order of these calls is the order of the menus on the bar, whatever the order in which
  // they were made.
  MainMenu->addAction(fileMenu->menuAction());
  MainMenu->addAction(edit->menuAction());
  MainMenu->addAction(Instruments->menuAction());
  MainMenu->addAction(Program->menuAction());

  fileMenu->addAction(actionCreate);
  fileMenu->addAction(actionOpen);
  fileMenu->addAction(actionImportLib);
  fileMenu->addSeparator();
  fileMenu->addAction(actionSave);
  fileMenu->addAction(actionSaveAs);
  fileMenu->addAction(actionExit);

  edit->addAction(actionCut);
  edit->addAction(actionCopy);
  edit->addAction(actionPaste);
  edit->addAction(actionDelete);
  edit->addSeparator();
  edit->addAction(actionRename);

  Instruments->addAction(actionCreateFolder);
  Instruments->addAction(actionImportElm);
  Instruments->addAction(actionExport);
  // The submenu goes in through its own action, which holds its place between the export and the
  // edit entries.
  Instruments->addAction(menuCreate_from_template->menuAction());
  Instruments->addAction(actionEdit_element);
  Instruments->addAction(actionImportFolder);
  Instruments->addSeparator();
  Instruments->addAction(actionAdd_locale);
  Instruments->addSeparator();
  Instruments->addAction(actionLibInformation);
  menuCreate_from_template->addAction(action_empty);

  Program->addAction(actionHelp);
  Program->addAction(actionAboutProgram);

  // These are the same action objects as in the menus, so disabling or renaming one shows in both
  // places.
  toolBar->addAction(actionCreate);
  toolBar->addAction(actionOpen);
  toolBar->addAction(actionSave);
  toolBar->addSeparator();
  toolBar->addAction(actionCut);
  toolBar->addAction(actionCopy);
  toolBar->addAction(actionPaste);
  toolBar->addAction(actionDelete);
  toolBar->addSeparator();
  toolBar->addAction(actionCreateFolder);
  toolBar->addAction(actionImportElm);
  toolBar->addAction(actionExport);

  // Has to wait until the actions, the menus and the tool bar exist, because it uses their
  // pointers without a check.
  retranslateUi(window);
  // Binds slots of the window by name: one called on_actionSave_triggered would be connected to
  // actionSave. It searches the children by object name, so the names must be set before this
  // call.
  QMetaObject::connectSlotsByName(window);
}

// Can be called again after a change of language, as it only overwrites texts. An ampersand marks
// the letter that picks the entry from the keyboard: in the File menu &Open takes O, so the
// library entry takes P, and Save as takes A beside the S of Save.
void ViewProject::retranslateUi(QMainWindow* /*window*/) {
  actionCreate->setText(Tr("&Create...", "&Создать..."));
  actionOpen->setText(Tr("&Open...", "&Открыть..."));
  actionImportLib->setText(Tr("O&pen lfr, l3d, tdp...", "О&ткрыть библиотеку lfr, l3d, tdp"));
  // Set explicitly because Qt otherwise derives the tool tip from the action's text.
  actionImportLib->setToolTip(Tr("Import library", "Импортировать библиотеку"));
  actionSave->setText(Tr("&Save", "&Сохранить"));
  actionSaveAs->setText(Tr("S&ave as...", "Со&хранить как..."));
  actionExit->setText(Tr("&Exit", "&Выйти"));
  actionCut->setText(Tr("&Cut", "&Вырезать"));
  actionCopy->setText(Tr("&Copy", "&Копировать"));
  actionPaste->setText(Tr("&Paste", "В&ставить"));
  actionDelete->setText(Tr("&Delete", "&Удалить"));
  actionRename->setText(Tr("&Rename", "&Переименовать"));
  actionCreateFolder->setText(Tr("&Create folder", "&Создать папку"));
  actionImportElm->setText(Tr("&Add element...", "&Добавить элемент..."));
  actionExport->setText(Tr("&Extract selection...", "&Распаковать выделенное..."));
  actionEdit_element->setText(Tr("Edit element"));
  actionImportFolder->setText(Tr("I&mport from folder...", "&Импортировать из папки..."));
  actionAdd_locale->setText(Tr("Add &locale..."));
  actionLibInformation->setText(Tr("Library &information...", "Информация &о библиотеке..."));
  action_empty->setText(Tr("(empty)"));
  actionHelp->setText(Tr("&Content", "&Содержание"));
  actionAboutProgram->setText(Tr("&About...", "&О программе..."));

  // A menu's title is also the text of its menuAction(), so this labels the entry on the menu bar
  // too.
  fileMenu->setTitle(Tr("&File", "&Файл"));
  edit->setTitle(Tr("&Edit", "&Правка"));
  Instruments->setTitle(Tr("&Library", "&Библиотека"));
  menuCreate_from_template->setTitle(Tr("Create from &template"));
  Program->setTitle(Tr("&Help", "&Справка"));
  toolBar->setWindowTitle(Tr("Toolbar", "Панель инструментов"));
}

}  // namespace Ui
