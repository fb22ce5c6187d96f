/*
 * Runs a small form over two strings that the dialog keeps as members. The constructor copies them
 * into the fields, Apply copies the fields back, and the caller reads the members through the
 * getters once the dialog has ended. Cancelling empties the fields but not the members, so the
 * getters then still return the values passed in. The three button slots are connected by object
 * name at the end of setupUi, with no explicit connect calls.
 */
#include "ViewDialogLib.h"

#include "StyleSheet.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int kSpacing = 6;
constexpr int kFieldMinWidth = 187;
constexpr int kFieldMaxWidth = 600;
const QSize kSize(492, 110);
const QSize kMinimumSize(420, 110);
const QSize kMaximumSize(800, 110);
// Printable ASCII, blank to tilde: what both fields may hold.
const QString kFieldPattern = QStringLiteral("[ -~]+");

// The second argument is not shown to the user: it is part of the key for the translation lookup,
// so changing it can detach an existing translation.
QString Tr(const char* text, const char* disambiguation) {
  return QCoreApplication::translate("ViewDialogLib", text, disambiguation);
}

// The size hint is the least width and spare width is taken up; the height stays at the hint.
QSizePolicy FieldPolicy() {
  return QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

QLineEdit* NewField(QWidget* parent, const char* objectName) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(objectName));
  edit->setMinimumWidth(kFieldMinWidth);
  edit->setMaximumWidth(kFieldMaxWidth);
  edit->setSizePolicy(FieldPolicy());
  return edit;
}

QPushButton* NewButton(QWidget* parent, const char* objectName) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setSizePolicy(FieldPolicy());
  return button;
}

QLabel* NewLabel(QWidget* parent, const char* objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The row has no parent until the form layout takes it over through setLayout.
QHBoxLayout* NewRow(const char* objectName) {
  auto* row = new QHBoxLayout();
  row->setObjectName(QString::fromLatin1(objectName));
  row->setSpacing(0);
  return row;
}

}  // namespace

namespace Ui {

void ViewDialogLib::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("ViewDialogLib"));
  dialog->resize(kSize);
  dialog->setMinimumSize(kMinimumSize);
  dialog->setMaximumSize(kMaximumSize);
  dialog->setSizeGripEnabled(false);

  vLayoutDialogLib = new QVBoxLayout(dialog);
  vLayoutDialogLib->setObjectName(QStringLiteral("vLayoutDialogLib"));
  // With this constraint the layout sets the dialog's minimum and maximum size from its contents
  // when it is activated.
  vLayoutDialogLib->setSizeConstraint(QLayout::SetMinAndMaxSize);
  formLayout = new QFormLayout();
  formLayout->setObjectName(QStringLiteral("formLayout"));
  formLayout->setHorizontalSpacing(kSpacing);
  formLayout->setVerticalSpacing(kSpacing);
  formLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);

  labVersion = NewLabel(dialog, "labVersion");
  hLayoutVersion = NewRow("hLayoutVersion");
  lineEditVersion = NewField(dialog, "lineEditVersion");
  hLayoutVersion->addWidget(lineEditVersion);
  formLayout->setWidget(0, QFormLayout::LabelRole, labVersion);
  formLayout->setLayout(0, QFormLayout::FieldRole, hLayoutVersion);

  labId = NewLabel(dialog, "labId");
  hLayoutId = NewRow("hLayoutId");
  lineEditId = NewField(dialog, "lineEditId");
  // Keeps the user from typing an id; setText still works, which is how the generator button
  // changes it.
  lineEditId->setReadOnly(true);
  lineEditId->setDragEnabled(false);
  lineEditId->setClearButtonEnabled(false);
  btnIdGenerator = NewButton(dialog, "btnIdGenerator");
  hLayoutId->addWidget(lineEditId);
  hLayoutId->addWidget(btnIdGenerator, 0, Qt::AlignRight);
  formLayout->setWidget(1, QFormLayout::LabelRole, labId);
  formLayout->setLayout(1, QFormLayout::FieldRole, hLayoutId);

  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout->addItem(horizontalSpacer);
  btnApply = NewButton(dialog, "btnApply");
  btnCancel = NewButton(dialog, "btnCancel");
  horizontalLayout->addWidget(btnApply);
  horizontalLayout->addWidget(btnCancel);
  // The stretch goes to the spacer, so both buttons stay at the right edge.
  horizontalLayout->setStretch(0, 1);
  // Row 2 has no label, which lines the buttons up with the fields above.
  formLayout->setLayout(2, QFormLayout::FieldRole, horizontalLayout);

  vLayoutDialogLib->addLayout(formLayout);
  retranslateUi(dialog);
  // Has to follow the creation of the buttons, since it searches the dialog's existing children
  // for names such as btnApply to match on_btnApply_clicked.
  QMetaObject::connectSlotsByName(dialog);
}

void ViewDialogLib::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(Tr("Library Information", "Информация о библиотеке"));
  labVersion->setText(Tr("Version:", "Версия:"));
  labId->setText(QStringLiteral("ID:"));
  btnIdGenerator->setText(Tr("Generate", "Cгенерировать"));
  btnApply->setText(Tr("Apply", "Применить"));
  btnCancel->setText(Tr("Cancel", "Отмена"));
}

}  // namespace Ui

ViewDialogLib::ViewDialogLib(QWidget* parent, const QString& infLibId,
                             const QString& infLibVersion)
    : QDialog(parent),
      m_ui(new Ui::ViewDialogLib()),
      m_infLibId(infLibId),
      m_infLibVersion(infLibVersion) {
  m_ui->setupUi(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  // The fields are filled before the validators are set, and a validator restricts typing rather
  // than setText, so the values passed in are shown as they are.
  m_ui->lineEditId->setText(m_infLibId);
  m_ui->lineEditVersion->setText(m_infLibVersion);
  m_ui->lineEditId->setReadOnly(true);
  m_ui->lineEditVersion->setReadOnly(false);
  setStyleSheet(ReadStyleSheet());
  // The validator applies the pattern to the whole text: "1.0 beta" passes, a typed "é" is
  // refused. An empty field counts as unfinished, not invalid, so it can be cleared while editing;
  // on_btnApply_clicked is what stops it.
  const QRegularExpression printable(kFieldPattern);
  m_ui->lineEditId->setValidator(new QRegularExpressionValidator(printable, m_ui->lineEditId));
  m_ui->lineEditVersion->setValidator(
      new QRegularExpressionValidator(printable, m_ui->lineEditVersion));
}

ViewDialogLib::~ViewDialogLib() {
  delete m_ui;
}

void ViewDialogLib::Apply() {
  const QString id = m_ui->lineEditId->text();
  const QString version = m_ui->lineEditVersion->text();
  // The comparison is case-sensitive, so an id that differs only in letter case counts as changed.
  if (id == m_infLibId && version == m_infLibVersion)
    return;
  m_infLibId = id;
  m_infLibVersion = version;
}

void ViewDialogLib::Cansel() {
  m_ui->lineEditId->clear();
  m_ui->lineEditVersion->clear();
}

// Changes the field only. The new id reaches the stored value through Apply, so cancelling drops
// it.
void ViewDialogLib::on_btnIdGenerator_clicked() {
  // The text form with braces has the 36 characters between them.
  m_ui->lineEditId->setText(QUuid::createUuid().toString().mid(1, 36).toUpper());
}

// With either field empty the click does nothing and the dialog stays open. The text is not
// trimmed, so a single blank counts as filled.
void ViewDialogLib::on_btnApply_clicked() {
  if (m_ui->lineEditId->text().isEmpty() || m_ui->lineEditVersion->text().isEmpty())
    return;
  // Stored before accept(), so that the getters are up to date when the caller resumes.
  Apply();
  accept();
  // The result stays Accepted: the dialog is hidden by now, and QDialog turns a close into a
  // rejection only while it is visible.
  close();
}

void ViewDialogLib::on_btnCancel_clicked() {
  Cansel();
  reject();
  close();
}
