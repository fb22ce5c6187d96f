// In-place renaming: no "/" in names, and names unique among siblings.
#include "support/EditorTest.h"
#include "support/Fixtures.h"
#include "support/ModalAnswerer.h"

#include "LibElemNameCheck.h"
#include "LibElemNameValidator.h"
#include "LibItemDelegate.h"
#include "SortingModel.h"
#include "TreeModel.h"
#include "ViewProject.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <memory>

using editortest::ClickButton;
using editortest::ModalAnswerer;

namespace {

// Siblings picked for the search for a free name: "Drawing" and "Drawing(1)" are taken, while
// "drawing(2)" differs in case and so leaves "Drawing(2)" free.
const char kLocale[] = R"x(<library displayName="Library">
 <folder displayName="Parts">
  <element displayName="Drawing" file="a.frw"/>
  <element displayName="Drawing(1)" file="b.frw"/>
  <element displayName="Sketch" file="c.frw"/>
  <element displayName="drawing(2)" file="d.frw"/>
 </folder>
</library>)x";

// Joins model, sorting proxy and delegate without a window, so renaming can be driven directly.
class DelegateFixture {
 public:
  DelegateFixture() : delegate(model, proxy) {
    model.Init({{QStringLiteral("en"), editortest::ParseXml(QString::fromUtf8(kLocale))}}, -1);
    proxy.setSourceModel(&model);
    // Rows are sorted again after a rename, so tests look a row up by name afterwards instead of
    // reusing its old position.
    proxy.setDynamicSortFilter(true);
    proxy.sort(0, Qt::DescendingOrder);
  }

  // The proxy index of a row of "Parts", by its name.
  QModelIndex row(const QString& name) const {
    // The path leads to an index of the source model, but the delegate works on proxy indexes,
    // hence the mapping.
    return proxy.mapFromSource(model.FindPath(QStringLiteral("(en) Library/Parts/") + name));
  }

  // Runs the delegate's write-back with `text` typed into its editor.
  void rename(const QModelIndex& index, const QString& text) {
    // Declared before the editor and so destroyed after it; the editor leaves its parent when
    // deleted, and nothing is deleted twice.
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
    static_cast<QLineEdit*>(editor.get())->setText(text);
    // A taken name opens a modal question in here and blocks, so answers have to be queued before
    // rename() is called.
    delegate.setModelData(editor.get(), &proxy, index);
  }

  // The delegate is constructed with the other two, so it must stay declared after them.
  TreeModel model;
  SortingModel proxy;
  LibItemDelegate delegate;
};

}  // namespace

// Goes from the inside out: the validator alone, the name check, the delegate with its question,
// and last the whole window with its tool tip.
class NameEditingTests : public QObject {
  Q_OBJECT

 private slots:
  void ValidatorRefusesSlashAndSaysWhy_data();
  void ValidatorRefusesSlashAndSaysWhy();
  void NameCheckProposesFirstFreeVariant_data();
  void NameCheckProposesFirstFreeVariant();
  void FreeNameIsWrittenAtOnce();
  void TakenNameIsWrittenAsVariantOnYes();
  void TakenNameIsKeptOnNo();
  void EditorRefusesSlash();
  void ToolTipExplainsTheRefusalAtTheItem();
};

EDITOR_TEST_CLASS(NameEditingTests)

void NameEditingTests::ValidatorRefusesSlashAndSaysWhy_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("acceptable");
  QTest::newRow("plain") << "Bolt M6" << true;
  QTest::newRow("empty") << "" << true;
  QTest::newRow("backslash") << "a\\b" << true;
  // FindPath() takes names joined by "/", so a name containing one could not be told from a path.
  QTest::newRow("slash inside") << "a/b" << false;
  QTest::newRow("slash alone") << "/" << false;
  QTest::newRow("slash at end") << "Parts/" << false;
}

void NameEditingTests::ValidatorRefusesSlashAndSaysWhy() {
  QFETCH(QString, name);
  QFETCH(bool, acceptable);
  LibElemNameValidator validator;
  QSignalSpy said(&validator, &LibElemNameValidator::invalidSimbol);
  int pos = 0;
  QCOMPARE(validator.validate(name, pos),
           acceptable ? QValidator::Acceptable : QValidator::Invalid);
  // The signal comes once per call for good names too, then with an empty text, which tells a
  // listener that there is nothing to explain.
  QCOMPARE(said.size(), 1);
  QCOMPARE(said[0][0].toString(),
           acceptable ? QString() : QStringLiteral("Name cannot contain symbol '/' "));
}

void NameEditingTests::NameCheckProposesFirstFreeVariant_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("typed");
  // True when the name can be written without asking; `result` is what the typed text has become
  // after the check.
  QTest::addColumn<bool>("atOnce");
  QTest::addColumn<QString>("result");
  QTest::newRow("free") << "Sketch" << "Plan" << true << "Plan";
  QTest::newRow("own name") << "Sketch" << "Sketch" << true << "Sketch";
  // "Drawing" is taken, "Drawing(1)" as well, and "drawing(2)" does not count because of its case,
  // so (2) is the first free number.
  QTest::newRow("taken with (1) taken") << "Sketch" << "Drawing" << false << "Drawing(2)";
  QTest::newRow("case differs") << "Sketch" << "sketch" << true << "sketch";
  // "Drawing" belongs to a sibling, and the first variant tried is the item's own name, which does
  // not block itself. The answer is still false, as the typed text was changed.
  QTest::newRow("variant of own") << "Drawing(1)" << "Drawing" << false << "Drawing(1)";
  QTest::newRow("lower-case (2) does not count") << "Sketch" << "drawing" << true << "drawing";
}

void NameEditingTests::NameCheckProposesFirstFreeVariant() {
  QFETCH(QString, item);
  QFETCH(QString, typed);
  QFETCH(bool, atOnce);
  QFETCH(QString, result);
  DelegateFixture f;
  const LibElemNameCheck check(f.model, f.proxy);
  // validate() rewrites `typed` in place, so the comparison with `result` has to come after it.
  QCOMPARE(check.validate(typed, f.row(item)), atOnce);
  QCOMPARE(typed, result);
  // Without an item there are no siblings to compare with, so even a taken name passes.
  QString any = QStringLiteral("Drawing");
  QVERIFY(check.validate(any, QModelIndex()));
}

void NameEditingTests::FreeNameIsWrittenAtOnce() {
  DelegateFixture f;
  ModalAnswerer answers;
  QSignalSpy modified(&f.model, &TreeModel::dataModified);
  f.rename(f.row(QStringLiteral("Sketch")), QStringLiteral("Plan"));
  QVERIFY(f.row(QStringLiteral("Plan")).isValid());
  QCOMPARE(modified.size(), 1);
  // No answer was queued, and an empty list shows that no question came up.
  QVERIFY(answers.Seen().isEmpty());
}

void NameEditingTests::TakenNameIsWrittenAsVariantOnYes() {
  DelegateFixture f;
  ModalAnswerer answers;
  answers.Then(ClickButton(QStringLiteral("&Yes")));
  f.rename(f.row(QStringLiteral("Sketch")), QStringLiteral("Drawing"));
  QCOMPARE(answers.Seen(),
           QStringList({"Element with same name exist.\nRename Sketch to Drawing(2)?||&No*, &Yes"}));
  QVERIFY(f.row(QStringLiteral("Drawing(2)")).isValid());
  // The old name has to be gone, or the item would have been copied and not renamed.
  QVERIFY(!f.row(QStringLiteral("Sketch")).isValid());
}

void NameEditingTests::TakenNameIsKeptOnNo() {
  DelegateFixture f;
  ModalAnswerer answers;
  answers.Then(ClickButton(QStringLiteral("&No")));
  QSignalSpy modified(&f.model, &TreeModel::dataModified);
  f.rename(f.row(QStringLiteral("Sketch")), QStringLiteral("Drawing"));
  // Shows that the question was really asked; an unchanged name alone would not prove it.
  QCOMPARE(answers.Seen().size(), 1);
  QVERIFY(f.row(QStringLiteral("Sketch")).isValid());
  QCOMPARE(modified.size(), 0);
}

void NameEditingTests::EditorRefusesSlash() {
  DelegateFixture f;
  QWidget parent;
  std::unique_ptr<QWidget> editor(
      f.delegate.createEditor(&parent, QStyleOptionViewItem(), f.row(QStringLiteral("Sketch"))));
  auto* line = qobject_cast<QLineEdit*>(editor.get());
  QVERIFY(line);
  // Keys arrive one at a time: "a" stays, "/" is judged invalid and dropped, "b" is added to what
  // is left.
  QTest::keyClicks(line, QStringLiteral("a/b"));
  QCOMPARE(line->text(), QStringLiteral("ab"));
}

void NameEditingTests::ToolTipExplainsTheRefusalAtTheItem() {
  // With an empty path the window starts with a new library, whose locale row is the one edited
  // here.
  ViewProject window{QString()};
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* tree = window.findChild<QTreeView*>(QStringLiteral("libraryTree"));
  QVERIFY(tree);
  const QModelIndex locale = tree->model()->index(0, 0);
  tree->setCurrentIndex(locale);
  // Opens the editor at once, whatever the view's edit triggers are.
  tree->edit(locale);
  auto* editor = tree->findChild<QLineEdit*>();
  QVERIFY(editor);
  QCOMPARE(editor->text(), QStringLiteral("New library"));
  // Moves the cursor to the end and drops the selection; with the name still selected, typing
  // would replace it.
  editor->end(false);
  QTest::keyClicks(editor, QStringLiteral("/"));
  QCOMPARE(editor->text(), QStringLiteral("New library"));
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QStringLiteral("Name cannot contain symbol '/' "));
  // Shown at the bottom-left corner of the edited row.
  const QPoint corner = tree->viewport()->mapToGlobal(tree->visualRect(locale).bottomLeft());
  // The tip's label is a private Qt class, so it can only be found by class name among the
  // top-level widgets.
  QWidget* tip = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QTipLabel") && widget->isVisible())
      tip = widget;
  }
  QVERIFY(tip);
  // Sums the horizontal and vertical distance. Some room is needed because QToolTip places its
  // label slightly off the point it is given.
  QVERIFY2((tip->pos() - corner).manhattanLength() < 24, "the tip is away from the item");
  // An accepted key must take the tip away again. QToolTip may hide with a delay, so the next
  // check polls.
  QTest::keyClicks(editor, QStringLiteral("!"));
  QTRY_VERIFY(!QToolTip::isVisible());
  QCOMPARE(editor->text(), QStringLiteral("New library!"));
}

#include "NameEditingTests.moc"
