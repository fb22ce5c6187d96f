// Answers the modal message boxes and file dialogs that the code under test
// opens, in the order they come, and records what they said.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace editortest {

class ModalAnswerer : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(QWidget*)>;

  ModalAnswerer();

  // The next modal widget goes to `handler`. A modal widget that finds no
  // handler left is rejected and recorded as unexpected.
  ModalAnswerer& Then(Handler handler);

  // One line per widget seen: "text|informative text|buttons" for a message
  // box (button texts sorted, the default one marked "*"), "file
  // dialog|title" for a file dialog.
  const QStringList& Seen() const { return m_seen; }
  bool AllAnswered() const { return m_handlers.isEmpty(); }

 private:
  void Poll();

  QTimer m_timer;
  QList<Handler> m_handlers;
  QStringList m_seen;
  QPointer<QWidget> m_last;
};

// Clicks the message-box button of that text.
ModalAnswerer::Handler ClickButton(const QString& text);
// Accepts a file dialog with this file chosen.
ModalAnswerer::Handler ChooseFile(const QString& path);
// Closes any dialog as cancelled.
ModalAnswerer::Handler Cancel();

}  // namespace editortest
