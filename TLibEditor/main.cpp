// tlibeditor: the editor of Tarven's element libraries.
#include "EditorStart.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  // Before the application object exists, so that Qt sees the folder from
  // the start.
  AddTrustedLibraryPath(TarvenProgramFolder());
  SetProcessLocale();
  QApplication app(argc, argv);
  return RunEditor(app, QCoreApplication::arguments());
}
