// The library information dialog: shows the library's id and version, lets
// the user edit the version and draw a new id, and gives both back.
#pragma once

#include <QDialog>
#include <QString>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace Ui {

class ViewDialogLib {
 public:
  QVBoxLayout* vLayoutDialogLib;
  QFormLayout* formLayout;
  QLabel* labVersion;
  QHBoxLayout* hLayoutVersion;
  QLineEdit* lineEditVersion;
  QLabel* labId;
  QHBoxLayout* hLayoutId;
  QLineEdit* lineEditId;
  QPushButton* btnIdGenerator;
  QHBoxLayout* horizontalLayout;
  QSpacerItem* horizontalSpacer;
  QPushButton* btnApply;
  QPushButton* btnCancel;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

}  // namespace Ui

class ViewDialogLib : public QDialog {
  Q_OBJECT

 public:
  ViewDialogLib(QWidget* parent, const QString& infLibId, const QString& infLibVersion);
  ~ViewDialogLib() override;
  ViewDialogLib(const ViewDialogLib&) = delete;
  ViewDialogLib& operator=(const ViewDialogLib&) = delete;

  const QString& GetResultLibId() const { return m_infLibId; }
  const QString& GetResultLibVersion() const { return m_infLibVersion; }

  // Takes both fields when either differs from what is stored.
  void Apply();
  // Empties both fields; the stored values stay.
  void Cansel();

 private slots:
  void on_btnIdGenerator_clicked();
  void on_btnApply_clicked();
  void on_btnCancel_clicked();

 private:
  Ui::ViewDialogLib* m_ui;
  QString m_infLibId;
  QString m_infLibVersion;
};
