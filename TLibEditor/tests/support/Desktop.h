// What the code under test would hand to the desktop, caught: the URLs it
// opens, and environment variables set for one test.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace editortest {

// Takes every URL of these schemes that QDesktopServices would open, for as
// long as it lives.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  explicit UrlCatcher(const QStringList& schemes = {"file", "http", "https"});
  ~UrlCatcher() override;

  const QList<QUrl>& Opened() const { return m_opened; }

 public slots:
  void Open(const QUrl& url);

 private:
  QStringList m_schemes;
  QList<QUrl> m_opened;
};

// Sets (or, with a null value, removes) a variable and puts the old state
// back when it goes.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  QByteArray m_name;
  QByteArray m_saved;
  bool m_wasSet;
};

// Waits up to `ms` for a file to appear; whether it did.
bool WaitForFile(const QString& path, int ms = 60000);
QByteArray ReadFile(const QString& path);

}  // namespace editortest
