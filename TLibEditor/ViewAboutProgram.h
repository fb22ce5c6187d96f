// The About box: the program's picture, name, version and legal notices.
#pragma once

#include <QDialog>

#include <memory>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace Ui {

// The pointers are unset until setupUi runs. Nothing is deleted here: the widgets belong to the
// dialog, the spacers to their layouts.
class ViewAboutProgram {
 public:
  QVBoxLayout* verticalLayout;
  QHBoxLayout* horizontalLayout;
  QLabel* lblPixmap;
  QVBoxLayout* verticalLayout_2;
  QLabel* lblTarvenVersion;
  QLabel* lblNameProgram;
  QLabel* lblConfig;
  QLabel* lblCopyright;
  QLabel* lblAllRightsReserved;
  QSpacerItem* verticalSpacer;
  QHBoxLayout* horizontalLayout_2;
  QSpacerItem* horizontalSpacer;
  QPushButton* pushButton;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

}  // namespace Ui

// Tarven's version, which the editor's version line repeats.
inline constexpr int kTarvenMajorVersion = 25;
inline constexpr int kTarvenMinorVersion = 0;
inline constexpr int kTarvenPatchVersion = 0;

class ViewAboutProgram : public QDialog {
  Q_OBJECT

 public:
  explicit ViewAboutProgram(QWidget* parent = nullptr);
  ~ViewAboutProgram() override;

 private slots:
  // Connected by name to the clicked signal of the object "pushButton"; renaming either one breaks
  // the link.
  void on_pushButton_clicked();

 private:
  // Owns the pointer holder only, not the widgets it points to.
  std::unique_ptr<Ui::ViewAboutProgram> ui;
};
