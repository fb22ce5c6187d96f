// The library tree's view: it takes every drag that enters, so that files
// from other programs reach the model, which decides where they may drop.
#pragma once

#include <QTreeView>

class QTreeViewMy : public QTreeView {
  Q_OBJECT

 public:
  using QTreeView::QTreeView;
  ~QTreeViewMy() override;

  // Whether an in-place editor is open.
  bool IsEditing() const { return state() == EditingState; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
};
