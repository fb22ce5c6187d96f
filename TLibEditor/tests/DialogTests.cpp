// The new-locale dialog, the library information dialog and the About box.
#include "support/EditorTest.h"

#include "NewLocaleDialog.h"
#include "ViewAboutProgram.h"
#include "ViewDialogLib.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// The entries in the order shown, so that tests can compare the sorting as well as the content.
QStringList Texts(const QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts.append(box->itemText(i));
  return texts;
}

// Chooses the entry whose data is `value`; whether there is one.
bool Choose(QComboBox* box, int value) {
  // findData() gives -1 for a missing value, and setting that index clears the selection. Callers
  // therefore wrap the call in QVERIFY rather than go on with an empty box.
  const int index = box->findData(value);
  box->setCurrentIndex(index);
  return index >= 0;
}

// Searches all levels below parent. Both the type and the object name must match, otherwise the
// result is null.
template <typename Widget>
Widget* Child(QWidget* parent, const char* name) {
  return parent->findChild<Widget*>(QString::fromLatin1(name));
}

// The dialog runs modally until Apply or Cancel ends it.
int RunAndClick(ViewDialogLib& dialog, const char* button) {
  // The timer is started before exec() but fires only in the dialog's own event loop, when the
  // dialog is already showing. The button pointer stays valid because exec() does not return
  // before the click is done. The code -1 differs from Accepted (1) and Rejected (0), so a test
  // can tell that the button left the dialog open.
  QTimer::singleShot(0, &dialog, [&dialog, button] {
    Child<QPushButton>(&dialog, button)->click();
    // A button that leaves the dialog open: end it for the test.
    if (dialog.isVisible())
      dialog.done(-1);
  });
  return dialog.exec();
}

}  // namespace

// Each test makes its own dialog, so no choice or text carries over. A slot ending in _data
// supplies the rows for the slot of the same name, which then runs once for each row.
class DialogTests : public QObject {
  Q_OBJECT

 private slots:
  void NewLocaleForm();
  void LanguagesAreSortedOnceEach();
  void CountriesOfTheLanguageAfterAnyCountry();
  void ChangingTheLanguageResetsTheCountry();
  void LocaleNames_data();
  void LocaleNames();
  void CountryNamesAreTranslated();
  void OkAcceptsAndCancelRejects();

  void LibraryInformationForm();
  void FieldsTakePrintableAsciiOnly_data();
  void FieldsTakePrintableAsciiOnly();
  void ApplyAndCancel_data();
  void ApplyAndCancel();

  void AboutBox();
};

EDITOR_TEST_CLASS(DialogTests)

// --- New locale

void DialogTests::NewLocaleForm() {
  NewLocaleDialog dialog;
  QCOMPARE(dialog.objectName(), QStringLiteral("NewLocaleDialog"));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Add new locale"));
  QCOMPARE(dialog.size(), QSize(395, 133));
  // The question mark button in the title bar must be switched off.
  QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
  auto* layout = qobject_cast<QVBoxLayout*>(dialog.layout());
  QVERIFY(layout);
  QCOMPARE(layout->spacing(), 6);
  QCOMPARE(layout->contentsMargins(), QMargins(11, 11, 11, 11));
  auto* form = dialog.findChild<QFormLayout*>(QStringLiteral("formLayout"));
  QVERIFY(form);
  QCOMPARE(form->spacing(), 6);
  // The position in this array is the row in the form, so the order of the labels and fields is
  // checked along with their names.
  const struct {
    const char* label;
    const char* text;
    const char* field;
  } rows[] = {
      {"labelLanguage", "Language", "LangComboBox"},
      {"labelCountry", "Country", "CountryComboBox"},
      {"labelName", "Library Name", "LibNameEdit"},
  };
  for (int row = 0; row < 3; ++row) {
    auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
    QVERIFY(label);
    QCOMPARE(label->objectName(), QString::fromLatin1(rows[row].label));
    QCOMPARE(label->text(), QString::fromLatin1(rows[row].text));
    QCOMPARE(form->itemAt(row, QFormLayout::FieldRole)->widget()->objectName(),
             QString::fromLatin1(rows[row].field));
  }
  for (const char* name : {"LangComboBox", "CountryComboBox"}) {
    auto* box = Child<QComboBox>(&dialog, name);
    QVERIFY(!box->isEditable());
    QCOMPARE(box->insertPolicy(), QComboBox::InsertAlphabetically);
  }
  auto* buttons = Child<QDialogButtonBox>(&dialog, "buttonBox");
  QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // Counting from 0, the buttons are the second item of the outer layout.
  QCOMPARE(layout->indexOf(buttons), 1);
}

void DialogTests::LanguagesAreSortedOnceEach() {
  NewLocaleDialog dialog;
  auto* languages = Child<QComboBox>(&dialog, "LangComboBox");
  const QStringList texts = Texts(languages);
  // An empty or very short list would pass the comparison below without proving anything.
  QVERIFY(texts.size() > 100);
  QStringList sorted = texts;
  std::sort(sorted.begin(), sorted.end());
  // unique() drops neighbouring duplicates, which after sorting means all of them. The one
  // comparison that follows thus fails both for a wrong order and for a language listed twice.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  QCOMPARE(texts, sorted);
  QCOMPARE(languages->currentIndex(), 0);
  for (const QLocale::Language language : {QLocale::Russian, QLocale::German, QLocale::English}) {
    // The entry's data is the number of the language and its text the English name, so the lookup
    // does not depend on the text.
    const int index = languages->findData(int(language));
    QVERIFY(index >= 0);
    QCOMPARE(languages->itemText(index), QLocale::languageToString(language));
  }
}

void DialogTests::CountriesOfTheLanguageAfterAnyCountry() {
  NewLocaleDialog dialog;
  auto* languages = Child<QComboBox>(&dialog, "LangComboBox");
  auto* countries = Child<QComboBox>(&dialog, "CountryComboBox");
  // Right after opening: the first language's countries.
  QCOMPARE(countries->itemText(0), QStringLiteral("Any Country"));
  // 0 is the value of QLocale's "any" territory, which the tests of the locale names choose by
  // that number.
  QCOMPARE(countries->itemData(0).toInt(), 0);
  QVERIFY(Choose(languages, QLocale::German));
  const QStringList texts = Texts(countries);
  QCOMPARE(texts.first(), QStringLiteral("Any Country"));
  // The first entry stands outside the alphabetical order, so it is left out before the sorting is
  // compared.
  const QStringList territories = texts.mid(1);
  QStringList sorted = territories;
  std::sort(sorted.begin(), sorted.end());
  QCOMPARE(territories, sorted);
  for (const QLocale::Territory territory :
       {QLocale::Germany, QLocale::Austria, QLocale::Switzerland}) {
    const int index = countries->findData(int(territory));
    // Greater than 0, not merely found: index 0 belongs to the entry for any country, and -1 means
    // missing.
    QVERIFY2(index > 0, qPrintable(QLocale::territoryToString(territory)));
    QCOMPARE(countries->itemText(index), QLocale::territoryToString(territory));
  }
  // Shows that the list is limited to countries of the chosen language and is not simply the list
  // of all countries.
  QCOMPARE(countries->findData(int(QLocale::Russia)), -1);
}

void DialogTests::ChangingTheLanguageResetsTheCountry() {
  NewLocaleDialog dialog;
  auto* languages = Child<QComboBox>(&dialog, "LangComboBox");
  auto* countries = Child<QComboBox>(&dialog, "CountryComboBox");
  QVERIFY(Choose(languages, QLocale::German));
  // Moves away from index 0 first; otherwise the reset checked below could not be told from a box
  // that was never touched.
  QVERIFY(Choose(countries, QLocale::Austria));
  QVERIFY(Choose(languages, QLocale::Russian));
  QCOMPARE(countries->currentIndex(), 0);
  QCOMPARE(countries->currentText(), QStringLiteral("Any Country"));
}

void DialogTests::LocaleNames_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<int>("territory");
  QTest::addColumn<QString>("name");
  // Qt 6.4's forms: an underscore with a country, the first tag (with dashes
  // and the script) without one.
  QTest::newRow("Russian, Russia") << int(QLocale::Russian) << int(QLocale::Russia) << "ru_RU";
  // The territory 0 selects the entry for any country. The expected name then carries the
  // language's script and usual country, joined by dashes, where the row above has the short form
  // ru_RU.
  QTest::newRow("Russian, any") << int(QLocale::Russian) << 0 << "ru-Cyrl-RU";
  QTest::newRow("German, Austria") << int(QLocale::German) << int(QLocale::Austria) << "de_AT";
  QTest::newRow("German, any") << int(QLocale::German) << 0 << "de-Latn-DE";
  QTest::newRow("English, United Kingdom")
      << int(QLocale::English) << int(QLocale::UnitedKingdom) << "en_GB";
}

void DialogTests::LocaleNames() {
  QFETCH(int, language);
  QFETCH(int, territory);
  QFETCH(QString, name);
  NewLocaleDialog dialog;
  // The language has to come first: choosing it refills the countries and would undo an earlier
  // choice of country.
  QVERIFY(Choose(Child<QComboBox>(&dialog, "LangComboBox"), language));
  QVERIFY(Choose(Child<QComboBox>(&dialog, "CountryComboBox"), territory));
  // The blanks at both ends are there to show that the title is handed back exactly as typed,
  // without trimming.
  Child<QLineEdit>(&dialog, "LibNameEdit")->setText(QStringLiteral("  Bibliothek 1 "));
  QString locName;
  QString title;
  dialog.GetCurrentLocal(locName, title);
  QCOMPARE(locName, name);
  QCOMPARE(title, QStringLiteral("  Bibliothek 1 "));
}

void DialogTests::CountryNamesAreTranslated() {
  QTranslator translator;
  QVERIFY(translator.load(QStringLiteral(QV_TEST_CATALOGUES "/TLibEditor_de.qm")));
  // Installed before the dialog is made, so that the texts are already German when the dialog
  // fills its boxes.
  QCoreApplication::installTranslator(&translator);
  // Runs on each way out, including the early return of a failed check. A translator left
  // installed would turn the English texts that other tests expect into German ones.
  const auto removal = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
  NewLocaleDialog dialog;
  auto* countries = Child<QComboBox>(&dialog, "CountryComboBox");
  QVERIFY(Choose(Child<QComboBox>(&dialog, "LangComboBox"), QLocale::German));
  QCOMPARE(countries->itemText(0), QStringLiteral("Jedes Land"));
  QCOMPARE(countries->itemText(countries->findData(int(QLocale::Germany))),
           QStringLiteral("Deutschland"));
  // Still sorted by the English names: Austria before Germany.
  QVERIFY(countries->findData(int(QLocale::Austria)) < countries->findData(int(QLocale::Germany)));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Neue Sprache"));
}

void DialogTests::OkAcceptsAndCancelRejects() {
  // The lambda below copies button under the same name, because C++17 does not let a lambda
  // capture a structured binding directly.
  for (const auto& [button, result] :
       {std::pair{QDialogButtonBox::Ok, int(QDialog::Accepted)},
        std::pair{QDialogButtonBox::Cancel, int(QDialog::Rejected)}}) {
    NewLocaleDialog dialog;
    // An empty name is accepted too.
    QTimer::singleShot(0, &dialog, [&dialog, button = button] {
      Child<QDialogButtonBox>(&dialog, "buttonBox")->button(button)->click();
    });
    QCOMPARE(dialog.exec(), result);
  }
}

// --- Library information

void DialogTests::LibraryInformationForm() {
  ViewDialogLib dialog(nullptr, QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"),
                       QStringLiteral("1.0"));
  QCOMPARE(dialog.objectName(), QStringLiteral("ViewDialogLib"));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Library Information"));
  QCOMPARE(dialog.size(), QSize(492, 110));
  // Minimum and maximum height are both 110, so the dialog can be resized in width only, from 420
  // to 800.
  QCOMPARE(dialog.minimumSize(), QSize(420, 110));
  QCOMPARE(dialog.maximumSize(), QSize(800, 110));
  QVERIFY(!dialog.isSizeGripEnabled());
  QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
  QVERIFY(!dialog.styleSheet().isEmpty());
  const struct {
    const char* name;
    const char* text;
  } labels[] = {{"labVersion", "Version:"}, {"labId", "ID:"}};
  for (const auto& label : labels) {
    auto* widget = Child<QLabel>(&dialog, label.name);
    QCOMPARE(widget->text(), QString::fromLatin1(label.text));
    QCOMPARE(widget->alignment(), Qt::AlignCenter);
  }
  const struct {
    const char* name;
    const char* text;
  } buttons[] = {{"btnIdGenerator", "Generate"}, {"btnApply", "Apply"}, {"btnCancel", "Cancel"}};
  for (const auto& button : buttons)
    QCOMPARE(Child<QPushButton>(&dialog, button.name)->text(), QString::fromLatin1(button.text));
  auto* id = Child<QLineEdit>(&dialog, "lineEditId");
  auto* version = Child<QLineEdit>(&dialog, "lineEditVersion");
  QCOMPARE(id->text(), QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
  QCOMPARE(version->text(), QStringLiteral("1.0"));
  // The ID cannot be typed; the tests change it with the Generate button.
  QVERIFY(id->isReadOnly());
  QVERIFY(!id->dragEnabled());
  QVERIFY(!id->isClearButtonEnabled());
  QVERIFY(!version->isReadOnly());
  // Both fields share the limits: they may grow with the dialog from 187 to 600 wide but keep
  // their height.
  for (QLineEdit* edit : {id, version}) {
    QCOMPARE(edit->minimumWidth(), 187);
    QCOMPARE(edit->maximumWidth(), 600);
    QCOMPARE(edit->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(edit->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  }
}

void DialogTests::FieldsTakePrintableAsciiOnly_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("state");
  QTest::newRow("version") << "2.5 beta" << int(QValidator::Acceptable);
  // The accepted characters run from the blank (0x20) to the tilde (0x7E), and this row holds both
  // ends of the range.
  QTest::newRow("blank to tilde") << " ~!09AZaz" << int(QValidator::Acceptable);
  QTest::newRow("Cyrillic") << "версия" << int(QValidator::Invalid);
  QTest::newRow("accented Latin") << "caf\u00e9" << int(QValidator::Invalid);
  // A tab (0x09) lies below the blank, so it is refused although it is ASCII.
  QTest::newRow("tab") << "1\t0" << int(QValidator::Invalid);
  QTest::newRow("line break") << "1\n0" << int(QValidator::Invalid);
  // Intermediate lets the user clear the field while typing without making the empty text
  // acceptable. The row "version cleared" of ApplyAndCancel shows the effect on Apply.
  QTest::newRow("empty") << "" << int(QValidator::Intermediate);
}

void DialogTests::FieldsTakePrintableAsciiOnly() {
  QFETCH(QString, text);
  QFETCH(int, state);
  ViewDialogLib dialog(nullptr, QStringLiteral("id"), QStringLiteral("1.0"));
  for (const char* name : {"lineEditId", "lineEditVersion"}) {
    // The validator is asked directly because QLineEdit::setText() does not check its text against
    // it.
    const QValidator* validator = Child<QLineEdit>(&dialog, name)->validator();
    QVERIFY2(validator, name);
    // validate() takes the cursor position by reference, so it needs a variable.
    int pos = 0;
    QCOMPARE(int(validator->validate(text, pos)), state);
  }
}

void DialogTests::ApplyAndCancel_data() {
  QTest::addColumn<QString>("step");
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("result");  // -1: the dialog stayed open
  QTest::addColumn<QString>("id");  // "uuid": a new upper-case UUID
  QTest::addColumn<QString>("version");
  // The steps are small commands that the test reads: "version " followed by the new text,
  // "generate", or nothing at all.
  QTest::newRow("nothing changed") << "" << "btnApply" << int(QDialog::Accepted) << "given"
                                   << "1.0";
  QTest::newRow("version changed") << "version 2.0" << "btnApply" << int(QDialog::Accepted)
                                   << "given" << "2.0";
  QTest::newRow("new id") << "generate" << "btnApply" << int(QDialog::Accepted) << "uuid"
                          << "1.0";
  // The text after "version " is empty here. Apply then leaves the dialog open, RunAndClick ends
  // it with -1, and the stored version is still 1.0.
  QTest::newRow("version cleared") << "version " << "btnApply" << -1 << "given" << "1.0";
  QTest::newRow("cancel") << "version 3.0" << "btnCancel" << int(QDialog::Rejected) << "given"
                          << "1.0";
}

void DialogTests::ApplyAndCancel() {
  QFETCH(QString, step);
  QFETCH(QString, button);
  QFETCH(int, result);
  QFETCH(QString, id);
  QFETCH(QString, version);
  const QString givenId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
  ViewDialogLib dialog(nullptr, givenId, QStringLiteral("1.0"));
  auto* idEdit = Child<QLineEdit>(&dialog, "lineEditId");
  auto* versionEdit = Child<QLineEdit>(&dialog, "lineEditVersion");
  // The prefix is 8 characters long, so "version 2.0" gives "2.0" and "version " gives an empty
  // text.
  if (step.startsWith(QStringLiteral("version ")))
    versionEdit->setText(step.mid(8));
  if (step == QStringLiteral("generate")) {
    Child<QPushButton>(&dialog, "btnIdGenerator")->click();
    // Generating writes to the field but must not open it for typing.
    QVERIFY(idEdit->isReadOnly());
  }
  // The temporary byte array lives until the end of this statement, so the pointer stays good for
  // the whole run of the dialog.
  QCOMPARE(RunAndClick(dialog, button.toLatin1().constData()), result);
  // A generated ID cannot be predicted, so its form is checked: groups of 8, 4, 4, 4 and 12
  // upper-case hexadecimal digits without braces.
  if (id == QStringLiteral("uuid")) {
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                .match(dialog.GetResultLibId())
                .hasMatch());
    // The given ID is in lower case. Compared with regard to case, the same ID merely turned to
    // upper case would count as new.
    QVERIFY(dialog.GetResultLibId().compare(givenId, Qt::CaseInsensitive) != 0);
  } else {
    // After Cancel, and after an Apply that was refused, the result must still be the value passed
    // to the constructor.
    QCOMPARE(dialog.GetResultLibId(), givenId);
  }
  QCOMPARE(dialog.GetResultLibVersion(), version);
  if (button == QStringLiteral("btnCancel")) {
    // The fields are emptied, the stored values stay.
    QVERIFY(idEdit->text().isEmpty());
    QVERIFY(versionEdit->text().isEmpty());
  }
}

// --- About

void DialogTests::AboutBox() {
  ViewAboutProgram about;
  QCOMPARE(about.objectName(), QStringLiteral("ViewAboutProgram"));
  QCOMPARE(about.windowTitle(), QStringLiteral("About"));
  QCOMPARE(about.size(), QSize(550, 352));
  QCOMPARE(about.minimumSize(), QSize(550, 300));
  QCOMPARE(about.font().pointSize(), 11);
  QVERIFY(!(about.windowFlags() & Qt::WindowContextHelpButtonHint));
  QVERIFY(!about.styleSheet().isEmpty());
  // Only these three labels have their exact text checked; those further down need only have one.
  const struct {
    const char* name;
    const char* text;
    int pointSize;
  } labels[] = {
      {"lblTarvenVersion", "TARVEN-3D vX", 44},
      {"lblNameProgram", "Library Editor", 14},
      {"lblConfig", "Library Editor 25.0.0", 10},
  };
  for (const auto& label : labels) {
    auto* widget = Child<QLabel>(&about, label.name);
    QVERIFY2(widget, label.name);
    QCOMPARE(widget->text(), QString::fromUtf8(label.text));
    QCOMPARE(widget->font().pointSize(), label.pointSize);
  }
  // family() returns the name that was asked for, so this holds on a machine without that font
  // too.
  QCOMPARE(Child<QLabel>(&about, "lblTarvenVersion")->font().family(),
           QStringLiteral("Segoe UI Light"));
  for (const char* name : {"lblConfig", "lblCopyright", "lblAllRightsReserved"}) {
    auto* widget = Child<QLabel>(&about, name);
    QVERIFY(widget->wordWrap());
    QCOMPARE(widget->margin(), 5);
    QVERIFY(!widget->text().isEmpty());
  }
  const QPixmap picture = Child<QLabel>(&about, "lblPixmap")->pixmap();
  QVERIFY(!picture.isNull());
  // The picture is fitted into a square of 80 pixels: neither side is longer, and at least one has
  // the full length. 80 by 60 would pass, while 60 by 60 and 100 by 80 would not.
  QVERIFY(picture.width() <= 80 && picture.height() <= 80);
  QVERIFY(picture.width() == 80 || picture.height() == 80);
  auto* close = Child<QPushButton>(&about, "pushButton");
  QCOMPARE(close->text(), QStringLiteral("Close"));
  // show() does not block as exec() would, so the test can click the button itself.
  about.show();
  QVERIFY(about.isVisible());
  close->click();
  QVERIFY(!about.isVisible());
}

#include "DialogTests.moc"
