// The editor's main window over one open library: the tree of its locales,
// folders and elements on the left, the current item's preview and comment
// on the right. Everything that touches the library file goes through the
// library-file interface by the handle of the current library.
#pragma once

#include "TreeModel.h"

#include <QDomDocument>
#include <QLocale>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QString>

#include <memory>

namespace Ui {
class ViewProject;
}
class LibItemDelegate;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTreeViewMy;
class QVBoxLayout;
class SortingModel;
class ViewAboutProgram;

// "<programFolder>/templates" with "_<locale name, '-' for '_'>" unless the
// locale is Russian.
QString TemplatesFolder(const QString& programFolder, const QLocale& locale);
// One entry per visible file of `folder`, carrying the file's path as its
// data; "(empty)" stays when there is none.
void FillTemplatesMenu(QMenu* menu, const QString& folder);

class ViewProject : public QMainWindow {
  Q_OBJECT

 public:
  // Opens `fileToOpen`, or starts a new library when it is empty.
  explicit ViewProject(const QString& fileToOpen, QWidget* parent = nullptr);
  ~ViewProject() override;

  void setReadOnly(bool readOnly);

  // The locale's document as the library holds it; false when its text
  // could not be read or parsed.
  static bool ReadLocale(int libInd, const QString& locName, QDomDocument& doc);

 public slots:
  // False when the user cancelled.
  bool actionCreate();
  void actionOpen();
  void openFile(const QString& filePath);
  // Whether the library was written.
  bool actionSave();
  bool actionSaveAs();
  void actionExit();
  void libItemSelected(const QModelIndex& index);
  void commentModified(bool mod);
  void ToolTipOnCurrent(const QString& text);
  void setModified(bool mod);

  // The editing commands; each works on the current item.
  void actionImportElm(QString fName);
  void actionCreateFromTemplate(const QString& fName);
  void actionImportFolder();
  void actionAddFolder();
  void actionExport();
  void actionEditElem();
  void actionRename();
  void actionCut();
  void actionCopy();
  void actionPaste();
  void actionDelete();
  void actionHelpHtml();
  void actionAboutProgram();
  void on_actionLibInformation_triggered();
  void on_actionAdd_locale_triggered();
  // Creates the locale in the library and shows it; whether a row was added.
  bool addLocal(const QString& locName, const QString& title);
  void actionImportLib();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void InitTreeView(QTreeViewMy* view);
  void InitProperties(QWidget* panel);
  void InitMainLayout(QVBoxLayout* layout, QWidget* tree, QWidget* panel);
  void PopulateTemplatesMenu();
  void ConnectSlotsSignals();
  void InitHotKeys();
  void UpdateEditActionsByActiveItem();
  bool canPaste() const;
  void UpdatePasteAction();
  void SetCopyItem(const QModelIndex& index, bool move);
  // The folder that receives new items: an element's parent, else the item.
  QModelIndex GetCurFolder() const;
  // The window's modified flag set by an edit; Save follows unless read-only.
  void MarkModified();

  void ChangeCurrentLib(int libInd, const QString& fileName);
  void refill();
  // Whether the library was written completely.
  bool SaveProject();
  // Whether the process's folder for library files can be made; when it
  // cannot, `what` is shown with the reason.
  static bool TemporaryFolderUsable();
  void ReportNoTemporaryFolder(const char* what);
  void SaveComment();
  // The unsaved-changes questions: whether the caller may go on.
  bool SaveDlg();
  bool SaveAsDlg();
  bool ProceedDlg();
  // The question for creating, exiting and closing.
  bool AskBeforeDroppingChanges();

  // The name of a new library's first locale: the first user-interface tag
  // of the user's language, with dashes.
  static QString NewLibraryLocaleName();

  // The view's current index, in model coordinates.
  QModelIndex CurrentIndex() const;

  Ui::ViewProject* m_ui;
  QTreeViewMy* m_treeView = nullptr;
  QLabel* m_preview = nullptr;
  QPlainTextEdit* m_comment = nullptr;
  ViewAboutProgram* m_winAboutProgram = nullptr;
  TreeModel m_treeModel;
  std::unique_ptr<SortingModel> m_proxy;
  int m_libInd = -1;
  QString m_libPath;
  QPersistentModelIndex m_curIndex;
  QString lastImportElPath;
  QString lastImportFolderPath;
  QString lastExportPath;
  QString lastOpenPath;
  QString lastImportLibPath;
  QPersistentModelIndex m_copyIndex;
  bool m_move = false;
  std::unique_ptr<LibItemDelegate> m_delegate;
  bool m_readOnly = false;
};
