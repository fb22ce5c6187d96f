/*
 * Builds a small information dialog wholly in code. Ui::ViewAboutProgram creates the widgets and
 * layouts and sets the fixed texts; the dialog's constructor then adds the style sheet, the
 * version line and the picture. setupUi has to come first, because everything after it reaches the
 * widgets through the pointers it fills in. The widgets belong to the dialog's Qt object tree,
 * while the holder of the pointers belongs to the dialog class itself.
 */
#include "ViewAboutProgram.h"

#include "EditorMessages.h"
#include "StyleSheet.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const QString kPicture = QStringLiteral(":/buttonsIcons/LibraryIco_v2.svg");
constexpr int kPictureSize = 80;
const QSize kSize(550, 352);
const QSize kMinimumSize(550, 300);
constexpr int kDialogPointSize = 11;
constexpr int kTextPointSize = 10;
constexpr int kTextMargin = 5;
constexpr int kNameBottomMargin = 12;

// Looks the text up under one fixed context. The callers in retranslateUi wrap their literals in
// QT_TRANSLATE_NOOP with the same context, since the extraction tool cannot see a literal behind a
// variable; the two context names must stay equal.
QString Tr(const char* text) {
  return QCoreApplication::translate("ViewAboutProgram", text);
}

QFont Font(const QString& family, int pointSize) {
  QFont font(family);
  font.setPointSize(pointSize);
  return font;
}

// The object name matters beyond debugging: style sheets can select a widget by it, and
// connectSlotsByName matches slots against it. It is read as Latin-1.
QLabel* NewLabel(QWidget* parent, const char* objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  return label;
}

// One of the lines below the name: 10 points, wrapped, with a margin.
QLabel* NewTextLabel(QWidget* parent, const char* objectName, const QString& family) {
  QLabel* label = NewLabel(parent, objectName);
  label->setFont(Font(family, kTextPointSize));
  label->setWordWrap(true);
  label->setMargin(kTextMargin);
  return label;
}

}  // namespace

namespace Ui {

void ViewAboutProgram::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("ViewAboutProgram"));
  dialog->resize(kSize);
  dialog->setMinimumSize(kMinimumSize);
  QFont dialogFont = dialog->font();
  dialogFont.setPointSize(kDialogPointSize);
  dialog->setFont(dialogFont);

  verticalLayout = new QVBoxLayout(dialog);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
  verticalLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);

  // Created without a parent; addLayout hands it to verticalLayout further down, which then owns
  // it.
  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  horizontalLayout->setSpacing(6);
  horizontalLayout->setSizeConstraint(QLayout::SetMinimumSize);
  // A margin of -1 leaves that side unset, so only the bottom one is fixed here.
  horizontalLayout->setContentsMargins(-1, -1, -1, 0);
  lblPixmap = NewLabel(dialog, "lblPixmap");
  horizontalLayout->addWidget(lblPixmap);

  verticalLayout_2 = new QVBoxLayout();
  verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
  verticalLayout_2->setSpacing(0);
  verticalLayout_2->setSizeConstraint(QLayout::SetMinimumSize);
  verticalLayout_2->setContentsMargins(-1, 0, -1, kNameBottomMargin);
  lblTarvenVersion = NewLabel(dialog, "lblTarvenVersion");
  QFont versionFont = Font(QStringLiteral("Segoe UI Light"), 44);
  versionFont.setWeight(QFont::Normal);
  versionFont.setKerning(true);
  lblTarvenVersion->setFont(versionFont);
  // Rich text is parsed as HTML, so a "<" or "&" in a translation would be read as markup.
  lblTarvenVersion->setTextFormat(Qt::RichText);
  lblTarvenVersion->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
  verticalLayout_2->addWidget(lblTarvenVersion);
  lblNameProgram = NewLabel(dialog, "lblNameProgram");
  lblNameProgram->setFont(Font(QStringLiteral("Segoe UI"), 14));
  lblNameProgram->setTextFormat(Qt::RichText);
  lblNameProgram->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
  lblNameProgram->setMargin(0);
  verticalLayout_2->addWidget(lblNameProgram);
  horizontalLayout->addLayout(verticalLayout_2);
  verticalLayout->addLayout(horizontalLayout);

  lblConfig = NewTextLabel(dialog, "lblConfig", QStringLiteral("Segoe UI"));
  verticalLayout->addWidget(lblConfig);
  lblCopyright = NewTextLabel(dialog, "lblCopyright", dialogFont.family());
  verticalLayout->addWidget(lblCopyright);
  lblAllRightsReserved = NewTextLabel(dialog, "lblAllRightsReserved", dialogFont.family());
  verticalLayout->addWidget(lblAllRightsReserved);
  // Takes up the spare height, which keeps the notices at the top and the button row at the
  // bottom. The items before it are the picture row (0) and three labels (1 to 3); adding another
  // above it moves the index given to setStretch.
  verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout->addItem(verticalSpacer);

  horizontalLayout_2 = new QHBoxLayout();
  horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
  horizontalLayout_2->setSizeConstraint(QLayout::SetMinAndMaxSize);
  horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_2->addItem(horizontalSpacer);
  pushButton = new QPushButton(dialog);
  // The slot on_pushButton_clicked is found through this name.
  pushButton->setObjectName(QStringLiteral("pushButton"));
  horizontalLayout_2->addWidget(pushButton);
  verticalLayout->addLayout(horizontalLayout_2);
  // The spacer is the fifth item.
  verticalLayout->setStretch(4, 1);

  // Needs all labels and the button to exist, as it writes to them without checks.
  retranslateUi(dialog);
  QMetaObject::connectSlotsByName(dialog);
}

// Sets the fixed texts only. The version line is left out, because it is put together with numbers
// in the dialog's constructor.
void ViewAboutProgram::retranslateUi(QDialog* dialog) {
  dialog->setWindowTitle(Tr(QT_TRANSLATE_NOOP("ViewAboutProgram", "About")));
  lblTarvenVersion->setText(Tr(QT_TRANSLATE_NOOP("ViewAboutProgram", "TARVEN-3D vX")));
  lblNameProgram->setText(Tr(QT_TRANSLATE_NOOP("ViewAboutProgram", "Library Editor")));
  lblCopyright->setText(Tr(QT_TRANSLATE_NOOP(
      "ViewAboutProgram", "\u00a9 Veldo. TARVEN-3D and its Library Editor are products of Veldo.")));
  lblAllRightsReserved->setText(Tr(QT_TRANSLATE_NOOP(
      "ViewAboutProgram",
      "All rights reserved. The program is protected by copyright law: copying or passing it on, "
      "in whole or in part, without the owner's permission is not allowed.")));
  pushButton->setText(Tr(QT_TRANSLATE_NOOP("ViewAboutProgram", "Close")));
}

}  // namespace Ui

ViewAboutProgram::ViewAboutProgram(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ViewAboutProgram>()) {
  ui->setupUi(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setStyleSheet(ReadStyleSheet());
  // The three-argument form of arg fills the place markers in one pass, in the order major, minor,
  // patch: here "25", "0" and "0".
  ui->lblConfig->setText(Tr(EditorMessages::configStr)
                             .arg(QString::number(kTarvenMajorVersion),
                                  QString::number(kTarvenMinorVersion),
                                  QString::number(kTarvenPatchVersion)));
  // Fits the picture into an 80 by 80 box without distorting it: one of 160 by 80 would become 80
  // by 40.
  ui->lblPixmap->setPixmap(QPixmap(kPicture).scaled(kPictureSize, kPictureSize,
                                                    Qt::KeepAspectRatio, Qt::FastTransformation));
  ui->lblPixmap->update();
}

ViewAboutProgram::~ViewAboutProgram() = default;

// QDialog handles a close while visible as a rejection, so exec() would return Rejected.
void ViewAboutProgram::on_pushButton_clicked() {
  close();
}
