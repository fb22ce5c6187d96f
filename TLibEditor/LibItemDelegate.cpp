#include "LibItemDelegate.h"

#include "EditorMessages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaProperty>

LibItemDelegate::LibItemDelegate(TreeModel& model, QAbstractProxyModel& proxy, QObject* parent)
    : QStyledItemDelegate(parent), m_nameChecker(model, proxy) {}

LibItemDelegate::~LibItemDelegate() = default;

QWidget* LibItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& /*index*/) const {
  auto* editor = new QLineEdit(parent);
  editor->setValidator(&m_validator);
  return editor;
}

void LibItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
  const QVariant typed = editor->metaObject()->userProperty().read(editor);
  QString name = typed.toString();
  if (m_nameChecker.validate(name, index)) {
    model->setData(index, typed, Qt::EditRole);
    return;
  }
  const QString question = tr(EditorMessages::kSameNameExists) + QLatin1Char('\n') +
                           tr(EditorMessages::kRenameTo)
                               .arg(index.data(Qt::DisplayRole).toString(), name);
  if (QMessageBox::question(nullptr, QString(), question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes)
    model->setData(index, name, Qt::EditRole);
}

bool LibItemDelegate::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      event->accept();
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}
