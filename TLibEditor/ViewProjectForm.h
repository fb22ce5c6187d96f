// The objects of the main window's form: actions, menus, tool bar and status
// bar, with their texts in the translation context "ViewProject".
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

class ViewProject {
 public:
  QAction* actionCreate;
  QAction* actionOpen;
  QAction* actionSave;
  QAction* actionSaveAs;
  QAction* actionExit;
  QAction* actionRename;
  QAction* actionCut;
  QAction* actionCopy;
  QAction* actionPaste;
  QAction* actionDelete;
  QAction* actionHelp;
  QAction* actionAboutProgram;
  QAction* actionImportElm;
  QAction* actionExport;
  QAction* actionCreateFolder;
  QAction* actionLibInformation;
  QAction* actionImportFolder;
  QAction* actionImportLib;
  QAction* actionAdd_locale;
  QAction* actionEdit_element;
  QAction* action_empty;
  QWidget* centralWidget;
  QVBoxLayout* verticalLayout;
  QMenuBar* MainMenu;
  QMenu* fileMenu;
  QMenu* edit;
  QMenu* Instruments;
  QMenu* menuCreate_from_template;
  QMenu* Program;
  QStatusBar* statusBar;
  QToolBar* toolBar;

  void setupUi(QMainWindow* window);
  void retranslateUi(QMainWindow* window);
};

}  // namespace Ui
