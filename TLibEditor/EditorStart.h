// The start of the editor program, step by step, so that each step can be
// run on its own.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QApplication;
class QCommandLineParser;
class QTranslator;
class TLibEditorSettings;

// Whether Qt may load plug-ins from `folder`: a folder (links resolved)
// owned by root that neither its group nor others may write.
bool IsTrustedLibraryFolder(const QString& folder);
// Adds the canonical form of `folder` to Qt's library paths when it is
// trusted; whether it was added.
bool AddTrustedLibraryPath(const QString& folder);
// Tarven's program folder, from the build's path of Tarven's programs.
QString TarvenProgramFolder();

// The C library's locale from the environment, numbers with a full stop.
void SetProcessLocale();

// Loads and installs the editor's catalogue "TLibEditor_<language>" from
// `folder`: the user's language, then the system's, then Russian. The
// user-interface locale that results.
QLocale InstallEditorTranslation(const TLibEditorSettings& settings, const QString& folder,
                                 QTranslator& translator);
// Qt's own catalogue "qt_<language>" for `locale`; whether it was installed.
bool InstallQtTranslation(const QLocale& locale, const QString& folder, QTranslator& translator);

// The library named by option "f" when that file exists; a missing one is
// reported in a message box and gives the empty text.
QString openFileFromOptions(const QCommandLineParser& parser);

// Everything after the application object exists: translations, the command
// line `arguments` (with the program first), names, icon and style, then the
// main window and the event loop. The loop's result.
int RunEditor(QApplication& app, const QStringList& arguments);
