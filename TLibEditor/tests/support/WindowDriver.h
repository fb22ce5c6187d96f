// A main window under test and what it shows: its rows by display name, its
// actions and status, the model behind the view.
#pragma once

#include "TreeModel.h"
#include "ViewProject.h"

#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QAbstractProxyModel;
class QTreeView;

namespace editortest {

class WindowDriver {
 public:
  // Opens the library at `path`, or starts a new one for an empty path.
  explicit WindowDriver(const QString& path);
  ~WindowDriver();

  // The display names of the rows under `parent` (view coordinates), in the
  // view's order.
  QStringList rows(const QModelIndex& parent = QModelIndex()) const;
  // A row of the view by its display names from the top, expanding the way.
  QModelIndex row(const QStringList& names) const;
  // Makes the row current; whether it was found.
  bool select(const QStringList& names) const;
  QModelIndex current() const;
  QAction* action(const char* name) const;
  void trigger(const char* name) const;
  QString status() const;
  bool modified() const { return window->isWindowModified(); }

  TreeModel& model() const;
  // The model index behind a view index.
  QModelIndex source(const QModelIndex& index) const;
  // The working copy of the element at that row.
  QString workingCopy(const QStringList& names) const;

  std::unique_ptr<ViewProject> window;
  QTreeView* tree = nullptr;

 private:
  QAbstractProxyModel* proxy() const;
};

}  // namespace editortest
