// QVDbSymbolTableImpl: the records of a symbol table, in filing order, and
// the name index over them. The table never stores names: the index holds
// slot positions ordered by the names the records give when asked, compared
// without regard to case, and is sorted lazily at the first name search.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/String.h>

#include "Objects/DbObjectImpl.h"

#include <unordered_map>
#include <vector>

class QVDbFilerController;
class QVDbSymbolTable;
class QVDbSymbolTableIterator;
class QVDbSymbolTableRecord;
class QVDbSymbolTableRecordImpl;

// The record list and its name index.
class QVSymbolTableItems {
 public:
  bool isSorted() const { return m_sorted; }
  void markUnsorted() { m_sorted = false; }
  void setSorted(bool sorted) { m_sorted = sorted; }
  // Sorts the index by name if it is marked unsorted.
  void sort() const;

  // Slots in filing order; a slot may hold the null id (an empty slot read
  // from a file), which the index does not name. Changing them or the
  // index through these forgets where the records stand.
  const QVDbObjectIdArray& slots() const { return m_items; }
  QVDbObjectIdArray& slots() {
    forgetSlots();
    return m_items;
  }
  // Slot positions in name order.
  const std::vector<unsigned>& index() const { return m_index; }
  std::vector<unsigned>& index() {
    forgetSlots();
    return m_index;
  }
  // A new slot at the end for the record, named by the index at `position`.
  void append(const QVDbObjectId& id, unsigned position);

  // The name of the record in `slot`; out_of_range "Out of range" for a
  // slot past the list.
  QVDB::String nameAt(unsigned slot) const;
  // The first index entry whose name is not less than `name`.
  unsigned lowerBound(const QVDB::String& name) const;
  // The index entry naming the slot of `id`, or -1.
  int entryOf(const QVDbObjectId& id) const;
  // The slot of `id` that the index names, or -1. Without a walk of the
  // table: a drawing of many blocks asks for each block it refers to.
  int slotOf(const QVDbObjectId& id) const;
  void clear();

 private:
  void forgetSlots() {
    m_slotsKnown = false;
    m_slotOf.clear();
  }

  QVDbObjectIdArray m_items;
  mutable std::vector<unsigned> m_index;
  mutable bool m_sorted = true;
  // The slots the index names, by record; known once asked for until the
  // slots or the index change other than by append.
  mutable std::unordered_map<const void*, unsigned> m_slotOf;
  mutable bool m_slotsKnown = false;
};

class QVDbSymbolTableImpl : public QVDbObjectImpl {
 public:
  // Each slot takes at least this many bits in a file: a count beyond what
  // the data can hold is refused before anything is reserved.
  static constexpr unsigned kMinReferenceBits = 8;

  QVDbSymbolTableImpl() = default;
  ~QVDbSymbolTableImpl() override;

  static QVDbSymbolTableImpl* getImpl(const QVDbSymbolTable* table);
  // Marks the table's name index unsorted, when it is a table of this kind.
  static void needSorting(QVDbSymbolTable* table);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The name index after the slots in a memory image.
  void dwgOutIndex(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dwgInIndex(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The records and "ENDTAB", after the public object wrote the table.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  // The table's groups, then its records up to "ENDTAB".
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  // The record a file's read could not read whole (`controller` its
  // loader) is listed under its name when it read one the table does not
  // hold yet.
  void listFailedRecord(QVDbFilerController* controller);
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // The DXF name of the records ("APPID", "LTYPE" ...).
  virtual QVDB::String getEntryDxfName() const;
  virtual QVDB::ErrorStatus add(QVDbObjectId& id, QVDbSymbolTableRecord* record);
  virtual QVDB::ErrorStatus getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const;
  virtual QVDB::ErrorStatus newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning, bool skipErased) const;
  // The slot of the record, 0xFFFF when it is not in the table.
  virtual unsigned short getIndexById(const QVDbObjectId& id) const;
  virtual bool needNameUnicity(QVDbSymbolTableRecord* record);
  // `position` is an entry of the name index: the first live record of the
  // name, or with `openErased` the first record of it when all are erased;
  // without a match, where the name would go.
  virtual bool findRecord(const QVDB::String& name, unsigned& position, bool openErased) const;
  // The id in the slot (null for an empty slot); logic_error "Invalid
  // index." for a position past the slots.
  virtual QVDbObjectId getByIndex(unsigned short index) const;
  virtual QVDB::String getNameByIndex(unsigned short index) const;
  // Not implemented.
  virtual unsigned short getIndexByName(const QVDB::String& name) const;
  // The id that findRecord finds, else null.
  virtual QVDbObjectId getRecordAt(const QVDB::String& name, bool openErased) const;

  // The slots that hold a record.
  unsigned getOwnRecordsNumber(bool countErased) const;
  // Files the record `id` under its new name and stores the name in it.
  QVDB::ErrorStatus resetRecordName(const QVDB::String& oldName, const QVDB::String& newName, const QVDbObjectId& id);
  bool makeRecordFirst(const QVDbObjectId& id);
  static bool isValidRecordClass(const QVDbObject* object);
  void ClearItems() {}
  bool subErasePermanently();

  // The names an R14 save gives blocks, by block: an xref-dependent record
  // of another table takes its prefix from its block's.
  using R14BlockNames = std::unordered_map<const QVDbStub*, QVDB::String>;
  // Whether an R14 save would give a record a name that another record of
  // the table holds by then, which the save cannot make unique yet. The
  // save's renames are followed in its order, changing nothing: true with
  // `name` the record's name and `taken` the name it would take. The block
  // table fills `blockNames`.
  bool r14NameTaken(QVDB::String& name, QVDB::String& taken, R14BlockNames& blockNames) const;

  // Whether the table holds the record, erased or not (the block table its
  // layout records too).
  virtual bool has(const QVDbObjectId& id) const { return m_Items.slotOf(id) >= 0; }
  const QVSymbolTableItems& items() const { return m_Items; }
  QVSymbolTableItems& items() { return m_Items; }

 protected:
  // Makes the record the table's: a record of the database takes the table
  // as owner, a new one is added to the database with it. `recordId`
  // receives the record's id; the database's status when it refuses.
  QVDB::ErrorStatus adopt(QVDbSymbolTableRecord* record, QVDbObjectId& recordId);
  // Whether VISRETAIN of the filer's database is on.
  static bool visretainOf(const QVDbFiler* filer);
  // Writes one record through its dxfOut when it belongs to this database.
  void dxfOutRecord(QVDbDxfFiler* filer, const QVDbObjectId& id) const;
  // The live records the table owns but does not list, when a DXF writer
  // controls the filer: the file holds them in the table.
  const std::vector<QVDbObjectId>& unlistedRecords(QVDbDxfFiler* filer) const;
  // Whether a save of the VISRETAIN given writes the record: dependent
  // records are left to their reference unless kept for references.
  static bool written(const QVDbSymbolTableRecordImpl* record, bool retain);
  // Whether a DXF file of the filer lists the table's dependent records
  // that are not kept for references: with VISRETAIN.
  virtual bool dxfListsDependentRecords(const QVDbFiler* filer) const { return visretainOf(filer); }

 private:
  // Runs `visit` on every live record the table's iterator gives.
  template <typename Visit>
  void forEachRecordForWrite(Visit visit) const;

  QVSymbolTableItems m_Items;
};
