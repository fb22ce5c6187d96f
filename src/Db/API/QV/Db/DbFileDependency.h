// QVDbFileDependency: an object's reference to an outside file (an external
// reference, a font, an image, a plot configuration or plot style): the file
// name, the feature it belongs to and whether it counts as created. The
// owning object keeps it up to date; it has no lookup of its own.
#pragma once

#include <QV/Base/String.h>

class QVDbDatabase;

class QVDbFileDependency {
 public:
  QVDbFileDependency();
  // The feature is fixed by the owner, for example "Acad:XRef".
  explicit QVDbFileDependency(const QVDB::String feature);

  // An empty name over an empty name changes nothing. Otherwise the name is
  // stored, and the dependency counts as created unless there is no
  // database and `keepMark` is set, when the mark stays as it was.
  void setFileName(const QVDB::String name, QVDbDatabase* database, bool keepMark);
  // Marks a dependency with a file name created.
  void subClose(QVDbDatabase* database);
  // With a database and a file name: erasing clears the mark, unerasing sets it.
  void subErase(bool erasing, QVDbDatabase* database);

  bool isDependencyCreated() const;
  const QVDB::String& fileName() const;
  const QVDB::String& feature() const;

 private:
  bool m_created = false;
  QVDB::String m_fileName;
  QVDB::String m_feature;
};
