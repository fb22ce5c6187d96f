// The tree's in-place name editor: no "/" in names, and a name taken by a
// sibling is only written as a numbered variant the user agrees to.
#pragma once

#include "LibElemNameCheck.h"
#include "LibElemNameValidator.h"

#include <QStyledItemDelegate>

class LibItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  LibItemDelegate(TreeModel& model, QAbstractProxyModel& proxy, QObject* parent = nullptr);
  ~LibItemDelegate() override;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

  const LibElemNameValidator& Validator() const { return m_validator; }

 protected:
  // Enter and Return end the editing: the window's shortcuts for them
  // (Edit element) must not take the key from the editor.
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  LibElemNameCheck m_nameChecker;
  LibElemNameValidator m_validator;
};
