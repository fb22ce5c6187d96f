// Runs the test classes in a home of their own: settings and caches of the
// tests never meet the user's, and Tarven's programs are our stand-ins.
#include "support/EditorTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace editortest {

std::map<std::string, Factory>& TestClasses() {
  static std::map<std::string, Factory> classes;
  return classes;
}

}  // namespace editortest

int main(int argc, char* argv[]) {
  QTemporaryDir home;
  if (!home.isValid()) {
    std::fprintf(stderr, "no temporary home\n");
    return 1;
  }
  const QString root = home.path();
  for (const char* folder : {"data", "config", "cache", "runtime", "programdata"})
    QDir(root).mkpath(QString::fromLatin1(folder));
  QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("HOME", QFile::encodeName(root));
  qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
  qputenv("XDG_CACHE_HOME", QFile::encodeName(root + "/cache"));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));
  qputenv("ProgramData", QFile::encodeName(root + "/programdata"));
  // The stand-ins of Tarven's programs come first on the search path.
  qputenv("PATH", QByteArray(QV_FAKE_PROGRAMS) + ":" + qgetenv("PATH"));

  QApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  const QString wanted = arguments.size() > 1 && !arguments[1].startsWith('-') ? arguments.takeAt(1)
                                                                                 : QString();
  const auto& classes = editortest::TestClasses();
  int status = 0;
  bool found = false;
  for (const auto& [name, factory] : classes) {
    if (!wanted.isEmpty() && wanted != QString::fromStdString(name))
      continue;
    found = true;
    const std::unique_ptr<QObject> test = factory();
    status |= QTest::qExec(test.get(), arguments);
  }
  if (!found) {
    std::fprintf(stderr, "no test class %s\n", qPrintable(wanted));
    return 1;
  }
  return status;
}
