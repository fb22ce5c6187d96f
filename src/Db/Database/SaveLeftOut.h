// What a save leaves out of its file: the objects the drawing holds when the
// save begins that the file does not hold. Whether a version cannot hold an
// object or the object goes with one that holds it (an extension dictionary
// and what it lists), the save's report names it by class. So it names what
// the file holds but its read gives up: the anonymous blocks a DWG read
// purges, and the extension dictionaries the read's conversions release;
// the entities whose colour or transparency the file gives back otherwise;
// and the drawing properties a form has no place for. The objects of
// records the read of the drawing could not read hold only what it read:
// every save leaves them out and names them apart, as not read on load.
#pragma once

#include <QV/Db/CmColor.h>

#include <cstdint>
#include <functional>
#include <vector>

class FileRWManager;
class QVDbDatabaseImpl;
class QVDbObject;
class QVDbObjectId;
class QVDbStub;
struct QVDbSaveLosses;

// The objects of the records the read of the drawing could not read (not
// those read into a record the drawing held, which stay whole) and what
// they own, live, in handle order: they hold only what the read gave them,
// so no file and no dump holds them.
std::vector<QVDbStub*> objectsNotReadOnLoad(QVDbDatabaseImpl& db);

// Whether the save running leaves the object of `id` out of its file: one
// the drawing held when the save began that the save has erased since (the
// object of a record the read could not read, one the version cannot
// hold). An object erased before the save is not such an object.
bool leftOutBySave(const QVDbObjectId& id);
// What refers to such an object takes a record the file holds, and the
// save names it as kept with less: `preferred` (the drawing's current
// record) when the file holds it, else the record `standard` of the symbol
// table `table`, else the first record of it the file holds; null when
// the file holds none. Applied to `reference` of `object` when the save
// leaves out what it refers to.
QVDbObjectId recordTheFileHolds(const QVDbObjectId& table, const QVDbObjectId& preferred, const wchar_t* standard);
void takeRecordTheFileHolds(QVDbObject* object, QVDbObjectId& reference, const QVDbObjectId& replacement);

class SaveLeftOut {
 public:
  // Notes the objects the drawing holds before the save converts it: those
  // that open and are not erased, nor held by an erased owner (no save
  // writes those). The recompose set is the save's own: each save writes
  // its own set anew. A proxy whose data a file of the form and version
  // would give back with another label is left out of the file, and so is
  // the object of a record the read could not read: marked erased until
  // the file is written, and no longer, so that the put-back after the
  // save meets it as the drawing holds it. The noted objects'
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
  // The extension dictionaries the file holds with none of the drawing's
  // entries, only records the save put there for the read to take back
  // (round-trip records, an attribute's lines): the read takes them out and
  // releases the dictionary. One the save gives a dictionary of its own (a
  // block's data dictionary, which the read keeps) comes back. An empty one
  // comes back too, but from the owners whose read releases it whatever it
  // held: a dimension (read from a file up to AC1021), a light and a
  // layout's block.
  void nameReleasedDictionaries(QVDbSaveLosses& losses, const Written& written) const;
  // The entities whose colour (word and names) or transparency the file
  // gives back otherwise than the drawing held it: as the save's conversion
  // left it (a gradient hatch of an older version takes its first colour,
  // an older DWG hatch an index for its true colour), a DXF file before
  // AC1018 with the nearest index alone, and no transparency before AC1018.
  void nameColoursKeptWithLess(QVDbSaveLosses& losses, const Written& written) const;
  void nameHeld(QVDbSaveLosses& losses, QVDbStub* stub) const;
  void nameNotRead(QVDbSaveLosses& losses, const Written& written) const;
  // Each drawing property a file of the form holds no place for: a DXF
  // file's and a DWG file's before AC1018.
  void nameDrawingProperties(QVDbSaveLosses& losses) const;
  void markErased(bool erased) const;

  QVDbDatabaseImpl& m_db;
  bool m_dwg;
  int m_version;
  std::vector<QVDbStub*> m_held;
  std::vector<QVDbStub*> m_proxies;
  // The objects of the records the read could not read.
  std::vector<QVDbStub*> m_notRead;
  // The records that stand for a record the read could not read: one of
  // the drawing's own (a standard record) it was read into, or the one the
  // read's repairs made under its name. The file holds them as the drawing
  // does, not as the read's file did, and the save names them kept with
  // less.
  std::vector<QVDbStub*> m_standingIn;
  // Proxies the file keeps: a DWG read purges no block of a file with one.
  unsigned m_keptProxies = 0;
  std::vector<QVDbStub*> m_anonymousBlocks;
  // The extension dictionaries of the objects noted, each with its owner
  // and whether the owner's read releases it also when the file holds it
  // empty.
  struct Extension {
    QVDbStub* owner;
    QVDbStub* extension;
    bool releasedEmpty;
  };
  std::vector<Extension> m_extensions;
  // The colour and transparency of each entity noted, as the drawing held
  // them.
  struct Shown {
    QVDbStub* entity;
    QVCmColor color;
    std::uint32_t transparency;
  };
  std::vector<Shown> m_shown;
};
