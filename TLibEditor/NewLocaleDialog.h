// The dialog in which the user picks the language and, optionally, the
// country of a new locale and types the library's name in it. It only
// gives the choice back; the main window creates the locale.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace Ui {

class NewLocaleDialog {
 public:
  QVBoxLayout* verticalLayout;
  QFormLayout* formLayout;
  QLabel* labelLanguage;
  QComboBox* LangComboBox;
  QLabel* labelCountry;
  QComboBox* CountryComboBox;
  QLabel* labelName;
  QLineEdit* LibNameEdit;
  QDialogButtonBox* buttonBox;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

}  // namespace Ui

class NewLocaleDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NewLocaleDialog(QWidget* parent = nullptr);

  // With a country "ll_CC"; with "Any Country" the language's first
  // user-interface tag ("ll-CC" form). `title` is the typed name as it stands.
  void GetCurrentLocal(QString& locName, QString& title) const;

 public slots:
  // Fills the countries of the chosen language, "Any Country" first and current.
  void CurrentLanguageChanged();

 private:
  void FillLanguages();

  Ui::NewLocaleDialog ui;
};
