// What a save leaves out of its file: the objects the drawing holds when the
// save begins that the file does not hold. Whether a version cannot hold an
// object or the object goes with one that holds it (an extension dictionary
// and what it lists), the save's report names it by class. So it names what
// the file holds but its read gives up: the anonymous blocks a DWG read
// purges, and the extension dictionaries the read's conversions release;
// and the drawing properties a form has no place for.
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
  // file those the writer did not mark written. Then those the read of the
  // file gives up.
  void nameLeftOutOf(const FileRWManager& writer, QVDbSaveLosses& losses) const;
  void nameLeftOutOfDxf(QVDbSaveLosses& losses) const;

 private:
  using Written = std::function<bool(QVDbStub*)>;
  void name(QVDbSaveLosses& losses, const Written& written) const;
  // The anonymous blocks of a DWG file that no hard pointer of the file
  // refers to: the read of a file that holds no proxy purges them, with
  // what they own. The file's hard pointers marked their blocks.
  void namePurgedBlocks(QVDbSaveLosses& losses, const Written& written) const;
  // The extension dictionaries of a dimension (read from a file up to
  // AC1021), of a light and of a layout's block that the file holds with
  // none of the drawing's entries: the read's conversion takes out what the
  // save put there and releases the dictionary. So is an empty one that a
  // DWG save from AC1014 to AC1018 fills with its object's round-trip
  // record alone; one it gives more (a block's data dictionary, which the
  // read keeps) comes back.
  void nameReleasedDictionaries(QVDbSaveLosses& losses, const Written& written) const;
  void nameHeld(QVDbSaveLosses& losses, QVDbStub* stub) const;
  // Each drawing property a file of the form holds no place for: a DXF
  // file's and a DWG file's before AC1018.
  void nameDrawingProperties(QVDbSaveLosses& losses) const;
  void markErased(bool erased) const;

  QVDbDatabaseImpl& m_db;
  bool m_dwg;
  int m_version;
  std::vector<QVDbStub*> m_held;
  std::vector<QVDbStub*> m_proxies;
  // Proxies the file keeps: a DWG read purges no block of a file with one.
  unsigned m_keptProxies = 0;
  std::vector<QVDbStub*> m_anonymousBlocks;
  // Extension dictionaries the read may give up, each with its owner:
  // when it holds none of the drawing's entries, or (not `whenEmpty`) the
  // round-trip record alone.
  struct Releasing {
    QVDbStub* owner;
    QVDbStub* extension;
    bool whenEmpty;
  };
  std::vector<Releasing> m_releasing;
};
