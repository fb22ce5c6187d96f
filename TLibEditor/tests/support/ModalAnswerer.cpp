#include "support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace editortest {

namespace {

constexpr int kPollMs = 10;

QString Describe(QWidget* widget) {
  if (auto* box = qobject_cast<QMessageBox*>(widget)) {
    // Sorted, the default marked: the box orders its buttons by role.
    QStringList buttons;
    for (QAbstractButton* button : box->buttons())
      buttons.append(button->text() + (button == box->defaultButton() ? "*" : ""));
    buttons.sort();
    return box->text() + QLatin1Char('|') + box->informativeText() + QLatin1Char('|') +
           buttons.join(QStringLiteral(", "));
  }
  if (qobject_cast<QFileDialog*>(widget))
    return QStringLiteral("file dialog|") + widget->windowTitle();
  return QStringLiteral("unknown|") + widget->metaObject()->className();
}

void Reject(QWidget* widget) {
  if (auto* dialog = qobject_cast<QDialog*>(widget))
    dialog->reject();
  else
    widget->close();
}

}  // namespace

ModalAnswerer::ModalAnswerer() {
  connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::Poll);
  m_timer.start(kPollMs);
}

ModalAnswerer& ModalAnswerer::Then(Handler handler) {
  m_handlers.append(std::move(handler));
  return *this;
}

void ModalAnswerer::Poll() {
  QWidget* widget = QApplication::activeModalWidget();
  if (!widget || !widget->isVisible() || widget == m_last)
    return;
  m_last = widget;
  m_seen.append(Describe(widget));
  if (m_handlers.isEmpty()) {
    m_seen.last().prepend(QStringLiteral("unexpected: "));
    Reject(widget);
    return;
  }
  const Handler handler = m_handlers.takeFirst();
  handler(widget);
  // Answered and closed: the same dialog may be shown again.
  if (m_last && !m_last->isVisible())
    m_last = nullptr;
}

ModalAnswerer::Handler ClickButton(const QString& text) {
  return [text](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box) {
      for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) {
          button->click();
          return;
        }
      }
    }
    Reject(widget);
  };
}

ModalAnswerer::Handler ChooseFile(const QString& path) {
  return [path](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog) {
      Reject(widget);
      return;
    }
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  };
}

ModalAnswerer::Handler Cancel() {
  return [](QWidget* widget) { Reject(widget); };
}

}  // namespace editortest
