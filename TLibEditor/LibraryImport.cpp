#include "LibraryImport.h"

#include "EditorMessages.h"
#include "EditorStart.h"

#include "QV/TLibCore/TLibCore.h"
#include "QV/TdpExport/TdpExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

const QString kTdpFolder = QStringLiteral("/tdp");
const QString kDrawingPattern = QStringLiteral("*.tdw");
const QString kDescriptionPattern = QStringLiteral("*.xml");
const QString kDisplayNameAttribute = QStringLiteral("displayName");
const QString kDefaultDisplayName = QStringLiteral("name");
const char kExportLibSymbol[] = "ExportLib";

QString& ProgramFolderSetting() {
  static QString folder;
  return folder;
}

void ShowCannotOpen(const char* informative) {
  QMessageBox box(QMessageBox::Critical, QString(),
                  QCoreApplication::translate("ViewProject", EditorMessages::kCannotOpenLibrary),
                  QMessageBox::Close);
  box.setInformativeText(QCoreApplication::translate("ViewProject", informative));
  box.exec();
}

QFileInfoList RegularFiles(const QString& folder, const QString& pattern) {
  return QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
}

// Tarven's libraries, loaded once and kept for the process: the kernel and
// the application library before tAttr, which needs them.
struct TarvenLibraries {
  QLibrary gmk;
  QLibrary uiApp;
  QLibrary tAttr;
  ExportLibFunc exportLib = nullptr;
};

TarvenLibraries& Libraries() {
  static TarvenLibraries libraries;
  return libraries;
}

ExportLibFunc FindExportLib() {
  TarvenLibraries& libraries = Libraries();
  if (libraries.exportLib)
    return libraries.exportLib;
  const QString folder = ImportProgramFolder() + QLatin1Char('/');
  libraries.tAttr.setFileName(folder + QStringLiteral("tAttr"));
  libraries.uiApp.setFileName(folder + QStringLiteral("UI_App"));
  libraries.gmk.setFileName(folder + QStringLiteral("gmk"));
  if (libraries.gmk.load() && libraries.uiApp.load() && libraries.tAttr.load())
    libraries.exportLib = reinterpret_cast<ExportLibFunc>(libraries.tAttr.resolve(kExportLibSymbol));
  return libraries.exportLib;
}

}  // namespace

QString ImportProgramFolder() {
  const QString& folder = ProgramFolderSetting();
  return folder.isEmpty() ? TarvenProgramFolder() : folder;
}

void SetImportProgramFolder(const QString& folder) {
  ProgramFolderSetting() = folder;
}

QString ImportTdpProgram() {
  return ImportProgramFolder() + QLatin1Char('/') +
         QFileInfo(GetTarvenInvisiblePath()).fileName();
}

QString LibraryNameFromBuffer(const char* buffer, int size) {
  if (!buffer || size <= 0)
    return {};
  const void* end = std::memchr(buffer, '\0', static_cast<std::size_t>(size));
  const qsizetype length = end ? static_cast<const char*>(end) - buffer : size;
  return QString::fromUtf8(buffer, length);
}

void ImportTdp(const QString& fileName, int libInd, QDomDocument& xmlDoc, QString& displayName) {
  const QTemporaryDir folder;
  if (!folder.isValid())
    return;
  const QString target = folder.path() + kTdpFolder;
  const QString program = ImportTdpProgram();
  if (TdpExportWith([&program] { return program; }, fileName, target, kTdpExportTimeoutMs) !=
      Success) {
    ShowCannotOpen(EditorMessages::kNeedTarvenForTdp);
    return;
  }
  for (const QFileInfo& drawing : RegularFiles(target, kDrawingPattern))
    AddFile(libInd, drawing.absoluteFilePath(), drawing.fileName(), false);
  const QFileInfoList descriptions = RegularFiles(target, kDescriptionPattern);
  if (descriptions.isEmpty()) {
    ShowCannotOpen(EditorMessages::kErrorReadingTdp);
    return;
  }
  QFile description(descriptions.first().absoluteFilePath());
  const bool read = description.open(QIODevice::ReadOnly | QIODevice::Text) &&
                    xmlDoc.setContent(&description);
  description.close();
  if (!read) {
    xmlDoc = QDomDocument();
    ShowCannotOpen(EditorMessages::kErrorReadingTdp);
    return;
  }
  const QDomElement root = xmlDoc.documentElement();
  displayName = root.hasAttribute(kDisplayNameAttribute) ? root.attribute(kDisplayNameAttribute)
                                                         : kDefaultDisplayName;
}

void ImportLfrL3d(const QString& fileName, int libInd, QDomDocument& xmlDoc,
                  QString& displayName) {
  const QTemporaryDir folder;
  if (!folder.isValid())
    return;
  const ExportLibFunc exportLib = FindExportLib();
  if (!exportLib) {
    ShowCannotOpen(EditorMessages::kNeedTarvenForLfr);
    return;
  }
  // Zeroed: whatever ExportLib leaves unwritten reads as the end of the name.
  std::vector<char> name(kLibraryNameBufferSize, '\0');
  exportLib(fileName.toUtf8().constData(), folder.path().toUtf8().constData(), name.data(),
            kLibraryNameBufferSize);
  const char* xml = nullptr;
  if (AddFileStruct(libInd, folder.path().toUtf8().constData(), false, xml) == -1)
    return;
  xmlDoc.setContent(QString::fromUtf8(xml ? xml : ""));
  displayName = LibraryNameFromBuffer(name.data(), kLibraryNameBufferSize);
}
