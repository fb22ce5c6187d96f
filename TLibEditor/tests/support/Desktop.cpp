/*
 * Catches URL opening and swaps environment variables for the life of an object, with two small
 * file helpers beside them. Both classes undo in the destructor what their constructor did.
 */
#include "support/Desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace editortest {

UrlCatcher::UrlCatcher(const QStringList& schemes) : m_schemes(schemes) {
  // The handler is found by name at run time, so renaming the slot Open would still compile but
  // catch nothing.
  for (const QString& scheme : m_schemes)
    QDesktopServices::setUrlHandler(scheme, this, "Open");
}

UrlCatcher::~UrlCatcher() {
  for (const QString& scheme : m_schemes)
    QDesktopServices::unsetUrlHandler(scheme);
}

void UrlCatcher::Open(const QUrl& url) {
  m_opened.append(url);
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : m_name(name), m_saved(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name)) {
  if (value.isNull())
    qunsetenv(name);
  else
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
  if (m_wasSet)
    qputenv(m_name.constData(), m_saved);
  else
    qunsetenv(m_name.constData());
}

bool WaitForFile(const QString& path, int ms) {
  return QTest::qWaitFor([&] { return QFileInfo::exists(path); }, ms);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened and an empty one look the same here.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace editortest
