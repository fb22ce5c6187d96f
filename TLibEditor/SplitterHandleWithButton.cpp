#include "SplitterHandleWithButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSplitter>
#include <QTransform>

namespace {

const QString kArrowPicture = QStringLiteral(":/buttonsIcons/SplitterButtonClose.svg");
constexpr int kMargin = 1;

QPixmap Turned(const QPixmap& picture, qreal degrees) {
  return picture.transformed(QTransform().rotate(degrees, Qt::ZAxis), Qt::FastTransformation);
}

}  // namespace

SplitterHandleWithButton::SplitterHandleWithButton(Qt::Orientation orientation, QSplitter* parent)
    : QSplitterHandle(orientation, parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  sizeToRestore = parent->sizes();
  QPixmap picture(kArrowPicture);
  // The picture lies across a vertical splitter's handle; an upright handle
  // gets it turned.
  if (orientation == Qt::Horizontal) {
    picture = Turned(picture, -90);
    setFixedWidth(picture.width() + 2 * kMargin);
  } else {
    setFixedHeight(picture.height() + 2 * kMargin);
  }
  labelButtonIcon = new QLabel(this);
  labelButtonIcon->setPixmap(picture);
  layout->setAlignment(Qt::AlignTop);
  layout->addWidget(labelButtonIcon);
}

void SplitterHandleWithButton::mouseMoveEvent(QMouseEvent* e) {
  QSplitterHandle::mouseMoveEvent(e);
  resizing = true;
  const QList<int> sizes = splitter()->sizes();
  if (!sizes.isEmpty() && sizes.last() == 0) {
    // Dragged shut: the size to come back to is the last one seen open.
    if (!collapsed) {
      flipImage();
      collapsed = true;
    }
    return;
  }
  sizeToRestore = sizes;
  if (collapsed) {
    flipImage();
    collapsed = false;
  }
}

void SplitterHandleWithButton::mouseReleaseEvent(QMouseEvent* e) {
  if (resizing)
    stopResizing();
  else
    collapseOrExpand();
  QSplitterHandle::mouseReleaseEvent(e);
}

void SplitterHandleWithButton::collapseOrExpand() {
  if (resizing) {
    stopResizing();
    return;
  }
  const QList<int> sizes = splitter()->sizes();
  if (!sizes.isEmpty() && sizes.last() != 0) {
    sizeToRestore = sizes;
    splitter()->setSizes({1, 0});
    collapsed = true;
  } else {
    splitter()->setSizes(sizeToRestore);
    collapsed = false;
  }
  flipImage();
}

void SplitterHandleWithButton::flipImage() {
  labelButtonIcon->setPixmap(Turned(labelButtonIcon->pixmap(), 180));
}
