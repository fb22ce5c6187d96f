#include "EditorStart.h"

#include "EditorMessages.h"
#include "TLibEditorSettings.h"
#include "ViewProject.h"

#include "QV/TdpExport/TdpExport.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <sys/stat.h>

#include <clocale>

namespace {

const QString kEditorCatalogue = QStringLiteral("TLibEditor");
const QString kQtCatalogue = QStringLiteral("qt");
const QString kCataloguePrefix = QStringLiteral("_");
const QString kFileOption = QStringLiteral("f");
const QString kFileValueName = QStringLiteral("file");
const QString kApplicationIcon = QStringLiteral(":/buttonsIcons/LibraryIco_v2.svg");
// Light throughout: Qt 6.4 has no colour-scheme setting of its own.
const QString kStyle = QStringLiteral("Fusion");
const QLocale kRussian(QLocale::Russian);

bool LoadCatalogue(QTranslator& translator, const QLocale& locale, const QString& folder) {
  return translator.load(locale, kEditorCatalogue, kCataloguePrefix, folder);
}

}  // namespace

bool IsTrustedLibraryFolder(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty())
    return false;
  struct stat info {};
  if (::stat(QFile::encodeName(canonical).constData(), &info) != 0)
    return false;
  return S_ISDIR(info.st_mode) && info.st_uid == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool AddTrustedLibraryPath(const QString& folder) {
  if (!IsTrustedLibraryFolder(folder))
    return false;
  // The resolved form: a link swapped later cannot point Qt elsewhere.
  QCoreApplication::addLibraryPath(QFileInfo(folder).canonicalFilePath());
  return true;
}

QString TarvenProgramFolder() {
  return QFileInfo(GetTarvenPath()).path();
}

void SetProcessLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
}

QLocale InstallEditorTranslation(const TLibEditorSettings& settings, const QString& folder,
                                 QTranslator& translator) {
  QLocale local = settings.Locale(QSettings::UserScope, kRussian);
  if (!LoadCatalogue(translator, local, folder)) {
    local = settings.Locale(QSettings::SystemScope, kRussian);
    if (!LoadCatalogue(translator, local, folder)) {
      if (!LoadCatalogue(translator, kRussian, folder))
        return local;
      local = kRussian;
    }
  }
  QCoreApplication::installTranslator(&translator);
  return local;
}

bool InstallQtTranslation(const QLocale& locale, const QString& folder, QTranslator& translator) {
  if (!translator.load(locale, kQtCatalogue, kCataloguePrefix, folder))
    return false;
  QCoreApplication::installTranslator(&translator);
  return true;
}

QString openFileFromOptions(const QCommandLineParser& parser) {
  if (!parser.isSet(kFileOption))
    return {};
  const QString path = parser.value(kFileOption);
  if (QFileInfo(path).isFile())
    return path;
  QMessageBox box(QMessageBox::Critical, QString(),
                  QCoreApplication::translate(EditorMessages::kOptionsContext,
                                              EditorMessages::kCommandParamNotValid),
                  QMessageBox::Close);
  box.setInformativeText(QCoreApplication::translate(EditorMessages::kOptionsContext,
                                                     EditorMessages::kCannotOpenNamedLibrary)
                             .arg(path));
  box.exec();
  return {};
}

int RunEditor(QApplication& app, const QStringList& arguments) {
  const QString programFolder = QCoreApplication::applicationDirPath();
  // The settings are read before the application is named: the user's
  // files lie below the program's file name.
  QTranslator editorTranslator;
  const QLocale local =
      InstallEditorTranslation(TLibEditorSettings::GetSettings(), programFolder, editorTranslator);
  QTranslator qtTranslator;
  InstallQtTranslation(local, programFolder, qtTranslator);
  TLibEditorSettings::m_local = local;

  QCommandLineParser parser;
  parser.setApplicationDescription(QCoreApplication::translate(
      EditorMessages::kCommandLineContext, EditorMessages::kProgramName));
  parser.addHelpOption();
  parser.addOption(QCommandLineOption(
      kFileOption,
      QCoreApplication::translate(EditorMessages::kCommandLineContext,
                                  EditorMessages::kPathToOpenFile),
      kFileValueName));
  parser.process(arguments);

  QCoreApplication::setApplicationName(QCoreApplication::translate(
      EditorMessages::kApplicationNameContext, EditorMessages::kProgramName));
  QGuiApplication::setApplicationDisplayName(QCoreApplication::translate(
      EditorMessages::kApplicationDisplayNameContext, EditorMessages::kProgramName));
  QApplication::setWindowIcon(QIcon(kApplicationIcon));
  QApplication::setStyle(QStyleFactory::create(kStyle));
  QApplication::setPalette(QApplication::style()->standardPalette());

  const QString fileToOpen = openFileFromOptions(parser);
  ViewProject window(fileToOpen);
  window.show();
  return app.exec();
}
