// The handle of SplitterWithButton. A release that followed no move counts
// as a click.
#pragma once

#include <QList>
#include <QSplitterHandle>

class QLabel;

class SplitterHandleWithButton : public QSplitterHandle {
  Q_OBJECT

 public:
  SplitterHandleWithButton(Qt::Orientation orientation, QSplitter* parent);

  // The arrow points at the pane's collapsed state.
  bool IsCollapsed() const { return collapsed; }

 public slots:
  void collapseOrExpand();

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void flipImage();
  void stopResizing() { resizing = false; }

  QLabel* labelButtonIcon = nullptr;
  QList<int> sizeToRestore;
  bool collapsed = false;
  bool resizing = false;
};
