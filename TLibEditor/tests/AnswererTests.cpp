// The tests' answerer of modal widgets, which the window tests rely on: the
// file chosen whatever has the focus, a box opened by an answer answered
// too, a widget left open or unexpected closed instead of waited for.
#include "support/EditorTest.h"
#include "support/Fixtures.h"
#include "support/ModalAnswerer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using editortest::ChooseFile;
using editortest::ClickButton;
using editortest::ModalAnswerer;

namespace {

const QString kBoxText = QStringLiteral("Replace it?");

}  // namespace

// The tests open real modal widgets with exec(), which returns only once something closes them, so
// the answerer has to be set up before that call.
class AnswererTests : public QObject {
  Q_OBJECT

 private slots:
  void ChoiceIsTakenWhileTheNameFieldHasTheFocus_data();
  void ChoiceIsTakenWhileTheNameFieldHasTheFocus();
  void BoxOpenedByAnAnswerIsAnswered();
  void WidgetsNotAnsweredAreClosed();
  void DialogShownAgainIsAnsweredAgain();
  void NewestAnswererAnswers();
};

EDITOR_TEST_CLASS(AnswererTests)

void AnswererTests::ChoiceIsTakenWhileTheNameFieldHasTheFocus_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("save");
  QTest::addColumn<QString>("chosen");  // in the test's folder
  // The first two rows name things the test creates beforehand. new.tle does not exist, which only
  // the save row's file mode allows.
  QTest::newRow("open") << int(QFileDialog::ExistingFile) << false << "sub/part.frw";
  QTest::newRow("folder") << int(QFileDialog::Directory) << false << "sub";
  QTest::newRow("save") << int(QFileDialog::AnyFile) << true << "sub/new.tle";
}

void AnswererTests::ChoiceIsTakenWhileTheNameFieldHasTheFocus() {
  QFETCH(int, mode);
  QFETCH(bool, save);
  QFETCH(QString, chosen);
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("sub")));
  QVERIFY(editortest::WriteFile(folder.filePath(QStringLiteral("sub/part.frw")), "part"));
  const QString path = folder.filePath(chosen);
  QFileDialog dialog(nullptr, QStringLiteral("Choose"), folder.path());
  // Qt's own dialog has the child fileNameEdit that the handler looks up; a native one does not
  // offer it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::FileMode(mode));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  bool focused = false;
  ModalAnswerer answers;
  answers.Then([&](QWidget* widget) {
    // As under load: the window is active and its name field has the focus
    // before the answer comes.
    auto* name = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    widget->activateWindow();
    name->setFocus();
    // Handles events until the focus arrives. The outcome is stored and checked after exec(),
    // because a QVERIFY in here would leave only the lambda.
    focused = QTest::qWaitFor([name] { return name->hasFocus(); });
    ChooseFile(path)(widget);
  });
  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
  QVERIFY(focused);
  QCOMPARE(answers.Seen(), QStringList({"file dialog|Choose"}));
  QCOMPARE(dialog.selectedFiles(), QStringList({QFileInfo(path).absoluteFilePath()}));
}

void AnswererTests::BoxOpenedByAnAnswerIsAnswered() {
  QDialog dialog;
  auto* button = new QPushButton(QStringLiteral("Apply"), &dialog);
  QString clicked;
  // The box runs inside the click, so the first handler has not returned yet when the second one
  // is needed.
  connect(button, &QPushButton::clicked, &dialog, [&dialog, &clicked] {
    QMessageBox box(QMessageBox::Question, QString(), kBoxText, QMessageBox::Yes | QMessageBox::No,
                    &dialog);
    box.exec();
    // clickedButton() can be null; the text is then empty and the comparison with &Yes fails
    // instead of crashing.
    clicked = box.clickedButton() ? box.clickedButton()->text() : QString();
    dialog.accept();
  });
  ModalAnswerer answers;
  answers.Then([button](QWidget*) { button->click(); }).Then(ClickButton(QStringLiteral("&Yes")));
  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
  QCOMPARE(clicked, QStringLiteral("&Yes"));
  QVERIFY(answers.AllAnswered());
  QCOMPARE(answers.Seen().size(), 2);
  // A line that starts with the box's text carries no prefix such as "left open: ", so a handler
  // closed the box.
  QVERIFY(answers.Seen().last().startsWith(kBoxText));
}

void AnswererTests::WidgetsNotAnsweredAreClosed() {
  QMessageBox box(QMessageBox::Warning, QString(), kBoxText, QMessageBox::Ok);
  ModalAnswerer answers;
  // A handler that does not close it, then none left.
  answers.Then([](QWidget*) {});
  box.exec();
  box.exec();
  // Reaching this line already shows that both exec() calls returned. The prefixes tell the two
  // cases apart, and the part between the two bars is empty for this box.
  QCOMPARE(answers.Seen(), QStringList({"left open: " + kBoxText + "||OK",
                                        "unexpected: " + kBoxText + "||OK"}));
}

void AnswererTests::DialogShownAgainIsAnsweredAgain() {
  QMessageBox box(QMessageBox::Question, QString(), kBoxText, QMessageBox::Yes | QMessageBox::No);
  ModalAnswerer answers;
  // Handlers are used up in order, one for each showing, even when it is the same box again.
  answers.Then(ClickButton(QStringLiteral("&Yes"))).Then(ClickButton(QStringLiteral("&No")));
  QCOMPARE(box.exec(), int(QMessageBox::Yes));
  QCOMPARE(box.exec(), int(QMessageBox::No));
  QVERIFY(answers.AllAnswered());
}

void AnswererTests::NewestAnswererAnswers() {
  QMessageBox box(QMessageBox::Question, QString(), kBoxText, QMessageBox::Yes | QMessageBox::No);
  ModalAnswerer outer;
  outer.Then(ClickButton(QStringLiteral("&No")));
  {
    // While inner exists, outer must keep its handler. If outer answered now, exec() would return
    // No here and nothing would be left for the second showing.
    ModalAnswerer inner;
    inner.Then(ClickButton(QStringLiteral("&Yes")));
    QCOMPARE(box.exec(), int(QMessageBox::Yes));
    QVERIFY(inner.AllAnswered());
  }
  // Once the newer one is gone the older one answers again.
  QCOMPARE(box.exec(), int(QMessageBox::No));
  QVERIFY(outer.AllAnswered());
}

#include "AnswererTests.moc"
