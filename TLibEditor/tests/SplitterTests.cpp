// The collapsible splitter: a click on the handle toggles the last pane, a
// drag moves the handle and never toggles.
#include "support/EditorTest.h"

#include "SplitterHandleWithButton.h"
#include "SplitterWithButton.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

class SplitterFixture {
 public:
  SplitterFixture() : splitter(std::make_unique<SplitterWithButton>()) {
    // Panes follow the mouse during the drag and not only at the release; the checks between two
    // moves depend on it.
    splitter->setOpaqueResize(true);
    splitter->addWidget(new QWidget());
    splitter->addWidget(new QWidget());
    // Leaves the last pane as the only one that can be shut.
    splitter->setCollapsible(0, false);
    splitter->resize(710, 200);
    // The splitter may adjust these widths to the room it has, so the tests compare with sizes
    // read back, not with 200.
    splitter->setSizes({500, 200});
    splitter->show();
    exposed = QTest::qWaitForWindowExposed(splitter.get());
    // handle(1) stands between the two panes; Qt keeps handle(0) hidden. The unchecked cast relies
    // on the splitter making handles of this type.
    handle = static_cast<SplitterHandleWithButton*>(splitter->handle(1));
    // Taken while the pane is open and before any click, as both arrow pictures are judged by it.
    original = arrow();
  }

  QImage arrow() const { return handle->findChild<QLabel*>()->pixmap().toImage(); }
  QImage flipped() const { return original.transformed(QTransform().rotate(180)); }
  int last() const { return splitter->sizes().last(); }

  void press() { send(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton); }
  // dx counts from the handle's middle where it stands now, not from the point of the press, so a
  // second move adds to the first.
  void moveBy(int dx) { send(QEvent::MouseMove, dx, Qt::NoButton, Qt::LeftButton); }
  void release(int dx = 0) { send(QEvent::MouseButtonRelease, dx, Qt::LeftButton, Qt::NoButton); }
  void click() {
    press();
    release();
  }

  std::unique_ptr<SplitterWithButton> splitter;
  SplitterHandleWithButton* handle = nullptr;
  QImage original;
  bool exposed = false;

 private:
  // The event is delivered before sendEvent returns, so sizes and arrow can be checked straight
  // away.
  void send(QEvent::Type type, int dx, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF local(handle->width() / 2.0 + dx, 5);
    QMouseEvent event(type, local, handle->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(handle, &event);
  }
};

}  // namespace

class SplitterTests : public QObject {
  Q_OBJECT

 private slots:
  void HandleFitsTheTurnedArrow();
  void ClickCollapsesAndClickRestores();
  void DragNeverToggles();
  void DragShutFlipsAndClickRestoresTheLastOpenWidth();
  void DragOpenAgainFlipsBack();
};

EDITOR_TEST_CLASS(SplitterTests)

void SplitterTests::HandleFitsTheTurnedArrow() {
  SplitterFixture f;
  QVERIFY(f.exposed);
  QVERIFY(!f.original.isNull());
  // The picture lies across; an upright handle shows it turned, so taller than wide.
  QVERIFY(f.original.height() > f.original.width());
  QCOMPARE(f.handle->width(), f.original.width() + 2);
  QVERIFY(!f.handle->IsCollapsed());
}

void SplitterTests::ClickCollapsesAndClickRestores() {
  SplitterFixture f;
  const QList<int> before = f.splitter->sizes();
  f.click();
  QCOMPARE(f.last(), 0);
  QVERIFY(f.handle->IsCollapsed());
  QCOMPARE(f.arrow(), f.flipped());
  f.click();
  // The whole list is compared, so the first pane must get its old width back as well.
  QCOMPARE(f.splitter->sizes(), before);
  QVERIFY(!f.handle->IsCollapsed());
  QCOMPARE(f.arrow(), f.original);
}

void SplitterTests::DragNeverToggles() {
  SplitterFixture f;
  const int before = f.last();
  f.press();
  f.moveBy(-40);
  f.release(-40);
  // Moving left by 40 widens the last pane by 40; the release adds nothing.
  QCOMPARE(f.last(), before + 40);
  QVERIFY(!f.handle->IsCollapsed());
  QCOMPARE(f.arrow(), f.original);
  // The next click is a click again.
  f.click();
  QCOMPARE(f.last(), 0);
}

void SplitterTests::DragShutFlipsAndClickRestoresTheLastOpenWidth() {
  SplitterFixture f;
  const int before = f.last();
  f.press();
  f.moveBy(50);
  const int lastOpen = f.last();
  QCOMPARE(lastOpen, before - 50);
  // Far more than the pane has left, which pushes the handle to the edge and shuts the pane in
  // mid-drag.
  f.moveBy(400);
  QCOMPARE(f.last(), 0);
  QVERIFY(f.handle->IsCollapsed());
  QCOMPARE(f.arrow(), f.flipped());
  f.release(400);
  QCOMPARE(f.last(), 0);  // the release of a drag toggles nothing
  f.click();
  // The width restored is the last open one, not the one before the drag: from 200, a move of 50
  // leaves 150, and the click brings back 150.
  QCOMPARE(f.last(), lastOpen);
  QVERIFY(!f.handle->IsCollapsed());
  QCOMPARE(f.arrow(), f.original);
}

void SplitterTests::DragOpenAgainFlipsBack() {
  SplitterFixture f;
  f.click();
  QCOMPARE(f.last(), 0);
  f.press();
  // Dragging back from the shut state must clear that state during the move, before the release.
  f.moveBy(-120);
  QVERIFY(f.last() > 0);
  QVERIFY(!f.handle->IsCollapsed());
  QCOMPARE(f.arrow(), f.original);
  f.release(-120);
  QVERIFY(f.last() > 0);
}

#include "SplitterTests.moc"
