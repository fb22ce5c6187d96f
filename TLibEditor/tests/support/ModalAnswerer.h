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

class QEvent;

namespace editortest {

class ModalAnswerer : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(QWidget*)>;

  // The newest answerer answers; one made before it waits until it goes.
  ModalAnswerer();
  ~ModalAnswerer() override;
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;

  // The next modal widget goes to `handler`, which must close it. A modal
  // widget that finds no handler left is rejected and recorded as
  // unexpected; one that a handler left open is rejected and recorded as
  // left open, so that the test fails instead of waiting for ever.
  ModalAnswerer& Then(Handler handler);

  // One line per widget seen: "text|informative text|buttons" for a message
  // box (button texts sorted, the default one marked "*"), "file
  // dialog|title" for a file dialog.
  const QStringList& Seen() const { return m_seen; }
  bool AllAnswered() const { return m_handlers.isEmpty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Poll();
  void Answer(const QPointer<QWidget>& widget);

  QTimer m_timer;
  QList<Handler> m_handlers;
  QStringList m_seen;
  // Widgets taken for an answer and not hidden since: each showing is
  // answered once, and a dialog shown again is answered again.
  QList<QPointer<QWidget>> m_taken;
};

// Clicks the message-box button of that text.
ModalAnswerer::Handler ClickButton(const QString& text);
// Accepts a file dialog with this file (or folder) chosen.
ModalAnswerer::Handler ChooseFile(const QString& path);
// Closes any dialog as cancelled.
ModalAnswerer::Handler Cancel();

}  // namespace editortest
