/*
 * Builds library files from in-memory locales and element bytes, and reads them back with the
 * external unzip program, so that a written file is checked by other code than its writer. The XML
 * helpers bring texts into comparable form.
 */
#include "support/Fixtures.h"

#include "QV/TLibCore/TLibCore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace editortest {

namespace {

QByteArray RunUnzip(const QStringList& arguments, bool* ok) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), arguments);
  // False on a timeout and also when unzip could not be started, so the exit status and code count
  // only after a real end.
  const bool ended = unzip.waitForFinished(30000);
  *ok = ended && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
  return unzip.readAllStandardOutput();
}

}  // namespace

ScopedLibrary::~ScopedLibrary() {
  CloseLibrary(m_handle);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool MakeLibrary(const QString& path, const QList<LocaleText>& locales,
                 const QList<ElementFile>& files) {
  // Declared before the handle: destruction runs in reverse, so the library is closed before its
  // source files are deleted.
  QTemporaryDir sources;
  const ScopedLibrary library(CreateLibrary("fixture", "1.0"));
  bool ok = library >= 0 && sources.isValid();
  // Once ok is false, the short circuits skip all further additions and the save.
  for (const ElementFile& file : files) {
    const QString source = sources.filePath(file.name);
    ok = ok && WriteFile(source, file.bytes) && AddFile(library, source, file.name, true) == 0;
  }
  for (const LocaleText& locale : locales)
    ok = ok && SetLocale(library, locale.name, locale.xml);
  SetLibraryPath(library, path.toUtf8().constData());
  return ok && SaveChanges(library);
}

QMap<QString, QByteArray> ArchiveEntries(const QString& path) {
  bool ok = false;
  const QByteArray list = RunUnzip({QStringLiteral("-Z1"), path}, &ok);
  QMap<QString, QByteArray> entries;
  if (!ok)
    return entries;
  for (const QByteArray& name : list.split('\n')) {
    // The listing ends in a newline, so "a\nb\n" splits into "a", "b" and an empty piece.
    if (name.isEmpty())
      continue;
    const QString entry = QString::fromUtf8(name);
    entries.insert(entry, RunUnzip({QStringLiteral("-p"), path, entry}, &ok));
  }
  return entries;
}

QDomDocument ParseXml(const QString& xml) {
  QDomDocument doc;
  doc.setContent(xml);
  return doc;
}

// Texts that fail to parse all give the same marker, so two different broken ones compare equal.
QString CanonicalXml(const QByteArray& xml) {
  QDomDocument doc;
  if (!doc.setContent(xml))
    return QStringLiteral("<not XML>");
  // Whitespace between elements is layout, not content.
  return doc.documentElement().isNull() ? QString() : doc.toString(1);
}

}  // namespace editortest
