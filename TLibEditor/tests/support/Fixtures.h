// Library files for the tests, written and read back through the
// library-file interface and through unzip.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QMap>
#include <QString>

namespace editortest {

struct LocaleText {
  QString name;
  QString xml;  // the locale's "FileInfo" document
};

struct ElementFile {
  QString name;  // the name inside the library
  QByteArray bytes;
};

// Writes a library file with these locales and element files; false when
// the interface refused any part.
bool MakeLibrary(const QString& path, const QList<LocaleText>& locales,
                 const QList<ElementFile>& files);

// Every entry of an archive with its bytes, read by unzip; empty when the
// archive cannot be listed.
QMap<QString, QByteArray> ArchiveEntries(const QString& path);

// A text as XML written anew by the DOM (indentation 1): documents that
// differ only in layout compare equal.
QString CanonicalXml(const QByteArray& xml);

QDomDocument ParseXml(const QString& xml);

// A handle of the interface that is closed when the object goes.
class ScopedLibrary {
 public:
  explicit ScopedLibrary(int handle) : m_handle(handle) {}
  ~ScopedLibrary();
  ScopedLibrary(const ScopedLibrary&) = delete;
  ScopedLibrary& operator=(const ScopedLibrary&) = delete;
  operator int() const { return m_handle; }

 private:
  int m_handle;
};

// Writes `bytes` into a new file; false when it cannot be written.
bool WriteFile(const QString& path, const QByteArray& bytes);

}  // namespace editortest
