// The main window's editing commands: elements, templates, folders and
// locales added, exported, edited, renamed, cut, copied, pasted and deleted;
// library information, help, About and the import of foreign libraries.
#include "ViewProject.h"

#include "EditorMessages.h"
#include "EditorNames.h"
#include "FilesCounter.h"
#include "HelpCaller.h"
#include "LibraryImport.h"
#include "NewLocaleDialog.h"
#include "QTreeViewMy.h"
#include "SortingModel.h"
#include "ViewAboutProgram.h"
#include "ViewDialogLib.h"
#include "ViewProjectForm.h"

#include "QV/TLibCore/FileTypes.h"
#include "QV/TLibCore/TLibCore.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QUrl>

#include <algorithm>

namespace {

const std::wstring kHelpApplicationName = L"TLibEditor";
const std::wstring kOnlineHelpRoot = QStringLiteral(QV_HELP_ONLINE_ROOT).toStdWString();
const wchar_t kHelpStartPage[] = L"index.html";
const QString kTdpSuffix = QStringLiteral("tdp");

// A filter the catalogue gives, or ours while it gives the source text back.
QString Filter(const char* key, const QString& fallback) {
  const QString translated = ViewProject::tr(key);
  return translated == QLatin1String(key) ? fallback : translated;
}

QString ElementFilesFilter() {
  QStringList patterns;
  for (const auto& entry : FileTypes::extAndTypesMap)
    patterns.append(QLatin1Char('*') + QString::fromStdWString(entry.first));
  patterns.sort();
  return ViewProject::tr(EditorMessages::kElementFilesFilter)
      .arg(patterns.join(QLatin1Char(' ')));
}

// Element files of the library's types only: anything else (a script, a
// desktop entry) is never handed to the desktop to be opened.
bool IsKnownElementType(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix.isEmpty())
    return false;
  return FileTypes::TypeByExtension((QLatin1Char('.') + suffix).toStdWString()) !=
         FileTypes::unknown;
}

QString ChooseFolder(QWidget* parent, const char* title, const QString& folder) {
  return QFileDialog::getExistingDirectory(parent, ViewProject::tr(title), folder,
                                           QFileDialog::ShowDirsOnly);
}

}  // namespace

QModelIndex ViewProject::GetCurFolder() const {
  return m_treeModel.GetFolder(CurrentIndex());
}

void ViewProject::actionImportElm(QString fName) {
  if (fName.isEmpty()) {
    fName = QFileDialog::getOpenFileName(
        this, tr(EditorMessages::kChooseFileForOpen), lastImportElPath,
        Filter(EditorMessages::kFilterForImportElem, ElementFilesFilter()));
    if (fName.isEmpty())
      return;
  }
  const QModelIndex added = m_treeModel.importFile(fName, GetCurFolder());
  if (added.isValid())
    m_treeView->setCurrentIndex(m_proxy->mapFromSource(added));
  else if (!TemporaryFolderUsable())
    ReportNoTemporaryFolder(EditorMessages::kCannotAddElement);
  lastImportElPath = QFileInfo(fName).absolutePath();
}

void ViewProject::actionCreateFromTemplate(const QString& fName) {
  actionImportElm(fName);
  const QModelIndex current = m_treeView->currentIndex();
  m_treeView->edit(current.sibling(current.row(), 0));
}

void ViewProject::actionImportFolder() {
  const QModelIndex current = CurrentIndex();
  if (!current.isValid())
    return;
  const ItemType type = m_treeModel.GetType(current);
  if ((type != it_local && type != it_folder) || m_treeModel.rowCount(current) > 0) {
    QMessageBox box(QMessageBox::Information, QString(), tr(EditorMessages::kFolderNotEmpty),
                    QMessageBox::Ok);
    box.setInformativeText(tr(EditorMessages::kStructToEmptyFolderOnly));
    box.exec();
    return;
  }
  const QString folder =
      ChooseFolder(this, EditorMessages::kChooseFolderForImport, lastImportFolderPath);
  if (folder.isEmpty())
    return;
  m_treeModel.importDir(folder, current);
  lastImportFolderPath = folder;
}

void ViewProject::actionAddFolder() {
  QModelIndex target = GetCurFolder();
  const int row = m_treeModel.AddFolder(tr(EditorMessages::kNewFolder), target);
  if (row == -1)
    return;
  m_treeView->expand(m_proxy->mapFromSource(target));
  const QModelIndex added = m_proxy->mapFromSource(m_treeModel.index(row, 0, target));
  m_treeView->setCurrentIndex(added);
  m_treeView->edit(added);
}

void ViewProject::actionExport() {
  statusBar()->showMessage(tr(EditorMessages::kExport));
  const QModelIndex current = CurrentIndex();
  if (!current.isValid())
    return;
  const QString folder = ChooseFolder(this, EditorMessages::kChooseFolderForExport, lastExportPath);
  if (folder.isEmpty())
    return;
  ExportFiles(m_libInd, current.data(ItemRole::Xml).toByteArray().constData(),
              folder.toUtf8().constData());
  lastExportPath = folder;
}

void ViewProject::actionEditElem() {
  if (m_treeView->IsEditing())
    return;
  const QModelIndex current = CurrentIndex();
  if (m_treeModel.GetType(current) != it_elem)
    return;
  const QString path = m_treeModel.GetTmpFilePath(current);
  if (!IsKnownElementType(path)) {
    QMessageBox box(QMessageBox::Warning, QString(), tr(EditorMessages::kCannotEditElement),
                    QMessageBox::Ok, this);
    box.setInformativeText(tr(EditorMessages::kUnknownElementType));
    box.exec();
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  // The working copy goes into the file at the next save, with whatever the
  // other program changed in it.
  MarkModified();
}

void ViewProject::actionRename() {
  const QModelIndex current = m_treeView->currentIndex();
  m_treeView->edit(current.sibling(current.row(), 0));
}

void ViewProject::actionCut() {
  SetCopyItem(CurrentIndex(), true);
}

void ViewProject::actionCopy() {
  SetCopyItem(CurrentIndex(), false);
}

void ViewProject::SetCopyItem(const QModelIndex& index, bool move) {
  if (!index.isValid())
    return;
  if (m_copyIndex.isValid())
    m_treeModel.GrayItem(m_copyIndex, false);
  m_copyIndex = index;
  m_move = move;
  if (move)
    m_treeModel.GrayItem(index, true);
  UpdatePasteAction();
}

void ViewProject::actionPaste() {
  if (canPaste())
    m_treeModel.Paste(m_copyIndex, CurrentIndex(), m_move);
  UpdatePasteAction();
}

void ViewProject::actionDelete() {
  const QModelIndex current = CurrentIndex();
  if (!current.isValid())
    return;
  if (QMessageBox::question(this, tr(EditorMessages::kDeleteElement),
                            tr(EditorMessages::kSureToDelete),
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
    return;
  FilesCounter counter;
  QMap<QString, QDomDocument> docs;
  m_treeModel.GetDocuments(docs);
  for (const QDomDocument& doc : std::as_const(docs))
    counter.AddFiles(doc.documentElement());
  QDomDocument subtree;
  subtree.setContent(current.data(ItemRole::Xml).toByteArray());
  QStringList deleted;
  counter.RemoveElem(subtree.documentElement(), deleted);
  for (const QString& name : std::as_const(deleted))
    FileDelete(m_libInd, name.toUtf8().constData());
  if (m_treeModel.GetType(current) == it_local)
    RemoveLocale(m_libInd, current.data(ItemRole::LocaleName).toString().toUtf8().constData());
  const QModelIndex parent = current.parent();
  m_treeModel.removeRows(current.row(), 1, parent);
  if (parent.isValid() && m_treeModel.rowCount(parent) == 0)
    m_treeView->collapse(m_proxy->mapFromSource(parent));
}

void ViewProject::on_actionLibInformation_triggered() {
  QString id;
  QString version;
  GetLibId(m_libInd, id);
  GetLibVersion(m_libInd, version);
  ViewDialogLib dialog(this, id, version);
  if (dialog.exec() != QDialog::Accepted)
    return;
  SetLibId(m_libInd, dialog.GetResultLibId().toStdWString());
  SetLibVersion(m_libInd, dialog.GetResultLibVersion().toStdWString());
  MarkModified();
}

void ViewProject::on_actionAdd_locale_triggered() {
  NewLocaleDialog dialog(this);
  if (dialog.exec() != QDialog::Accepted)
    return;
  QString name;
  QString title;
  dialog.GetCurrentLocal(name, title);
  addLocal(name, title);
}

bool ViewProject::addLocal(const QString& locName, const QString& title) {
  bool added = false;
  if (CreateLocale(m_libInd, locName.toUtf8().constData(), title.toUtf8().constData())) {
    QDomDocument doc;
    if (ReadLocale(m_libInd, locName, doc))
      added = m_treeModel.AddLocal(doc, locName);
  }
  // The existing locale when creating failed because it was there.
  m_treeView->setCurrentIndex(m_proxy->mapFromSource(m_treeModel.IndexOfLocal(locName)));
  return added;
}

void ViewProject::actionHelpHtml() {
  HelpCaller& caller = GetHelpCaller(kHelpApplicationName, organizationName, kOnlineHelpRoot);
  if (caller.Connect())
    caller.Call(kHelpStartPage);
}

void ViewProject::actionAboutProgram() {
  if (!m_winAboutProgram)
    m_winAboutProgram = new ViewAboutProgram(this);
  m_winAboutProgram->exec();
  statusBar()->showMessage(tr(EditorMessages::kAbout));
}

void ViewProject::actionImportLib() {
  if (!actionCreate())
    return;
  const QString fileName = QFileDialog::getOpenFileName(
      this, tr(EditorMessages::kChooseFileForOpen), lastImportLibPath,
      Filter(EditorMessages::kLibraryOpenFilter, tr(EditorMessages::kForeignLibrariesFilter)));
  if (fileName.isEmpty())
    return;
  statusBar()->showMessage(tr(EditorMessages::kImportingLibrary));
  QDomDocument xmlDoc;
  QString displayName;
  if (QFileInfo(fileName).suffix().compare(kTdpSuffix, Qt::CaseInsensitive) == 0)
    ImportTdp(fileName, m_libInd, xmlDoc, displayName);
  else
    ImportLfrL3d(fileName, m_libInd, xmlDoc, displayName);
  if (!xmlDoc.documentElement().isNull()) {
    m_treeModel.SetLocalData(NewLibraryLocaleName(), xmlDoc, displayName);
    m_treeView->resizeColumnToContents(0);
    statusBar()->showMessage(tr(EditorMessages::kLibraryImported));
  }
  lastImportLibPath = QFileInfo(fileName).absolutePath();
}
