#include "NewLocaleDialog.h"

#include "EditorMessages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <map>

namespace {

constexpr int kWidth = 395;
constexpr int kHeight = 133;
constexpr int kSpacing = 6;
constexpr int kMargin = 11;

QString Tr(const char* text) {
  return QCoreApplication::translate(EditorMessages::kNewLocaleContext, text);
}

QComboBox* NewComboBox(QWidget* parent, const char* objectName) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(objectName));
  box->setEditable(false);
  box->setInsertPolicy(QComboBox::InsertAlphabetically);
  return box;
}

QLabel* NewLabel(QWidget* parent, const char* objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  return label;
}

}  // namespace

namespace Ui {

void NewLocaleDialog::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("NewLocaleDialog"));
  dialog->resize(kWidth, kHeight);
  verticalLayout = new QVBoxLayout(dialog);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setSpacing(kSpacing);
  verticalLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  formLayout = new QFormLayout();
  formLayout->setObjectName(QStringLiteral("formLayout"));
  formLayout->setSpacing(kSpacing);

  labelLanguage = NewLabel(dialog, "labelLanguage");
  LangComboBox = NewComboBox(dialog, "LangComboBox");
  labelCountry = NewLabel(dialog, "labelCountry");
  CountryComboBox = NewComboBox(dialog, "CountryComboBox");
  labelName = NewLabel(dialog, "labelName");
  LibNameEdit = new QLineEdit(dialog);
  LibNameEdit->setObjectName(QStringLiteral("LibNameEdit"));
  formLayout->setWidget(0, QFormLayout::LabelRole, labelLanguage);
  formLayout->setWidget(0, QFormLayout::FieldRole, LangComboBox);
  formLayout->setWidget(1, QFormLayout::LabelRole, labelCountry);
  formLayout->setWidget(1, QFormLayout::FieldRole, CountryComboBox);
  formLayout->setWidget(2, QFormLayout::LabelRole, labelName);
  formLayout->setWidget(2, QFormLayout::FieldRole, LibNameEdit);
  verticalLayout->addLayout(formLayout);

  buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Horizontal);
  verticalLayout->addWidget(buttonBox);

  retranslateUi(dialog);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void NewLocaleDialog::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(Tr(QT_TRANSLATE_NOOP("NewLocaleDialog", "Add new locale")));
  labelLanguage->setText(Tr(QT_TRANSLATE_NOOP("NewLocaleDialog", "Language")));
  labelCountry->setText(Tr(QT_TRANSLATE_NOOP("NewLocaleDialog", "Country")));
  labelName->setText(Tr(QT_TRANSLATE_NOOP("NewLocaleDialog", "Library Name")));
}

}  // namespace Ui

NewLocaleDialog::NewLocaleDialog(QWidget* parent) : QDialog(parent) {
  ui.setupUi(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  connect(ui.LangComboBox, &QComboBox::currentIndexChanged, this,
          &NewLocaleDialog::CurrentLanguageChanged);
  FillLanguages();
}

void NewLocaleDialog::FillLanguages() {
  // Keyed by the English name: equal names are one entry, in code-unit order.
  std::map<QString, int> languages;
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
    languages.emplace(QLocale::languageToString(locale.language()), locale.language());
  for (const auto& [name, language] : languages)
    ui.LangComboBox->addItem(name, language);
}

void NewLocaleDialog::CurrentLanguageChanged() {
  const auto language = static_cast<QLocale::Language>(ui.LangComboBox->currentData().toInt());
  std::map<QString, int> territories;
  for (const QLocale& locale :
       QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory)) {
    // "Any Country" stands for a locale without a territory.
    if (locale.territory() != QLocale::AnyTerritory)
      territories.emplace(QLocale::territoryToString(locale.territory()), locale.territory());
  }
  ui.CountryComboBox->clear();
  ui.CountryComboBox->addItem(Tr(EditorMessages::kAnyCountry), int(QLocale::AnyTerritory));
  for (const auto& [name, territory] : territories)
    ui.CountryComboBox->addItem(Tr(name.toUtf8().constData()), territory);
}

void NewLocaleDialog::GetCurrentLocal(QString& locName, QString& title) const {
  const auto language = static_cast<QLocale::Language>(ui.LangComboBox->currentData().toInt());
  const auto territory =
      static_cast<QLocale::Territory>(ui.CountryComboBox->currentData().toInt());
  const QLocale locale(language, territory);
  // Qt 6.4's defaults: an underscore in the name, dashes in the tags.
  locName = territory != QLocale::AnyTerritory ? locale.name() : locale.uiLanguages().value(0);
  title = ui.LibNameEdit->text();
}
