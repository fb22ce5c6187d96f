/*
 * Runs the editor's main window around one open library, known by the handle m_libInd. Creating or
 * opening a library yields a new handle; ChangeCurrentLib closes the old one, and refill parses
 * the locales into the tree model, which the view shows through a sorting proxy. Selecting a row
 * first stores the comment of the row left behind, then shows the new row's preview and comment.
 * Saving turns the model's documents back into text, replaces the library's locales and writes the
 * file. The window's modified flag decides whether the user is asked before changes are dropped.
 */
#include "ViewProject.h"

#include "EditorMessages.h"
#include "LibItemDelegate.h"
#include "Preview.h"
#include "QTreeViewMy.h"
#include "SortingModel.h"
#include "SplitterWithButton.h"
#include "StyleSheet.h"
#include "TLibEditorSettings.h"
#include "ViewProjectForm.h"

#include "QV/TLibCore/FileSystem.h"
#include "QV/TLibCore/TLibCore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextStream>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QString kTemplatesFolder = QStringLiteral("/templates");
// The application folder under the temporary folder that the core uses.
const wchar_t kLibsFolderName[] = L"TLibEditor";
const char kNewLibraryName[] = "LibName";
const char kNewLibraryVersion[] = "1.0";
const QLocale kRussian(QLocale::Russian);

constexpr int kSplitterHandleWidth = 10;
constexpr int kTreeWidth = 500;
constexpr int kPanelWidth = 200;
constexpr int kPreviewSize = 260;

// One question box: the buttons in the order given, the first the default;
// the index of the button clicked, -1 for none.
struct Answer {
  // The untranslated source text; Ask translates it.
  const char* text;
  QMessageBox::ButtonRole role;
};

// Callers decide by position, not by role: with Save, Don't save and Cancel the results are 0, 1
// and 2. The list must not be empty, because its first button becomes the default.
int Ask(const char* text, const char* informative, std::initializer_list<Answer> answers) {
  QMessageBox box(QMessageBox::Question, QString(), ViewProject::tr(text));
  box.setInformativeText(ViewProject::tr(informative));
  QList<QAbstractButton*> buttons;
  for (const Answer& answer : answers)
    buttons.append(box.addButton(ViewProject::tr(answer.text), answer.role));
  box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
  box.exec();
  return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

}  // namespace

// For the Russian locale the folder is plain "/templates"; for another one the name is added with
// a hyphen, so de_DE gives "/templates_de-DE".
QString TemplatesFolder(const QString& programFolder, const QLocale& locale) {
  QString suffix;
  if (locale != kRussian)
    suffix = QLatin1Char('_') + locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
  return programFolder + kTemplatesFolder + suffix;
}

// The menu is cleared only once files are found, so a missing or empty folder leaves its present
// entries alone. Each new action carries the file's absolute path as its data, which the handler
// in PopulateTemplatesMenu reads.
void FillTemplatesMenu(QMenu* menu, const QString& folder) {
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::NoSort);
  if (files.isEmpty())
    return;
  menu->clear();
  for (const QFileInfo& file : files)
    menu->addAction(file.fileName())->setData(file.absoluteFilePath());
}

ViewProject::ViewProject(const QString& fileToOpen, QWidget* parent)
    : QMainWindow(parent), m_ui(new Ui::ViewProject()) {
  m_ui->setupUi(this);
  setReadOnly(false);
  setStyleSheet(ReadStyleSheet());

  // Replaces the form's own central widget, which goes with its layout.
  auto* central = new QWidget(this);
  setCentralWidget(central);
  m_ui->centralWidget = central;
  m_ui->verticalLayout = new QVBoxLayout(central);
  m_treeView = new QTreeViewMy(central);
  InitTreeView(m_treeView);
  auto* panel = new QWidget(central);
  InitProperties(panel);
  InitMainLayout(m_ui->verticalLayout, m_treeView, panel);

  PopulateTemplatesMenu();
  // Must follow the tree and panel setup, as it uses the view's selection model, the comment field
  // and the delegate. It must also come before the first library is loaded, so that the handlers
  // see the model being filled.
  ConnectSlotsSignals();
  InitHotKeys();

  if (!fileToOpen.isEmpty())
    openFile(fileToOpen);
  else
    actionCreate();
}

ViewProject::~ViewProject() {
  // The view goes before the models and the delegate it uses.
  delete m_treeView;
  // Cleared so that nothing running later in the destructor finds a dangling pointer.
  m_treeView = nullptr;
  delete m_ui;
  CloseLibrary(m_libInd);
}

void ViewProject::InitTreeView(QTreeViewMy* view) {
  // The view works with the proxy's indexes and m_treeModel with its own. An index from the view
  // has to go through mapToSource before it is used on the model, and one for the view through
  // mapFromSource.
  m_proxy = std::make_unique<SortingModel>();
  m_proxy->setSourceModel(&m_treeModel);
  m_proxy->setDynamicSortFilter(true);
  view->setObjectName(QStringLiteral("libraryTree"));
  // This also creates the selection model that ConnectSlotsSignals connects to.
  view->setModel(m_proxy.get());
  view->setSortingEnabled(true);
  view->setDragEnabled(true);
  view->setDropIndicatorShown(true);
  view->setDragDropMode(QAbstractItemView::DragDrop);
  view->setDefaultDropAction(Qt::MoveAction);
  view->setExpandsOnDoubleClick(true);
  // A click on an item that is already selected starts renaming in place; a double click runs
  // actionEditElem instead.
  view->setEditTriggers(QAbstractItemView::SelectedClicked);
  // The context menu is built from the actions added below, so it follows the enabled states set
  // in UpdateEditActionsByActiveItem.
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
  view->addActions({m_ui->actionCreateFolder, m_ui->actionImportElm, m_ui->actionExport,
                    m_ui->actionEdit_element, m_ui->actionCopy, m_ui->actionCut,
                    m_ui->actionPaste, m_ui->actionDelete});
  m_delegate = std::make_unique<LibItemDelegate>(m_treeModel, *m_proxy);
  // The view does not take ownership of a delegate, hence the unique_ptr member.
  view->setItemDelegate(m_delegate.get());
}

void ViewProject::InitProperties(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  m_preview = new QLabel(panel);
  m_preview->setObjectName(QStringLiteral("Preview"));
  m_preview->setMinimumSize(kPreviewSize, kPreviewSize);
  m_preview->setAlignment(Qt::AlignCenter);
  layout->addWidget(m_preview);
  m_comment = new QPlainTextEdit(panel);
  m_comment->setObjectName(QStringLiteral("comment"));
  m_comment->setPlaceholderText(tr(EditorMessages::kEnterComment));
  m_comment->setDocumentTitle(tr(EditorMessages::kComment));
  layout->addWidget(m_comment);
}

// The splitter becomes the parent of both widgets. Their order counts: index 0, the tree, is the
// one that cannot be collapsed.
void ViewProject::InitMainLayout(QVBoxLayout* layout, QWidget* tree, QWidget* panel) {
  auto* splitter = new SplitterWithButton(layout->parentWidget());
  splitter->setHandleWidth(kSplitterHandleWidth);
  splitter->addWidget(tree);
  splitter->addWidget(panel);
  splitter->setCollapsible(0, false);
  // The sizes act as weights when the splitter has more or less room: 500 and 200 share it 5 to 2.
  splitter->setSizes({kTreeWidth, kPanelWidth});
  layout->addWidget(splitter);
}

void ViewProject::PopulateTemplatesMenu() {
  FillTemplatesMenu(m_ui->menuCreate_from_template,
                    TemplatesFolder(QCoreApplication::applicationDirPath(),
                                    TLibEditorSettings::m_local));
  connect(m_ui->menuCreate_from_template, &QMenu::triggered, this, [this](QAction* action) {
    // Actions without a path are ignored, which covers entries the menu already had when no
    // template files were found.
    const QString path = action->data().toString();
    if (!path.isEmpty())
      actionCreateFromTemplate(path);
  });
}

void ViewProject::ConnectSlotsSignals() {
  connect(m_ui->actionCreate, &QAction::triggered, this, [this] { actionCreate(); });
  connect(m_ui->actionOpen, &QAction::triggered, this, &ViewProject::actionOpen);
  connect(m_ui->actionSave, &QAction::triggered, this, [this] { actionSave(); });
  connect(m_ui->actionSaveAs, &QAction::triggered, this, [this] { actionSaveAs(); });
  connect(m_ui->actionExit, &QAction::triggered, this, &ViewProject::actionExit);
  connect(m_ui->actionImportLib, &QAction::triggered, this, &ViewProject::actionImportLib);
  connect(m_ui->actionImportElm, &QAction::triggered, this, [this] { actionImportElm(QString()); });
  connect(m_ui->actionImportFolder, &QAction::triggered, this, &ViewProject::actionImportFolder);
  connect(m_ui->actionCreateFolder, &QAction::triggered, this, &ViewProject::actionAddFolder);
  connect(m_ui->actionExport, &QAction::triggered, this, &ViewProject::actionExport);
  connect(m_ui->actionEdit_element, &QAction::triggered, this, &ViewProject::actionEditElem);
  connect(m_ui->actionRename, &QAction::triggered, this, &ViewProject::actionRename);
  connect(m_ui->actionCut, &QAction::triggered, this, &ViewProject::actionCut);
  connect(m_ui->actionCopy, &QAction::triggered, this, &ViewProject::actionCopy);
  connect(m_ui->actionPaste, &QAction::triggered, this, &ViewProject::actionPaste);
  connect(m_ui->actionDelete, &QAction::triggered, this, &ViewProject::actionDelete);
  connect(m_ui->actionHelp, &QAction::triggered, this, &ViewProject::actionHelpHtml);
  connect(m_ui->actionAboutProgram, &QAction::triggered, this, &ViewProject::actionAboutProgram);
  connect(m_treeView, &QTreeView::doubleClicked, this, [this] { actionEditElem(); });
  // The signal is sent only when the document's modified flag flips, so the flag has to be cleared
  // between items for the next edit to be noticed; SaveComment does that.
  connect(m_comment, &QPlainTextEdit::modificationChanged, this, &ViewProject::commentModified);
  connect(m_treeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { libItemSelected(current); });
  // A selection model emits nothing when its model is reset, so the preview, the comment and
  // m_curIndex are cleared explicitly here.
  connect(&m_treeModel, &QAbstractItemModel::modelReset, this,
          [this] { libItemSelected(QModelIndex()); });
  connect(&m_treeModel, &TreeModel::dataModified, this, &ViewProject::MarkModified);
  connect(&m_treeModel, &QAbstractItemModel::rowsInserted, this, &ViewProject::MarkModified);
  connect(&m_treeModel, &QAbstractItemModel::rowsRemoved, this, &ViewProject::MarkModified);
  connect(&m_delegate->Validator(), &LibElemNameValidator::invalidSimbol, this,
          &ViewProject::ToolTipOnCurrent);
}

// The first key of each list is the primary shortcut, the one menus show: Cut shows Ctrl+X and
// also answers to Shift+Del.
void ViewProject::InitHotKeys() {
  const struct {
    QAction* action;
    QList<QKeySequence> keys;
  } hotKeys[] = {
      {m_ui->actionCreate, {QKeySequence(QStringLiteral("Ctrl+N"))}},
      {m_ui->actionOpen, {QKeySequence(QStringLiteral("Ctrl+O"))}},
      {m_ui->actionSave, {QKeySequence(QStringLiteral("Ctrl+S"))}},
      {m_ui->actionSaveAs, {QKeySequence(QStringLiteral("Ctrl+Shift+S"))}},
      {m_ui->actionExit, {QKeySequence(QStringLiteral("Ctrl+Q"))}},
      {m_ui->actionCut,
       {QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(QStringLiteral("Shift+Del"))}},
      {m_ui->actionCopy,
       {QKeySequence(QStringLiteral("Ctrl+C")), QKeySequence(QStringLiteral("Ctrl+Ins"))}},
      {m_ui->actionPaste,
       {QKeySequence(QStringLiteral("Ctrl+V")), QKeySequence(QStringLiteral("Shift+Ins"))}},
      {m_ui->actionDelete, {QKeySequence(QStringLiteral("Del"))}},
      {m_ui->actionRename, {QKeySequence(QStringLiteral("F2"))}},
      {m_ui->actionImportElm, {QKeySequence(QStringLiteral("Ctrl+M"))}},
      {m_ui->actionEdit_element,
       {QKeySequence(QStringLiteral("Enter")), QKeySequence(QStringLiteral("Return"))}},
      {m_ui->actionHelp, {QKeySequence(QStringLiteral("F1"))}},
  };
  for (const auto& hotKey : hotKeys)
    hotKey.action->setShortcuts(hotKey.keys);
}

// Changes the flag and the tooltip of Save only. Whether Save is enabled is decided in setModified
// and MarkModified, and both leave the action alone while the library is read-only.
void ViewProject::setReadOnly(bool readOnly) {
  if (readOnly == m_readOnly)
    return;
  m_readOnly = readOnly;
  m_ui->actionSave->setToolTip(tr(readOnly ? EditorMessages::kReadOnly : EditorMessages::kSave));
}

// Clearing the flag also marks the comment field as unedited, so SaveComment will not write its
// text afterwards. Setting it leaves the field as it is.
void ViewProject::setModified(bool mod) {
  setWindowModified(mod);
  if (!mod)
    m_comment->document()->setModified(false);
  if (!m_readOnly)
    m_ui->actionSave->setEnabled(mod);
}

// Has the effect of setModified(true) without a parameter, so that model signals with differing
// arguments can be connected to it.
void ViewProject::MarkModified() {
  setWindowModified(true);
  if (!m_readOnly)
    m_ui->actionSave->setEnabled(true);
}

// visualRect gives viewport coordinates, so the viewport, not the view, has to map them to the
// screen.
void ViewProject::ToolTipOnCurrent(const QString& text) {
  const QRect item = m_treeView->visualRect(m_treeView->currentIndex());
  QToolTip::showText(m_treeView->viewport()->mapToGlobal(item.bottomLeft()), text, m_treeView);
}

QModelIndex ViewProject::CurrentIndex() const {
  // Column 0: the item's own index, whichever column the view marks.
  const QModelIndex current = m_proxy->mapToSource(m_treeView->currentIndex());
  return current.sibling(current.row(), 0);
}

void ViewProject::libItemSelected(const QModelIndex& index) {
  // Must run while m_curIndex still names the row being left; after the assignment below, the old
  // text would be written to the newly selected item.
  SaveComment();
  const QModelIndex current = m_proxy->mapToSource(index);
  m_curIndex = current.sibling(current.row(), 0);
  QString comment;
  // Stays null when no row is selected, which clears the preview label.
  QPixmap picture;
  if (m_curIndex.isValid()) {
    // Locales and folders have no file: the path is the library's folder.
    QString path;
    GetTmpFilePath(m_libInd, m_curIndex.data(ItemRole::FileName).toString(), path);
    ReadPreview(path, picture);
    comment = m_curIndex.data(ItemRole::Description).toString();
  }
  m_preview->setPixmap(picture);
  {
    // Loading a text is not an edit: without the blocker the change could reach commentModified
    // and mark the library as modified.
    const QSignalBlocker blocker(m_comment);
    m_comment->setPlainText(comment);
    // A new text clears the document's title.
    m_comment->setDocumentTitle(tr(EditorMessages::kComment));
  }
  UpdateEditActionsByActiveItem();
}

// Typing only marks the window; the text enters the model when SaveComment runs. A false value
// comes from code clearing the flag and needs no action.
void ViewProject::commentModified(bool mod) {
  if (mod)
    MarkModified();
}

// A locale row, for example, allows importing, creating a folder, exporting, renaming and
// deleting, but not cutting, copying or editing, which are for folders and elements or for
// elements alone.
void ViewProject::UpdateEditActionsByActiveItem() {
  const ItemType type = m_treeModel.GetType(CurrentIndex());
  const bool anyItem = type != it_unknown;
  const bool folderOrElement = type == it_folder || type == it_elem;
  for (QAction* action : {m_ui->actionImportElm, m_ui->actionCreateFolder, m_ui->actionExport,
                          m_ui->actionRename, m_ui->actionDelete})
    action->setEnabled(anyItem);
  m_ui->actionCut->setEnabled(folderOrElement);
  m_ui->actionCopy->setEnabled(folderOrElement);
  m_ui->actionImportFolder->setEnabled(type == it_local || type == it_folder);
  m_ui->actionEdit_element->setEnabled(type == it_elem);
  UpdatePasteAction();
}

bool ViewProject::canPaste() const {
  if (!m_copyIndex.isValid())
    return false;
  const QModelIndex current = CurrentIndex();
  const ItemType type = m_treeModel.GetType(current);
  if (type != it_local && type != it_folder)
    return false;
  // Walks from the target up to its locale and refuses if the copied item is on the way, since a
  // folder cannot go inside itself. With A/B/C and B copied, A is a valid target, while B and C
  // are not.
  for (QModelIndex item = current; item.isValid(); item = item.parent()) {
    if (item == m_copyIndex)
      return false;
  }
  return true;
}

void ViewProject::UpdatePasteAction() {
  m_ui->actionPaste->setEnabled(canPaste());
}

// --- Creating, opening, saving and closing

void ViewProject::ChangeCurrentLib(int libInd, const QString& fileName) {
  // Every library keeps its unpacked files in a folder of its own, so closing
  // the previous one leaves the files of the new one in place.
  CloseLibrary(m_libInd);
  m_libInd = libInd;
  // Empty for a new library, which makes actionSave ask for a file name.
  m_libPath = fileName;
  setWindowFilePath(m_libPath);
  // Has to come before refill: the model reset there runs libItemSelected and so SaveComment,
  // which would otherwise try to store an unsaved comment of the previous library.
  setModified(false);
  refill();
}

// Returns false when the library lacks the locale or its text is not well-formed XML. Namespace
// processing is off, so a prefix stays part of the tag name.
bool ViewProject::ReadLocale(int libInd, const QString& locName, QDomDocument& doc) {
  QString text;
  if (!GetLocale(libInd, locName, text))
    return false;
  return static_cast<bool>(doc.setContent(text, false));
}

void ViewProject::refill() {
  QString list;
  GetLocalesListCS(m_libInd, list);
  QMap<QString, QDomDocument> docs;
  for (const QString& name : list.split(QLatin1Char(','))) {
    QDomDocument doc;
    ReadLocale(m_libInd, name, doc);
    docs.insert(name, doc);
  }
  m_treeModel.Init(docs, m_libInd);
  // A single locale is opened at once to show its contents; with several, the rows stay collapsed
  // so that the list of locales is visible.
  if (docs.size() == 1) {
    const QModelIndex locale = m_treeModel.index(0, 0);
    if (m_treeModel.rowCount(locale) > 0)
      m_treeView->expand(m_proxy->mapFromSource(locale));
  }
  m_treeView->resizeColumnToContents(0);
}

// Returns false only when the question about unsaved changes was not settled. The current library
// stays open until ChangeCurrentLib, so a failed CreateLibrary leaves it in place.
bool ViewProject::actionCreate() {
  if (isWindowModified() && !AskBeforeDroppingChanges())
    return false;
  const int handle = CreateLibrary(kNewLibraryName, kNewLibraryVersion);
  if (handle < 0)
    return true;
  // The temporary UTF-8 buffers live until the end of the whole call expression, so the pointers
  // are valid during the call but must not be kept past it.
  CreateLocale(handle, NewLibraryLocaleName().toUtf8().constData(),
               tr(EditorMessages::kNewLibrary).toUtf8().constData());
  ChangeCurrentLib(handle, QString());
  return true;
}

// Takes the first interface language and writes it with a hyphen, "de_DE" as "de-DE"; an empty
// language list gives an empty name.
QString ViewProject::NewLibraryLocaleName() {
  const QLocale language =
      TLibEditorSettings::GetSettings().Locale(QSettings::UserScope, kRussian);
  return language.uiLanguages().value(0).replace(QLatin1Char('_'), QLatin1Char('-'));
}

void ViewProject::actionOpen() {
  // For a read-only library the choice here is just to go on or cancel, whereas creating a library
  // or leaving the program also offers Save As.
  if (isWindowModified() && !(m_readOnly ? ProceedDlg() : SaveDlg()))
    return;
  openFile(QFileDialog::getOpenFileName(this, tr(EditorMessages::kChooseFileForOpen), lastOpenPath,
                                        tr(EditorMessages::kLibraryFilter)));
}

void ViewProject::openFile(const QString& filePath) {
  if (filePath.isEmpty())
    return;
  statusBar()->showMessage(tr(EditorMessages::kLibraryOpening));
  // The new library is opened before the old one is closed, so a failure leaves the current
  // library and its changes untouched.
  const int handle = OpenLibrary(filePath.toUtf8().constData());
  if (handle < 0) {
    statusBar()->showMessage(tr(EditorMessages::kCannotOpenLibrary));
    // Failures are reported in the status bar; a missing temporary folder also gets a message box,
    // as the user has to deal with it outside the editor.
    if (!TemporaryFolderUsable())
      ReportNoTemporaryFolder(EditorMessages::kCannotOpenLibrary);
  } else {
    ChangeCurrentLib(handle, filePath);
    setReadOnly(!IsWritable(handle));
    statusBar()->showMessage(
        tr(m_readOnly ? EditorMessages::kLibraryOpenReadOnly : EditorMessages::kLibraryOpen));
  }
  // Set after a failed attempt too, so the next open dialog starts in the folder last tried.
  lastOpenPath = QFileInfo(filePath).absolutePath();
}

bool ViewProject::actionSave() {
  return m_libPath.isEmpty() ? actionSaveAs() : SaveProject();
}

// False means that the dialog was cancelled or the save failed; callers that are about to drop the
// library must then stop.
bool ViewProject::actionSaveAs() {
  const QString folder = m_libPath.isEmpty() ? QString() : QFileInfo(m_libPath).absolutePath();
  const QString path = QFileDialog::getSaveFileName(
      this, tr(EditorMessages::kChooseFileForSave), folder, tr(EditorMessages::kLibraryFilter));
  if (path.isEmpty())
    return false;
  m_libPath = path;
  setWindowFilePath(m_libPath);
  return SaveProject();
}

// Writes the text only if it was edited and a row is current. The flag is cleared in either case,
// so the next item starts out unedited.
void ViewProject::SaveComment() {
  if (m_comment->document()->isModified() && m_curIndex.isValid())
    m_treeModel.SetComment(m_curIndex, m_comment->toPlainText());
  m_comment->document()->setModified(false);
}

bool ViewProject::SaveProject() {
  if (m_libPath.isEmpty())
    return false;
  // Without the folder the element files are not there to be written:
  // a library saved now would lose them.
  if (!TemporaryFolderUsable()) {
    ReportNoTemporaryFolder(EditorMessages::kLibrarySaveError);
    return false;
  }
  statusBar()->showMessage(tr(EditorMessages::kLibrarySaving));
  // A comment still being typed has to be in the model before GetDocuments collects the documents.
  SaveComment();
  SetLibraryPath(m_libInd, m_libPath.toUtf8().constData());
  QMap<QString, QDomDocument> docs;
  m_treeModel.GetDocuments(docs);
  // Emptied first so that locales no longer in the model do not remain; the loop then puts the
  // current ones back.
  ClearLocaleInfo(m_libInd);
  bool saved = true;
  for (auto it = docs.cbegin(); it != docs.cend(); ++it) {
    QString text;
    QTextStream stream(&text);
    it.value().save(stream, 1, QDomNode::EncodingFromDocument);
    stream.flush();
    // A NUL ends the text, as it would for any 8-bit reader.
    text = QString::fromUtf8(text.toUtf8().constData());
    // SetLocale stands on the left of && so that it runs for each locale even after one has
    // failed; swapped, the first failure would skip the rest. One refusal is enough to make the
    // final result false.
    saved = SetLocale(m_libInd, it.key(), text) && saved;
  }
  // A locale the library refused would be missing from the file: the file
  // stays as it was then.
  saved = saved && SaveChanges(m_libInd);
  if (saved) {
    setModified(false);
    statusBar()->showMessage(tr(EditorMessages::kLibrarySaved));
    // The file has just been written, so a library opened read-only and saved under another name
    // counts as writable from here on.
    setReadOnly(false);
    return true;
  }
  // The modified flag is left set on this path, so the user is still asked before the changes are
  // dropped.
  QMessageBox::critical(this, QString(), tr(EditorMessages::kLibrarySaveError), QMessageBox::Ok);
  statusBar()->clearMessage();
  return false;
}

// Tests the folder by asking the core for a new library folder name; an empty answer means that
// none can be had.
bool ViewProject::TemporaryFolderUsable() {
  return !FileSystem::NewTempLibFolderName(kLibsFolderName).empty();
}

void ViewProject::ReportNoTemporaryFolder(const char* what) {
  QMessageBox box(QMessageBox::Critical, QString(), tr(what), QMessageBox::Ok, this);
  box.setInformativeText(tr(EditorMessages::kNoTemporaryFolder));
  box.exec();
}

bool ViewProject::SaveDlg() {
  const int answer = Ask(EditorMessages::kLibraryChanged, EditorMessages::kSaveChanges,
                         {{EditorMessages::kSave, QMessageBox::YesRole},
                          {EditorMessages::kDontSave, QMessageBox::NoRole},
                          {EditorMessages::kCancel, QMessageBox::RejectRole}});
  // After "Save" the caller may go on only when the library was written.
  if (answer == 0)
    return m_libPath.isEmpty() ? actionSaveAs() : SaveProject();
  // Only "Don't save" lets the caller go on without writing; Cancel (2) and no button (-1) both
  // give false.
  return answer == 1;
}

// The counterpart of SaveDlg for a read-only library: saving goes through the file dialog even
// though a path is known. The result has the same meaning, true when the caller may go on.
bool ViewProject::SaveAsDlg() {
  const int answer = Ask(EditorMessages::kLibraryChangedReadOnly,
                         EditorMessages::kSaveWithDifferentName,
                         {{EditorMessages::kSaveAs, QMessageBox::YesRole},
                          {EditorMessages::kDontSave, QMessageBox::NoRole},
                          {EditorMessages::kCancel, QMessageBox::RejectRole}});
  if (answer == 0)
    return actionSaveAs();
  return answer == 1;
}

// True means that the changes may be discarded. Nothing is saved on this path.
bool ViewProject::ProceedDlg() {
  return Ask(EditorMessages::kLibraryChangedReadOnly, EditorMessages::kChangesWillBeLost,
             {{EditorMessages::kProceed, QMessageBox::YesRole},
              {EditorMessages::kCancel, QMessageBox::RejectRole}}) == 0;
}

bool ViewProject::AskBeforeDroppingChanges() {
  return m_readOnly ? SaveAsDlg() : SaveDlg();
}

void ViewProject::actionExit() {
  if (isWindowModified() && !AskBeforeDroppingChanges())
    return;
  CloseLibrary(m_libInd);
  // The question is answered: closing the window must not ask it again.
  setModified(false);
  QCoreApplication::quit();
}

// Ignoring the event keeps the window open, both when the user cancels and when a requested save
// fails. After actionExit the modified flag is already clear, so the close goes through without a
// second question.
void ViewProject::closeEvent(QCloseEvent* event) {
  SaveComment();
  if (isWindowModified() && !AskBeforeDroppingChanges())
    event->ignore();
  else
    event->accept();
}
