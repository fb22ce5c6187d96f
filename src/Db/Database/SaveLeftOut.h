// What a save leaves out of its file: the objects the drawing holds when the
// save begins that the file does not hold. Whether a version cannot hold an
// object or the object goes with one that holds it (an extension dictionary
// and what it lists), the save's report names it by class.
#pragma once

#include <functional>
#include <vector>

class FileRWManager;
class QVDbDatabaseImpl;
class QVDbStub;
struct QVDbSaveLosses;

class SaveLeftOut {
 public:
  // Notes the objects the drawing holds before the save converts it: those
  // that open and are not erased, nor held by an erased owner (no save
  // writes those). The recompose set is the save's own: each save writes
  // its own set anew. A proxy whose data a file of the form and version
  // would give back with another label is left out of the file: marked
  // erased until the file is written, and no longer, so that the put-back
  // after the save meets it as the drawing holds it. The noted objects'
  // stubs carry kHeldBySave until the save ends: a DWG file's pointers
  // to those the save erases are written null.
  SaveLeftOut(QVDbDatabaseImpl& db, int saveType, int version);
  ~SaveLeftOut();
  SaveLeftOut(const SaveLeftOut&) = delete;
  SaveLeftOut& operator=(const SaveLeftOut&) = delete;

  // Names in `losses` every noted object the file lacks that `losses` does
  // not name yet: for a DWG file those its object map lacks, for a DXF
  // file those the writer did not mark written.
  void nameLeftOutOf(const FileRWManager& writer, QVDbSaveLosses& losses) const;
  void nameLeftOutOfDxf(QVDbSaveLosses& losses) const;

 private:
  void name(QVDbSaveLosses& losses, const std::function<bool(QVDbStub*)>& written) const;
  void markErased(bool erased) const;

  std::vector<QVDbStub*> m_held;
  std::vector<QVDbStub*> m_proxies;
};
