#include "QTreeViewMy.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>

QTreeViewMy::~QTreeViewMy() = default;

void QTreeViewMy::dragEnterEvent(QDragEnterEvent* event) {
  event->acceptProposedAction();
}

void QTreeViewMy::dragLeaveEvent(QDragLeaveEvent* event) {
  event->ignore();
}
