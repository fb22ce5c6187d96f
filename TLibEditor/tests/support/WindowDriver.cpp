/*
 * Operates a ViewProject window from a test, addressing tree rows by their displayed texts and
 * actions by object name. The tree shows a proxy model, so lookups such as row() yield proxy
 * indexes, which must pass through source() before they reach the TreeModel behind it.
 */
#include "support/WindowDriver.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QStatusBar>
#include <QTreeView>

namespace editortest {

WindowDriver::WindowDriver(const QString& path) : window(std::make_unique<ViewProject>(path)) {
  tree = window->findChild<QTreeView*>(QStringLiteral("libraryTree"));
  window->show();
}

WindowDriver::~WindowDriver() = default;

QAbstractProxyModel* WindowDriver::proxy() const {
  // An unchecked cast: the tree must have a proxy as its model, and model() relies on this too.
  return static_cast<QAbstractProxyModel*>(tree->model());
}

TreeModel& WindowDriver::model() const {
  return *static_cast<TreeModel*>(proxy()->sourceModel());
}

QModelIndex WindowDriver::source(const QModelIndex& index) const {
  return proxy()->mapToSource(index);
}

QStringList WindowDriver::rows(const QModelIndex& parent) const {
  QStringList names;
  for (int r = 0; r < tree->model()->rowCount(parent); ++r)
    names.append(tree->model()->index(r, 0, parent).data().toString());
  return names;
}

// Walks down one level per name, taking the first match among siblings. For {"A", "B"} it finds A
// at the top, then B under A, and expands A but not B. A missing name or an empty list gives an
// invalid index.
QModelIndex WindowDriver::row(const QStringList& names) const {
  QModelIndex current;
  for (const QString& name : names) {
    QModelIndex found;
    for (int r = 0; r < tree->model()->rowCount(current) && !found.isValid(); ++r) {
      const QModelIndex child = tree->model()->index(r, 0, current);
      if (child.data().toString() == name)
        found = child;
    }
    if (!found.isValid())
      return {};
    if (current.isValid())
      tree->expand(current);
    current = found;
  }
  return current;
}

bool WindowDriver::select(const QStringList& names) const {
  const QModelIndex found = row(names);
  tree->setCurrentIndex(found);
  // Reports the lookup, not what the view made of the index.
  return found.isValid();
}

QModelIndex WindowDriver::current() const {
  return tree->currentIndex();
}

QAction* WindowDriver::action(const char* name) const {
  return window->findChild<QAction*>(QString::fromLatin1(name));
}

void WindowDriver::trigger(const char* name) const {
  action(name)->trigger();
}

QString WindowDriver::status() const {
  return window->statusBar()->currentMessage();
}

QString WindowDriver::workingCopy(const QStringList& names) const {
  // Mapped first, since a model works only with indexes of its own.
  return model().GetTmpFilePath(source(row(names)));
}

}  // namespace editortest
