#include "support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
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

// Only the newest answerer answers: two polling at once would split the
// widgets between them.
QList<ModalAnswerer*>& Answerers() {
  static QList<ModalAnswerer*> answerers;
  return answerers;
}

}  // namespace

ModalAnswerer::ModalAnswerer() {
  Answerers().append(this);
  connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::Poll);
  m_timer.start(kPollMs);
}

ModalAnswerer::~ModalAnswerer() {
  Answerers().removeOne(this);
  for (const QPointer<QWidget>& widget : std::as_const(m_taken)) {
    if (widget)
      widget->removeEventFilter(this);
  }
}

ModalAnswerer& ModalAnswerer::Then(Handler handler) {
  m_handlers.append(std::move(handler));
  return *this;
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide) {
    m_taken.removeIf([watched](const QPointer<QWidget>& widget) {
      return !widget || widget == watched;
    });
    watched->removeEventFilter(this);
  }
  return QObject::eventFilter(watched, event);
}

void ModalAnswerer::Poll() {
  if (Answerers().isEmpty() || Answerers().last() != this)
    return;
  QWidget* widget = QApplication::activeModalWidget();
  if (!widget || !widget->isVisible() || m_taken.contains(widget))
    return;
  m_taken.append(widget);
  widget->installEventFilter(this);
  // Answered from a call of its own: a timer does not fire again while its
  // slot runs, so a box that the answer itself opens would never be seen.
  const QPointer<QWidget> guarded(widget);
  QMetaObject::invokeMethod(this, [this, guarded] { Answer(guarded); }, Qt::QueuedConnection);
}

void ModalAnswerer::Answer(const QPointer<QWidget>& widget) {
  if (!widget || !widget->isVisible())
    return;
  const qsizetype line = m_seen.size();
  m_seen.append(Describe(widget));
  if (m_handlers.isEmpty()) {
    m_seen[line].prepend(QStringLiteral("unexpected: "));
    Reject(widget);
    return;
  }
  const Handler handler = m_handlers.takeFirst();
  handler(widget);
  if (widget && widget->isVisible() && m_taken.contains(widget)) {
    m_seen[line].prepend(QStringLiteral("left open: "));
    Reject(widget);
  }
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
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
      Reject(widget);
      return;
    }
    // Typed as a user would: selectFile() leaves a name field that has the
    // focus as it is, and the dialog then takes whatever that field holds.
    const QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    name->setText(file.fileName());
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  };
}

ModalAnswerer::Handler Cancel() {
  return [](QWidget* widget) { Reject(widget); };
}

}  // namespace editortest
