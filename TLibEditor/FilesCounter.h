// How many elements of the library's locales name each element file, so that
// a delete removes a file from the library only with its last element.
#pragma once

#include <QDomElement>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

class FilesCounter {
 public:
  // Counts the "file" of every "element" below `root`, at any depth.
  void AddFiles(const QDomElement& root);
  // Takes one use of `elem`'s file away; a file no element uses any more is
  // appended to `deleted`.
  void RemoveFile(const QDomElement& elem, QStringList& deleted);
  // RemoveFile for `elem` when it is an element, else for every element below it.
  void RemoveElem(const QDomElement& elem, QStringList& deleted);

 private:
  QMap<QString, std::uint32_t> m_counts;
};
